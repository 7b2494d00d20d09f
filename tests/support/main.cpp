// Runs the tests inside a QApplication on the offscreen platform, so widgets can be made
// and no window ever shows.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillmere"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
