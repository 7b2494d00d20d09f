#pragma once
// The two printouts of the record screens, laid into a print layout: the information sheet
// of the shown record (heading, one line for each filled box, the picture at the top right
// of page 1 when asked for) and the blank data worksheet (the labels to fill in by hand).
#include <QImage>
#include <QStringList>

#include "files/records.h"
#include "frame/programstate.h"

namespace qm {

class PrintLayout;

enum class SheetPicture { None, Small, Large };

struct InformationSheet {
  RecordKind kind = RecordKind::Contact;
  QStringList boxes;  // the field boxes as they hold their texts
  SheetPicture picture = SheetPicture::None;
  QImage image;               // the picture; null when it could not be loaded
  int printLayoutChoice = 0;  // PrintLayoutChoice: 2 prints the second address lines bare
  int employeeLayout = 0;     // the employee screen's layout choice: 2 prints no field lines
};

// Distances of the text from the paper's edges (twips).
inline constexpr double kSheetSideDistance = 400;
inline constexpr double kSheetTopDistance = 400;
inline constexpr double kSheetBottomDistance = 600;

QString InformationSheetHeading(RecordKind kind, const QStringList& boxes);
// The picture's box on the paper for a size and orientation (twips).
QRectF SheetPictureBox(SheetPicture size, bool landscape);

// Both lay the document out afresh in the printer font. A colour that is no number leaves
// the layout's colour.
void PrintInformationSheet(PrintLayout& layout, const PrinterFont& font, const InformationSheet& sheet);
void PrintDataWorksheet(PrintLayout& layout, const PrinterFont& font, RecordKind kind);

}  // namespace qm
