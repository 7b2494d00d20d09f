/*
 * Looks words up through mythes and lets the user pick a replacement in the thesaurus dialog.
 * Thesaurus opens its engine at the first look-up and shares it with other objects using the same
 * files. The engine turns the raw entries into meanings with their notes and antonyms removed from
 * the synonyms. lookUp hands the dialog a function that calls back into meanings, then keeps the
 * word and the chosen replacement for the getters.
 */
#include "platform/spell/thesaurus.h"

#include <cstdio>  // mythes.hxx needs FILE
#include <mythes.hxx>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QWidget>

#include "platform/dialogs.h"
#include "platform/spell/thesaurusdialog.h"

namespace qm {

namespace {

// The index holds words below this many bytes.
constexpr int kLongestWord = MAX_WD_LEN - 1;

// "(similar term)", "(related term)", "(generic term)" after a word; "(antonym)" marks an
// opposite, which the dialog does not offer as a replacement.
const QRegularExpression& termNote() {
  // The pattern is tied to the end of the entry, so "glad (similar term)" becomes "glad" while a
  // leading "(adj)" stays.
  static const QRegularExpression re(QStringLiteral("\\s*\\((?:[a-z]+ term|antonym)\\)\\s*$"));
  return re;
}

bool isAntonym(const QString& entry) { return entry.trimmed().endsWith(QLatin1String("(antonym)")); }

}  // namespace

// mythes over one index and data file, shared by every thesaurus alive.
class MythesEngine {
 public:
  // The table holds weak pointers, so the files are released with the last thesaurus using them,
  // and a dead entry is overwritten at the next open. It has no lock, so calls must come from one
  // thread.
  static std::shared_ptr<MythesEngine> open(const QString& base) {
    static QHash<QString, std::weak_ptr<MythesEngine>> engines;
    if (auto alive = engines.value(base).lock()) return alive;
    const QString idx = base + QStringLiteral(".idx");
    const QString dat = base + QStringLiteral(".dat");
    // A failure is not remembered; the next call looks for the files again.
    if (!QFile::exists(idx) || !QFile::exists(dat)) return nullptr;
    auto made = std::make_shared<MythesEngine>(idx, dat);
    engines.insert(base, made);
    return made;
  }

  MythesEngine(const QString& idx, const QString& dat)
      : thes_(std::make_unique<MyThes>(QFile::encodeName(idx).constData(), QFile::encodeName(dat).constData())) {
    const char* enc = thes_->get_th_encoding();
    utf8_ = !enc || qstricmp(enc, "UTF-8") == 0;
  }

  QList<ThesaurusMeaning> lookUp(const QString& word) const {
    // The limit applies to the encoded bytes, not the characters, so the key is encoded before it
    // is measured.
    const QByteArray key = utf8_ ? word.toLower().toUtf8() : word.toLower().toLatin1();
    if (key.isEmpty() || key.size() > kLongestWord) return {};
    mentry* entries = nullptr;
    const int n = thes_->Lookup(key.constData(), static_cast<int>(key.size()), &entries);
    QList<ThesaurusMeaning> out;
    for (int i = 0; i < n; ++i) {
      ThesaurusMeaning m;
      QString definition = decode(entries[i].defn);
      if (!isAntonym(definition)) definition.remove(termNote());
      m.definition = definition.trimmed();
      for (int j = 0; j < entries[i].count; ++j) {
        const QString entry = decode(entries[i].psyns[j]);
        if (isAntonym(entry)) continue;
        const QString synonym = QString(entry).remove(termNote()).trimmed();
        // Removing the notes can make two entries equal; the first one keeps its place.
        if (!synonym.isEmpty() && !m.synonyms.contains(synonym)) m.synonyms << synonym;
      }
      // A meaning with nothing but antonyms is dropped, so those returned have at least one
      // synonym.
      if (!m.synonyms.isEmpty()) out << m;
    }
    // The entries belong to mythes and are freed with the same count it returned. By now decode
    // has copied the strings.
    if (n > 0) thes_->CleanUpAfterLookup(&entries, n);
    return out;
  }

 private:
  QString decode(const char* s) const {
    if (!s) return {};
    return utf8_ ? QString::fromUtf8(s) : QString::fromLatin1(s);
  }

  std::unique_ptr<MyThes> thes_;
  bool utf8_ = true;
};

QString Thesaurus::defaultData() { return QStringLiteral("/usr/share/mythes/th_en_US_v2"); }
QString Thesaurus::dialogKind() { return QStringLiteral("thesaurus"); }

Thesaurus::Thesaurus(const QString& data, QObject* parent) : QObject(parent), dataPath_(data) {}

Thesaurus::~Thesaurus() = default;

void Thesaurus::setWindow(QWidget* window) { window_ = window; }

bool Thesaurus::loaded() const {
  // Opened on first use: most screens that have a thesaurus never look a word up.
  if (!engine_) const_cast<Thesaurus*>(this)->engine_ = MythesEngine::open(dataPath_);
  return engine_ != nullptr;
}

QList<ThesaurusMeaning> Thesaurus::meanings(const QString& word) const {
  const QString w = word.trimmed();
  if (w.isEmpty() || !loaded()) return {};
  return engine_->lookUp(w);
}

QString Thesaurus::lookUp(const QString& word) {
  word_ = word;
  replacement_.clear();
  const auto show = [&] {
    // window_ turns null when its widget is destroyed, and the common parent window takes over.
    QWidget* parent = window_ ? window_.data() : Dialogs::current().parentWindow();
    ThesaurusDialog dialog(
        word, [this](const QString& w) { return meanings(w); }, parent);
    return dialog.run();
  };
  const DialogAnswer a = Dialogs::current().custom(dialogKind(), word, tr("Thesaurus"), show);
  // The answer can come from a script as well as from the dialog, so "&Replace" and "replace" are
  // both taken. An accepted answer without a value gets the default below.
  if (!a.accepted || QString(a.text).remove(u'&').trimmed().compare(QLatin1String("Replace"), Qt::CaseInsensitive) != 0)
    return {};
  replacement_ = a.value.toString().trimmed();
  if (replacement_.isEmpty()) {
    // As the dialog offers it: the first synonym of the first meaning.
    const QList<ThesaurusMeaning> m = meanings(word);
    if (!m.isEmpty()) replacement_ = m.first().synonyms.value(0);
  }
  return replacement_;
}

}  // namespace qm
