#pragma once
// The thesaurus dialog: the word looked up, its meanings, the synonyms of the chosen meaning
// and the word to replace with; Replace, Look Up and Cancel. Its answer is "Replace" with the
// chosen word as the value, or Cancel, the same answer a script gives through Dialogs::custom.
#include <QDialog>
#include <functional>

#include "platform/dialogs.h"
#include "platform/spell/thesaurus.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace qm {

class ThesaurusDialog : public QDialog {
  Q_OBJECT

 public:
  using LookUpFn = std::function<QList<ThesaurusMeaning>(const QString&)>;
  ThesaurusDialog(const QString& word, LookUpFn lookUp, QWidget* parent = nullptr);

  DialogAnswer run();

 private:
  void lookUpWord(const QString& word);
  void showMeaning(int row);

  LookUpFn lookUp_;
  QList<ThesaurusMeaning> meanings_;
  QLineEdit* lookedUp_ = nullptr;
  QListWidget* meaningList_ = nullptr;
  QListWidget* synonymList_ = nullptr;
  QLineEdit* replaceWith_ = nullptr;
  QPushButton* replace_ = nullptr;
  bool replaced_ = false;
};

}  // namespace qm
