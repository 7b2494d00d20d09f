/*
 * Lays out two documents on a PrintLayout: an information sheet filled from one record's box
 * texts, and a worksheet that prints the box labels without any data. Both clear the layout, apply
 * the printer font and set the margins before startDoc, then print from the top margin down to
 * endDoc. Position, margins and font live in the layout, so each step starts from what the one
 * before it left.
 */
#include "records/recordprint.h"

#include "platform/colour.h"
#include "platform/print/printlayout.h"

namespace qm {
namespace {

void applyFont(PrintLayout& l, const PrinterFont& pf) {
  const FontChoice f = pf.toChoice();
  l.setFont({f.name, f.size, f.bold, f.italic, f.underline, f.strikethru});
  bool ok = false;
  // The colour is read through text as a double, so a number in exponent form also parses; text
  // that is no number leaves the layout's colour unchanged.
  const double colour = pf.PrinterFontColour.toString().trimmed().toDouble(&ok);
  if (ok) l.setTextColour(colourFromNumber(qint64(colour)));
}

double printerSize(const PrinterFont& pf) { return pf.toChoice().size; }

void printCentred(PrintLayout& l, const QString& text) {
  const double x = l.pageWidth() / 2 - l.textWidth(text) / 2;
  // Text wider than the space starts at the left margin instead of left of it.
  l.setCurrentX(std::max(x, l.marginLeft()));
  l.printParagraph(text);
}

bool isSecondAddress(RecordKind kind, int box) { return box == 3 || (kind == RecordKind::Contact && box == 16); }

}  // namespace

QString InformationSheetHeading(RecordKind kind, const QStringList& boxes) {
  // A box missing from the list reads as empty, and only leading spaces are dropped: employee
  // boxes "Smith" and "  Ann" give "Information Sheet For Ann Smith".
  auto box = [&](int i) {
    QString t = i < boxes.size() ? boxes[i] : QString();
    qsizetype n = 0;
    while (n < t.size() && t[n] == u' ') ++n;
    return t.mid(n);
  };
  if (kind == RecordKind::Contact) return QStringLiteral("Information Sheet For ") + box(0);
  return QStringLiteral("Information Sheet For ") + box(1) + u' ' + box(0);
}

QRectF SheetPictureBox(SheetPicture size, bool landscape) {
  if (size == SheetPicture::None) return {};
  const double side = size == SheetPicture::Large ? 4320 : 2880;
  return QRectF(landscape ? 7200 : 5760, 1440, side, side);
}

void PrintInformationSheet(PrintLayout& l, const PrinterFont& pf, const InformationSheet& s) {
  const RecordLayout& rl = RecordLayout::of(s.kind);
  l.clear();
  applyFont(l, pf);
  l.setMargins(kSheetSideDistance, kSheetTopDistance, kSheetSideDistance, kSheetBottomDistance);
  l.startDoc();
  if (s.picture != SheetPicture::None && !s.image.isNull())
    l.drawPicture(s.image, SheetPictureBox(s.picture, l.isLandscape()));
  // Text starts from the top margin whether or not a picture was drawn.
  l.setCurrentX(l.marginLeft());
  l.setCurrentY(l.marginTop());
  const double size = printerSize(pf);
  l.printParagraph(QString());
  l.printParagraph(QString());
  printCentred(l, InformationSheetHeading(s.kind, s.boxes));
  l.setFontSize(size - 2);
  l.printParagraph(QString());
  const bool fieldLines = !(s.kind == RecordKind::Employee && s.employeeLayout == 2);
  if (fieldLines) {
    // Boxes 0 and 1 get no line here; the employee heading uses both, the contact heading only box
    // 0.
    for (int box = 2; box <= rl.commentsBox; ++box) {
      l.setCurrentX(l.marginLeft());
      const QString text = box < s.boxes.size() ? s.boxes[box] : QString();
      if (text.isEmpty()) continue;
      if (isSecondAddress(s.kind, box)) {
        // With choice 2 the indent stands in for a label and an all-blank line is dropped;
        // otherwise blanks still print after "Address:".
        if (s.printLayoutChoice == 2) {
          if (!text.trimmed().isEmpty()) l.printParagraph(QString(24, u' ') + text);
        } else {
          l.printParagraph(QStringLiteral("Address:  ") + text);
        }
        continue;
      }
      if (box == rl.commentsBox && s.picture != SheetPicture::None) {
        // Comments keep to the left half beside a large picture, but beside a small one only if
        // they start above this limit. On a portrait page 15840 high that is 4356, just past the
        // picture's bottom edge at 1440 + 2880 = 4320.
        const double limit = l.isLandscape() ? 0.37 : 0.275;
        if (s.picture == SheetPicture::Large || l.currentY() < limit * l.pageHeight())
          l.setMarginRight(l.pageWidth() / 2);
      }
      l.printParagraph(rl.boxLabel(box) + QStringLiteral("  ") + text);
      l.setMarginRight(kSheetSideDistance);
    }
  }
  l.endDoc();
}

void PrintDataWorksheet(PrintLayout& l, const PrinterFont& pf, RecordKind kind) {
  const RecordLayout& rl = RecordLayout::of(kind);
  QStringList labels;  // the screen's labels in order; the second address lines have none
  for (int box = 0; box < rl.boxCount; ++box) {
    const QString label = rl.boxLabel(box);
    if (!label.isEmpty()) labels.append(label);
  }
  l.clear();
  applyFont(l, pf);
  l.setMargins(kSheetSideDistance, kSheetTopDistance, kSheetSideDistance, kSheetTopDistance);
  l.startDoc();
  l.printLine(QString());
  l.setCurrentY(l.marginTop());
  const double size = printerSize(pf);
  l.setFontSize(size + 2);
  printCentred(l, QString::fromLatin1(kind == RecordKind::Contact ? "Business Contacts" : "Employee") +
                      QStringLiteral(" Data Worksheet"));
  l.setFontSize(size);
  l.printLine(QString());
  auto section = [&](const QString& text) {
    l.setFontBold(true);
    l.setFontUnderline(true);
    l.printLine(text);
    l.setFontBold(false);
    l.setFontUnderline(false);
    l.printLine(QString());
  };
  for (int i = 0; i < labels.size(); ++i) {
    if (kind == RecordKind::Contact) {
      if (i == 0) section(QStringLiteral("Company Information"));
      if (i != 1) {
        l.printLine(labels[i]);
        l.printLine(QString());
      }
      // Comes after label 11 has printed, so the second section begins with label 12. These are
      // positions in the list without gaps, not box numbers.
      if (i == 11) section(QStringLiteral("Contact Individual Information"));
    } else {
      l.printLine(labels[i]);
      l.printLine(QString());
      if (i == labels.size() - 1) l.printLine(QString());
    }
    l.setCurrentY(l.currentY() + 60);
  }
  l.endDoc();
}

}  // namespace qm
