// The document panel alone: views, document buttons, Save and its question, Exit, the
// templates and the plan, the additional documents and their titles.
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>
#include <utility>
#include <vector>

#include "documents/documentfiles.h"
#include "panelhost.h"
#include "support/fixture.h"

namespace qm {
namespace {

const QString kSaveQuestion = "Save changes/entries before next action?";
const QString kDocumentSaved = "Document, Form, Policy, etc. Has Been Saved/Updated!";

// Goes through a real editor box so that the stored bytes have the format the panel itself writes
// and reads.
QByteArray rtfOf(const QString& text) {
  RichTextBox box;
  box.setText(text);
  return box.rtf();
}

// Runs the panel inside a host whose fields show what the panel did to its surroundings: caption,
// menu items and flag, the mark for unsaved changes. panel_ is taken from host_, so a test that
// replaces the host must fetch the pointer again.
class DocumentPanelTest : public test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    host_ = std::make_unique<test::PanelHost>();
    panel_ = host_->panel;
  }
  void TearDown() override {
    // The host goes while the base fixture is still set up, as it was created after it.
    host_.reset();
    QmTest::TearDown();
  }
  void writeDoc(const QString& name, const QString& text) { writeFile(name, rtfOf(text)); }
  // The text of a stored document as the editor reads it.
  QString storedText(const QString& name) const {
    RichTextBox box;
    box.loadFile(path(name));
    return box.text();
  }
  void open(int section) { host_->switchSection(section); }
  void press(int section, int i) { panel_->documentButton(section, i)->click(); }
  QString shown() const { return host_->editor().text(); }
  void type(const QString& t) {
    // Moving the selection to the end makes the next line insert there instead of replacing text:
    // "Policy text" and " edited" become "Policy text edited".
    host_->editor().setSelectionStart(int(host_->editor().text().size()));
    host_->editor().setSelectedText(t);
  }
  // The texts of the messages asked, and forgets them.
  QStringList asked() {
    QStringList t = dialogs_.askedTexts();
    // Each call thus returns only the messages since the previous one, and a bare asked() is a way
    // to throw earlier messages away.
    dialogs_.clear();
    return t;
  }

  std::unique_ptr<test::PanelHost> host_;
  DocumentPanel* panel_ = nullptr;
};

// ---- Views

TEST_F(DocumentPanelTest, EachViewEnablesItsCommands) {
  writeDoc("EmployPolicy33.Fl2", "Our acceptable use policy");
  writeDoc("EmployComment33.Fl2", "Reviewed in March");
  writeDoc("EmployAction1.Fl2", "How to use the documents");
  open(4);
  press(4, 0);
  struct Case {
    QRadioButton* option;
    int code;
    QString text;
    bool templateOn, saveOn, archiveOn, locked;
  };
  // The document view comes first and last, so that the way back from the locked view must unlock
  // the editor and enable the commands again.
  const Case cases[] = {
      {panel_->SSOption5(), 5, "Our acceptable use policy", true, true, true, false},
      {panel_->SSOption4(), 4, "Reviewed in March", false, true, false, false},
      {panel_->SSOption3(), 3, "How to use the documents", false, false, false, true},
      {panel_->SSOption5(), 5, "Our acceptable use policy", true, true, true, false},
  };
  for (const Case& c : cases) {
    c.option->click();
    EXPECT_EQ(panel_->DocumentViewCode, c.code);
    EXPECT_EQ(shown(), c.text);
    EXPECT_EQ(panel_->SSCommand2()->isEnabled(), c.templateOn) << c.code;
    EXPECT_EQ(panel_->SSCommand29()->isEnabled(), c.templateOn) << c.code;
    EXPECT_EQ(panel_->SSCommand6()->isEnabled(), c.saveOn) << c.code;
    EXPECT_EQ(host_->menuItemEnabled(DocumentMenuItem::Save), c.saveOn) << c.code;
    EXPECT_EQ(host_->menuItemEnabled(DocumentMenuItem::Archive), c.archiveOn) << c.code;
    // The archive mode is 1 only while the document text shows; comments and instructions give 0.
    EXPECT_EQ(panel_->ArchiveViewMode, c.archiveOn ? 1 : 0);
    EXPECT_EQ(host_->editor().isLocked(), c.locked);
    for (auto* b : {panel_->SSCommand5(), panel_->SSCommand8(), panel_->SSCommand9(), panel_->SSCommand10()})
      EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(panel_->SSFrame4()->isEnabled());
    // Loading a text for a view fills the editor too, but must not count as a change by the user.
    EXPECT_EQ(host_->flag, 0);
  }
  EXPECT_TRUE(asked().isEmpty());
}

