#pragma once
// The two printouts of the record viewers, laid into a print layout from the grid's texts:
// the list report of the view on show (one or two columns; address views as small address
// blocks, optionally with the telephone) and the complete report of every item, one section
// an item. Both place every text at its own position and break their own pages.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "files/records.h"
#include "frame/programstate.h"

namespace qm {

class PrintLayout;

// The list report's inputs: the grid and the screen's print options.
struct ListReport {
  RecordKind kind = RecordKind::Contact;
  QString title;             // the title panel's caption; " List" is added
  bool address = false;      // the four-column address view
  QList<QStringList> rows;   // grid rows from 0 (the headings)
  int rowCount = 0;          // RowCount: the listed rows 1..rowCount
  QStringList telephones;    // entry r: the telephone of grid row r
  int printOptionsCode = 3;  // 1 date line, 2 heading rule, 10 telephone lines
  int layoutChoice = 2;      // 1 one column, 2 two columns
  bool gridLines = true;     // ViewerGridLinesOff 0
  QDate today;
};

// One section of the complete report: an item's heading and the grid rows from row 1.
struct CompleteReportSection {
  QString heading;
  bool address = false;
  QList<QStringList> rows;  // grid rows 1 and on
  int count = 0;            // rows with a name, as counted from row 1
};

struct CompleteReport {
  RecordKind kind = RecordKind::Contact;
  QList<CompleteReportSection> sections;
  bool asOfDate = true;  // "Print 'As of' date on each page"
  bool gridLines = true;
  QDate today;
};

// The widest address line of the listed rows in the layout's current font ("Test" at least).
QString MeasureWidestAddressLine(const PrintLayout& layout, const ListReport& report);

// Both lay the whole document out afresh with the page margins at 0, in the printer font
// (a colour that is no number leaves the layout's colour).
void LayListReport(PrintLayout& layout, const PrinterFont& font, const ListReport& report);
void LayOutCompleteReport(PrintLayout& layout, const PrinterFont& font, const CompleteReport& report);

}  // namespace qm
