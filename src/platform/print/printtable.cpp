/*
 * Builds a table from a column format, headings and body texts, and lets its cells be changed
 * afterwards. The constructor settles the grid: the format gives alignments and widths, headings
 * go into row 0 and the body follows from row 1. The cell setters pass a small function to
 * forCells(), which turns row and column numbers into cells, while widths and heights are set on
 * columns and rows directly. Rows count from 0 and columns from 1, and a setter given a number
 * outside the table changes nothing.
 */
#include "platform/print/printtable.h"

#include <QRegularExpression>

namespace qm {

// Gives twips: "1.5in" is 2160, "2.54cm" is 1440, and a bare "720" or "720tw" is 720. Text that
// does not match, such as a negative number, an unknown unit or "1." with no digit after the
// point, gives 0.
double PrintTable::parseLength(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^\\s*([0-9]*\\.?[0-9]+)\\s*(in|cm|mm|pt|tw)?\\s*$"),
                                     QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(text);
  if (!m.hasMatch()) return 0;
  const double v = m.captured(1).toDouble();
  const QString unit = m.captured(2).toLower();
  if (unit == u"in") return v * TwipsPerInch;
  if (unit == u"cm") return v * TwipsPerInch / 2.54;
  if (unit == u"mm") return v * TwipsPerInch / 25.4;
  if (unit == u"pt") return v * TwipsPerPoint;
  return v;
}

// The format "<1in|^720|>" makes three columns: left at 1440 twips, centred at 720, and right with
// width 0. An empty format still makes one column, because splitting an empty text gives one empty
// part.
PrintTable::PrintTable(const QString& format, const QString& header, const QList<QStringList>& body) {
  const QStringList formats = format.split(u'|');
  columns_.resize(size_t(formats.size()));
  for (qsizetype i = 0; i < formats.size(); ++i) {
    QString f = formats[i].trimmed();
    Column& c = columns_[size_t(i)];
    if (!f.isEmpty()) {
      if (f[0] == u'<' || f[0] == u'^' || f[0] == u'>') {
        c.alignment = (f[0] == u'<' ? Qt::AlignLeft : f[0] == u'^' ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignTop;
        // The mark must go before the rest is read as a length, or parseLength() would find no
        // match and give 0.
        f.remove(0, 1);
      }
      c.width = parseLength(f);
    }
  }
  // An empty header is not split: that would give one empty heading and count as a heading row.
  const QStringList headings = header.isEmpty() ? QStringList() : header.split(u'|');
  hasHeading_ = !headings.isEmpty();
  // A heading or body row with more texts than the format has columns widens the table.
  qsizetype cols = qsizetype(columns_.size());
  cols = std::max(cols, headings.size());
  for (const QStringList& r : body) cols = std::max(cols, r.size());
  columns_.resize(size_t(cols));

  // Row 0 is made even without headings, so body row r is always row r + 1 here. Every row gets
  // the full number of cells; a short body row leaves its last ones without text.
  rows_.resize(size_t(body.size()) + 1);
  for (Row& r : rows_) r.cells.resize(size_t(cols));
  for (qsizetype c = 0; c < headings.size(); ++c) rows_[0].cells[size_t(c)].text = headings[c];
  for (qsizetype r = 0; r < body.size(); ++r)
    for (qsizetype c = 0; c < body[r].size(); ++c) rows_[size_t(r + 1)].cells[size_t(c)].text = body[r][c];
}

// Calls f on one cell, or on a whole row, column or table when AllRows or AllColumns is given.
// AllRows with column 2 in a table of 4 rows reaches the second cell of rows 0 to 3, row 0
// included.
template <typename F>
void PrintTable::forCells(int row, int column, F&& f) {
  const int rows = int(rows_.size());
  const int cols = int(columns_.size());
  // An index outside the table sets nothing.
  if (row != AllRows && (row < 0 || row >= rows)) return;
  if (column != AllColumns && (column < 1 || column > cols)) return;
  const int r1 = row == AllRows ? 0 : row, r2 = row == AllRows ? rows - 1 : row;
  const int c1 = column == AllColumns ? 1 : column, c2 = column == AllColumns ? cols : column;
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) f(rows_[size_t(r)].cells[size_t(c - 1)]);
}

// The pointer leads into the table's own cells, so it must not outlive the table; a place outside
// the grid gives null.
const PrintTable::Cell* PrintTable::cell(int row, int column) const {
  if (row < 0 || row >= int(rows_.size()) || column < 1 || column > int(columns_.size())) return nullptr;
  return &rows_[size_t(row)].cells[size_t(column - 1)];
}

QString PrintTable::text(int row, int column) const {
  const Cell* c = cell(row, column);
  return c ? c->text : QString();
}

void PrintTable::setText(int row, int column, const QString& text) {
  forCells(row, column, [&](Cell& c) { c.text = text; });
}

void PrintTable::setColumnWidth(int column, double twips) {
  const int cols = int(columns_.size());
  // AllColumns is tested before the range, so it is never taken for a column number. A negative
  // width becomes 0.
  if (column == AllColumns) {
    for (Column& c : columns_) c.width = std::max(0.0, twips);
  } else if (column >= 1 && column <= cols) {
    columns_[size_t(column - 1)].width = std::max(0.0, twips);
  }
}

void PrintTable::setRowHeight(int row, double twips) {
  const int rows = int(rows_.size());
  if (row == AllRows) {
    for (Row& r : rows_) r.height = std::max(0.0, twips);
  } else if (row >= 0 && row < rows) {
    rows_[size_t(row)].height = std::max(0.0, twips);
  }
}

void PrintTable::setAlignment(int row, int column, Qt::Alignment a) {
  forCells(row, column, [&](Cell& c) { c.alignment = a; });
}
void PrintTable::setFontName(int row, int column, const QString& name) {
  forCells(row, column, [&](Cell& c) { c.fontName = name; });
}
void PrintTable::setFontSize(int row, int column, double points) {
  // The size is stored as given; no range is applied here.
  forCells(row, column, [&](Cell& c) { c.fontSize = points; });
}
void PrintTable::setBold(int row, int column, bool on) {
  forCells(row, column, [&](Cell& c) { c.bold = on; });
}
void PrintTable::setItalic(int row, int column, bool on) {
  forCells(row, column, [&](Cell& c) { c.italic = on; });
}
void PrintTable::setUnderline(int row, int column, bool on) {
  forCells(row, column, [&](Cell& c) { c.underline = on; });
}
void PrintTable::setStrikethru(int row, int column, bool on) {
  forCells(row, column, [&](Cell& c) { c.strikethru = on; });
}
void PrintTable::setTextColour(int row, int column, const QColor& colour) {
  forCells(row, column, [&](Cell& c) { c.textColour = colour.rgba(); });
}
void PrintTable::setBackColour(int row, int column, const QColor& colour) {
  forCells(row, column, [&](Cell& c) { c.backColour = colour.rgba(); });
}

}  // namespace qm
