/*
 * Shows a misspelled word in its line of text, takes the user's choice and gives it back as a
 * DialogAnswer. The constructor fills the widgets and wires the choice buttons to finish, which
 * stores the choice and closes the dialog; run then reads that choice and the change-to field.
 * Picking a suggestion copies it into the field, so the field alone holds the replacement. Help
 * calls the caller's function and leaves the dialog open.
 */
#include "platform/spell/spellingdialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

namespace qm {

namespace {

// How much of a long line is shown on either side of the word.
constexpr int kContextReach = 80;

bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }

}  // namespace

// The position and length are clamped to the text first, so a range reaching past the end is cut
// instead of read. In "one\nteh cat" with start 4 and length 3 the walk left stops at the line
// break and the walk right at the end, which gives a marked "teh" followed by " cat".
QString SpellingDialog::contextHtml(const QString& text, int wordStart, int wordLength) {
  const int n = static_cast<int>(text.size());
  wordStart = std::clamp(wordStart, 0, n);
  wordLength = std::clamp(wordLength, 0, n - wordStart);
  const int wordEnd = wordStart + wordLength;

  // Both walks stop at a line break, at the end of the text or after kContextReach characters. A
  // word at 100 in one long line is shown from 20 on.
  int from = wordStart;
  while (from > 0 && !isLineBreak(text[from - 1]) && wordStart - from < kContextReach) --from;
  int to = wordEnd;
  while (to < n && !isLineBreak(text[to]) && to - wordEnd < kContextReach) ++to;

  QString html;
  // The ellipsis appears only where the reach cut the line, not where the line itself begins.
  if (from > 0 && !isLineBreak(text[from - 1])) html += QStringLiteral("&hellip;");
  // The three pieces are escaped one by one, so "<" or "&" in the text shows as typed while the
  // tags around the word still work.
  html += text.mid(from, wordStart - from).toHtmlEscaped();
  html += QStringLiteral("<b><font color=\"#c00000\">") + text.mid(wordStart, wordLength).toHtmlEscaped() +
          QStringLiteral("</font></b>");
  html += text.mid(wordEnd, to - wordEnd).toHtmlEscaped();
  if (to < n && !isLineBreak(text[to])) html += QStringLiteral("&hellip;");
  return html;
}

