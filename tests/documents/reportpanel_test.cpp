// The report sections and the archive view: the chooser, the name box, the four report
// commands, the report save with its name checks and the archive copies.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "documents/reportpanel.h"
#include "panelhost.h"
#include "support/fixture.h"

namespace qm {
namespace {

// Makes the bytes with the same rich text box that the panel uses, so the files written by the
// tests load like saved documents.
QByteArray rtfOf(const QString& text) {
  RichTextBox box;
  box.setText(text);
  return box.rtf();
}

// The panel host with the report panel, switched and saved as the work area does.
class ReportHost : public test::PanelHost {
 public:
  // The base host has already made the panel by the time reports is built on it. On destruction
  // reports goes first, before the panel it refers to.
  ReportHost() : reports(*panel, *this) {}
  void switchSection(int i) override {
    // Worked out before the base call, which stores i in pressedSection; afterwards the comparison
    // would match and the report panel would not be entered.
    const bool same = i == pressedSection && i != 0;
    PanelHost::switchSection(i);
    // The document panel enters first and the report panel adjusts it afterwards. Section 0 also
    // gets here, although the base host does not pass it to the document panel.
    if (!same) reports.EnterSection(i);
  }
  // Completes the circle for a save: the document panel asks its host, and the host hands the
  // report save to the report panel.
  void saveReport() override { reports.SaveReport(); }
  ReportPanel reports;
};

// Drives a document panel and a report panel over one host and real files in the test folder. The
// helpers act as the user would, and the checks look at the controls, the questions asked and the
// files left behind.
class ReportPanelTest : public test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    host_ = std::make_unique<ReportHost>();
    r_ = &host_->reports;
    panel_ = host_->panel;
  }
  void TearDown() override {
    host_.reset();
    QmTest::TearDown();
  }
  void writeDoc(const QString& name, const QString& text) { writeFile(name, rtfOf(text)); }
  // Reads the stored file back through a fresh box, so the comparison is on its text and not on
  // the RTF bytes.
  QString storedText(const QString& name) const {
    RichTextBox box;
    box.loadFile(path(name));
    return box.text();
  }
  void open(int section) { host_->switchSection(section); }
  QString shown() const { return host_->editor().text(); }
  // Adds at the end of the document, so text already loaded is kept: " edited" typed into "second"
  // gives "second edited".
  void type(const QString& t) {
    host_->editor().setSelectionStart(int(host_->editor().text().size()));
    host_->editor().setSelectedText(t);
  }
  void typeName(const QString& name) { QTest::keyClicks(r_->Text5(), name); }
  // Key events go to the chooser's inner line edit, so the change counts as typing by the user.
  // Tests that change the text from code call setEditText instead.
  void typeInChooser(const QString& text) { QTest::keyClicks(r_->Combo3()->lineEdit(), text); }
  // Hands over the questions asked since the last call and forgets them. Anything else wanted from
  // the records, such as the default button, has to be read before this.
  QStringList asked() {
    QStringList t = dialogs_.askedTexts();
    dialogs_.clear();
    return t;
  }
  QStringList chooser() const {
    QStringList items;
    for (int i = 0; i < r_->Combo3()->count(); ++i) items << r_->Combo3()->itemText(i);
    return items;
  }
  // A new blank report in the open section, named and written, then saved.
  void saveNewReport(const QString& name, const QString& text) {
    // The answers are used in order: the first OK closes the prompt that comes with a blank
    // report, the second, queued below, the message that follows the save.
    dialogs_.answer(AnswerOk);
    r_->SSCommand26()->click();
    typeName(name);
    type(text);
    dialogs_.answer(AnswerOk);
    panel_->SSCommand6()->click();
  }

  std::unique_ptr<ReportHost> host_;
  // Borrowed from host_, like panel_, and not valid once the host is reset.
  ReportPanel* r_ = nullptr;
  DocumentPanel* panel_ = nullptr;
};

