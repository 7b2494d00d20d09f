/*
 * Drives the contact and employee record screens through their buttons, menus, keys and mouse,
 * then checks the widgets, the questions asked and the bytes in the record files. The fixture
 * supplies what the tests share: a folder for the files, the program state, and dialogs_, which
 * records each message and hands out answers queued beforehand. An answer therefore has to be
 * queued before the action that raises the question. Opening a screen on an empty folder raises a
 * message of its own, so many tests clear dialogs_ before the part they measure. Records sit in
 * fixed-size slots and their numbers start at 2, the first slot staying blank.
 */
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>

#include "frame/contexthelp.h"
#include "recordscreenfixture.h"

namespace qm {
namespace {

using test::BackupStandIn;
using test::RecordScreenTest;

// Compared character for character, including the bare carriage return that splits the message
// into two lines.
const QString kNoFiles = QStringLiteral("There are currently no files to view,\ruse entry screen to input data.");

// Tests written against this class run once for each record kind and must fetch names, files and
// captions through GetParam(). Tests of one kind use RecordScreenTest directly.
class RecordScreens : public RecordScreenTest, public ::testing::WithParamInterface<RecordKind> {};

INSTANTIATE_TEST_SUITE_P(Kinds, RecordScreens, ::testing::Values(RecordKind::Contact, RecordKind::Employee),
                         [](const auto& info) { return info.param == RecordKind::Contact ? "Contacts" : "Employees"; });

// ---- Opening and the hand-over

TEST_P(RecordScreens, OpensOverItsCallerHidesItAndGivesThePlaceBack) {
  // Both display modes run in one test, so destroyAll() at the end of the pass has to remove the
  // screen and its caller before the next mode opens a new pair.
  for (DisplaySize mode : {DisplaySize::Smaller, DisplaySize::FullScreen}) {
    SCOPED_TRACE(mode == DisplaySize::FullScreen ? "full screen" : "smaller display");
    programState().DisplayMode = mode;
    RecordEntryScreen* s = open(GetParam());
    ASSERT_NE(s, nullptr);
    // The caller is looked up after open(), by name, because the test holds no pointer to it. In
    // the smaller mode the record screen must lie exactly over it.
    Screen* caller = Screen::find(QString::fromLatin1(callerOf(GetParam())));
    if (mode == DisplaySize::Smaller) {
      EXPECT_EQ(s->pos(), caller->pos());
      EXPECT_EQ(s->size(), caller->size());
    } else {
      EXPECT_TRUE(s->isMaximizedState());
    }
    EXPECT_FALSE(caller->isVisible());
    EXPECT_TRUE(s->Panel3D1(0)->isVisible());
    // The screen is moved away from where it opened, so the caller can stand at (90, 70) later
    // only if the closing screen handed its place back. Full screen has no position to pass on.
    if (mode == DisplaySize::Smaller) s->move(90, 70);
    s->Command1(0)->press();
    settle();
    EXPECT_EQ(Screen::find(QString::fromLatin1(nameOf(GetParam()))), nullptr);
    EXPECT_TRUE(caller->isVisible());
    if (mode == DisplaySize::Smaller) {
      EXPECT_EQ(caller->pos(), QPoint(90, 70));
    }
    // Leaving must put the shared mode back to 0, the entry mode, or the next screen would start
    // from a stale value.
    EXPECT_EQ(programState().EntryViewMode, 0);
    Screen::destroyAll();
  }
}

TEST_P(RecordScreens, NoFilesMessageComesBeforeTheFirstActivationWithTheEntryLayout) {
  RecordEntryScreen* s = open(GetParam());
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].text, kNoFiles);
  EXPECT_EQ(dialogs_.asked()[0].title, "View Data");
  EXPECT_EQ(dialogs_.asked()[0].icon, MessageIcon::Information);
  const RecordLayout& l = RecordLayout::of(GetParam());
  // Opening creates the index file although there are no records, while the data file has to wait
  // for the first save. Tests that use the data file as proof of a save depend on this.
  EXPECT_TRUE(fileExists(QString::fromLatin1(l.indexFile)));
  EXPECT_FALSE(fileExists(QString::fromLatin1(l.dataFile)));
  EXPECT_EQ(s->windowTitle(), QString::fromLatin1(s->table().entryCaption));
  EXPECT_FALSE(s->Panel3D1(4)->isVisible());
  EXPECT_FALSE(s->Panel3D1(5)->isVisible());
  // Label6 exists on the employee screen alone; on the contact screen the pointer is null and must
  // not be followed.
  if (GetParam() == RecordKind::Employee) EXPECT_EQ(s->Label6->caption(), " 0 - Entries ");
  else EXPECT_EQ(s->Label6, nullptr);
}

TEST_F(RecordScreenTest, CaptionsLabelsAndPanelsOfBothScreens) {
  RecordEntryScreen* c = open(RecordKind::Contact);
  EXPECT_EQ(c->Label1(0)->caption(), "Business Name:");
  EXPECT_EQ(c->Label1(2)->caption(), "Address:");
  EXPECT_EQ(c->Label1(3)->caption(), "City:");
  EXPECT_EQ(c->Label1(21)->caption(), "Comments:");
  EXPECT_FALSE(c->Label1.has(22));
  EXPECT_EQ(c->Label1(41)->caption(), "Email Address & Web Page");
  // Box 1 and its label are hidden on the contact screen, which is why Enter in box 0 goes
  // straight to box 2 in the key test further down.
  EXPECT_FALSE(c->Text1(1)->isVisible());
  EXPECT_FALSE(c->Label1(1)->isVisible());
  EXPECT_EQ(c->mUB->text(), "&Backup Files to Disk");
  EXPECT_EQ(c->mOPrt->text(), "&Print File");
  EXPECT_EQ(c->designRect(c->Image8), QRect(6480, 2130, 1260, 1335));
  EXPECT_FALSE(c->Image8->isVisible());
  EXPECT_EQ(c->designRect(c->SSPanel80), QRect(60, 60, 10690, 7215));
  // Wider than the design's 10815 for the search column.
  EXPECT_EQ(c->designRect(c->Panel3D1(0)).size(), QSize(12755, 7575));
  // The contact screen has to be gone before the employee screen opens, and c must not be used
  // after this call.
  Screen::destroyAll();

  RecordEntryScreen* e = open(RecordKind::Employee);
  EXPECT_EQ(e->Label1(9)->caption(), "Email:");
  EXPECT_EQ(e->Label1(15)->caption(), "Comments:");
  EXPECT_EQ(e->Label1(40)->caption(), "Employee General Information");
  EXPECT_EQ(e->mUR->text(), "&Restore Employee InformationFiles from Disk");
  EXPECT_EQ(e->mOPrt->text(), "&Print Options");
  EXPECT_FALSE(e->Command1(1)->isVisible());
  EXPECT_FALSE(e->Command1(1)->isEnabled());
  EXPECT_EQ(e->Command1(1)->caption(), "View Health &Data");
  EXPECT_TRUE(e->Image8->isVisible());
  EXPECT_EQ(e->designRect(e->SSCommand3), QRect(6230, 3515, 1215, 300));
  // The width is the base 10715 plus the widening 12555 - 10825 = 1730, which comes to 12445.
  EXPECT_EQ(e->designRect(e->SSPanel12).width(), 10715 + 12555 - 10825);
  // The name list is as wide as nineteen capital N and its panel takes the Delete button's place.
  EXPECT_EQ(e->designRect(e->Panel3D1(4)).left(), e->designRect(e->Command1(2)).left());
  // The name list panel starts exactly where panel 5 ends, with no gap, so a change to the height
  // of panel 5 has to move panel 4 along with it.
  EXPECT_EQ(e->designRect(e->Panel3D1(4)).top(),
            e->designRect(e->Panel3D1(5)).top() + e->designRect(e->Panel3D1(5)).height());
}

