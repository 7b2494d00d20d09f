/*
 * Walks through a text word by word, replaces known misspellings without asking and opens a dialog
 * for words that neither the custom list nor Hunspell accepts. check tries two-word pairs, then
 * single-word pairs, then the word lists, and only then asks. Each replacement alters text_, is
 * recorded in changes_ and is announced at once, so applySpellChanges can repeat the edits on a
 * document in the same order. Pairs and ignored words belong to one checker, while the dictionary
 * and the custom words are shared between checkers.
 */
#include "platform/spell/spellchecker.h"

#include <hunspell.hxx>

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>

#include "platform/files.h"
#include "platform/programfolder.h"
#include "platform/spell/spellingdialog.h"
#include "platform/spell/spelltext.h"
#include "platform/spell/typingautoreplace.h"
#include "platform/win1252.h"

namespace qm {

using spelltext::lowerChars;
using spelltext::upperChars;

namespace {

// Hunspell gives up on longer words; they get no suggestions.
constexpr int kLongestWord = 100;

// One loaded object per file, shared by every checker that is alive, so the screens share
// one dictionary and one custom list (a word added in one screen is known in all).
template <typename T>
QHash<QString, std::weak_ptr<T>>& openFiles() {
  static QHash<QString, std::weak_ptr<T>> files;
  return files;
}

// Returns the living object for key or makes a new one. The map holds weak pointers, so an object
// goes with its last user and the next call loads the file again. A null result is not stored,
// which lets a later call try once more.
template <typename T, typename Make>
std::shared_ptr<T> shared(const QString& key, Make make) {
  auto& files = openFiles<T>();
  if (auto alive = files.value(key).lock()) return alive;
  std::shared_ptr<T> made = make();
  if (made) files.insert(key, made);
  return made;
}

}  // namespace

// Hunspell over the .aff and .dic files of one base name.
class HunspellEngine {
 public:
  // Null when either file is missing. The checker then takes words as correct and offers no
  // suggestions.
  static std::shared_ptr<HunspellEngine> open(const QString& base) {
    return shared<HunspellEngine>(base, [&]() -> std::shared_ptr<HunspellEngine> {
      const QString aff = base + QStringLiteral(".aff");
      const QString dic = base + QStringLiteral(".dic");
      if (!QFile::exists(aff) || !QFile::exists(dic)) return nullptr;
      return std::make_shared<HunspellEngine>(aff, dic);
    });
  }

  HunspellEngine(const QString& aff, const QString& dic)
      : hunspell_(std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData())) {
    const QString encoding = QString::fromStdString(hunspell_->get_dict_encoding());
    utf8_ = encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
  }

  bool spell(const QString& word) const { return hunspell_->spell(encode(word)); }

  QStringList suggest(const QString& word) const {
    QStringList out;
    for (const std::string& s : hunspell_->suggest(encode(word))) out << decode(s);
    return out;
  }

 private:
  // Hunspell expects bytes in the dictionary's own encoding: "é" goes in as the two bytes C3 A9
  // for a UTF-8 dictionary and as the single byte E9 otherwise. decode has to mirror this choice.
  std::string encode(const QString& w) const { return utf8_ ? w.toStdString() : w.toLatin1().toStdString(); }
  QString decode(const std::string& s) const {
    return utf8_ ? QString::fromStdString(s) : QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
  }

  std::unique_ptr<Hunspell> hunspell_;
  bool utf8_ = true;
};

// The custom word list of the program folder.
class CustomWords {
 public:
  static std::shared_ptr<CustomWords> open(const QString& path) {
    return shared<CustomWords>(path, [&] { return std::make_shared<CustomWords>(path); });
  }

  explicit CustomWords(const QString& path) : path_(path) {
    if (path_.isEmpty()) return;
    for (const QString& line : readLines(path_)) remember(line.trimmed());
  }

  // A listed word, also in capitals or with a capital first letter.
  bool accepts(const QString& word) const {
    if (exact_.contains(word)) return true;
    if (word.isEmpty()) return false;
    // With "McKay" listed, "MCKAY" passes here through upper_, but "mckay" is refused. With
    // "widget" listed, "Widget" passes through the lowered first letter below.
    const bool allUpper = word == upperChars(word);
    if (allUpper && upper_.contains(word)) return true;
    if (word[0].isUpper()) {
      QString lowered = word;
      lowered[0] = lowered[0].toLower();
      return exact_.contains(lowered);
    }
    return false;
  }

