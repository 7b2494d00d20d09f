#pragma once
// The vehicle tracker's own files: the vehicle list "CarMnt1.Fil" (150-byte records, one
// text each: the vehicle's name padded to 100 characters and its slot number, or the free
// mark "EMPTY") and each vehicle's information file "ACar<slot>.Fil" (quoted items, one a
// line: the layout mark, 22 fields, the 50-row schedule, the action names, the date-order
// mark and the picture path). Files are named by slot numbers only.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/files.h"

namespace qm::vehicles {

inline constexpr int kMaxSlots = 32767;
inline constexpr int kListRecordLength = 150;
inline constexpr int kEntryNameWidth = 100;
inline constexpr int kFieldCount = 22;  // Text1 elements 1 to 22
inline constexpr int kScheduleRows = 50;
inline constexpr int kCurrentItemCount = 325;
inline constexpr int kOlderItemCount = 107;
inline constexpr const char* kListFileName = "CarMnt1.Fil";

// "ACar12.Fil", "MCar12.Fil", "RCar12.Fil", "GCar12.Fil".
QString vehicleFileName(const QString& stem, int slot);
QString infoFileName(int slot);
// The four per-vehicle files of a slot, in the order the deletion rewrites them.
QStringList vehicleFileNames(int slot);

// ---- The vehicle list
class VehicleListFile {
 public:
  // A record's text from its bytes: the 2-byte length, trusted only within the record.
  static QString recordText(QByteArrayView record);
  // The record bytes of a text (length, text in code page 1252, zeros to 150 bytes).
  static QByteArray recordBytes(const QString& text);

  // A record the list shows: any text that, trimmed, is neither blank nor exactly "EMPTY".
  static bool isListed(const QString& text);
  // A record a registration may take: trimmed blank, or "EMPTY" in any letter case.
  static bool isFree(const QString& text);

  // The entry of a new vehicle: the typed name trimmed, blanks up to 100 characters, then a
  // blank and the slot ("Van", 97 blanks, " 7"), whatever blanks the typed name had.
  static QString buildEntry(const QString& typedName, int slot);
  // The slot a list entry names (the number in its last six characters); 0 when it is not
  // from 1 to 32767.
  static int slotOfEntry(const QString& entry);
  // The entry as the list shows it: without its last six characters, trimmed.
  static QString displayName(const QString& entry);

  // The listed records' texts, trimmed, in record order; at most 32,767 records are read.
  static QStringList listedEntries();
  // The texts of all records as stored (up to 32,767); nothing when the file cannot be read.
  static std::optional<QStringList> allRecords();
  // The first free slot, or one past the last record; nothing when all 32,767 are used or
  // the file cannot be read.
  static std::optional<int> findFreeSlot();
  // Writes one record; false when it failed.
  static bool writeRecord(int slot, const QString& text);
  // The free mark of a deleted vehicle: "EMPTY" and 95 blanks.
  static QString freeMark();
};

// ---- The information file
struct ScheduleEntry {
  QString interval;  // column 2
  QString months;    // column 3
  QString mileage;   // column 4
  QString date;      // column 5
  QString cost;      // column 6
};

struct VehicleInfo {
  std::array<QString, kFieldCount + 1> fields;  // index 1 to 22; 0 unused
  std::array<ScheduleEntry, kScheduleRows> schedule;
  std::array<QString, kScheduleRows> actions;  // column 1
  QString dateOrderMark;                       // as read
  QString picturePath;
  bool currentLayout = false;  // the file began with "NEWW"
  bool olderLayout = false;    // read in the 107-item layout (rows 0 to 8 only)
  int itemsRead = 0;

  // "USA" or "OTHER" as read; any other mark "USA".
  QString dateStyle() const;
};

class VehicleInfoFile {
 public:
  // Reads either layout; missing items read as empty, and no more than 325 items are read.
  static VehicleInfo parse(const QByteArray& bytes);
  // The 325 items of the current layout; the date-order mark is written empty. A line break
  // inside a text is written as a blank; an empty picture path is an empty line.
  static QByteArray serialise(const VehicleInfo& info);

  // The file of a slot; nothing when it is missing or cannot be read.
  static std::optional<VehicleInfo> load(int slot);
  static WriteResult save(int slot, const VehicleInfo& info);
  // Rewrites a file to hold the single item " ".
  static WriteResult blank(const QString& bareName);
};

// ---- The steps that write a vehicle's files

struct Registration {
  enum class Outcome { Registered, ListFull, Failed };
  Outcome outcome = Outcome::Failed;
  int slot = 0;
  QString entry;  // the list entry written
};

// Gives a new vehicle the first free slot and writes its information file and its list
// record (slot 1 also gets empty "MCar1.Fil" and "RCar1.Fil"). A failure leaves the list
// as it was; a full list writes nothing.
Registration registerVehicle(const QString& typedName, const VehicleInfo& info);
// A deleted vehicle: its four files hold the single item " " and its record the free mark.
WriteResult deleteVehicle(int slot);

}  // namespace qm::vehicles
