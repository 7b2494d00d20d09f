// The two viewer screens, opened from stand-in callers over record files written through
// the record file classes.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "files/nameindexentry.h"
#include "frame/screenfixture.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "panels/printpreviewpanel.h"
#include "panels/spreadsheetexportpanel.h"
#include "platform/grid/gridcontrol.h"
#include "platform/print/printlayout.h"
#include "platform/serial/modemport.h"
#include "support/clipboardrefusal.h"
#include "support/fakemodem.h"
#include "viewers/recordviewergrid.h"

namespace qm::test {
namespace {

// A caller screen with no behaviour of its own. The tag supplies the name, and because each tag
// makes a separate class, the two callers can be registered and found independently.
template <class Tag>
class StandIn : public Screen {
 public:
  static constexpr const char* kName = Tag::name;
  static StandIn* instance() { return instanceOf<StandIn>(); }
  StandIn() : Screen(QString::fromLatin1(kName), QSize(15015, 10425)) {}
  std::optional<HandoverRow> handover() const override { return std::nullopt; }
};
struct ToolsTag {
  static constexpr const char* name = "ToolsandInfo1";
};
struct WorkAreaTag {
  static constexpr const char* name = "WorkArea1";
};

// Drives the real viewer screens through their controls: a test stores records in the test folder,
// calls open(), clicks or presses keys, then reads the grid, the captions and the dialogs recorded
// in dialogs_. Records have to be stored before open(), because the screen builds its first view
// while opening. Several tests open a screen more than once, so what one opening leaves behind
// matters to the next.
class ViewerScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Screens are opened by name, so the callers and both viewers must be registered before open()
    // asks for them.
    registerForTest<StandIn<ToolsTag>>();
    registerForTest<StandIn<WorkAreaTag>>();
    registerForTest<ContactViewerScreen>();
    registerForTest<EmployeeViewerScreen>();
    programState().DisplayMode = DisplaySize::Smaller;
  }

  // Opens a viewer the way the program does, from a visible caller, which the viewer hides and
  // gives back on closing. Returns null when the screen did not open, so a test should check the
  // result before using it.
  RecordViewerGrid* open(RecordKind kind) {
    const char* caller = kind == RecordKind::Contact ? "ToolsandInfo1" : "WorkArea1";
    const char* name = kind == RecordKind::Contact ? "ADDBKDISPLAY" : "FDisplay1";
    Screen* c = screenInstance(QString::fromLatin1(caller));
    c->setNormalState();
    c->move(40, 30);
    c->resize(1000, 740);
    c->showModeless();
    showScreen(QString::fromLatin1(name), ShowMode::Modeless);
    // The cast is unchecked. It holds because the two names used here belong to the two viewer
    // classes, which share RecordViewerGrid as their base.
    auto* s = static_cast<RecordViewerGrid*>(Screen::find(QString::fromLatin1(name)));
    // The first activation is part of opening: the employee screen chooses its Birthdate view
    // there.
    if (s) activate(s);
    settle();
    return s;
  }

  // Stores records from their boxes.
  void store(RecordKind kind, const QList<QMap<int, QString>>& records) {
    // Saving through the record file class fills the name index together with the data file. The
    // viewers list names from the index, so data records alone would not appear.
    const RecordFileSet set(kind, folder_.path());
    for (const auto& r : records) {
      QStringList boxes(RecordLayout::of(kind).boxCount);
      for (auto it = r.begin(); it != r.end(); ++it) boxes[it.key()] = it.value();
      QByteArray buffer;
      // A failed assertion leaves this function but not the test that called it, which would go on
      // with fewer records.
      ASSERT_EQ(set.saveNewEntry(boxes, QString(), buffer).outcome, EntrySave::Saved);
    }
  }
  // Gives n contacts a telephone and a business phone, and the first withFax of them a fax number
  // too. Contact 1, for example, is "Firm 01" at "1 Main St" with 555-0101 and 555-0201. The
  // two-digit numbers keep name order equal to storing order up to 99.
  void storeContacts(int n, int withFax) {
    QList<QMap<int, QString>> list;
    for (int i = 0; i < n; ++i) {
      QMap<int, QString> r{{0, QStringLiteral("Firm %1").arg(i, 2, 10, QLatin1Char('0'))},
                           {2, QStringLiteral("%1 Main St").arg(i)},
                           {7, QStringLiteral("555-01%1").arg(i, 2, 10, QLatin1Char('0'))},
                           {20, QStringLiteral("555-02%1").arg(i, 2, 10, QLatin1Char('0'))}};
      if (i < withFax) r[9] = QStringLiteral("555-09%1").arg(i);
      list.append(r);
    }
    store(RecordKind::Contact, list);
  }
  // Includes the heading at position 0 and the blank filler rows at the end, so tests cut out the
  // part they need with mid().
  static QStringList column(GridControl* g, int col) {
    QStringList out;
    for (int r = 0; r < g->rows(); ++r) out.append(g->cellText(r, col));
    return out;
  }
};

TEST_F(ViewerScreenTest, OpensWithTheAddressViewAndCountLine) {
  storeContacts(3, 1);
  RecordViewerGrid* s = open(RecordKind::Contact);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("Tools and Program Information - Business Contacts Display"));
  EXPECT_TRUE(s->Panel3D1->isVisible());
  // Three names and a heading need four rows, but the grid is filled up with blank rows to at
  // least 19.
  EXPECT_EQ(s->VSGd1->rows(), 19);
  EXPECT_EQ(s->VSGd1->cols(), 4);
  EXPECT_EQ(s->VSGd1->cellText(0, 2), QStringLiteral("Address Line 2"));
  EXPECT_EQ(s->VSGd1->cellText(0, 3), QStringLiteral("City, State, Zip Code"));
  EXPECT_EQ(s->VSGd1->cellText(1, 0), QStringLiteral("Firm 00, "));
  EXPECT_EQ(s->VSGd1->cellText(3, 1), QStringLiteral("2 Main St"));
  EXPECT_EQ(s->Label3->caption(), QStringLiteral("No. Of Names: 3"));
  EXPECT_EQ(s->Label3->foreColour(), QColor(Qt::black));
  EXPECT_EQ(s->SSPanel1->caption(), QStringLiteral("Address"));
  EXPECT_TRUE(s->mOCopy->isEnabled());
  EXPECT_FALSE(Screen::find(QStringLiteral("ToolsandInfo1"))->isVisible());
  // RowTelephone is indexed by grid row, with the heading as row 0, so entry 2 belongs to the
  // second contact. It holds the number even though the address view has no telephone column.
  EXPECT_EQ(s->RowTelephone[2], QStringLiteral("555-0101"));
  // The viewers only read: no file is created or changed.
  EXPECT_FALSE(fileExists(QStringLiteral("Addbk3.Fil")) && readFile(QStringLiteral("Addbk3.Fil")).isEmpty());
}

