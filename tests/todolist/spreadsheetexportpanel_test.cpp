/*
 * Exports grids through the spreadsheet panel and checks the file written, the messages given and
 * the notes shown. Most tests share one path: the fixture fills a small to-do grid and hands it to
 * the panel, ShowSpreadsheetExport proposes a name and sets the target folder, and a click on
 * SSCommand23 writes the file or reports why not. The results are then read back from the
 * temporary program folder and from the scripted dialogs. The last tests compare the settings of
 * the other screens and export a budget grid, which keeps its heading row and fixed column.
 */
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include "panels/spreadsheetexportpanel.h"
#include "platform/browser/drivefolderbrowser.h"
#include "platform/grid/gridcontrol.h"
#include "platform/win1252.h"
#include "support/fixture.h"

namespace qm {
namespace {

const QString kWrongName = "File Name is Missing or Incorrect";
// The line breaks are bare carriage returns, and the tests compare the message with them in place.
const QString kDenied =
    "Permission to create file Denied!\rFile may be in use by another program!\rClose other program and try exporting "
    "again";
const QString kCompleted = "Export Completed to selected location!";

// The work area's copy of the panel over a to-do grid: 501 rows (the heading and 500
// items) and six columns (the narrow fixed column and five texts).
class ExportPanelTest : public test::QmTest {
 protected:
  // Only a few cells are filled, so that the tests also see how empty ones are written. The item
  // in row 7 shows that rows keep their places: without the heading row it must land on line index
  // 6.
  void SetUp() override {
    QmTest::SetUp();
    grid_.setCols(6);
    grid_.setRows(501);
    const QStringList headings{"", "To Do Item", "To Do Date", "Actual Date", "", "Next Review Date"};
    for (int c = 0; c < 6; ++c) grid_.setCellText(0, c, headings[c]);
    grid_.setCellText(1, 1, "Order paper");
    grid_.setCellText(1, 2, "Mon - Mar 3, 14");
    grid_.setCellText(1, 5, "Fri - Mar 7, 14");
    grid_.setCellText(7, 1, "Call the bank");
    panel_.setGrid(&grid_);
  }

  // Replaces whatever name the panel proposed, then exports. The panel must have been shown first,
  // as that sets the target folder.
  void exportAs(const QString& name) {
    panel_.Text4()->setText(name);
    panel_.SSCommand23()->click();
  }
  QStringList fileEntries() const {
    QStringList out;
    for (int i = 0; i < panel_.browser()->fileList()->count(); ++i)
      out << panel_.browser()->fileList()->item(i)->text();
    return out;
  }
  // Hidden files are listed too, so a temporary file left behind under a dotted name would be
  // noticed. Folders are not counted.
  QStringList filesInProgramFolder() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }

  GridControl grid_;
  SpreadsheetExportPanel panel_{SpreadsheetExportSettings::forScreen(ExportScreen::ToDoList)};
};

TEST_F(ExportPanelTest, OpeningProposesTheNameAndTargetsTheProgramFolder) {
  panel_.ShowSpreadsheetExport("Timeline.xls");
  EXPECT_TRUE(panel_.isVisible());
  EXPECT_EQ(panel_.Text4()->text(), "Timeline.xls");
  EXPECT_EQ(panel_.Label24()->text(), folder_.path());
  EXPECT_EQ(panel_.noteText(0),
            "A non-formatted Spreadsheet File will be saved in the program folder:  \r\r" + folder_.path());
  // The note keeps its carriage returns, but the label shows the same text with line feeds in
  // their place.
  EXPECT_EQ(panel_.Label100(0)->text(),
            "A non-formatted Spreadsheet File will be saved in the program folder:  \n\n" + folder_.path());
  EXPECT_EQ(panel_.noteText(1), "With the following name:");
  EXPECT_EQ(panel_.noteText(2), "Note: If File already exists it will be replaced with this file!");
  EXPECT_EQ(panel_.browser()->folderList()->path(), folder_.path());
  // The to-do panel has labels 0 to 2; an index past them must throw and not give back a bad
  // reference.
  EXPECT_THROW(panel_.Label100(3), std::out_of_range);
}

TEST_F(ExportPanelTest, ExportingTheToDoGridWrites500LinesOfFiveFields) {
  panel_.ShowSpreadsheetExport("Timeline.xls");
  panel_.SSCommand23()->click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{kCompleted});
  EXPECT_EQ(dialogs_.asked().first().title, "Export Function");
  EXPECT_EQ(dialogs_.asked().first().icon, MessageIcon::Information);