  bool contains(const QString& word) const { return exact_.contains(word); }

  // Adds the word and writes the whole list. A word that code page 1252 cannot hold is
  // known until the program ends but not written, since the file could not keep it.
  WriteResult add(const QString& word) {
    if (!remember(word)) return {};
    if (!fitsIn1252(word)) return WriteResult::failure(QStringLiteral("The word cannot be stored in the list."));
    if (path_.isEmpty()) return WriteResult::failure(QStringLiteral("There is no program folder."));
    // The file is rewritten as a whole, and words_ may still hold earlier words that the code page
    // cannot store, so they are filtered out at each save.
    QStringList storable;
    for (const QString& w : words_)
      if (fitsIn1252(w)) storable << w;
    return saveLines(path_, storable);
  }

  const QStringList& words() const { return words_; }

 private:
  bool remember(const QString& word) {
    if (word.isEmpty() || exact_.contains(word)) return false;
    words_ << word;
    exact_.insert(word);
    upper_.insert(upperChars(word));
    return true;
  }

  QString path_;
  QStringList words_;
  QSet<QString> exact_;
  QSet<QString> upper_;
};

QString SpellChecker::defaultDictionary() { return QStringLiteral("/usr/share/hunspell/en_US"); }
QString SpellChecker::customDictionaryName() { return QStringLiteral("CustomDict1.dct"); }
QString SpellChecker::dialogKind() { return QStringLiteral("spelling"); }

SpellChecker::SpellChecker(const QString& dictionary, QObject* parent)
    : QObject(parent),
      dictionary_(dictionary),
      custom_(CustomWords::open(ProgramFolder::filePath(customDictionaryName()))),
      typing_(new TypingAutoReplace(*this, this)) {}

// Deleted by hand while the members still exist. Left to QObject's child clean-up, it would
// outlive the pairs and words of the checker it refers to.
SpellChecker::~SpellChecker() { delete typing_; }

bool SpellChecker::dictionaryLoaded() const { return engine() != nullptr; }

HunspellEngine* SpellChecker::engine() const {
  // Opened at the first word it is asked about: a screen that carries a checker opens
  // without waiting for the dictionary, which only a check or a suggestion needs.
  if (!engineOpened_) {
    engine_ = HunspellEngine::open(dictionary_);
    // Set even when the files were missing, so the disk is searched once per checker and not again
    // for each word.
    engineOpened_ = true;
  }
  return engine_.get();
}

void SpellChecker::setText(const QString& text) {
  // A signal handler or the dialog's event loop can get here during a check. The new text is
  // dropped then, because check holds positions into text_.
  if (checking_) return;
  text_ = text;
  if (preCheck_ == -1 && !text_.isEmpty()) check();
}

void SpellChecker::setWindow(QWidget* window) { window_ = window; }

void SpellChecker::attach(QWidget* window) { typing_->watch(window); }

QWidget* SpellChecker::attachedWindow() const { return typing_->watched(); }

bool SpellChecker::isCorrect(const QString& word) const {
  if (word.isEmpty()) return true;
  // The cheap lookups come first, so the dictionary is loaded only for a word that neither the
  // ignored words nor the custom list settles.
  if (ignoreAll_.contains(upperChars(word))) return true;
  if (custom_->accepts(word)) return true;
  const HunspellEngine* e = engine();
  return e ? e->spell(word) : true;
}

QStringList SpellChecker::suggestions(const QString& word) const {
  if (word.isEmpty() || word.size() > kLongestWord) return {};
  const HunspellEngine* e = engine();
  return e ? e->suggest(word) : QStringList();
}

bool SpellChecker::addWord(const QString& word) {
  const QString w = word.trimmed();
  if (w.isEmpty()) return false;
  if (custom_->contains(w)) return true;
  const WriteResult r = custom_->add(w);
  if (!r) {
    message(tr("The word \"%1\" could not be added to the custom dictionary.\r%2").arg(w, r.error), 48, tr("Spelling"));
  }
  return r.ok;
}

QStringList SpellChecker::customWords() const { return custom_->words(); }

