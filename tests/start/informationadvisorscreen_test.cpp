/*
 * Works the Information Advisor by pressing its buttons and typing in its address box, then
 * compares captions, enabled states, the text viewer and the pages and messages on record. The
 * fixture brings the screen to the front for each test and turns groups of buttons into short
 * lists or strings that compare in one step. Three sections share the screen, and the chosen state
 * and the typed address must outlast a change between them. The table of expected state captions
 * is kept by option index, the same index that picks the option button and the row of addresses. A
 * last test checks the address tables alone, without a screen.
 */
#include "start/informationadvisorscreen.h"

#include <QApplication>

#include "frame/tabscreenfixture.h"
#include "frame/weblink.h"

namespace qm {
namespace {

class InformationAdvisorScreenTest : public test::TabScreenTestBase {
 protected:
  void SetUp() override {
    TabScreenTestBase::SetUp();
    adv_ = InformationAdvisorScreen::instance();
    activate(adv_);
  }

  // The box is emptied first because insert() adds to what is already there. The text comes in as
  // an edit, and the launcher button follows its length.
  void type(const QString& text) {
    adv_->Text1->clear();
    adv_->Text1->insert(text);
  }
  // Gives the indexes of the enabled buttons as text, so a failed comparison names the buttons
  // that differ.
  QStringList enabledDocumentButtons() const {
    QStringList out;
    for (int i = 0; i < 9; ++i)
      if (adv_->SSCommand1[size_t(i)]->isEnabled()) out << QString::number(i);
    return out;
  }
  QStringList stateCaptions() const {
    QStringList out;
    for (ui::CommandButton* b : adv_->SSCommand5) out << b->caption();
    return out;
  }
  // One digit for each button in index order: "1110" means that just the last of the four is
  // disabled.
  QString stateButtonsEnabled() const {
    QString out;
    for (ui::CommandButton* b : adv_->SSCommand5) out += b->isEnabled() ? u'1' : u'0';
    return out;
  }

  // Fetched in SetUp and not deleted by the fixture.
  InformationAdvisorScreen* adv_ = nullptr;
};

TEST_F(InformationAdvisorScreenTest, OpensOnGettingStartedOverTheWorkArea) {
  EXPECT_EQ(adv_->windowTitle(), QStringLiteral("Information Advisor - Getting Started"));
  EXPECT_EQ(firstLine(adv_->RText1), QStringLiteral("Getting Started: Ten General Steps for a New Small Business"));
  EXPECT_TRUE(adv_->isVisible());
  EXPECT_FALSE(workArea_->isVisible());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lightBlue(adv_->tab(i)), i == 2) << i;
  // The current section's button is told from the others in two ways, by its light blue colour and
  // by lying flat with a bevel of 0 where the others have 2.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lightBlue(adv_->SSCommand11[size_t(i)]), i == 0) << i;
    EXPECT_EQ(adv_->SSCommand11[size_t(i)]->bevelWidth(), i == 0 ? 0 : 2) << i;
  }
  // Button 0 is off because its text is the one on show, and button 4, the launcher, because the
  // address box is empty.
  EXPECT_EQ(enabledDocumentButtons(), (QStringList{"1", "2", "3", "5", "6", "7", "8"}));
  EXPECT_TRUE(adv_->SSPanel3->isHidden());
  EXPECT_TRUE(adv_->SSPanel4->isHidden());
  EXPECT_TRUE(adv_->Text1->text().isEmpty());
  EXPECT_EQ(adv_->SSPanel5->caption(), QString());
  EXPECT_EQ(stateCaptions(),
            (QStringList{"State Government Website", "Small Business Resource (SBA)",
                         "Additional Document 1 (Internet/PDF)", "Additional Document 2 (Internet/PDF)"}));
  EXPECT_EQ(stateButtonsEnabled(), QStringLiteral("0000"));
  // The viewer: 1 % of the panel down, 98 % of its height, 70 % of its width.
  EXPECT_EQ(adv_->designRect(adv_->RText1), QRect(105, 95, 10500, 9276));
  EXPECT_TRUE(adv_->RText1->hasEditMenu());
  EXPECT_TRUE(adv_->RText1->isLocked());
}