  const QByteArray bytes = readFile("Timeline.xls");
  // The last line has its own line end. It is cut off before the split, which would otherwise give
  // an empty 501st line.
  ASSERT_TRUE(bytes.endsWith("\r\n"));
  const QStringList lines = decode1252(bytes.chopped(2)).split("\r\n");
  ASSERT_EQ(lines.size(), 500);
  // Five fields have four tabs between them. This holds for empty rows too, so that columns stay
  // aligned in a spreadsheet.
  for (const QString& line : lines) ASSERT_EQ(line.count('\t'), 4) << qPrintable(line);
  // Grid columns 1 to 5 are written and the fixed column 0 is not. Columns 3 and 4 are empty here,
  // which gives three tabs in a row between the two dates.
  EXPECT_EQ(lines[0], "Order paper\tMon - Mar 3, 14\t\t\tFri - Mar 7, 14");
  EXPECT_EQ(lines[6], "Call the bank\t\t\t\t");
  EXPECT_EQ(lines[499], "\t\t\t\t");
  EXPECT_EQ(fileEntries(), QStringList{"Timeline.xls"});  // the new file shows in the list
}

// Reads tab-delimited text as spreadsheet programs do: a field that opens with a double
// quote runs to the next lone quote (tabs and line breaks included) and "" inside it is one
// quote; any other field runs to the next tab or line end.
QList<QStringList> readTabDelimited(const QString& text) {
  QList<QStringList> rows;
  QStringList row;
  QString field;
  qsizetype i = 0;
  const qsizetype n = text.size();
  // Each pass reads one field and the separator after it. For example "6"" shelf" with its outer
  // quotes comes out as 6" shelf.
  while (i < n) {
    // Only a quote at the very start of a field opens a quoted one; a quote further in is taken as
    // a plain letter by the loop below.
    if (text[i] == '"') {
      for (++i; i < n; ++i) {
        if (text[i] != '"') {
          field += text[i];
        } else if (i + 1 < n && text[i + 1] == '"') {
          field += '"';
          // Steps over the second quote of the pair, which would otherwise be taken for the
          // closing one.
          ++i;
        } else {
          // Moves past the closing quote before leaving, so that the loop below starts at the
          // separator.
          ++i;
          break;
        }
      }
    }
    while (i < n && text[i] != '\t' && text[i] != '\r') field += text[i++];
    row << field;
    field.clear();
    if (i < n && text[i] == '\t') {
      ++i;
    } else {
      rows << row;
      row.clear();
      // After the last line this brings i to the end of the text and the loop stops, so a final
      // line end adds no empty row.
      i += 2;  // CR LF
    }
  }
  return rows;
}