TEST_F(ReportPanelTest, EnteringAReportSectionShowsTheCommandsAndFillsTheChooser) {
  writeFile("DiscpHold.Fl6", "\"Warning 1-5-14.Fl6\"\r\n\"../../x.Fl6\"\r\n\"Late 2-3-14.Fl6\"\r\n");
  open(10);
  EXPECT_EQ(host_->stripCaption, "Employee Disciplinary Actions - Prepare, Store or Review");
  // PanelHost does not show its window, so isVisible() would be false throughout. isVisibleTo()
  // tells whether a control would show if the panel did.
  EXPECT_TRUE(r_->SSCommand24()->isVisibleTo(panel_));
  EXPECT_TRUE(r_->SSCommand26()->isVisibleTo(panel_));
  EXPECT_FALSE(r_->SSCommand27()->isVisibleTo(panel_));
  EXPECT_TRUE(panel_->SSCommand29()->isVisibleTo(panel_));
  EXPECT_FALSE(panel_->SSCommand29()->isEnabled());
  EXPECT_FALSE(panel_->SSCommand2()->isVisibleTo(panel_));
  EXPECT_FALSE(r_->Text5()->isVisibleTo(panel_));
  EXPECT_FALSE(r_->Combo3()->isEnabled());
  EXPECT_EQ(r_->Combo3()->currentText(), "Select Existing Report");
  // The entry with separators is skipped.
  EXPECT_EQ(r_->List1(), QStringList({"Warning 1-5-14.Fl6", "Late 2-3-14.Fl6"}));
  EXPECT_EQ(chooser(), QStringList({"Warning 1-5-14", "Late 2-3-14"}));
  // The mode follows the command used last: 0 on entry, 1 after choosing an existing report, 2 for
  // a template, 3 once a listed report is loaded and 4 for a blank one.
  EXPECT_EQ(panel_->ReportMode, 0);

  // Section 2 is no report section, so the report panel has to take its controls away again.
  open(2);
  EXPECT_FALSE(r_->SSCommand24()->isVisibleTo(panel_));
  EXPECT_FALSE(r_->Combo3()->isVisibleTo(panel_));
}

TEST_F(ReportPanelTest, TemplateIsOfferedOnlyWhenItsSavedCopyHoldsSixBytesOrMore) {
  writeDoc("EmployPolicy23.fl1", "Shipped form");
  const QString question = "Enter Disciplinary Action Form saved in Company Agreement/Docs Area?";
  struct Case {
    QByteArray saved;  // empty: no saved copy
    int answer;        // 0: no question expected
    QString expected;
  } cases[] = {
      {{}, 0, "Shipped form"},
      {"12345", 0, "Shipped form"},
      {rtfOf("Company form"), AnswerNo, "Shipped form"},
      {rtfOf("Company form"), AnswerYes, "Company form"},
  };
  for (const Case& c : cases) {
    // Removes the copy of the previous case, so that the first row really runs without one.
    QFile::remove(path("EmployPolicy23.Fl2"));
    if (!c.saved.isEmpty()) writeFile("EmployPolicy23.Fl2", c.saved);
    // Going through 0 makes the host enter section 10 again; a repeated press of the same section
    // would be ignored.
    open(0);
    open(10);
    // When the saved copy is offered, that question comes before the prompt for a name, so its
    // answer has to be queued first.
    if (c.answer) dialogs_.answer(c.answer);
    dialogs_.answer(AnswerOk);
    r_->SSCommand25()->click();
    QStringList expectedQuestions{"Please enter Employee Name and Date of Action Prior to Saving!"};
    if (c.answer) {
      expectedQuestions.prepend(question);
      // Read ahead of asked(), which empties the records. The second button is the default.
      EXPECT_EQ(dialogs_.asked().first().defaultButton, 2);
    }
    EXPECT_EQ(asked(), expectedQuestions) << c.saved.size();
    EXPECT_EQ(shown(), c.expected);
    EXPECT_EQ(panel_->ReportMode, 2);
    EXPECT_TRUE(r_->Text5()->isVisibleTo(panel_));
    EXPECT_FALSE(r_->Combo3()->isVisibleTo(panel_));
    EXPECT_TRUE(panel_->SSCommand29()->isEnabled());
    EXPECT_EQ(panel_->Label9()->caption(), "Enter Name and Date Above");
    // Loading a form is not an edit, so there is nothing to save yet.
    EXPECT_EQ(host_->flag, 0);
  }
}

