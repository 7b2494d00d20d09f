#pragma once
// The one record of program-wide state: values that cross screens and the few working
// values a screen keeps between its own handlers. Every field starts zero or empty.
#include <QString>
#include <QVariant>

#include "platform/dialogs.h"

namespace qm {

// The current printer font of every print preview: seven values of any kind.
struct PrinterFont {
  QVariant PrinterFontName;  // text
  QVariant PrinterFontSize;  // points: a number, or a text such as "12"
  QVariant PrinterFontBold;  // truth values
  QVariant PrinterFontItalic;
  QVariant PrinterFontUnderline;
  QVariant PrinterFontStrikethru;
  QVariant PrinterFontColour;  // colour number

  // The font as a dialog or a layout uses it; an empty name or a size that is not a
  // number gives the defaults named.
  FontChoice toChoice(const QString& defaultName = QStringLiteral("Times New Roman"), double defaultSize = 12) const;
  void setFrom(const FontChoice& f);
};

// The size the Start Screen and the screens it opens take: the whole screen (maximized) or
// the smaller display.
enum class DisplaySize { FullScreen, Smaller };

struct ProgramState {
  // Values that cross screens.
  DisplaySize DisplayMode = DisplaySize::FullScreen;
  qint16 SectionSelector = 0;     // tab handed back to the work area
  qint16 BackupCategoryCode = 0;  // even: back up a category, next odd: restore it
  qint16 BackupMode = 0;          // 0 backup, 99 restore
  qint16 BackupYear = 0;          // the year of a year-file category
  QVariant BackgroundColour;      // Long colour number once the Start Screen has loaded
  qint16 EntryViewMode = 0;       // record screens: 0 entry, 1 view
  PrinterFont PrinterFontSettings;
  QString PendingPanelColour;
  QString LastPropagatedPanelColour;
  bool PicturePageNoticeShown = false;
  bool SplashShown = false;

  // Working values of one screen or family of screens.
  qint16 PreviewNormalWidth = 0;  // twips
  qint16 PreviewNormalLeft = 0;
  QVariant PrintOptionsCode;
  qint16 PrintLayoutChoice = 0;
  qint16 FuelTrackerPrintSwitch = 0;
  qint16 AsOfDateOff = 0;
  qint16 GridLinesOff = 0;
  QString PrintTitleText;
  QString PrintLineText;
  QString PrintPositionText;
  qint16 SharedWorkInteger = 0;
  QString VehicleFileDateStyle;
  qint16 PhotoToolbarFlag = 0;
};

// The instance of the run.
ProgramState& programState();

}  // namespace qm
