#pragma once
// Quoted-item text files, the layout in which the program keeps its lists, budget and leave
// years, calendars and vehicle entries, and the folder files of the settings store: one
// item a line, each a quoted "text", a number, #TRUE#, #FALSE#, #yyyy-mm-dd# or #NULL#;
// CR LF line ends, code page 1252. The quotes and marks tell each item's kind, so a text
// that looks like a number or a date reads back as the text it was.
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace qm {

class ItemWriter {
 public:
  ItemWriter& text(const QString& s);  // "s"
  ItemWriter& number(double v);        // 12, -3.5, 1E+20
  ItemWriter& integer(qint64 v);
  ItemWriter& boolean(bool v);       // #TRUE# / #FALSE#
  ItemWriter& date(const QDate& d);  // #2014-01-31#
  // A value of any kind: text, number, truth value, date, or empty (#NULL#... written as "").
  ItemWriter& value(const QVariant& v);
  const QByteArray& bytes() const { return bytes_; }

 private:
  void line(const QString& s);
  QByteArray bytes_;
};

// One item read back.
struct Item {
  enum class Kind { End, Text, Number, Boolean, Date, Null };
  Kind kind = Kind::End;
  QString text;  // the text of a Text item; the raw text of any other
  double number = 0;
  bool boolean = false;
  QDate date;

  // Conversions as the readers of these files use them: a number item gives its value,
  // a text gives Val() of it, a truth value -1 or 0.
  double toNumber() const;
  // A text item's text; a number in its shortest form; "True"/"False"; a date m/d/yyyy.
  QString toText() const;
  bool isEnd() const { return kind == Kind::End; }
};

class ItemReader {
 public:
  explicit ItemReader(const QByteArray& bytes);
  bool atEnd() const;
  // The next item, or an End item once the data is used up. Each line holds one item; a
  // quoted text runs to the last quote of its line, so a text holding quotes or line
  // breaks reads back whole.
  Item next();
  QString nextText() { return next().toText(); }
  double nextNumber() { return next().toNumber(); }

 private:
  QString data_;
  qsizetype pos_ = 0;
};

// The fixed-length records' item kinds, as the settings store and the record files keep them.
enum class ItemKind {
  Text,     // 2-byte length, then the text in code page 1252
  Integer,  // 2 bytes, signed
  Value,    // value of any kind: 2-byte tag, then the value as the tag says
};

// The byte form of one item. encodeItem gives nothing when the item does not fit a record
// of that length; decodeItem reads an item from the first bytes of a record and trusts no
// stored length or tag: one out of range reads as empty.
std::optional<QByteArray> encodeItem(ItemKind kind, const QVariant& item, int recordLength);
QVariant decodeItem(ItemKind kind, QByteArrayView record);

}  // namespace qm
