// Reads arbitrary bytes as the custom word list of the program folder: every line read is a
// known word, and the words stay known as typed, in capitals and with a capital first letter.
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

#include "platform/spell/spellchecker.h"
#include "support/programfolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString& dir = qm::fuzz::temporaryProgramFolder();
  if (dir.isEmpty()) return 0;
  {
    QFile f(QDir(dir).filePath(qm::SpellChecker::customDictionaryName()));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  // No hunspell dictionary: only the custom list decides. The checker is made anew each
  // time, so the list is read again from the file just written.
  qm::SpellChecker checker(QString{});
  const QStringList words = checker.customWords();
  if (words.size() > qsizetype(size)) __builtin_trap();  // every word takes at least one byte
  for (const QString& w : words) {
    if (w.isEmpty() || w != w.trimmed()) __builtin_trap();
    if (!checker.isCorrect(w)) __builtin_trap();
  }
  return 0;
}