TEST_F(DocumentPanelTest, AScreenReadersPressOnAViewRunsItAsAClickDoes) {
  writeDoc("EmployPolicy33.Fl2", "Our acceptable use policy");
  writeDoc("EmployAction1.Fl2", "How to use the documents");
  open(4);
  press(4, 0);
  // Toggles the option through its accessibility interface, with no mouse event, so the view has
  // to follow from the option's change alone. The checks for null end only this lambda.
  const auto pressByAccessibility = [](QRadioButton* o) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->actionInterface(), nullptr);
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
  };
  pressByAccessibility(panel_->SSOption3());
  EXPECT_TRUE(panel_->SSOption3()->isChecked());
  EXPECT_EQ(panel_->DocumentViewCode, 3);
  EXPECT_EQ(shown(), "How to use the documents");
  pressByAccessibility(panel_->SSOption5());
  EXPECT_EQ(panel_->DocumentViewCode, 5);
  EXPECT_EQ(shown(), "Our acceptable use policy");
  EXPECT_TRUE(panel_->SSCommand2()->isEnabled());
  EXPECT_TRUE(panel_->SSCommand29()->isEnabled());
}

TEST_F(DocumentPanelTest, AfterASwitchTheViewsOnlyEmptyTheEditorUntilAButton) {
  writeDoc("EmployPolicy0.Fl2", "Commission terms");
  writeDoc("EmployPolicy23.Fl2", "Disciplinary form");
  open(2);
  panel_->SSOption5()->click();
  press(2, 0);
  EXPECT_EQ(shown(), "Commission terms");
  // The switch forgets the document loaded from section 2. From here until a button is pressed the
  // editor belongs to no file.
  open(3);
  host_->editor().setText("typed before any button");
  dialogs_.answer(AnswerYes);  // saves nothing: no document of this group was loaded
  panel_->SSOption5()->click();
  EXPECT_EQ(asked(), QStringList{kSaveQuestion});
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(panel_->DocumentViewCode, 5);
  // The template commands need a loaded document as well as the document view, so they stay off
  // here.
  EXPECT_FALSE(panel_->SSCommand2()->isEnabled());
  EXPECT_EQ(host_->flag, 0);
  // Save now writes nothing: the editor was loaded from no document of this group.
  type("more");
  panel_->SSCommand6()->click();
  // Both candidates for a wrong write are checked: the document shown before the switch and the
  // first one of the new group.
  EXPECT_EQ(storedText("EmployPolicy0.Fl2"), "Commission terms");
  EXPECT_EQ(storedText("EmployPolicy23.Fl2"), "Disciplinary form");
  EXPECT_EQ(asked(), QStringList{});
  EXPECT_FALSE(fileExists("EmployPolicy23.Fl2") && storedText("EmployPolicy23.Fl2") != "Disciplinary form");
  press(3, 0);
  EXPECT_EQ(shown(), "Disciplinary form");
}

TEST_F(DocumentPanelTest, HowToUseIsOneLockedTextThatIsNeverSaved) {
  writeDoc("EmployAction1.Fl2", "Disclaimer and how to use");
  const QByteArray stored = readFile("EmployAction1.Fl2");
  open(2);
  panel_->SSOption3()->click();  // before any button
  EXPECT_EQ(shown(), "Disclaimer and how to use");
  // The instructions are the same for each document, so a button pressed in this view changes the
  // document but not the text.
  press(2, 5);
  EXPECT_EQ(shown(), "Disclaimer and how to use");
  open(4);
  panel_->SSOption3()->click();
  press(4, 8);
  EXPECT_EQ(shown(), "Disclaimer and how to use");
  EXPECT_TRUE(host_->editor().isLocked());
  // A tool changes the locked text: neither Save nor the menu writes it, and a button asks nothing.
  host_->editor().setText("changed by a tool");
  // The mark is raised even though the editor is locked, so Save and the document buttons must
  // look at the view and not at the mark alone.
  EXPECT_EQ(host_->flag, 1);
  panel_->SSCommand6()->click();
  panel_->MenuSave();
  press(4, 2);
  EXPECT_TRUE(asked().isEmpty());
  EXPECT_EQ(readFile("EmployAction1.Fl2"), stored);
  // mid(0, 1) keeps just the first name of the list, so the folder must hold this one file and no
  // policy or comments file beside it.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), (QStringList{"EmployAction1.Fl2", "RAList.Fl2"}).mid(0, 1));
}