TEST_F(InformationAdvisorScreenTest, SectionsKeepTheStateAndTheAddressAndGettingStartedReloadsItsText) {
  // Another text is put on show first, so that a reload of Getting Started can be told from no
  // reload at all.
  adv_->SSCommand1[2]->press();
  ASSERT_EQ(firstLine(adv_->RText1), QStringLiteral("Corporation"));
  // The current section pressed again does nothing, even with another text on show.
  adv_->SSCommand11[0]->press();
  EXPECT_EQ(firstLine(adv_->RText1), QStringLiteral("Corporation"));

  type(QStringLiteral("www.sba.gov"));
  adv_->SSCommand11[2]->press();
  EXPECT_EQ(adv_->windowTitle(), QStringLiteral("Information Advisor - State Websites"));
  EXPECT_FALSE(adv_->SSPanel3->isHidden());
  EXPECT_TRUE(adv_->SSPanel4->isHidden());
  EXPECT_TRUE(lightBlue(adv_->SSCommand11[2]));
  EXPECT_FALSE(lightBlue(adv_->SSCommand11[0]));
  // Option 10 is Georgia. It is picked here and looked at again only after two more section
  // changes.
  adv_->SSOption1[10]->click();

  adv_->SSCommand11[1]->press();
  EXPECT_EQ(adv_->windowTitle(), QStringLiteral("Information Advisor - Federal Goverment Websites"));
  EXPECT_TRUE(adv_->SSPanel3->isHidden());
  EXPECT_FALSE(adv_->SSPanel4->isHidden());

  // Coming from another section this press does load the text again, unlike the press of the
  // current section above.
  adv_->SSCommand11[0]->press();
  EXPECT_EQ(firstLine(adv_->RText1), QStringLiteral("Getting Started: Ten General Steps for a New Small Business"));
  EXPECT_EQ(adv_->Text1->text(), QStringLiteral("www.sba.gov"));
  EXPECT_TRUE(adv_->SSOption1[10]->isChecked());
  EXPECT_EQ(adv_->SSPanel5->caption(), QStringLiteral("State Of Georgia"));
  EXPECT_EQ(stateButtonsEnabled(), QStringLiteral("1111"));
  // The enabled document buttons are not reset by the section change.
  EXPECT_FALSE(adv_->SSCommand1[2]->isEnabled());
}

TEST_F(InformationAdvisorScreenTest, AnOwnershipButtonShowsItsTextAndIsTheOneDisabled) {
  struct Case {
    int button;
    const char* title;
  };
  // Button 0 stands last because it is disabled when the screen opens and becomes usable only once
  // another button has been pressed.
  const Case cases[] = {{1, "Cooperative"},
                        {2, "Corporation"},
                        {3, "Limited Liability Company (LLC)"},
                        {5, "Partnership"},
                        {6, "S Corporation"},
                        {7, "Sole Proprietorship"},
                        {0, "Getting Started: Ten General Steps for a New Small Business"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    adv_->SSCommand1[size_t(c.button)]->press();
    EXPECT_EQ(firstLine(adv_->RText1), QString::fromLatin1(c.title));
    // All nine buttons are checked, so a press also enables buttons 4 and 8, which show no
    // ownership text.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(adv_->SSCommand1[size_t(i)]->isEnabled(), i != c.button) << i;
    EXPECT_EQ(adv_->windowTitle(), QStringLiteral("Information Advisor - Getting Started"));
  }
  // The launcher is enabled now even with an empty box; it finds nothing to open.
  adv_->SSCommand1[4]->press();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].text, QStringLiteral("No Valid Web Address was Detected"));
  EXPECT_EQ(dialogs_.asked()[0].title, QStringLiteral("Display Web Site or PDF"));
  EXPECT_EQ(dialogs_.asked()[0].icon, MessageIcon::Exclamation);
  EXPECT_TRUE(webPagesOpened_.isEmpty());
}

