// The work area's print options: the to-do, document and blank openings, the section and
// to-do boxes, the section and editor printouts, the print-all and the re-lay after a new
// printer font or page set-up. Read back from the page model (and once from a PDF).
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include "../platform/print/pdftools.h"
#include "documents/documentpanel.h"
#include "panels/printpreviewpanel.h"
#include "platform/controls.h"
#include "platform/grid/gridcontrol.h"
#include "platform/print/pagepainter.h"
#include "platform/print/printerfont.h"
#include "platform/richtext/richtextbox.h"
#include "todolist/todopanel.h"
#include "workarea/workareaprint.h"
#include "workareafixture.h"

namespace qm {
namespace {

// One item of a laid-out page, in the order laid out: a text run or a rich-text slice.
struct Item {
  // Counted from 1, because items() stores p + 1. That leaves 0 free for pageOf() to mean that the
  // text is not on a page.
  int page;
  QString text;
  bool rich;
  // Filled for plain text runs; a rich-text slice leaves it at its default, since its formatting
  // lives in its own text document.
  FontSpec font;
};

// Finds the print parts of an open work area and turns its laid-out pages into plain lists that
// can be compared. The helpers take the screen as an argument, so a test can go on with the same
// screen while its printout is laid out again and again.
class WorkAreaPrintTest : public test::WorkAreaTest {
 protected:
  DocumentPanel* docs(WorkAreaScreen* w) { return w->findChild<DocumentPanel*>(); }
  WorkAreaPrinting& printing(WorkAreaScreen* w) { return *w->Printing; }
  PrintLayout& layout(WorkAreaScreen* w) { return w->SSPanel80->layout(); }

  // Writes the file through a RichTextBox, so that it has the format the box itself saves. The
  // ASSERT needs a function returning void, and a failed save leaves this helper without ending
  // the calling test.
  void save(const QString& name, const QString& text) {
    RichTextBox box;
    box.setText(text);
    ASSERT_TRUE(box.saveFile(path(name)));
  }

  // Walks the pages and their operations in the order stored and keeps text runs and rich-text
  // slices; other kinds of operation are passed over. A slice is recorded with the trimmed text of
  // its whole document, not just the part on that page, so a block running over two pages gives
  // the same text twice.
  static std::vector<Item> items(const PrintLayout& l) {
    std::vector<Item> out;
    const auto doc = l.document();
    for (int p = 0; p < doc->pageCount(); ++p) {
      for (const PageOp& op : doc->page(p)->ops) {
        if (const auto* t = std::get_if<TextRun>(&op)) out.push_back({p + 1, t->text, false, doc->font(t->font)});
        else if (const auto* r = std::get_if<RichTextOp>(&op))
          out.push_back({p + 1, r->doc->toPlainText().trimmed(), true, {}});
      }
    }
    return out;
  }
  // The texts laid out, rich blocks once each, in order.
  static QStringList texts(const PrintLayout& l) {
    // Drops a rich text equal to the entry before it, which folds a block split over pages into
    // one entry: slices of "A" on pages 1 and 2 give a single "A". Plain runs are kept even when
    // equal, so the " " of a blank paragraph still counts.
    QStringList out;
    for (const Item& i : items(l))
      if (!(i.rich && !out.isEmpty() && out.last() == i.text)) out << i.text;
    return out;
  }
  // Gives the page of the first item with exactly this text, or 0 if none has it. Rich text has to
  // be asked for in its trimmed form, as items() stores it.
  static int pageOf(const PrintLayout& l, const QString& text) {
    for (const Item& i : items(l))
      if (i.text == text) return i.page;
    return 0;
  }

  // The policy "Vacation Policy" (document 41) shown in a view of section 4.
  WorkAreaScreen* openPolicy(QRadioButton* (DocumentPanel::*view)() const) {
    // The order matters: the section is pressed first, then the view is chosen, and then the
    // document's button is clicked to show it in that view. Files the test wants shown must be
    // saved before this call.
    WorkAreaScreen* w = open();
    w->SSCommand11(4)->press();
    settle();
    DocumentPanel* p = docs(w);
    (p->*view)()->click();
    p->SSCommand16(8)->click();
    settle();
    return w;
  }