// The state of the commands, as one line per step.
struct CommandState {
  QString step;
  QString b4, b5;          // captions
  QString enabledButtons;  // indexes of the enabled buttons, e.g. "045"
  QString visibleItems;    // Options and Edit items shown
  QString enabledItems;    // of those, the enabled ones
};

// Packs the state into five parts split by bars: captions of buttons 4 and 5, digits of the
// buttons that are both visible and enabled, names of the visible menu items, names of the enabled
// ones among them. On a freshly opened entry screen the last three read "0", "mOClr mONS mOVS
// mECopy" and "mOVS". Names come out in the order of the list in this function, so reordering it
// changes the expected strings.
QString commandLine(RecordEntryScreen* s) {
  QString enabled;
  // Digits are joined without a separator, so buttons 0, 2, 3 and 4 give "0234". This stays
  // readable as long as the indexes have one digit.
  for (int i : s->Command1.indexes())
    if (s->Command1(i)->isVisible() && s->Command1(i)->isEnabled()) enabled += QString::number(i);
  QStringList visible, on;
  for (QAction* a : {s->mOV, s->mOClr, s->mONS, s->mOCopy, s->mODel, s->mOPrt, s->mOM, s->mOS, s->mOVS, s->mOES,
                     s->mECopy, s->mEMod1}) {
    // A hidden item is left out of both lists, so its enabled state never shows in the line.
    if (!a->isVisible()) continue;
    visible << a->objectName();
    if (a->isEnabled()) on << a->objectName();
  }
  return s->Command1(4)->caption() + " | " + s->Command1(5)->caption() + " | " + enabled + " | " + visible.join(' ') +
         " | " + on.join(' ');
}

TEST_P(RecordScreens, CommandsOfBothModesStepByStep) {
  // Two stored names keep the message about missing files away, so the one question of the whole
  // run is the one about clearing.
  store(GetParam(), {"Acme", "Zenith"});
  RecordEntryScreen* s = open(GetParam());
  // The steps share one screen and each starts from the state the one before left, so they can't
  // be reordered or run alone. The expected strings also show that menu items and buttons don't
  // always move together: after a save in entry mode buttons 4 and 5 are off while mOClr and mONS
  // stay on.
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* expected;
  } steps[] = {
      {"entry mode opened", [] {}, "&Clear Current Data | &Save && New Screen | 0 | mOClr mONS mOVS mECopy | mOVS"},
      {"first key stroke", [&] { type(s, 0, "B"); },
       "&Clear Current Data | &Save && New Screen | 045 | mOClr mONS mOVS mECopy | mOClr mONS mOVS mECopy"},
      {"cleared",
       [&] {
         // Queued first because the question comes up during the press that follows.
         dialogs_.answer(AnswerYes);
         s->Command1(4)->press();
       },
       "&Clear Current Data | &Save && New Screen | 0 | mOClr mONS mOVS mECopy | mOVS mECopy"},
      {"typed and saved",
       [&] {
         // This save creates the record "Bravo" that the later step "record shown" looks up in the
         // list.
         type(s, 0, "Bravo");
         s->Command1(5)->press();
       },
       "&Clear Current Data | &Save && New Screen | 0 | mOClr mONS mOVS mECopy | mOClr mONS mOVS mECopy"},
      {"view mode", [&] { s->Command4->press(); },
       "&Make Modifications | &Save Modifications | 0 | mOV mODel mOPrt mOS mOES mECopy mEMod1 | mOV mOES"},
      {"record shown", [&] { show(s, "Bravo"); },
       "&Make Modifications | &Save Modifications | 0234 | mOV mODel mOPrt mOS mOES mECopy mEMod1 | "
       "mOV mODel mOPrt mOES mECopy mEMod1"},
      {"first key stroke in view mode", [&] { type(s, 2, "x"); },
       "&Make Modifications | &Save Modifications | 02345 | mOV mODel mOPrt mOS mOES mECopy mEMod1 | "
       "mOV mODel mOPrt mOS mOES mECopy mEMod1"},
      {"modifications saved", [&] { s->Command1(5)->press(); },
       "&Make Modifications | &Save Modifications | 0 | mOV mODel mOPrt mOS mOES mECopy mEMod1 | mOV mOES"},
      {"back to entry mode", [&] { s->Command4->press(); },
       "&Clear Current Data | &Save && New Screen | 0 | mOClr mONS mOVS mECopy | mOVS"},
  };
  for (const Step& st : steps) {
    st.act();
    EXPECT_EQ(commandLine(s), QString::fromLatin1(st.expected)) << st.what;
  }
  EXPECT_EQ(s->Command4->caption(), "&View Screen");
  EXPECT_EQ(programState().EntryViewMode, 0);
  // Only the contact screen puts the focus into box 0 after the switch to entry mode.
  if (GetParam() == RecordKind::Contact) EXPECT_EQ(QApplication::focusWidget(), s->Text1(0));
  else EXPECT_NE(QApplication::focusWidget(), s->Text1(0));
  // The single answer queued for the clear step must have been used up; a leftover would mean that
  // the question was never asked.
  EXPECT_EQ(dialogs_.unanswered(), 0);
}

