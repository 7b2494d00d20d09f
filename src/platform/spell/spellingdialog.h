#pragma once
// The spelling dialog: the misspelled word in its context, the suggestions, the word to
// change to, and Ignore, Ignore All, Add, Change, Change All, Help and Cancel. Its answer
// is the caption of the button pressed ("Ignore", "Ignore All", "Add", "Change",
// "Change All", "Cancel") with the change-to word as the value, the same answer that a
// script gives through Dialogs::custom.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/dialogs.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace qm {

class SpellingDialog : public QDialog {
  Q_OBJECT

 public:
  // text is the whole text under check, the word standing at wordStart in it.
  SpellingDialog(const QString& word, const QString& text, int wordStart, const QStringList& suggestions,
                 QWidget* parent = nullptr);

  // Shows the dialog until a button other than Help is pressed; Help calls onHelp and the
  // dialog stays. Closing the window answers Cancel.
  DialogAnswer run(const std::function<void()>& onHelp);

  // The context shown: the line of the text around the word, as HTML with the word marked.
  static QString contextHtml(const QString& text, int wordStart, int wordLength);

 private:
  void finish(const QString& choice);
  void updateButtons();

  QString word_;
  QString choice_;
  QTextBrowser* context_ = nullptr;
  QLineEdit* changeTo_ = nullptr;
  QListWidget* suggestions_ = nullptr;
  QPushButton* change_ = nullptr;
  QPushButton* changeAll_ = nullptr;
  std::function<void()> onHelp_;
};

}  // namespace qm
