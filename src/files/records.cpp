/*
 * Builds the two record tables once and uses them for every copy between a record's bytes and the
 * screen's boxes. Reading goes from fieldText, which cuts a field out of the record and decodes
 * it, to boxText, which trims it and normalises line breaks. Writing goes through putField, which
 * replaces a field with exactly as many bytes, so later offsets stay put. The writers therefore
 * resize the buffer to the record length before their first putField. The tables hold the
 * differences between the kinds, apart from blankRecord and displayName, which test the kind.
 */
#include "files/records.h"

#include "platform/win1252.h"

namespace qm {
namespace {

RecordLayout makeContact() {
  static const char* const labels[23] = {
      "Business Name:", "First Name:",   "Address:",        nullptr,    "City:",        "State:",
      "Zip:",           "Phone:",        "Mobile:",         "Fax:",     "Home:",        "Business:",
      "Web Page:",      "Contact Name:", "Job Title:",      "Address:", nullptr,        "City:",
      "State:",         "Zip:",          "Business Phone:", "Mobile:",  "Business Fax:"};
  // No box takes more than its 40-byte field keeps; names saved longer by an earlier
  // version still read from the index as they stand.
  static const int limits[23] = {40, 20, 35, 35, 35, 35, 10, 30, 30, 30, 40, 40,
                                 40, 40, 40, 35, 35, 35, 35, 10, 30, 30, 30};
  RecordLayout l{RecordKind::Contact,
                 "ADDBK1.Fil",
                 "ADDBK2.Fil",
                 "ADDBK3.Fil",
                 ContactRecord::kLength,
                 ContactRecord::kLength,
                 40,
                 ContactRecord::kBoxes,
                 ContactRecord::kCommentsBox,
                 {}};
  // Box number and field number agree here: box 5 starts at byte 200. The 23 fields end at 920,
  // where the field without a box follows; the comments then run from 960 to 1190, the end of the
  // record.
  for (int i = 0; i < 23; ++i) l.fields.append({40 * i, 40, i, labels[i], limits[i]});
  l.fields.append({920, 40, -1, nullptr, 0});
  l.fields.append({960, 230, 23, "Comments:", 230});
  return l;
}

RecordLayout makeEmployee() {
  RecordLayout l{RecordKind::Employee,
                 "Name1.Fil",
                 "Name2.Fil",
                 "Name3.Fil",
                 EmployeeRecord::kLength,
                 EmployeeRecord::kSignificantLength,
                 21,
                 EmployeeRecord::kBoxes,
                 EmployeeRecord::kCommentsBox,
                 {}};
  // The offsets are written out, so a changed width means moving every later offset too. The name
  // fields are one byte wider than their box limit of 20, so a name within the limit is stored
  // with at least one blank after it.
  l.fields = {
      {0, 21, 0, "Last Name:", 20},     {21, 21, 1, "First Name:", 20},
      {42, 30, 2, "Address:", 30},      {72, 30, 3, nullptr, 30},
      {102, 25, 4, "City:", 25},        {127, 20, 5, "State:", 20},
      {147, 10, 6, "Zip Code:", 10},    {157, 20, 7, "Telephone:", 20},
      {177, 20, 8, "Birthdate:", 20},   {197, 20, 9, "Anniversary:", 20},
      {217, 20, 10, "Email:", 20},      {237, 30, 11, "Company Position:", 30},
      {267, 30, 12, "Job Title:", 30},  {297, 30, 13, "Date of Hiring:", 30},
      {327, 30, 14, "Date Ended:", 30}, {357, 30, 15, "Other:", 30},
      {387, 130, 16, "Comments:", 130},
  };
  // The last of these ends at 517 + 24 x 20 = 997, the significant length; the remaining 5 bytes
  // of the record belong to no field.
  for (int i = 0; i < 24; ++i) l.fields.append({517 + 20 * i, 20, -1, nullptr, 0});
  return l;
}

QByteArray fieldBytes(const QString& text, int width) {
  // The cut is made after encoding, so the width counts stored bytes.
  QByteArray b = encode1252(text).left(width);
  b.append(width - b.size(), ' ');
  return b;
}

void putField(QByteArray& buffer, const RecordField& f, const QString& text) {
  buffer.replace(f.offset, f.width, fieldBytes(text, f.width));
}

}  // namespace

QString trimTrailingBlanks(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1) == u' ') --n;
  return s.left(n);
}