TEST_F(RecordScreenTest, ViewModeCaptionsAndEmployeeCountLabel) {
  // A bar splits the text into the two name boxes, which the list joins again with a comma:
  // "Smith|Jo" appears as "Smith, Jo".
  store(RecordKind::Employee, {"Smith|Jo", "Adams|Al"});
  RecordEntryScreen* s = openView(RecordKind::Employee);
  EXPECT_EQ(s->windowTitle(), "Employee Data - Employee Data View Screen");
  EXPECT_EQ(s->statusPanel1->text(), s->windowTitle());
  EXPECT_EQ(s->Command4->caption(), "E&ntry Screen");
  EXPECT_EQ(programState().EntryViewMode, 1);
  EXPECT_EQ(s->Text2->text(), "Select File Below");
  EXPECT_EQ(s->Label6->caption(), " 2 - Entries ");
  // An item is the name filled with blanks to 42 characters, then the record number: "Adams, Al"
  // has 9, so 33 blanks follow. Adams was stored second and has number 3, yet is listed first
  // because the list is sorted by name.
  EXPECT_EQ(s->listItems(), (QStringList{"Adams, Al" + QString(33, ' ') + "3", "Smith, Jo" + QString(33, ' ') + "2"}));
}

// ---- The name list

TEST_F(RecordScreenTest, NameListFromAFixtureIndex) {
  // Record 2 never written, deleted entries, and twelve names out of order.
  auto rec = [](const QString& t) {
    // An index entry is 60 bytes: the text length in two bytes with the low one first, the Latin-1
    // text, then zeros. The high byte can be a fixed zero because these texts are far shorter than
    // 256 characters.
    QByteArray r;
    r.append(char(t.size())).append('\0').append(t.toLatin1());
    r.append(60 - r.size(), '\0');
    return r;
  };
  // Two blank slots of 60 bytes, for the unused first slot and for record 2, so that the first
  // name belongs to record 3.
  QByteArray index(120, '\0');
  const QStringList names{"delta", "Alpha", "charlie", "Bravo",  "echo", "Foxtrot",
                          "golf",  "Hotel", "india",   "Juliet", "kilo", "Lima"};
  // The number must keep step with the slots written. Each pass writes a name and a deleted entry
  // and moves n on by two, so the names get 3, 5, 7 and so on up to 25.
  int n = 3;
  for (const QString& name : names) {
    index += rec(NameIndexEntry::composeNew(name, n++));
    index += rec(NameIndexEntry::deletedText());
    ++n;
  }
  writeFile("Name2.Fil", index);
  RecordEntryScreen* s = openView(RecordKind::Employee);
  EXPECT_TRUE(dialogs_.asked().isEmpty());  // record 2 never written is no item
  ASSERT_EQ(s->List1->count(), 12);
  QStringList shown;
  // The longest names, such as "charlie", have seven letters, so seven characters cut off the
  // number and trimming removes the fill blanks.
  for (int i = 0; i < s->List1->count(); ++i) shown << s->List1->item(i)->text().left(7).trimmed();
  // Upper and lower case sort together: "charlie" stands between "Bravo" and "delta", where a
  // plain byte comparison would put the small letters after all the capitals.
  EXPECT_EQ(shown, (QStringList{"Alpha", "Bravo", "charlie", "delta", "echo", "Foxtrot", "golf", "Hotel", "india",
                                "Juliet", "kilo", "Lima"}));
  EXPECT_EQ(s->Label6->caption(), " 12 - Entries ");
  EXPECT_TRUE(s->Panel3D1(4)->isVisible());
  // Loading must not select a row, as a selection counts as choosing a record.
  EXPECT_EQ(s->List1->currentRow(), -1);
}

TEST_F(RecordScreenTest, ChoosingOnlyChoosesAndADoubleClickOpens) {
  store(RecordKind::Contact, {"Acme", "Bolt"});
  RecordEntryScreen* s = openView(RecordKind::Contact);
  // A single click fills Text2 and the three fields that remember the choice, but loads no record:
  // the boxes stay empty and RecordShownState stays None. Row 1 is Bolt, the second name stored,
  // hence record number 3.
  clickRow(s, 1);
  EXPECT_EQ(s->Text2->text(), s->List1->item(1)->text());
  EXPECT_EQ(s->CurrentRecordNumber, 3);
  EXPECT_EQ(s->ChosenListIndex, 1);
  EXPECT_EQ(s->RecordJustChosen, 1);
  EXPECT_EQ(s->boxText(0), "");
  EXPECT_EQ(s->RecordShownState, RecordShown::None);
  // Arrow keys choose too.
  key(s->List1, Qt::Key_Up);
  EXPECT_EQ(s->CurrentRecordNumber, 2);
  doubleClickRow(s, 0);
  EXPECT_EQ(s->boxText(0), "Acme");
  // store() fills box 2 with "Address of " and the name, which several tests use to tell whose
  // record is shown or written.
  EXPECT_EQ(s->boxText(2), "Address of Acme");
  EXPECT_EQ(s->RecordShownState, RecordShown::Shown);
  EXPECT_TRUE(s->Image8->isVisible());
  EXPECT_TRUE(s->SSCommand3->isEnabled());
}

TEST_F(RecordScreenTest, ANameWhoseNumberIsOutOfRangeOpensNothing) {
  auto rec = [](const QString& t) {
    QByteArray r;
    r.append(char(t.size())).append('\0').append(t.toLatin1());
    return r.leftJustified(60, '\0');
  };
  // Both names are exactly 42 characters, so the number follows at once. The numbers 0 and 99999
  // contradict the slots the entries lie in, which shows that the number in the text is the one
  // that counts.
  writeFile("ADDBK2.Fil", QByteArray(60, '\0') + rec(QString(42, u'x') + "0") + rec(QString(42, u'y') + "99999"));
  RecordEntryScreen* s = openView(RecordKind::Contact);
  ASSERT_EQ(s->List1->count(), 2);
  for (int row : {0, 1}) {
    doubleClickRow(s, row);
    EXPECT_EQ(s->CurrentRecordNumber, 0);
    EXPECT_EQ(s->RecordShownState, RecordShown::None);
    // Delete has to stay disabled on the button as well as in the menu, because no record is shown
    // that it could act on.
    EXPECT_FALSE(s->Command1(2)->isEnabled());
    EXPECT_FALSE(s->mODel->isEnabled());
  }
  // Trying to open a record that does not exist must not create the data file.
  EXPECT_FALSE(fileExists("ADDBK1.Fil"));
}

