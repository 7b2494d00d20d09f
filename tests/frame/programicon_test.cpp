/*
 * Checks the program's emblem in two places: on the windows of the running program and in the
 * files an installation writes. The first test opens the Start Screen and the help window and
 * reads their icons, then samples pixels of the emblem. The second runs the install step into a
 * temporary folder and reads back the desktop entry and the icon images. Both go through the same
 * list of sizes, so a size added there must exist in the windows' icon and among the installed
 * files.
 */
#include "frame/programicon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include "screenfixture.h"

namespace qm {
namespace {

const QList<int> kSizes = {16, 22, 24, 32, 48, 64, 128, 256};

class ProgramIconTest : public test::ScreenTest {};

TEST_F(ProgramIconTest, EveryWindowHasTheProgramsEmblemAtTheUsualSizes) {
  StartScreen* start = StartScreen::instance();
  ContextHelp::open(1000, start);
  for (const QWidget* w : {static_cast<const QWidget*>(start), static_cast<const QWidget*>(ContextHelp::window())}) {
    SCOPED_TRACE(w->objectName().toStdString());
    const QList<QSize> sizes = w->windowIcon().availableSizes();
    for (int size : kSizes) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  }
  // The emblem is the Start Screen's round picture: inside the ring, the blue of the picture.
  const QImage emblem = programIcon().pixmap(QSize(48, 48)).toImage();
  // The point is 8 pixels left of and above the middle of the 48 pixel picture, well within the
  // round shape.
  const QColor centre = emblem.pixelColor(16, 16);
  EXPECT_GT(centre.blue(), centre.red() + 40);
  EXPECT_EQ(emblem.pixelColor(0, 0).alpha(), 0) << "round, on a clear ground";
}

TEST_F(ProgramIconTest, InstallingPutsTheDesktopEntryAndTheIconsInPlace) {
  if (!QM_INSTALLS_PROGRAM) GTEST_SKIP() << "this build installs no program";
  QTemporaryDir prefix;
  ASSERT_TRUE(prefix.isValid());
  QProcess install;
  install.start(QStringLiteral(QM_CMAKE_COMMAND),
                {QStringLiteral("--install"), QStringLiteral(QM_BINARY_DIR), QStringLiteral("--component"),
                 QStringLiteral("desktop"), QStringLiteral("--prefix"), prefix.path()});
  // The limit is 60 seconds; a command that cannot start also ends the test here.
  ASSERT_TRUE(install.waitForFinished(60000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

  const QDir share(QDir(prefix.path()).filePath(QStringLiteral("share")));
  QSettings entry(share.filePath(QStringLiteral("applications/quillmere.desktop")), QSettings::IniFormat);
  entry.beginGroup(QStringLiteral("Desktop Entry"));
  EXPECT_EQ(entry.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
  EXPECT_EQ(entry.value(QStringLiteral("Name")).toString(), QStringLiteral("Quillmere"));
  EXPECT_EQ(entry.value(QStringLiteral("Exec")).toString(), QStringLiteral("quillmere"));
  EXPECT_EQ(entry.value(QStringLiteral("Icon")).toString(), QStringLiteral("quillmere"));
  for (int size : kSizes) {
    SCOPED_TRACE(size);
    // Both places of %1 take the one argument, so 48 gives "48x48". A missing file loads as an
    // empty image and fails the size check.
    const QImage icon(share.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/quillmere.png").arg(size)));
    EXPECT_EQ(icon.size(), QSize(size, size));
  }
}

}  // namespace
}  // namespace qm