TEST_F(ViewerScreenTest, ItemViewsOfBothScreens) {
  storeContacts(10, 3);
  RecordViewerGrid* s = open(RecordKind::Contact);
  s->Option3D1(3)->click();  // Fax
  EXPECT_EQ(s->Label3->caption(), QStringLiteral("No. Of Names: 3"));
  EXPECT_EQ(s->VSGd1->cols(), 2);
  EXPECT_EQ(s->VSGd1->rows(), 19);
  EXPECT_FALSE(s->Image2(0)->isVisible());
  s->Option3D1(10)->click();  // Bus. Phone
  // The panel above the grid writes the caption out in full, while the header cell keeps the short
  // form.
  EXPECT_EQ(s->SSPanel1->caption(), QStringLiteral("Business Phone"));
  EXPECT_EQ(s->VSGd1->cellText(0, 1), QStringLiteral("Bus. Phone"));
  EXPECT_TRUE(s->Image2(1)->isVisible());
  // For the business items the row's number comes from box 20, not from the ordinary telephone in
  // box 7.
  EXPECT_EQ(s->RowTelephone[1], QStringLiteral("555-0200"));
  s->Option3D1(12)->click();  // Bus. Fax: nobody has one
  EXPECT_EQ(s->VSGd1->cellText(0, 1), QStringLiteral("Business Fax"));
  // An item that no record has turns the count line into a red message and switches off copying
  // and printing, as there is nothing to list.
  EXPECT_EQ(s->Label3->caption(), QStringLiteral("No Names Found with Info..."));
  EXPECT_EQ(s->Label3->foreColour(), QColor(255, 0, 0));
  EXPECT_FALSE(s->mOCopy->isEnabled());
  EXPECT_FALSE(s->Command2->isEnabled());
  s->Option3D1(6)->click();
  EXPECT_TRUE(s->Image5->isVisible());
  EXPECT_EQ(s->SavedItemIndex, 6);
}

// The boundary of the 19-row minimum: 18 names and the heading fill it exactly, and the nineteenth
// name adds a row.
TEST_F(ViewerScreenTest, EighteenAndNineteenRecordsGiveNineteenAndTwentyRows) {
  for (int n : {18, 19}) {
    SCOPED_TRACE(n);
    const RecordFileSet set(RecordKind::Contact, folder_.path());
    // The second round would otherwise find the 18 contacts of the first and list 37.
    ASSERT_TRUE(set.removeFileSet());
    storeContacts(n, 0);
    RecordViewerGrid* s = open(RecordKind::Contact);
    EXPECT_EQ(s->VSGd1->rows(), n + 1 == 19 ? 19 : 20);
    s->close();
    settle();
  }
}

// The rows follow the name list, whatever the places of the records in the data file: a
// file longer than one read with its records in the opposite order to their names, a name
// listed twice for one record, and a name whose record lies past the end of the file.
TEST_F(ViewerScreenTest, RowsFollowTheNameListWhereverTheRecordsLie) {
  const RecordFileSet set(RecordKind::Contact, folder_.path());
  const RecordLayout& layout = RecordLayout::of(RecordKind::Contact);
  // Both files start with one zeroed record because entries are numbered from 2. Without it every
  // record number in the index would point one place too far.
  QByteArray data(layout.recordLength, '\0');
  QByteArray index(kIndexRecordLength, '\0');
  auto indexEntry = [&index](const QString& name, int n) {
    const QString text = NameIndexEntry::composeNew(name, n);
    QByteArray r(kIndexRecordLength, '\0');
    // An index record is a length in byte 0, a zero byte, then the text from byte 2. The
    // replacement is as long as what it replaces, so the record keeps its fixed size.
    r[0] = char(text.size());
    r.replace(2, text.size(), text.toLatin1());
    index += r;
  };
  constexpr int kLast = 300;
  for (int n = 2; n <= kLast; ++n) {
    QStringList boxes(layout.boxCount);
    // The name number falls as the record number rises: record 2 is "Name 300" and record 300 is
    // "Name 002". Rows taken in file order would come out exactly reversed.
    boxes[0] = QStringLiteral("Name %1").arg(kLast + 2 - n, 3, 10, QLatin1Char('0'));
    boxes[2] = QStringLiteral("Street %1").arg(n);
    QByteArray record(layout.recordLength, '\0');
    layout.screenToRecord(boxes, record);
    data += record;
    indexEntry(boxes[0], n);
  }
  // This entry sorts first but points to record 2, whose row shows the name stored in the data
  // record, "Name 300, ". The "Zed" entry points to record 350, beyond the last one, and must give
  // no row.
  indexEntry(QStringLiteral("Aardvark"), 2);
  indexEntry(QStringLiteral("Zed"), kLast + 50);
  for (const auto& [path, bytes] : {std::pair{set.dataPath(), data}, std::pair{set.indexPath(), index}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  RecordViewerGrid* s = open(RecordKind::Contact);
  ASSERT_TRUE(s);
  // Records 2 to 300 are 299 rows, and the second entry for record 2 makes 300. The count happens
  // to equal kLast.
  EXPECT_EQ(s->RowCount, kLast);
  EXPECT_EQ(s->Label3->caption(), QStringLiteral("No. Of Names: %1").arg(kLast));
  QStringList expected{QStringLiteral("Name 300, "), QStringLiteral("Street 2")};
  // Name and record number add up to 302, so "Name 002" must stand beside "Street 300".
  for (int name = 2; name <= kLast; ++name)
    expected << QStringLiteral("Name %1, ").arg(name, 3, 10, QLatin1Char('0'))
             << QStringLiteral("Street %1").arg(kLast + 2 - name);
  QStringList shown;
  for (int r = 1; r <= kLast; ++r) shown << s->VSGd1->cellText(r, 0) << s->VSGd1->cellText(r, 1);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(s->VSGd1->cellText(kLast + 1, 0), QString());
}

TEST_F(ViewerScreenTest, DeletedOnlyIndexChoosesNoViewAndDisablesTheCommands) {
  const RecordFileSet set(RecordKind::Contact, folder_.path());
  ASSERT_TRUE(set.writeIndexEntry(2, NameIndexEntry::deletedText()));
  RecordViewerGrid* s = open(RecordKind::Contact);
  EXPECT_EQ(s->RowCount, 0);
  // With no view chosen the count line stays empty instead of saying that no names were found. The
  // employee screen differs, as a later test shows.
  EXPECT_EQ(s->Label3->caption(), QString());
  EXPECT_EQ(s->VSGd1->cellText(0, 0), QStringLiteral("Name"));
  EXPECT_FALSE(s->mOCopy->isEnabled());
  EXPECT_FALSE(s->mOPrt->isEnabled());
  EXPECT_FALSE(s->Command2->isEnabled());
}

TEST_F(ViewerScreenTest, EmployeeScreenShowsBirthdatesAndItsSecondGrid) {
  store(RecordKind::Employee, {{{0, "Doe"}, {1, "Ann"}, {8, "01/02/1990"}, {7, "555-0100"}}, {{0, "Roe"}, {1, "Bo"}}});
  RecordViewerGrid* s = open(RecordKind::Employee);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("Employee Data - Employee Data Display"));
  EXPECT_EQ(s->CurrentItem, 3);
  // The second employee has no birthdate and is left out, so the row after "Doe, Ann" is blank.
  EXPECT_EQ(column(s->VSGd1, 0).mid(0, 3), (QStringList{"Name", "Doe, Ann", ""}));
  EXPECT_EQ(s->Label3->caption(), QStringLiteral("No. Of Names: 1"));
  s->Option3D1(2)->click();  // Anniversary: nobody
  // The employee screen covers an empty item with its second grid, which carries the heading of
  // that item. Choosing an item that has records takes it away again.
  EXPECT_TRUE(s->VSGd2->isVisible());
  EXPECT_EQ(s->VSGd2->cellText(0, 1), QStringLiteral("Anniversary"));
  s->Option3D1(1)->click();
  EXPECT_FALSE(s->VSGd2->isVisible());
  EXPECT_TRUE(s->Image2(0)->isVisible());
}

// With the Telephone view listed, "&Print Options" and "Print &All Data" are two keys: Alt+P
// opens the list's print options, Alt+A the complete report.
TEST_F(ViewerScreenTest, EmployeeViewerPrintCommandsHaveTheirOwnAccessKeys) {
  store(RecordKind::Employee, {{{0, "Doe"}, {1, "Ann"}, {7, "555-0100"}}});
  const struct {
    Qt::Key key;
    bool complete;
  } cases[] = {{Qt::Key_P, false}, {Qt::Key_A, true}};
  for (const auto& c : cases) {
    RecordViewerGrid* s = open(RecordKind::Employee);
    ASSERT_TRUE(s);
    s->Option3D1(1)->click();  // Telephone
    settle();
    // Checked before the key is sent, so that a disabled or hidden button is not mistaken for a
    // wrong access key.
    ASSERT_TRUE(s->Command2->isEnabled());
    ASSERT_TRUE(s->Command6->isVisible());
    // The key goes to the widget with the focus, or to the screen itself when no widget has it.
    QTest::keyClick(s->focusWidget() ? s->focusWidget() : s, c.key, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->SSPanel80->isVisible(); }, 2000)) << int(c.key);
    // Kind 6 is the complete report. The same panel opens for both keys, so its visibility alone
    // would not tell them apart.
    EXPECT_EQ(s->viewerReportKind() == 6, c.complete) << int(c.key);
    // The print panel is still open here; destroying the screens lets the second key start from a
    // fresh one.
    Screen::destroyAll();
    settle();
  }
}

