/*
 * Ties each library document's number to its button, captions, file names and status record, reads
 * and writes the two 20-byte record files, and decides whether a document file holds any text.
 * Numbers run through three groups in a row, and groupOffset() and groupButtonCount() give the
 * bounds that DocumentNumber() and the catalogue lookup rest on. The record files are opened
 * afresh in each call, so no handle is shared between calls. The text test is a single pass over
 * the RTF bytes that stops at the first character that counts.
 */
#include "documents/documentfiles.h"

#include <QSet>

#include "frame/settingsstore.h"
#include "platform/files.h"
#include "platform/programfolder.h"

namespace qm {
namespace {

QString numbered(const char* stem, int n, const char* ext) {
  return QLatin1String(stem) + QString::number(n) + QLatin1String(ext);
}

}  // namespace

// The list is built once, by the first call, and callers share it by reference for the rest of the
// run. Numbers without a row, such as 3 and 4, belong to buttons that are not shown.
const QList<CatalogueEntry>& documentCatalogue() {
  static const QList<CatalogueEntry> kEntries = [] {
    struct Row {
      int n;
      const char* caption;
      const char* fullTitle;  // without its blanks; empty: the caption
    };
    static const Row rows[] = {
        {0, "Commission Agreement", ""},
        {1, "Computer Repair Agree.", "Computer Repair Agreement"},
        {2, "Consulting Agreement", ""},
        {5, "Employment Agreement", ""},
        {6, "Employment Application", ""},
        {9, "Gen.Release of Liability", "General Release of Liability"},
        {12, "Job Description", ""},
        {15, "Temp. Employment Contract", "Temporary Employment Contract"},
        {17, "Work for Hire Agreement", ""},
        {18, "Fax Cover Sheet", ""},
        {19, "Sick Leave Request Form", ""},
        {20, "Vacation Request Form", ""},
        {21, "Business License etc. (Scanned)", "Business License etc. (Scanned Documents)"},
        {23, "Disciplinary Action Form", ""},
        {24, "Drug Testing Consent Form", ""},
        {26, "Evaluation Form", ""},
        {28, "Non-Compete Form", ""},
        {29, "Return to Work Form", ""},
        {31, "Termination of Employment Letter", ""},
        {32, "Warning Notice Form", ""},
        {33, "Acceptable Use Policy", ""},
        {34, "Anti-Harassment Policy", ""},
        {35, "Company Policy Manual", ""},
        {36, "Cell Phone Use Policy", ""},
        {37, "Confidentiality Policy", ""},
        {38, " Email Use Policy", "Email Use Policy"},
        {39, "Jury Duty Policy", ""},
        {40, "Smoking Policy", ""},
        {41, "Vacation Policy", ""},
    };
    QList<CatalogueEntry> list;
    for (const Row& r : rows) {
      CatalogueEntry e;
      e.number = r.n;
      // The bounds 23 and 33 must agree with groupOffset(). Number 21 gives the agreements and
      // index 21, number 26 the employee documents and 26 - 23 = 3, number 38 the policies and 38
      // - 33 = 5.
      e.section = r.n < 23 ? section::Agreements : r.n < 33 ? section::EmployeeDocuments : section::Policies;
      e.buttonIndex = r.n - groupOffset(e.section);
      e.caption = QString::fromLatin1(r.caption);
      // Row 38 has a caption with a leading blank that the button keeps; trimming matters for rows
      // that fall back on the caption, so that the blanks added around the title stay even.
      const QString title = *r.fullTitle ? QString::fromLatin1(r.fullTitle) : e.caption.trimmed();
      // The hover texts carry two blanks on each side.
      e.fullTitle = QStringLiteral("  ") + title + QStringLiteral("  ");
      list.append(e);
    }
    return list;
  }();
  return kEntries;
}

std::optional<CatalogueEntry> catalogueEntry(int sectionNumber, int buttonIndex) {
  // A button outside its group gives -1, which matches no entry. Section 2 with button 3 gives the
  // valid number 3, but no row has it, so the result is empty as well.
  const int n = DocumentNumber(sectionNumber, buttonIndex);
  for (const CatalogueEntry& e : documentCatalogue())
    if (e.number == n && e.section == sectionNumber) return e;
  return std::nullopt;
}

// Each offset is the one before plus that group's button count: 0 + 23 = 23, 23 + 10 = 33, and 33
// + 9 = 42 ends the numbers at 41.
int groupOffset(int sectionNumber) {
  switch (sectionNumber) {
    case section::Agreements: return 0;
    case section::EmployeeDocuments: return 23;
    case section::Policies: return 33;
    default: return -1;
  }
}

// The counts include buttons that are not shown, so they are larger than the number of catalogue
// entries in a section.
int groupButtonCount(int sectionNumber) {
  switch (sectionNumber) {
    case section::Agreements: return 23;
    case section::EmployeeDocuments: return 10;
    case section::Policies: return 9;
    case section::AdditionalDocuments: return AdditionalDocumentCount;
    default: return 0;
  }
}

int DocumentNumber(int sectionNumber, int buttonIndex) {
  const int offset = groupOffset(sectionNumber);
  // Additional documents have a button count but no offset, so they end here with -1. Section 4
  // with button 5 gives 33 + 5 = 38; button 9 is past the group and gives -1.
  if (offset < 0 || buttonIndex < 0 || buttonIndex >= groupButtonCount(sectionNumber)) return -1;
  return offset + buttonIndex;
}

QString documentTextFile(int n) { return numbered("EmployPolicy", n, ".Fl2"); }
QString documentCommentsFile(int n) { return numbered("EmployComment", n, ".Fl2"); }
QString documentTemplateFile(int n) { return numbered("EmployPolicy", n, ".Fl1"); }
QString additionalDocumentFile(int k) { return numbered("EmployWksht", k, ".Fl2"); }

// The scanned-documents button has no template, so 29 entries give 28 names, and the two added
// below make 30.
QList<QString> shippedTemplateFiles() {
  QList<QString> names;
  for (const CatalogueEntry& e : documentCatalogue())
    if (!(e.section == section::Agreements && e.buttonIndex == ScannedDocumentsButton))
      names.append(documentTemplateFile(e.number));
  names.append(docfile::RecoveryPlanTemplate);
  names.append(docfile::AdditionalTemplate);
  return names;
}

QList<QString> shippedDocumentFiles() {
  QList<QString> names = shippedTemplateFiles();
  names.append(docfile::SampleRecoveryPlan);
  names.append(docfile::HowToUse);
  names.append(docfile::SampleJobDescription);
  return names;
}

// Documents 0 to 41 take records 1 to 42, and additional documents 0 to 20 take records 48 to 68.
// statusRecordOwner() is the inverse and must change with these two.
int documentStatusRecord(int n) { return n + 1; }
int additionalStatusRecord(int k) { return k + 48; }

std::optional<StatusOwner> statusRecordOwner(int record) {
  // Record 39 belongs to document 38, and record 48 to additional document 0.
  if (record >= 1 && record <= 42) return StatusOwner{'d', record - 1};
  if (record >= 48 && record <= 68) return StatusOwner{'a', record - 48};
  return std::nullopt;
}

QString DocumentStatusFile::read(int record) {
  RecordFile file(ProgramFolder::filePath(docfile::Status), TextRecordLength);
  const std::optional<QByteArray> bytes = file.tryReadStored(record);
  // A failed read and an empty status both come back as "", so a caller cannot tell them apart.
  if (!bytes) return {};
  return decodeItem(ItemKind::Text, *bytes).toString();
}

void DocumentStatusFile::readInto(Table& table, int first, int last) {
  RecordFile file(ProgramFolder::filePath(docfile::Status), TextRecordLength);
  // Opening creates a missing file, and nothing is ever written into it.
  const bool open = file.open(true);
  // Entry numbers equal record numbers, so the range is held to 1 to 70 whatever the caller
  // passes. Entries outside first to last keep their old text.
  for (int r = std::max(first, 1); r <= last && r < TableSize; ++r) {
    // When the opening failed, the loop still runs and clears the asked entries, so no old status
    // stays in the table.
    const std::optional<QByteArray> bytes = open ? file.tryReadStored(r) : std::nullopt;
    table[size_t(r)] = bytes ? decodeItem(ItemKind::Text, *bytes).toString() : QString();
  }
  file.close();
}

std::optional<QString> AdditionalDocumentTitlesFile::read(int buttonIndex) {
  // An index out of range is moved to the nearest button, so -1 reads title 0 and 25 reads title
  // 20, whereas write() refuses such an index. All titles are read to give the one.
  return readAll().at(size_t(std::clamp(buttonIndex, 0, AdditionalDocumentCount - 1)));
}

std::array<std::optional<QString>, AdditionalDocumentCount> AdditionalDocumentTitlesFile::readAll() {
  std::array<std::optional<QString>, AdditionalDocumentCount> titles;
  RecordFile file(ProgramFolder::filePath(docfile::AdditionalTitles), TextRecordLength);
  // The array starts with every title absent, which is the answer for a file that cannot be
  // opened. A single unreadable record below leaves only its own title absent.
  if (!file.open(true)) return titles;
  for (int i = 0; i < AdditionalDocumentCount; ++i) {
    const std::optional<QByteArray> bytes = file.tryReadStored(i + 1);
    if (bytes) titles[size_t(i)] = decodeItem(ItemKind::Text, *bytes).toString();
  }
  file.close();
  return titles;
}

bool AdditionalDocumentTitlesFile::write(int buttonIndex, const QString& title) {
  if (buttonIndex < 0 || buttonIndex >= AdditionalDocumentCount) return false;
  const std::optional<QByteArray> bytes = encodeItem(ItemKind::Text, title, TextRecordLength);
  // A title that does not fit is refused before the file is touched.
  if (!bytes) return false;
  RecordFile file(ProgramFolder::filePath(docfile::AdditionalTitles), TextRecordLength);
  return file.write(buttonIndex + 1, *bytes);
}

namespace {

// Destinations whose content is no text of the document.
bool isSkippedDestination(QByteArrayView word) {
  // Matching is exact and case-sensitive. Groups nested in a listed one are skipped with it, so
  // text in headers, footers, footnotes and shapes does not count.
  static const QSet<QByteArray> kWords = {"fonttbl",
                                          "colortbl",
                                          "stylesheet",
                                          "info",
                                          "pict",
                                          "object",
                                          "header",
                                          "headerl",
                                          "headerr",
                                          "headerf",
                                          "footer",
                                          "footerl",
                                          "footerr",
                                          "footerf",
                                          "footnote",
                                          "fldinst",
                                          "listtable",
                                          "listoverridetable",
                                          "rsidtbl",
                                          "revtbl",
                                          "filetbl",
                                          "themedata",
                                          "colorschememapping",
                                          "latentstyles",
                                          "datastore",
                                          "xmlnstbl",
                                          "generator",
                                          "pgdsctbl",
                                          "mmathPr",
                                          "annotation",
                                          "atnid",
                                          "atnauthor",
                                          "bkmkstart",
                                          "bkmkend",
                                          "private",
                                          "userprops",
                                          "docvar",
                                          "template",
                                          "nonshppict",
                                          "shp",
                                          "shpinst",
                                          "sp",
                                          "sn",
                                          "sv",
                                          "background",
                                          "author",
                                          "title",
                                          "subject",
                                          "operator",
                                          "keywords",
                                          "comment",
                                          "doccomm",
                                          "company",
                                          "creatim",
                                          "revtim",
                                          "printim",
                                          "buptim"};
  return kWords.contains(word.toByteArray());
}

// Only blanks and one final line end are disregarded. "  \r\n" holds no text, but "\r\n\r\n" does,
// since the first line end remains and is not a blank.
bool plainHoldsText(QByteArrayView bytes) {
  qsizetype end = bytes.size();
  // One line end at the very end closes the last line and is no text of its own.
  if (end > 0 && bytes[end - 1] == '\n') --end;
  if (end > 0 && bytes[end - 1] == '\r') --end;
  for (qsizetype i = 0; i < end; ++i)
    if (bytes[i] != ' ') return true;
  return false;
}

}  // namespace

bool rtfHoldsText(QByteArrayView rtf) {
  if (!rtf.startsWith("{\\rtf")) return plainHoldsText(rtf);
  // Depth at which a skipped destination began; 0 while reading text.
  int depth = 0;
  // One number is enough: while a group is being skipped, nested destinations do not overwrite it.
  int skipFrom = 0;
  // True just after an opening brace, the only place where a word can name a destination.
  bool groupStart = false;
  int paragraphs = 0;  // paragraph ends met; a second one makes a line break in the text
  int ucSkip = 1;
  int pendingSkip = 0;  // fallback characters after \u still to pass over
  const qsizetype n = rtf.size();
  // Tells whether one character settles the answer. Skipped groups come first, then fallback
  // characters, which are used up without counting. After a paragraph end even a blank counts,
  // because the line break then lies before it and is not trimmed away.
  auto textChar = [&](bool blank) {
    if (skipFrom) return false;
    if (pendingSkip > 0) {
      --pendingSkip;
      return false;
    }
    if (paragraphs > 0) return true;  // a paragraph end with text after it
    return !blank;
  };
  for (qsizetype i = 0; i < n; ++i) {
    const char c = rtf[i];
    if (c == '{') {
      ++depth;
      groupStart = true;
      continue;
    }
    if (c == '}') {
      // Tested before depth goes down: with a skip begun at depth 2, the brace closing depth 3
      // keeps it and the one closing depth 2 ends it.
      if (skipFrom && depth <= skipFrom) skipFrom = 0;
      --depth;
      groupStart = false;
      pendingSkip = 0;
      // The brace that closes the outermost group ends the document; bytes after it are not looked
      // at.
      if (depth <= 0) break;
      continue;
    }
    const bool wasGroupStart = std::exchange(groupStart, false);
    // Raw line ends in RTF are no text, and one between a brace and its first word must not hide a
    // destination, so the flag is put back.
    if (c == '\r' || c == '\n') {
      groupStart = wasGroupStart;
      continue;
    }
    if (c != '\\') {
      if (textChar(c == ' ')) return true;
      continue;
    }
    // A control word or symbol.
    if (++i >= n) break;
    const char s = rtf[i];
    if (s == '*') {
      // "\*" marks a destination that readers may ignore, so the whole group is skipped whatever
      // word follows.
      if (wasGroupStart && !skipFrom) skipFrom = depth;
      continue;
    }
    if (s == '\'') {
      if (i + 2 >= n) break;
      const char hexText[3] = {rtf[i + 1], rtf[i + 2], 0};
      // Both hex digits are consumed and make one character, so an escape also uses up just one
      // pending fallback. "\'20" is a blank.
      i += 2;
      bool ok = false;
      const int value = QByteArray(hexText).toInt(&ok, 16);
      if (textChar(ok && value == 0x20)) return true;
      continue;
    }
    if (!((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z'))) {
      // Control symbols: "\~" and "\_" are characters, "\\", "\{", "\}" literal ones.
      if (s == '~' || s == '_' || s == '\\' || s == '{' || s == '}') {
        // Escaped braces are dealt with here and so never reach the depth count.
        if (textChar(false)) return true;
      } else if (s == '\r' || s == '\n') {
        // A backslash before a raw line end means the same as \par.
        if (!skipFrom && ++paragraphs >= 2) return true;
      }
      continue;
    }
    qsizetype j = i;
    while (j < n && ((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z'))) ++j;
    const QByteArrayView word = rtf.sliced(i, j - i);
    bool hasParam = false;
    qint64 param = 0;
    qsizetype k = j;
    if (k < n && (rtf[k] == '-' || (rtf[k] >= '0' && rtf[k] <= '9'))) {
      const bool neg = rtf[k] == '-';
      if (neg) ++k;
      qsizetype digits = 0;
      // At most ten digits are added up, which keeps param well inside 64 bits; the loop after
      // this one passes over the rest.
      while (k < n && rtf[k] >= '0' && rtf[k] <= '9' && digits < 10) {
        param = param * 10 + (rtf[k] - '0');
        ++k;
        ++digits;
      }
      while (k < n && rtf[k] >= '0' && rtf[k] <= '9') ++k;
      hasParam = true;
      if (neg) param = -param;
    }
    if (k < n && rtf[k] == ' ') ++k;  // the delimiter belongs to the word
    // Left on the last byte of the word, since the for loop steps on by one.
    i = k - 1;
    if (wasGroupStart && !skipFrom && isSkippedDestination(word)) {
      skipFrom = depth;
      continue;
    }
    // The raw bytes after \bin may hold braces or backslashes that would upset the depth, so they
    // are jumped over even inside a skipped group; this test must stay ahead of the skipFrom one.
    // The minimum keeps i within the data.
    if (word == "bin" && hasParam && param > 0) {
      i = std::min<qsizetype>(n - 1, i + param);
      continue;
    }
    if (skipFrom) continue;
    if (word == "uc" && hasParam) {
      ucSkip = int(std::clamp<qint64>(param, 0, 10));
    } else if (word == "u" && hasParam) {
      // The parameter is a signed 16-bit number, so -3913 stands for 65536 - 3913 = 61623.
      const qint64 code = param < 0 ? param + 65536 : param;
      if (textChar(code == 0x20)) return true;
      pendingSkip = ucSkip;
    } else if (word == "par" || word == "sect" || word == "page") {
      // One paragraph end alone is an empty document: "{\rtf1\par}" holds no text, while
      // "{\rtf1\par\par}" does.
      if (++paragraphs >= 2) return true;
    } else if (word == "tab" || word == "line" || word == "emdash" || word == "endash" || word == "bullet" ||
               word == "lquote" || word == "rquote" || word == "ldblquote" || word == "rdblquote" || word == "cell") {
      // Each of these words stands for a character or break other than a blank, so it counts like
      // a letter.
      if (textChar(false)) return true;
    }
  }
  return false;
}

bool documentFileHoldsText(const QString& bareName) {
  const QString path = ProgramFolder::filePath(bareName);
  if (path.isEmpty()) return false;
  const std::optional<QByteArray> bytes = readWholeFile(path);
  // A file of zero bytes is judged as plain text and holds none.
  return bytes && rtfHoldsText(*bytes);
}

}  // namespace qm