TEST_F(ReportPanelTest, EachSectionPromptsForItsReportName) {
  struct Case {
    int section;
    QString fromTemplate, blank;
  } cases[] = {
      {9, "Please enter Job Description Name and Date of Action Prior to Saving!",
       "Please enter Job Description Name and Date of Action Prior to Saving!"},
      {10, "Please enter Employee Name and Date of Action Prior to Saving!",
       "Please enter Emloyee Name and Date of Action Prior to Saving!"},
      {11, "Please enter Employee Name and Date of Action Prior to Saving!",
       "Please enter Emloyee Name and Date of Action Prior to Saving!"},
  };
  for (const Case& c : cases) {
    open(c.section);
    // No template is stored in this test, yet the prompt still appears. The two buttons are
    // pressed in turn so that one comparison covers both prompts of the section.
    r_->SSCommand25()->click();
    r_->SSCommand26()->click();
    EXPECT_EQ(asked(), QStringList({c.fromTemplate, c.blank}));
    EXPECT_EQ(panel_->ReportMode, 4);
    EXPECT_FALSE(panel_->SSCommand29()->isEnabled());
  }
}

TEST_F(ReportPanelTest, UnsavedTextIsAskedAboutByTheThreeCommands) {
  struct Case {
    int command;  // 24, 25 or 26
    int answer;
    bool keeps;  // the command ended and left the text
  } cases[] = {
      {24, AnswerCancel, true}, {24, AnswerNo, false},    {25, AnswerCancel, true},
      {25, AnswerNo, false},    {26, AnswerCancel, true}, {26, AnswerNo, false},
  };
  for (const Case& c : cases) {
    // Cleared before the switch, because the host would ask about unsaved text itself and use up a
    // question of this test.
    host_->flag = 0;
    open(0);
    open(11);
    r_->SSCommand26()->click();
    type("Draft text");
    // Without the mark the commands would not ask, and the checks below would fail for another
    // reason.
    ASSERT_EQ(host_->flag, 1);
    // Drops the prompt of the blank report, so the first recorded question is the one raised by
    // the command under test.
    dialogs_.clear();
    dialogs_.answer(c.answer);
    ui::CommandButton* b = c.command == 24   ? r_->SSCommand24()
                           : c.command == 25 ? r_->SSCommand25()
                                             : r_->SSCommand26();
    b->click();
    const QStringList q = asked();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_TRUE(q.first().startsWith("Save Current Document, etc. before")) << q.first().toStdString();
    // Cancel must leave the draft on the screen, and No must let the command go on and discard it.
    EXPECT_EQ(shown().contains("Draft text"), c.keeps) << c.command << " " << c.answer;
    if (c.keeps) {
      EXPECT_EQ(host_->flag, 1);
    }
  }
  // Yes runs the save: the blank report without a name is refused with its message.
  host_->flag = 0;
  open(0);
  open(11);
  r_->SSCommand26()->click();
  type("Draft text");
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  r_->SSCommand24()->click();
  // Index 0 is the question whether to save, index 1 the refusal from the save that Yes started.
  EXPECT_EQ(asked().value(1),
            "Employee Name and Date and/or Document Must Both Be Entered Prior to Saving!\rPlease Enter a File "
            "Title/Name and/or Report then Click Save Again!");
}