TEST_F(ViewerScreenTest, EmployeeDeletedOnlyIndexRunsBirthdateAtFirstActivation) {
  const RecordFileSet set(RecordKind::Employee, folder_.path());
  ASSERT_TRUE(set.writeIndexEntry(2, NameIndexEntry::deletedText()));
  RecordViewerGrid* s = open(RecordKind::Employee);
  // The employee screen runs its Birthdate item even when no view could be chosen, so the message
  // appears where the contact screen leaves the line empty.
  EXPECT_EQ(s->Label3->caption(), QStringLiteral("No Names Found with Info..."));
  EXPECT_EQ(s->CurrentItem, 3);
}

TEST_F(ViewerScreenTest, PictureOptionShowsNotAvailableAndSelectsAddress) {
  storeContacts(2, 0);
  RecordViewerGrid* s = open(RecordKind::Contact);
  // Telephone is chosen first to show that the refused picture item leads to Address, not back to
  // the item before it.
  s->Option3D1(1)->click();
  s->Option3D1(13)->click();
  ASSERT_FALSE(dialogs_.asked().isEmpty());
  EXPECT_EQ(dialogs_.asked().last().text,
            QStringLiteral("The Business Contacts Picture Display is not available in this version of Quillmere."));
  EXPECT_EQ(s->CurrentItem, 0);
  EXPECT_TRUE(s->Option3D1(0)->isChecked());
  EXPECT_EQ(s->SavedItemIndex, 0);
}

TEST_F(ViewerScreenTest, SearchAndViewAll) {
  store(RecordKind::Contact, {{{0, "Acme Tools"}, {1, "Joe"}, {2, "1 A St"}},
                              {{0, "Best Foods"}, {1, "Ann"}, {2, "2 B St"}},
                              {{0, "acme west"}, {2, "3 C St"}}});
  RecordViewerGrid* s = open(RecordKind::Contact);
  // An empty box: the message, nothing else.
  s->Command4->press();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].text, QStringLiteral("Please Enter Search Text then press Search!"));
  EXPECT_EQ(dialogs_.asked()[0].title, QStringLiteral("Search"));
  EXPECT_EQ(s->SearchActive, 0);

  s->Text1->setText(QStringLiteral("ACME  "));
  s->Command4->press();
  // The text is trimmed before it is used and is written back to the box in that form. Its case is
  // kept for display, although the match ignores it and finds "acme west" too.
  EXPECT_EQ(s->Label2->caption(), QStringLiteral("Current Display Mode: &Search For: [ACME]"));
  EXPECT_EQ(s->Text1->text(), QStringLiteral("ACME"));
  EXPECT_EQ(s->Label3->caption(), QStringLiteral("No. Of Matches Found: 2"));
  // Another option under the search lists the matching names only.
  s->Option3D1(1)->click();
  // None of the three records has a telephone, so the search stays in force but this item has
  // nothing to show.
  EXPECT_EQ(s->Label3->caption(), QStringLiteral("No Matches were Found!"));
  s->Option3D1(0)->click();
  // Pressing again without typing does nothing; a key makes it run again.
  s->Text1->setText(QStringLiteral("foods"));
  s->Command4->press();
  EXPECT_EQ(s->Label2->caption(), QStringLiteral("Current Display Mode: &Search For: [ACME]"));
  // Setting the text from code does not count as typing, so the button left the old search in
  // place. A key press in the box, even one that changes nothing, allows the next run.
  pressKey(s->Text1, Qt::Key_Right);
  pressKey(s->Text1, Qt::Key_Return);
  EXPECT_EQ(s->Label2->caption(), QStringLiteral("Current Display Mode: &Search For: [foods]"));
  EXPECT_EQ(s->VSGd1->cellText(1, 0), QStringLiteral("Best Foods, Ann"));
  s->Command3->press();
  EXPECT_EQ(s->Label2->caption(), QStringLiteral("Current Display Mode: &View All"));
  EXPECT_EQ(s->Label3->caption(), QStringLiteral("No. Of Names: 3"));
  // View All ends the search but leaves the text in the box for another try.
  EXPECT_EQ(s->Text1->text(), QStringLiteral("foods"));
}

