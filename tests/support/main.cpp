// Runs the tests inside a QApplication on the offscreen platform, so widgets can be made
// and no window ever shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QThreadPool>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillmere"));
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Qt's image scaling and conversion run on pool threads; they end here, before the leak
  // check at exit, which cannot stop threads that are ending under it.
  QThreadPool::globalInstance()->waitForDone();
  return result;
}
