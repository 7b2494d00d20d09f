// The planner's spelling check: the day's fourteen appointment boxes go to the screen's
// checker one after the other from the top; corrections go back into their boxes and mark
// the day as changed, and a change all rewrites the boxes below the one being checked.
// A checked text keeps as much as its day's field stores, which is more than the box takes
// typed, so a correction that lengthens a full box, or a longer stored entry, is cut only
// where the year file would cut it.
#include "files/planneryearfile.h"
#include "frame/contexthelp.h"
#include "frame/sharedprocedures.h"
#include "planner/plannerscreen.h"
#include "platform/dialogs.h"
#include "platform/spell/changeall.h"

namespace qm {

namespace {
constexpr int kAppointmentLength = 45;  // typed
constexpr int kStoredLength = kPlannerAppointmentWidth;
// While a box is checked it holds what the checker writes back, longer corrections included.
constexpr int kCheckingLength = 100;
}  // namespace

void PlannerScreen::SpellCheckPlannerDay() {
  if (spellChecking_ || runGoing_) return;
  spellChecking_ = true;
  SpellChecker& checker = *VSSpell1;
  // The box the walk is at, or nullptr once the walk has ended.
  const auto walkBox = [this]() -> PlannerEntryBox* {
    return spellWalk_ >= 0 && spellWalk_ < kRows ? Text2[size_t(spellWalk_)] : nullptr;
  };
  QList<QMetaObject::Connection> links;
  links << connect(&checker, &SpellChecker::wordFound, this, [walkBox](int start, int length) {
    if (PlannerEntryBox* box = walkBox()) box->setSelection(start, length);
  });
  links << connect(&checker, &SpellChecker::textFinished, this, [this, &checker, walkBox] {
    PlannerEntryBox* box = walkBox();
    if (!box || checker.changeCount() < 1) return;
    box->setText(checker.text());
    ++SpellCheckCount;
    entryEdited();
  });
  links << connect(&checker, &SpellChecker::userAction, this, [this](int code) {
    if (code == int(SpellAction::ChangeAll)) ChangeAllPending = 1;
  });
  links << connect(&checker, &SpellChecker::checkEnded, this, [this, walkBox](bool cancelled) {
    if (cancelled) {
      if (PlannerEntryBox* box = walkBox()) {
        if (box->text().size() > kStoredLength) box->setText(box->text().left(kStoredLength));
        box->deselect();
      }
      // A cancel ends the walk, and a change all chosen in this box is dropped with it.
      spellWalk_ = kRows;
    }
    if (ChangeAllPending == 1) {
      if (spellWalk_ + 1 < kRows)
        applyChangeAll(
            *VSSpell1, spellWalk_ + 1, kRows - 1, kStoredLength, [this](int j) { return Text2[size_t(j)]->text(); },
            [this](int j, const QString& t) {
              if (Text2[size_t(j)]->text() == t) return;
              Text2[size_t(j)]->setText(t);
              entryEdited();
            });
      ChangeAllPending = 0;
    }
  });
  links << connect(&checker, &SpellChecker::helpRequested, this, [this] { ContextHelp::open(5130, this); });

  SpellCheckCount = 0;
  ChangeAllPending = 0;
  for (spellWalk_ = 0; spellWalk_ < kRows; ++spellWalk_) {
    PlannerEntryBox* box = Text2[size_t(spellWalk_)];
    if (spellWalk_ > 0) Text2[size_t(spellWalk_ - 1)]->deselect();
    box->setTypingLimit(kCheckingLength);
    checker.setPreCheck(1);
    checker.setText(QString());
    checker.setText(box->text());
    checker.check();
    if (box->text().size() > kStoredLength) box->setText(box->text().left(kStoredLength));
    box->setTypingLimit(kAppointmentLength);
  }
  for (const auto& l : links) disconnect(l);

  Text2[0]->setFocus();
  message(SpellCheckCount == 0
              ? QStringLiteral("Spelling Check did not change or did not find any misspelled words!")
              : QStringLiteral("Spelling Check has been canceled or has reached the end of your entries"),
          InformationOk, QStringLiteral("Spelling Check"));
  for (PlannerEntryBox* box : Text2) {
    box->deselect();
    box->setCursorPosition(1);
  }
  Command2->setFocus();
  LetPendingEventsRun();
  spellChecking_ = false;
}

}  // namespace qm