TEST_F(RecordScreenTest, SearchCases) {
  store(RecordKind::Contact, {"SMITH", "Blacksmith Ltd", "Acme"});
  // These calls append to the three names already stored as records 2 to 4, so "Filler 0" gets
  // number 5 and "Filler 8" gets 13.
  for (int i = 0; i < 9; ++i) store(RecordKind::Contact, {QString("Filler %1").arg(i)});
  RecordEntryScreen* s = openView(RecordKind::Contact);
  dialogs_.clear();
  // The search looks for the typed text anywhere in an item, ignores case and takes the first hit
  // in list order. So "smi" finds "Blacksmith Ltd" before "SMITH", and "12" finds "Filler 7",
  // whose record number is 5 + 7 = 12. The prompt "Select File Below" counts as no input, just
  // like an empty box with the View button.
  struct Case {
    const char* typed;
    bool enter;
    const char* shownName;  // nullptr: nothing shown
    const char* message;
  } cases[] = {
      {"Select File Below", false, nullptr, "Name must first be selected to view"},
      {"", false, nullptr, "Name must first be selected to view"},
      {"smi", false, "Blacksmith Ltd", nullptr},
      {"smi", true, "Blacksmith Ltd", nullptr},
      {"12", false, "Filler 7", nullptr},  // the record number is part of the item
      {"zzz", false, nullptr, "No matching file was found!"},
      {"zzz", true, nullptr, "No matching file was found!"},
      {"", true, "Acme", nullptr},  // Enter in an empty box shows the first item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.enter ? " Enter" : " View"));
    // The state and the boxes are emptied before each case, or the record shown by the previous
    // case would pass for a result of this one.
    s->ResetEntryScreenState();
    for (int b = 0; b < s->boxCount(); ++b) s->setBoxText(b, QString());
    dialogs_.clear();
    s->Text2->setText(QString::fromLatin1(c.typed));
    if (c.enter) key(s->Text2, Qt::Key_Return);
    else s->Command2->press();
    EXPECT_EQ(s->boxText(0), c.shownName ? QString::fromLatin1(c.shownName) : QString());
    EXPECT_EQ(dialogs_.askedTexts(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
    // Focus is checked for the "Name must first be selected" message alone; for an unsuccessful
    // search this test says nothing about it.
    if (c.message && QString::fromLatin1(c.message).startsWith("Name")) {
      EXPECT_EQ(QApplication::focusWidget(), s->Text2);
    }
  }
}

TEST_F(RecordScreenTest, SeveralThousandNamesLoadSortedAndSearchToTheLast) {
  const RecordFileSet set = files(RecordKind::Contact);
  QByteArray index(60, '\0');
  // Names run against the record numbers: record 2 is "Name 05999" and record 4001 is "Name
  // 02000". The file is thus in exactly the reverse of the sorted order.
  for (int n = 2; n <= 4001; ++n) {
    const QString t = NameIndexEntry::composeNew(QString("Name %1").arg(6001 - n, 5, 10, QChar('0')), n);
    QByteArray r;
    r.append(char(t.size())).append('\0').append(t.toLatin1());
    index += r.leftJustified(60, '\0');
  }
  writeFile("ADDBK2.Fil", index);
  RecordEntryScreen* s = openView(RecordKind::Contact);
  ASSERT_EQ(s->List1->count(), 4000);
  EXPECT_TRUE(s->List1->item(0)->text().startsWith("Name 02000"));
  s->Text2->setText("name 05999");
  s->Command2->press();
  // The wanted name is the last of 4000 rows although it is the first in the file, so the search
  // has to pass the whole list and still return record number 2.
  EXPECT_EQ(s->List1->currentRow(), 3999);
  EXPECT_EQ(s->CurrentRecordNumber, 2);
}

// ---- Saving and deleting

TEST_F(RecordScreenTest, SaveNewThenChangeInPlace) {
  RecordEntryScreen* s = open(RecordKind::Contact);
  dialogs_.clear();
  type(s, 0, "Acme Widgets");
  type(s, 2, "1 Main St");
  s->Command1(5)->press();
  EXPECT_EQ(dialogs_.asked().size(), 0);
  EXPECT_EQ(s->NewRecordNumber, 2);
  EXPECT_EQ(s->boxText(0), "");
  EXPECT_EQ(s->DataChangedFlag, 0);
  // A contact record takes 1190 bytes and record n starts at (n - 1) * 1190, so the first saved
  // one, number 2, begins at byte 1190 with the name.
  EXPECT_EQ(readFile("ADDBK1.Fil").mid(1190, 12), "Acme Widgets");

  s->Command4->press();
  show(s, "Acme");
  QLineEdit* name = line(s, 0);
  name->setFocus();
  name->selectAll();
  // The new name is shorter than the stored "Acme Widgets", so the check also shows that no rest
  // of the old name is left in the list or the index.
  typeInto(name, "Acme");
  s->Command1(5)->press();
  // A changed entry is laid out differently from a new one: 4 letters and 43 blanks put the number
  // after 47 characters, where a new entry has it after 42.
  EXPECT_EQ(s->listItems(), QStringList{"Acme" + QString(43, ' ') + "2"});
  // Position i in texts belongs to record i + 2, so position 0 is record 2. The change kept that
  // number.
  EXPECT_EQ(files(RecordKind::Contact).readIndex().texts[0].text, "Acme" + QString(43, ' ') + "2");
  EXPECT_EQ(files(RecordKind::Contact).layout().boxText(files(RecordKind::Contact).readRecord(2), 2), "1 Main St");
  EXPECT_EQ(s->boxText(0), "");
  EXPECT_EQ(s->RecordShownState, RecordShown::None);
  EXPECT_EQ(QApplication::focusWidget(), s->Command1(0));
}

TEST_F(RecordScreenTest, RefusedSavesWriteNothingAndKeepTheBoxes) {
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"", "Business Name must be entered to save file!"},
      {"****x", "Business Name must not begin with **** or ####!"},
      {"  ####", "Business Name must not begin with **** or ####!"},
  };
  RecordEntryScreen* s = open(RecordKind::Contact);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s->setBoxText(0, QString::fromLatin1(c.name));
    type(s, 2, "street");
    dialogs_.clear();
    s->Command1(5)->press();
    ASSERT_EQ(dialogs_.asked().size(), 1);
    EXPECT_EQ(dialogs_.asked()[0].text, c.message);
    EXPECT_EQ(dialogs_.asked()[0].title, "Save");
    EXPECT_EQ(dialogs_.asked()[0].icon, MessageIcon::Information);
    EXPECT_EQ(QApplication::focusWidget(), s->Text1(0));
    EXPECT_FALSE(fileExists("ADDBK1.Fil"));
    // The boxes keep their text after a refusal and every pass types "street" again, so only the
    // beginning can be compared.
    EXPECT_TRUE(s->boxText(2).startsWith("street"));
    EXPECT_EQ(s->DataChangedFlag, 1);
  }
  // A name of blanks is saved, with blanks as its display name.
  s->setBoxText(0, "   ");
  s->Command1(5)->press();
  // The saved record gets number 2, the first one, so the three refused attempts used up no
  // number.
  EXPECT_EQ(files(RecordKind::Contact).readIndex().texts[0].text, QString(42, ' ') + "2");
}