TEST_F(ExportPanelTest, CellsWithQuotesReadBackAsTheyStandAndKeepEveryRow) {
  const QStringList texts{"\"Urgent\" call", "6\" shelf", "\"", "\"\"", "plain", "say \"hi\"\tthen"};
  // Spreads the texts over columns 1 and 3 of rows 1 to 3: index 0 goes to (1, 1), index 1 to (1,
  // 3), index 2 to (2, 1) and index 5 to (3, 3). The dates of row 1 stay, so quoted and plain
  // fields stand side by side.
  for (int i = 0; i < texts.size(); ++i) grid_.setCellText(1 + i / 2, 1 + (i % 2) * 2, texts[i]);
  panel_.ShowSpreadsheetExport("Quotes.xls");
  panel_.SSCommand23()->click();

  const QByteArray bytes = readFile("Quotes.xls");
  // A text with quotes is put in quotes and its own are doubled, so "Urgent" call opens with three
  // quotes. The dates have none and are written bare.
  EXPECT_TRUE(bytes.startsWith("\"\"\"Urgent\"\" call\"\tMon - Mar 3, 14\t\"6\"\" shelf\"\t\tFri - Mar 7, 14\r\n"));
  const QList<QStringList> rows = readTabDelimited(decode1252(bytes));
  ASSERT_EQ(rows.size(), 500);
  for (const QStringList& row : rows) ASSERT_EQ(row.size(), 5);
  EXPECT_EQ(rows[0], (QStringList{texts[0], "Mon - Mar 3, 14", texts[1], "", "Fri - Mar 7, 14"}));
  EXPECT_EQ(rows[1], (QStringList{texts[2], "", texts[3], "", ""}));
  EXPECT_EQ(rows[2], (QStringList{texts[4], "", "say \"hi\" then", "", ""}));  // the tab became a blank
  EXPECT_EQ(rows[6], (QStringList{"Call the bank", "", "", "", ""}));
}

struct NameCase {
  const char* typed;
  bool accepted;
};

// Names the case by what was typed in failure messages and test names.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << '"' << c.typed << '"' << (c.accepted ? " accepted" : " refused");
}

// 251 letters and ".xls": 255 bytes, the longest name of the usual Linux file systems; with the
// "x" in front, one byte too long.
const std::string kTooLongNameText = "x" + std::string(251, 'a') + ".xls";
// The pointers below look into the strings above them and rely on two things: globals of one file
// are built from top to bottom, and these strings live until the program ends.
const char* const kTooLongName = kTooLongNameText.c_str();
// Starting one byte further on drops the "x", which turns the 256 bytes into 255.
const char* const kLongestName = kTooLongName + 1;
// Each round adds the two UTF-8 bytes of one accented letter. This name is short in characters but
// too long in bytes, so it shows that the limit is counted in bytes.
const std::string kTwoByteNameText = [] {
  std::string s;
  for (int i = 0; i < 129; ++i) s += "\xc3\xa9";
  return s + ".xls";
}();
const char* const kTwoByteName = kTwoByteNameText.c_str();