TEST_F(ReportPanelTest, NewReportIsSavedUnderItsNameAndListed) {
  open(10);
  saveNewReport("Warning 1-5-14", "First warning");
  EXPECT_EQ(asked().last(), "This File [ Warning 1-5-14 ] Has Been Saved/Updated!");
  EXPECT_EQ(storedText("Warning 1-5-14.Fl6"), "First warning");
  // A save writes two files, the document and its entry in the section's list. List and chooser
  // are then refreshed and the editor is emptied for the next report.
  EXPECT_EQ(readFile("DiscpHold.Fl6"), "\"Warning 1-5-14.Fl6\"\r\n");
  EXPECT_EQ(r_->List1(), QStringList({"Warning 1-5-14.Fl6"}));
  EXPECT_EQ(chooser(), QStringList({"Warning 1-5-14"}));
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(host_->flag, 0);
  EXPECT_FALSE(r_->Text5()->isVisibleTo(panel_));

  // The same name in other capitals and blanks asks to replace; Yes overwrites the listed file.
  dialogs_.answer(AnswerOk);
  r_->SSCommand26()->click();
  // The name is trimmed before it is compared and shown, but keeps the capitals as typed, as the
  // question below shows.
  typeName("  WARNING 1-5-14 ");
  type("Second text");
  dialogs_.answer(AnswerNo);
  panel_->SSCommand6()->click();
  const QList<DialogRecord> q = dialogs_.asked();
  // Two dialogs: the prompt of the new blank report and the replace question. No success message
  // may follow a No.
  ASSERT_EQ(q.size(), 2);
  EXPECT_EQ(q[1].text, "File by Name [ WARNING 1-5-14 ] already Exists!\rDo you want to Replace it?");
  EXPECT_EQ(q[1].defaultButton, 2);
  EXPECT_EQ(storedText("Warning 1-5-14.Fl6"), "First warning");
  // The refused save leaves the draft marked as unsaved, so the next command asks about it.
  EXPECT_EQ(host_->flag, 1);
  dialogs_.clear();
  // No throws away that draft and OK closes the prompt for the name. The two answers queued after
  // typing serve the replace question and the closing message.
  dialogs_.answer(AnswerNo).answer(AnswerOk);
  r_->SSCommand26()->click();
  typeName("warning 1-5-14");
  type("Second text");
  dialogs_.answer(AnswerYes).answer(AnswerOk);
  panel_->SSCommand6()->click();
  EXPECT_EQ(asked().last(), "File Has Been Saved/Updated!");
  EXPECT_EQ(storedText("Warning 1-5-14.Fl6"), "Second text");
  // Still one entry in its first spelling: a replacement writes to the listed file and adds no
  // second line for the same report.
  EXPECT_EQ(readFile("DiscpHold.Fl6"), "\"Warning 1-5-14.Fl6\"\r\n");
  EXPECT_FALSE(QDir(folder_.path()).exists("warning 1-5-14.Fl6"));
}

TEST_F(ReportPanelTest, NameTypedIntoTheChooserIsListedWithTheDate) {
  writeDoc("A.Fl5", "A");
  // One listed report is needed, because the chooser stays disabled while the list is empty.
  writeFile("JobHold.Fl5", "\"A.Fl5\"\r\n");
  open(9);
  r_->SSCommand24()->click();
  type("Cook duties");
  // Empties the text shown in the chooser, so that only the typed "Cook" is taken as the name.
  r_->Combo3()->setEditText(QString());
  typeInChooser("Cook");
  // The value 22 marks a name typed into the chooser, where an ordinary text change gives 1.
  EXPECT_EQ(host_->flag, 22);
  dialogs_.clear();
  panel_->SaveWorkArea();
  EXPECT_EQ(asked(), QStringList({"This File [ Cook ] Has Been Saved/Updated!"}));
  // The message names "Cook" as typed, but the file and the entry carry the date as well. The test
  // expects a fixed day, so the fixture must hold the program's date still.
  EXPECT_EQ(readFile("JobHold.Fl5"), "\"A.Fl5\"\r\n\"Cook - 1-15-2014.Fl5\"\r\n");
  EXPECT_EQ(storedText("Cook - 1-15-2014.Fl5"), "Cook duties");
  EXPECT_EQ(chooser(), QStringList({"A", "Cook - 1-15-2014"}));
}

TEST_F(ReportPanelTest, NamesThatCannotBeFileNamesAreRefusedBeforeAnythingIsWritten) {
  for (const char* name : {"../x", "a/b", "back\\slash", ".hidden", "why?", "a:b", "<b>", "star*", "p|q", "\"q\""}) {
    // The previous name left the flag at 1 because its save was refused; left so, switching
    // sections would ask about it.
    host_->flag = 0;
    open(0);
    open(11);
    saveNewReport(QString::fromUtf8(name), "Evaluation");
    const QList<DialogRecord> q = dialogs_.asked();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.last().title, "Save File Action") << name;
    EXPECT_TRUE(q.last().text.contains("cannot be used as a file name")) << name;
    // The report stays on the screen and marked, so the user can correct the name and save again.
    EXPECT_EQ(host_->flag, 1) << name;
    EXPECT_EQ(shown(), "Evaluation");
    EXPECT_FALSE(fileExists("EvalHold.Fl7"));
    // Neither a document nor a list may be left, so the name has to be checked before the first
    // write.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList()) << name;
    dialogs_.clear();
  }
}