  static bool ticked(WorkAreaPrinting& pr, int box) { return pr.SSCheck80(box)->isChecked(); }
};

TEST_F(WorkAreaPrintTest, TheLoadTicksTheBoxesAndTheToDoOpeningNeedsAnEntry) {
  // Set to the opposite of what the load should leave, so that the 0 expected below proves the
  // load resets it.
  programState().AsOfDateOff = 1;
  WorkAreaScreen* w = open();
  WorkAreaPrinting& pr = printing(w);
  EXPECT_TRUE(ticked(pr, 3));
  EXPECT_TRUE(ticked(pr, 4));
  EXPECT_FALSE(ticked(pr, 5));
  EXPECT_TRUE(pr.SSCheck81(0)->isChecked());
  EXPECT_TRUE(pr.SSCheck81(1)->isChecked());
  EXPECT_EQ(programState().AsOfDateOff, 0);

  w->SSCommand11(1)->click();
  settle();
  // Empties the list of messages given so far, so that the comparison below sees just what the
  // print command says.
  takeAsked();
  GridControl* grid = w->ToDoPanel1->VSGd2();
  // Only an item of column 1 within rows 1 to 500 counts.
  grid->setCellText(3, 2, "Mon - Mar 3, 14");
  w->mOprint->trigger();
  EXPECT_EQ(takeAsked(), QStringList{WorkAreaPrinting::NoEntriesText});
  EXPECT_FALSE(w->SSPanel80->isShown());

  // Row 500 is the last one that counts, so this tries the upper edge of the range. The same
  // command that was refused above now opens the panel.
  grid->setCellText(500, 1, "Renew lease");
  w->mOprint->trigger();
  EXPECT_TRUE(takeAsked().isEmpty());
  ASSERT_TRUE(w->SSPanel80->isShown());
  EXPECT_TRUE(shown(pr.toDoFrame()));
  EXPECT_FALSE(shown(pr.sectionFrame()));
  EXPECT_TRUE(texts(layout(w)).contains("Renew lease"));
  EXPECT_TRUE(texts(layout(w)).contains("Project Timeline/To Do List"));
  for (QAction* a : {w->mO8, w->mOPrintAll, w->mOPrintAll1}) EXPECT_FALSE(a->isVisible());
  EXPECT_TRUE(shown(w->SSPanel80->command(0)));

  // The menu's "&Print Options" prints at once while the panel is open.
  dialogs_.cancel();
  // The dialog was told beforehand to cancel, so the print question is recorded and nothing goes
  // to a printer. The panel has to stay open after the cancel.
  w->mOprint->trigger();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].kind, "print");
  EXPECT_TRUE(w->SSPanel80->isShown());
}

TEST_F(WorkAreaPrintTest, TheToDoOpeningTakesThePrinterFontFromTheEntryBox) {
  struct Case {
    const char* boxFont;
    const char* name;
    double size;
  };
  // The two "MS" fonts are replaced by Times New Roman and the size becomes 12. Arial is taken as
  // it is and the size stays at the 9 set before the opening.
  const Case cases[] = {
      {"MS Serif", "Times New Roman", 12}, {"MS Sans Serif", "Times New Roman", 12}, {"Arial", "Arial", 9}};
  WorkAreaScreen* w = open();
  w->SSCommand11(1)->click();
  settle();
  w->ToDoPanel1->VSGd2()->setCellText(1, 1, "Order paper");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boxFont);
    PrinterFont& pf = programState().PrinterFontSettings;
    // Set again in each round, because a replaced font leaves 12 behind, which would otherwise
    // carry over into the Arial case.
    pf.PrinterFontSize = 9;
    QFont f(QString::fromLatin1(c.boxFont));
    f.setBold(true);
    w->ToDoPanel1->Text1(0)->setFont(f);
    w->mOprint->trigger();
    ASSERT_TRUE(w->SSPanel80->isShown());
    EXPECT_EQ(pf.PrinterFontName.toString(), c.name);
    EXPECT_DOUBLE_EQ(pf.PrinterFontSize.toDouble(), c.size);
    EXPECT_TRUE(pf.PrinterFontBold.toBool());
    EXPECT_EQ(w->SSPanel80->fontNameBox()->text(), QStringLiteral(" ") + c.name);
    // The panel must be closed before the next round, since the menu item prints at once while it
    // is open and would not take the font anew.
    w->SSPanel80->ExitPrintOptions();
  }
}

