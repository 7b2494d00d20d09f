/*
 * Checks the helpers that screens share: timed pauses, the mouse pointer, the colour warning and
 * question, and the spreading of one panel colour over the settings files. The pauses run against
 * an installed clock that records the time waited, so most cases take no real time. Dialog answers
 * are queued before the call and the recorded questions are examined after it. The colour to
 * spread travels through the program state, and its result is read back through the settings
 * store.
 */
#include "frame/sharedprocedures.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>

#include "frame/programstate.h"
#include "frame/settingsstore.h"
#include "support/fixture.h"

namespace qm {
namespace {

class SharedProceduresTest : public test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    // programState() hands out one shared object, so it is reset here; otherwise a pending colour
    // left by one test would reach the next.
    programState() = ProgramState{};
  }
};

TEST_F(SharedProceduresTest, PausesEndAtTheNextOneOrTwoSecondTicks) {
  struct Case {
    QTime start;
    bool two;
    int expectedMs;
    int endSecond;
  };
  const Case cases[] = {
      {QTime(10, 0, 59, 0), false, 1000, 0},  // at 59 the next tick is 0
      {QTime(10, 0, 12, 300), false, 700, 13}, {QTime(10, 0, 58, 0), true, 2000, 0},
      {QTime(10, 0, 59, 999), true, 1001, 1},  {QTime(10, 0, 30, 500), true, 1500, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.toString().toStdString());
    FixedClock clock(QDateTime(QDate(2014, 3, 1), c.start));
    Clock::install(&clock);
    c.two ? WaitTwoSecondTicks() : WaitOneSecondTick();
    EXPECT_EQ(clock.pausedMs(), c.expectedMs);
    EXPECT_EQ(clock.now().time().second(), c.endSecond);
    EXPECT_LE(clock.pausedMs(), 2000);
  }
  // The clocks in the loop are locals and are gone by now, so the fixture's clock has to be
  // installed again.
  Clock::install(&clock_);
}

// With no clock installed the pause takes real time. It can last from almost nothing to one
// second, depending on where in the second it starts, so only an upper limit is checked, with 100
// ms to spare.
TEST_F(SharedProceduresTest, ThePauseOfTheSystemClockIsBoundedAndLetsEventsRun) {
  Clock::install(nullptr);
  QElapsedTimer t;
  t.start();
  WaitOneSecondTick();
  EXPECT_LE(t.elapsed(), 1100);
  Clock::install(&clock_);
}

TEST_F(SharedProceduresTest, ColourConflictWarning) {
  ShowColourConflictWarning();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  const DialogRecord& r = dialogs_.asked()[0];
  EXPECT_EQ(r.text, QStringLiteral("Selected Color would cause a conflict with Text and Background Colors!"));
  EXPECT_EQ(r.title, QStringLiteral("Color Conflict"));
  EXPECT_EQ(r.icon, MessageIcon::Critical);
  EXPECT_EQ(r.buttons, MessageButtons::Ok);
}

TEST_F(SharedProceduresTest, PropagationWritesThe37PanelColourRecordsAndNothingElse) {
  // These two grid colours lie in the same file as a panel colour record. Saving them first shows
  // that spreading the colour leaves neighbouring records alone.
  SettingsStore::save(settings::BudgetGridBackColour, QStringLiteral("255"));
  SettingsStore::save(settings::BudgetGridTextColour, QStringLiteral("0"));
  programState().PendingPanelColour = QStringLiteral("8421504");
  dialogs_.answer(AnswerYes);
  PropagatePanelColour();

  ASSERT_EQ(dialogs_.asked().size(), 1);
  const DialogRecord& q = dialogs_.asked()[0];
  EXPECT_EQ(q.text, QStringLiteral("Save Panel Color Changes for ALL of the Program Functions?"));
  EXPECT_EQ(q.title, QStringLiteral("Complete Program Panel Color Update Option"));
  EXPECT_EQ(q.buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(q.icon, MessageIcon::Question);
  EXPECT_EQ(q.defaultButton, 2);

  int written = 0;
  for (const auto& t : settings::PanelColourTargetList) {
    for (int rec = 1; rec <= 110; ++rec) {
      // Only the first count entries of a target's record array are in use, so the search stops
      // there.
      const bool target = std::find(t.records.begin(), t.records.begin() + t.count, rec) != t.records.begin() + t.count;
      const QString got = SettingsStore::loadText({t.file, rec, ItemKind::Text});
      if (target) {
        EXPECT_EQ(got, QStringLiteral("8421504")) << t.file.name << " " << rec;
        ++written;
      } else if (!(t.file.name == settings::GColor1.name && (rec == 14 || rec == 15))) {
        EXPECT_EQ(got, QString()) << t.file.name << " " << rec;
      }
    }
  }
  EXPECT_EQ(written, 37);
  EXPECT_EQ(SettingsStore::loadText(settings::BudgetPanelColour), QStringLiteral("8421504"));
  EXPECT_EQ(SettingsStore::loadText(settings::BudgetGridBackColour), QStringLiteral("255"));
  EXPECT_EQ(SettingsStore::loadText(settings::BudgetGridTextColour), QStringLiteral("0"));
  // On success the colour moves from pending to last propagated, and the pending one is emptied.
  EXPECT_EQ(programState().LastPropagatedPanelColour, QStringLiteral("8421504"));
  EXPECT_TRUE(programState().PendingPanelColour.isEmpty());
}

// A blank colour stops the update even when the answer is Yes. In each case the pending colour
// stays as it was, spaces included, and the last propagated one keeps its 12.
TEST_F(SharedProceduresTest, PropagationWritesNothingOnNoCancelOrABlankColour) {
  struct Case {
    int answer;
    QString pending;
  };
  for (const Case& c : {Case{AnswerNo, "255"}, Case{AnswerCancel, "255"}, Case{AnswerYes, "   "}}) {
    programState().PendingPanelColour = c.pending;
    programState().LastPropagatedPanelColour = QStringLiteral("12");
    dialogs_.answer(c.answer);
    PropagatePanelColour();
    EXPECT_EQ(programState().PendingPanelColour, c.pending);
    EXPECT_EQ(programState().LastPropagatedPanelColour, QStringLiteral("12"));
    EXPECT_FALSE(fileExists("GColor1.Fil"));
  }
}

// Qt keeps override cursors on a stack, where each one set needs its own restore. Two calls for
// the busy pointer must still be undone by one return to the default, or the wait cursor would
// stay on. A further return with nothing set does no harm.
TEST_F(SharedProceduresTest, TheBusyPointerDoesNotStack) {
  showBusyPointer();
  showBusyPointer();
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  showDefaultPointer();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  showDefaultPointer();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(SharedProceduresTest, TheColourQuestionRunsTheSaveOnYesOnly) {
  for (int answer : {int(AnswerYes), int(AnswerNo)}) {
    // Clearing the records for each pass keeps the count of questions at one.
    dialogs_.clear();
    dialogs_.answer(answer);
    int saved = 0;
    SaveColourChangesPrompt([&] { ++saved; });
    ASSERT_EQ(dialogs_.asked().size(), 1);
    const DialogRecord& q = dialogs_.asked().first();
    EXPECT_EQ(q.text, "Save changes made to Panel and or Text Color?");
    EXPECT_EQ(q.title, "Color Changes");
    EXPECT_EQ(q.buttons, MessageButtons::YesNo);
    EXPECT_EQ(q.icon, MessageIcon::Question);
    EXPECT_EQ(q.defaultButton, 1);
    EXPECT_EQ(saved, answer == AnswerYes ? 1 : 0);
  }
}

}  // namespace
}  // namespace qm