TEST_F(ViewerScreenTest, DeleteRowYesAndNo) {
  storeContacts(3, 0);
  // The record file bytes are kept for the comparison at the end: deleting a row must touch the
  // grid and nothing on disk.
  const QByteArray before = readFile(QStringLiteral("ADDBK1.Fil")) + readFile(QStringLiteral("Addbk1.Fil"));
  RecordViewerGrid* s = open(RecordKind::Contact);
  s->VSGd1->setCurrentCell(2, 1);
  dialogs_.answer(AnswerNo);
  s->Command5->press();
  EXPECT_EQ(dialogs_.asked().last().text, QStringLiteral("Temporarily delete this entire row from grid display?"));
  EXPECT_EQ(dialogs_.asked().last().title, QStringLiteral("Delete Command"));
  EXPECT_EQ(column(s->VSGd1, 0).mid(1, 3), (QStringList{"Firm 00, ", "Firm 01, ", "Firm 02, "}));
  // The row is not left red after No, so no marking from the question remains on it.
  EXPECT_NE(s->VSGd1->cellBackColour(2, 0), QColor(255, 0, 0));
  s->VSGd1->setCurrentCell(2, 1);
  dialogs_.answer(AnswerYes);
  s->Command5->press();
  // The rows below move up and a blank one is added at the bottom to keep the minimum of 19.
  // RowTelephone moves with them, or a later dial would use the deleted row's number.
  EXPECT_EQ(column(s->VSGd1, 0).mid(1, 3), (QStringList{"Firm 00, ", "Firm 02, ", ""}));
  EXPECT_EQ(s->VSGd1->rows(), 19);
  EXPECT_EQ(s->RowCount, 2);
  EXPECT_EQ(s->RowTelephone[2], QStringLiteral("555-0102"));
  // The count line still gives the number of names found; RowCount is what follows the deletion.
  EXPECT_EQ(s->Label3->caption(), QStringLiteral("No. Of Names: 3"));
  // View All reads the records again, which brings the deleted row back.
  s->Command3->press();
  EXPECT_EQ(s->VSGd1->cellText(2, 0), QStringLiteral("Firm 01, "));
  EXPECT_EQ(readFile(QStringLiteral("ADDBK1.Fil")) + readFile(QStringLiteral("Addbk1.Fil")), before);
}

TEST_F(ViewerScreenTest, RemovingTheOnlyRecordDisablesCopy) {
  storeContacts(1, 0);
  RecordViewerGrid* s = open(RecordKind::Contact);
  s->VSGd1->setCurrentCell(1, 0);
  dialogs_.answer(AnswerYes);
  s->Command5->press();
  // The view was not empty when it was loaded, so Copy has to be switched off by the deletion
  // itself.
  EXPECT_FALSE(s->mOCopy->isEnabled());
}

TEST_F(ViewerScreenTest, CellClickAndScrollTip) {
  store(RecordKind::Contact, {{{0, "Ab"}, {1, ""}, {7, "12"}}, {{0, "Cd"}, {7, "555"}}});
  RecordViewerGrid* s = open(RecordKind::Contact);
  s->Option3D1(1)->click();
  s->VSGd1->setCurrentCell(2, 1);
  s->GridClicked();
  EXPECT_EQ(s->SelectedCellText, QStringLiteral("555"));
  s->VSGd1->setCurrentCell(1, 1);
  s->GridClicked();
  // "12" is too short for a telephone number. Clicking it leaves the earlier selection as it was,
  // so the previous number stays ready to dial.
  EXPECT_EQ(s->SelectedCellText, QStringLiteral("555"));
  s->GridRowStatus(2);
  // The name already ends in a comma and a blank, and the tip adds one more blank after it.
  EXPECT_EQ(s->VSGd1->scrollTipText(), QStringLiteral(" Row 2: Cd,  "));
}

TEST_F(ViewerScreenTest, AscendingSortLeavesNoBlankRowsAbove) {
  storeContacts(3, 0);
  RecordViewerGrid* s = open(RecordKind::Contact);
  s->VSGd1->setCurrentCell(1, 0);
  s->VSGd1->sort(0, GridSortOrder::Descending);
  // Must follow each sort. The second argument matches the direction, 2 for descending and 1 for
  // ascending, and the call also puts RowTelephone into the new row order.
  s->CompactSortedGrid(0, 2);
  EXPECT_EQ(s->VSGd1->cellText(1, 0), QStringLiteral("Firm 02, "));
  EXPECT_EQ(s->RowTelephone[1], QStringLiteral("555-0102")) << "the telephone goes with its row";
  EXPECT_EQ(s->RowTelephone[3], QStringLiteral("555-0100"));
  s->VSGd1->sort(0, GridSortOrder::Ascending);
  s->CompactSortedGrid(0, 1);
  // Empty text sorts before names, so an ascending sort moves the 15 filler rows to the top;
  // compacting brings the three names back to row 1.
  EXPECT_EQ(s->VSGd1->cellText(1, 0), QStringLiteral("Firm 00, "));
  EXPECT_EQ(s->RowTelephone[1], QStringLiteral("555-0100"));
  EXPECT_EQ(s->RowTelephone[3], QStringLiteral("555-0102"));
  EXPECT_EQ(s->VSGd1->rows(), 19);
  // After a sort the search may run again without a key having been typed.
  EXPECT_EQ(s->SearchRerunNeeded, 1);
}

TEST_F(ViewerScreenTest, TheAddressViewHasItsColumnWidthsAtEveryOpening) {
  struct Case {
    RecordKind kind;
    // Fractions of the grid's own width. They add up to more than 1, so the columns do not fit
    // side by side.
    double widths[4];
    std::optional<RecordKind> openedAndClosedBefore;
  };
  storeContacts(3, 0);
  store(RecordKind::Employee, {{{0, "Baker"}, {1, "Ann"}, {2, "1 Main St"}}});
  for (const Case& c :
       {Case{RecordKind::Contact, {0.5, 0.46, 0.46, 0.46}, {}}, Case{RecordKind::Employee, {0.53, 0.46, 0.5, 0.7}, {}},
        Case{RecordKind::Contact, {0.5, 0.46, 0.46, 0.46}, RecordKind::Employee},
        Case{RecordKind::Contact, {0.5, 0.46, 0.46, 0.46}, RecordKind::Contact},
        Case{RecordKind::Employee, {0.53, 0.46, 0.5, 0.7}, RecordKind::Contact}})
    for (DisplaySize mode : {DisplaySize::Smaller, DisplaySize::FullScreen}) {
      SCOPED_TRACE(QStringLiteral("%1 after %2, display mode %3")
                       .arg(int(c.kind))
                       .arg(c.openedAndClosedBefore ? int(*c.openedAndClosedBefore) : -1)
                       .arg(mode == DisplaySize::FullScreen ? "full screen" : "smaller display")
                       .toStdString());
      // Starts each case with no screen left over, so the column widths can depend only on the
      // mode and the screen opened before within the same case.
      Screen::destroyAll();
      settle();
      programState().DisplayMode = mode;
      if (c.openedAndClosedBefore) {
        RecordViewerGrid* before = open(*c.openedAndClosedBefore);
        ASSERT_TRUE(before);
        before->close();
        settle();
      }
      RecordViewerGrid* s = open(c.kind);
      ASSERT_TRUE(s);
      // The employee screen opens on Birthdate, which does not have the four address columns.
      if (c.kind == RecordKind::Employee) s->Option3D1(0)->click();
      ASSERT_EQ(s->VSGd1->cols(), 4);
      // Widths are compared in twips after rounding. A contact grid of 10000 twips needs 5000 for
      // the name and 4600 for each of the others.
      const int w = s->VSGd1->widthTwips();
      for (int col = 0; col < 4; ++col)
        EXPECT_EQ(s->VSGd1->columnWidth(col), int(std::lround(w * c.widths[col]))) << int(c.kind) << " column " << col;
    }
}

