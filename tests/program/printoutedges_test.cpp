// Every printout the program lays out stays a quarter inch inside the paper's edges on a PDF
// and on the page picture, each layout scaled as a whole where it runs nearer; the document
// printouts keep the margins they are laid with.
#include <QImage>

#include "budget/budgetprintout.h"
#include "calendar/calendarrules.h"
#include "docimages/photoprintlayout.h"
#include "leave/leaveprintout.h"
#include "planner/plannerprint.h"
#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"
#include "records/recordprint.h"
#include "support/fixture.h"
#include "support/pageink.h"
#include "todolist/todoprint.h"
#include "vehiclehistory/actionreport.h"
#include "vehiclehistory/vehicleprintout.h"
#include "viewers/viewerreports.h"

namespace qm {
namespace {

// Bare calls give size 12; the budget, leave and vehicle printouts ask for 14.
FontChoice fontChoice(double size = 12) {
  FontChoice f;
  f.name = QStringLiteral("Times New Roman");
  f.size = size;
  return f;
}

// A type of its own beside FontChoice, taken by the list, report, information sheet and employee
// worksheet layouts. No call below passes a size, so these are all laid at 14.
PrinterFont printerFont(double size = 14) {
  PrinterFont f;
  f.PrinterFontName = QStringLiteral("Times New Roman");
  f.PrinterFontSize = size;
  f.PrinterFontColour = 0;
  return f;
}

// A telephone list of n firms in one or two columns, with the telephone lines.
ListReport telephoneList(int n, int columns) {
  ListReport r;
  r.title = QStringLiteral("Business Phone");
  r.rows.append({QStringLiteral("Name"), QStringLiteral("Bus. Phone")});
  for (int i = 1; i <= n; ++i)
    r.rows.append(
        {QStringLiteral("Northwestern Office Supply Firm %1, ").arg(i), QStringLiteral("(555) 010-%1").arg(i)});
  // rows holds n + 1 entries, the heading row first, while rowCount counts the firms alone: for n
  // = 80 there are 81 rows and a rowCount of 80.
  r.rowCount = n;
  r.layoutChoice = columns;
  r.printOptionsCode = 13;
  // A fixed day, so the pages do not change with the day the test runs.
  r.today = QDate(2014, 1, 5);
  return r;
}

// Like telephoneList, but with four columns to a row and the numbers kept in a list of their own.
// rows and telephones run in step by index, so whatever adds to one must add to the other.
ListReport addressList(int n) {
  ListReport r;
  r.title = QStringLiteral("Address");
  r.address = true;
  r.rows.append({QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Address Line 2"),
                 QStringLiteral("City, State, Zip Code")});
  // The empty entry stands beside the heading row. Without it the number of firm 1 would lie at
  // index 0 while its row lies at index 1.
  r.telephones.append(QString());
  for (int i = 1; i <= n; ++i) {
    r.rows.append({QStringLiteral("Firm %1, ").arg(i), QStringLiteral("%1 Main Street").arg(i),
                   QStringLiteral("Suite 100"), QStringLiteral("Springfield, IL, 62701")});
    r.telephones.append(QStringLiteral("(555) 010-0100"));
  }
  r.rowCount = n;
  r.printOptionsCode = 13;
  r.today = QDate(2014, 1, 5);
  return r;
}

using PrintoutEdgesTest = test::QmTest;

// Builds one filled source for each kind of printout, then lays every case in both orientations
// and measures each page twice: by the bounds of what was drawn, once placed on the paper, and by
// the ink of the rendered page.
TEST_F(PrintoutEdgesTest, EveryPrintoutLiesAQuarterInchInsideThePaper) {
  BudgetYearData budget;
  // Column 0 of a row is the item's name and columns 1 to 12 are its months. Sixty rows of
  // 12345.67 make 740740.20 a month, the expenses set below, and an income of 1000.00 less that
  // gives the balance of -739740.20.
  for (int r = 0; r < 60; ++r) {
    budget.cells[size_t(r)][0] = QStringLiteral("Office expense item %1").arg(r + 1);
    for (int m = 1; m <= 12; ++m) budget.cells[size_t(r)][size_t(m)] = QStringLiteral("12345.67");
  }
  BudgetPrintSource budgetSource;
  budgetSource.year = QStringLiteral("2014");
  budgetSource.today = QDate(2014, 3, 5);
  // The source holds the address of budget, not a copy, so budget has to outlive the last case
  // laid from it. The leave and calendar sources point at their data in the same way.
  budgetSource.data = &budget;
  for (int m = 0; m < 12; ++m) {
    budgetSource.expenses[size_t(m)] = QStringLiteral("740740.20");
    budgetSource.incomes[size_t(m)] = QStringLiteral("1000.00");
    budgetSource.balances[size_t(m)] = QStringLiteral("-739740.20");
  }
  TotalsPrintSource totals;
  totals.year = QStringLiteral("2014");
  totals.today = QDate(2014, 3, 5);
  // One item over twelve months comes to 12 x 12345.67 = 148148.04, given both as text and as a
  // number.
  for (int r = 0; r < 40; ++r)
    totals.rows.push_back({QStringLiteral("Office expense item %1").arg(r + 1), QStringLiteral("148148.04"),
                           QStringLiteral("2.50 "), 148148.04});
  totals.captions = {QStringLiteral("Total Expenses: "), QStringLiteral("Total Income: "), QStringLiteral("Balance: ")};
  // These follow from the monthly figures: 12 x 740740.20 = 8,888,882.40 of expenses, 12 x 1000.00
  // = 12,000.00 of income, and the difference as the balance.
  totals.totals = {QStringLiteral("$8,888,882.40"), QStringLiteral("$12,000.00"), QStringLiteral("-$8,876,882.40")};
  totals.percents = {QStringLiteral("100.00%"), QStringLiteral("0.14%"), QStringLiteral("-99.86%")};
  totals.basisText = QStringLiteral("% = Item Totals divided by Total Expenses");

  std::vector<LeaveRow> leave(30);
  for (size_t r = 0; r < leave.size(); ++r) {
    leave[r][0] = QStringLiteral("Employee Name Number %1").arg(r + 1);
    for (size_t c = 1; c < leave[r].size(); ++c) leave[r][c] = QStringLiteral("99.5");
  }
  LeavePrintSource leaveSource{QStringLiteral(" Employee Sick Leave Tracker For 2014"), QDate(2014, 3, 5), &leave};

  QList<ToDoRow> todo;
  for (int i = 0; i < 70; ++i) {
    ToDoRow row;
    row.items = {QStringLiteral("Call the supplier about the order of the month %1").arg(i), "01/05/2014", "01/06/2014",
                 "", "01/07/2014"};
    todo.append(row);
  }
  ToDoPrintOptions todoOptions{fontChoice(), false, false, QDate(2014, 1, 5)};

  PlannerMonthPrint month{QDate(2014, 1, 1), QDate(2014, 1, 1), {}, true};
  for (int d = 1; d <= 31; ++d)
    month.rows.append(
        {PlannerDayLabel(d), "9:00 AM", QStringLiteral("Quarterly review with the whole staff %1").arg(d)});
  PlannerDayRows day;
  // The size of times bounds the loop for both arrays, so appointments needs at least as many
  // places.
  for (size_t s = 0; s < day.times.size(); ++s) {
    day.times[s] = QStringLiteral("9:00 AM");
    day.appointments[s] = QStringLiteral("Meeting with the accountant about the year");
  }

  CalendarMonth calendarMonth;
  for (int line = 1; line <= 5; ++line) calendarMonth.setLine(5, line, QStringLiteral("A line of the Sunday cell"));
  CalendarPageInput calendar;
  calendar.date = QDate(2014, 3, 5);
  calendar.month = &calendarMonth;

  PhotoPageInput photo;
  photo.picture = QImage(400, 300, QImage::Format_RGB32);
  // A new QImage holds undefined pixels; one solid colour makes the picture's whole area count as
  // ink.
  photo.picture.fill(Qt::red);
  // Fifteen units to a pixel both ways, 400 x 15 = 6000 and 300 x 15 = 4500, so the box has the
  // picture's own 4:3 shape.
  photo.pictureBox = QSizeF(6000, 4500);
  photo.title = QStringLiteral("Lease");
  photo.date = QStringLiteral("May 2");
  photo.printTitle = photo.printDate = true;
  photo.copies = 2;
  photo.font.PrinterFontName = QStringLiteral("Times New Roman");
  photo.font.PrinterFontSize = QStringLiteral("18");

  InformationSheet sheet;
  for (int i = 0; i < 30; ++i) sheet.boxes.append(QStringLiteral("Box text %1 of the record").arg(i));

  vehiclehistory::VehiclePrintSource vehicle;
  // The loops take their bounds from the arrays themselves, so every caption and every field
  // carries text whatever their number.
  for (size_t i = 0; i < vehicle.captions.size(); ++i) vehicle.captions[i] = QStringLiteral("Caption %1:").arg(i);
  for (size_t i = 0; i < vehicle.fields.size(); ++i) vehicle.fields[i] = QStringLiteral("Field text %1").arg(i);
  vehicle.listEntry = QStringLiteral("Fleet car number seven");
  for (auto& row : vehicle.schedule)
    row.cells = {"Change Oil and Filter", "3,000", "3", "42,000", "1/5/2014", "30", "-120", "1 mos."};
  vehicle.today = QDate(2014, 3, 5);

  // A name for the failure trace and the call that lays the printout. A new printout is covered by
  // adding one entry to the table.
  struct Case {
    const char* what;
    std::function<void(PrintLayout&)> lay;
  };
  // The lambdas that capture do so by reference and run further down in this same function, while
  // the sources above are still alive.
  const Case cases[] = {
      {"telephone list, one column", [](PrintLayout& l) { LayListReport(l, printerFont(), telephoneList(80, 1)); }},
      {"telephone list, two columns", [](PrintLayout& l) { LayListReport(l, printerFont(), telephoneList(80, 2)); }},
      {"address list with telephones", [](PrintLayout& l) { LayListReport(l, printerFont(), addressList(30)); }},
      {"complete report",
       [](PrintLayout& l) {
         CompleteReport r;
         r.today = QDate(2014, 1, 5);
         // Four sections of twenty firms, 80 lines in all. No heading row goes into rows here, so
         // count equals the number of rows, unlike in telephoneList.
         for (int s = 0; s < 4; ++s) {
           CompleteReportSection sec;
           sec.heading = QStringLiteral("Business Phone");
           for (int i = 0; i < 20; ++i) sec.rows.append({QStringLiteral("Firm %1, ").arg(i), QStringLiteral("555-01")});
           sec.count = 20;
           r.sections.append(sec);
         }
         LayOutCompleteReport(l, printerFont(), r);
       }},
      {"budget grid", [&](PrintLayout& l) { BuildBudgetPrintout(l, fontChoice(14), AllGridlines, budgetSource); }},
      {"budget totals", [&](PrintLayout& l) { BuildTotalsPrintout(l, fontChoice(14), totals); }},
      {"leave tracker", [&](PrintLayout& l) { BuildLeaveTrackerPrintout(l, fontChoice(14), 0, leaveSource); }},
      {"to-do list", [&](PrintLayout& l) { PrintToDoList(l, todo, todoOptions); }},
      {"planner month", [&](PrintLayout& l) { PrintPlannerMonth(l, fontChoice(), month); }},
      {"planner day, one column",
       [&](PrintLayout& l) { PrintPlannerDayOneColumn(l, fontChoice(), QDate(2014, 3, 5), day); }},
      {"planner day, two columns",
       [&](PrintLayout& l) { PrintPlannerDayTwoColumns(l, fontChoice(), QDate(2014, 3, 5), day); }},
      {"calendar page", [&](PrintLayout& l) { LayCalendarPage(l, calendar); }},
      {"document image page", [&](PrintLayout& l) { LayOutPhotoPage(l, photo); }},
      {"information sheet", [&](PrintLayout& l) { PrintInformationSheet(l, printerFont(), sheet); }},
      {"data worksheet", [](PrintLayout& l) { PrintDataWorksheet(l, printerFont(), RecordKind::Employee); }},
      {"vehicle printout",
       [&](PrintLayout& l) {
         vehiclehistory::BuildVehiclePrintout(l, fontChoice(14), {20, 5, true, false, true}, vehicle);
       }},
      {"vehicle data worksheet",
       [&](PrintLayout& l) { vehiclehistory::BuildDataWorksheet(l, fontChoice(14), vehicle.captions, false); }},
  };
  for (const Case& c : cases) {
    for (const bool landscape : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (landscape ? ", landscape" : ", portrait"));
      PrintLayout l;
      // Set before the printout is laid, on a layout made afresh for each round, so nothing
      // carries over from the case before.
      l.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
      c.lay(l);
      const auto doc = l.document();
      // Without this a printout that laid no page would pass, since the loop below would have
      // nothing to measure.
      ASSERT_GT(doc->pageCount(), 0);
      for (int p = 0; p < doc->pageCount(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const QSizeF size = doc->page(p)->size;
        const QRectF area = QRectF(QPointF(0, 0), size).marginsRemoved(EdgeRoomMargins);
        // drawnBounds is in the page's own coordinates; pagePlacement carries it to where the page
        // lands on the paper, any scaling included, and only that rectangle can be compared with
        // area.
        const QRectF placed = pagePlacement(*doc, p).mapRect(drawnBounds(*doc, p));
        // Half a unit of slack on each side lets a layout that ends exactly on the margin pass
        // despite rounding.
        EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(placed))
            << placed.left() << "," << placed.top() << " to " << placed.right() << "," << placed.bottom();
        // The same rule judged from the pixels, apart from the bounds computed above. At 72 dots
        // to the inch a quarter inch is 18 dots, so a band of 17 leaves one dot for the smoothing
        // of edges. The expected result is an empty text.
        EXPECT_EQ(test::inkNearEdge(renderPageImage(*doc, p, 72), 17), QString());
      }
    }
  }
}

}  // namespace
}  // namespace qm