TEST_F(ReportPanelTest, AListThatCannotBeReadIsNeverRewritten) {
  // A folder with the list's name makes the read fail. Taking that for an empty list would lead
  // the save to write a list with the new report alone and lose the others.
  ASSERT_TRUE(QDir(folder_.path()).mkdir("EvalHold.Fl7"));
  open(11);
  saveNewReport("Jones 1-2-14", "Evaluation");
  const DialogRecord last = dialogs_.asked().last();
  EXPECT_EQ(last.icon, MessageIcon::Critical);
  EXPECT_TRUE(last.text.startsWith("The file [ EvalHold.Fl7 ] could not be saved!"));
  EXPECT_EQ(r_->List1(), QStringList());
  // A failed save keeps both the mark and the text.
  EXPECT_EQ(host_->flag, 1);
  EXPECT_EQ(shown(), "Evaluation");
}

TEST_F(ReportPanelTest, SelectExistingReportCountsTheEntries) {
  open(10);
  r_->SSCommand24()->click();
  EXPECT_EQ(asked(), QStringList({"There are currently no Existing/Saved Incident Reports!"}));
  EXPECT_FALSE(r_->Combo3()->isEnabled());
  // The mode changes to 1 even though there is nothing to choose from.
  EXPECT_EQ(panel_->ReportMode, 1);

  writeFile("DiscpHold.Fl6", "\"One.Fl6\"\r\n");
  // The chooser is filled when the section is entered, so the rewritten list is only seen after
  // leaving and coming back.
  open(0);
  open(10);
  r_->SSCommand24()->click();
  EXPECT_TRUE(r_->Combo3()->isEnabled());
  EXPECT_EQ(panel_->Label9()->caption(), "There is - 1 Entry");
  EXPECT_TRUE(panel_->Label9()->isVisibleTo(panel_));

  writeFile("DiscpHold.Fl6", "\"One.Fl6\"\r\n\"Two.Fl6\"\r\n");
  open(0);
  open(10);
  r_->SSCommand24()->click();
  EXPECT_EQ(panel_->Label9()->caption(), "There are - 2 Entries");
  // With entries present the count goes to the label and no dialog is shown, not for one entry nor
  // for two.
  EXPECT_EQ(asked(), QStringList());
}

TEST_F(ReportPanelTest, PickedReportIsLoadedSavedAgainAndDeleted) {
  writeDoc("One.Fl6", "first");
  writeDoc("Two.Fl6", "second");
  writeFile("DiscpHold.Fl6", "\"One.Fl6\"\r\n\"Two.Fl6\"\r\n");
  open(10);
  r_->SSCommand24()->click();
  // The index counts from 0 in the chooser's order, so 1 loads "Two".
  r_->LoadChosenEntry(1);
  EXPECT_EQ(shown(), "second");
  EXPECT_TRUE(r_->SSCommand27()->isVisibleTo(panel_));
  EXPECT_TRUE(panel_->SSCommand6()->isEnabled());
  EXPECT_EQ(panel_->ReportMode, 3);
  // Loading changes the text but must not count as an edit, or the user would be asked to save a
  // report just opened.
  EXPECT_EQ(host_->flag, 0);

  type(" edited");
  panel_->SSCommand6()->click();
  EXPECT_EQ(asked(), QStringList({"This File [ Two ] Has Been Updated/Saved!"}));
  EXPECT_EQ(storedText("Two.Fl6"), "second edited");

  // The text of the chooser changed after the pick: the picked report is the one deleted.
  r_->SSCommand24()->click();
  r_->LoadChosenEntry(1);
  // The text now says "One" while "Two" is loaded. Going by the text would delete the wrong file,
  // so the picked entry decides.
  r_->Combo3()->setEditText("One");
  dialogs_.answer(AnswerYes);
  r_->SSCommand27()->click();
  EXPECT_EQ(asked(), QStringList({"Are you sure you want to delete file [ Two ]?"}));
  EXPECT_FALSE(fileExists("Two.Fl6"));
  EXPECT_TRUE(fileExists("One.Fl6"));
  EXPECT_EQ(readFile("DiscpHold.Fl6"), "\"One.Fl6\"\r\n");
  EXPECT_EQ(chooser(), QStringList({"One"}));
  EXPECT_EQ(shown(), "");

  // The last entry gone deletes the list file.
  r_->SSCommand24()->click();
  r_->LoadChosenEntry(0);
  dialogs_.answer(AnswerYes);
  r_->SSCommand27()->click();
  EXPECT_FALSE(fileExists("One.Fl6"));
  EXPECT_FALSE(fileExists("DiscpHold.Fl6"));
  // With the list empty again the chooser is disabled, just as on entering a section that has no
  // reports.
  EXPECT_FALSE(r_->Combo3()->isEnabled());
}