TEST_F(WorkAreaPrintTest, TheToDoBoxesSetTheirSwitchesAndLayTheListOutAgain) {
  WorkAreaScreen* w = open();
  w->SSCommand11(1)->click();
  settle();
  w->ToDoPanel1->VSGd2()->setCellText(1, 1, "Order paper");
  w->mOprint->trigger();
  WorkAreaPrinting& pr = printing(w);
  // Kept for comparison: a document different from this one shows that the click laid the list out
  // again rather than leaving the old pages.
  auto before = layout(w).document();
  pr.SSCheck81(1)->click();
  // The switches run opposite to the boxes: both are ticked at the load, and unticking box 1 sets
  // GridLinesOff to 1, while AsOfDateOff stays 0 until box 0 is unticked too.
  EXPECT_EQ(programState().GridLinesOff, 1);
  EXPECT_EQ(programState().AsOfDateOff, 0);
  EXPECT_NE(layout(w).document(), before);
  EXPECT_FALSE(texts(layout(w)).isEmpty());
  // Not a document printout: on paper it is fitted inside the edge room where it must be.
  EXPECT_FALSE(layout(w).document()->keepsMargins);
  pr.SSCheck81(0)->click();
  EXPECT_EQ(programState().AsOfDateOff, 1);
  // A new printer font lays the list out again in it.
  dialogs_.pickFont(FontChoice{"Arial", 14});
  w->SSPanel80->command(0)->click();
  // Starts false, so the check fails as well when "Order paper" is missing from the new layout
  // altogether.
  bool inArial = false;
  for (const Item& i : items(layout(w)))
    if (i.text == "Order paper") inArial = i.font.name == "Arial" && i.font.size == 14;
  EXPECT_TRUE(inArial);
}

// The saved comments say May and the editor says June, so the text on the page tells whether the
// printout takes the live editor or the file. The document and how-to texts, which are not in the
// editor, are expected in the copies beside it.
TEST_F(WorkAreaPrintTest, TheDocumentOpeningShowsTheViewAsEditedWithItsBoxTicked) {
  save("EmployPolicy41.Fl2", "Our vacation policy");
  save("EmployComment41.Fl2", "Approved in May");
  // The how-to-use text comes from this file, although its name lacks the 41 that the policy and
  // comment files have.
  save("EmployAction1.Fl2", "How to use these forms");
  WorkAreaScreen* w = openPolicy(&DocumentPanel::SSOption4);
  DocumentPanel* p = docs(w);
  ASSERT_EQ(p->Rtext3()->text(), "Approved in May");
  p->Rtext3()->setText("Approved in June");
  // The premise of the later check that the flag is still 1: opening the print options must
  // neither save the edit nor drop its mark.
  ASSERT_EQ(w->fields().UnsavedChangesFlag, 1);
  p->SSCommand5()->click();
  settle();

  WorkAreaPrinting& pr = printing(w);
  ASSERT_TRUE(w->SSPanel80->isShown());
  EXPECT_TRUE(shown(pr.sectionFrame()));
  EXPECT_FALSE(shown(pr.toDoFrame()));
  EXPECT_FALSE(ticked(pr, 3));
  EXPECT_TRUE(ticked(pr, 4));
  EXPECT_FALSE(ticked(pr, 5));
  EXPECT_EQ(pr.SSCheck80(3)->text(), "Disclaimer and How to Use");
  EXPECT_EQ(pr.SSCheck80(5)->text(), "View Document/Policy Etc.");
  EXPECT_EQ(texts(layout(w)), QStringList{"Approved in June"});
  // Copies 4, 5 and 6 hold the how-to-use text, the comments and the document, in the order of the
  // section boxes. Copy 5 has the edited text, so ticking boxes later works from the state at the
  // opening.
  EXPECT_EQ(p->RText1(4)->toPlainText(), "How to use these forms");
  EXPECT_EQ(p->RText1(5)->toPlainText(), "Approved in June");
  EXPECT_EQ(p->RText1(6)->toPlainText(), "Our vacation policy");
  EXPECT_EQ(w->fields().UnsavedChangesFlag, 1);
  for (QAction* a : {w->mO8, w->mOPrintAll, w->mOPrintAll1}) EXPECT_TRUE(a->isVisible());
  EXPECT_TRUE(w->mOPrintAll->isEnabled());
  EXPECT_TRUE(shown(w->SSPanel80->command(0)));
  EXPECT_EQ(w->SSPanel80->command(0)->toolTip(), WorkAreaPrinting::FontButtonTip);
  EXPECT_EQ(w->SSPanel80->orientationBox()->text(), " Portrait");
  EXPECT_EQ(layout(w).margins(), WorkAreaPrinting::DocumentMargins);

  // Ticking the document text lays out both sections under their headings, in order; the
  // headings take the printer font, the rich text keeps its own.
  pr.SSCheck80(5)->click();
  EXPECT_TRUE(takeAsked().isEmpty());
  // Each section is a heading, a blank paragraph and its text, with another blank paragraph
  // between sections. Two sections give 3 + 1 + 3 = 7 entries, the count used by the checks below.
  EXPECT_EQ(texts(layout(w)), (QStringList{"Comments/Notes:", " ", "Approved in June", " ",
                                           "View Document/Policy Etc.:", " ", "Our vacation policy"}));
  dialogs_.pickFont(FontChoice{"Arial", 16, true});
  w->SSPanel80->command(0)->click();
  const std::vector<Item> laid = items(layout(w));
  ASSERT_FALSE(laid.empty());
  EXPECT_EQ(laid[0].text, "Comments/Notes:");
  EXPECT_EQ(laid[0].font.name, "Arial");
  EXPECT_EQ(laid[0].font.size, 16);
  EXPECT_TRUE(laid[0].font.bold);
  EXPECT_EQ(texts(layout(w)).size(), 7);

  // Margins chosen in "Page &Setup" hold for the re-lay and the next opening.
  QPageLayout chosen(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                     QPageLayout::Point);
  dialogs_.setUpPage(chosen);
  w->SSPanel80->command(1)->click();
  // Page set-up works in points and the layout in twips, at 20 twips to the point, so 36 points
  // become 720.
  EXPECT_EQ(layout(w).margins(), QMarginsF(720, 720, 720, 720));
  EXPECT_EQ(texts(layout(w)).size(), 7);
  w->SSPanel80->command(2)->click();
  EXPECT_FALSE(w->SSPanel80->isShown());
  for (QAction* a : {w->mO8, w->mOPrintAll, w->mOPrintAll1}) EXPECT_FALSE(a->isVisible());
  p->SSCommand5()->click();
  // The second opening would show DocumentMargins again, as the first one did, if the chosen
  // margins were not remembered.
  EXPECT_EQ(layout(w).margins(), QMarginsF(720, 720, 720, 720));
}

