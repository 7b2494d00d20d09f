#pragma once
// The two record kinds of the record entry screens, business contacts and employees: their
// files, the fields of their data records and the copies between a record and the field
// boxes of a screen. Every reader of these records takes fields and labels from here.
//
// A data record is a run of fixed-width text fields in code page 1252 (one byte a
// character), left-aligned and padded with blanks; a field never written holds zero bytes.
//
// Contact record, "ADDBK1.Fil", 1190 bytes: 24 fields of 40 bytes (field n at 40 x n), then
// the comments, 230 bytes at 960. Boxes 0 to 22 hold fields 0 to 22, box 23 the comments;
// field 23 has no box. Field 0, the business name, is the first field.
//
// Employee record, "Name1.Fil", 1002 bytes of which 997 count:
//     0 21 last name (box 0, the first field)  21 21 first name (box 1)
//    42 30 address (2)      72 30 address line 2 (3)   102 25 city (4)   127 20 state (5)
//   147 10 zip code (6)    157 20 telephone (7)         177 3 x 20 special dates (8 to 10)
//   237 5 x 30 employment (11 to 15)                    387 130 comments (16)
//   517 24 x 20 reserved, no box
//
// The comments box holds line breaks; the record stores each as CR LF, and CR LF, a lone
// CR or a lone LF read back as one line break ("\n").
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace qm {

enum class RecordKind { Contact, Employee };

// Record numbers of live entries run from 2 to 20000; record 1 is never written.
inline constexpr int kFirstRecordNumber = 2;
inline constexpr int kLastRecordNumber = 20000;
inline constexpr int kIndexRecordLength = 60;
inline constexpr int kPictureRecordLength = 250;

struct RecordField {
  int offset;
  int width;
  int box;            // element of the screen's field boxes; -1 for a field without one
  const char* label;  // the caption that names the box; nullptr for none
  int boxLimit;       // the most characters the user may type into the box; 0 for no box
};

class RecordLayout {
 public:
  RecordKind kind;
  const char* dataFile;
  const char* indexFile;
  const char* pictureFile;
  int recordLength;       // of the data file
  int significantLength;  // bytes of a record that hold fields
  int firstFieldWidth;
  int boxCount;
  int commentsBox;            // the multi-line box
  QList<RecordField> fields;  // in record order

  static const RecordLayout& of(RecordKind kind);

  // The field that box b fills; nullptr for a box the record does not have.
  const RecordField* fieldForBox(int box) const;
  // The label naming box b ("Business Name:", ...); empty for the second address lines and
  // for a box the record does not have.
  QString boxLabel(int box) const;
  int boxLimit(int box) const;

  // A record of zero bytes, as a record never written reads.
  QByteArray emptyRecord() const;
  // The field's text as stored: padding kept, ending at its first zero byte. A record too
  // short for the field reads the part it holds.
  static QString fieldText(QByteArrayView record, const RecordField& field);
  QString firstFieldText(QByteArrayView record) const;
  // The text box b receives: its field with trailing blanks removed (comments line breaks
  // as "\n"). Empty for a box the record does not have.
  QString boxText(QByteArrayView record, int box) const;
  // Every box's text, boxes 0 to boxCount - 1.
  QStringList boxTexts(QByteArrayView record) const;

  // ScreenToRecord: each box's text into its field, cut or padded with blanks. The buffer
  // becomes recordLength bytes; fields without a box (contact field 23, the employee
  // reserved block) and the bytes past the fields keep what the buffer held. Missing boxes
  // count as empty.
  void screenToRecord(const QStringList& boxes, QByteArray& buffer) const;
  // BlankRecord: the deleted record. The first field becomes "*****" padded with blanks;
  // a contact's comments become blanks (fields 1 to 23 kept); every other employee field,
  // the reserved block too, becomes blanks.
  void blankRecord(QByteArray& buffer) const;

  // The display name of the index entry, from the boxes. Contacts: box 0 trimmed at both
  // ends for a new entry, right-trimmed when saved again. Employees: box 0 and box 1
  // right-trimmed, joined by ", ".
  QString displayName(const QStringList& boxes, bool savedAgain) const;
};

// The two field tables.
struct ContactRecord {
  static constexpr int kLength = 1190;
  static constexpr int kBoxes = 24;
  static constexpr int kCommentsBox = 23;
  static const RecordLayout& layout() { return RecordLayout::of(RecordKind::Contact); }
};

struct EmployeeRecord {
  static constexpr int kLength = 1002;
  static constexpr int kSignificantLength = 997;
  static constexpr int kBoxes = 17;
  static constexpr int kCommentsBox = 16;
  static const RecordLayout& layout() { return RecordLayout::of(RecordKind::Employee); }
};

// Blanks (0x20) removed at the end, or at both ends.
QString trimTrailingBlanks(const QString& s);
QString trimBlanks(const QString& s);

}  // namespace qm