TEST_F(ReportPanelTest, ChooserTextIsCutTo35Characters) {
  writeFile("EvalHold.Fl7", "\"One.Fl7\"\r\n");
  open(11);
  r_->SSCommand24()->click();
  r_->Combo3()->setEditText(QString());
  // Forty characters are typed and the last five are dropped. The name box has the same limit of
  // 35.
  typeInChooser(QString(40, u'x'));
  EXPECT_EQ(r_->Combo3()->currentText(), QString(35, u'x'));
  typeName(QString(40, u'y'));
  EXPECT_EQ(r_->Text5()->text().size(), 35);
}

// ---- Archives

TEST_F(ReportPanelTest, ArchiveCopyIsNamedByTitleAndDateAndReplacedOnTheSameDay) {
  panel_->ArchiveTitle = "Disaster Recovery Plan";
  panel_->Rtext3()->setText("Plan text");
  // Set after setText, because a text change runs the change rule and may alter the flag.
  host_->flag = 1;
  // Yes agrees to the archive copy, and OK closes the message that it was created.
  dialogs_.answer(AnswerYes).answer(AnswerOk);
  r_->CreateArchive();
  EXPECT_EQ(asked(), QStringList({"Make Archive Copy of [ Disaster Recovery Plan Jan-15-14 ]?",
                                  "Archived File Has Been Created."}));
  EXPECT_EQ(storedText("Disaster Recovery Plan Jan-15-14.Fla"), "Plan text");
  EXPECT_EQ(readFile("ArchiveHold.Fla"), "\"Disaster Recovery Plan Jan-15-14.Fla\"\r\n");
  // The document's own copy was not saved: the mark stays.
  EXPECT_EQ(host_->flag, 1);

  // Same day, the list written in other capitals: the replace question; No changes nothing.
  writeFile("ArchiveHold.Fla", "\"DISASTER RECOVERY PLAN JAN-15-14.Fla\"\r\n");
  panel_->Rtext3()->setText("Plan text 2");
  host_->flag = 1;
  // Yes to making the copy, then No to replacing the one from the same day.
  dialogs_.answer(AnswerYes).answer(AnswerNo);
  r_->CreateArchive();
  EXPECT_EQ(
      asked().value(1),
      "File by Same Name and Date [ Disaster Recovery Plan Jan-15-14 ] already Exists!\rDo you want to Replace it?");
  EXPECT_EQ(storedText("Disaster Recovery Plan Jan-15-14.Fla"), "Plan text");
  // Three answers now: make the copy, replace the old one, close the message. The list keeps its
  // one entry in capitals.
  dialogs_.answer(AnswerYes).answer(AnswerYes).answer(AnswerOk);
  r_->CreateArchive();
  EXPECT_EQ(readFile("ArchiveHold.Fla"), "\"DISASTER RECOVERY PLAN JAN-15-14.Fla\"\r\n");
  EXPECT_EQ(QDir(folder_.path()).entryList({"*.Fla"}, QDir::Files).size(), 2);  // the copy and the list
  EXPECT_EQ(host_->flag, 1);
}

