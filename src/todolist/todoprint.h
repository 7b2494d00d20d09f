#pragma once
// The "Project Timeline/To Do List" printout: the used rows of the to-do list with their
// three dates, the title, the "As of" line and the column headings repeated on every page,
// with or without rules. Positions are twips on the page, the columns proportional to the
// page width so that portrait and landscape both work.
#include <QDate>
#include <QList>

#include "files/todolistfile.h"
#include "platform/dialogs.h"

namespace qm {

class PrintLayout;

struct ToDoPrintOptions {
  FontChoice font;  // the printer font
  bool gridLinesOff = false;
  bool asOfDateOff = false;
  QDate today;
};

// The fixed geometry of the printout.
namespace todoprint {
inline constexpr double Margin = 100;
inline constexpr double HeaderTop = 400;      // Y0
inline constexpr double TopZone = 500;        // a position at or above it: the page is still empty
inline constexpr double ItemX = 360;          // left margin + 260
inline constexpr int ItemPlaces = 45;         // the item's field: the width of its first 45 characters
inline constexpr double ItemHeadingAt = 5.2;  // headings and dates centred at PW / these
inline constexpr double ToDoDateAt = 1.995;
inline constexpr double ActualDateAt = 1.45;
inline constexpr double ReviewDateAt = 1.124;
inline constexpr double SeparatorsAt[4] = {2.45, 1.685, 1.274, 1.266};
}  // namespace todoprint

// Lays the rows whose item is not empty into a new document of the layout.
void PrintToDoList(PrintLayout& layout, const QList<ToDoRow>& rows, const ToDoPrintOptions& options);
// The header's date line: "As of  " and the date centred, or an empty line when it is off.
void PrintToDoAsOfLine(PrintLayout& layout, const ToDoPrintOptions& options);

}  // namespace qm