class ExportNameTest : public ExportPanelTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ExportNameTest, TheNameMustBeABareNameEndingInXls) {
  const NameCase& c = GetParam();
  // Opens without a proposed name, so the result depends on the typed text alone.
  panel_.ShowSpreadsheetExport({});
  exportAs(QString::fromUtf8(c.typed));
  if (c.accepted) {
    EXPECT_EQ(dialogs_.askedTexts(), QStringList{kCompleted});
    // Files are counted, not looked up by name, because the saved name can differ from the typed
    // one when leading blanks are dropped.
    EXPECT_EQ(filesInProgramFolder().size(), 1);
    return;
  }
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked().first().text, kWrongName);
  EXPECT_EQ(dialogs_.asked().first().title, "Export Error");
  EXPECT_EQ(dialogs_.asked().first().icon, MessageIcon::Critical);
  EXPECT_EQ(panel_.Text4()->text(), QString::fromUtf8(c.typed));  // left as typed
  EXPECT_TRUE(filesInProgramFolder().isEmpty());
  // A name such as "../x.xls" would land beside the program folder, where the check above does not
  // look.
  EXPECT_TRUE(QDir(folder_.path() + "/..").entryList({"x.xls"}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Names, ExportNameTest,
                         ::testing::Values(NameCase{"Timeline.xls", true}, NameCase{"x.XLS", true},
                                           NameCase{"  Budget 2014.Xls", true},  // leading blanks are dropped
                                           NameCase{"Timeline.xlsx", false}, NameCase{"Timeline.xls ", false},
                                           NameCase{"", false}, NameCase{"    ", false}, NameCase{"Timeline", false},
                                           NameCase{"../x.xls", false}, NameCase{"sub/x.xls", false},
                                           NameCase{"sub\\x.xls", false}, NameCase{".xls", false},
                                           NameCase{"x.xls\t", false},
                                           // the longest name the file system takes, and one byte more
                                           NameCase{kLongestName, true}, NameCase{kTooLongName, false},
                                           // 129 two-byte letters: 133 characters but 262 bytes
                                           NameCase{kTwoByteName, false}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                           // The typed names hold dots, blanks and slashes, which a gtest name may
                           // not; the index is allowed and unique.
                           return "name" + std::to_string(info.index);
                         });

TEST_F(ExportPanelTest, AfterAChangeOfFolderTheFileGoesIntoThatFolder) {
  ASSERT_TRUE(QDir(folder_.path()).mkdir("Exports"));
  const QString exports = QDir(folder_.path()).filePath("Exports");
  panel_.ShowSpreadsheetExport("Timeline.xls");
  ASSERT_TRUE(panel_.browser()->folderList()->setPath(exports));
  // A folder chosen in the list is shown with a slash at its end, unlike the program folder on
  // opening.
  EXPECT_EQ(panel_.Label24()->text(), exports + "/");
  EXPECT_EQ(panel_.noteText(0),
            "A non-formatted Spreadsheet File will be saved in the program folder:  \r\r" + exports + "/");
  panel_.SSCommand23()->click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{kCompleted});
  EXPECT_TRUE(QFile::exists(QDir(exports).filePath("Timeline.xls")));
  EXPECT_FALSE(fileExists("Timeline.xls"));

  // Opening again targets the program folder; the lists stay where they were.
  panel_.ShowSpreadsheetExport("Timeline.xls");
  EXPECT_EQ(panel_.Label24()->text(), folder_.path());
  EXPECT_EQ(panel_.browser()->folderList()->path(), exports);
}

TEST_F(ExportPanelTest, AClickOnAFileProposesToReplaceIt) {
  writeFile("Old List.xls", "old");
  panel_.ShowSpreadsheetExport("");
  // Reads the folder again, so that the list holds the file written just before.
  panel_.browser()->fileList()->refresh();
  ASSERT_EQ(fileEntries(), QStringList{"Old List.xls"});
  // Switched off by hand, so that the check below shows the click on a file switching it on.
  panel_.SSCommand23()->setEnabled(false);
  panel_.browser()->fileList()->clickEntry(0);
  EXPECT_EQ(panel_.Text4()->text(), "Old List.xls");
  EXPECT_EQ(panel_.Label24()->text(), folder_.path());
  EXPECT_TRUE(panel_.SSCommand23()->isEnabled());
  panel_.SSCommand23()->click();
  EXPECT_TRUE(readFile("Old List.xls").startsWith("Order paper\t"));  // replaced without a question
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{kCompleted});
}

TEST_F(ExportPanelTest, AFailedSaveIsReportedAndLeavesNoFile) {
  panel_.ShowSpreadsheetExport("Timeline.xls");
  ASSERT_TRUE(QDir(folder_.path()).mkdir("Timeline.xls"));  // cannot be replaced by a file
  panel_.SSCommand23()->click();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked().first().text, kDenied);
  EXPECT_EQ(dialogs_.asked().first().title, "Export Error");
  EXPECT_EQ(dialogs_.asked().first().icon, MessageIcon::Critical);
  // The folder made above is no file and does not count here, so the list is empty unless the
  // failed save left something behind.
  EXPECT_TRUE(filesInProgramFolder().isEmpty());
  EXPECT_TRUE(panel_.isVisible());

  // The chosen folder has gone meanwhile.
  dialogs_.clear();
  // The folder has to exist while it is chosen and goes only afterwards; otherwise setPath would
  // fail and the export would not be aimed at it.
  ASSERT_TRUE(QDir(folder_.path()).mkdir("Stick"));
  ASSERT_TRUE(panel_.browser()->folderList()->setPath(QDir(folder_.path()).filePath("Stick")));
  ASSERT_TRUE(QDir(folder_.path()).rmdir("Stick"));
  exportAs("Timeline2.xls");
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{kDenied});
}

