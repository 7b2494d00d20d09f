#pragma once
// The one painter of printouts: it draws a page of a PrintDocument onto the preview, a
// printer, a PDF file or a picture. Guide lines and anything else of the preview are not
// its business: what it draws is what goes on paper.
#include <QImage>
#include <QMarginsF>
#include <QString>
#include <QTransform>

#include "platform/print/pagemodel.h"

class QPainter;
class QPrinter;

namespace qm {

// The room every printout keeps from each edge of the paper (twips): a quarter inch, where
// many printers cannot print; a PDF and the preview keep it too, so they show what paper gets.
inline constexpr double EdgeRoom = TwipsPerInch / 4;
inline const QMarginsF EdgeRoomMargins(EdgeRoom, EdgeRoom, EdgeRoom, EdgeRoom);

// The margins a document's pages are kept inside on a device that cannot print within
// unprintable (twips) of the paper's edges (none: a PDF, the preview, a picture): the edge
// room, or more on a side where the device's margin is wider. A document that keeps its own
// margins (PrintDocument::keepsMargins) is kept inside the device's margins alone.
QMarginsF keptMargins(const PrintDocument& doc, const QMarginsF& unprintable = {});

// The rectangle of everything page index draws (twips, from the paper's top left): text by
// its line box and its ink, lines and outlines with their pen; empty for an empty page or no
// such page.
QRectF drawnBounds(const PrintDocument& doc, int index);

// Where page index goes on the paper: unchanged when what it draws lies inside the paper less
// keptMargins; else scaled about the centre of that area, by the largest factor that brings
// it inside, so a layout that runs to the paper's edge is printed whole and centred as laid.
QTransform pagePlacement(const PrintDocument& doc, int index, const QMarginsF& unprintable = {});

// Draws page index (0-based) with the painter's units as twips, the origin at the paper's
// top left corner, placed by pagePlacement. The page's white paper is not filled.
void paintPage(QPainter& painter, const PrintDocument& doc, int index, const QMarginsF& unprintable = {});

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

// The margins of the paper where a printer cannot print (twips), as its driver tells them.
QMarginsF unprintableMargins(const QPrinter& printer);

// Prints the pages of the printer's page range (all pages when it sets none) on a printer
// already set up (a print dialog may have chosen it), on the document's paper and
// orientation, inside its unprintable margins. A cancelled output ends the job with the pages drawn so far; printed
// into a file, the part-written file is removed.
PrintResult printDocument(const PrintDocument& doc, QPrinter& printer);

}  // namespace qm
