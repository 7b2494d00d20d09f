#pragma once
// The settings store: small random-access files of fixed-length records in the program
// folder, one setting per record at a fixed number, and three one-item folder files.
// This header is the one place that knows which record holds which setting.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <array>

#include "platform/itemfile.h"

namespace qm {

struct SettingsFile {
  const char* name;
  int recordLength;
};

struct SettingRecord {
  SettingsFile file;
  int record;
  ItemKind kind;
};

// A pair of records holding a print panel's font name and size (values of any kind).
struct PrinterFontRecords {
  SettingRecord name;
  SettingRecord size;
};

namespace settings {

inline constexpr SettingsFile GColor1{"GColor1.Fil", 20};
inline constexpr SettingsFile GColor2{"GColor2.Fil", 20};
inline constexpr SettingsFile GColor3{"GColor3.Fil", 20};
inline constexpr SettingsFile GColor4{"GColor4.Fil", 40};
inline constexpr SettingsFile RIDE3{"RIDE3.Fil", 10};
inline constexpr SettingsFile GHINV1{"GHINV1.Fil", 10};
inline constexpr SettingsFile SWR2{"SWR2.fil", 20};

// "GColor1.Fil"
inline constexpr SettingRecord BudgetPanelColour{GColor1, 13, ItemKind::Text};
inline constexpr SettingRecord BudgetGridBackColour{GColor1, 14, ItemKind::Text};
inline constexpr SettingRecord BudgetGridTextColour{GColor1, 15, ItemKind::Text};
inline constexpr SettingRecord ModemPortNumber{GColor1, 25, ItemKind::Text};
inline constexpr SettingRecord DateCheckerSwitch{GColor1, 26, ItemKind::Text};
inline constexpr SettingRecord VehiclePanelColour{GColor1, 40, ItemKind::Text};
inline constexpr SettingRecord WorkAreaGridBackground{GColor1, 42, ItemKind::Text};
inline constexpr SettingRecord TopToolbarState{GColor1, 55, ItemKind::Value};
// "GColor2.Fil"
inline constexpr SettingRecord PlannerPanelColour{GColor2, 20, ItemKind::Text};
inline constexpr SettingRecord PicturePagePanelColour{GColor2, 40, ItemKind::Text};
inline constexpr SettingRecord PicturePageGridBackColour{GColor2, 41, ItemKind::Text};
inline constexpr SettingRecord PicturePageGridTextColour{GColor2, 42, ItemKind::Text};
// "GColor3.Fil"
inline constexpr SettingRecord WorkAreaGridTextColour{GColor3, 4, ItemKind::Value};
inline constexpr SettingRecord GuideLinesOption{GColor3, 11, ItemKind::Text};
inline constexpr SettingRecord BudgetGuideLinesOption{GColor3, 12, ItemKind::Text};
inline constexpr SettingRecord VehicleGuideLinesOption{GColor3, 14, ItemKind::Text};
inline constexpr SettingRecord ViewerGuideLinesOption{GColor3, 16, ItemKind::Text};
inline constexpr SettingRecord PhotoPanelColour{GColor3, 17, ItemKind::Text};
inline constexpr SettingRecord PhotoTextColour{GColor3, 19, ItemKind::Text};
inline constexpr SettingRecord StartScreenSmallerDisplay{GColor3, 35, ItemKind::Text};
inline constexpr SettingRecord StartScreenHeight{GColor3, 36, ItemKind::Value};
inline constexpr SettingRecord StartScreenWidth{GColor3, 37, ItemKind::Value};
inline constexpr SettingRecord DistanceUnitKilometres{GColor3, 40, ItemKind::Text};
// The code words of the About screen's hidden information box: two for the long form, one
// for the short one; an empty record means the built-in word.
inline constexpr SettingRecord AboutLongFormCodeWord1{GColor3, 41, ItemKind::Text};
inline constexpr SettingRecord AboutLongFormCodeWord2{GColor3, 42, ItemKind::Text};
inline constexpr SettingRecord AboutShortFormCodeWord{GColor3, 43, ItemKind::Text};
inline constexpr SettingRecord CalendarSortTimeOption{GColor3, 56, ItemKind::Text};
// The most characters of a month calendar's printed day line that the last Auto Size left
// ("18"; "0" or empty: 45), so that a month made with trimmed entries prints as it was made.
inline constexpr SettingRecord CalendarPrintedLineLength{GColor3, 57, ItemKind::Text};
inline constexpr SettingRecord PlannerSortTimeOption{GColor3, 58, ItemKind::Text};
inline constexpr SettingRecord CalendarPanelColour{GColor3, 100, ItemKind::Text};
// "RIDE3.Fil"
inline constexpr SettingRecord ProgramBackgroundColour{RIDE3, 3, ItemKind::Value};
// "GHINV1.Fil"
inline constexpr SettingRecord SideToolbarState{GHINV1, 10, ItemKind::Integer};
// "SWR2.fil"
inline constexpr SettingRecord CalendarMonthsShown{SWR2, 14, ItemKind::Integer};
inline constexpr SettingRecord CalendarWeekNumbers{SWR2, 15, ItemKind::Integer};
inline constexpr SettingRecord CalendarFirstDayOfWeek{SWR2, 16, ItemKind::Integer};
inline constexpr SettingRecord CalendarShowToday{SWR2, 17, ItemKind::Integer};

// "GColor4.Fil": the print panels' font pairs.
inline constexpr PrinterFontRecords VehicleReportFont{{GColor4, 18, ItemKind::Value}, {GColor4, 19, ItemKind::Value}};
inline constexpr PrinterFontRecords BudgetLeaveFont{{GColor4, 20, ItemKind::Value}, {GColor4, 21, ItemKind::Value}};
inline constexpr PrinterFontRecords PlannerMonthFont{{GColor4, 22, ItemKind::Value}, {GColor4, 23, ItemKind::Value}};
inline constexpr PrinterFontRecords PlannerDayFont{{GColor4, 24, ItemKind::Value}, {GColor4, 25, ItemKind::Value}};
inline constexpr PrinterFontRecords EmployeeViewerFont{{GColor4, 28, ItemKind::Value}, {GColor4, 29, ItemKind::Value}};

// The one-item folder files.
inline constexpr const char* RecordPictureFolder = "Gcolor17.Fil";
inline constexpr const char* VehiclePictureFolder = "GColor14.Fil";
inline constexpr const char* PhotoPictureFolder = "GColor44.Fil";

// The panel-colour records that a propagation writes, file by file in this order.
struct PanelColourTargets {
  SettingsFile file;
  std::array<int, 18> records;
  int count;
};
inline constexpr std::array<PanelColourTargets, 3> PanelColourTargetList{{
    {GColor1, {10, 11, 12, 13, 16, 17, 18, 22, 27, 32, 36, 38, 40, 49, 54, 56, 70, 80}, 18},
    {GColor2, {5, 9, 12, 16, 19, 20, 22, 25, 40}, 9},
    {GColor3, {8, 17, 91, 92, 100, 101, 102, 103, 104, 105}, 10},
}};

}  // namespace settings

class SettingsStore {
 public:
  // One record read or written with its own open and close. A missing file is created
  // empty. A failure reads as empty and loses the write without a message: settings are
  // not user data. save() returns whether the record was written.
  static QVariant load(const SettingRecord& r);
  static QString loadText(const SettingRecord& r);
  static qint16 loadInteger(const SettingRecord& r);
  static bool save(const SettingRecord& r, const QVariant& item);

  // Several records of one file inside one open and close.
  class Bracket {
   public:
    explicit Bracket(const SettingsFile& file);
    ~Bracket();
    Bracket(const Bracket&) = delete;
    Bracket& operator=(const Bracket&) = delete;
    QVariant read(int record, ItemKind kind) const;
    bool write(int record, ItemKind kind, const QVariant& item);

   private:
    struct Impl;
    Impl* d_;
  };

  // The one quoted item of a folder file; fallback when the file is missing or empty.
  static QString loadFolderSetting(const QString& fileName, const QString& fallback = {});
  static bool saveFolderSetting(const QString& fileName, const QString& folder);

  // A print panel's font name and size as its screen reads them on load: a size outside
  // 4 to 30 gives defaultSize, an empty name defaultName.
  static void loadPrinterFont(const PrinterFontRecords& r, const QString& defaultName, double defaultSize,
                              QString* name, double* size);
  static void savePrinterFont(const PrinterFontRecords& r, const QVariant& name, const QVariant& size);
};

}  // namespace qm