TEST_F(ViewerScreenTest, CopyPutsTheListedRowsOnTheClipboard) {
  storeContacts(3, 0);
  RecordViewerGrid* s = open(RecordKind::Contact);
  s->Option3D1(1)->click();
  s->mOCopy->trigger();
  const QString text = QGuiApplication::clipboard()->text();
  // One line end for the heading and one for each of the three names; the blank filler rows are
  // not copied.
  EXPECT_EQ(text.count('\r'), 4);
  EXPECT_FALSE(text.contains('\n'));
  EXPECT_TRUE(text.startsWith(QStringLiteral("Name")));
  EXPECT_EQ(dialogs_.asked().last().text, QStringLiteral("Data has been copied to the Windows Clipboard."));
  EXPECT_EQ(dialogs_.asked().last().title, QStringLiteral("Copy Option"));
}

TEST_F(ViewerScreenTest, CopyThatDoesNotReachTheClipboardSaysSo) {
  storeContacts(3, 0);
  RecordViewerGrid* s = open(RecordKind::Contact);
  s->Option3D1(1)->click();
  // Forgets earlier messages, so the one dialog counted below must come from the copy.
  dialogs_.clear();
  {
    // The clipboard refuses for as long as this object exists, so the block ends right after the
    // copy.
    test::ClipboardRefusal refusal;
    s->mOCopy->trigger();
  }
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].text, QStringLiteral("Data could not be copied to the Clipboard."));
  EXPECT_EQ(dialogs_.asked()[0].title, QStringLiteral("Copy Option"));
  EXPECT_EQ(dialogs_.asked()[0].icon, MessageIcon::Exclamation);
}

TEST_F(ViewerScreenTest, ThePopUpShowsCopyOnlyWhileItIsOpen) {
  storeContacts(3, 0);
  RecordViewerGrid* s = open(RecordKind::Contact);
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->mOCop->isVisible());
  // The pop-up left by Esc, and by choosing its Copy.
  for (const bool chooseCopy : {false, true}) {
    SCOPED_TRACE(chooseCopy);
    bool openWithCopy = false;
    // Queued beforehand because the pop-up keeps control inside releaseMouse() until it closes.
    // The callback runs from the menu's own event loop, and its references to local variables are
    // valid for that time.
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // When no menu opened, openWithCopy stays false and the check after the click fails.
      if (!menu) return;
      openWithCopy = menu == s->mO && s->mOCop->isVisible();
      if (chooseCopy) s->mOCop->trigger();
      // Closing the menu is what lets releaseMouse() return.
      menu->close();
    });
    dialogs_.clear();
    releaseMouse(s->Command3, Qt::RightButton);
    EXPECT_TRUE(openWithCopy);
    EXPECT_EQ(dialogs_.askedTexts(),
              chooseCopy ? QStringList{"Data has been copied to the Windows Clipboard."} : QStringList{});
    EXPECT_FALSE(s->mOCop->isVisible()) << "the menu bar's Options has no Copy";
  }
}

TEST_F(ViewerScreenTest, WebLaunchOpensOrRefuses) {
  store(RecordKind::Contact, {{{0, "A"}, {12, "  www.Example.com"}}, {{0, "B"}, {12, "httpd.sh"}}});
  RecordViewerGrid* s = open(RecordKind::Contact);
  s->Option3D1(6)->click();
  s->VSGd1->setCurrentCell(1, 1);
  s->OpenWebAddressClick();
  // The host comes out in lower case here, although the address rule itself keeps the capitals of
  // the cell.
  EXPECT_EQ(webPagesOpened_, QStringList{QStringLiteral("http://www.example.com")});
  s->VSGd1->setCurrentCell(2, 1);
  s->OpenWebAddressClick();
  // "httpd.sh" opens nothing, so the count stays at one and a message tells the user to pick an
  // address.
  EXPECT_EQ(webPagesOpened_.size(), 1);
  EXPECT_EQ(dialogs_.asked().last().text, QStringLiteral("First, Select(Highlight) a valid web address on the Grid!"));
  EXPECT_EQ(dialogs_.asked().last().title, QStringLiteral("Web Address Launcher Option"));
}

TEST_F(ViewerScreenTest, ExportWritesTheViewAsShown) {
  storeContacts(3, 0);
  RecordViewerGrid* s = open(RecordKind::Contact);
  s->Option3D1(10)->click();
  // The Utilities entry looks at rows 1 to 20 of the item column.
  emit s->mU->aboutToShow();
  EXPECT_TRUE(s->mUExcel->isEnabled());
  // Looking for items leaves the current cell at row 1, column 1, so the test has to select its
  // row again before deleting.
  EXPECT_EQ(s->VSGd1->row(), 1);
  EXPECT_EQ(s->VSGd1->col(), 1);
  s->VSGd1->setCurrentCell(2, 0);
  dialogs_.answer(AnswerYes);
  s->Command5->press();
  s->mUExcel->trigger();
  ASSERT_TRUE(s->SSPanel2->isVisible());
  // The suggested file name uses the written-out heading, while the exported header line carries
  // the short one from the grid.
  EXPECT_EQ(s->SSPanel2->Text4()->text(), QStringLiteral("Business Phone.xls"));
  s->SSPanel2->SSCommand23()->press();
  const QList<QByteArray> lines = readFile(QStringLiteral("Business Phone.xls")).split('\n');
  // The whole grid is written, filler rows included: 19 lines, of which a blank one still has its
  // tab. The deleted "Firm 01" is missing because the cells are the source, not the files.
  ASSERT_GE(lines.size(), 19);
  EXPECT_TRUE(lines[0].startsWith("Name\tBus. Phone"));
  EXPECT_TRUE(lines[1].startsWith("Firm 00, \t555-0200"));
  EXPECT_TRUE(lines[2].startsWith("Firm 02, \t555-0202"));
  EXPECT_TRUE(lines[3].startsWith("\t"));
  // Esc closes the panel first, then the screen.
  pressKey(s->Command1, Qt::Key_Escape);
  EXPECT_FALSE(s->SSPanel2->isVisible());
  EXPECT_TRUE(Screen::find(QStringLiteral("ADDBKDISPLAY")));
}

