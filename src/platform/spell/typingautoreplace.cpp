#include "platform/spell/typingautoreplace.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/controls.h"
#include "platform/spell/spellchecker.h"
#include "platform/spell/spelltext.h"

namespace qm {

namespace {

// The range of the text that a pair corrects when a word ends at position end, and its
// correction: the last two words when a two-word pair has them, else the last word.
bool findCorrection(const SpellChecker& checker, QStringView text, int end, spelltext::Span* range,
                    QString* correction) {
  using spelltext::wordEndingAt;
  const spelltext::Span last = wordEndingAt(text, end);
  if (last.length == 0) return false;
  if (last.start >= 2 && text[last.start - 1] == u' ') {
    const spelltext::Span before = wordEndingAt(text, last.start - 1);
    if (before.length > 0) {
      const QString c = checker.autoCorrection(text.mid(before.start, end - before.start).toString());
      if (!c.isEmpty()) {
        *range = {before.start, end - before.start};
        *correction = c;
        return true;
      }
    }
  }
  const QString c = checker.autoCorrection(text.mid(last.start, last.length).toString());
  if (c.isEmpty()) return false;
  *range = last;
  *correction = c;
  return true;
}

// A typed character that ends a word: anything printable or a line end that is not part of
// a word. An apostrophe may stand inside a word and does not end it.
bool endsWord(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Tab) return true;
  const QString t = key.text();
  if (t.size() != 1) return false;
  const QChar c = t[0];
  return !spelltext::isWordChar(c) && !spelltext::isApostrophe(c) && (c.isPrint() || c == u' ');
}

template <typename Edit>
void correctInDocumentEdit(const SpellChecker& checker, Edit* edit) {
  if (edit->isReadOnly()) return;
  QTextCursor caret = edit->textCursor();
  if (caret.hasSelection()) return;
  const QTextBlock block = caret.block();
  const QString text = block.text();
  spelltext::Span range;
  QString correction;
  if (!findCorrection(checker, text, caret.positionInBlock(), &range, &correction)) return;
  if (text.mid(range.start, range.length) == correction) return;
  QTextCursor c(block);
  c.setPosition(block.position() + range.start);
  c.setPosition(block.position() + range.end(), QTextCursor::KeepAnchor);
  c.insertText(correction);  // in the format of the word replaced
}

void correctInLineEdit(const SpellChecker& checker, QLineEdit* edit) {
  if (edit->isReadOnly() || edit->hasSelectedText()) return;
  const QString text = edit->text();
  spelltext::Span range;
  QString correction;
  if (!findCorrection(checker, text, edit->cursorPosition(), &range, &correction)) return;
  if (text.mid(range.start, range.length) == correction) return;
  // A correction that the box could not hold whole is not made.
  if (text.size() - range.length + correction.size() > ui::editLimit(edit)) return;
  edit->setSelection(range.start, range.length);
  edit->insert(correction);
}

}  // namespace

TypingAutoReplace::TypingAutoReplace(const SpellChecker& checker, QObject* parent)
    : QObject(parent), checker_(checker) {}

TypingAutoReplace::~TypingAutoReplace() { watch(nullptr); }

void TypingAutoReplace::watch(QWidget* window) {
  if (window_ == window) return;
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  if (window_) window_->installEventFilter(this);
}

bool TypingAutoReplace::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::KeyPress && endsWord(*static_cast<QKeyEvent*>(event)))
    correctWordBeforeCaret();
  return false;  // the key itself is typed as usual
}

void TypingAutoReplace::correctWordBeforeCaret() {
  if (auto* e = qobject_cast<QTextEdit*>(window_.data())) correctInDocumentEdit(checker_, e);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(window_.data())) correctInDocumentEdit(checker_, p);
  else if (auto* l = qobject_cast<QLineEdit*>(window_.data())) correctInLineEdit(checker_, l);
}

}  // namespace qm
