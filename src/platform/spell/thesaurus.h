#pragma once
// The thesaurus over mythes: the meanings of a word with their synonyms, and the thesaurus
// dialog in which the user picks the word that replaces the one looked up.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace qm {

// One meaning of a word: its part of speech and headword ("(adj) glad") and its synonyms,
// the headword first. Antonyms are left out.
struct ThesaurusMeaning {
  QString definition;
  QStringList synonyms;
};

class MythesEngine;

class Thesaurus : public QObject {
  Q_OBJECT

 public:
  // The index and data files of this base name (.idx, .dat).
  static QString defaultData();
  // The dialog kind and title the thesaurus dialog is asked under.
  static QString dialogKind();

  explicit Thesaurus(const QString& data = defaultData(), QObject* parent = nullptr);
  ~Thesaurus() override;

  bool loaded() const;
  // The meanings of a word, looked up without regard to case; none for an unknown word.
  QList<ThesaurusMeaning> meanings(const QString& word) const;

  // Shows the thesaurus dialog for the word (modal) and gives the word the user chose to
  // replace it with, "" when the user cancelled or there was nothing to choose.
  QString lookUp(const QString& word);
  // The word last looked up and the replacement chosen for it ("" when none).
  QString word() const { return word_; }
  QString replacement() const { return replacement_; }
  // The window the dialog is shown over.
  void setWindow(QWidget* window);

 private:
  std::shared_ptr<MythesEngine> engine_;
  QString dataPath_;
  QString word_;
  QString replacement_;
  QPointer<QWidget> window_;
};

}  // namespace qm
