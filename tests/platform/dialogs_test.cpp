/*
 * Checks three things: how a message style code is decoded, how the real Qt dialogs behave, and
 * how the scripted dialogs of the fixture answer. The QtDialogs tests build live widgets and drive
 * them with events, clicks and key presses. The ScriptedDialogsTest tests queue answers on
 * dialogs_ first, ask through dialogs() or message(), and then read back what was asked and how
 * many questions had no answer waiting. Answers are used up in the order they were queued, so each
 * script must follow the order of the questions.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFontDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include "support/fixture.h"

namespace qm {
namespace {

TEST(MessageStyle, NumbersMapToIconButtonsAndDefault) {
  struct Case {
    // A code is a sum of parts: the buttons in the low digit, the icon in steps of 16, the default
    // button in steps of 256. So 291 = 256 + 32 + 3 is a question with Yes, No and Cancel whose
    // second button, No, is the default; 547 = 512 + 32 + 3 moves the default to the third,
    // Cancel.
    int style;
    MessageIcon icon;
    MessageButtons buttons;
    int defaultAnswer;
    // Esc gives Cancel where there is such a button and Ok on a box with Ok alone. A Yes/No box
    // has nothing Esc could mean, so it gives AnswerNone.
    int escapeAnswer;
  };
  const Case cases[] = {
      {0, MessageIcon::None, MessageButtons::Ok, AnswerOk, AnswerOk},
      {16, MessageIcon::Critical, MessageButtons::Ok, AnswerOk, AnswerOk},
      {32, MessageIcon::Question, MessageButtons::Ok, AnswerOk, AnswerOk},
      {35, MessageIcon::Question, MessageButtons::YesNoCancel, AnswerYes, AnswerCancel},
      {36, MessageIcon::Question, MessageButtons::YesNo, AnswerYes, AnswerNone},
      {48, MessageIcon::Exclamation, MessageButtons::Ok, AnswerOk, AnswerOk},
      {64, MessageIcon::Information, MessageButtons::Ok, AnswerOk, AnswerOk},
      {291, MessageIcon::Question, MessageButtons::YesNoCancel, AnswerNo, AnswerCancel},
      {292, MessageIcon::Question, MessageButtons::YesNo, AnswerNo, AnswerNone},
      {33, MessageIcon::Question, MessageButtons::OkCancel, AnswerOk, AnswerCancel},
      {547, MessageIcon::Question, MessageButtons::YesNoCancel, AnswerCancel, AnswerCancel},
      {52, MessageIcon::Exclamation, MessageButtons::YesNo, AnswerYes, AnswerNone},
  };
  for (const Case& c : cases) {
    const MessageStyle s = MessageStyle::fromCode(c.style);
    EXPECT_EQ(s.icon, c.icon) << c.style;
    EXPECT_EQ(s.buttons, c.buttons) << c.style;
    EXPECT_EQ(s.defaultAnswer(), c.defaultAnswer) << c.style;
    EXPECT_EQ(s.escapeAnswer(), c.escapeAnswer) << c.style;
  }
}

class ScriptedDialogsTest : public test::QmTest {};

// A widget that counts its repaints.
class PaintCounter : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(QtDialogs, AProgressIsAModalProgressDialogWithCancelThatLetsWindowsRepaint) {
  PaintCounter window;
  window.resize(200, 100);
  window.show();
  // Lets the paint events of the first show run now, so they do not count as repaints made by
  // advance() below.
  QApplication::processEvents();
  QtDialogs real;
  auto progress = real.progress(QStringLiteral("Print"), 10);
  QProgressDialog* shown = nullptr;
  // update() only posts a paint request. The count can rise only if advance() itself lets events
  // run, as the test never returns to an event loop.
  window.update();
  const int before = window.paints;
  EXPECT_TRUE(progress->advance(3, QStringLiteral("Printing page 4 of 10")));
  EXPECT_GT(window.paints, before);
  // The progress handle does not give out its widget, so the dialog is looked up among the
  // top-level ones.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QProgressDialog*>(w)) shown = d;
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->windowTitle(), QStringLiteral("Print"));
  EXPECT_EQ(shown->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(shown->maximum(), 10);
  // Three steps are done while the label names the fourth page, the one in hand.
  EXPECT_EQ(shown->value(), 3);
  EXPECT_EQ(shown->labelText(), QStringLiteral("Printing page 4 of 10"));
  ASSERT_NE(shown->findChild<QPushButton*>(), nullptr);
  EXPECT_EQ(shown->findChild<QPushButton*>()->text(), QStringLiteral("Cancel"));
  // click() emits its signal before it returns, so the cancel is already known when advance() is
  // called next and returns false.
  shown->findChild<QPushButton*>()->click();
  EXPECT_FALSE(progress->advance(4, QStringLiteral("Printing page 5 of 10")));
  // Destroying the handle must take the dialog with it; the loop below finds any that stayed
  // behind.
  progress.reset();
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<QProgressDialog*>(w), nullptr);
}

TEST(QtDialogs, EscInsideTheFontPartCancelsTheWholeFontDialog) {
  QDialog outer;
  QFontDialog* part = embedFontDialog(outer);
  int cancelled = 0;
  QObject::connect(&outer, &QDialog::rejected, [&] { ++cancelled; });
  // A new QDialog's result is already Rejected (0). Setting Accepted first means that only the Esc
  // can make the last check pass.
  outer.setResult(QDialog::Accepted);
  // The key goes to the embedded part, not to the outer dialog; the outer one must still be
  // rejected, and just once.
  QTest::keyClick(part, Qt::Key_Escape);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(outer.result(), QDialog::Rejected);
}

TEST_F(ScriptedDialogsTest, AnswersInOrderAndRecordsEachQuestion) {
  dialogs_.answer(AnswerNo)
      .type(QStringLiteral("Smith"))
      .cancel()
      .pickColour(Qt::red)
      .choose(QStringLiteral("Change All"), 5);
  EXPECT_EQ(message(QStringLiteral("Save Changes?\rNow"), 291, QStringLiteral("Exit")), AnswerNo);
  EXPECT_EQ(dialogs().input(QStringLiteral("Name?"), QStringLiteral("Search"), {}), QStringLiteral("Smith"));
  // A cancelled input is an empty optional, which callers can tell from an empty text the user
  // accepted.
  EXPECT_FALSE(dialogs().input(QStringLiteral("Again?"), QStringLiteral("Search"), {}).has_value());
  EXPECT_EQ(dialogs().colour(Qt::black, {}), QColor(Qt::red));
  // The first argument names the dialog and becomes the kind of its record, checked as asked()[4]
  // below.
  const DialogAnswer a = dialogs().custom(QStringLiteral("spelling"), QStringLiteral("teh"), {}, nullptr);
  EXPECT_EQ(a.text, QStringLiteral("Change All"));
  EXPECT_EQ(a.value.toInt(), 5);

  ASSERT_EQ(dialogs_.asked().size(), 5);
  const DialogRecord& first = dialogs_.asked()[0];
  EXPECT_EQ(first.kind, QStringLiteral("message"));
  EXPECT_EQ(first.text, QStringLiteral("Save Changes?\rNow"));
  EXPECT_EQ(first.title, QStringLiteral("Exit"));
  EXPECT_EQ(first.icon, MessageIcon::Question);
  EXPECT_EQ(first.buttons, MessageButtons::YesNoCancel);
  // Counted from one: with Yes, No, Cancel the 256 in 291 makes No, button 2, the default.
  EXPECT_EQ(first.defaultButton, 2);
  EXPECT_EQ(dialogs_.asked()[4].kind, QStringLiteral("spelling"));
  EXPECT_EQ(dialogs_.unanswered(), 0);
}

TEST_F(ScriptedDialogsTest, AnUnscriptedQuestionGetsTheDefaultAndIsCounted) {
  // Nothing is queued, so the answer comes from the style: 292 = 256 + 32 + 4 is a Yes/No box with
  // No as its default.
  EXPECT_EQ(message(QStringLiteral("Delete?"), 292, QStringLiteral("Delete")), AnswerNo);
  EXPECT_FALSE(dialogs().colour(Qt::black, {}).has_value());
  QPrinter printer;
  EXPECT_FALSE(dialogs().print(printer));
  // The message, the colour and the print question each count as one.
  EXPECT_EQ(dialogs_.unanswered(), 3);
  // Cancel on a box without a Cancel button is its Esc answer, or its default.
  dialogs_.cancel();
  EXPECT_EQ(message(QStringLiteral("Saved"), 64, {}), AnswerOk);
}

TEST_F(ScriptedDialogsTest, PageSetUpCanChangeThePrintersLayout) {
  QPrinter printer;
  dialogs_.setUpPage(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
  ASSERT_TRUE(dialogs().pageSetup(printer));
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  // accept() carries no layout, so the page set-up succeeds and the printer keeps the landscape
  // set by the call before.
  dialogs_.accept();
  EXPECT_TRUE(dialogs().pageSetup(printer));
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(ScriptedDialogsTest, FontSizesAreKeptInRange) {
  FontChoice f;
  f.name = QStringLiteral("Arial");
  f.size = 100;
  f.colour = Qt::blue;
  dialogs_.pickFont(f);
  // The last two arguments are the smallest and largest size: the scripted 100 comes back as 72,
  // and the colour is untouched.
  const auto got = dialogs().font({}, QStringLiteral("Font"), 4, 72);
  ASSERT_TRUE(got.has_value());
  EXPECT_DOUBLE_EQ(got->size, 72);
  EXPECT_EQ(got->colour, QColor(Qt::blue));
}

}  // namespace
}  // namespace qm