TEST_F(ExportPanelTest, CloseHidesThePanel) {
  panel_.ShowSpreadsheetExport("Timeline.xls");
  // The spy must be connected before the click, as it records only signals sent from then on.
  QSignalSpy closed(&panel_, &SpreadsheetExportPanel::closed);
  panel_.closeButton()->click();
  EXPECT_FALSE(panel_.isVisible());
  EXPECT_EQ(closed.size(), 1);
}

TEST(ExportSettings, TheOtherScreensDiffer) {
  const auto todo = SpreadsheetExportSettings::forScreen(ExportScreen::ToDoList);
  EXPECT_FALSE(todo.includeFixedCells);
  EXPECT_TRUE(todo.extraNote.isEmpty());
  // These three screens export their fixed cells and share the longer notice and the extra note
  // about totals. The two viewers below export fixed cells too, but have no extra note.
  for (ExportScreen s : {ExportScreen::Budget, ExportScreen::SickLeave, ExportScreen::Vacation}) {
    const auto v = SpreadsheetExportSettings::forScreen(s);
    EXPECT_TRUE(v.includeFixedCells);
    EXPECT_EQ(v.notice,
              "A non-formatted Spreadsheet File (tab-delimited text file) will be saved in the program folder:  ");
    EXPECT_EQ(v.extraNote,
              "File will NOT include Total Expenses, Balance etc. in that formulas cannot be exported correctly!  "
              "You will have to add them in Excel, if desired.");
  }
  for (ExportScreen s : {ExportScreen::ContactViewer, ExportScreen::EmployeeViewer}) {
    const auto v = SpreadsheetExportSettings::forScreen(s);
    EXPECT_TRUE(v.includeFixedCells);
    EXPECT_TRUE(v.extraNote.isEmpty());
  }
}

// Uses the plain fixture, as the to-do grid and panel of the other one would be of no use here.
class BudgetExportTest : public test::QmTest {};

TEST_F(BudgetExportTest, TheBudgetWritesItsHeadingRowAndFixedColumnAndHasAThirdNote) {
  GridControl grid;
  grid.setCols(14);
  grid.setRows(501);
  grid.setCellText(0, 1, "Item");
  grid.setCellText(0, 2, "Jan");
  grid.setCellText(1, 1, "Rent");
  grid.setCellText(1, 2, "500.00");
  SpreadsheetExportPanel panel(SpreadsheetExportSettings::forScreen(ExportScreen::Budget));
  panel.setGrid(&grid);
  panel.ShowSpreadsheetExport("Budget2014.xls");
  // The extra note of the settings follows the usual one in the same label, after two carriage
  // returns.
  EXPECT_EQ(panel.noteText(2),
            "Note: If File already exists it will be replaced with this file!\r\r"
            "File will NOT include Total Expenses, Balance etc. in that formulas cannot be exported correctly!  "
            "You will have to add them in Excel, if desired.");
  panel.SSCommand23()->click();
  // Skipping empty parts drops only the piece after the last line end: a row of empty cells still
  // holds its tabs and is kept.
  const QStringList lines = decode1252(readFile("Budget2014.xls")).split("\r\n", Qt::SkipEmptyParts);
  // One line more than the to-do export of a grid with as many rows, because the heading row is
  // written here.
  ASSERT_EQ(lines.size(), 501);
  // Fourteen columns need 13 tabs: two stand before "Item" and "Jan", and 11 follow. The leading
  // one comes from the empty fixed column.
  EXPECT_EQ(lines[0], "\tItem\tJan" + QString(11, '\t'));
  EXPECT_EQ(lines[1], "\tRent\t500.00" + QString(11, '\t'));
}

}  // namespace
}  // namespace qm