TEST_F(DocumentPanelTest, ChangedTextIsAskedAboutBeforeItIsReplacedAndYesSavesWhatWasShown) {
  writeDoc("EmployPolicy33.Fl2", "Policy text");
  writeDoc("EmployComment33.Fl2", "Comment text");
  open(4);
  panel_->SSOption5()->click();
  press(4, 0);
  type(" edited");
  EXPECT_EQ(host_->flag, 1);
  // A view: Yes saves the document text, then the comments show.
  dialogs_.answer(AnswerYes).answer(AnswerOk);
  panel_->SSOption4()->click();
  // Two messages need two queued answers: the question first, then the notice that the file was
  // saved.
  EXPECT_EQ(asked(), (QStringList{kSaveQuestion, kDocumentSaved}));
  EXPECT_EQ(storedText("EmployPolicy33.Fl2"), "Policy text edited");
  EXPECT_EQ(shown(), "Comment text");
  // A document button: Yes saves the comments of the document shown.
  type(" more");
  dialogs_.answer(AnswerYes).answer(AnswerOk);
  press(4, 1);
  // The save has to finish before the pressed button takes over. The text shown belongs to
  // document 33, and with the new index already set it would land in the comments of 34.
  EXPECT_EQ(asked(), (QStringList{kSaveQuestion, "File Has Been Saved/Updated!"}));
  EXPECT_EQ(storedText("EmployComment33.Fl2"), "Comment text more");
  EXPECT_FALSE(fileExists("EmployComment34.Fl2"));
  // No drops the change.
  type("x");
  dialogs_.answer(AnswerNo);
  press(4, 2);
  EXPECT_EQ(asked(), QStringList{kSaveQuestion});
  EXPECT_FALSE(fileExists("EmployComment34.Fl2"));
  // Answering No also clears the mark, otherwise the dropped change would be asked about again at
  // the next step.
  EXPECT_EQ(host_->flag, 0);
}

TEST_F(DocumentPanelTest, APressedButtonPressedAgainDoesNothing) {
  writeDoc("EmployPolicy5.Fl2", "Employment");
  open(2);
  panel_->SSOption5()->click();
  press(2, 5);
  type(" unsaved");
  // A second press must return before anything is loaded or asked; reading the file again would
  // throw away " unsaved".
  press(2, 5);
  EXPECT_TRUE(asked().isEmpty());
  EXPECT_EQ(shown(), "Employment unsaved");
  EXPECT_EQ(host_->flag, 1);
  EXPECT_TRUE(DocumentPanel::hasPressedLook(panel_->SSCommand14(5)));
  EXPECT_TRUE(panel_->SSCommand14(5)->font().bold());
  EXPECT_EQ(panel_->SSCommand14(5)->foreColour(), QColor(0, 0, 255));
  // A bevel width of 2 is the normal look, here on a button that was not pressed.
  EXPECT_EQ(panel_->SSCommand14(0)->bevelWidth(), 2);
}

TEST_F(DocumentPanelTest, CaptionsAndHeadingsByGroup) {
  struct Case {
    int section, index;
    QString caption, heading, label5;
  };
  // The window caption takes the title with its padding, hence the three blanks after the last
  // dash, while the heading takes it trimmed. The heading says "Policy" in section 4 and
  // "Document" in the other two.
  const Case cases[] = {
      {2, 0, "Company Data - Company Agreements/Docs -   Commission Agreement  ", " Document: Commission Agreement",
       " Company Agreements/Docs"},
      {2, 1, "Company Data - Company Agreements/Docs -   Computer Repair Agreement  ",
       " Document: Computer Repair Agreement", " Company Agreements/Docs"},
      {3, 8, "Company Data - Employee Documents -   Termination of Employment Letter  ",
       " Document: Termination of Employment Letter", " Employee Documents"},
      {4, 5, "Company Data - Company Policies -   Email Use Policy  ", " Policy: Email Use Policy",
       " Company Policies"},
  };
  for (const Case& c : cases) {
    open(c.section);
    press(c.section, c.index);
    EXPECT_EQ(host_->caption, c.caption);
    EXPECT_EQ(panel_->Label7()->caption(), c.heading);
    EXPECT_EQ(panel_->Label5()->caption(), c.label5);
    // The archive gets the title from the tool tip because a button's caption may be shortened, as
    // with "Computer Repair Agree.".
    EXPECT_EQ(panel_->ArchiveTitle, panel_->documentButton(c.section, c.index)->toolTip());
  }
}