QString trimBlanks(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s.at(i) == u' ') ++i;
  return trimTrailingBlanks(s.mid(i));
}

const RecordLayout& RecordLayout::of(RecordKind kind) {
  // Function-local statics are built on first use and live until the program ends, so references
  // and field pointers taken from them stay valid.
  static const RecordLayout contact = makeContact();
  static const RecordLayout employee = makeEmployee();
  return kind == RecordKind::Contact ? contact : employee;
}

const RecordField* RecordLayout::fieldForBox(int box) const {
  // The lower bound matters: fields without a box carry -1, so a search for box -1 would otherwise
  // return the first of them.
  if (box < 0 || box >= boxCount) return nullptr;
  for (const RecordField& f : fields)
    if (f.box == box) return &f;
  return nullptr;
}

QString RecordLayout::boxLabel(int box) const {
  const RecordField* f = fieldForBox(box);
  return f && f->label ? QString::fromLatin1(f->label) : QString();
}

int RecordLayout::boxLimit(int box) const {
  const RecordField* f = fieldForBox(box);
  return f ? f->boxLimit : 0;
}

QByteArray RecordLayout::emptyRecord() const { return QByteArray(recordLength, '\0'); }

QString RecordLayout::fieldText(QByteArrayView record, const RecordField& field) {
  if (field.offset >= record.size()) return QString();
  QByteArrayView bytes = record.sliced(field.offset, std::min<qsizetype>(field.width, record.size() - field.offset));
  const qsizetype zero = bytes.indexOf('\0');
  if (zero >= 0) bytes = bytes.first(zero);
  return decode1252(bytes);
}

QString RecordLayout::firstFieldText(QByteArrayView record) const { return fieldText(record, fields.first()); }

QString RecordLayout::boxText(QByteArrayView record, int box) const {
  const RecordField* f = fieldForBox(box);
  if (!f) return QString();
  QString text = trimTrailingBlanks(fieldText(record, *f));
  if (box == commentsBox) {
    // The pairs go first; replacing lone CRs first would turn each CR LF into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
  }
  return text;
}

QStringList RecordLayout::boxTexts(QByteArrayView record) const {
  QStringList out;
  out.reserve(boxCount);
  for (int b = 0; b < boxCount; ++b) out.append(boxText(record, b));
  return out;
}

void RecordLayout::screenToRecord(const QStringList& boxes, QByteArray& buffer) const {
  buffer.resize(recordLength, '\0');
  for (const RecordField& f : fields) {
    if (f.box < 0) continue;
    QString text = f.box < boxes.size() ? boxes.at(f.box) : QString();
    // Line breaks are expanded before the cut to 230 bytes, so each one uses two of them: "a\nb"
    // fills four.
    if (f.box == commentsBox) text = toCrLf(text);
    putField(buffer, f, text);
  }
}

void RecordLayout::blankRecord(QByteArray& buffer) const {
  buffer.resize(recordLength, '\0');
  // The leading asterisks mark the record as free for findFreeRecord, which looks for "****".
  putField(buffer, fields.first(), QStringLiteral("*****"));
  for (const RecordField& f : fields) {
    if (&f == &fields.first()) continue;
    if (kind == RecordKind::Employee || f.box == commentsBox) putField(buffer, f, QString());
  }
}

QString RecordLayout::displayName(const QStringList& boxes, bool savedAgain) const {
  const QString first = boxes.value(0);
  // For " Acme " a new entry gives "Acme", while one saved again gives " Acme".
  if (kind == RecordKind::Contact) return savedAgain ? trimTrailingBlanks(first) : trimBlanks(first);
  // Last name "Smith" and first name "Ann" give "Smith, Ann"; with both boxes empty the separator
  // still remains.
  return trimTrailingBlanks(first) + QStringLiteral(", ") + trimTrailingBlanks(boxes.value(1));
}

}  // namespace qm
