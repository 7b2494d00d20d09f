// The year-grid screens' spelling check: the item column goes to the screen's checker row
// by row; corrections go back into their cells and mark the year changed, and a change all
// rewrites the rows after the one being checked, after which the walk starts again at row 1.
#include <QSignalBlocker>

#include "budget/yeargridworkbook.h"
#include "frame/contexthelp.h"
#include "frame/sharedprocedures.h"
#include "platform/dialogs.h"
#include "platform/spell/changeall.h"
#include "platform/spell/spellchecker.h"

namespace qm {

void YearGridWorkbook::SpellCheckGrid() {
  if (spellChecking_) return;
  spellChecking_ = true;
  SpellChecker& checker = *VSSpell1;
  const int last = spellRows();
  const int item = 1;
  bool ended = false;
  bool restart = false;
  QList<QMetaObject::Connection> links;
  links << connect(&checker, &SpellChecker::wordFound, this, [this](int, int) {
    VSGd1->setHighlight(GridHighlight::Always);
    ++SpellFoundCount;
  });
  links << connect(&checker, &SpellChecker::textFinished, this, [this, &checker] {
    if (checker.changeCount() < 1 || spellWalk_ < 1) return;
    VSGd1->setCellText(spellWalk_, 1, checker.text().left(config_.spellWriteBackLength));
    ++SpellFoundCount;
    YearChangedFlag = 1;
  });
  links << connect(&checker, &SpellChecker::userAction, this, [this](int code) {
    if (code == int(SpellAction::ChangeAll)) ChangeAllPending = 1;
  });
  links << connect(&checker, &SpellChecker::checkEnded, this, [&, this](bool cancelled) {
    if (cancelled && ChangeAllPending == 0) ended = true;
    if (ChangeAllPending == 1) {
      applyChangeAll(
          checker, spellWalk_ + 1, last, config_.spellWriteBackLength, [this](int r) { return VSGd1->cellText(r, 1); },
          [this](int r, const QString& t) {
            if (VSGd1->cellText(r, 1) == t) return;
            VSGd1->setCellText(r, 1, t);
            YearChangedFlag = 1;
          });
      ChangeAllPending = 0;
      restart = true;
    }
  });
  links << connect(&checker, &SpellChecker::helpRequested, this, [this] {
    ContextHelp::open(config_.spellHelpTopic > 0 ? config_.spellHelpTopic : config_.helpTopic, this);
  });

  StatusBar1->setCaption(QStringLiteral(" Spelling Check"));
  SpellFoundCount = 0;
  ChangeAllPending = 0;
  VSGd1->setCol(item);
  for (spellWalk_ = 1; spellWalk_ <= last;) {
    restart = false;
    checker.setPreCheck(1);
    VSGd1->setRow(spellWalk_);
    checker.setText(QString());
    checker.setText(VSGd1->cellText(spellWalk_, item));
    checker.check();
    // After a restart the heading row is current: its short heading stays as it is.
    const int current = restart ? 0 : spellWalk_;
    const QString text = VSGd1->cellText(current, item);
    if (current > 0 && text.size() > config_.spellCutLength) {
      VSGd1->setCellText(current, item, text.left(config_.spellCutLength));
      YearChangedFlag = 1;
    }
    if (ended) break;
    spellWalk_ = restart ? 1 : spellWalk_ + 1;
  }
  for (const auto& l : links) disconnect(l);
  spellWalk_ = 0;
  VSGd1->setHighlight(GridHighlight::WithFocus);
  message(SpellFoundCount == 0
              ? QStringLiteral("Spelling Check did not change or did not find any misspelled words!")
              : QStringLiteral("Spelling Check has been canceled or has reached the end of your entries"),
          InformationOk, QStringLiteral("Spelling Check"));
  StatusBar1->setCaption(QStringLiteral(" ") + config_.caption);
  spellChecking_ = false;
}

}  // namespace qm