TEST_F(DocumentPanelTest, AgreementsEnableTheTemplateCommandsOnlyWithTheDocumentView) {
  open(2);
  panel_->SSOption4()->click();
  press(2, 0);
  EXPECT_FALSE(panel_->SSCommand2()->isEnabled());
  EXPECT_FALSE(panel_->SSCommand29()->isEnabled());
  panel_->SSOption5()->click();
  // A different button is pressed here, since the one already down would do nothing.
  press(2, 2);
  EXPECT_TRUE(panel_->SSCommand2()->isEnabled());
  EXPECT_TRUE(panel_->SSCommand29()->isEnabled());
}

TEST_F(DocumentPanelTest, ScannedDocumentsButtonEmptiesTheEditorAndLeavesEveryButtonNormal) {
  writeDoc("EmployPolicy0.Fl2", "Commission");
  open(2);
  panel_->SSOption5()->click();
  press(2, 0);
  const QString caption = host_->caption;
  // This button has index 21 but no document file behind it. It empties the editor, so the panel
  // must also let go of document 0, or the next Save would write an empty text over it.
  press(2, ScannedDocumentsButton);
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(asked(), QStringList{"The document image records screen is not available in this version of Quillmere."});
  // The loop includes button 0, which was down before, so the old pressed look has to be taken
  // back as well.
  for (int i = 0; i < 23; ++i) EXPECT_EQ(panel_->SSCommand14(i)->bevelWidth(), 2) << i;
  EXPECT_EQ(host_->caption, caption);
  EXPECT_EQ(panel_->DocumentButtonIndex, 21);
  panel_->SSCommand6()->click();
  EXPECT_FALSE(fileExists("EmployPolicy21.Fl2"));
  EXPECT_EQ(storedText("EmployPolicy0.Fl2"), "Commission");
}

TEST_F(DocumentPanelTest, StatusFileIsUnchangedByChoices) {
  QByteArray status(70 * 20, '\0');
  status.replace(0, 9, test::hex("07 00 50 65 6e 64 69 6e 67"));
  writeFile("Stat1.Fil", status);
  // Section 2 comes again at the end, so that opening a section a second time is covered too.
  for (int s : {2, 3, 4, 7, 8, 2}) {
    open(s);
    if (s >= 2 && s <= 4) {
      panel_->SSOption5()->click();
      press(s, 0);
      panel_->SSOption4()->click();
      panel_->SSOption3()->click();
    }
    if (s == 7) press(7, 3);
  }
  // The whole file is compared, so even a rewritten empty record would show.
  EXPECT_EQ(readFile("Stat1.Fil"), status);
}

// ---- Save

TEST_F(DocumentPanelTest, SaveMessagesBySectionAndView) {
  writeDoc("EmployPolicy26.Fl2", "Evaluation");
  writeDoc("EmployComment26.Fl2", "Notes");
  open(3);
  panel_->SSOption5()->click();
  press(3, 3);
  dialogs_.answer(AnswerOk);
  // Nothing was edited since the button was pressed: the Save command writes a text that is not
  // blank even when the mark is 0.
  panel_->SSCommand6()->click();
  panel_->SSOption4()->click();
  type(" added");
  panel_->SSCommand6()->click();
  EXPECT_EQ(asked(), (QStringList{kDocumentSaved, "File Has Been Saved/Updated!"}));
  EXPECT_EQ(storedText("EmployComment26.Fl2"), "Notes added");
  EXPECT_EQ(host_->flag, 0);

  open(8);
  // Drops what opening the section may have asked, so that the next check sees only the message of
  // Save.
  asked();
  host_->editor().setText("Our plan");
  panel_->SSCommand6()->click();
  EXPECT_EQ(asked(), QStringList{"Disaster Recovery Plan Has Been Saved!"});
  EXPECT_EQ(storedText("DRPln1.Fl2"), "Our plan");

  open(7);
  press(7, 4);
  panel_->SSCommand6()->click();  // blank: nothing at all
  EXPECT_FALSE(fileExists("EmployWksht4.Fl2"));
  type("Fleet list");
  EXPECT_EQ(host_->flag, 1);
  panel_->SSCommand6()->click();
  EXPECT_EQ(asked(), QStringList{kDocumentSaved});
  EXPECT_EQ(storedText("EmployWksht4.Fl2"), "Fleet list");

  // The section is set directly, without a switch, to show that SaveWorkArea goes by the host's
  // section and passes section 1 on to the host's own save.
  host_->section = 1;
  panel_->SaveWorkArea();
  EXPECT_EQ(host_->toDoSaves, 1);
}