void SpellChecker::addPair(const QString& misspelling, const QString& correction) {
  // The lookups store indexes into pairs_, not the pairs, so they stay right only while pairs_
  // grows at its end.
  const int index = static_cast<int>(pairs_.size());
  pairs_.append({misspelling, correction});
  const QString key = upperChars(misspelling.trimmed());
  // The first pair for a misspelling wins in the lookup. Later duplicates and end markers remain
  // in pairs_, where pairs() and the index functions still see them.
  if (key.isEmpty() || isEndMarker(key) || singleWordPairs_.contains(key)) return;
  singleWordPairs_.insert(key, index);
  // A key with a blank is held in both containers. Its entry in singleWordPairs_ also keeps a
  // duplicate out of twoWordPairs_.
  if (key.contains(u' ')) twoWordPairs_.append(index);
}

QString SpellChecker::pairMisspelling(int index) const {
  if (index < 0 || index >= pairs_.size()) return {};
  return upperChars(pairs_[index].misspelling);
}

QString SpellChecker::pairCorrection(int index) const {
  if (index < 0 || index >= pairs_.size()) return {};
  return pairs_[index].correction;
}

QString SpellChecker::autoCorrection(const QString& words) const {
  // Keys are stored trimmed, but the argument is not trimmed here, so it must come without outer
  // blanks. An empty result means no correction.
  const auto it = singleWordPairs_.constFind(upperChars(words));
  if (it == singleWordPairs_.constEnd()) return {};
  return spelltext::matchCase(words, pairs_[*it].correction);
}

// Returns the length matched at position, or 0 with correction left untouched. In "their are two"
// the pair "their are" matches at 0 and gives 9; in "their area" character 9 is the letter "a", so
// the match is refused. The start is not tested, since check passes the start of a word.
int SpellChecker::matchTwoWords(int position, QString* correction) const {
  for (int index : twoWordPairs_) {
    const QString m = pairs_[index].misspelling.trimmed();
    const int end = position + static_cast<int>(m.size());
    if (end > text_.size()) continue;
    if (QStringView(text_).mid(position, m.size()).compare(m, Qt::CaseInsensitive) != 0) continue;
    if (end < text_.size() && spelltext::isWordChar(text_[end])) continue;
    *correction = spelltext::matchCase(QStringView(text_).mid(position, m.size()), pairs_[index].correction);
    return static_cast<int>(m.size());
  }
  return 0;
}

// Positions count in the text as it stands after the earlier replacements. In "alot adn" the first
// change is (0, 4, "a lot"), which moves "adn" from 5 to 6, so the second is (6, 3, "and"). A
// replacement equal to the present text is neither recorded nor announced.
void SpellChecker::replace(int position, int length, const QString& replacement) {
  if (QStringView(text_).mid(position, length) == replacement) return;
  text_.replace(position, length, replacement);
  changes_.append({position, length, replacement});
  emit wordReplaced(position, length, replacement);
}

SpellChecker::Answer SpellChecker::ask(const QString& word, int start) {
  static const QList<std::pair<QString, SpellAction>> kChoices = {
      {QStringLiteral("IGNORE"), SpellAction::Ignore},        {QStringLiteral("IGNORE ALL"), SpellAction::IgnoreAll},
      {QStringLiteral("ADD"), SpellAction::AddWord},          {QStringLiteral("CHANGE"), SpellAction::Change},
      {QStringLiteral("CHANGE ALL"), SpellAction::ChangeAll}, {QStringLiteral("CANCEL"), SpellAction::Cancel},
  };
  for (;;) {
    // The dialog is built inside the callback, so suggestions, which can be slow, are looked up
    // only if the callback is run.
    const auto show = [&] {
      QWidget* parent = window_ ? window_.data() : Dialogs::current().parentWindow();
      SpellingDialog dialog(word, text_, start, suggestions(word), parent);
      return dialog.run([this] { emit helpRequested(); });
    };
    const DialogAnswer a = Dialogs::current().custom(dialogKind(), word, tr("Spelling"), show);
    if (!a.accepted) return {};
    // Button texts are reduced to one form before the comparison: "Change &All" becomes "CHANGE
    // ALL". A text that matches no choice leaves the action at its default.
    const QString choice = QString(a.text).remove(u'&').simplified().toUpper();
    if (choice == QLatin1String("HELP")) {
      emit helpRequested();
      continue;
    }
    Answer r;
    for (const auto& [name, action] : kChoices)
      if (choice == name) r.action = action;
    if (r.action == SpellAction::Change || r.action == SpellAction::ChangeAll) {
      r.replacement = a.value.toString().trimmed();
      // Change without a typed word takes the first suggestion.
      if (r.replacement.isEmpty()) {
        const QStringList s = suggestions(word);
        if (!s.isEmpty()) r.replacement = s.first();
      }
      // Nothing to change to: the word is passed over as with Ignore (All).
      if (r.replacement.isEmpty())
        r.action = r.action == SpellAction::Change ? SpellAction::Ignore : SpellAction::IgnoreAll;
    }
    return r;
  }
}