TEST_F(RecordScreenTest, FullRecordFilesRefuseANewRecord) {
  // One blank slot and then records 2 to 20000 make 19,999 records, the most the program accepts.
  // The size check at the end proves that nothing was appended.
  QByteArray data(1190, '\0');
  QByteArray live = QByteArray("Live").leftJustified(1190, ' ');
  for (int i = 2; i <= 20000; ++i) data += live;
  writeFile("ADDBK1.Fil", data);
  RecordEntryScreen* s = open(RecordKind::Contact);
  dialogs_.clear();
  type(s, 0, "One more");
  s->Command1(5)->press();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].text,
            "The record files are full (19,999 records)!\rDelete a record before saving a new one.");
  EXPECT_EQ(s->boxText(0), "One more");
  EXPECT_EQ(readFile("ADDBK1.Fil").size(), 20000 * 1190);
}

TEST_F(RecordScreenTest, FailedSaveKeepsEverythingAndExitKeepsTheScreen) {
  RecordEntryScreen* s = open(RecordKind::Employee);
  // A folder with the name of the data file makes the write fail. It is created after open() so
  // that the screen itself opens normally.
  ASSERT_TRUE(QDir(folder_.path()).mkdir("Name1.Fil"));
  dialogs_.clear();
  type(s, 0, "Smith");
  s->Command1(5)->press();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].text,
            "The record could not be saved!\rCheck that the program folder can be written to and try again.");
  EXPECT_EQ(dialogs_.asked()[0].icon, MessageIcon::Critical);
  EXPECT_EQ(s->boxText(0), "Smith");
  EXPECT_EQ(s->DataChangedFlag, 1);
  EXPECT_TRUE(s->Command1(5)->isEnabled());
  // Exit: Yes fails again and the screen stays; the close box the same.
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  s->Command1(0)->press();
  settle();
  ASSERT_EQ(Screen::find("FView"), s);
  EXPECT_EQ(QApplication::focusWidget(), s->Text1(0));
  dialogs_.answer(AnswerYes);
  s->close();
  settle();
  ASSERT_EQ(Screen::find("FView"), s);
  // Four messages are expected: a question and a failure for the Exit button, then the same pair
  // for the close box. The two ways out word the question differently.
  EXPECT_EQ(dialogs_.askedTexts(),
            (QStringList{"Save changes made to data?", dialogs_.asked()[1].text,
                         "Save changes made to data before exiting?", dialogs_.asked()[3].text}));
  // Ending the program asks the same and keeps running.
  dialogs_.answer(AnswerYes);
  // A failed save must also stop the program from ending: endProgram() reports false and the
  // counter of the fixture stays at 0.
  EXPECT_FALSE(Screen::endProgram());
  EXPECT_EQ(programEnded_, 0);
}

TEST_F(RecordScreenTest, DeleteAsksAndActsOnTheShownRecord) {
  store(RecordKind::Contact, {"Acme", "Bolt", "Crane"});
  RecordEntryScreen* s = openView(RecordKind::Contact);
  show(s, "Bolt");
  // Copies of both files are taken so that No and Cancel can be shown to change not a single byte.
  const QByteArray before1 = readFile("ADDBK1.Fil"), before2 = readFile("ADDBK2.Fil");
  for (int answer : {AnswerNo, AnswerCancel}) {
    dialogs_.clear();
    dialogs_.answer(answer);
    s->Command1(2)->press();
    ASSERT_EQ(dialogs_.asked().size(), 1);
    EXPECT_EQ(dialogs_.asked()[0].text, "Do You really want to delete\rBolt file?");
    EXPECT_EQ(dialogs_.asked()[0].title, "Delete Current File");
    EXPECT_EQ(dialogs_.asked()[0].defaultButton, 2);
    EXPECT_EQ(readFile("ADDBK1.Fil"), before1);
    EXPECT_EQ(readFile("ADDBK2.Fil"), before2);
    EXPECT_EQ(s->boxText(0), "Bolt");
  }
  EXPECT_EQ(s->statusPanel1->text(), s->windowTitle());
  // A click on Crane only chooses it: the delete still takes the shown Bolt.
  clickRow(s, rowOf(s, "Crane"));
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  s->Command1(2)->press();
  EXPECT_EQ(dialogs_.asked()[0].text, "Do You really want to delete\rBolt file?");
  // The entry of Bolt, record 3, stays in place and is marked deleted, while Crane remains at
  // position 2 as record 4. A delete never shifts the numbers of the records behind it.
  EXPECT_TRUE(NameIndexEntry::isDeleted(files(RecordKind::Contact).readIndex().texts[1].text));
  EXPECT_EQ(files(RecordKind::Contact).readIndex().texts[2].text.left(5), "Crane");
  EXPECT_EQ(s->List1->count(), 2);
  EXPECT_EQ(s->boxText(0), "");
  EXPECT_FALSE(s->mODel->isEnabled());
  EXPECT_FALSE(s->Command1(2)->isEnabled());
  EXPECT_FALSE(s->Image8->isVisible());
}

TEST_F(RecordScreenTest, DeletingTheLastEntryRemovesTheFilesAndGoesToTheEntryLayout) {
  store(RecordKind::Employee, {"Solo|Han"});
  RecordEntryScreen* s = openView(RecordKind::Employee);
  show(s, "Solo");
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  s->Command1(2)->press();
  EXPECT_EQ(dialogs_.asked()[0].text, "Do You really want to delete\rSolo, Han file?");
  // With the last entry gone all three files are removed, rather than left holding deleted
  // entries, and the screen has to change to the entry layout because there is nothing left to
  // view.
  EXPECT_FALSE(fileExists("Name1.Fil"));
  EXPECT_FALSE(fileExists("Name2.Fil"));
  EXPECT_FALSE(fileExists("Name3.Fil"));
  EXPECT_FALSE(s->Panel3D1(4)->isVisible());
  EXPECT_TRUE(s->mONS->isVisible());
  EXPECT_EQ(s->Label6->caption(), " 0 - Entries ");
}

TEST_F(RecordScreenTest, FailedDeleteKeepsTheListItem) {
  store(RecordKind::Contact, {"Acme", "Bolt"});
  RecordEntryScreen* s = openView(RecordKind::Contact);
  show(s, "Acme");
  // The data file becomes a folder: nothing can be written to it.
  QFile::remove(path("ADDBK1.Fil"));
  ASSERT_TRUE(QDir(folder_.path()).mkdir("ADDBK1.Fil"));
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  s->Command1(2)->press();
  ASSERT_EQ(dialogs_.asked().size(), 2);
  EXPECT_EQ(dialogs_.asked()[1].text,
            "The record could not be deleted!\rCheck that the program folder can be written to and try again.");
  EXPECT_EQ(dialogs_.asked()[1].title, "Delete Current File");
  EXPECT_EQ(s->List1->count(), 2);
  // The index entry must survive a data file that can't be written, otherwise the name would
  // vanish while its record still exists.
  EXPECT_EQ(files(RecordKind::Contact).readIndex().texts[0].text.left(4), "Acme");
}