TEST_F(DocumentPanelTest, SaveBeforeAnyViewWritesNothingAndClearsTheMark) {
  open(2);
  press(2, 0);
  host_->editor().setText("text");
  // The mark is forced because no view has been chosen: without one there is no target file, and
  // Save must drop the mark silently instead of guessing between text and comments.
  host_->flag = 1;
  panel_->SaveWorkArea();
  EXPECT_EQ(host_->flag, 0);
  EXPECT_TRUE(asked().isEmpty());
  EXPECT_FALSE(fileExists("EmployPolicy0.Fl2"));
}

// A document of another group keeps its file when Save runs after a section switch.
TEST_F(DocumentPanelTest, SaveNeverWritesAnotherGroupsDocument) {
  // The two files share index 5: 33 + 5 is 38 in section 4 and 23 + 5 is 28 in section 3. An index
  // kept over the switch would therefore hit 28, and a kept file name would hit 38.
  writeDoc("EmployPolicy38.Fl2", "Email policy");
  writeDoc("EmployPolicy28.Fl2", "Non-compete");
  open(4);
  panel_->SSOption5()->click();
  press(4, 5);
  open(3);
  host_->editor().setText("typed in the employee section");
  // Save is tried from the button and from the menu, since each is a separate way to the write.
  panel_->SSCommand6()->click();
  panel_->MenuSave();
  // And the text typed before any button is not saved over the earlier document by the question.
  dialogs_.answer(AnswerYes);
  panel_->SSOption5()->click();
  press(3, 5);
  EXPECT_EQ(storedText("EmployPolicy28.Fl2"), "Non-compete");
  EXPECT_EQ(storedText("EmployPolicy38.Fl2"), "Email policy");
  EXPECT_EQ(shown(), "Non-compete");
  // The same for the additional documents after the section opens again.
  open(7);
  press(7, 2);
  type("Worksheet two");
  dialogs_.answer(AnswerOk);
  panel_->SSCommand6()->click();
  // Leaving section 7 and coming back releases the pressed button, so the text set next has no
  // document even though worksheet 2 was the last one saved.
  open(2);
  open(7);
  host_->editor().setText("typed with no document");
  host_->flag = 1;
  panel_->SSCommand6()->click();
  EXPECT_EQ(storedText("EmployWksht2.Fl2"), "Worksheet two");
}

TEST_F(DocumentPanelTest, AFailedWriteIsReportedAndKeepsTheMark) {
  // A folder with the document's name makes the write fail on each platform without touching any
  // permissions.
  QDir(folder_.path()).mkdir("EmployPolicy0.Fl2");
  open(2);
  panel_->SSOption5()->click();
  press(2, 0);
  type("Commission");
  ASSERT_EQ(host_->flag, 1);
  panel_->SSCommand6()->click();
  // The size is asserted because the lines below index into the list.
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_TRUE(dialogs_.asked()[0].text.startsWith("The file [ EmployPolicy0.Fl2 ] could not be saved!"));
  EXPECT_EQ(dialogs_.asked()[0].title, "File Save Command");
  EXPECT_EQ(dialogs_.asked()[0].icon, MessageIcon::Critical);
  // The text is still only in the editor, so the mark has to stay for the next question to offer
  // saving again.
  EXPECT_EQ(host_->flag, 1);
  EXPECT_TRUE(QFileInfo(path("EmployPolicy0.Fl2")).isDir());
}

TEST_F(DocumentPanelTest, ExitAsksClosesAndOpensTheSectionAgain) {
  open(8);
  // Opening the plan without a saved file may bring up a message of its own, which is not part of
  // this check.
  asked();
  type("plan");
  // Any value other than 0 has to count as a change, so the test uses one that is not 1.
  host_->flag = 22;
  dialogs_.answer(AnswerNo);
  panel_->SSCommand7()->click();
  EXPECT_EQ(asked(), QStringList{kSaveQuestion});
  EXPECT_TRUE(host_->coverShown);
  EXPECT_EQ(host_->caption, "Company Data");
  // After Exit the host holds 99 as pressed section, while the section just left, 8, is kept in
  // restedSection.
  EXPECT_EQ(host_->pressedSection, 99);
  EXPECT_EQ(host_->restedSection, 8);
  EXPECT_FALSE(host_->menuItemEnabled(DocumentMenuItem::Archive));
  EXPECT_FALSE(fileExists("DRPln1.Fl2"));
}

// ---- Templates and the plan

