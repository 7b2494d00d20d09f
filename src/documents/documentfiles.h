#pragma once
// The company document library's catalogue and files: which number each document has,
// which file holds which text, and the two record files of statuses and additional
// document titles. QtCore only.
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace qm {

// The work-area sections that show documents.
namespace section {
inline constexpr int ToDoList = 1;
inline constexpr int Agreements = 2;
inline constexpr int EmployeeDocuments = 3;
inline constexpr int Policies = 4;
inline constexpr int AdditionalDocuments = 7;
inline constexpr int RecoveryPlan = 8;
inline constexpr int JobDescriptions = 9;
inline constexpr int DisciplinaryActions = 10;
inline constexpr int Evaluations = 11;
}  // namespace section

// One document that has a button on screen.
struct CatalogueEntry {
  int number = 0;       // DocumentNumber, 0..41
  int section = 0;      // 2, 3 or 4
  int buttonIndex = 0;  // index in its group
  QString caption;      // the button's caption, as shown
  QString fullTitle;    // the button's hover text, with its surrounding blanks
};

// The 29 documents with a button, in number order.
const QList<CatalogueEntry>& documentCatalogue();
// The entry of a group's button; nothing for a button that is never shown.
std::optional<CatalogueEntry> catalogueEntry(int sectionNumber, int buttonIndex);

// The first document number of a section's group (0, 23, 33); -1 for another section.
int groupOffset(int sectionNumber);
// Buttons in the group of a section: 23, 10, 9, or 21 for the additional documents; 0 else.
int groupButtonCount(int sectionNumber);
// The document number of a button of sections 2 to 4; -1 elsewhere or outside the group.
int DocumentNumber(int sectionNumber, int buttonIndex);

// The button index of the image-records button of the agreements.
inline constexpr int ScannedDocumentsButton = 21;
inline constexpr int AdditionalDocumentCount = 21;
// Numbers 0..46 are gone through where the whole catalogue is.
inline constexpr int LastCatalogueNumber = 46;

// File names, the numbers in decimal without blanks or leading zeros.
QString documentTextFile(int n);        // "EmployPolicy<n>.Fl2"
QString documentCommentsFile(int n);    // "EmployComment<n>.Fl2"
QString documentTemplateFile(int n);    // "EmployPolicy<n>.Fl1"
QString additionalDocumentFile(int k);  // "EmployWksht<k>.Fl2"

namespace docfile {
inline const QString HowToUse = QStringLiteral("EmployAction1.Fl2");
inline const QString SampleJobDescription = QStringLiteral("SamplePol.Dat");
inline const QString AdditionalTemplate = QStringLiteral("Misc59.Fl1");
inline const QString RecoveryPlan = QStringLiteral("DRPln1.Fl2");
inline const QString RecoveryPlanTemplate = QStringLiteral("DRPln1.Fl1");
inline const QString SampleRecoveryPlan = QStringLiteral("Misc60.Fl1");
inline const QString Status = QStringLiteral("Stat1.Fil");
inline const QString AdditionalTitles = QStringLiteral("RAList.Fl2");
}  // namespace docfile

// The shipped files, by exact name: the 28 templates, then the plan template, the sample
// plan, the how-to-use text, the additional-document template and the sample job description.
QList<QString> shippedDocumentFiles();
// The templates among them (every file above but the how-to-use text and the two samples).
QList<QString> shippedTemplateFiles();

// Status records: n + 1 for document n, k + 48 for additional document k.
int documentStatusRecord(int n);
int additionalStatusRecord(int k);
// The document a status record belongs to: {kind, number}, kind 'd' for a numbered document,
// 'a' for an additional one; nothing for records 43..47, 69, 70 and outside 1..70.
struct StatusOwner {
  char kind = 0;
  int number = 0;
  friend bool operator==(const StatusOwner&, const StatusOwner&) = default;
};
std::optional<StatusOwner> statusRecordOwner(int record);

// The record text of both record files: a 2-byte little-endian length and that many
// code-page-1252 characters, in 20-byte records; a stored length past the record reads as "".
inline constexpr int TextRecordLength = 20;
inline constexpr int MaxRecordText = 18;

// The status file "Stat1.Fil", read only: the program never writes a status.
class DocumentStatusFile {
 public:
  static constexpr int TableSize = 71;  // entries 0..70, entry 0 unused
  using Table = std::array<QString, TableSize>;

  // The text of record n; "" for a record never written, past the end, or unreadable.
  static QString read(int record);
  // Records first..last into the entries of the same numbers. The file is created empty
  // when missing, as opening it always did.
  static void readInto(Table& table, int first, int last);
};

// The additional-document titles "RAList.Fl2": record i + 1 is the title of button i.
class AdditionalDocumentTitlesFile {
 public:
  // The title in record i + 1, "" when empty or never written; nothing when the file
  // cannot be read. The file is created empty when missing.
  static std::optional<QString> read(int buttonIndex);
  // All 21 in one opening, as read() gives each.
  static std::array<std::optional<QString>, AdditionalDocumentCount> readAll();
  // Writes title as typed into record i + 1. False when it does not fit (more than 18
  // characters) or the write failed.
  static bool write(int buttonIndex, const QString& title);
};

// Whether an RTF file's text, trimmed of blanks, holds anything: a character other than a
// blank, a tab or a line break between paragraphs counts. Reads only as far as the first
// such character. Bytes that are not RTF count as plain text.
bool rtfHoldsText(QByteArrayView rtf);
// The same for a file by bare name; false for a missing or unreadable file.
bool documentFileHoldsText(const QString& bareName);

}  // namespace qm
