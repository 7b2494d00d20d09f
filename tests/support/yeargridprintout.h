#pragma once
// What the tests of the year-grid printouts (the budget and the leave trackers) share: the
// printer font they print in, a text of a page, and the lines a page draws: the rules across
// the whole table and the column separators.
#include <QColor>
#include <QString>
#include <variant>
#include <vector>

#include "platform/dialogs.h"
#include "platform/print/pagemodel.h"

namespace qm::test {

// Times New Roman 14 in navy.
inline FontChoice printerFont() {
  FontChoice f;
  f.name = QStringLiteral("Times New Roman");
  f.size = 14;
  f.colour = QColor(0, 0, 128);
  return f;
}

// The first text run of a page that reads text, nullptr without one.
inline const TextRun* findRun(const PrintDocument& doc, int page, const QString& text) {
  return doc.findTextRun(page, text);
}

// The horizontal lines of a page that run across the whole table, from its left edge (10).
inline std::vector<LineOp> linesAcross(const PrintDocument& doc, int page) {
  std::vector<LineOp> out;
  for (const PageOp& op : doc.page(page)->ops)
    if (const auto* l = std::get_if<LineOp>(&op))
      if (l->from.y() == l->to.y() && l->from.x() == 10) out.push_back(*l);
  return out;
}

// How many vertical lines a page draws.
inline int verticalLines(const PrintDocument& doc, int page) {
  int n = 0;
  for (const PageOp& op : doc.page(page)->ops)
    if (const auto* l = std::get_if<LineOp>(&op)) n += l->from.x() == l->to.x();
  return n;
}

}  // namespace qm::test