TEST_F(DocumentPanelTest, InsertTemplateLoadsAtOnceIntoABlankEditorAndAsksOverText) {
  writeDoc("EmployPolicy40.Fl1", "Smoking policy of <Company Name>");
  open(4);
  panel_->SSOption5()->click();
  press(4, 7);
  // Blanks alone count as an empty editor, so the template replaces them without a question.
  host_->editor().setText("   ");
  // Setting the text raised the mark; it is cleared so that the 1 expected below can come only
  // from inserting the template.
  host_->flag = 0;
  panel_->SSCommand2()->click();
  EXPECT_EQ(shown(), "Smoking policy of <Company Name>");
  EXPECT_EQ(host_->flag, 1);
  EXPECT_TRUE(asked().isEmpty());
  // No and Cancel must have the same effect: the text stays and the mark is not raised. Each round
  // sets both anew.
  for (int answer : {AnswerNo, AnswerCancel}) {
    host_->editor().setText("Our own");
    host_->flag = 0;
    dialogs_.answer(answer);
    panel_->SSCommand2()->click();
    EXPECT_EQ(shown(), "Our own");
    EXPECT_EQ(host_->flag, 0);
  }
  ASSERT_EQ(dialogs_.asked().size(), 2);
  const DialogRecord q = dialogs_.asked()[0];
  EXPECT_EQ(q.text,
            "The program has detected an existing Agreement/Doc.\r\rIf you insert template and save file the existing "
            "file will be overwritten!\r\rInsert new Template?");
  EXPECT_EQ(q.title, "Insert Template");
  EXPECT_EQ(q.buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(q.icon, MessageIcon::Exclamation);
  EXPECT_EQ(q.defaultButton, 2);
  asked();
  dialogs_.answer(AnswerYes);
  panel_->SSCommand2()->click();
  EXPECT_EQ(shown(), "Smoking policy of <Company Name>");
  EXPECT_EQ(host_->flag, 1);
  // Inserting changes only the editor. The template is the .Fl1 file, and the .Fl2 copy appears
  // only with Save.
  EXPECT_FALSE(fileExists("EmployPolicy40.Fl2"));
  // Save still writes the user's copy.
  dialogs_.answer(AnswerYes).answer(AnswerOk);
  panel_->SSCommand6()->click();
  EXPECT_TRUE(fileExists("EmployPolicy40.Fl2"));
}

TEST_F(DocumentPanelTest, RecoveryPlanWithoutAPlanShowsTheSample) {
  // Two different files are involved: this sample is shown when no plan is saved, while DRPln1.Fl1
  // is what the template command would insert.
  writeDoc("Misc60.Fl1", "Sample plan of a larger organization");
  writeDoc("DRPln1.Fl1", "Plan template");
  open(8);
  EXPECT_EQ(shown(), "Sample plan of a larger organization");
  ASSERT_EQ(dialogs_.asked().size(), 1);
  const DialogRecord m = dialogs_.asked()[0];
  EXPECT_EQ(m.title, "Disaster Recovery Plan Information");
  EXPECT_EQ(m.icon, MessageIcon::Information);
  // Five parts mean four blank lines between the paragraphs of the message.
  EXPECT_EQ(m.text.split("\r\r").size(), 5);
  EXPECT_TRUE(
      m.text.startsWith("In response to a request from a user, we have included a copy of a sample Disaster "
                        "Recovery Plan. \r\rThis plan is for a larger organization"));
  // The sample is not the user's plan, so it must not be archived as one and its loading leaves
  // the mark at 0.
  EXPECT_FALSE(host_->menuItemEnabled(DocumentMenuItem::Archive));
  EXPECT_EQ(host_->flag, 0);
  EXPECT_EQ(host_->stripCaption, "Disaster Recovery Plan");
  EXPECT_TRUE(panel_->SSCommand2()->isEnabled());
  EXPECT_TRUE(panel_->SSCommand6()->isEnabled());
  asked();
  dialogs_.answer(AnswerNo);
  // The sample counts as text in the editor, so inserting the template asks first.
  panel_->SSCommand2()->click();
  // value(0) gives an empty string when nothing was asked, so the check then fails instead of
  // reading past the list.
  EXPECT_TRUE(asked().value(0).startsWith("The program has detected an existing Disaster Recovery Plan.\r\r"));
}

TEST_F(DocumentPanelTest, RecoveryPlanShowsTheSavedPlan) {
  writeDoc("DRPln1.Fl2", "Our recovery plan");
  open(8);
  EXPECT_EQ(shown(), "Our recovery plan");
  EXPECT_TRUE(asked().isEmpty());
  // With a plan of the user's own there is something to archive, unlike with the sample.
  EXPECT_TRUE(host_->menuItemEnabled(DocumentMenuItem::Archive));
  EXPECT_EQ(panel_->ArchiveTitle, "Disaster Recovery Plan");
  EXPECT_EQ(panel_->ArchiveViewMode, 1);
  EXPECT_EQ(host_->flag, 0);
}

// A document file larger than the editor shows (here a broken copy of 2 GiB, sparse on
// disk) is refused unread with a message that names it, and no save writes to it.
TEST_F(DocumentPanelTest, ADocumentTooLargeToShowIsRefusedAndNeverWritten) {
  // The shift is done in 64 bits because 2,147,483,648 is one more than a 32-bit int can hold.
  const qint64 huge = qint64(2) << 30;
  const QString expected =
      "is too large to open!\rIt holds 2,147,483,648 bytes, and a document may hold at most 16,777,216 "
      "bytes.\rIt has not been opened, and nothing will be written to it.";
  for (const char* name : {"EmployPolicy26.Fl2", "DRPln1.Fl2"}) {
    // The sample is present on purpose: a refused plan must not be treated as a missing one and
    // replaced by it.
    writeDoc("Misc60.Fl1", "Sample plan of a larger organization");
    writeDoc(name, "x");
    QFile f(path(name));
    // Growing the small file sets its length without writing 2 GiB of data.
    ASSERT_TRUE(f.resize(huge)) << name;
    if (QString(name) == "DRPln1.Fl2") {
      // The plan loads as soon as its section opens, while document 26 needs the view and button 3
      // of section 3, as 23 + 3 is 26.
      open(8);
    } else {
      open(3);
      panel_->SSOption5()->click();
      press(3, 3);
    }
    const QList<DialogRecord> messages = dialogs_.asked();
    ASSERT_EQ(messages.size(), 1) << name;
    EXPECT_EQ(messages[0].text, "The file [ " + QString(name) + " ] " + expected);
    EXPECT_EQ(messages[0].title, "Open Document");
    EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(shown(), "") << name;  // not even the sample plan
    asked();
    type("typed over");
    // The mark is forced so that Save has every reason to write and only the earlier refusal can
    // hold it back.
    host_->flag = 1;
    panel_->SSCommand6()->click();
    // Comparing the size avoids reading the file back; a save of the typed text would have made it
    // far smaller.
    EXPECT_EQ(QFileInfo(path(name)).size(), huge) << name;
    // Save may say something here, but not that the document was saved.
    for (const QString& t : asked()) EXPECT_FALSE(t.contains("Saved")) << name;
    // Without this the section switch of the next round would ask about the unsaved text and spoil
    // the message count.
    host_->flag = 0;
  }
}

// ---- Additional documents and their titles

TEST_F(DocumentPanelTest, UnderlinesMarkAdditionalDocumentsWithText) {
  writeDoc("EmployWksht0.Fl2", "Fleet");
  writeDoc("EmployWksht1.Fl2", "    ");
  writeDoc("EmployWksht2.Fl2", "\n");
  // Seven bytes are less than one 20-byte record, yet the first title must still be read from
  // them.
  writeFile("RAList.Fl2", test::hex("05 00 46 6c 65 65 74"));
  open(7);
  EXPECT_TRUE(panel_->SSCommand12(0)->font().underline());
  // Button 1 has a file but only blanks in it, and button 3 has no file: both stay without an
  // underline. The lone line break of button 2 counts as text.
  EXPECT_FALSE(panel_->SSCommand12(1)->font().underline());
  EXPECT_TRUE(panel_->SSCommand12(2)->font().underline());
  EXPECT_FALSE(panel_->SSCommand12(3)->font().underline());
  for (int k = 0; k < 21; ++k) EXPECT_EQ(panel_->SSCommand12(k)->toolTip(), panel_->SSCommand12(k)->caption()) << k;
  EXPECT_EQ(panel_->SSCommand12(0)->caption(), "Fleet");
  EXPECT_TRUE(host_->menuItemEnabled(DocumentMenuItem::ButtonTitles));
  // Save is off until a button is pressed, as there is no document to save to before that.
  EXPECT_FALSE(panel_->SSCommand6()->isEnabled());
  press(7, 0);
  EXPECT_EQ(shown(), "Fleet");
  EXPECT_EQ(host_->caption, "Company Data - Company - Additional Docs. - Fleet");
  EXPECT_TRUE(panel_->SSCommand6()->isEnabled());
  EXPECT_TRUE(host_->menuItemEnabled(DocumentMenuItem::Archive));
  // Additional documents use archive mode 2, which sets them apart from the numbered documents and
  // the plan with 1.
  EXPECT_EQ(panel_->ArchiveViewMode, 2);
  // An edit there counts, so the next button asks.
  type(" cars");
  dialogs_.answer(AnswerYes).answer(AnswerOk);
  press(7, 1);
  EXPECT_EQ(asked(), (QStringList{kSaveQuestion, kDocumentSaved}));
  EXPECT_EQ(storedText("EmployWksht0.Fl2"), "Fleet cars");
}

TEST_F(DocumentPanelTest, TitlesSavedFromTheirRowLandOnTheirButtonAndSurviveARestart) {
  open(7);
  panel_->SSCommand28()->click();
  // isVisibleTo asks whether the panel would show if the window did, so the check holds without
  // the window being on screen.
  ASSERT_TRUE(panel_->SSPanel4()->isVisibleTo(host_->window()));
  // Each box reads as the heading over its column, and tells the button it renames.
  for (int i : {0, 2, 20}) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(panel_->Text3(i));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), "Change Title To:");
    // The description counts from 1 while the boxes count from 0, so box 20 reads "Button Number
    // 21".
    EXPECT_EQ(a->text(QAccessible::Description), QStringLiteral("Button Number %1").arg(i + 1));
  }
  panel_->Text3(2)->setText("  Fleet  ");
  // A single blank is a title in its own right and is stored with length 1; only a truly empty box
  // leaves its record alone.
  panel_->Text3(5)->setText(" ");
  panel_->SSCommand21(0)->click();
  EXPECT_FALSE(panel_->SSPanel4()->isVisibleTo(host_->window()));
  const QByteArray bytes = readFile("RAList.Fl2");
  // Title 2 starts at byte 2 * 20 = 40 and title 5 at byte 100. The length 9 covers the two blanks
  // on either side of "Fleet".
  EXPECT_EQ(bytes.mid(40, 11), test::hex("09 00 20 20 46 6c 65 65 74 20 20"));
  EXPECT_EQ(bytes.mid(100, 3), test::hex("01 00 20"));
  EXPECT_EQ(bytes.mid(0, 2), test::hex("00 00"));  // an empty box changes nothing
  // Section 7 opened afresh shows the stored blanks.
  EXPECT_EQ(panel_->SSCommand12(2)->caption(), "  Fleet  ");
  // Saving the titles opens the section again, which leaves no additional document pressed.
  EXPECT_EQ(panel_->PressedAdditionalButton, 99);
  // The old host is destroyed before the new one is built, so the titles below can have come only
  // from the file.
  host_.reset();
  host_ = std::make_unique<test::PanelHost>();
  panel_ = host_->panel;
  open(7);
  EXPECT_EQ(panel_->SSCommand12(2)->caption(), "  Fleet  ");
  EXPECT_EQ(panel_->SSCommand12(5)->caption(), " ");
  EXPECT_EQ(panel_->SSCommand12(0)->caption(), "");
}