SpellingDialog::SpellingDialog(const QString& word, const QString& text, int wordStart, const QStringList& suggestions,
                               QWidget* parent)
    : QDialog(parent), word_(word) {
  setWindowTitle(tr("Spelling"));
  setModal(true);

  auto* notFound = new QLabel(tr("Not in dictionary:"), this);
  context_ = new QTextBrowser(this);
  context_->setObjectName(QStringLiteral("context"));
  context_->setHtml(contextHtml(text, wordStart, static_cast<int>(word.size())));
  context_->setFixedHeight(context_->fontMetrics().lineSpacing() * 4);
  context_->setFocusPolicy(Qt::NoFocus);

  auto* changeToLabel = new QLabel(tr("Change &to:"), this);
  changeTo_ = new QLineEdit(this);
  changeTo_->setObjectName(QStringLiteral("changeTo"));
  changeToLabel->setBuddy(changeTo_);
  changeTo_->setText(suggestions.isEmpty() ? QString() : suggestions.first());

  auto* suggestionsLabel = new QLabel(tr("&Suggestions:"), this);
  suggestions_ = new QListWidget(this);
  suggestions_->setObjectName(QStringLiteral("suggestions"));
  suggestionsLabel->setBuddy(suggestions_);
  if (suggestions.isEmpty()) {
    suggestions_->addItem(tr("(no suggestions)"));
    suggestions_->setEnabled(false);
  } else {
    suggestions_->addItems(suggestions);
    // The first row is made current before the signal is connected; the change-to field already
    // holds that suggestion.
    suggestions_->setCurrentRow(0);
  }
  connect(suggestions_, &QListWidget::currentTextChanged, this, [this](const QString& s) {
    // A disabled list holds only the "(no suggestions)" row, which must not become the
    // replacement.
    if (suggestions_->isEnabled()) changeTo_->setText(s);
  });
  connect(suggestions_, &QListWidget::itemDoubleClicked, this, [this] { finish(QStringLiteral("Change")); });

  // The caption is translated but the choice is a fixed English string, because finish and run
  // compare it and callers receive it. Auto-default is off so that Enter keeps to the default
  // button chosen below when the focus moves to another button.
  auto button = [this](const QString& caption, const QString& choice) {
    auto* b = new QPushButton(caption, this);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, choice] { finish(choice); });
    return b;
  };
  auto* ignore = button(tr("&Ignore"), QStringLiteral("Ignore"));
  auto* ignoreAll = button(tr("I&gnore All"), QStringLiteral("Ignore All"));
  auto* add = button(tr("&Add"), QStringLiteral("Add"));
  change_ = button(tr("&Change"), QStringLiteral("Change"));
  changeAll_ = button(tr("Change A&ll"), QStringLiteral("Change All"));
  auto* help = new QPushButton(tr("&Help"), this);
  help->setAutoDefault(false);
  connect(help, &QPushButton::clicked, this, [this] {
    if (onHelp_) onHelp_();
  });
  auto* cancel = button(tr("Cancel"), QStringLiteral("Cancel"));

  connect(changeTo_, &QLineEdit::textChanged, this, [this] { updateButtons(); });
  // The field was filled before its signal was connected, so the buttons need this first update.
  // Without suggestions the field is empty and Change is disabled, which is why Ignore becomes the
  // default then.
  updateButtons();
  (suggestions.isEmpty() ? ignore : change_)->setDefault(true);

  auto* left = new QVBoxLayout;
  left->addWidget(notFound);
  left->addWidget(context_);
  left->addWidget(changeToLabel);
  left->addWidget(changeTo_);
  left->addWidget(suggestionsLabel);
  left->addWidget(suggestions_, 1);

  auto* right = new QVBoxLayout;
  right->addSpacing(notFound->sizeHint().height());
  for (QPushButton* b : {ignore, ignoreAll, add}) right->addWidget(b);
  right->addSpacing(8);
  for (QPushButton* b : {change_, changeAll_}) right->addWidget(b);
  right->addSpacing(8);
  right->addWidget(help);
  right->addStretch(1);
  right->addWidget(cancel);

  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(right);
  resize(460, 320);
}

void SpellingDialog::updateButtons() {
  const bool any = !changeTo_->text().trimmed().isEmpty();
  change_->setEnabled(any);
  changeAll_->setEnabled(any);
}

// The empty check is needed beside the disabled buttons: a double click on the row that is already
// current does not refill a field the user has emptied. Cancel ends through accept as well, so run
// must go by choice_ and not by the result of exec.
void SpellingDialog::finish(const QString& choice) {
  if ((choice == QLatin1String("Change") || choice == QLatin1String("Change All")) &&
      changeTo_->text().trimmed().isEmpty())
    return;
  choice_ = choice;
  accept();
}

// The choice is cleared first, so closing the window or pressing Escape leaves it empty and counts
// as Cancel. onHelp_ is dropped after exec because the caller's function may refer to things that
// live only during the call.
DialogAnswer SpellingDialog::run(const std::function<void()>& onHelp) {
  onHelp_ = onHelp;
  choice_.clear();
  exec();
  onHelp_ = nullptr;
  if (choice_.isEmpty() || choice_ == QLatin1String("Cancel"))
    return {false, AnswerCancel, QStringLiteral("Cancel"), {}};
  // The change-to word goes along with Ignore, Ignore All and Add too, and may be empty there.
  return {true, AnswerOk, choice_, changeTo_->text().trimmed()};
}

}  // namespace qm