TEST_F(RecordScreenTest, ShownRecordIsWhatASaveWritesAfterAChoice) {
  store(RecordKind::Contact, {"Acme", "Bolt"});
  RecordEntryScreen* s = openView(RecordKind::Contact);
  show(s, "Acme");
  // Record 3 is kept for comparison: the choice moves to Bolt, but the boxes still show Acme, so
  // the save has to write record 2 and leave this one untouched.
  const QByteArray bolt = files(RecordKind::Contact).readRecord(3);
  clickRow(s, rowOf(s, "Bolt"));
  type(s, 2, " changed");
  EXPECT_EQ(s->DataChangedFlag, 1);
  s->mOS->trigger();
  EXPECT_EQ(files(RecordKind::Contact).readRecord(3), bolt);
  EXPECT_EQ(files(RecordKind::Contact).layout().boxText(files(RecordKind::Contact).readRecord(2), 2),
            "Address of Acme changed");
  EXPECT_EQ(s->List1->count(), 2);
  EXPECT_EQ(rowOf(s, "Bolt"), 1);
}

TEST_F(RecordScreenTest, SaveQuestionOfAChoiceSavesTheShownRecord) {
  store(RecordKind::Employee, {"Adams|Al", "Brown|Bo"});
  RecordEntryScreen* s = openView(RecordKind::Employee);
  show(s, "Adams");
  type(s, 2, "!");
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  // Choosing another row with unsaved changes raises the question first. Yes writes the shown
  // record 2, and only then does the choice move on to record 3 with the change flag back at 0.
  clickRow(s, rowOf(s, "Brown"));
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Save changes made to data?"});
  EXPECT_EQ(files(RecordKind::Employee).layout().boxText(files(RecordKind::Employee).readRecord(2), 2),
            "Address of Adams!");
  EXPECT_EQ(s->CurrentRecordNumber, 3);
  EXPECT_EQ(s->DataChangedFlag, 0);
}

TEST_F(RecordScreenTest, ClearWithAndWithoutText) {
  RecordEntryScreen* s = open(RecordKind::Contact);
  dialogs_.clear();
  // The item is disabled until something is typed, so the test enables it to reach the command
  // with empty boxes. It then has nothing to clear and must not ask.
  s->mOClr->setEnabled(true);
  s->mOClr->trigger();
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  type(s, 4, "Town");
  dialogs_.answer(AnswerNo);
  s->Command1(4)->press();
  EXPECT_EQ(s->boxText(4), "Town");
  dialogs_.answer(AnswerYes);
  s->Command1(4)->press();
  EXPECT_EQ(dialogs_.asked().last().text, "Do you really want to clear currently displayed data?");
  EXPECT_EQ(s->boxText(4), "");
  EXPECT_EQ(s->DataChangedFlag, 0);
  EXPECT_EQ(QApplication::focusWidget(), s->Text1(0));
}

// ---- Keys and boxes

TEST_F(RecordScreenTest, EnterMovesOnAndTheCommentsTakeLines) {
  RecordEntryScreen* c = open(RecordKind::Contact);
  struct Case {
    int from;
    int to;
  } cases[] = {{5, 6}, {22, 23}, {0, 2}};
  for (const Case& k : cases) {
    c->Text1(k.from)->setFocus();
    key(c->Text1(k.from), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c->Text1(k.to)) << k.from;
  }
  QPlainTextEdit* notes = comments(c);
  type(c, 23, "call back");
  // Enter after text adds a line in the comments; a second Enter, on the empty line, leaves them
  // for box 0.
  key(notes, Qt::Key_Return);
  EXPECT_EQ(notes->toPlainText(), "call back\n");
  EXPECT_EQ(QApplication::focusWidget(), notes);
  key(notes, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), c->Text1(0));
  EXPECT_EQ(notes->toPlainText(), "call back");  // trailing line breaks dropped on leaving
  EXPECT_EQ(line(c, 0)->text(), "");
  // Exactly one box is highlighted: the one with the focus.
  c->Text1(4)->setFocus();
  // Focus moves twice on purpose: box 4 has to lose its highlight when box 7 gets one, which the
  // count of yellow boxes shows.
  c->Text1(7)->setFocus();
  int lit = 0;
  for (int b = 0; b < c->boxCount(); ++b) lit += c->boxBackground(b) == QColor(255, 255, 0);
  EXPECT_EQ(lit, 1);
  EXPECT_EQ(c->boxBackground(7), QColor(255, 255, 0));
  // A line break is stored as CR LF.
  c->setBoxText(0, "Acme");
  c->mONS->setEnabled(true);
  notes->setPlainText("a\nb");
  c->mONS->trigger();
  // Record 2 starts at 1190 and its comments lie 960 bytes further in. The three characters typed
  // take four bytes, as the line break becomes two, and the fifth is a fill blank.
  EXPECT_EQ(readFile("ADDBK1.Fil").mid(1190 + 960, 5), "a\r\nb ");
}

