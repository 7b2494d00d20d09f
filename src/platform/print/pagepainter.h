#pragma once
// The one painter of printouts: it draws a page of a PrintDocument onto the preview, a
// printer, a PDF file or a picture. Guide lines and anything else of the preview are not
// its business: what it draws is what goes on paper.
#include <QImage>
#include <QString>

#include "platform/print/pagemodel.h"

class QPainter;
class QPrinter;

namespace qm {

// Draws page index (0-based) with the painter's units as twips, the origin at the
// paper's top left corner. The page's white paper is not filled.
void paintPage(QPainter& painter, const PrintDocument& doc, int index);

// The page as a picture at dpi dots an inch, on white; a null image when there is no
// such page.
QImage renderPageImage(const PrintDocument& doc, int index, double dpi);

enum class PrintResult {
  Printed,         // printed, or the PDF file written
  Cancelled,       // the user cancelled the print dialog or the output's progress
  NothingToPrint,  // the document has no page
  Failed,          // no printer, or the job could not be started or was refused; the
                   // PDF file could not be written
};

// An output of more pages than this shows a progress dialog (Dialogs::progress) with the
// page count and a Cancel button, and lets the windows repaint after every page. Cancel
// stops the output after the page being drawn.
inline constexpr int ProgressAfterPages = 5;

// Writes every page into a PDF file, through a temporary file that replaces path only when
// the whole document is written: a failed or cancelled output leaves no part-written file
// and any old file whole.
PrintResult writePdf(const PrintDocument& doc, const QString& path);

// Prints the pages of the printer's page range (all pages when it sets none) on a printer
// already set up (a print dialog may have chosen it), on the document's paper and
// orientation. A cancelled output ends the job with the pages drawn so far; printed into
// a file, the part-written file is removed.
PrintResult printDocument(const PrintDocument& doc, QPrinter& printer);

}  // namespace qm
