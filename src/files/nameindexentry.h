#pragma once
// The text of one name-index record: a display name, blanks, then the record number of the
// entry it names. The number always begins in column 43 (the form written for a new entry)
// or column 48 (the form written when the entry is saved again); readers take it from
// column 43 on, blanks skipped. A deleted entry is "#####" and 40 blanks; a never-written
// entry is the empty text. Nothing here knows which records the index belongs to, so every
// store that keeps its index in this form (with its own bound on the numbers) uses it.
#include <QString>
#include <QStringList>

namespace qm {

class NameIndexEntry {
 public:
  // Display names longer than this are cut in the index, so the number after them always
  // stands from column 43.
  static constexpr int kNameColumns = 42;
  static constexpr int kNewEntryNumberColumn = 43;
  static constexpr int kSavedAgainNumberColumn = 48;

  // The entry of a new record: the name (cut to 42 characters), blanks to column 42, the
  // number in plain digits.
  static QString composeNew(const QString& displayName, int recordNumber);
  // The entry of a record saved again: the name (cut to 42), blanks to column 47, the number.
  static QString composeSavedAgain(const QString& displayName, int recordNumber);

  // The number that begins at column 43 once leading blanks are skipped: the digits up to
  // the first other character, 0 when there are none. Very long digit runs read as a number
  // above every bound, never as a wrapped value.
  static qint64 recordNumber(const QString& text);
  // True for an entry that begins "####".
  static bool isDeleted(const QString& text);
  // "#####" and 40 blanks.
  static QString deletedText();
  // True for a text the name lists show: not empty and not deleted.
  static bool isListed(const QString& text);

  // The one order of name-list items: ascending over the whole text, without regard to
  // case, by character code; equal items keep their order.
  static bool lessThan(const QString& a, const QString& b);
  static void sortItems(QStringList& items);
  // Where an item goes into an already sorted list: after every item that does not sort
  // after it.
  static int insertPosition(const QStringList& sorted, const QString& item);
};

}  // namespace qm