// Only an edit of a box marks the data changed: keys that type nothing leave the screen to
// close without the save question.
TEST_F(RecordScreenTest, OnlyAnEditOfABoxIsAChange) {
  // Each case is run on both screens; the change member says whether the action counts as an edit.
  // Keys, font and focus leave the text as it is, while a letter and a paste alter it.
  struct Case {
    const char* what;
    std::function<void(RecordEntryScreen*)> act;
    bool change;
  } cases[] = {
      {"arrow key", [](RecordEntryScreen* s) { key(s->Text1(3), Qt::Key_Left); }, false},
      {"shift", [](RecordEntryScreen* s) { key(s->Text1(3), Qt::Key_Shift); }, false},
      {"shift+tab", [](RecordEntryScreen* s) { QTest::keyClick(s->Text1(3), Qt::Key_Backtab, Qt::ShiftModifier); },
       false},
      {"backspace in an empty box", [](RecordEntryScreen* s) { key(s->Text1(3), Qt::Key_Backspace); }, false},
      {"the comments' font",
       [](RecordEntryScreen* s) {
         QFont f = comments(s)->font();
         f.setPointSizeF(f.pointSizeF() + 3);
         comments(s)->setFont(f);
       },
       false},
      {"tab through the comments", [](RecordEntryScreen* s) { key(comments(s), Qt::Key_Tab); }, false},
      {"a letter", [](RecordEntryScreen* s) { typeInto(s->Text1(3), QStringLiteral("a")); }, true},
      {"paste",
       [](RecordEntryScreen* s) {
         QApplication::clipboard()->setText("pasted");
         line(s, 3)->paste();
       },
       true},
  };
  {
    // Tab only moves the focus.
    RecordEntryScreen* s = open(RecordKind::Employee);
    s->Text1(3)->setFocus();
    key(s->Text1(3), Qt::Key_Tab);
    EXPECT_EQ(s->DataChangedFlag, 0);
    EXPECT_EQ(QApplication::focusWidget(), s->Text1(4));
    Screen::destroyAll();
  }
  for (RecordKind kind : {RecordKind::Contact, RecordKind::Employee}) {
    for (const Case& c : cases) {
      // Every case needs a new screen, because the change flag would carry over from an earlier
      // edit.
      RecordEntryScreen* s = open(kind);
      s->Text1(3)->setFocus();
      c.act(s);
      settle();
      // The flag, the save button, SSCommand3 and the copy item have to agree, since a control
      // that reacts to mere key presses would offer a save with nothing to save.
      EXPECT_EQ(s->DataChangedFlag, c.change ? 1 : 0) << c.what;
      EXPECT_EQ(s->Command1(5)->isEnabled(), c.change) << c.what;
      EXPECT_EQ(s->SSCommand3->isEnabled(), c.change) << c.what;
      EXPECT_EQ(s->mECopy->isEnabled(), c.change) << c.what;
      if (!c.change) {
        // Exit closes the screen and asks nothing.
        dialogs_.clear();
        s->Command1(0)->press();
        settle();
        EXPECT_TRUE(dialogs_.askedTexts().isEmpty()) << c.what;
        EXPECT_EQ(Screen::find(QString::fromLatin1(nameOf(kind))), nullptr) << c.what;
      }
      Screen::destroyAll();
    }
  }
}

TEST_F(RecordScreenTest, ClickInABoxInViewMode) {
  store(RecordKind::Contact, {"Acme"});
  RecordEntryScreen* s = openView(RecordKind::Contact);
  dialogs_.clear();
  QTest::mouseClick(s->Text1(4), Qt::LeftButton);
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Name must first be selected to view"});
  EXPECT_EQ(QApplication::focusWidget(), s->Text2);
  show(s, "Acme");
  // The marks are switched off first, so that finding all 24 set afterwards proves the click did
  // it. Once a record is shown the click asks nothing, hence still one message.
  s->MarkFieldBoxes(false);
  QTest::mouseClick(s->Text1(4), Qt::LeftButton);
  EXPECT_EQ(s->RecordShownState, RecordShown::BoxClicked);
  EXPECT_EQ(s->FieldBoxMarks, std::vector<bool>(24, true));
  EXPECT_EQ(dialogs_.asked().size(), 1);
}

TEST_F(RecordScreenTest, TypingLimitsAndCodePage) {
  RecordEntryScreen* s = open(RecordKind::Employee);
  type(s, 6, "1234567890123");
  EXPECT_EQ(s->boxText(6), "1234567890");  // zip code: 10
  type(s, 2, QString::fromUtf8("Stra\u00dfe \u20ac \u4e2d\u2603"));
  // Characters that the code page lacks are dropped while typing, not replaced. The sharp s and
  // the euro sign stay, and the final blank is the one typed before the two lost characters.
  EXPECT_EQ(s->boxText(2), QString::fromUtf8("Stra\u00dfe \u20ac "));
  // A longer text the program puts into a box is shown and saved whole.
  s->setBoxText(0, QString(21, u'L'));
  // The box is already over its typing limit, so the "x" is refused, but the 21 characters are
  // neither cut on screen nor in the file.
  type(s, 0, "x");
  EXPECT_EQ(s->boxText(0), QString(21, u'L'));
  s->Command1(5)->press();
  // The employee record number 2 starts at byte 1002, with the name in front.
  EXPECT_EQ(readFile("Name1.Fil").mid(1002, 21), QByteArray(21, 'L'));
  // The comments count a line break as two characters of their 130.
  QPlainTextEdit* notes = comments(s);
  notes->setFocus();
  // 128 letters and a line break counted as two make exactly 130, so the break still fits and the
  // "z" after it does not.
  typeInto(notes, QString(128, u'c'));
  key(notes, Qt::Key_Return);
  EXPECT_EQ(notes->toPlainText(), QString(128, u'c') + "\n");
  typeInto(notes, "z");
  EXPECT_EQ(notes->toPlainText(), QString(128, u'c') + "\n");
}

// ---- Leaving

