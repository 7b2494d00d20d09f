#pragma once
// Watches the window the user types in and corrects a word from the checker's auto-replace
// pairs as soon as the word ends (a blank, a line end, a tab or a punctuation mark is typed).
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qm {

class SpellChecker;

class TypingAutoReplace : public QObject {
  Q_OBJECT

 public:
  explicit TypingAutoReplace(const SpellChecker& checker, QObject* parent = nullptr);
  ~TypingAutoReplace() override;

  // Watches this window from now on (nullptr: none), leaving the one watched before.
  void watch(QWidget* window);
  QWidget* watched() const { return window_; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Corrects the word that ends right before the caret in the watched window.
  void correctWordBeforeCaret();

  const SpellChecker& checker_;
  QPointer<QWidget> window_;
};

}  // namespace qm