TEST_F(WorkAreaPrintTest, EmptyCopiesGiveTheBoxMessages) {
  // Only the comments are saved, so the copies of the how-to-use text and the document are empty
  // and their boxes have nothing to lay out.
  save("EmployComment41.Fl2", "Approved in May");
  WorkAreaScreen* w = openPolicy(&DocumentPanel::SSOption4);
  WorkAreaPrinting& pr = printing(w);
  docs(w)->SSCommand5()->click();
  takeAsked();
  // No how-to-use text: the message with the title as the button holds it, the box stays
  // ticked and the sections are laid out again.
  auto before = layout(w).document();
  pr.SSCheck80(3)->click();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].text, "No Disclaimer or How to Use entries were found for   Vacation Policy  !");
  EXPECT_EQ(dialogs_.asked()[0].title, "Action Taken");
  EXPECT_EQ(dialogs_.asked()[0].icon, MessageIcon::Exclamation);
  EXPECT_TRUE(ticked(pr, 3));
  EXPECT_NE(layout(w).document(), before);
  takeAsked();
  // No document text: the trimmed title, the box unticked, nothing laid out.
  before = layout(w).document();
  pr.SSCheck80(5)->click();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].text, "No Document/Policy was found for Vacation Policy!");
  EXPECT_EQ(dialogs_.asked()[0].title, "Policies and Procedures");
  EXPECT_FALSE(ticked(pr, 5));
  EXPECT_EQ(layout(w).document(), before);
  takeAsked();

  // The document view without comments: unticking or ticking "Comments/Notes" says so.
  w->SSPanel80->ExitPrintOptions();
  save("EmployPolicy41.Fl2", "Our vacation policy");
  // With the file gone, choosing the document view again fills the comments copy with nothing. The
  // panel was closed first, so that the next print command makes a new opening with fresh copies.
  ASSERT_TRUE(QFile::remove(path("EmployComment41.Fl2")));
  docs(w)->SSOption5()->click();
  settle();
  ASSERT_EQ(docs(w)->Rtext3()->text(), "Our vacation policy");
  docs(w)->SSCommand5()->click();
  takeAsked();
  pr.SSCheck80(4)->click();
  EXPECT_EQ(takeAsked(), QStringList{"No Comments/Notes were found for Vacation Policy!"});
  EXPECT_FALSE(ticked(pr, 4));
  // Refusing the comments box must leave the box of the document view as it was.
  EXPECT_TRUE(ticked(pr, 5));
}

