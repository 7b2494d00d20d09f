/*
 * Lets the user move from a word to its meanings, on to synonyms and from there to further words.
 * lookUpWord fills the meanings and selects the first; the row signal leads to showMeaning, which
 * fills the synonyms and selects the first, and the text signal puts that word into the replace
 * field. The field's own signal enables Replace. run returns what the field holds when the user
 * presses Replace.
 */
#include "platform/spell/thesaurusdialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

ThesaurusDialog::ThesaurusDialog(const QString& word, LookUpFn lookUp, QWidget* parent)
    : QDialog(parent), lookUp_(std::move(lookUp)) {
  setWindowTitle(tr("Thesaurus"));
  setModal(true);

  auto* lookedUpLabel = new QLabel(tr("&Looked up:"), this);
  lookedUp_ = new QLineEdit(this);
  lookedUp_->setObjectName(QStringLiteral("lookedUp"));
  lookedUpLabel->setBuddy(lookedUp_);

  auto* replaceLabel = new QLabel(tr("&Replace with:"), this);
  replaceWith_ = new QLineEdit(this);
  replaceWith_->setObjectName(QStringLiteral("replaceWith"));
  replaceLabel->setBuddy(replaceWith_);

  auto* meaningsLabel = new QLabel(tr("&Meanings:"), this);
  meaningList_ = new QListWidget(this);
  meaningList_->setObjectName(QStringLiteral("meanings"));
  meaningsLabel->setBuddy(meaningList_);

  auto* synonymsLabel = new QLabel(tr("&Synonyms:"), this);
  synonymList_ = new QListWidget(this);
  synonymList_->setObjectName(QStringLiteral("synonyms"));
  synonymsLabel->setBuddy(synonymList_);

  replace_ = new QPushButton(tr("R&eplace"), this);
  auto* lookUpButton = new QPushButton(tr("Look &Up"), this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  replace_->setDefault(true);
  lookUpButton->setAutoDefault(false);
  cancel->setAutoDefault(false);

  // Clearing the list reports row -1, which showMeaning must accept.
  connect(meaningList_, &QListWidget::currentRowChanged, this, [this](int row) { showMeaning(row); });
  connect(synonymList_, &QListWidget::currentTextChanged, this, [this](const QString& s) {
    // Clearing the synonyms reports an empty text. It is skipped here, so only a real synonym
    // overwrites the field.
    if (!s.isEmpty()) replaceWith_->setText(s);
  });
  // A double click looks the synonym up in turn.
  connect(synonymList_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { lookUpWord(item->text()); });
  connect(lookUpButton, &QPushButton::clicked, this, [this] {
    // A word in the replace field goes first, so the user can follow a synonym; the looked-up
    // field serves when it is blank.
    const QString w = replaceWith_->text().trimmed();
    lookUpWord(w.isEmpty() ? lookedUp_->text().trimmed() : w);
  });
  connect(lookedUp_, &QLineEdit::returnPressed, this, [this] { lookUpWord(lookedUp_->text().trimmed()); });
  connect(replaceWith_, &QLineEdit::textChanged, this,
          [this](const QString& t) { replace_->setEnabled(!t.trimmed().isEmpty()); });
  connect(replace_, &QPushButton::clicked, this, [this] {
    replaced_ = true;
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout;
  grid->addWidget(lookedUpLabel, 0, 0);
  grid->addWidget(replaceLabel, 0, 1);
  grid->addWidget(lookedUp_, 1, 0);
  grid->addWidget(replaceWith_, 1, 1);
  grid->addWidget(meaningsLabel, 2, 0);
  grid->addWidget(synonymsLabel, 2, 1);
  grid->addWidget(meaningList_, 3, 0);
  grid->addWidget(synonymList_, 3, 1);
  grid->setRowStretch(3, 1);

  auto* buttons = new QVBoxLayout;
  buttons->addSpacing(lookedUpLabel->sizeHint().height());
  buttons->addWidget(replace_);
  buttons->addWidget(lookUpButton);
  buttons->addStretch(1);
  buttons->addWidget(cancel);

  auto* top = new QHBoxLayout(this);
  top->addLayout(grid, 1);
  top->addLayout(buttons);
  resize(520, 320);

  // The first look-up comes last because it fills the dialog through the widgets and connections
  // made above.
  lookUpWord(word.trimmed());
}

// The word must not refer to text owned by the lists or fields, since they are changed here while
// it is in use; the callers pass copies. An empty look-up function counts as no meanings.
void ThesaurusDialog::lookUpWord(const QString& word) {
  lookedUp_->setText(word);
  meanings_ = lookUp_ ? lookUp_(word) : QList<ThesaurusMeaning>{};
  meaningList_->clear();
  synonymList_->clear();
  replaceWith_->clear();
  if (meanings_.isEmpty()) {
    meaningList_->addItem(tr("(no meanings found)"));
    // The row with the message is disabled so that it cannot be picked as a meaning.
    meaningList_->setEnabled(false);
    // Clearing a field that is already empty sends no signal, as at the first look-up, so Replace
    // is disabled directly.
    replace_->setEnabled(false);
    return;
  }
  meaningList_->setEnabled(true);
  for (const ThesaurusMeaning& m : meanings_) meaningList_->addItem(m.definition);
  // After clear no row is current, so this is a change and sets off the chain that fills the
  // synonyms and the replace field.
  meaningList_->setCurrentRow(0);
}

void ThesaurusDialog::showMeaning(int row) {
  synonymList_->clear();
  // The range check covers -1 from a cleared list and also row 0 of the message row, when
  // meanings_ is empty.
  if (row < 0 || row >= meanings_.size()) return;
  synonymList_->addItems(meanings_[row].synonyms);
  synonymList_->setCurrentRow(0);
}

// Only the Replace button sets replaced_, so Cancel, Escape and closing the window all answer
// Cancel, even with a word in the field. A word typed by hand is returned just like a picked
// synonym.
DialogAnswer ThesaurusDialog::run() {
  replaced_ = false;
  exec();
  const QString chosen = replaceWith_->text().trimmed();
  if (!replaced_ || chosen.isEmpty()) return {false, AnswerCancel, QStringLiteral("Cancel"), {}};
  return {true, AnswerOk, QStringLiteral("Replace"), chosen};
}

}  // namespace qm
