/*
 * Converts values to item lines and back, and single values to fixed-length binary records and
 * back. The writer appends each item as one line to a byte buffer and returns itself, so calls
 * chain. The reader decodes its whole input at construction and then walks it with a position that
 * only next() moves, letting the marks on each line choose the kind. encodeItem and decodeItem
 * stand apart from both and keep no state, but must agree with each other on tags, lengths and
 * little-endian order.
 */
#include "platform/itemfile.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

#include "platform/format.h"
#include "platform/win1252.h"

namespace qm {

void ItemWriter::line(const QString& s) {
  bytes_ += encode1252(s);
  bytes_ += "\r\n";
}

ItemWriter& ItemWriter::text(const QString& s) {
  // Quotes inside the text are not doubled or escaped: a"b goes out as "a"b", and next() recovers
  // it by looking for the last quote of the line.
  line(QStringLiteral("\"") + s + QStringLiteral("\""));
  return *this;
}

ItemWriter& ItemWriter::number(double v) {
  line(fmt::numberText(v));
  return *this;
}

ItemWriter& ItemWriter::integer(qint64 v) {
  line(QString::number(v));
  return *this;
}

ItemWriter& ItemWriter::boolean(bool v) {
  line(v ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"));
  return *this;
}

ItemWriter& ItemWriter::date(const QDate& d) {
  line(QStringLiteral("#%1#").arg(d.toString(QStringLiteral("yyyy-MM-dd"))));
  return *this;
}

ItemWriter& ItemWriter::value(const QVariant& v) {
  switch (v.typeId()) {
    // An empty variant comes back as a Text item without characters, not as a Null item.
    case QMetaType::UnknownType: return text(QString());
    case QMetaType::Bool: return boolean(v.toBool());
    case QMetaType::QDate: return date(v.toDate());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt: return integer(v.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double: return number(v.toDouble());
    default: return text(v.toString());
  }
}

double Item::toNumber() const {
  switch (kind) {
    case Kind::Number: return number;
    case Kind::Boolean: return boolean ? -1 : 0;
    case Kind::Text: return fmt::val(text);
    // Date, Null and End items count as 0, so reading past the end yields 0 instead of failing.
    default: return 0;
  }
}

QString Item::toText() const {
  switch (kind) {
    case Kind::Text: return text;
    case Kind::Number: return fmt::numberText(number);
    case Kind::Boolean: return boolean ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Date: return fmt::formatDate(date, u"m/d/yyyy");
    default: return {};
  }
}

ItemReader::ItemReader(const QByteArray& bytes) : data_(decode1252(bytes)) {}

// Looks past trailing white space without moving pos_, skipping just what next() skips, so blank
// lines at the end do not promise another item.
bool ItemReader::atEnd() const {
  qsizetype p = pos_;
  while (p < data_.size() && data_[p].isSpace()) ++p;
  return p >= data_.size();
}

namespace {

bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

}  // namespace

Item ItemReader::next() {
  Item item;
  // Leading blanks and empty lines are skipped.
  while (pos_ < data_.size() && data_[pos_].isSpace()) ++pos_;
  // The item is still of kind End here, and pos_ stays at the end, so further calls give End
  // again.
  if (pos_ >= data_.size()) return item;
  const qsizetype n = data_.size();
  auto lineEnd = [&](qsizetype from) {
    qsizetype e = from;
    while (e < n && !isLineEnd(data_[e])) ++e;
    return e;
  };
  // Steps over one CR LF, lone CR or lone LF, and no more, so empty lines inside a quoted text are
  // kept.
  auto nextLine = [&](qsizetype end) {
    if (end < n && data_[end] == u'\r') ++end;
    if (end < n && data_[end] == u'\n') ++end;
    return end;
  };
  if (data_[pos_] == u'"') {
    // One item a line: the text runs to the last quote of its line, so quotes inside it
    // read back. A text that held line breaks runs on to the first later line that ends
    // with a quote.
    const qsizetype start = pos_ + 1;
    qsizetype from = start;
    for (;;) {
      const qsizetype end = lineEnd(from);
      qsizetype last = end;
      while (last > from && (data_[last - 1] == u' ' || data_[last - 1] == u'\t')) --last;
      // Because from starts after the opening quote, that quote cannot close its own text: a line
      // holding only " runs on to later lines, while "" gives an empty text.
      if (last > from && data_[last - 1] == u'"' && last - 1 >= start) {
        item.kind = Item::Kind::Text;
        item.text = data_.mid(start, last - 1 - start);
        pos_ = nextLine(end);
        return item;
      }
      if (end >= n) break;
      from = nextLine(end);
    }
    item.kind = Item::Kind::Text;
    // No line closed the text, so all the remaining data becomes the text, line breaks included.
    item.text = data_.mid(start);
    pos_ = n;
    return item;
  }
  const qsizetype end = lineEnd(pos_);
  const QString raw = data_.mid(pos_, end - pos_).trimmed();
  pos_ = nextLine(end);
  item.text = raw;
  const QString upper = raw.toUpper();
  // The truth and null marks also begin and end with #, so they must be tested before the date
  // branch.
  if (upper == u"#TRUE#" || upper == u"#FALSE#") {
    item.kind = Item::Kind::Boolean;
    item.boolean = upper == u"#TRUE#";
  } else if (upper == u"#NULL#") {
    item.kind = Item::Kind::Null;
  } else if (raw.size() >= 2 && raw.startsWith(u'#') && raw.endsWith(u'#')) {
    item.kind = Item::Kind::Date;
    const QString inner = raw.mid(1, raw.size() - 2).trimmed();
    // Only the first ten characters are tried, so #2014-01-31 08:00# gives 2014-01-31. If both
    // this and parseDate fail, the item is still a Date, with an invalid date.
    item.date = QDate::fromString(inner.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!item.date.isValid()) item.date = fmt::parseDate(inner).value_or(QDate());
  } else {
    item.kind = Item::Kind::Number;
    item.number = fmt::val(raw);
  }
  return item;
}

namespace {

void putInt16(QByteArray& b, qint16 v) {
  char buf[2];
  qToLittleEndian(v, buf);
  b.append(buf, 2);
}

qint16 getInt16(QByteArrayView r, qsizetype at) {
  // A record too short for the field reads as 0, which decodeItem then takes as an empty tag or a
  // zero length.
  if (at + 2 > r.size()) return 0;
  return qFromLittleEndian<qint16>(r.data() + at);
}

std::optional<QByteArray> encodeText(const QVariant& item, int room) {
  const QString text = item.toString();
  if (text.size() > room) return std::nullopt;
  QByteArray b;
  putInt16(b, qint16(text.size()));
  b += encode1252(text);
  return b;
}

QString decodeText(QByteArrayView r, qsizetype at, int room) {
  const qint16 n = getInt16(r, at);
  // These tests keep sliced() inside the record. A one-byte record reads length 0 but still stops
  // here, as 2 bytes are needed.
  if (n < 0 || n > room || at + 2 + n > r.size()) return QString();
  return decode1252(r.sliced(at + 2, n));
}

}  // namespace

std::optional<QByteArray> encodeItem(ItemKind kind, const QVariant& item, int recordLength) {
  QByteArray b;
  switch (kind) {
    case ItemKind::Text: return encodeText(item, recordLength - 2);
    case ItemKind::Integer:
      putInt16(b, fmt::toInteger(item.typeId() == QMetaType::QString ? fmt::val(item.toString()) : item.toDouble()));
      return b;
    case ItemKind::Value: break;
  }
  char buf[8];
  switch (item.typeId()) {
    case QMetaType::UnknownType: putInt16(b, 0); break;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      putInt16(b, 2);
      putInt16(b, qint16(item.toInt()));
      break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      putInt16(b, 3);
      qToLittleEndian(qint32(item.toLongLong()), buf);
      b.append(buf, 4);
      break;
    case QMetaType::Float: {
      putInt16(b, 4);
      const float f = item.toFloat();
      quint32 bits;
      // Copies the float's bits unchanged into an integer, so that the byte order can be set as
      // for any integer.
      std::memcpy(&bits, &f, 4);
      qToLittleEndian(bits, buf);
      b.append(buf, 4);
      break;
    }
    case QMetaType::Double: {
      putInt16(b, 5);
      const double d = item.toDouble();
      quint64 bits;
      std::memcpy(&bits, &d, 8);
      qToLittleEndian(bits, buf);
      b.append(buf, 8);
      break;
    }
    case QMetaType::Bool:
      putInt16(b, 11);
      putInt16(b, item.toBool() ? -1 : 0);
      break;
    default: {
      // The 4 bytes are tag and length, so a 20-byte record holds at most 16 characters. A date
      // has no tag of its own: it is stored as text and decodes as a string.
      const auto t = encodeText(item, recordLength - 4);
      if (!t) return std::nullopt;
      putInt16(b, 8);
      b += *t;
      break;
    }
  }
  // Catches the fixed-size values: a double takes 2 + 8 bytes, so a record length of 9 gives
  // nothing.
  if (b.size() > recordLength) return std::nullopt;
  return b;
}

QVariant decodeItem(ItemKind kind, QByteArrayView r) {
  const int room = int(r.size());
  switch (kind) {
    case ItemKind::Text: return decodeText(r, 0, room - 2);
    case ItemKind::Integer: return QVariant::fromValue<qint16>(getInt16(r, 0));
    case ItemKind::Value: break;
  }
  const qint16 tag = getInt16(r, 0);
  switch (tag) {
    case 2:
      if (room < 4) return {};
      return QVariant::fromValue<qint16>(getInt16(r, 2));
    case 3:
      // qFromLittleEndian reads through a bare pointer without a bounds check, so tag and value
      // must both be known to fit first.
      if (room < 6) return {};
      return QVariant::fromValue<qint32>(qFromLittleEndian<qint32>(r.data() + 2));
    case 4: {
      if (room < 6) return {};
      const quint32 bits = qFromLittleEndian<quint32>(r.data() + 2);
      float f;
      std::memcpy(&f, &bits, 4);
      return QVariant::fromValue(f);
    }
    case 5: {
      if (room < 10) return {};
      const quint64 bits = qFromLittleEndian<quint64>(r.data() + 2);
      double d;
      std::memcpy(&d, &bits, 8);
      return QVariant::fromValue(d);
    }
    case 8: {
      const qint16 n = getInt16(r, 2);
      // With only 2 or 3 bytes the length reads as 0 and still fails, since room - 4 is negative.
      if (n < 0 || n > room - 4) return {};
      return decode1252(r.sliced(4, n));
    }
    case 11:
      if (room < 4) return {};
      return QVariant::fromValue(getInt16(r, 2) != 0);
    default:  // 0 (empty) and every tag the store never writes
      return {};
  }
}

}  // namespace qm
