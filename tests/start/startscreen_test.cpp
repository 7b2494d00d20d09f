#include "start/startscreen.h"

#include <QFile>
#include <QTimer>
#include <functional>

#include "frame/screenfixture.h"
#include "frame/settingsstore.h"
#include "platform/colour.h"
#include "platform/programfolder.h"
#include "support/backupstandin.h"

namespace qm {
namespace {

using test::BackupStandIn;
using test::hex;

// A day record of the planner's year file as the planner stores it: blank-padded texts,
// the appointments of slots 1 to 14 at byte 140, the status at byte 840.
QByteArray dayRecord(const QByteArray& status, const QList<std::pair<int, QByteArray>>& appointments = {}) {
  // Slots count from 0 in this code: slot 0 starts at byte 140 and slot 13 at 140 + 50 * 13 = 790,
  // so a text of up to 50 bytes ends before the status at 840. Each replace swaps equal lengths,
  // which keeps the 850 bytes and the fixed offsets. An empty status leaves its blanks in place.
  // The 50 zero bytes bring the record to 900, the stride yearFile() uses.
  QByteArray r(850, ' ');
  for (const auto& [slot, text] : appointments) r.replace(140 + 50 * slot, int(text.size()), text);
  r.replace(840, int(status.size()), status);
  return r + QByteArray(50, '\0');
}

// A year file holding one record at a record number, zero bytes before it.
QByteArray yearFile(int recordNumber, const QByteArray& record) {
  // Record numbers start at 1, so record 1 has nothing before it and record 151 starts at byte 900
  // * 150 = 135000. The file ends with this record, so a higher number lies past its end.
  return QByteArray(900 * (recordNumber - 1), '\0') + record;
}

// Adds to the shared screen fixture a way to start the Start Screen afresh and to read and write
// its stored records. The clock, dialogs, screen geometry and count of program ends used below
// come from the base class.
class StartScreenTest : public test::ScreenTest {
 protected:
  // Imitates a new program start: the old screens go, pending events run, and instance() then
  // builds a new Start Screen from the files as they are now. Pointers from an earlier load() are
  // dead afterwards. The screen is not shown, which is enough for tests of the reminder and the
  // splash.
  StartScreen* load() {
    Screen::destroyAll();
    settle();
    StartScreen* s = StartScreen::instance();
    return s;
  }
  // Needed wherever window size or state matters, since the window system reports these only once
  // the window is shown and its events have run.
  StartScreen* loadAndShow() {
    StartScreen* s = load();
    s->show();
    settle();
    return s;
  }
  // Cuts record n, counted from 1, out of a file of fixed-length records: record 35 of length 20
  // starts at byte 680. A file that is too short gives a short or empty result, so the comparison
  // fails without reading out of bounds.
  QByteArray record(const char* file, int length, int n) const {
    return readFile(QString::fromLatin1(file)).mid((n - 1) * length, length);
  }
  // Prepares a start in the smaller display: the Yes in record 35 selects that mode, and records
  // 36 and 37 hold height and width in twips. The variant's type decides the stored form, so a
  // qint16 and a float of the same value give different bytes. The tests use this to see whether a
  // record was rewritten. An invalid QVariant stands for a size that was never stored.
  void storeSize(const QVariant& height, const QVariant& width) {
    SettingsStore::Bracket f(settings::GColor3);
    f.write(35, ItemKind::Text, QStringLiteral("Yes"));
    f.write(36, ItemKind::Value, height);
    f.write(37, ItemKind::Value, width);
  }
  // Asks for the widget's own hidden flag. isVisible() would also be false whenever a parent is
  // not on screen.
  static bool shown(const QWidget* w) { return !w->isHidden(); }
};

// ---- The planner reminder

TEST_F(StartScreenTest, TheReminderReadsTodaysRecordAtItsDayKey) {
  struct Case {
    QDate day;
    int key;
    const char* shown;
  };
  const Case cases[] = {{QDate(2014, 1, 31), 311, "January 31, 2014"},
                        {QDate(2014, 2, 8), 82, "February 8, 2014"},
                        {QDate(2014, 10, 1), 321, "October 1, 2014"},
                        {QDate(2014, 12, 31), 431, "December 31, 2014"}};
  const QByteArray full = dayRecord("Full", {{0, "Dentist"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    clock_.set(QDateTime(c.day, QTime(9, 5)));
    writeFile(" 2014.Cal", yearFile(c.key, full));
    StartScreen* s = load();
    EXPECT_TRUE(s->reminderShown());
    EXPECT_EQ(s->Label4->caption(), QString::fromLatin1(c.shown));
    EXPECT_EQ(s->Label6->caption(), QStringLiteral("9:05 AM"));
    // The same record one place further on is another day's.
    writeFile(" 2014.Cal", yearFile(c.key + 1, full));
    // A new load is needed here, because a reminder already showing would not be taken away by a
    // record that is not Full. With the file one record longer, today's place holds only zero
    // bytes.
    EXPECT_FALSE(load()->reminderShown());
  }
}

// The reminder needs both the status Full and at least one appointment that is not blank, in the
// file whose name starts with a blank. Each row but the first two breaks one of these conditions.
TEST_F(StartScreenTest, WhenTheReminderShows) {
  struct Case {
    const char* what;
    const char* fileName;
    QByteArray record;
    bool shown;
  };
  const Case cases[] = {
      {"Full with an appointment", " 2014.Cal", dayRecord("Full", {{0, "Call the bank"}}), true},
      {"Full with the last slot only", " 2014.Cal", dayRecord("Full", {{13, "Staff meeting"}}), true},
      {"Full without appointments", " 2014.Cal", dayRecord("Full"), false},
      {"Full with blank appointments", " 2014.Cal", dayRecord("Full", {{2, "     "}}), false},
      {"not Full, with texts", " 2014.Cal", dayRecord("", {{0, "Call the bank"}}), false},
      {"a file without the leading blank", "2014.Cal", dayRecord("Full", {{0, "Call the bank"}}), false},
      {"a record never written", " 2014.Cal", QByteArray(900, '\0'), false},
  };
  const int key = 151;  // 15 January, the fixture's day
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both names are removed so that the row without the leading blank cannot find a file left by
    // an earlier row.
    QFile::remove(path(" 2014.Cal"));
    QFile::remove(path("2014.Cal"));
    writeFile(QString::fromLatin1(c.fileName), yearFile(key, c.record));
    EXPECT_EQ(load()->reminderShown(), c.shown);
  }
}

TEST_F(StartScreenTest, AMissingYearFileGivesNoReminderAndIsNotCreated) {
  StartScreen* s = load();
  EXPECT_FALSE(s->reminderShown());
  EXPECT_FALSE(ProgramFolder::exists(QStringLiteral(" 2014.Cal")));
  // The file ends after record 100, at byte 90000, while 15 January needs record 151 at byte
  // 135000. Reading there must neither fail nor lengthen the file, which the size check below
  // confirms.
  writeFile(" 2014.Cal", yearFile(100, dayRecord("Full", {{0, "x"}})));
  EXPECT_FALSE(load()->reminderShown()) << "a record beyond the end of the file";
  EXPECT_EQ(readFile(" 2014.Cal").size(), 900 * 100) << "the file is only read";
}

// Calls LoadStartScreen() again on the same screen, since a new load() would start without a
// reminder to keep. There are three outcomes: Full with an appointment shows it, Full without one
// hides it, and a record that is not Full changes nothing.
TEST_F(StartScreenTest, ARecordThatIsNotFullKeepsTheReminderAsItIs) {
  writeFile(" 2014.Cal", yearFile(151, dayRecord("Full", {{4, "Inventory"}})));
  StartScreen* s = load();
  ASSERT_TRUE(s->reminderShown());
  writeFile(" 2014.Cal", yearFile(151, dayRecord("", {{4, "Inventory"}})));
  s->LoadStartScreen();
  EXPECT_TRUE(s->reminderShown());
  writeFile(" 2014.Cal", yearFile(151, dayRecord("Full")));
  s->LoadStartScreen();
  EXPECT_FALSE(s->reminderShown()) << "a Full day without appointments hides it";
}

// An empty screen that takes the planner's place once a test registers it. Until then Command3 can
// only report that the planner is not available.
class PlannerStandIn : public Screen {
 public:
  static constexpr const char* kName = "Zcalandar1";
  static PlannerStandIn* instance() { return instanceOf<PlannerStandIn>(); }
  PlannerStandIn() : Screen(QString::fromLatin1(kName), {}) {}
};

TEST_F(StartScreenTest, TheRemindersButtons) {
  writeFile(" 2014.Cal", yearFile(151, dayRecord("Full", {{0, "Inventory"}})));
  StartScreen* s = loadAndShow();
  s->Command4->click();
  EXPECT_FALSE(s->reminderShown());

  // Command4 has just hidden the reminder, so it is put back by hand. Otherwise the check after
  // Command3 could not tell whether a failed opening leaves it showing.
  s->SSPanel3->show();
  s->Command3->click();
  EXPECT_EQ(dialogs_.askedTexts(),
            QStringList{QStringLiteral("The Daily Planner is not available in this version of Quillmere.")});
  EXPECT_TRUE(s->reminderShown()) << "nothing was shown, so the screen stays as it was";

  registerForTest<PlannerStandIn>();
  s->Command3->click();
  EXPECT_FALSE(s->reminderShown());
  EXPECT_TRUE(PlannerStandIn::instance()->isVisible());
  EXPECT_TRUE(s->isVisible()) << "the planner gives back to Tools and Program Information, not to this screen";
}

// ---- Start, splash and screen size

TEST_F(StartScreenTest, AFirstRunStartsFullScreenOnBlue) {
  StartScreen* s = loadAndShow();
  EXPECT_EQ(s->windowTitle(), QStringLiteral("Quillmere"));
  EXPECT_EQ(s->Label8->caption(), QStringLiteral("Quillmere"));
  EXPECT_EQ(s->Label4->caption(), QStringLiteral("January 15, 2014"));
  EXPECT_EQ(programState().DisplayMode, DisplaySize::FullScreen);
  EXPECT_TRUE(s->isMaximizedState());
  EXPECT_TRUE(shown(s->Command1[1])) << "the button offers the other mode";
  EXPECT_FALSE(shown(s->Command1[0]));
  // 16711680 is 0xFF0000. Colour numbers keep red in the lowest byte and blue in the third, so
  // this is pure blue, the same colour as the QColor on the next line.
  EXPECT_EQ(programState().BackgroundColour.toLongLong(), 16711680);
  EXPECT_EQ(s->backgroundColour(), QColor(0, 0, 255));
  // The program folder has become the current directory. canonicalPath() resolves symbolic links,
  // so that a linked temporary folder still compares equal.
  EXPECT_EQ(QDir::currentPath(), QDir(ProgramFolder::path()).canonicalPath());
}

// The splash runs while the screen is being built, so load() alone is enough. Its waiting time is
// read from the test clock, and an unchanged total after two mode switches proves that no second
// splash ran.
TEST_F(StartScreenTest, TheSplashShowsOnceForThreeToFourSeconds) {
  programState().SplashShown = false;
  StartScreen* s = load();
  EXPECT_TRUE(programState().SplashShown);
  EXPECT_GE(clock_.pausedMs(), 3000);
  EXPECT_LE(clock_.pausedMs(), 4000);
  EXPECT_EQ(Screen::find(QStringLiteral("Splash1")), nullptr) << "it closed itself";
  const qint64 paused = clock_.pausedMs();
  s->show();
  s->Command1[1]->click();
  s->Command1[0]->click();
  EXPECT_EQ(clock_.pausedMs(), paused) << "changing the display mode twice shows no splash";
}

TEST_F(StartScreenTest, AScreenTooSmallEndsTheProgramBeforeTheSplash) {
  // Both sides are below the required 1024 by 768. The check comes before the splash, so the clock
  // records no pause although SplashShown was cleared. The end of the program is only counted
  // here, which lets the test go on.
  screen_.geometry = QRect(0, 0, 1000, 740);
  programState().SplashShown = false;
  load();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  const DialogRecord& q = dialogs_.asked().first();
  EXPECT_TRUE(
      q.text.startsWith(QStringLiteral("Monitor Resolution Settings (Screen Area) and Program Size "
                                       "requirements are at least 1024 by 768 or Higher.\r")));
  EXPECT_EQ(q.title, QStringLiteral("Quillmere Program Display Option"));
  EXPECT_EQ(q.icon, MessageIcon::Information);
  EXPECT_EQ(programEnded_, 1);
  EXPECT_EQ(clock_.pausedMs(), 0);
}

// ---- Display modes

TEST_F(StartScreenTest, DefaultScreenSizeWritesItsRecordsAndCentresTheWindow) {
  StartScreen* s = loadAndShow();
  s->mOPDefault->trigger();
  settle();
  // The first two bytes mean different things by record. In record 35, a text, they are its
  // length, 3 for Yes. In records 36 and 37 they are a type tag, 2 for a 16-bit integer. The value
  // follows with its low byte first: c0 2b is 0x2BC0, or 11200, and fc 3a is 0x3AFC, or 15100.
  EXPECT_EQ(record("GColor3.Fil", 20, 35).left(5), hex("0300 596573"));
  EXPECT_EQ(record("GColor3.Fil", 20, 36).left(4), hex("0200 c02b"));
  EXPECT_EQ(record("GColor3.Fil", 20, 37).left(4), hex("0200 fc3a"));
  EXPECT_EQ(programState().DisplayMode, DisplaySize::Smaller);
  EXPECT_TRUE(s->isNormalState());
  // A window has whole pixels and 15100 / 15 is not a whole number, so sizes may differ by up to
  // one pixel, or 15 twips.
  EXPECT_NEAR(s->widthTwips(), 15100, 15);
  EXPECT_NEAR(s->heightTwips(), 11200, 15);
  // On the 1280 by 1024 screen this puts the left edge near 9600 - 7550 = 2050 twips and the top
  // near 7680 - 5600 = 2080.
  EXPECT_NEAR(s->leftTwips(), 1280 * 15 / 2 - s->widthTwips() / 2, 15);
  EXPECT_NEAR(s->topTwips(), 1024 * 15 / 2 - s->heightTwips() / 2, 15);
  EXPECT_TRUE(shown(s->Command1[0]));
  EXPECT_FALSE(shown(s->Command1[1]));
  EXPECT_FALSE(s->mOPF->isChecked());
  EXPECT_FALSE(s->mOPS->isChecked());
}

TEST_F(StartScreenTest, SavedSizesBelowTheLimitsAreRaised) {
  struct Case {
    QVariant height, width;
    double shownHeight, shownWidth;
  };
  // Each side has its own lower limit, 11200 for the height and 15100 for the width. In the third
  // row only the height is raised, from 11150 to 11200, and the width of 16000 stays. Sizes that
  // were never stored end at the same limits.
  const Case cases[] = {
      {QVariant::fromValue(9000.0f), QVariant::fromValue(12000.0f), 11200, 15100},
      {QVariant(), QVariant(), 11200, 15100},
      {QVariant::fromValue(11150.0f), QVariant::fromValue(16000.0f), 11200, 16000},  // applied, then resized up
      {QVariant::fromValue<qint16>(12000), QVariant::fromValue<qint16>(15500), 12000, 15500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height.toString().toStdString());
    storeSize(c.height, c.width);
    StartScreen* s = loadAndShow();
    EXPECT_EQ(programState().DisplayMode, DisplaySize::Smaller);
    EXPECT_NEAR(s->heightTwips(), c.shownHeight, 15);
    EXPECT_NEAR(s->widthTwips(), c.shownWidth, 15);
  }
}

// The button stores the window's size before it maximizes. The records began as 16-bit integers,
// so the tag 4 shows that they were written anew from the window.
TEST_F(StartScreenTest, TheFullScreenButtonRemembersTheSmallerWindow) {
  storeSize(QVariant::fromValue<qint16>(12000), QVariant::fromValue<qint16>(16500));
  StartScreen* s = loadAndShow();
  s->Command1[0]->click();
  settle();
  EXPECT_EQ(programState().DisplayMode, DisplaySize::FullScreen);
  EXPECT_TRUE(s->isMaximizedState());
  EXPECT_EQ(record("GColor3.Fil", 20, 35).left(4), hex("0200 4e6f"));
  EXPECT_EQ(record("GColor3.Fil", 20, 36).left(6), hex("0400 00803b46"));  // 12000 as a Single
  EXPECT_EQ(record("GColor3.Fil", 20, 37).left(6), hex("0400 00e88046"));  // 16500
  EXPECT_TRUE(shown(s->Command1[1]));
}

// Unlike the button, this route changes only the mode in record 35. The size records keep their
// integer form, so a later return to the smaller display still finds the size stored before.
TEST_F(StartScreenTest, MaximizingWithTheTitleBarSwitchesWithoutRememberingTheSize) {
  storeSize(QVariant::fromValue<qint16>(12000), QVariant::fromValue<qint16>(16500));
  StartScreen* s = loadAndShow();
  s->setWindowState(Qt::WindowMaximized);
  settle();
  EXPECT_EQ(programState().DisplayMode, DisplaySize::FullScreen);
  EXPECT_EQ(record("GColor3.Fil", 20, 35).left(4), hex("0200 4e6f"));
  EXPECT_EQ(record("GColor3.Fil", 20, 36).left(4), hex("0200 e02e")) << "still the Integer 12000";
  StartScreen* next = load();
  EXPECT_TRUE(next->isMaximizedState()) << "the next run starts maximized";
}

TEST_F(StartScreenTest, TheSmallerScreenButtonTakesTheStoredSizeWithItsLimits) {
  {
    // Record 35 is left out, so the program starts in full screen although a size is stored. The
    // inner block ends the bracket on the file before the screen is loaded.
    SettingsStore::Bracket f(settings::GColor3);
    f.write(36, ItemKind::Value, QVariant::fromValue<qint16>(9000));
    f.write(37, ItemKind::Value, QVariant::fromValue<qint16>(12000));
  }
  StartScreen* s = loadAndShow();
  ASSERT_EQ(programState().DisplayMode, DisplaySize::FullScreen);
  s->Command1[1]->click();
  settle();
  EXPECT_EQ(programState().DisplayMode, DisplaySize::Smaller);
  EXPECT_TRUE(s->isNormalState());
  EXPECT_NEAR(s->heightTwips(), 11200, 15);
  EXPECT_NEAR(s->widthTwips(), 15100, 15);
  EXPECT_EQ(record("GColor3.Fil", 20, 35).left(5), hex("0300 596573"));
  EXPECT_EQ(record("GColor3.Fil", 20, 36).left(2), hex("0400")) << "rewritten from the window";
  EXPECT_NEAR(SettingsStore::load(settings::StartScreenHeight).toDouble(), s->heightTwips(), 1);
  EXPECT_TRUE(shown(s->Command1[0]));
}

TEST_F(StartScreenTest, RestoringTheWindowSwitchesToTheSmallerDisplay) {
  StartScreen* s = loadAndShow();
  ASSERT_TRUE(s->isMaximizedState());
  // No button or menu is involved: the change of window state alone must switch the mode and store
  // it.
  s->setWindowState(Qt::WindowNoState);
  settle();
  EXPECT_EQ(programState().DisplayMode, DisplaySize::Smaller);
  EXPECT_EQ(SettingsStore::loadText(settings::StartScreenSmallerDisplay), QStringLiteral("Yes"));
  EXPECT_GE(s->widthTwips(), 15100 - 15);
}

TEST_F(StartScreenTest, AWindowDraggedNarrowerSnapsBack) {
  storeSize(QVariant::fromValue<qint16>(11200), QVariant::fromValue<qint16>(15100));
  StartScreen* s = loadAndShow();
  // 800 pixels are 12000 twips, below the 15100 limit, and the 500 used for the height below are
  // 7500, under 11200. Each side is tested alone and must return to its own limit.
  s->resize(800, s->height());
  settle();
  EXPECT_NEAR(s->widthTwips(), 15100, 15);
  s->resize(s->width(), 500);
  settle();
  EXPECT_NEAR(s->heightTwips(), 11200, 15);
}

// ---- The size the smaller display takes and stores

// A record holding a Single as the window writes it: the tag 4, then the number.
QByteArray singleRecord(double value) {
  const float f = float(value);
  QByteArray bytes = hex("0400");
  bytes.append(reinterpret_cast<const char*>(&f), sizeof f);
  return bytes;
}

// Covers several ways to reach full screen before the button is pressed. In the last row the
// default size is chosen first and the menu then maximizes, so the screen already has a normal
// size and stored records when the button acts.
TEST_F(StartScreenTest, TheSmallerScreenButtonShowsAndStoresTheStoredSize) {
  struct Case {
    const char* name;
    std::function<void(StartScreen*)> before;  // runs on the shown, full-screen Start Screen
    QVariant height, width;                    // records 36/37 before the program starts
    double shownHeight, shownWidth;
  };
  const auto nothing = [](StartScreen*) {};
  const Case cases[] = {
      {"a first run", nothing, {}, {}, 11200, 15100},
      {"a first run with a stored size", nothing, QVariant::fromValue<qint16>(12000),
       QVariant::fromValue<qint16>(16500), 12000, 16500},
      {"default size, then the menu's full screen",
       [](StartScreen* s) {
         s->mOPDefault->trigger();
         settle();
         s->mOPF->trigger();
         settle();
       },
       {},
       {},
       11200,
       15100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row without settings. Otherwise the mode and size stored by the row before would
    // decide how this one starts.
    QFile::remove(path("GColor3.Fil"));
    if (c.height.isValid()) {
      SettingsStore::Bracket f(settings::GColor3);
      f.write(36, ItemKind::Value, c.height);
      f.write(37, ItemKind::Value, c.width);
    }
    StartScreen* s = loadAndShow();
    c.before(s);
    ASSERT_TRUE(s->isMaximizedState());
    ASSERT_TRUE(shown(s->Command1[1]));
    s->Command1[1]->click();
    settle();
    EXPECT_EQ(programState().DisplayMode, DisplaySize::Smaller);
    EXPECT_TRUE(s->isNormalState());
    EXPECT_NEAR(s->heightTwips(), c.shownHeight, 15);
    EXPECT_NEAR(s->widthTwips(), c.shownWidth, 15);
    EXPECT_EQ(record("GColor3.Fil", 20, 35).left(5), hex("0300 596573"));
    EXPECT_EQ(record("GColor3.Fil", 20, 36).left(6), singleRecord(s->heightTwips()));
    EXPECT_EQ(record("GColor3.Fil", 20, 37).left(6), singleRecord(s->widthTwips()));
    EXPECT_TRUE(shown(s->Command1[0]));
  }
}

// The menu's way back must restore 12000 by 16500, not the default size, and store it as Singles.
TEST_F(StartScreenTest, TheSmallerScreenMenuTakesBackTheLastNormalSize) {
  storeSize(QVariant::fromValue<qint16>(12000), QVariant::fromValue<qint16>(16500));
  StartScreen* s = loadAndShow();
  ASSERT_NEAR(s->widthTwips(), 16500, 15);
  s->mOPF->trigger();
  settle();
  ASSERT_TRUE(s->isMaximizedState());
  s->mOPS->trigger();
  settle();
  EXPECT_EQ(programState().DisplayMode, DisplaySize::Smaller);
  EXPECT_TRUE(s->isNormalState());
  EXPECT_NEAR(s->heightTwips(), 12000, 15);
  EXPECT_NEAR(s->widthTwips(), 16500, 15);
  EXPECT_EQ(record("GColor3.Fil", 20, 36).left(6), singleRecord(s->heightTwips()));
  EXPECT_EQ(record("GColor3.Fil", 20, 37).left(6), singleRecord(s->widthTwips()));
}

TEST_F(StartScreenTest, OnlyANormalSizeIsEverStored) {
  // A window manager that maximizes the window by giving it the screen before it reports
  // the maximized state, and restores the state before it gives the old size back.
  storeSize(QVariant::fromValue<qint16>(12000), QVariant::fromValue<qint16>(16500));
  StartScreen* s = loadAndShow();
  // The frame's extra size is subtracted so that the outer window fills the 1280 by 1024 screen
  // while its state is still normal. This makes a screen-sized window look like a size the user
  // chose; it must not replace 12000 by 16500 as the size to restore.
  s->resize(QSize(1280, 1024) - (s->frameGeometry().size() - s->size()));
  settle();
  s->setWindowState(Qt::WindowMaximized);
  settle();
  ASSERT_EQ(programState().DisplayMode, DisplaySize::FullScreen);
  s->setWindowState(Qt::WindowNoState);
  settle();
  EXPECT_EQ(programState().DisplayMode, DisplaySize::Smaller);
  EXPECT_NEAR(s->heightTwips(), 12000, 15);
  EXPECT_NEAR(s->widthTwips(), 16500, 15);
  EXPECT_EQ(record("GColor3.Fil", 20, 36).left(6), singleRecord(12000));
  EXPECT_EQ(record("GColor3.Fil", 20, 37).left(6), singleRecord(16500));
  pressKey(s->Command2, Qt::Key_Escape);
  EXPECT_EQ(record("GColor3.Fil", 20, 36).left(6), singleRecord(12000)) << "and on exit";
}

// The check uses frameGeometry(), so borders and title bar must fit too. At 15 twips a pixel, a
// 1024 by 768 screen is 15360 by 11520, which leaves the default size only about 17 pixels across
// and 21 down. In the last row the top 40 pixels are taken, so position matters as well as size.
TEST_F(StartScreenTest, TheWholeWindowFitsTheAvailableArea) {
  struct Case {
    const char* name;
    QRect screen, available;
    QVariant height, width;
  };
  const Case cases[] = {
      {"a stored size far past the screen", QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024),
       QVariant::fromValue(1000000.0f), QVariant::fromValue(1000000.0f)},
      {"the default size on a 1024 x 768 screen", QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768),
       QVariant::fromValue<qint16>(11200), QVariant::fromValue<qint16>(15100)},
      {"a panel along the top", QRect(0, 0, 1280, 1024), QRect(0, 40, 1280, 984), QVariant::fromValue(20000.0f),
       QVariant::fromValue(25000.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen_ = ScreenInfo{c.screen, 96, 96, c.available};
    storeSize(c.height, c.width);
    StartScreen* s = loadAndShow();
    EXPECT_TRUE(s->isNormalState());
    EXPECT_TRUE(c.available.contains(s->frameGeometry()))
        << s->frameGeometry().x() << "," << s->frameGeometry().y() << " " << s->frameGeometry().width() << "x"
        << s->frameGeometry().height();
    // The size is noted before Escape ends the program, then compared with what the exit stored.
    const double height = s->heightTwips(), width = s->widthTwips();
    pressKey(s->Command2, Qt::Key_Escape);
    EXPECT_EQ(record("GColor3.Fil", 20, 36).left(6), singleRecord(height)) << "the fitted size is written back";
    EXPECT_EQ(record("GColor3.Fil", 20, 37).left(6), singleRecord(width));
  }
}

TEST_F(StartScreenTest, TheSwitchWorksWhileTheSettingsCannotBeWritten) {
  // A directory with the file's name makes opening it for writing fail. The mode and window must
  // still change in both directions, and no message may appear.
  QDir().mkpath(path("GColor3.Fil"));  // stands in for a folder that cannot be written
  StartScreen* s = loadAndShow();
  ASSERT_TRUE(s->isMaximizedState());
  s->Command1[1]->click();
  settle();
  EXPECT_EQ(programState().DisplayMode, DisplaySize::Smaller);
  EXPECT_TRUE(s->isNormalState());
  EXPECT_NEAR(s->widthTwips(), 15100, 15);
  EXPECT_TRUE(shown(s->Command1[0]));
  s->Command1[0]->click();
  settle();
  EXPECT_EQ(programState().DisplayMode, DisplaySize::FullScreen);
  EXPECT_TRUE(s->isMaximizedState());
  s->mOPS->trigger();
  settle();
  EXPECT_EQ(programState().DisplayMode, DisplaySize::Smaller);
  EXPECT_NEAR(s->widthTwips(), 15100, 15);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(StartScreenTest, OpeningTheOptionsMenuTicksTheCurrentMode) {
  StartScreen* s = loadAndShow();
  // The ticks are set when the menu is about to open, so the signal is sent by hand instead of
  // popping up the menu.
  emit s->mO->aboutToShow();
  EXPECT_TRUE(s->mOPF->isChecked());
  EXPECT_FALSE(s->mOPS->isChecked());
  const QByteArray before = readFile("GColor3.Fil");
  s->mOPF->trigger();
  // Qt toggles a checkable action when it is triggered, so the screen has to set the tick again
  // after a click on the current mode.
  EXPECT_TRUE(s->mOPF->isChecked()) << "a click does not toggle the tick";
  EXPECT_EQ(readFile("GColor3.Fil"), before) << "the mode shown already: nothing happens";
  s->mOPS->trigger();
  EXPECT_EQ(programState().DisplayMode, DisplaySize::Smaller);
  EXPECT_TRUE(s->mOPS->isChecked());
  EXPECT_FALSE(s->mOPF->isChecked());
}

// ---- Background colour

TEST_F(StartScreenTest, TheStoredBackgroundColour) {
  // Read before the loop, because loadAndShow() destroys this first instance.
  const QColor buttonFace = StartScreen::instance()->defaultBackgroundColour();
  struct Case {
    const char* what;
    QVariant stored;
    QColor painted;
  };
  const Case cases[] = {
      {"nothing stored", QVariant(), QColor(0, 0, 255)},
      {"Def", QStringLiteral("Def"), buttonFace},
      {"an empty text", QString(), QColor(0, 0, 255)},
      {"a colour", QVariant::fromValue<qint32>(0x0080FF), QColor(255, 128, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(path("RIDE3.Fil"));
    if (c.stored.isValid()) SettingsStore::save(settings::ProgramBackgroundColour, c.stored);
    StartScreen* s = loadAndShow();
    EXPECT_EQ(s->backgroundColour(), c.painted);
    EXPECT_EQ(programState().BackgroundColour.toLongLong(), colourNumber(c.painted));
  }
}

// Answers are queued before each trigger, because the menu action asks its questions while it
// runs. The two cancelled attempts come first, so the file can be compared with its state before
// any choice.
TEST_F(StartScreenTest, ChoosingTheBackgroundColour) {
  StartScreen* s = loadAndShow();
  const QByteArray untouched = readFile("RIDE3.Fil");

  dialogs_.answer(AnswerCancel);
  s->mOBC->trigger();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].text,
            QStringLiteral("Select New Color or Use System Default Color?\r\rYes = Color Selection Panel will "
                           "appear.\rNo = Current System Default Color will be selected."));
  EXPECT_EQ(dialogs_.asked()[0].title, QStringLiteral("Background Color"));
  EXPECT_EQ(dialogs_.asked()[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(readFile("RIDE3.Fil"), untouched);

  dialogs_.answer(AnswerYes).cancel();
  s->mOBC->trigger();
  EXPECT_EQ(readFile("RIDE3.Fil"), untouched) << "Cancel in the colour dialog";

  dialogs_.answer(AnswerYes).pickColour(QColor(0, 128, 0));
  s->mOBC->trigger();
  // The tag 3 marks a 32-bit number, and 00 80 00 00 with the low byte first is 0x8000, green 128.
  EXPECT_EQ(record("RIDE3.Fil", 10, 3).left(6), hex("0300 00800000"));
  EXPECT_EQ(s->backgroundColour(), QColor(0, 128, 0));
  EXPECT_EQ(programState().BackgroundColour.toLongLong(), 0x8000);

  dialogs_.answer(AnswerNo);
  s->mOBC->trigger();
  // A text in a value record carries the tag 8, then its length 3, then the letters Def.
  EXPECT_EQ(record("RIDE3.Fil", 10, 3).left(7), hex("0800 0300 446566"));
  EXPECT_EQ(s->backgroundColour(), s->defaultBackgroundColour());
  EXPECT_EQ(programState().BackgroundColour.toLongLong(), colourNumber(s->defaultBackgroundColour()))
      << "the store holds Def, the program state a colour number";
  EXPECT_EQ(load()->backgroundColour(), s->defaultBackgroundColour()) << "the next run paints the default";
}

// ---- Begin, exit, help and the Utilities menu

class WorkAreaStandIn : public Screen {
 public:
  static constexpr const char* kName = "WorkArea1";
  static WorkAreaStandIn* instance() { return instanceOf<WorkAreaStandIn>(); }
  WorkAreaStandIn() : Screen(QString::fromLatin1(kName), {}) {}
  bool hasUnsavedChanges() const override { return unsaved; }
  bool askToSaveBeforeExit() override { return keepGoing; }
  bool unsaved = false;
  bool keepGoing = true;
};

TEST_F(StartScreenTest, BeginProgramWithoutAWorkAreaSaysSo) {
  storeSize(QVariant::fromValue<qint16>(11200), QVariant::fromValue<qint16>(15100));
  StartScreen* s = loadAndShow();
  // The window is made wider than the stored 15100 first, so that the check below can tell a fresh
  // save from the old record.
  s->resize(twipsToPixelsX(16000), s->height());
  settle();
  s->Command2->click();
  EXPECT_EQ(dialogs_.askedTexts(),
            QStringList{QStringLiteral("The Company Data work area is not available in this version of Quillmere.")});
  EXPECT_NEAR(SettingsStore::load(settings::StartScreenWidth).toDouble(), s->widthTwips(), 1)
      << "the window settings are saved first";
  EXPECT_TRUE(s->isVisible());
}

TEST_F(StartScreenTest, TheWorkAreaTakesTheStartScreensPlaceAndGivesBackPlaceAndSize) {
  registerForTest<WorkAreaStandIn>();
  storeSize(QVariant::fromValue<qint16>(11200), QVariant::fromValue<qint16>(15100));
  StartScreen* s = loadAndShow();
  const QRect startPlace = s->geometry();
  releaseMouse(s->Label8, Qt::LeftButton);
  WorkAreaStandIn* work = WorkAreaStandIn::instance();
  ASSERT_TRUE(work->isVisible());
  EXPECT_EQ(work->geometry(), startPlace);
  // Showing the work area does not hide the Start Screen yet; that happens when the work area is
  // activated. The test has to send the activation itself.
  activate(work);
  EXPECT_FALSE(s->isVisible());

  work->setGeometry(QRect(60, 40, 1100, 800));
  settle();
  // A value other than zero, so that the clearing on the Start Screen's next activation can be
  // seen.
  programState().SharedWorkInteger = 7;
  work->close();
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(s->size(), QSize(1100, 800));
  EXPECT_EQ(s->pos(), work->pos());
  activate(s);
  EXPECT_EQ(programState().SharedWorkInteger, 0) << "activation clears the shared working values";
}

TEST_F(StartScreenTest, AFullScreenStartScreenStaysMaximizedUnderTheWorkArea) {
  registerForTest<WorkAreaStandIn>();
  StartScreen* s = loadAndShow();
  s->mOB->trigger();
  WorkAreaStandIn* work = WorkAreaStandIn::instance();
  EXPECT_TRUE(work->isMaximizedState());
  activate(work);
  work->close();
  EXPECT_TRUE(s->isVisible());
  EXPECT_TRUE(s->isMaximizedState());
}

// No work area is registered, so beginning the program shows up as one dialog. No dialog after the
// right button therefore means that it opened only the menu.
TEST_F(StartScreenTest, TheRightButtonPopsUpTheOptionsAndTheLeftOneBegins) {
  StartScreen* s = loadAndShow();
  releaseMouse(s->Label8, Qt::RightButton);
  EXPECT_TRUE(s->mO->isVisible());
  s->mO->hide();
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  releaseMouse(s->Image2, Qt::MiddleButton);
  EXPECT_EQ(dialogs_.asked().size(), 1) << "any button but the right one begins the program";
}

TEST_F(StartScreenTest, EscapeSavesTheWindowAndEndsTheProgram) {
  storeSize(QVariant::fromValue<qint16>(11200), QVariant::fromValue<qint16>(15100));
  StartScreen* s = loadAndShow();
  s->resize(twipsToPixelsX(16500), s->height());
  settle();
  pressKey(s->Command2, Qt::Key_Escape);
  EXPECT_EQ(programEnded_, 1);
  EXPECT_EQ(record("GColor3.Fil", 20, 37).left(2), hex("0400"));
  EXPECT_NEAR(SettingsStore::load(settings::StartScreenWidth).toDouble(), s->widthTwips(), 1);
}

TEST_F(StartScreenTest, AMaximizedWindowSavesNothingOnExit) {
  StartScreen* s = loadAndShow();
  s->Command1[2]->click();
  EXPECT_EQ(programEnded_, 1);
  // Record 35 was never written on this first run and must stay empty. The size of a maximized
  // window is not one to restore later.
  EXPECT_EQ(SettingsStore::loadText(settings::StartScreenSmallerDisplay), QString());
}

TEST_F(StartScreenTest, EndingAsksAnOpenScreenWithUnsavedChangesFirst) {
  registerForTest<WorkAreaStandIn>();
  StartScreen* s = loadAndShow();
  // Creating the screen is enough for it to be asked at program end; it is never shown.
  WorkAreaStandIn* work = WorkAreaStandIn::instance();
  work->unsaved = true;
  work->keepGoing = false;
  s->Command1[2]->click();
  EXPECT_EQ(programEnded_, 0) << "Cancel keeps the program running";
  // The close box takes another path than the exit button, and the refusal must hold there too,
  // leaving the same Start Screen in place. Once the work area agrees, the menu's exit ends the
  // program exactly once.
  s->close();
  settle();
  EXPECT_EQ(programEnded_, 0);
  EXPECT_EQ(Screen::find(QStringLiteral("Startfrm")), s) << "the close box is refused too";
  work->keepGoing = true;
  s->mOE->trigger();
  EXPECT_EQ(programEnded_, 1);
}

TEST_F(StartScreenTest, HelpOpensTheProgramOverview) {
  QDir().mkpath(path("help"));
  writeFile("help/1000.html", "<p>Overview</p>");
  StartScreen* s = loadAndShow();
  s->mHI->trigger();
  ASSERT_NE(ContextHelp::window(), nullptr);
  EXPECT_EQ(ContextHelp::window()->topic(), 1000);
  // Closes the window so that the next check proves F1 opened it again.
  ContextHelp::closeWindow();
  pressKey(s->Command2, Qt::Key_F1);
  ASSERT_NE(ContextHelp::window(), nullptr);
  EXPECT_EQ(ContextHelp::window()->topic(), 1000);
}

TEST_F(StartScreenTest, TheUtilitiesMenuHandsTheDocumentsCategoryToTheBackupScreen) {
  registerForTest<BackupStandIn>();
  // The list of handed values is static and would otherwise still hold entries from an earlier
  // test.
  BackupStandIn::reset();
  StartScreen* s = loadAndShow();
  programState().BackupYear = 2014;
  s->mURestore->trigger();
  s->mUBack->trigger();
  // The year is set once, before both requests. The second entry is all zeros, so the values of
  // the restore request, year included, do not carry over to the backup that follows.
  EXPECT_EQ(BackupStandIn::handed(), (QList<QList<int>>{{1, 99, 2014}, {0, 0, 0}}));
  EXPECT_EQ(programState().BackupCategoryCode, 0);
  EXPECT_EQ(programState().BackupMode, 0);
}

// Even when no screen takes the request, its category and mode must go back to 0, or a later
// opening could find them still set.
TEST_F(StartScreenTest, WithoutABackupScreenTheRequestIsClearedAndReported) {
  StartScreen* s = loadAndShow();
  s->mURestore->trigger();
  EXPECT_EQ(dialogs_.askedTexts(),
            QStringList{QStringLiteral("Backup and restore are not available in this version of Quillmere.")});
  EXPECT_EQ(programState().BackupCategoryCode, 0);
  EXPECT_EQ(programState().BackupMode, 0);
}

}  // namespace
}  // namespace qm
