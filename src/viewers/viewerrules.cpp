/*
 * Holds the option tables of the contact and employee viewers and computes from raw record bytes
 * what a viewer shows, searches and copies. The functions that read records take a ViewerTable,
 * whose kind picks the record layout and whose trimBoth decides how blanks are cut, so the same
 * code serves both viewers. Record fields are handled as code page bytes through boxBytes and
 * decoded only when a text is complete. The remaining functions turn grid texts into clipboard
 * text and check web addresses and port numbers. Apart from the two static tables no state is kept
 * between calls.
 */
#include "viewers/viewerrules.h"

#include <QFileInfo>
#include <QUrl>
#include <QVarLengthArray>
#include <initializer_list>

#include "files/nameindexentry.h"
#include "frame/weblink.h"
#include "platform/format.h"
#include "platform/win1252.h"

namespace qm {
namespace {

QString trimmedAs(const ViewerTable& t, const QString& s) { return t.trimBoth ? trimBlanks(s) : trimTrailingBlanks(s); }

// A box's field up to its first zero byte, with its blanks trimmed before it is decoded (a
// blank is one byte in the code page and no other byte decodes to one).
QByteArrayView boxBytes(const RecordLayout& layout, QByteArrayView record, int box, bool leading) {
  const RecordField* f = layout.fieldForBox(box);
  // A box without a field, or a record too short to reach it, gives an empty text; a record that
  // ends inside the field gives the part that is there. The view returned points into the record's
  // bytes, so the record must stay alive while it is used.
  if (!f || f->offset >= record.size()) return {};
  QByteArrayView bytes = record.sliced(f->offset, std::min<qsizetype>(f->width, record.size() - f->offset));
  const qsizetype zero = bytes.indexOf('\0');
  if (zero >= 0) bytes = bytes.first(zero);
  while (!bytes.isEmpty() && bytes.back() == ' ') bytes.chop(1);
  if (leading)
    while (!bytes.isEmpty() && bytes.front() == ' ') bytes = bytes.sliced(1);
  return bytes;
}
QString boxTrimmed(const RecordLayout& layout, QByteArrayView record, int box, bool leading) {
  return decode1252(boxBytes(layout, record, box, leading));
}
// Parts joined before they are decoded, so a joined text costs one string.
QString joined(std::initializer_list<QByteArrayView> parts) {
  // Up to 512 bytes are gathered without a heap allocation; longer texts still work and make the
  // array allocate.
  QVarLengthArray<char, 512> bytes;
  for (QByteArrayView p : parts) bytes.append(p.data(), p.size());
  return decode1252(QByteArrayView(bytes.data(), bytes.size()));
}
QString boxAs(const ViewerTable& t, const RecordLayout& layout, QByteArrayView record, int box) {
  return boxTrimmed(layout, record, box, t.trimBoth);
}

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

}  // namespace

bool ViewerTable::isAddressView(int option) const {
  return option >= 0 && option < optionCount() && options[size_t(option)].address;
}

// An option outside the table has an empty heading. Where \"Bus. \" is written out, mid(5) drops
// those five characters: \"Bus. Fax\" becomes \"Business Fax\".
QString ViewerTable::heading(int option) const {
  if (option < 0 || option >= optionCount()) return {};
  QString h = QString::fromLatin1(options[size_t(option)].caption);
  h = trimBoth ? trimBlanks(h) : trimTrailingBlanks(h);
  if (writesOutBus && h.startsWith(QLatin1String("Bus. "))) h = QLatin1String("Business ") + h.mid(5);
  return h;
}

// Built once, on the first call, and shared after that. An option's index is its place in the
// list, so inserting one shifts the firstView index and the indexes callers pass; the picture
// option must stay last because pictureOption takes the last entry. An address option names its
// first box only: 2 stands for boxes 2 to 6, and 15 for 15 to 19.
const ViewerTable& contactViewerTable() {
  static const ViewerTable t{
      "ADDBKDISPLAY",
      RecordKind::Contact,
      "Tools and Program Information - Business Contacts Display",
      "ToolsandInfo1",
      {
          {"Address", 2, true, ViewerIcon::None},
          {"Telephone", 7, false, ViewerIcon::DialPersonal},
          {"Mobile", 8, false, ViewerIcon::DialPersonal},
          {"Fax", 9, false, ViewerIcon::None},
          {"Home Email", 10, false, ViewerIcon::None},
          {"Business Email", 11, false, ViewerIcon::None},
          {"Web Page", 12, false, ViewerIcon::Web},
          {"Job Title", 13, false, ViewerIcon::None},
          {"Company", 14, false, ViewerIcon::None},
          {"Company Address", 15, true, ViewerIcon::None},
          {"Bus. Phone", 20, false, ViewerIcon::DialBusiness},
          {"Bus. Mobile", 21, false, ViewerIcon::DialBusiness},
          {"Bus. Fax", 22, false, ViewerIcon::None},
          {"Pictures - Print Only", -1, false, ViewerIcon::None, true},
      },
      0,
      "ADDBKDISPLAY2",
      "Business Contacts Picture Display",
      true,
      true,
      7,
      20,
      0.5,
      "&Print",
      "&Complete Report",
      true,
      false,
  };
  return t;
}

// The options are not in box order, so an option's index cannot be used as its box. The first
// view, index 3, is Birthdate in box 8. Both telephone boxes are 7, so every view carries the same
// telephone.
const ViewerTable& employeeViewerTable() {
  static const ViewerTable t{
      "FDisplay1",
      RecordKind::Employee,
      "Employee Data - Employee Data Display",
      "WorkArea1",
      {
          {"Address", 2, true, ViewerIcon::None},
          {"Telephone", 7, false, ViewerIcon::DialPersonal},
          {"Anniversary", 9, false, ViewerIcon::None},
          {"Birthdate", 8, false, ViewerIcon::None},
          {"Email Address", 10, false, ViewerIcon::None},
          {"Other", 15, false, ViewerIcon::None},
          {"Job Title", 12, false, ViewerIcon::None},
          {"Company Position", 11, false, ViewerIcon::None},
          {"Date Ended", 14, false, ViewerIcon::None},
          {"Date Of Hiring", 13, false, ViewerIcon::None},
          {"Pictures - Print Only", -1, false, ViewerIcon::None, true},
      },
      3,
      "ADDBKDISPLAY3",
      "Employee Picture Display",
      false,
      false,
      7,
      7,
      0.53,
      "&Print Options",
      "Print &All Data",
      false,
      true,
  };
  return t;
}

// Keeps the index texts that count as listed and sorts them afterwards, so the order of the
// entries does not depend on the order in the index.
ViewerNameList loadViewerNameList(const RecordFileSet& files) {
  ViewerNameList out;
  const IndexRead index = files.readIndex();
  for (const IndexText& e : index.texts)
    if (NameIndexEntry::isListed(e.text)) out.entries.append(e.text);
  NameIndexEntry::sortItems(out.entries);
  // An index that holds records, none of them live, ends at the empty text read past its
  // last record before any name was listed; an empty or missing one is at its end at once.
  out.noView = out.entries.isEmpty() && QFileInfo(files.indexPath()).size() > 0;
  return out;
}

// The separator is there even when both name fields are empty, so a search for a lone comma finds
// every record.
QString viewerSearchName(const ViewerTable& table, QByteArrayView record) {
  const RecordLayout& layout = RecordLayout::of(table.kind);
  return joined({boxBytes(layout, record, 0, table.trimBoth), ", ", boxBytes(layout, record, 1, table.trimBoth)});
}

QString viewerSearchKey(const ViewerTable& table, const QString& searchBoxText) {
  return trimmedAs(table, searchBoxText).toUpper();
}

// The key must come from viewerSearchKey: only the name is put in upper case here, and a key with
// small letters would not be found. An empty key answers before the record is read.
bool viewerNameContains(const ViewerTable& table, QByteArrayView record, const QString& key) {
  if (key.isEmpty()) return true;
  return viewerSearchName(table, record).toUpper().contains(key);
}

bool viewerNameMatches(const ViewerTable& table, QByteArrayView record, const QString& searchBoxText) {
  return viewerNameContains(table, record, viewerSearchKey(table, searchBoxText));
}

std::optional<ViewerRow> viewerRow(const ViewerTable& table, QByteArrayView record, int option) {
  // Stops at the picture option, which has box -1 and no row of its own.
  if (option < 0 || option >= table.pictureOption()) return std::nullopt;
  const RecordLayout& layout = RecordLayout::of(table.kind);
  const ViewerOption& o = table.options[size_t(option)];
  ViewerRow row;
  row.item = boxAs(table, layout, record, o.box);
  // An empty item drops the whole record from the view. For an address view that means an empty
  // first address line, even if the city is filled.
  if (row.item.isEmpty()) return std::nullopt;
  if (o.address) {
    row.line2 = boxAs(table, layout, record, o.box + 1);
    const bool both = table.trimBoth;
    row.cityLine = joined({boxBytes(layout, record, o.box + 2, both), ", ", boxBytes(layout, record, o.box + 3, both),
                           "  ", boxBytes(layout, record, o.box + 4, both)});
    // With all three parts empty the joined text is a comma and blanks, which trims to \",\" and
    // is shown as nothing.
    if (trimmedAs(table, row.cityLine) == QLatin1String(",")) row.cityLine.clear();
  }
  // Leading blanks of the name are kept here whatever trimBoth says, so this name can differ from
  // the one viewerSearchName gives.
  row.name = joined({boxBytes(layout, record, 0, false), ", ", boxBytes(layout, record, 1, false)});
  // Only option 0 uses the address telephone. The contacts' Company Address is an address view
  // too, but at index 9 it takes box 20, the business phone.
  const int phoneBox = option == 0 ? table.telephoneBoxAddress : table.telephoneBoxOther;
  row.telephone = boxTrimmed(layout, record, phoneBox, false);
  return row;
}

// Works in two passes: the first finds a target width for each column, the second builds each line
// and adds blanks until the line reaches it. Without at least one row below the headings the
// result is empty. The heading row sets the number of columns, five at most, and missing cells
// count as empty.
QString viewerClipboardText(const QList<QStringList>& rows, const std::function<int(const QString&)>& width) {
  if (rows.size() < 2) return {};
  const int cols = std::min<int>(int(rows[0].size()), 5);
  // Every cell measured once.
  QList<QList<int>> cellWidth(rows.size());
  for (qsizetype r = 0; r < rows.size(); ++r) {
    cellWidth[r].resize(cols);
    for (int c = 0; c < cols; ++c) cellWidth[r][c] = width(rows[r].value(c));
  }
  // The measuring pass: each column's target is its widest text followed by "NN".
  QList<QString> target(5);
  QList<int> targetWidth(5, 0);
  for (qsizetype r = 1; r < rows.size(); ++r)
    for (int c = 0; c < cols; ++c)
      if (cellWidth[r][c] > targetWidth[c]) {
        target[c] = rows[r].value(c) + QLatin1String("NN");
        targetWidth[c] = width(target[c]);
      }
  // Widths are compared from the start of the line, so the second column's target also has to
  // cover the first. At one unit a character, targets of 6 and 5 give 5 + 6 + 2 = 13.
  if (!target[1].isEmpty()) {
    target[1] = target[1] + target[0] + QLatin1String("NN");
    targetWidth[1] = width(target[1]);
  }
  // At least 1, because blanksTo divides by it.
  const int blank = std::max(1, width(QStringLiteral(" ")));
  // Blanks that bring a text of width w to at least goal.
  auto blanksTo = [blank](int w, int goal) { return w >= goal ? 0 : (goal - w + blank - 1) / blank; };
  QString result;
  QString heading;
  int headingWidth = 0;
  for (qsizetype r = 1; r < rows.size(); ++r) {
    QString line;
    int lineWidth = 0;
    for (int c = 0; c < cols; ++c) {
      if (r == 1) {
        heading += rows[0].value(c);
        headingWidth += cellWidth[0][c];
      }
      line += rows[r].value(c);
      lineWidth += cellWidth[r][c];
      const int k = blanksTo(lineWidth, targetWidth[c]);
      line += blanks(k);
      lineWidth += k * blank;
      // The heading is built alongside the first row and padded to 100 units beyond that row's
      // width at each column; later rows do not change it.
      if (r == 1) {
        const int h = blanksTo(headingWidth, lineWidth + 100);
        heading += blanks(h);
        headingWidth += h * blank;
      }
    }
    if (r == 1) result = heading + QLatin1Char('\r');
    result += line + QLatin1Char('\r');
  }
  return result;
}

std::optional<QString> viewerWebAddress(const QString& cellText) {
  const QString t = cellText.trimmed();
  // The length test looks at the cell before trimming, the empty test after it.
  if (t.isEmpty() || cellText.size() <= 3) return std::nullopt;
  const QString head = t.left(4).toUpper();
  if (head != QLatin1String("HTTP") && head != QLatin1String("WWW.")) return std::nullopt;
  QString address = t;
  if (head == QLatin1String("WWW.")) address = QLatin1String("http://") + t;
  const QUrl url(address, QUrl::StrictMode);
  if (!isWebAddress(url)) return std::nullopt;
  return address;
}

int viewerPortAnswer(const QString& answer) {
  const double v = fmt::val(trimBlanks(answer));
  // The range is tested before the conversion, so a huge number never reaches toInteger, and again
  // after it because rounding can leave the range: 255.7 passes here but rounds to 256 and gives
  // 0, as does 0.4.
  if (!(v > 0 && v < kMaxModemPort + 1)) return 0;
  const int n = fmt::toInteger(v);
  return n >= 1 && n <= kMaxModemPort ? n : 0;
}

// A stored number out of range counts as no port too: 300 gives 0 in viewerPortAnswer and so port
// 1 here.
int viewerStoredPort(const QString& stored) {
  const int n = viewerPortAnswer(stored);
  return n == 0 ? 1 : n;
}

}  // namespace qm