TEST_F(DocumentPanelTest, ExitWithoutSavingWritesNothingAndKeepsTheBoxes) {
  open(7);
  // The button, then Esc, which the work area turns into the same call of the panel.
  const std::vector<std::pair<const char*, std::function<void()>>> exits = {
      {"the button", [this] { panel_->SSCommand21(1)->click(); }}, {"Esc", [this] { panel_->SaveButtonTitles(1); }}};
  for (const auto& [way, leave] : exits) {
    SCOPED_TRACE(way);
    panel_->SSCommand28()->click();
    ASSERT_TRUE(panel_->SSPanel4()->isVisibleTo(host_->window()));
    panel_->Text3(0)->setText("Typed");
    leave();
    EXPECT_FALSE(panel_->SSPanel4()->isVisibleTo(host_->window()));
  }
  // Leaving without saving hides the panel but does not empty its boxes, so the typed title is
  // still there when it is opened again.
  EXPECT_EQ(panel_->Text3(0)->text(), "Typed");
  EXPECT_EQ(panel_->SSCommand12(0)->caption(), "");
  EXPECT_TRUE(readFile("RAList.Fl2").isEmpty());
}

TEST_F(DocumentPanelTest, TheTitlePanelOnlyBeepsWhileThePrintOptionsShow) {
  open(7);
  host_->printOptions = true;
  // The counter may already stand above 0, so only the difference is checked.
  const int before = beepCount();
  panel_->SSCommand28()->click();
  EXPECT_EQ(beepCount(), before + 1);
  // The request is dropped, not put off: the title panel must stay hidden so that it does not open
  // over the print options.
  EXPECT_FALSE(panel_->SSPanel4()->isVisibleTo(host_->window()));
}

}  // namespace
}  // namespace qm
