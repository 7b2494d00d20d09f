#include "todolist/todoprint.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/pointer.h"
#include "platform/print/printlayout.h"

namespace qm {

using namespace todoprint;

namespace {

const QString kTitle = QStringLiteral("Project Timeline/To Do List");

// Prints text centred at x on the line at y; the position is left on that line.
void centredAt(PrintLayout& layout, const QString& text, double x, double y) {
  if (text.isEmpty()) return;
  layout.setCurrentX(x - layout.textWidth(text) / 2);
  layout.setCurrentY(y);
  layout.printLine(text);
}

void rule(PrintLayout& layout, double y) {
  const double pw = layout.pageWidth();
  layout.drawLine(Margin, y, pw - Margin, y);
}

void pageHeader(PrintLayout& layout, const ToDoPrintOptions& o) {
  const double pw = layout.pageWidth();
  const double b = layout.pageHeight() - 2 * Margin;
  const bool rules = !o.gridLinesOff;
  const double s = o.font.size;
  double y = HeaderTop;
  if (rules) {
    rule(layout, y);
    layout.drawLine(Margin, y, Margin, b);
    layout.drawLine(pw - Margin, y, pw - Margin, b);
  }
  layout.setFontSize(s + 2);
  centredAt(layout, kTitle, pw / 2, y);
  y += layout.lineHeight();
  layout.setCurrentY(y);
  PrintToDoAsOfLine(layout, o);
  y = layout.currentY();
  if (rules) {
    rule(layout, y);
    for (double at : SeparatorsAt) layout.drawLine(pw / at, y, pw / at, b);
  }
  y += 30;
  layout.setFontSize(s);
  centredAt(layout, QStringLiteral("To Do Item"), pw / ItemHeadingAt, y);
  centredAt(layout, QStringLiteral("To Do Date"), pw / ToDoDateAt, y);
  centredAt(layout, QStringLiteral("Actual Date"), pw / ActualDateAt, y);
  centredAt(layout, QStringLiteral("Next Review Date"), pw / ReviewDateAt, y);
  y += layout.lineHeight();
  if (rules) {
    rule(layout, y);
    rule(layout, b);
  }
  layout.setCurrentX(Margin);
  layout.setCurrentY(y + 100);
}

}  // namespace

void PrintToDoAsOfLine(PrintLayout& layout, const ToDoPrintOptions& o) {
  const double y = layout.currentY();
  layout.setFontSize(o.font.size - 2);
  const double h = layout.lineHeight();
  if (!o.asOfDateOff)
    centredAt(layout, QStringLiteral("As of  ") + fmt::formatDate(o.today, u"mmmm dd, yyyy"), layout.pageWidth() / 2,
              y);
  // With the line off an empty line keeps the layout below where it would be.
  layout.setCurrentX(Margin);
  layout.setCurrentY(y + h);
}

void PrintToDoList(PrintLayout& layout, const QList<ToDoRow>& rows, const ToDoPrintOptions& o) {
  layout.setMargins(Margin, Margin, Margin, Margin);
  layout.startDoc();
  FontSpec f;
  f.name = o.font.name;
  f.size = o.font.size;
  f.bold = o.font.bold;
  f.italic = o.font.italic;
  f.underline = o.font.underline;
  f.strikethru = o.font.strikethru;
  layout.setFont(f);
  layout.setTextColour(o.font.colour);
  layout.setPenColour(o.font.colour);
  layout.setMargins(Margin, Margin, Margin, Margin);

  const double pw = layout.pageWidth();
  const double b = layout.pageHeight() - 2 * Margin;
  const double t = b - 2 * layout.textWidth(QStringLiteral("P"));

  const qsizetype n = std::min<qsizetype>(rows.size(), ToDoListFile::Rows);
  for (qsizetype r = 0; r < n; ++r) {
    const ToDoRow& row = rows[r];
    const QString& item = row.item();
    if (item.isEmpty()) continue;
    layout.setFontSize(o.font.size);
    // The item prints whole in the field its first 45 characters take: smaller or wrapped
    // when it is longer.
    const double field = layout.textWidth(item.left(ItemPlaces));
    const double height = layout.columnHeight(item, field);
    // A row must also fit above the bottom margin, or the layout would break it in two.
    const double limit = std::min(t, b + Margin - height);
    for (;;) {
      if (layout.currentY() <= TopZone) pageHeader(layout, o);
      // Every page takes at least one row, so a header that fills the page cannot loop.
      if (layout.admitRow(limit)) break;
      layout.newPage();
    }
    layout.setFontSize(o.font.size);
    const double y = layout.currentY();
    layout.printInColumn(ItemX, y, field, item);
    centredAt(layout, row.toDoDate(), pw / ToDoDateAt, y);
    centredAt(layout, row.actualDate(), pw / ActualDateAt, y);
    centredAt(layout, row.reviewDate(), pw / ReviewDateAt, y);
    layout.setCurrentX(Margin);
    layout.setCurrentY(y + height);
  }
  layout.endDoc();
  showDefaultPointer();
}

}  // namespace qm