int SpellChecker::check() {
  if (checking_) return 0;
  checking_ = true;
  changes_.clear();
  wordStart_ = 0;
  wordLength_ = 0;
  bool cancelled = false;
  // A start position outside the text is moved to its nearer end: for 10 characters, -3 becomes 0
  // and 25 becomes 10.
  int pos = std::clamp(startPosition_, 0, static_cast<int>(text_.size()));

  while (!cancelled) {
    const auto span = spelltext::nextWord(text_, pos);
    if (!span) break;
    QString correction;
    // Tried before the single word, because "their" is correct by itself and the walk would pass
    // it before "their are" could be seen.
    if (const int length = matchTwoWords(span->start, &correction); length > 0) {
      replace(span->start, length, correction);
      pos = span->start + static_cast<int>(correction.size());
      continue;
    }
    const QString word = text_.mid(span->start, span->length);
    correction = autoCorrection(word);
    if (!correction.isEmpty()) {
      replace(span->start, span->length, correction);
      // The walk goes on behind the correction. Starting again at its first letter would let a
      // pair such as "i" -> "I" match its own result without end.
      pos = span->start + static_cast<int>(correction.size());
      continue;
    }
    // Words with digits are not looked up, though the pairs above have already had their chance to
    // correct them.
    if (spelltext::hasDigit(word) || isCorrect(word)) {
      pos = span->end();
      continue;
    }

    wordStart_ = span->start;
    wordLength_ = span->length;
    emit wordFound(wordStart_, wordLength_);
    const Answer a = ask(word, span->start);
    if (a.action == SpellAction::ChangeAll) {
      // Kept in the case that lets the pair correct the word in any case later on: "Teh" ->
      // "The" is stored as "teh" -> "the".
      QString m = word;
      QString c = a.replacement;
      // When matchCase could not rebuild the replacement from its small letters, the replacement
      // has capitals of its own, and both words are kept as they are.
      if (spelltext::matchCase(m, lowerChars(c)) == c) {
        m = lowerChars(m);
        c = lowerChars(c);
      }
      addPair(m, c);
    }
    emit userAction(static_cast<int>(a.action));
    emit dialogClosed();

    // The default is to go on behind the word; a change below moves pos again, because the
    // replacement may differ in length.
    pos = span->end();
    switch (a.action) {
      case SpellAction::Change:
      case SpellAction::ChangeAll:
        replace(span->start, span->length, a.replacement);
        pos = span->start + static_cast<int>(a.replacement.size());
        break;
      // Stored in capitals, so the word is passed over in any letter case. check does not empty
      // the set, so this holds for later texts too.
      case SpellAction::IgnoreAll: ignoreAll_.insert(upperChars(word)); break;
      case SpellAction::AddWord: addWord(word); break;
      case SpellAction::Cancel: cancelled = true; break;
      case SpellAction::Ignore: break;
    }
    pos = std::min(pos, static_cast<int>(text_.size()));
  }

  // Both signals go out while checking_ is still set, so a handler that calls setText or check at
  // this point has no effect.
  emit textFinished();
  emit checkEnded(cancelled);
  checking_ = false;
  return changeCount();
}

// The changes must be applied first to last, to a document that still holds the text as it was
// before the check, since each position allows for the changes before it. The edit block makes
// them one undo step.
void applySpellChanges(QTextDocument& document, const QList<SpellChange>& changes) {
  if (changes.isEmpty()) return;
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (const SpellChange& c : changes) {
    const int last = document.characterCount() - 1;  // the final paragraph end is not text
    const int from = std::clamp(c.position, 0, last);
    // For "hello" characterCount is 6 and last is 5, so a change at 4 with length 3 is cut to the
    // range 4 to 5.
    const int to = std::clamp(c.position + c.length, from, last);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.insertText(c.replacement);
  }
  cursor.endEditBlock();
}

}  // namespace qm