TEST_F(WorkAreaPrintTest, TheSectionPrintoutLeavesOutBlankSectionsAndKeepsRoomForTheDocument) {
  save("EmployPolicy41.Fl2", "Our vacation policy");
  WorkAreaScreen* w = openPolicy(&DocumentPanel::SSOption5);
  docs(w)->SSCommand5()->click();
  WorkAreaPrinting& pr = printing(w);
  DocumentPanel* p = docs(w);
  struct Case {
    const char* howTo;
    const char* comments;
    // Compared with texts(), whose rich entries are trimmed. That is why a section of nothing but
    // line breaks shows as "" between two " " entries.
    QStringList expected;
  };
  // A section counts as blank when it is empty or holds just spaces, and then its heading and
  // spacing go too. The document is printed in each of these cases.
  const Case cases[] = {
      {"   ", "", {"View Document/Policy Etc.:", " ", "Our vacation policy"}},
      {"Read me",
       "  ",
       {"Disclaimer and How to Use:", " ", "Read me", " ", "View Document/Policy Etc.:", " ", "Our vacation policy"}},
      // Line breaks are not blank: the section and its heading are printed.
      {"", "\n\n", {"Comments/Notes:", " ", "", " ", "View Document/Policy Etc.:", " ", "Our vacation policy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.howTo);
    p->RText1(4)->setPlainText(QString::fromLatin1(c.howTo));
    p->RText1(5)->setPlainText(QString::fromLatin1(c.comments));
    // Setting a box in code emits no clicked signal, so the layout is asked for directly
    // afterwards. With the three boxes ticked, the texts alone decide what is left out.
    for (int b = 3; b <= 5; ++b) pr.SSCheck80(b)->setChecked(true);
    pr.LayOutDocumentSections();
    EXPECT_EQ(texts(layout(w)), c.expected);
  }
  // Nothing ticked: an empty document.
  for (int b = 3; b <= 5; ++b) pr.SSCheck80(b)->setChecked(false);
  pr.LayOutDocumentSections();
  EXPECT_TRUE(texts(layout(w)).isEmpty());

  // The document heading goes to a new page only when the comments end in the last 1200
  // twips of the page.
  PrintLayout& l = layout(w);
  int lastOnPageOne = 0, firstMoved = 0;
  // Searches for the comment length at which the heading moves, adding one line a round. Each
  // round lays out twice: the comments alone, to measure where they end, and then with the
  // document, to see where its heading lands.
  for (int lines = 20; lines < 120 && firstMoved == 0; ++lines) {
    QStringList block;
    for (int i = 0; i < lines; ++i) block << QStringLiteral("Line %1").arg(i);
    p->RText1(5)->setPlainText(block.join('\n'));
    pr.SSCheck80(4)->setChecked(true);
    pr.SSCheck80(5)->setChecked(false);
    pr.LayOutDocumentSections();
    // Read before the second layout, because l refers to the panel's own layout and its position
    // changes with the next pass.
    const double endOfComments = l.currentY();
    const int commentPages = l.pageCount();
    pr.SSCheck80(5)->setChecked(true);
    pr.LayOutDocumentSections();
    const int headingPage = pageOf(l, "View Document/Policy Etc.:");
    // Once the comments themselves reach page 2, their end says nothing about the room left on
    // page 1. Stopping here leaves firstMoved at 0, which fails the last check below.
    if (commentPages != 1) break;
    if (headingPage == 1) {
      // The limit belongs to page 1: comments ending exactly DocumentHeadingRoom above the bottom
      // still keep the heading with them.
      EXPECT_LE(endOfComments, l.pageHeight() - WorkAreaPrinting::DocumentHeadingRoom);
      lastOnPageOne = lines;
    } else {
      EXPECT_GT(endOfComments, l.pageHeight() - WorkAreaPrinting::DocumentHeadingRoom);
      EXPECT_EQ(headingPage, 2);
      firstMoved = lines;
    }
  }
  EXPECT_GT(lastOnPageOne, 0);
  // Shows that the move was really found, and that it came with the very next line after the
  // longest text that still fitted.
  EXPECT_EQ(firstMoved, lastOnPageOne + 1);
}

TEST_F(WorkAreaPrintTest, EditorSectionsPrintTheEditorTextWithoutBoxesOrFontButton) {
  save("DRPln1.Fl2", "Call the insurer first");
  WorkAreaScreen* w = open();
  w->SSCommand11(8)->press();
  settle();
  DocumentPanel* p = docs(w);
  p->Rtext3()->setText("Call the insurer first");
  // The file was saved without bold, so the bold found on the page below can have come from the
  // live editor alone.
  QTextCursor c(p->Rtext3()->document());
  c.select(QTextCursor::Document);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  c.mergeCharFormat(bold);
  ASSERT_TRUE(w->mOprint->isEnabled());
  w->mOprint->trigger();
  WorkAreaPrinting& pr = printing(w);
  ASSERT_TRUE(w->SSPanel80->isShown());
  EXPECT_FALSE(shown(pr.sectionFrame()));
  EXPECT_FALSE(shown(pr.toDoFrame()));
  EXPECT_FALSE(shown(w->SSPanel80->command(0)));
  // With the font button hidden, the page set-up button stands at 11400 twips plus the column
  // shift, at a width of 3240 twips.
  EXPECT_EQ(w->SSPanel80->command(1)->geometry().x(), w->SSPanel80->toPixelsX(11400) + w->SSPanel80->columnShift());
  EXPECT_EQ(w->SSPanel80->command(1)->width(), w->SSPanel80->toPixelsX(3240));
  for (QAction* a : {w->mO8, w->mOPrintAll, w->mOPrintAll1}) EXPECT_FALSE(a->isVisible());
  EXPECT_EQ(texts(layout(w)), QStringList{"Call the insurer first"});
  // The printout is the editor's rich text, formatting kept.
  const auto doc = layout(w).document();
  // The page must begin with the rich text itself, with no heading before it; get_if gives null
  // for any other kind of operation.
  const auto* op = std::get_if<RichTextOp>(&doc->page(0)->ops.front());
  ASSERT_NE(op, nullptr);
  // A new cursor stands at the start of the document, where charFormat() reports the format of the
  // first character.
  EXPECT_EQ(QTextCursor(op->doc.get()).charFormat().fontWeight(), QFont::Bold);
  // A document printout: on paper as laid, in its own margins.
  EXPECT_TRUE(doc->keepsMargins);
  EXPECT_TRUE(pagePlacement(*doc, 0).isIdentity());
  // "Page &Setup" lays out the editor's text again.
  dialogs_.cancel();
  w->SSPanel80->command(1)->click();
  // Even a cancelled page set-up lays the text out again, so a new document is expected although
  // no setting changed.
  EXPECT_NE(layout(w).document(), doc);
  EXPECT_EQ(texts(layout(w)), QStringList{"Call the insurer first"});
}

TEST_F(WorkAreaPrintTest, ViewingTheArchivesClosesThePrintOptions) {
  WorkAreaScreen* w = open();
  w->mOprint->trigger();
  ASSERT_TRUE(w->SSPanel80->isShown());
  // Leads to section 11, a switch that has to take the print panel away with it.
  w->mOArchiveV->trigger();
  settle();
  EXPECT_FALSE(w->SSPanel80->isShown());
  EXPECT_EQ(w->fields().SectionNumber, 11);
}

TEST_F(WorkAreaPrintTest, TheBlankOpeningShowsAnEmptyPreview) {
  WorkAreaScreen* w = open();
  // The panel shows Times New Roman at 10 in this state. The stored printer font is noted first to
  // prove that this is for display and does not overwrite the setting.
  const FontChoice before = programState().PrinterFontSettings.toChoice();
  w->mOprint->trigger();
  PrintPreviewPanel* s = w->SSPanel80;
  ASSERT_TRUE(s->isShown());
  EXPECT_EQ(layout(w).document()->pageCount(), 0);
  EXPECT_EQ(s->fontNameBox()->text(), " Times New Roman");
  EXPECT_EQ(s->fontSizeBox()->text(), " 10");
  EXPECT_EQ(s->sample()->font().pointSizeF(), 10);
  // Without the leading space that the other openings put before the orientation.
  EXPECT_EQ(s->orientationBox()->text(), "Portrait");
  EXPECT_FALSE(shown(s->command(0)));
  EXPECT_FALSE(shown(s->command(1)));
  EXPECT_TRUE(shown(printing(w).sectionFrame()));
  for (QAction* a : {w->mO8, w->mOPrintAll, w->mOPrintAll1}) EXPECT_FALSE(a->isVisible());
  EXPECT_EQ(programState().PrinterFontSettings.toChoice().name, before.name);
  EXPECT_EQ(programState().PrinterFontSettings.toChoice().size, before.size);
}

// The files are saved out of order and the printout must come in order of their numbers. Document
// 5 holds just spaces and is left out together with its separating paragraph.
TEST_F(WorkAreaPrintTest, PrintAllLaysOutEverySavedDocumentInOrder) {
  save("EmployPolicy40.Fl2", "Document forty");
  save("EmployPolicy0.Fl2", "Document zero");
  save("EmployPolicy3.Fl2", "Document three");
  save("EmployPolicy5.Fl2", "    ");
  save("EmployPolicy44.Fl2", "Document forty-four");
  save("EmployPolicy41.Fl2", "Our vacation policy");
  WorkAreaScreen* w = openPolicy(&DocumentPanel::SSOption5);
  docs(w)->SSCommand5()->click();
  takeAsked();
  WorkAreaPrinting& pr = printing(w);
  w->mOPrintAll->trigger();
  EXPECT_TRUE(takeAsked().isEmpty());
  // Five documents with a blank paragraph between neighbours give 5 + 4 = 9 entries, the count
  // checked after the font change below.
  EXPECT_EQ(texts(layout(w)), (QStringList{"Document zero", " ", "Document three", " ", "Document forty", " ",
                                           "Our vacation policy", " ", "Document forty-four"}));
  // The marker remembers which print-all is shown, 11 for the plain one and 22 for the one with
  // page breaks, so that a later font or page change repeats the same kind.
  EXPECT_EQ(w->fields().PrintAllMarker, 11);
  EXPECT_EQ(pr.ProgressBar1()->maximum(), 46);
  EXPECT_EQ(pr.ProgressBar1()->value(), 46);
  EXPECT_FALSE(shown(pr.SSPanel6()));
  EXPECT_EQ(pr.SSPanel6()->geometry(), QRect(QPoint(0, 0), w->SSPanel80->size()));
  EXPECT_EQ(pr.SSPanel6()->caption(), "Print All Current Policies and Documents");
  for (int b = 0; b < 6; ++b) EXPECT_FALSE(ticked(pr, b));
  EXPECT_EQ(layout(w).margins(), WorkAreaPrinting::PrintAllMargins);
  EXPECT_TRUE(layout(w).document()->keepsMargins);

  // With page breaks: each document on a page of its own, the first on page 1.
  w->mOPrintAll1->trigger();
  EXPECT_EQ(w->fields().PrintAllMarker, 22);
  // One page for each of the five documents. The page breaks take the place of the blank
  // paragraphs, and none may come before the first document.
  EXPECT_EQ(layout(w).pageCount(), 5);
  EXPECT_EQ(pageOf(layout(w), "Document zero"), 1);
  EXPECT_EQ(pageOf(layout(w), "Document forty-four"), 5);
  EXPECT_FALSE(texts(layout(w)).contains(" "));

  // "Page &Setup" lays the print-all out again with its own margins, keeping the orientation.
  QPageLayout landscape(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(72, 72, 72, 72),
                        QPageLayout::Point);
  dialogs_.setUpPage(landscape);
  w->SSPanel80->command(1)->click();
  // The 72 points chosen would be 1440 twips, but a print-all takes just the orientation from the
  // page set-up. A printout of document sections does take the chosen margins.
  EXPECT_EQ(layout(w).margins(), WorkAreaPrinting::PrintAllMargins);
  EXPECT_EQ(layout(w).document()->orientation, QPageLayout::Landscape);
  EXPECT_EQ(w->SSPanel80->orientationBox()->text(), " Landscape");
  EXPECT_EQ(layout(w).pageCount(), 5);
  EXPECT_EQ(w->fields().PrintAllMarker, 22);
  // The plain print-all's re-lay keeps its blank paragraphs.
  w->mOPrintAll->trigger();
  dialogs_.pickFont(FontChoice{"Arial", 11});
  w->SSPanel80->command(0)->click();
  EXPECT_EQ(w->fields().PrintAllMarker, 11);
  EXPECT_EQ(texts(layout(w)).size(), 9);

  // Closing sets the marker back: the next font change lays out the shown document's sections.
  w->SSPanel80->command(2)->click();
  EXPECT_EQ(w->fields().PrintAllMarker, 0);
  for (QAction* a : {w->mO8, w->mOPrintAll, w->mOPrintAll1}) EXPECT_FALSE(a->isVisible());
  docs(w)->SSCommand5()->click();
  pr.SSCheck80(5)->setChecked(true);
  dialogs_.pickFont(FontChoice{"Arial", 11});
  w->SSPanel80->command(0)->click();
  // Had the marker stayed at 11, this font change would have laid out the five documents again
  // instead of the ticked section.
  EXPECT_EQ(texts(layout(w)), (QStringList{"View Document/Policy Etc.:", " ", "Our vacation policy"}));
}

// A document file larger than the editor shows is left out of the print-all unread, and
// the user is told which, as when it is opened.
TEST_F(WorkAreaPrintTest, PrintAllLeavesOutADocumentTooLargeToShow) {
  save("EmployPolicy0.Fl2", "Document zero");
  save("EmployPolicy3.Fl2", "Document three");
  save("EmployPolicy41.Fl2", "Our vacation policy");
  QFile huge(path("EmployPolicy3.Fl2"));
  // 2147483648 bytes, one more than a signed 32-bit number can hold; the shift is done in 64 bits
  // for the same reason. Resizing sets the length without the test having to write that much data.
  ASSERT_TRUE(huge.resize(qint64(2) << 30));
  WorkAreaScreen* w = openPolicy(&DocumentPanel::SSOption5);
  docs(w)->SSCommand5()->click();
  takeAsked();
  w->mOPrintAll->trigger();
  const QStringList asked = takeAsked();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith("The file [ EmployPolicy3.Fl2 ] is too large to open!")) << asked[0].toStdString();
  EXPECT_EQ(texts(layout(w)), (QStringList{"Document zero", " ", "Our vacation policy"}));
  // The file must come through the print-all at its full length, neither cut short nor written
  // over.
  EXPECT_EQ(QFileInfo(path("EmployPolicy3.Fl2")).size(), qint64(2) << 30);
}

TEST_F(WorkAreaPrintTest, PrintAllWithNothingSavedEndsEmptyAndOnlyForTheGroups) {
  WorkAreaScreen* w = openPolicy(&DocumentPanel::SSOption5);
  docs(w)->SSCommand5()->click();
  w->mOPrintAll->trigger();
  // An empty print-all still has one page, unlike the blank opening, which has none.
  EXPECT_EQ(layout(w).pageCount(), 1);
  EXPECT_TRUE(texts(layout(w)).isEmpty());
  EXPECT_EQ(w->fields().PrintAllMarker, 11);
  EXPECT_FALSE(shown(printing(w).SSPanel6()));
  // Esc closes the panel and sets the marker back too.
  w->CloseOpenPanelOnEscape();
  EXPECT_FALSE(w->SSPanel80->isShown());
  EXPECT_EQ(w->fields().PrintAllMarker, 0);

  // Section 8 shows no print-all items; disabled outside the three groups.
  save("DRPln1.Fl2", "Plan");
  w->SSCommand11(8)->press();
  settle();
  w->mOprint->trigger();
  EXPECT_FALSE(w->mOPrintAll->isVisible());
  EXPECT_FALSE(w->mOPrintAll->isEnabled());
}

TEST_F(WorkAreaPrintTest, ATwoSectionPrintoutReadsBackFromAPdf) {
  if (!test::havePoppler()) GTEST_SKIP() << "pdftotext is not installed";
  save("EmployPolicy41.Fl2", "Vacation days accrue monthly");
  save("EmployComment41.Fl2", "Reviewed yearly");
  WorkAreaScreen* w = openPolicy(&DocumentPanel::SSOption5);
  docs(w)->SSCommand5()->click();
  // The opening ticks the box of the document view, and this click adds the comments, so the two
  // sections are on the page.
  printing(w).SSCheck80(4)->click();
  QTemporaryDir dir;
  const QString pdf = dir.filePath("sections.pdf");
  ASSERT_EQ(writePdf(*layout(w).document(), pdf), PrintResult::Printed);
  const QList<test::PdfWord> words = test::pdfWords(pdf);
  const test::PdfWord* comments = test::findWord(words, "Comments/Notes:");
  const test::PdfWord* reviewed = test::findWord(words, "Reviewed");
  // The words are matched one at a time, so the middle word of "View Document/Policy Etc.:" stands
  // for that heading.
  const test::PdfWord* heading = test::findWord(words, "Document/Policy");
  const test::PdfWord* accrue = test::findWord(words, "accrue");
  // A word that is not found gives null, so the test stops here before the positions are read.
  // Tops grow down the page, and a smaller one means higher up.
  ASSERT_TRUE(comments && reviewed && heading && accrue);
  EXPECT_LT(comments->box.top(), reviewed->box.top());
  EXPECT_LT(reviewed->box.top(), heading->box.top());
  EXPECT_LT(heading->box.top(), accrue->box.top());
  // The left margin of 350 twips (17.5 points), kept though it is a little inside the edge room.
  EXPECT_TRUE(layout(w).document()->keepsMargins);
  EXPECT_NEAR(comments->box.left(), 17.5, 1.5);
  EXPECT_EQ(comments->page, 1);
}

}  // namespace
}  // namespace qm
