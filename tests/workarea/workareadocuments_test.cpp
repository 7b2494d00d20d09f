// The document panel on the work area: the shell's switch, Save, Exit, the Options menu and
// Esc reach it.
#include <QLineEdit>
#include <QRadioButton>

#include "documents/documentpanel.h"
#include "platform/richtext/richtextbox.h"
#include "workareafixture.h"

namespace qm {
namespace {

// Opens the work area through the base fixture and reaches the document panel as a child of it.
// Section buttons are pressed on the screen, then the panel's own controls are used, with settle()
// in between so that the section has finished opening.
class WorkAreaDocumentsTest : public test::WorkAreaTest {
 protected:
  DocumentPanel* panelOf(WorkAreaScreen* w) { return w->findChild<DocumentPanel*>(); }
  // Reads the file back through a rich text control, so comparisons are made on the plain text and
  // do not depend on how the formatting is stored.
  QString storedText(const QString& name) const {
    RichTextBox box;
    box.loadFile(path(name));
    return box.text();
  }
};

TEST_F(WorkAreaDocumentsTest, APolicyIsShownEditedSavedAndClosed) {
  RichTextBox source;
  source.setText("Our vacation policy");
  // Written before the policy is chosen, since choosing it loads this file into the editor.
  source.saveFile(path("EmployPolicy41.Fl2"));
  WorkAreaScreen* w = open();
  DocumentPanel* p = panelOf(w);
  ASSERT_NE(p, nullptr);
  w->SSCommand11(4)->press();
  settle();
  EXPECT_TRUE(shown(p->SSFrame5(2)));
  EXPECT_FALSE(shown(p->SSFrame5(0)));
  p->SSOption5()->click();
  p->SSCommand16(8)->click();
  EXPECT_EQ(p->Rtext3()->text(), "Our vacation policy");
  EXPECT_EQ(w->windowTitle(), "Company Data - Company Policies -   Vacation Policy  ");
  EXPECT_EQ(p->Label7()->caption(), " Policy: Vacation Policy");
  EXPECT_TRUE(w->mOArchive->isEnabled());
  // The stored text has 19 characters, so this puts the insertion point at its end and the next
  // line appends instead of replacing.
  p->Rtext3()->setSelectionStart(19);
  p->Rtext3()->setSelectedText(" of 2026");
  EXPECT_EQ(w->fields().UnsavedChangesFlag, 1);
  // Drops what was asked so far, so the list after Save holds that step's message alone.
  takeAsked();
  w->mOSave->trigger();
  EXPECT_EQ(takeAsked(), QStringList{"Document, Form, Policy, etc. Has Been Saved/Updated!"});
  EXPECT_EQ(storedText("EmployPolicy41.Fl2"), "Our vacation policy of 2026");
  EXPECT_EQ(w->fields().UnsavedChangesFlag, 0);
  // Exit covers the work area and the same section button opens the section again.
  p->SSCommand7()->click();
  EXPECT_TRUE(shown(w->SSPanel10));
  EXPECT_EQ(w->windowTitle(), "Company Data");
  w->SSCommand11(4)->press();
  settle();
  EXPECT_FALSE(shown(w->SSPanel10));
  EXPECT_EQ(w->fields().SectionNumber, 4);
}

TEST_F(WorkAreaDocumentsTest, TheSwitchAsksBeforeDroppingAnEdit) {
  WorkAreaScreen* w = open();
  DocumentPanel* p = panelOf(w);
  w->SSCommand11(2)->press();
  settle();
  p->SSOption4()->click();
  p->SSCommand14(0)->click();
  p->Rtext3()->setText("Signed by both parties");
  takeAsked();
  // Queued before the press because the section switch asks its questions while it runs: first
  // whether to save, then the confirmation.
  dialogs_.answer(AnswerYes).answer(AnswerOk);
  w->SSCommand11(8)->press();
  settle();
  const QStringList asked = takeAsked();
  ASSERT_EQ(asked.size(), 3);
  // The order matters: the edit is saved and confirmed before the new section shows its own
  // message, so the text is on disk before the editor is reused.
  EXPECT_EQ(asked[0], SaveQuestion);
  EXPECT_EQ(asked[1], "File Has Been Saved/Updated!");
  EXPECT_EQ(storedText("EmployComment0.Fl2"), "Signed by both parties");
  // Section 8 without a plan: the sample's message, the archive item off, Save on.
  EXPECT_TRUE(asked[2].startsWith("In response to a request from a user"));
  EXPECT_FALSE(w->mOArchive->isEnabled());
  EXPECT_TRUE(w->mOSave->isEnabled());
  EXPECT_EQ(w->SSPanel3(2)->caption(), "Disaster Recovery Plan");
  EXPECT_EQ(w->fields().UnsavedChangesFlag, 0);
}

TEST_F(WorkAreaDocumentsTest, AReportSectionsStripCaptionDoesNotShowBetweenTheNextSectionsButtons) {
  WorkAreaScreen* w = open();
  dialogs_.answer(AnswerOk).answer(AnswerOk);
  w->SSCommand11(9)->press();
  settle();
  ui::Panel3D* strip = w->SSPanel3(2);
  ASSERT_EQ(strip->caption(), "Company Job Descriptions - Prepare, Store or Review");
  // The employee documents' four buttons a row leave a gap where that caption's middle is.
  w->SSCommand11(3)->press();
  settle();
  ASSERT_TRUE(shown(panelOf(w)->SSFrame5(1)));
  // The strip keeps the caption; the buttons' frame covers it.
  const QImage withCaption = strip->grab().toImage();
  strip->setCaption(QString());
  EXPECT_EQ(strip->grab().toImage(), withCaption) << "the old caption shows between the buttons";
}

TEST_F(WorkAreaDocumentsTest, EscClosesTheTitlePanelWithoutSaving) {
  WorkAreaScreen* w = open();
  DocumentPanel* p = panelOf(w);
  w->SSCommand11(7)->press();
  settle();
  EXPECT_TRUE(w->mORATitle->isEnabled());
  w->mORATitle->trigger();
  EXPECT_TRUE(shown(p->SSPanel4()));
  p->Text3(0)->setText("Fleet");
  // Called directly in place of a key press. The typed title is dropped: the button caption stays
  // empty.
  w->CloseOpenPanelOnEscape();
  EXPECT_FALSE(shown(p->SSPanel4()));
  EXPECT_EQ(p->SSCommand12(0)->caption(), "");
  // Either outcome passes: the list file was never created, or it exists and is empty.
  EXPECT_FALSE(fileExists("RAList.Fl2") && !readFile("RAList.Fl2").isEmpty());
}

}  // namespace
}  // namespace qm