TEST_F(ReportPanelTest, ArchiveRefusalsLeaveTheMarkAsItWas) {
  host_->flag = 1;
  // The title is blank but there is text; further down the title is given and the text is blank.
  // Each refusal is therefore caused by a single missing part.
  panel_->ArchiveTitle = "  ";
  panel_->Rtext3()->setText("Text");
  host_->flag = 1;
  r_->CreateArchive();
  panel_->ArchiveTitle = "Sick Leave Policy";
  panel_->Rtext3()->setText("   ");
  host_->flag = 1;
  r_->CreateArchive();
  EXPECT_EQ(asked(), QStringList({"Appropriate Form Name is Missing!",
                                  "Appropriate Document (Document, Form, Policy, etc.) Is NOT Currently Displayed!"}));
  EXPECT_EQ(host_->flag, 1);
  panel_->Rtext3()->setText("Policy");
  // Set again after each setText, so the last check tests CreateArchive and not the change rule.
  host_->flag = 1;
  dialogs_.answer(AnswerCancel);
  r_->CreateArchive();
  EXPECT_EQ(dialogs_.asked().first().title, "Make Archive Copy of Policies, Rish Analysis, Incident Reports");
  EXPECT_EQ(host_->flag, 1);
  // A cancelled archive must not leave a list behind, since no copy was written.
  EXPECT_FALSE(fileExists("ArchiveHold.Fla"));
}

TEST_F(ReportPanelTest, ArchiveViewShowsCopiesForReadingOnly) {
  writeDoc("Plan Jan-02-14.Fla", "Old plan");
  writeDoc("Policy Jan-03-14.Fla", "Old policy");
  writeFile("ArchiveHold.Fla", "\"Plan Jan-02-14.Fla\"\r\n\"Policy Jan-03-14.Fla\"\r\n");
  r_->ViewArchives();
  // The archive view uses section number 11, as one of the report sections does; ArchiveViewMode
  // at 22 tells the two apart.
  EXPECT_EQ(host_->section, 11);
  EXPECT_EQ(host_->stripCaption, "Archived Policies, Documents, Disaster Recovery Plan, Print and Copy (Only)");
  EXPECT_EQ(panel_->ArchiveViewMode, 22);
  EXPECT_FALSE(r_->SSCommand25()->isVisibleTo(panel_));
  EXPECT_FALSE(panel_->SSCommand29()->isVisibleTo(panel_));
  EXPECT_TRUE(r_->Label18()->isVisibleTo(panel_));
  EXPECT_FALSE(r_->Combo3()->isEnabled());
  EXPECT_EQ(chooser(), QStringList({"Plan Jan-02-14", "Policy Jan-03-14"}));

  r_->SSCommand24()->click();
  EXPECT_TRUE(r_->Combo3()->isEnabled());
  EXPECT_EQ(panel_->Label9()->caption(), "There are - 2 Entries");
  r_->LoadChosenEntry(0);
  EXPECT_EQ(shown(), "Old plan");
  EXPECT_EQ(r_->Label18()->caption(), "Plan Jan-02-14");
  // One command stays enabled for a loaded copy, while the four below, the save among them, are
  // switched off.
  EXPECT_TRUE(panel_->SSCommand5()->isEnabled());
  for (ui::CommandButton* b : {panel_->SSCommand6(), panel_->SSCommand8(), panel_->SSCommand9(), panel_->SSCommand10()})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  // Typing does not change the copy.
  panel_->Rtext3()->setFocus();
  QTest::keyClicks(panel_->Rtext3(), "zz");
  EXPECT_EQ(shown(), "Old plan");

  // Deleting is still possible in this view. It removes the copy and its list entry, and the label
  // goes back from the copy's name to its standing text.
  dialogs_.answer(AnswerYes);
  r_->SSCommand27()->click();
  EXPECT_EQ(asked(), QStringList({"Are you sure you want to delete file [ Plan Jan-02-14 ]?"}));
  EXPECT_FALSE(fileExists("Plan Jan-02-14.Fla"));
  EXPECT_EQ(readFile("ArchiveHold.Fla"), "\"Policy Jan-03-14.Fla\"\r\n");
  EXPECT_EQ(r_->Label18()->caption(), "Document Title\rand Date Archived");
}

TEST_F(ReportPanelTest, ViewArchivesAsksAboutAChooserTypedName) {
  writeFile("EvalHold.Fl7", "\"One.Fl7\"\r\n");
  open(11);
  r_->SSCommand24()->click();
  typeInChooser("New");
  // The host's own section switch asks only at a flag of 1, so at 22 the question has to come from
  // elsewhere on the way into the archive view.
  ASSERT_EQ(host_->flag, 22);
  dialogs_.answer(AnswerNo);
  r_->ViewArchives();
  // The first question must be the one about the typed name, before the archives replace what is
  // shown.
  EXPECT_EQ(asked().value(0), "Save changes/entries before next action?");
}

}  // namespace
}  // namespace qm
