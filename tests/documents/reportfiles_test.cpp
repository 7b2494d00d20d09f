// The report and archive list files, the report names and the archive names.
#include <QDir>
#include <QFile>

#include "documents/reportfiles.h"
#include "support/fixture.h"

namespace qm {
namespace {

class ReportFilesTest : public test::QmTest {};

// Sections 9, 10 and 11 are the report sections; the numbers on either side must give a null
// pointer, so callers have to check before they use the result. Number 7 gives the archive list
// when asked for a list file.
TEST_F(ReportFilesTest, EachReportSectionHasItsListExtensionAndPrompts) {
  ASSERT_NE(reportKind(9), nullptr);
  EXPECT_EQ(reportKind(9)->listFile, "JobHold.Fl5");
  EXPECT_EQ(reportKind(10)->extension, ".Fl6");
  EXPECT_EQ(reportKind(11)->savedCopy, "EmployPolicy26.Fl2");
  EXPECT_EQ(reportKind(10)->blankPrompt, "Please enter Emloyee Name and Date of Action Prior to Saving!");
  EXPECT_EQ(reportKind(9)->blankPrompt, reportKind(9)->templatePrompt);
  EXPECT_EQ(reportKind(8), nullptr);
  EXPECT_EQ(reportKind(12), nullptr);
  EXPECT_EQ(reportListFile(7).listName(), "ArchiveHold.Fla");
}

// The list is plain text with each name in quotes and a CR LF after it. The bytes are compared as
// well as the names read back, so a change of format shows even when reading and writing still
// agree.
TEST_F(ReportFilesTest, ListIsWrittenAsOneQuotedItemALineAndReadBack) {
  const ReportListFile list = reportListFile(10);
  ASSERT_TRUE(list.write({"Warning 1-5-14.Fl6", "Smith - 12-5-2014.Fl6"}));
  EXPECT_EQ(readFile("DiscpHold.Fl6"), "\"Warning 1-5-14.Fl6\"\r\n\"Smith - 12-5-2014.Fl6\"\r\n");
  EXPECT_EQ(list.read(), QStringList({"Warning 1-5-14.Fl6", "Smith - 12-5-2014.Fl6"}));

  // The last entry gone deletes the file; a missing file reads as no entries.
  ASSERT_TRUE(list.write({}));
  EXPECT_FALSE(fileExists("DiscpHold.Fl6"));
  // The result is an optional, so this passes only for a successful read of an empty list. A
  // failed read would hold no value and compare unequal.
  EXPECT_EQ(list.read(), QStringList());
}

TEST_F(ReportFilesTest, ReadingKeepsOnlyBareNamesWithTheListsExtension) {
  // The file is written in small letters while the section's list is called JobHold.Fl5, so it has
  // to be found regardless of case. Entries with a separator, a colon, a leading dot, another
  // extension or nothing before the extension are dropped, as is the bare number. The single byte
  // E9 must come back as an accented letter, even in a last line with no line end.
  writeFile("jobhold.fl5",
            "\"Jones.Fl5\"\r\n\"../etc/passwd.Fl5\"\r\n\"sub\\x.Fl5\"\r\n\".hidden.Fl5\"\r\n"
            "\"Other.Fl6\"\r\n\".Fl5\"\r\n\"   .Fl5\"\r\n\"a:b.Fl5\"\r\n12\r\n\"Brown 3-4-14.FL5\"\r\n"
            "\"\xe9t\xe9.Fl5\"");
  EXPECT_EQ(reportListFile(9).read(),
            QStringList({"Jones.Fl5", "Brown 3-4-14.FL5", QString::fromUtf8("\xc3\xa9t\xc3\xa9.Fl5")}));
}

TEST_F(ReportFilesTest, ListThatCannotBeReadIsReportedAndNotTakenForEmpty) {
  // A folder in the list's place is there but cannot be read as a file.
  ASSERT_TRUE(QDir(folder_.path()).mkdir("EvalHold.Fl7"));
  EXPECT_FALSE(reportListFile(11).read().has_value());
}

TEST_F(ReportFilesTest, TypedReportNamesThatCannotBeFileNamesAreRefused) {
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {
      {"Smith 12-5-14", true}, {"  O'Brien, J.  ", true}, {"", false},         {"   ", false}, {"../x", false},
      {"a/b", false},          {"a\\b", false},           {".profile", false}, {"a:b", false}, {"why?", false},
      {"star*", false},        {"say \"hi\"", false},     {"<a>", false},      {"a|b", false}, {"tab\there", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isAcceptableReportName(QString::fromUtf8(c.name)), c.ok) << c.name;
}

TEST_F(ReportFilesTest, ChooserTypedNameGetsADashedDate) {
  // The typed name is trimmed, and day and month carry no leading zero. Dashes keep the result
  // acceptable as a file name, which the next check confirms.
  EXPECT_EQ(datedReportName("  Smith  ", QDate(2014, 12, 5)), "Smith - 12-5-2014");
  EXPECT_TRUE(isAcceptableReportName(datedReportName("Smith", QDate(2014, 12, 5))));
}

TEST_F(ReportFilesTest, ListedNameIsFoundWithoutRegardToCaseOrBlanks) {
  const QStringList entries{"Jones.Fl5", "Smith 1-5-14.Fl5"};
  // The chooser shows a listed name without its extension.
  EXPECT_EQ(chooserEntry(entries[1]), "Smith 1-5-14");
  EXPECT_EQ(findListedName(entries, "  SMITH 1-5-14 "), 1);
  EXPECT_EQ(findListedName(entries, "jones"), 0);
  // The whole name has to match, so a mere beginning such as "Smith" gives -1. Otherwise the
  // result is the index in the list.
  EXPECT_EQ(findListedName(entries, "Smith"), -1);
}

TEST_F(ReportFilesTest, ArchiveNameTakesTheTitlesFirst28CharactersAndTheDate) {
  const QDate day(2014, 12, 5);
  EXPECT_EQ(archiveName("Disaster Recovery Plan", day), "Disaster Recovery Plan Dec-05-14");
  // 30 characters: the cut comes first, then the blanks go.
  EXPECT_EQ(archiveName("  Employee Handbook Acknowledg ment", day), "Employee Handbook Acknowle Dec-05-14");
  // The title has 17 letters and blanks followed by 13 more blanks; the cut at 28 removes the "xx"
  // and trimming removes the rest.
  EXPECT_EQ(archiveName("Sick Leave Policy             xx", day), "Sick Leave Policy Dec-05-14");
  // Characters a file name cannot hold, and a leading dot, become dashes.
  EXPECT_EQ(archiveName("Travel/Expense: \"A\" ", day), "Travel-Expense- -A- Dec-05-14");
  EXPECT_EQ(archiveName("..secret", day), "-.secret Dec-05-14");
  // A name built here must pass the list's own filter, or the archived copy would be skipped when
  // the list is read back.
  EXPECT_TRUE(ArchiveListFile().isListable(archiveName("a/b\\c<>|?*", day) + ".Fla"));
}

TEST_F(ReportFilesTest, CountLineTellsOneEntryFromSeveral) {
  EXPECT_EQ(entryCountLine(1), "There is - 1 Entry");
  EXPECT_EQ(entryCountLine(2), "There are - 2 Entries");
  // Large counts are written without a thousands separator.
  EXPECT_EQ(entryCountLine(5000), "There are - 5000 Entries");
}

}  // namespace
}  // namespace qm
