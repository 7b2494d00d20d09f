#pragma once
// The spell checker of every screen with text: hunspell's dictionary, the custom word list
// of the program folder ("CustomDict1.dct"), the auto-replace pairs and our own spelling
// dialog. A check raises its notifications as signals, all before the checking call
// returns, in this order for each text: for every misspelled word asked about, wordFound,
// then userAction with the user's choice, then dialogClosed; after the last word
// textFinished; last checkEnded, true when the user cancelled.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/dialogs.h"
#include "platform/spell/autoreplacelist.h"

class QTextDocument;
class QWidget;

namespace qm {

// The user's choice in the spelling dialog, as userAction reports it; 1 is change all.
enum class SpellAction : int {
  ChangeAll = 1,
  Change = 2,
  Ignore = 3,
  IgnoreAll = 4,
  AddWord = 5,
  Cancel = 6,
};

// One change a check made to its text. position is 0-based in the text as it stood when
// the change was made (after the changes before it), so applying the changes in their order
// to the text handed over gives the corrected text, and an editor can replace each range
// in place and keep its formatting.
struct SpellChange {
  int position = 0;
  int length = 0;  // of the text replaced
  QString replacement;
  friend bool operator==(const SpellChange&, const SpellChange&) = default;
};

class CustomWords;
class TypingAutoReplace;
class HunspellEngine;

class SpellChecker : public QObject {
  Q_OBJECT

 public:
  // The dictionary the program uses: the .aff and .dic files of this base name.
  static QString defaultDictionary();
  // The custom word list in the program folder: one word a line, CR LF, code page 1252.
  static QString customDictionaryName();
  // The dialog kind and title the spelling dialog is asked under.
  static QString dialogKind();

  explicit SpellChecker(const QString& dictionary = defaultDictionary(), QObject* parent = nullptr);
  ~SpellChecker() override;

  // False when the dictionary files could not be read; every word is then taken as spelled
  // right and only the auto-replace pairs correct anything. The files are read when the
  // first word is looked up (or here), not when the checker is made.
  bool dictionaryLoaded() const;

  // The text to check, and after a check the corrected text. With the pre-check switch at -1
  // setting a non-empty text checks it at once (the document check); with any other value
  // (the grid checks set 1) it waits for check(). Ignored while a check runs.
  void setText(const QString& text);
  QString text() const { return text_; }
  void setPreCheck(int value) { preCheck_ = value; }
  int preCheck() const { return preCheck_; }
  // The 0-based position of the text where a check begins.
  void setStartPosition(int position) { startPosition_ = position; }
  int startPosition() const { return startPosition_; }
  // The window the spelling dialog is shown over (the editor in the document check).
  void setWindow(QWidget* window);

  // Checks the text from the start position: words of the auto-replace pairs are corrected
  // without a question, every other misspelled word is asked about in the spelling dialog.
  // Returns the number of changes. A call made from a notification of a running check does
  // nothing and returns 0.
  int check();
  bool isChecking() const { return checking_; }
  // The changes of the last check; their number is what the screens call the count.
  int changeCount() const { return static_cast<int>(changes_.size()); }
  const QList<SpellChange>& changes() const { return changes_; }
  // The word being reported: its 0-based start in text() and its length.
  int wordStart() const { return wordStart_; }
  int wordLength() const { return wordLength_; }

  // A word of the dictionary or of the custom list, or one the user chose to ignore all of.
  bool isCorrect(const QString& word) const;
  QStringList suggestions(const QString& word) const;
  // Adds a word to the custom list and writes the list to its file, so every checker knows it
  // now and next time. False, after telling the user, when the file could not be written;
  // the word is still known until the program ends.
  bool addWord(const QString& word);
  QStringList customWords() const;

  // The auto-replace pairs, in the order added; a pair is never removed.
  void addPair(const QString& misspelling, const QString& correction);
  int pairCount() const { return static_cast<int>(pairs_.size()); }
  // The misspelling of the pair at a 0-based index, in capitals; "" outside the list.
  QString pairMisspelling(int index) const;
  QString pairCorrection(int index) const;
  const QList<ReplacePair>& pairs() const { return pairs_; }
  // The correction of one word, or of two words with one blank between, in the case of what
  // it replaces; "" when no pair has it. The first pair added for a misspelling decides.
  QString autoCorrection(const QString& words) const;

  // The window where the user types (the editor, the to-do item box, an appointment box):
  // from now on each word the user ends there is corrected when a pair has it. A later call
  // moves the watch to the new window; nullptr ends it. QLineEdit, QTextEdit and
  // QPlainTextEdit are watched; other windows are left alone.
  void attach(QWidget* window);
  QWidget* attachedWindow() const;

 signals:
  void wordFound(int start, int length);
  void dialogClosed();
  void textFinished();
  void checkEnded(bool cancelled);
  void userAction(int code);
  void helpRequested();
  // A range of the text was replaced during the check (also recorded in changes()).
  void wordReplaced(int position, int length, const QString& replacement);

 private:
  struct Answer {
    SpellAction action = SpellAction::Cancel;
    QString replacement;
  };
  Answer ask(const QString& word, int start);
  void replace(int position, int length, const QString& replacement);
  // The length of a two-word pair's misspelling standing at position, and its correction.
  int matchTwoWords(int position, QString* correction) const;

  // The dictionary's engine, opened on first use; nullptr when its files cannot be read.
  HunspellEngine* engine() const;

  QString dictionary_;
  mutable std::shared_ptr<HunspellEngine> engine_;
  mutable bool engineOpened_ = false;
  std::shared_ptr<CustomWords> custom_;
  QSet<QString> ignoreAll_;  // in capitals
  QList<ReplacePair> pairs_;
  QHash<QString, int> singleWordPairs_;  // misspelling in capitals -> first pair index
  QList<int> twoWordPairs_;
  QString text_;
  QList<SpellChange> changes_;
  int preCheck_ = 1;
  int startPosition_ = 0;
  int wordStart_ = 0;
  int wordLength_ = 0;
  bool checking_ = false;
  QPointer<QWidget> window_;
  TypingAutoReplace* typing_ = nullptr;
};

// Replaces each changed range of a check in the document, in order, keeping the formatting
// of the text around it. The document must hold the text that was checked (its plain text
// has the same positions). One undo step.
void applySpellChanges(QTextDocument& document, const QList<SpellChange>& changes);

}  // namespace qm