TEST_F(RecordScreenTest, ExitAnswers) {
  struct Case {
    int answer;
    bool stays;
    bool saved;
  } cases[] = {{AnswerCancel, true, false}, {AnswerNo, false, false}, {AnswerYes, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    RecordEntryScreen* s = open(RecordKind::Contact);
    type(s, 0, "Acme");
    dialogs_.clear();
    dialogs_.answer(c.answer);
    s->Command1(0)->press();
    settle();
    EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Save changes made to data?"});
    EXPECT_EQ(Screen::find("ADDBKVIEW1") != nullptr, c.stays);
    EXPECT_EQ(fileExists("ADDBK1.Fil"), c.saved);
    if (!c.stays) {
      EXPECT_EQ(programState().EntryViewMode, 0);
    }
    Screen::destroyAll();
    // The data file of a pass has to be removed, or its presence would no longer tell whether the
    // next answer saved anything.
    QFile::remove(path("ADDBK1.Fil"));
  }
  // A refused save keeps the screen with the focus in box 0.
  RecordEntryScreen* s = open(RecordKind::Contact);
  // Box 0 stays empty while box 2 is filled, so Yes leads to a save that is refused for the
  // missing name.
  type(s, 2, "street");
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  s->Command1(0)->press();
  settle();
  EXPECT_EQ(Screen::find("ADDBKVIEW1"), s);
  EXPECT_EQ(QApplication::focusWidget(), s->Text1(0));
}

TEST_F(RecordScreenTest, CloseBoxAnswers) {
  // No has to come before Yes: the Yes pass leaves Name1.Fil in the folder, and a No after it
  // would find the file and fail.
  for (int answer : {AnswerNo, AnswerYes}) {
    RecordEntryScreen* s = open(RecordKind::Employee);
    type(s, 0, "Smith");
    dialogs_.clear();
    dialogs_.answer(answer);
    s->close();
    settle();
    ASSERT_EQ(dialogs_.asked().size(), 1);
    EXPECT_EQ(dialogs_.asked()[0].text, "Save changes made to data before exiting?");
    // Unlike the Exit button, the close box offers no Cancel.
    EXPECT_EQ(dialogs_.asked()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(Screen::find("FView"), nullptr);
    EXPECT_EQ(fileExists("Name1.Fil"), answer == AnswerYes);
    EXPECT_TRUE(Screen::find("WorkArea1")->isVisible());
    Screen::destroyAll();
  }
}

TEST_F(RecordScreenTest, HelpEscapeAndEndingTheProgram) {
  RecordEntryScreen* s = open(RecordKind::Contact);
  key(s->Text1(0), Qt::Key_F1);
  ASSERT_NE(ContextHelp::window(), nullptr);
  EXPECT_EQ(ContextHelp::window()->topic(), 5080);
  ContextHelp::closeWindow();
  s->mH->trigger();
  EXPECT_EQ(ContextHelp::window()->topic(), 5080);
  // F1 in a box is no edit: ending the program asks nothing.
  EXPECT_EQ(s->DataChangedFlag, 0);
  dialogs_.clear();
  EXPECT_TRUE(Screen::endProgram());
  EXPECT_TRUE(dialogs_.askedTexts().isEmpty());
  Screen::setProgramEnder([this] { ++programEnded_; });
  Screen::destroyAll();

  // Esc closes the open panel first, then the screen.
  s = open(RecordKind::Contact);
  // The panel is opened directly instead of through a command. The first Esc must close just the
  // panel and put the focus on button 0; the second one closes the screen.
  s->SSPanel12->show();
  key(s->Command4, Qt::Key_Escape);
  EXPECT_FALSE(s->SSPanel12->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), s->Command1(0));
  key(s->Command4, Qt::Key_Escape);
  settle();
  EXPECT_EQ(Screen::find("ADDBKVIEW1"), nullptr);
}

TEST_F(RecordScreenTest, PopupShowsCopyAndModificationsOnlyInThePopup) {
  store(RecordKind::Contact, {"Acme"});
  RecordEntryScreen* s = openView(RecordKind::Contact);
  show(s, "Acme");
  QStringList items;
  // Set up before the right click, because the list has to be filled while the pop-up is open. The
  // copy item must be hidden again once the pop-up has closed.
  readPopup(&items);
  releaseMouse(s->Label1(0), Qt::RightButton);
  EXPECT_TRUE(items.contains("Cop&y"));
  EXPECT_TRUE(items.contains("&Make Modifications"));
  EXPECT_FALSE(s->mOCopy->isVisible());
  // Exit chosen in the pop-up closes the screen without a fault.
  chooseInPopup("E&xit");
  // The pop-up belongs to the screen that its own Exit item closes, so the screen has to outlive
  // the handling of the click.
  releaseMouse(s->Command4, Qt::RightButton);
  settle();
  EXPECT_EQ(Screen::find("ADDBKVIEW1"), nullptr);
  EXPECT_TRUE(Screen::find("ToolsandInfo1")->isVisible());
}

// ---- Backup and restore

TEST_F(RecordScreenTest, UtilitiesScanOpensTheMenuWithTheIndexAsItIs) {
  RecordEntryScreen* s = open(RecordKind::Contact);
  QFile::remove(path("ADDBK2.Fil"));
  // The signal is sent directly, which runs the scan without opening a menu. The scan creates the
  // missing index again; as it holds no names, backup is disabled while restore stays available.
  emit s->mU->aboutToShow();
  EXPECT_TRUE(fileExists("ADDBK2.Fil"));
  EXPECT_FALSE(s->mUB->isEnabled());
  EXPECT_TRUE(s->mUR->isEnabled());
  store(RecordKind::Contact, {"Acme"});
  // The record was stored behind the back of the open screen, so the menu has to read the index
  // each time it opens rather than remember the last result.
  emit s->mU->aboutToShow();
  EXPECT_TRUE(s->mUB->isEnabled());
}

TEST_P(RecordScreens, BackupAsksAboutChangesAndHandsOverTheCode) {
  const int code = GetParam() == RecordKind::Contact ? 38 : 2;
  // Yes has to be last, since it creates the data file whose absence the other two answers are
  // checked by.
  for (int answer : {AnswerCancel, AnswerNo, AnswerYes}) {
    SCOPED_TRACE(answer);
    // The visits are static and would otherwise add up over the three passes.
    BackupStandIn::visits.clear();
    RecordEntryScreen* s = open(GetParam());
    type(s, 0, "Name");
    dialogs_.clear();
    dialogs_.answer(answer);
    s->mUB->trigger();
    EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Save changes made to data?"});
    EXPECT_EQ(BackupStandIn::visits.size(), answer == AnswerCancel ? 0 : 1);
    if (!BackupStandIn::visits.isEmpty()) {
      EXPECT_EQ(BackupStandIn::visits[0].code, code);
      EXPECT_EQ(BackupStandIn::visits[0].mode, 0);
    }
    EXPECT_EQ(fileExists(QString::fromLatin1(RecordLayout::of(GetParam()).dataFile)), answer == AnswerYes);
    // The code is handed over through the shared program state and must be back at 0 after the
    // visit, so that no later backup screen picks it up.
    EXPECT_EQ(programState().BackupCategoryCode, 0);
    Screen::destroyAll();
  }
}

TEST_P(RecordScreens, RestoreEndsOnTheViewScreenWithTheListReadAgain) {
  const int code = GetParam() == RecordKind::Contact ? 39 : 3;
  store(GetParam(), {"Kept"});
  RecordEntryScreen* s = open(GetParam());
  type(s, 0, "Pending");
  // Cancel at the question: the backup screen does not open.
  dialogs_.clear();
  dialogs_.answer(AnswerCancel);
  s->mUR->trigger();
  EXPECT_TRUE(BackupStandIn::visits.isEmpty());
  EXPECT_EQ(s->boxText(0), "Pending");
  // No: the typing is dropped, the restore runs and brings a second name.
  BackupStandIn::whileOpen = [this] { store(GetParam(), {"Restored"}); };
  dialogs_.clear();
  dialogs_.answer(AnswerNo);
  s->mUR->trigger();
  ASSERT_EQ(BackupStandIn::visits.size(), 1);
  EXPECT_EQ(BackupStandIn::visits[0].code, code);
  EXPECT_EQ(BackupStandIn::visits[0].mode, 99);
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Save changes made to data?"});
  EXPECT_EQ(programState().EntryViewMode, 1);
  EXPECT_EQ(s->Command4->caption(), "E&ntry Screen");
  // Two items can only appear if the list was read again after the restore, as the second name
  // reached the files while the other screen was open.
  EXPECT_EQ(s->List1->count(), 2);
  // An abandoned restore from the view screen still ends there, the list read again.
  BackupStandIn::whileOpen = {};
  s->mUR->trigger();
  EXPECT_EQ(programState().EntryViewMode, 1);
  EXPECT_EQ(s->List1->count(), 2);
}

}  // namespace
}  // namespace qm