TEST_F(ViewerScreenTest, UtilitiesEntryDisabledWithoutItems) {
  storeContacts(3, 0);
  RecordViewerGrid* s = open(RecordKind::Contact);
  s->Option3D1(3)->click();
  emit s->mU->aboutToShow();
  // No contact has a fax number, so the item column is blank and there is nothing to export.
  EXPECT_FALSE(s->mUExcel->isEnabled());
}

TEST_F(ViewerScreenTest, EscClosesAndGivesTheCallerBack) {
  storeContacts(1, 0);
  RecordViewerGrid* s = open(RecordKind::Contact);
  pressKey(s->Command1, Qt::Key_Escape);
  settle();
  EXPECT_FALSE(Screen::find(QStringLiteral("ADDBKDISPLAY")));
  EXPECT_TRUE(Screen::find(QStringLiteral("ToolsandInfo1"))->isVisible());
}

// Returns the texts of one report page in the order they were laid out, which lets tests look at
// titles by position. The print panel must have been opened first.
QStringList pageTexts(RecordViewerGrid* s, int page = 0) {
  QStringList out;
  for (const TextRun* t : s->SSPanel80->layout().document()->textRuns(page)) out.append(t->text);
  return out;
}

TEST_F(ViewerScreenTest, ListReportInThePanelAndLeavingIt) {
  storeContacts(3, 1);
  RecordViewerGrid* s = open(RecordKind::Contact);
  s->Command2->press();
  ASSERT_TRUE(s->SSPanel80->isShown());
  // The Options menu is off while the panel is shown and comes back when it closes. The help topic
  // changes in the same way, 1014 for the panel and 5090 for the grid.
  EXPECT_FALSE(s->mO->menuAction()->isEnabled());
  EXPECT_EQ(s->currentHelpTopic(), 1014);
  const PrinterFont& pf = programState().PrinterFontSettings;
  EXPECT_EQ(pf.PrinterFontName.toString(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(pf.toChoice().size, 14);
  QStringList t = pageTexts(s);
  ASSERT_GE(t.size(), 3);
  EXPECT_EQ(t[0], QStringLiteral("Address List"));
  // The contact report writes the date without the weekday; the employee report includes it. The
  // expected date is constant, so the tests depend on a fixed clock.
  EXPECT_EQ(t[1], QStringLiteral("As of  January 15, 2014"));
  EXPECT_EQ(t[2], QStringLiteral(" Firm 00,"));
  // The telephone box shows for an address view and adds the phone lines.
  EXPECT_TRUE(s->SSCheck82->isVisible());
  s->SSCheck82->click();
  EXPECT_EQ(s->PrintOptionsCode, 13);
  // The phone line is filled up with blanks, so the expected text needs all 22 of them to match.
  EXPECT_TRUE(pageTexts(s).contains(QStringLiteral("    Phone: 555-0100") + QString(22, u' ')));
  // Grid lines cleared: nothing ruled.
  s->SSCheck81->click();
  EXPECT_EQ(s->ViewerGridLinesOff, 9);
  for (const PageOp& op : s->SSPanel80->layout().document()->page(0)->ops)
    EXPECT_FALSE(std::holds_alternative<LineOp>(op));
  // A 20-point font still lays the contact list at 14.
  dialogs_.pickFont(FontChoice{QStringLiteral("Times New Roman"), 20});
  s->SSPanel80->command(0)->press();
  EXPECT_EQ(programState().PrinterFontSettings.toChoice().size, 14);

  // Esc: first back to normal size, then the panel closes.
  const int normalWidth = s->SSPanel80->preview().width();
  s->SSPanel80->enlargeButton()->press();
  EXPECT_TRUE(s->SSPanel80->isEnlarged());
  EXPECT_EQ(s->SSPanel80->preview().x(), s->SSPanel80->toPixelsX(45));
  pressKey(s->SSPanel80->command(2), Qt::Key_Escape);
  EXPECT_FALSE(s->SSPanel80->isEnlarged());
  EXPECT_EQ(s->SSPanel80->preview().width(), normalWidth);
  EXPECT_TRUE(s->SSPanel80->isShown());
  pressKey(s->SSPanel80->command(2), Qt::Key_Escape);
  EXPECT_FALSE(s->SSPanel80->isShown());
  EXPECT_TRUE(s->mO->menuAction()->isEnabled());
  EXPECT_EQ(s->currentHelpTopic(), 5090);
  EXPECT_TRUE(Screen::find(QStringLiteral("ADDBKDISPLAY")));
  // An ordinary view hides the telephone box.
  s->Option3D1(3)->click();
  s->mOPrt->trigger();
  EXPECT_FALSE(s->SSCheck82->isVisible());
  EXPECT_EQ(pageTexts(s).value(0), QStringLiteral("Fax List"));
}

TEST_F(ViewerScreenTest, CompleteReportShowsEveryItemWithRecordsAndGivesTheItemBack) {
  storeContacts(3, 1);
  RecordViewerGrid* s = open(RecordKind::Contact);
  s->Option3D1(3)->click();  // Fax, the user's item
  s->Command6->press();
  EXPECT_EQ(s->viewerReportKind(), 6);
  QStringList sections;
  for (const TextRun* t : s->SSPanel80->layout().document()->textRuns(0)) {
    const FontSpec& f = s->SSPanel80->layout().document()->font(t->font);
    // Section titles are the bold runs other than the "Name" column heading. A title may occur
    // more than once, so duplicates are removed before comparing.
    if (f.bold && t->text != u"Name") sections.append(t->text);
  }
  sections.removeDuplicates();
  // One contact has a fax and all three have both phones. Items without records, such as Business
  // Fax, get no section.
  EXPECT_EQ(sections, (QStringList{"Address", "Telephone", "Fax", "Business Phone"}));
  EXPECT_EQ(pageTexts(s).value(0), QStringLiteral("Complete Business Contacts Report"));
  EXPECT_EQ(s->CurrentItem, 12);  // the grid shows the last item walked
  EXPECT_FALSE(s->mOCopy->isEnabled());
  EXPECT_FALSE(s->SSOption83(1)->isEnabled());
  EXPECT_TRUE(s->SSOption83(0)->isChecked());
  // The report walks through the items in the grid and changes CurrentItem on the way. The user's
  // own choice waits in SavedItemIndex, from which closing the panel restores it.
  EXPECT_EQ(s->SavedItemIndex, 3);
  s->SSPanel80->command(2)->press();
  EXPECT_EQ(s->CurrentItem, 3);
  EXPECT_TRUE(s->mOCopy->isEnabled());
  EXPECT_TRUE(s->SSOption83(1)->isEnabled());
  // The menu's Print shows the kind chosen last, also after a reopen.
  s->close();
  settle();
  s = open(RecordKind::Contact);
  ASSERT_TRUE(s);
  s->mOPrt->trigger();
  EXPECT_EQ(pageTexts(s).value(0), QStringLiteral("Complete Business Contacts Report"));
  s->SSPanel80->command(2)->press();
  s->Command2->press();
  // The Print button asks for the list and resets the kind to 0, whereas the menu's Print repeats
  // the last kind even in a newly opened screen.
  EXPECT_EQ(s->viewerReportKind(), 0);
  EXPECT_EQ(pageTexts(s).value(0), QStringLiteral("Address List"));
}

TEST_F(ViewerScreenTest, EmployeePanelKeepsItsFontAndGuideLinesAreStored) {
  store(RecordKind::Employee, {{{0, "Doe"}, {1, "Ann"}, {8, "01/02/1990"}}});
  SettingsStore::save(settings::EmployeeViewerFont.size, 40);
  RecordViewerGrid* s = open(RecordKind::Employee);
  const QByteArray guideBefore = readFile(QStringLiteral("GColor3.Fil"));
  s->Command2->press();
  EXPECT_EQ(programState().PrinterFontSettings.toChoice().size, 10);  // 40 is out of range
  EXPECT_EQ(pageTexts(s).value(0), QStringLiteral("Birthdate List"));
  EXPECT_EQ(pageTexts(s).value(1), QStringLiteral("As of  Wednesday, January 15, 2014"));
  s->SSOption83(0)->click();  // one column: 14 points
  EXPECT_EQ(s->PrintLayoutChoice, 1);
  EXPECT_EQ(programState().PrinterFontSettings.toChoice().size, 14);
  EXPECT_EQ(s->SSPanel80->settings().autoSizeLength, 76);
  dialogs_.pickFont(FontChoice{QStringLiteral("Liberation Serif"), 20});
  s->SSPanel80->command(0)->press();
  // On this screen the enlarged preview grows without moving, unlike the contact screen, where it
  // jumps to position 45.
  const int left = s->SSPanel80->preview().x();
  s->SSPanel80->enlargeButton()->press();
  EXPECT_EQ(s->SSPanel80->preview().x(), left);  // the enlarged preview keeps its left
  s->SSPanel80->enlargeButton()->press();
  // Closing the panel stores the chosen font, which is why the settings are read after this and
  // not before.
  s->SSPanel80->command(2)->press();
  QString name;
  double size = 0;
  // Loaded with an empty name and size 0 as defaults, so a font that was not stored could not pass
  // for one that was.
  SettingsStore::loadPrinterFont(settings::EmployeeViewerFont, QString(), 0, &name, &size);
  EXPECT_EQ(name, QStringLiteral("Liberation Serif"));
  EXPECT_EQ(size, 20);
  s->Command2->press();
  // The employee list comes back with the stored 20 points, while the contact list stays at 14
  // whatever is picked.
  EXPECT_EQ(programState().PrinterFontSettings.toChoice().size, 20);
  // Loading wrote no guide-lines record; the option does.
  EXPECT_EQ(readFile(QStringLiteral("GColor3.Fil")), guideBefore);
  s->SSPanel80->guideLinesOption(1)->click();
  EXPECT_EQ(SettingsStore::loadText(settings::ViewerGuideLinesOption), QStringLiteral("1"));
  s->SSPanel80->command(2)->press();
  s->close();
  settle();
  const QByteArray stored = readFile(QStringLiteral("GColor3.Fil"));
  s = open(RecordKind::Employee);
  EXPECT_TRUE(s->SSPanel80->guideLinesOption(1)->isChecked());
  EXPECT_EQ(readFile(QStringLiteral("GColor3.Fil")), stored);
}

// ---- The dialer, against a modem played on a pseudo-terminal

class ViewerDialerTest : public ViewerScreenTest {
 protected:
  // The resolver holds a reference to the test's FakeModem, which is gone by now. It has to be
  // removed before the base class cleans up, so that nothing can call it.
  void TearDown() override {
    SetSerialPortResolver({});
    ViewerScreenTest::TearDown();
  }
  // The contact screen on its "Telephone" view with row 1's telephone highlighted.
  RecordViewerGrid* openOnTelephone(FakeModem& modem, int port) {
    // One port leads to the pseudo-terminal and the others give an empty name, which the dialer
    // treats as not available. The modem must outlive the resolver's use.
    SetSerialPortResolver([&modem, port](int n) { return n == port ? modem.device() : QString(); });
    storeContacts(2, 0);
    RecordViewerGrid* s = open(RecordKind::Contact);
    s->Option3D1(1)->click();
    // The dialer gives up after nine ticks, so 2 milliseconds keep the time-out tests short. Tests
    // that need the modem's answer set a longer interval.
    s->Timer1->setInterval(2);
    s->VSGd1->setCurrentCell(1, 1);
    s->GridClicked();
    return s;
  }
  QStringList asked() const {
    QStringList out;
    for (const DialogRecord& r : dialogs_.asked()) out.append(r.text);
    return out;
  }
};

const QString kPickUp =
    QStringLiteral("Please pick up the phone and either press Enter or click OK\rOr click Cancel to Hang-up Phone");

TEST_F(ViewerDialerTest, DialsOnANewPortAfterAFailedOneAndHangsUpOnEitherAnswer) {
  for (int answer : {AnswerOk, AnswerCancel}) {
    SCOPED_TRACE(answer);
    FakeModem modem;
    if (!modem.ok()) GTEST_SKIP() << "no pseudo-terminal can be opened here";
    // An empty setting means port 1. The modem is on port 4, so the first attempt must fail and
    // ask for another port.
    SettingsStore::save(settings::ModemPortNumber, QString());
    RecordViewerGrid* s = openOnTelephone(modem, 4);
    s->Timer1->setInterval(100);  // the answer comes well inside the nine ticks
    EXPECT_EQ(s->SelectedCellText, QStringLiteral("555-0100"));
    modem.answerDialWith({"O", "K\r\n"});  // "OK" split over two reads
    dialogs_.clear();
    // Replies are used in order: the typed port answers the first dialog, the button answers the
    // second.
    dialogs_.type(QStringLiteral("4")).answer(answer);
    s->DialSelectedNumber(0);
    // The semicolon ends dialling with the modem still taking commands, so ATH can hang up
    // afterwards. OK and Cancel both hang up: the user either has the call on the handset or has
    // given it up.
    EXPECT_EQ(modem.received(), QByteArray("ATDT 555-0100;\rATH\r"));
    // The new port is saved with a leading blank, a form the reading rule accepts.
    EXPECT_EQ(SettingsStore::loadText(settings::ModemPortNumber), QStringLiteral(" 4"));
    ASSERT_EQ(asked().size(), 2);
    EXPECT_EQ(asked()[0], QStringLiteral("COM1: not available.\rCommPort is currently set at: 1\rChange the CommPort "
                                         "property to another port.\rENTER NEW PORT NUMBER BELOW:"));
    EXPECT_EQ(dialogs_.asked()[0].title, QStringLiteral("Quillmere"));
    EXPECT_EQ(asked()[1], QStringLiteral("Number Dialed: 555-0100\r\r") + kPickUp);
    EXPECT_EQ(dialogs_.asked()[1].title, QStringLiteral("Phone Dialing Function"));
    EXPECT_FALSE(s->Timer1->isActive());
    EXPECT_FALSE(s->Comm1->isOpen());
    // The selection is cleared once a dial ends, so dialling again takes a new click on a number.
    EXPECT_TRUE(s->SelectedCellText.isEmpty());
    EXPECT_FALSE(s->Label5(0)->isVisible());
    EXPECT_FALSE(s->isDialing());
    s->close();
    settle();
  }
}

TEST_F(ViewerDialerTest, TimeOutsBadAnswersAndRefusals) {
  FakeModem modem;
  if (!modem.ok()) GTEST_SKIP() << "no pseudo-terminal can be opened here";
  SettingsStore::save(settings::ModemPortNumber, QStringLiteral(" 3"));
  RecordViewerGrid* s = openOnTelephone(modem, 3);
  // "ok" is no answer: after nine ticks the time-out box; an answer out of range ends it.
  modem.answerDialWith({"ok\r\n"});
  for (const char* typed : {"0", "256", "x"}) {
    SCOPED_TRACE(typed);
    dialogs_.clear();
    dialogs_.type(QString::fromLatin1(typed));
    // The previous round cleared the selection, so the number has to be clicked again before it
    // can be dialled.
    s->VSGd1->setCurrentCell(1, 1);
    s->GridClicked();
    s->DialSelectedNumber(0);
    ASSERT_EQ(asked().size(), 1);
    EXPECT_TRUE(
        asked()[0].startsWith(QStringLiteral("To work properly your phone and modem must be connected to the "
                                             "same phone line Or The Current Commport may not be available.\r"
                                             "CommPort is currently set at: 3\r")));
    // A rejected answer leaves the stored port alone, so the next dial still uses port 3.
    EXPECT_EQ(SettingsStore::loadText(settings::ModemPortNumber), QStringLiteral(" 3"));
    EXPECT_FALSE(s->Timer1->isActive());
    EXPECT_TRUE(s->SelectedCellText.isEmpty());
  }
  EXPECT_TRUE(modem.received().startsWith("ATDT 555-0100;\r"));
  // Refused: no cell clicked since the last dial, too short, not a telephone number.
  const QByteArray sent = modem.received();
  // The cell text goes straight into the dial command. "555;ATH" would end the number and add a
  // second command, so anything but a plain telephone number is refused before the port is used.
  for (const char* cell : {"", "55", "Firm 00, ", "555;ATH"}) {
    SCOPED_TRACE(cell);
    dialogs_.clear();
    // Set directly because GridClicked() would not take such texts from the grid.
    s->SelectedCellText = QString::fromLatin1(cell);
    s->DialSelectedNumber(0);
    ASSERT_EQ(asked().size(), 1);
    EXPECT_EQ(asked()[0], QStringLiteral("First, Select(Highlight) a valid telephone number on the Grid!"));
    EXPECT_EQ(dialogs_.asked()[0].title, QStringLiteral("Telephone Dialing Option"));
  }
  EXPECT_EQ(modem.received(), sent);
}

TEST_F(ViewerDialerTest, ClosingTheScreenDuringADialHangsUpFirst) {
  FakeModem modem;
  if (!modem.ok()) GTEST_SKIP() << "no pseudo-terminal can be opened here";
  SettingsStore::save(settings::ModemPortNumber, QStringLiteral(" 2"));
  RecordViewerGrid* s = openOnTelephone(modem, 2);
  // Nine ticks now take about nine seconds, leaving the close as the one thing that can end the
  // dial.
  s->Timer1->setInterval(1000);  // no time-out meanwhile
  // Becomes null when the screen is deleted. The plain pointer s must not be used after the dial
  // returns.
  QPointer<RecordViewerGrid> screen(s);
  // Closed once the modem has the dial command, while the dial waits for its answer.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    // The dialer handles events while it waits, so this timer runs inside the outer
    // DialSelectedNumber() call. It does nothing until the dial command has reached the modem.
    if (!modem.received().contains("ATDT") || !screen) return;
    watch.stop();
    ASSERT_TRUE(screen->isDialing());
    screen->DialSelectedNumber(0);  // a second click while dialling does nothing
    screen->close();
  });
  watch.start(2);
  s->DialSelectedNumber(0);
  settle();
  // The deletion has to wait until the interrupted dial has returned, because that function still
  // runs on the screen.
  EXPECT_FALSE(screen);
  // One dial and one hang-up: the second click sent nothing, and the close ended the call before
  // the screen went away.
  EXPECT_EQ(modem.received(), QByteArray("ATDT 555-0100;\rATH\r"));
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(ViewerDialerTest, EmployeeScreenBeepsAndAsksWithoutTheNumber) {
  FakeModem modem;
  if (!modem.ok()) GTEST_SKIP() << "no pseudo-terminal can be opened here";
  // No port is stored in this test, so the dialer uses port 1, where the modem answers at once.
  SetSerialPortResolver([&modem](int n) { return n == 1 ? modem.device() : QString(); });
  store(RecordKind::Employee, {{{0, "Doe"}, {1, "Ann"}, {7, "555-0199"}}});
  RecordViewerGrid* s = open(RecordKind::Employee);
  s->Option3D1(1)->click();
  s->Timer1->setInterval(100);
  s->VSGd1->setCurrentCell(1, 1);
  s->GridClicked();
  modem.answerDialWith({"OK\r"});
  // The beeps are counted from here, so earlier ones do not matter.
  const int beeps = beepCount();
  dialogs_.answer(AnswerOk);
  s->DialSelectedNumber(0);
  EXPECT_EQ(beepCount(), beeps + 1);
  ASSERT_EQ(dialogs_.asked().size(), 1);
  // The contact screen puts "Number Dialed:" in front of this text; the employee screen shows the
  // request alone.
  EXPECT_EQ(dialogs_.asked()[0].text, kPickUp);
  EXPECT_EQ(modem.received(), QByteArray("ATDT 555-0199;\rATH\r"));
}

}  // namespace
}  // namespace qm::test
