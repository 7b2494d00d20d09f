#pragma once
// A table for a printout: a heading row and body rows of text in columns, with settings
// for every cell, a row, a column or one cell. The layout places it at its current
// vertical position (PrintLayout::addTable), centred between the margins, running over
// pages with the heading row repeated.
//
// Rows count from the heading row 0; body rows are 1 to bodyRowCount(). Columns count from
// 1. AllRows or AllColumns in place of an index means every row (heading included) or
// every column.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/print/pagemodel.h"

namespace qm {

class PrintTable {
 public:
  static constexpr int AllRows = -1;
  static constexpr int AllColumns = -1;

  // format: one entry per column, separated by "|"; an entry may start with "<" (left),
  // "^" (centre) or ">" (right) and give the column width in twips or with a unit
  // ("1.12in", "2.5cm", "30mm", "72pt"); an empty entry takes the default alignment
  // (left) and a share of the room the other columns leave. header: the heading texts
  // separated by "|" (no heading row when empty). body: the body rows, each a list of
  // column texts (missing texts are empty).
  PrintTable(const QString& format, const QString& header, const QList<QStringList>& body);

  int columnCount() const { return int(columns_.size()); }
  int bodyRowCount() const { return int(rows_.size()) - 1; }
  bool hasHeading() const { return hasHeading_; }

  QString text(int row, int column) const;
  void setText(int row, int column, const QString& text);

  // Width of a column (twips; 0 or less gives it back its share of the room).
  void setColumnWidth(int column, double twips);
  // Least height of a row (twips); a row is always tall enough for its text.
  void setRowHeight(int row, double twips);
  void setAlignment(int row, int column, Qt::Alignment a);
  void setFontName(int row, int column, const QString& name);
  void setFontSize(int row, int column, double points);
  void setBold(int row, int column, bool on);
  void setItalic(int row, int column, bool on);
  void setUnderline(int row, int column, bool on);
  void setStrikethru(int row, int column, bool on);
  void setTextColour(int row, int column, const QColor& c);
  void setBackColour(int row, int column, const QColor& c);

  // What a cell holds and how it is set; unset fields take the layout's font and colour
  // at the moment the table is placed.
  struct Cell {
    QString text;
    std::optional<QString> fontName;
    std::optional<double> fontSize;
    std::optional<bool> bold, italic, underline, strikethru;
    std::optional<QRgb> textColour;
    std::optional<QRgb> backColour;
    std::optional<Qt::Alignment> alignment;
  };
  struct Column {
    double width = 0;  // 0: a share of the room
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
  };
  struct Row {
    double height = 0;
    std::vector<Cell> cells;  // one per column
  };

  const Cell* cell(int row, int column) const;
  const Column& column(int column) const { return columns_[size_t(column - 1)]; }
  const Row& row(int row) const { return rows_[size_t(row)]; }

  // A length as a table format writes it: twips, or a number with "in", "cm", "mm" or "pt".
  static double parseLength(const QString& text);

 private:
  template <typename F>
  void forCells(int row, int column, F&& f);

  std::vector<Column> columns_;
  std::vector<Row> rows_;  // rows_[0] is the heading row (empty when there is none)
  bool hasHeading_ = false;
};

}  // namespace qm