TEST_F(InformationAdvisorScreenTest, AMissingOwnershipTextLeavesTheViewerEmpty) {
  // The file is removed after the screen has opened, so the button has to read it at the time of
  // the press. A text that cannot be read gives an empty viewer and no message.
  QFile::remove(path("Misc9g.Fl1"));
  adv_->SSCommand1[7]->press();
  EXPECT_EQ(adv_->RText1->text().trimmed(), QString());
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(InformationAdvisorScreenTest, TheAddressBoxOpensOnlyWebAddressesAndPdfDocuments) {
  // Three files that exist, of which only this one may open. It starts with the PDF signature,
  // while notes.pdf has the right ending but the content of a script, so the name alone is not
  // enough.
  writeFile("guide.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\n");
  writeFile("launcher.desktop", "[Desktop Entry]\nType=Application\nExec=sh -c 'echo hi'\n");
  writeFile("notes.pdf", "#!/bin/sh\necho not a document\n");
  // A local path is opened as a file address, so the plain path, the quoted path and the address
  // itself all expect this one string.
  const QString pdf = QUrl::fromLocalFile(path("guide.pdf")).toString();
  struct Case {
    QString typed;
    QString opened;  // empty: refused with the message
  };
  const Case cases[] = {
      {"https://www.sba.gov/business-guide", "https://www.sba.gov/business-guide"},
      {"www.sba.gov/business-guide", "http://www.sba.gov/business-guide"},
      {"\"https://www.sba.gov/business-guide\"", "https://www.sba.gov/business-guide"},
      {"  (https://www.sba.gov/business-guide)  ", "https://www.sba.gov/business-guide"},
      {"(www.irs.gov)", "http://www.irs.gov"},
      {"\"https://www.irs.gov", "https://www.irs.gov"},
      {"HTTP://WWW.IRS.GOV/", "http://www.irs.gov/"},
      {path("guide.pdf"), pdf},
      {"\"" + path("guide.pdf") + "\"", pdf},
      {pdf, pdf},
      {"javascript:alert(1)", ""},
      {"mailto:owner@example.gov", ""},
      {"/usr/bin/env", ""},
      {path("launcher.desktop"), ""},
      {path("notes.pdf"), ""},
      {path("missing.pdf"), ""},
      {"Guide.pdf with spaces", ""},
      {"C:\\Guides\\Guide.pdf", ""},
      {"ftp://ftp.example.gov/guide.pdf", ""},
      {"https:///nohost", ""},
      {"        ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // Both records are emptied for each row, since the checks below compare whole lists and not
    // just the newest item.
    dialogs_.clear();
    webPagesOpened_.clear();
    type(c.typed);
    // Each row has at least eight characters. Were the launcher disabled, the press would prove
    // nothing about how the address is judged.
    ASSERT_TRUE(adv_->SSCommand1[4]->isEnabled());
    adv_->SSCommand1[4]->press();
    // Exactly one of the two things happens: a refused text gives the message and opens nothing,
    // and an accepted one opens its page without a message.
    if (c.opened.isEmpty()) {
      EXPECT_TRUE(webPagesOpened_.isEmpty());
      EXPECT_EQ(dialogs_.askedTexts(), QStringList{QStringLiteral("No Valid Web Address was Detected")});
    } else {
      EXPECT_EQ(webPagesOpened_, QStringList{c.opened});
      EXPECT_TRUE(dialogs_.asked().isEmpty());
    }
    EXPECT_EQ(adv_->Text1->text(), c.typed) << "the box keeps what was typed";
  }
}

TEST_F(InformationAdvisorScreenTest, TheLauncherNeedsEightCharactersAndClearEntryEmptiesTheBox) {
  // Seven characters are one too few; the single letter inserted next makes eight and reaches the
  // limit. Length is the only condition here, as "abcdefgh" is no address.
  type(QStringLiteral("abcdefg"));
  EXPECT_FALSE(adv_->SSCommand1[4]->isEnabled());
  adv_->Text1->insert(QStringLiteral("h"));
  EXPECT_TRUE(adv_->SSCommand1[4]->isEnabled());
  adv_->SSCommand1[8]->press();
  EXPECT_TRUE(adv_->Text1->text().isEmpty());
  EXPECT_FALSE(adv_->SSCommand1[4]->isEnabled());
  // The focus returns to the box, so a new address can be typed at once.
  EXPECT_EQ(adv_->focusWidget(), adv_->Text1);
}

TEST_F(InformationAdvisorScreenTest, APageThatCannotBeOpenedIsReported) {
  // The attempt is still recorded although it fails, so the test can check both the address that
  // was tried and the message that followed.
  webPagesOpen_ = false;
  adv_->SSCommand11[1]->press();
  adv_->SSCommand6[0]->press();
  EXPECT_EQ(webPagesOpened_, QStringList{federalLinks()[0].address});
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_TRUE(dialogs_.asked()[0].text.startsWith(QStringLiteral("The web page could not be opened")));
}

// Titles and the captions of buttons 2 and 3 as the state table gives them.
struct StateCase {
  // Serves twice: as the text of the option button and as the end of the panel's title, "State Of
  // " plus this name, apart from the two rows the test treats on their own.
  const char* option;
  const char* button2;
  // The general captions "Additional Document 1" and "2" stand where a row has no caption of its
  // own. They do not tell whether the button works: Puerto Rico's last button is enabled under
  // such a caption, and the one for D. C. is not.
  const char* button3;
};
// The position of a row is its option index, so the order must not change: the tests name D. C. as
// 8, Idaho as 12 and Puerto Rico as 38. A doubled "&&" is kept because these strings are compared
// with the raw captions, before the marks are turned into what is shown.
const StateCase kStates[52] = {
    {"Alabama", "Starting a New Business (PDF)", "Alabama SBDC"},
    {"Alaska", "Starting a New Business (PDF)", "Alaska SBDC"},
    {"Arizona", "10 Steps to Starting a Business (PDF)", "Arizona Commerce Authority"},
    {"Arkansas", "Starting a New Business (PDF)", "Growing an Existing Business"},
    {"California", "Starting a Business In California (PDF)", "Ideas - Growing Your Business"},
    {"Colorado", "Colorado Small Business Resource (PDF)", "Growing Your Business"},
    {"Connecticut", "Getting Started In Business (PDF)", "Connecticut Business Resource Center"},
    {"Delaware", "Small Business Resouce (PDF)", "Resources For Growing Your Business"},
    {"D. C.", "Starting a Business in D.C.", "Additional Document 2 (Internet/PDF)"},
    {"Florida", "Business Location && Expansion", "Ideas For Growing Your Business"},
    {"Georgia", "Start-Up Basics (PDF)", "Grow a Small Business"},
    {"Hawaii", "Small Business Resource (PDF)", "Ideas For Growing Your Business"},
    {"Idaho", "Starting a Business (PDF)", "Idaho Business Resources"},
    {"Illinois", "Starting a Business (PDF)", "Ideas For Growing Your Business"},
    {"Indiana", "Small Business Resource (PDF)", "Growing Your Business"},
    {"Iowa", "Small Business Start-up Guide (PDF)", "Growing Your Business"},
    {"Kansas", "To Do To Start A Business (PDF)", "Growing Your Business"},
    {"Kentucky", "Business Start-Up Checklist (PDF)", "Kentucky SBDC"},
    {"Louisiana", "How to Start a Small Business (PDF)", "Grow a Business"},
    {"Maine", "Small Business Resource (PDF)", "Grow a Business"},
    {"Maryland", "Maryland Business Basics (PDF)", "Grow Your Business"},
    {"Massachusetts", "Small Business Resource (PDF)", "Growing a Business"},
    {"Michigan", "Starting a Small Business (PDF)", "Incentives && Taxes"},
    {"Minnesota", "Starting a Business", "Build Your Bottom Line"},
    {"Mississippi", "Checklist-Starting a Small Business (PDF)", "Ideas - Growing Your Business"},
    {"Missouri", "Starting a New Business (PDF)", "Grow Your Business"},
    {"Montana", "Small Business Resource (PDF)", "Business Resources"},
    {"Nebraska", "Nebraska.gov", "Ideas - Growing Your Business"},
    {"Nevada", "Starting a Small Business (PDF)", "Small Business Resources (PDF)"},
    {"New Hampshire", "Small Business Resource (PDF)", "Ideas - Growing Your Business"},
    {"New Jersey", "Starting a Business Checklist (PDF)", "New Jersey SBDC"},
    {"New Mexico", "Creating Your Own Business (PDF)", "Ideas - Growing Your Business"},
    {"New York", "Starting A Business (PDF)", "New York SBDC"},
    {"North Carolina", "Starting A Business (PDF)", "Ideas - Growing Your Business"},
    {"North Dakota", "Starting A Business -Checklist (PDF)", "Department of Commerce"},
    {"Ohio", "Starting Your Business (PDF)", "Ideas - Growing Your Business"},
    {"Oklahoma", "Business Start-up Guide (PDF)", "Ideas - Growing Your Business"},
    {"Oregon", "How to Start a Business (PDF)", "Growing Your Business"},
    {"Puerto Rico", "Additional Document 1 (Internet/PDF)", "Additional Document 2 (Internet/PDF)"},
    {"Pennsylvania", "Starting a Business (PDF)", "Ideas - Growing Your Business"},
    {"Rhode Island", "Small Business Resource (PDF)", "Helping Businesses Grow && Succeed (PDF)"},
    {"South Carolina", "Business Resource Guide (PDF)", "Ideas - Growing Your Business"},
    {"South Dakota", "Business Resource Guide (PDF)", "Ideas - Growing Your Business"},
    {"Tennessee", "Tennessee Smart Start (PDF)", "Ideas - Growing Your Business"},
    {"Texas", "Starting a Business (PDF)", "Grow a Business"},
    {"Utah", "Small Business Resource (PDF)", "Utah Business Resource Centers"},
    {"Vermont", "Starting && Growing Your Business (PDF)", "Doing Business In Vermont"},
    {"Virginia", "Q && A - Starting a Business (PDF)", "Virginia SBDC"},
    {"Washington", "Start Your Business (PDF)", "Grow a Business"},
    {"West Virginia", "Going Into Business (PDF)", "Forbes - Economic Development"},
    {"Wisconsin", "Planning Your New Business (PDF)", "Grow Your Business"},
    {"Wyoming", "The Choice is Yours (PDF)", "Ideas - Growing Your Business"},
};

TEST_F(InformationAdvisorScreenTest, EachStateTitlesThePanelAndCaptionsAndEnablesItsFourButtons) {
  adv_->SSCommand11[2]->press();
  // "D. C." first, so that every row after it shows its own buttons 0 and 1 again.
  std::vector<int> order{8};
  // The list has 53 entries, as row 8 comes once at the front and again in its own place. Without
  // that first visit, a caption left over from D. C. could be missed in the rows before it.
  for (int i = 0; i < 52; ++i) order.push_back(i);
  for (int i : order) {
    const StateCase& c = kStates[i];
    SCOPED_TRACE(c.option);
    QRadioButton* option = adv_->SSOption1[size_t(i)];
    EXPECT_EQ(option->text(), QString::fromLatin1(c.option));
    option->click();
    EXPECT_TRUE(option->isChecked());
    // These are the values for an ordinary state; the branches below change only what differs for
    // rows 8, 12 and 38.
    QString title = QStringLiteral("State Of ") + QString::fromLatin1(c.option);
    QString first = QStringLiteral("State Government Website");
    QString second = QStringLiteral("Small Business Resource (SBA)");
    QString enabled = QStringLiteral("1111");
    if (i == 8) {
      title = QStringLiteral("District of Columbia");
      first = QStringLiteral("D.C. Government Website");
      second = QStringLiteral("Business Resouces");
      enabled = QStringLiteral("1110");
    } else if (i == 12) {
      second = QStringLiteral("Small Business Devel. Center");
    } else if (i == 38) {
      title.clear();
      enabled = QStringLiteral("0001");
    }
    EXPECT_EQ(adv_->SSPanel5->caption(), title);
    EXPECT_EQ(stateCaptions(),
              (QStringList{first, second, QString::fromLatin1(c.button2), QString::fromLatin1(c.button3)}));
    EXPECT_EQ(stateButtonsEnabled(), enabled);
    // A button is enabled exactly when it has an address, so the stored addresses must be replaced
    // together with the enabled states. An address left from the state before would show up here.
    for (int b = 0; b < 4; ++b) EXPECT_EQ(adv_->StateLinkAddress[size_t(b)].isEmpty(), enabled[b] == u'0') << b;
  }
  // Wyoming, the last row of the loop, is still selected at this point.
  EXPECT_EQ(ui::captionText(adv_->SSCommand5[2]->caption()), QStringLiteral("The Choice is Yours (PDF)"));
  // Florida's caption has a doubled mark, which must be shown as a single "&".
  adv_->SSOption1[9]->click();
  EXPECT_EQ(ui::captionText(adv_->SSCommand5[2]->caption()), QStringLiteral("Business Location & Expansion"));
}

TEST_F(InformationAdvisorScreenTest, StateAndFederalButtonsOpenTheirAddresses) {
  adv_->SSCommand11[2]->press();
  adv_->SSOption1[0]->click();
  for (int b = 0; b < 4; ++b) adv_->SSCommand5[size_t(b)]->press();
  // The pages are recorded in the order of the presses, so equal lists prove that button b opens
  // address b of the row.
  EXPECT_EQ(webPagesOpened_,
            (QStringList{stateResourceTable()[0].addresses.begin(), stateResourceTable()[0].addresses.end()}));
  // A fixed address next to the comparison above, which takes both sides from the program and
  // would not notice a change in the table itself.
  EXPECT_EQ(webPagesOpened_[0], QStringLiteral("https://www.alabama.gov"));

  webPagesOpened_.clear();
  adv_->SSCommand11[1]->press();
  // The buttons do not stand in index order: from the top, 3 comes before 2 and 5 before 4. Code
  // that goes by position must use this order, and code that looks up a link must use the index.
  const int fromTheTop[7] = {0, 1, 3, 2, 5, 4, 6};
  int lastTop = -1;
  for (int index : fromTheTop) {
    ui::CommandButton* b = adv_->SSCommand6[size_t(index)];
    EXPECT_TRUE(b->isVisible()) << index;
    EXPECT_GT(b->geometry().top(), lastTop) << index;
    // Holds the bottom edge of the button just checked, so the next one must start below it and
    // the two cannot overlap. The -1 at the start lets the first button stand at the very top.
    lastTop = b->geometry().bottom();
    b->press();
  }
  QStringList expected;
  for (int index : fromTheTop) expected << federalLinks()[size_t(index)].address;
  EXPECT_EQ(webPagesOpened_, expected);
  EXPECT_EQ(ui::captionText(adv_->SSCommand6[1]->caption()), QStringLiteral("IRS - Information & Regulations"));
  EXPECT_TRUE(adv_->SSCommand6[4]->font().underline());
  EXPECT_FALSE(adv_->SSCommand6[6]->font().underline());
}

TEST(BusinessResourcesTest, EveryAddressIsAWebAddressAndOnlyTheTwoOddRowsLackOne) {
  // Strict parsing takes the address as written and does not repair a malformed one, so a stray
  // space or sign in the table is caught.
  for (const FederalLink& link : federalLinks()) {
    SCOPED_TRACE(link.caption.toStdString());
    EXPECT_TRUE(isWebAddress(QUrl(link.address, QUrl::StrictMode)));
  }
  const auto& table = stateResourceTable();
  for (int i = 0; i < kStateOptionCount; ++i) {
    SCOPED_TRACE(table[size_t(i)].option.toStdString());
    for (int b = 0; b < kStateLinkButtons; ++b) {
      const QString& a = table[size_t(i)].addresses[size_t(b)];
      // Row 8 has addresses for its first three buttons and row 38 for its last one alone, which
      // matches the "1110" and "0001" of the screen test. Every other row must have all four.
      const bool expected = i == 8 ? b < 3 : i == 38 ? b == 3 : true;
      EXPECT_EQ(!a.isEmpty(), expected) << b;
      // An empty address is allowed only where the check above expects it, so it is not parsed.
      if (!a.isEmpty()) {
        EXPECT_TRUE(isWebAddress(QUrl(a, QUrl::StrictMode))) << a.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace qm
