/*
 * Builds one tab screen whose three sections share the same area, and opens the texts, web pages
 * and PDF documents its buttons stand for. Loading the screen presses the first section button, so
 * the opening view takes the same path through ShowInfoSection as a click does. That method leaves
 * SSPanel1 in place and shows or hides the federal and state panels over it, with
 * CurrentInfoSection recording the choice. For the states, SelectStateResources fills
 * StateLinkAddress and OpenStateLink later reads it, so a state must be chosen before a link can
 * open.
 */
#include "start/informationadvisorscreen.h"

#include <QMenuBar>
#include <cmath>

#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/sharedprocedures.h"
#include "frame/weblink.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "platform/twips.h"
#include "start/aboutscreen.h"
#include "start/typedaddress.h"

namespace qm {
namespace {

constexpr QSize kDesignSize(15015, 10425);
const QString kCaption = QStringLiteral("Information Advisor");

// Sizes such as 8.25 and 9.75 points are in use, so the size goes through setPointSizeF; the
// integer size of the QFont constructor would drop the fraction.
QFont designFont(const char* family, double points, bool bold = true, bool underline = false) {
  QFont f(QString::fromLatin1(family));
  f.setPointSizeF(points);
  f.setBold(bold);
  f.setUnderline(underline);
  return f;
}

// Row of each state option in its column: the left column holds 0 to 7 and 9 to 25, the
// right one 26 to 37 and 39 to 51; "D. C." and "Puerto Rico" stand beside the first rows.
QRect stateOptionRect(int index) {
  // These two options have fixed places outside the columns and must be answered before the row
  // arithmetic, which closes up over their indexes.
  if (index == 8) return QRect(2100, 480, 1250, 300);
  if (index == 38) return QRect(1800, 840, 1550, 300);
  const bool left = index < 26;
  // Indexes past an option set aside move up one row. Index 9 becomes row 8 on the left, with top
  // 500 + 8 * 350 = 3300; index 39 becomes row 39 - 27 = 12 on the right, with top 4700. Both
  // columns end at row 24, top 8900, which still fits the frame's height of 9300.
  const int row = left ? (index < 8 ? index : index - 1) : (index < 38 ? index - 26 : index - 27);
  const int top = 500 + row * 350;
  if (left) return QRect(300, top, row < 2 ? 1750 : 3000, 300);
  return QRect(3400, top, 2100, 300);
}

void showNoValidAddress() {
  message(QStringLiteral("No Valid Web Address was Detected"), 48, QStringLiteral("Display Web Site or PDF"));
}

// Gives null for an index outside the array, so a caller tests the pointer once instead of
// checking the range itself.
template <class T, size_t N>
T* element(const std::array<T*, N>& a, int index) {
  return index >= 0 && size_t(index) < N ? a[size_t(index)] : nullptr;
}

}  // namespace

// An index without a text gives an empty string, which ShowOwnershipDocument takes as the sign to
// do nothing. Index 0 is also what ShowInfoSection loads for the first section.
QString InformationAdvisorScreen::ownershipFile(int index) {
  switch (index) {
    case 0: return QStringLiteral("Misc8.Fl1");
    case 1: return QStringLiteral("Misc9a.Fl1");
    case 2: return QStringLiteral("Misc9b.Fl1");
    case 3: return QStringLiteral("Misc9c.Fl1");
    case 5: return QStringLiteral("Misc9e.Fl1");
    case 6: return QStringLiteral("Misc9f.Fl1");
    case 7: return QStringLiteral("Misc9g.Fl1");
    default: return {};
  }
}

// The order matters: connectHandlers uses the pointers that createControls and createMenus set,
// and the height of the menu bar is asked for only after its menus exist.
InformationAdvisorScreen::InformationAdvisorScreen() : TabScreen(QString::fromLatin1(kName), kDesignSize, kOwnTab) {
  setWindowTitle(kCaption);
  createControls();
  createMenus();
  connectHandlers();
  // Without a calling screen to take the size from, the window has its design size.
  resize(twipsToPixels(kDesignSize) + QSize(0, menuBar()->sizeHint().height()));
}

// All rectangles are in twips and relative to the parent control. Each control goes into its array
// under the same index that its handler later receives, so a changed index here must be changed in
// the handlers too.
void InformationAdvisorScreen::createControls() {
  QWidget* c = client();

  createTabRow(c, kTabPlaces);
  for (int i = 0; i < kTabCount; ++i) setDesignFont(tab(i), designFont("Times New Roman", 12));

  const QString sections[3] = {QStringLiteral("Getting Started"), QStringLiteral("Federal Goverment Websites"),
                               QStringLiteral("State Websites")};
  const QRect sectionRects[3] = {QRect(0, 415, 4800, 345), QRect(4830, 420, 5030, 345), QRect(9890, 415, 5075, 345)};
  for (int i = 0; i < 3; ++i) {
    auto* b = place(new ui::CommandButton(c), QStringLiteral("SSCommand11_%1").arg(i), sectionRects[i]);
    b->setCaption(sections[i]);
    // ShowInfoSection takes the section's name for the window title from this tool tip and trims
    // the blanks off again. A different tip text would therefore change the title as well.
    b->setToolTip(QStringLiteral("  ") + sections[i] + QStringLiteral("  "));
    b->setHandPointer(true);
    setDesignFont(b, designFont("Times New Roman", 9.75));
    SSCommand11[size_t(i)] = b;
  }

  // ---- Getting Started
  SSPanel1 = place(new ui::Panel3D(c), QStringLiteral("SSPanel1"), QRect(0, 960, 15000, 9465));
  RText1 = place(new RichTextBox(SSPanel1), QStringLiteral("RText1"), QRect(105, 105, 10500, 9090));
  RText1->setLocked(true);

  // The index is the button's slot in SSCommand1, not its position on the screen. All nine slots,
  // 0 to 8, must be filled, because connectHandlers and ShowOwnershipDocument go through the whole
  // array without a null test.
  const auto documentButton = [this](QWidget* parent, int index, const QString& caption, const QRect& r) {
    auto* b = place(new ui::CommandButton(parent), QStringLiteral("SSCommand1_%1").arg(index), r);
    b->setCaption(caption);
    b->setHandPointer(true);
    setDesignFont(b, designFont("Arial", 8.25));
    SSCommand1[size_t(index)] = b;
  };
  documentButton(SSPanel1, 0, QStringLiteral("10 General Steps"), QRect(11300, 200, 3015, 495));

  SSFrame1 = place(new QGroupBox(QStringLiteral("Form of Ownership"), SSPanel1), QStringLiteral("SSFrame1"),
                   QRect(11160, 800, 3255, 4695));
  setDesignFont(SSFrame1, designFont("Arial", 8.25));
  // Index 4 is left out because it belongs to the launcher. The fourth button, "Partnership",
  // therefore has index 5 and stands at 500 + 700 * 3 = 2600.
  const int ownership[6] = {1, 2, 3, 5, 6, 7};
  const QString ownershipCaptions[6] = {
      QStringLiteral("Cooperative"), QStringLiteral("Corporation"),   QStringLiteral("Limited Liablity Company (LLC)"),
      QStringLiteral("Partnership"), QStringLiteral("S Corporation"), QStringLiteral("Sole Proprietorship")};
  for (int i = 0; i < 6; ++i)
    documentButton(SSFrame1, ownership[i], ownershipCaptions[i], QRect(120, 500 + 700 * i, 3015, 495));

  SSFrame3 = place(new QGroupBox(QStringLiteral("Copy and Paste"), SSPanel1), QStringLiteral("SSFrame3"),
                   QRect(10800, 5560, 3975, 3715));
  setDesignFont(SSFrame3, designFont("Arial", 8.25));
  Label4 = place(new ui::Label(SSFrame3), QStringLiteral("Label4"), QRect(60, 330, 3840, 735));
  Label4->setCaption(QStringLiteral("(Copy and Paste Web Address from Info on left to View Web Site or PDF)"));
  Label5 = place(new ui::Label(SSFrame3), QStringLiteral("Label5"), QRect(120, 960, 3615, 975));
  Label5->setCaption(QStringLiteral(
      "[NOTE: Efforts were made to insure web addresses were correct - but Government Agencies, often change their "
      "addresses without notifying other agencies so some web addresses may not work!]"));
  for (ui::Label* l : {Label4, Label5}) {
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setDesignFont(l, designFont("Arial", 8.25, false));
  }
  Text1 = place(new QLineEdit(SSFrame3), QStringLiteral("Text1"), QRect(45, 2030, 3855, 330));
  Text1->setAccessibleName(QStringLiteral("Web Address"));
  setDesignFont(Text1, designFont("Arial", 8.25, false));
  documentButton(SSFrame3, 4, QStringLiteral("Display Website or PDF"), QRect(480, 2500, 3015, 495));
  documentButton(SSFrame3, 8, QStringLiteral("Clear Entry"), QRect(480, 3100, 3015, 495));
  // The general text is the one loaded first, so its own button starts disabled, as
  // ShowOwnershipDocument does for the text on show.
  SSCommand1[0]->setEnabled(false);
  // The text box starts empty; EnableAddressLauncher turns this button on as the text grows.
  SSCommand1[4]->setEnabled(false);

  // ---- Federal Goverment Websites
  SSPanel4 = place(new ui::Panel3D(c), QStringLiteral("SSPanel4"), QRect(0, 940, 15000, 9460));
  SSPanel6 = place(new ui::Panel3D(SSPanel4), QStringLiteral("SSPanel6"), QRect(2760, 500, 9615, 8415));
  SSPanel6->setCaption(QStringLiteral("Federal Government Websites"));
  SSPanel6->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setDesignFont(SSPanel6, designFont("Times New Roman", 12));
  for (int i = 0; i < kFederalLinkCount; ++i) {
    const FederalLink& link = federalLinks()[size_t(i)];
    auto* b = place(new ui::CommandButton(SSPanel6), QStringLiteral("SSCommand6_%1").arg(i),
                    QRect(2100, link.topTwips, 5400, 735));
    b->setCaption(link.caption);
    b->setHandPointer(true);
    // A blank address disables the button here, and OpenFederalLink makes the same test again
    // before it opens anything.
    b->setEnabled(!link.address.trimmed().isEmpty());
    // The last button, index 6, is the one without an underline.
    setDesignFont(b, designFont("Arial", 12, true, i != 6));
    SSCommand6[size_t(i)] = b;
  }
  // Hidden from the start, since the screen opens on the first section and this panel would cover
  // it.
  SSPanel4->hide();

  // ---- State Websites
  SSPanel3 = place(new ui::Panel3D(c), QStringLiteral("SSPanel3"), QRect(0, 940, 15000, 9460));
  SSFrame2 = place(new QGroupBox(QStringLiteral("Select A State/District"), SSPanel3), QStringLiteral("SSFrame2"),
                   QRect(540, 0, 5595, 9300));
  setDesignFont(SSFrame2, designFont("Arial", 8.25));
  for (int i = 0; i < kStateOptionCount; ++i) {
    // The position in the table is at once the option's index, its place from stateOptionRect and
    // the row SelectStateResources reads. A reordered table would put the wrong names in the two
    // special places, 8 and 38.
    auto* o = place(new QRadioButton(stateResourceTable()[size_t(i)].option, SSFrame2),
                    QStringLiteral("SSOption1_%1").arg(i), stateOptionRect(i));
    setDesignFont(o, designFont("Times New Roman", 12));
    SSOption1[size_t(i)] = o;
  }
  SSPanel5 = place(new ui::Panel3D(SSPanel3), QStringLiteral("SSPanel5"), QRect(6660, 2245, 7815, 4740));
  SSPanel5->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setDesignFont(SSPanel5, designFont("Times New Roman", 12));
  for (int i = 0; i < kStateLinkButtons; ++i) {
    auto* b = place(new ui::CommandButton(SSPanel5), QStringLiteral("SSCommand5_%1").arg(i),
                    QRect(1200, 700 + 1000 * i, 5400, 700));
    b->setCaption(defaultStateLinkCaptions()[size_t(i)]);
    b->setHandPointer(true);
    // No state is chosen yet, so there are no addresses; SelectStateResources enables the buttons
    // that get one.
    b->setEnabled(false);
    setDesignFont(b, designFont("Arial", 12, true, true));
    SSCommand5[size_t(i)] = b;
  }
  SSPanel3->hide();
}

void InformationAdvisorScreen::createMenus() {
  QMenuBar* bar = menuBar();
  mO = bar->addMenu(QStringLiteral("&Options"));
  mO->setObjectName(QStringLiteral("mO"));
  // The numbers are tab indexes. Index 2 is missing because it is this screen's own tab; its slot
  // in mOTab stays null.
  const std::pair<int, const char*> items[] = {
      {0, "&Company Data"}, {1, "&Employee Data"}, {3, "&Tools and Program Information"}, {4, "&Exit Program"}};
  for (const auto& [index, caption] : items) {
    mOTab[size_t(index)] = ui::addMenuItem(mO, QString::fromLatin1(caption), QStringLiteral("mOTab_%1").arg(index));
  }

  mU = bar->addMenu(QStringLiteral("Utilities"));
  mU->setObjectName(QStringLiteral("mU"));
  mUBack = ui::addMenuItem(mU, QStringLiteral("&Backup User Created Files"), QStringLiteral("mUBack"));
  mURestore = ui::addMenuItem(mU, QStringLiteral("&Restore User Created Files"), QStringLiteral("mURestore"));

  mH = bar->addMenu(QStringLiteral("&Help"));
  mH->setObjectName(QStringLiteral("mH"));
  mHI = ui::addMenuItem(mH, QStringLiteral("&Program Overview"), QStringLiteral("mHI"));
  mHScreen = ui::addMenuItem(mH, QStringLiteral("&Information Advisor"), QStringLiteral("mHScreen"));
  mH->addSeparator();
  mHA = ui::addMenuItem(mH, QStringLiteral("&About Quillmere"), QStringLiteral("mHA"));

  setOptionsMenu(mO);
}

// The lambdas in the loops capture the index by value, since the loop variable is gone by the time
// a click arrives.
void InformationAdvisorScreen::connectHandlers() {
  const auto popup = [this](Qt::MouseButton button) { OptionsPopupMenu(button); };
  connect(this, &Screen::clientMouseReleased, this, popup);
  connect(SSPanel1, &ui::Panel3D::mouseReleased, this, popup);
  for (int i = 0; i < 3; ++i) {
    connect(SSCommand11[size_t(i)], &ui::CommandButton::clicked, this, [this, i] { ShowInfoSection(i); });
    connect(SSCommand11[size_t(i)], &ui::CommandButton::mouseReleased, this, popup);
  }
  for (int i = 0; i < int(SSCommand1.size()); ++i)
    connect(SSCommand1[size_t(i)], &ui::CommandButton::clicked, this, [this, i] { pressDocumentButton(i); });
  // textChanged is sent for changes made by code as well as by typing, so clearing or pasting also
  // updates the launcher.
  connect(Text1, &QLineEdit::textChanged, this, &InformationAdvisorScreen::EnableAddressLauncher);
  for (int i = 0; i < kFederalLinkCount; ++i)
    connect(SSCommand6[size_t(i)], &ui::CommandButton::clicked, this, [this, i] { OpenFederalLink(i); });
  // clicked comes from the user's choice and not from a change of the checked state by code. It
  // also comes again for an option already chosen, which simply loads the row once more.
  for (int i = 0; i < kStateOptionCount; ++i)
    connect(SSOption1[size_t(i)], &QRadioButton::clicked, this, [this, i] { SelectStateResources(i); });
  for (int i = 0; i < kStateLinkButtons; ++i)
    connect(SSCommand5[size_t(i)], &ui::CommandButton::clicked, this, [this, i] { OpenStateLink(i); });

  for (int i = 0; i < kTabCount; ++i) {
    // The slot of the own tab is null and gets no handler.
    if (mOTab[size_t(i)]) ui::onMenuClick(mOTab[size_t(i)], this, [this, i] { SelectTabFromMenu(i); });
  }
  ui::onMenuClick(mUBack, this, [] { BackupUserCreatedFiles(); });
  ui::onMenuClick(mURestore, this, [] { RestoreUserCreatedFiles(); });
  ui::onMenuClick(mHI, this, [this] { OpenHelpTopic(1000); });
  ui::onMenuClick(mHScreen, this, [this] { OpenHelpTopic(3066); });
  ui::onMenuClick(mHA, this, [] { AboutScreen::instance()->showModal(); });
}

void InformationAdvisorScreen::onLoad() { LoadInfoAdvisor(); }

// The window is shown and pending events run first, and only then are the colours set and the
// first section opened.
void InformationAdvisorScreen::LoadInfoAdvisor() {
  keepWindowSize();
  // The screen shows over the work area before the rest of the load runs.
  show();
  raise();
  activateWindow();
  LetPendingEventsRun();
  RText1->setEditMenu(true);
  // All captions go back to the ordinary colour before the current tab and section are marked, so
  // no mark from an earlier visit is left.
  for (int i = 0; i < kTabCount; ++i) tab(i)->setForeColour(ui::kOtherCaptionColour);
  for (ui::CommandButton* b : SSCommand11) b->setForeColour(ui::kOtherCaptionColour);
  for (QRadioButton* o : SSOption1) ui::setHandPointer(o, true);
  SSCommand11[0]->setForeColour(ui::kCurrentCaptionColour);
  tab(kOwnTab)->setForeColour(ui::kCurrentCaptionColour);
  // ShowInfoSection does nothing when asked for the section that is already current. Without this
  // reset, a second load with section 0 current would skip the title and the text.
  CurrentInfoSection = kNoSection;
  SSCommand11[0]->press();
  LetPendingEventsRun();
}

void InformationAdvisorScreen::onActivate() {
  showDefaultPointer();
  LetPendingEventsRun();
}

void InformationAdvisorScreen::ShowInfoSection(int index) {
  ui::CommandButton* chosen = element(SSCommand11, index);
  // Turns away an index outside 0 to 2 and a click on the section already shown, which would
  // otherwise reload the text and lose the reader's place.
  if (!chosen || index == CurrentInfoSection) return;
  setWindowTitle(kCaption + QStringLiteral(" - ") + chosen->toolTip().trimmed());
  CurrentInfoSection = index;

  const QRect panel = designRect(SSPanel1);
  // The text box stays hidden while it is moved and refilled and is shown again at the end,
  // whichever section was chosen. In the other two sections it lies behind the panel on top.
  RText1->hide();
  QRect box = designRect(RText1);
  // The top margin is 1 percent of the panel: at the designed height of 9465 that is 94.65,
  // rounded to 95.
  box.moveTop(int(std::lround(0.01 * panel.height())));
  setDesignRect(RText1, box);

  for (ui::CommandButton* b : SSCommand11) {
    b->setForeColour(ui::kOtherCaptionColour);
    b->setBevelWidth(2);
  }
  chosen->setBevelWidth(0);
  chosen->setForeColour(ui::kCurrentCaptionColour);
  LetPendingEventsRun();

  switch (index) {
    case 0:
      SSPanel3->hide();
      SSPanel4->hide();
      // At the designed panel size the box becomes 9276 high and 10500 wide, which leaves the
      // right-hand 30 percent to the buttons and frames.
      box.setHeight(int(std::lround(0.98 * panel.height())));
      box.setWidth(int(std::lround(0.70 * panel.width())));
      setDesignRect(RText1, box);
      RText1->loadFile(ProgramFolder::filePath(ownershipFile(0)));
      break;
    case 1:
      SSPanel3->hide();
      SSPanel4->show();
      break;
    // Only index 2 arrives here, because element() has already turned away everything outside the
    // array.
    default:
      SSPanel4->hide();
      SSPanel3->show();
      break;
  }
  LetPendingEventsRun();
  RText1->show();
}

// The nine buttons share one handler: 4 and 8 serve the address box, and the others show the text
// that ownershipFile names.
void InformationAdvisorScreen::pressDocumentButton(int index) {
  if (index == 4) LaunchTypedAddress();
  else if (index == 8) ClearTypedAddress();
  else ShowOwnershipDocument(index);
}

void InformationAdvisorScreen::ShowOwnershipDocument(int index) {
  const QString file = ownershipFile(index);
  // This test also keeps the array access below in range, since only indexes from 0 to 7 have a
  // file name.
  if (file.isEmpty()) return;
  for (ui::CommandButton* b : SSCommand1) b->setEnabled(true);
  // The button of the text on show is disabled, after all the others have been given back.
  SSCommand1[size_t(index)]->setEnabled(false);
  RText1->setText(QString());
  RText1->loadFile(ProgramFolder::filePath(file));
  // The pressed button has just been disabled and cannot hold the focus, so it goes to button 0,
  // unless that is the one now disabled.
  if (SSCommand1[0]->isEnabled()) SSCommand1[0]->setFocus();
  LetPendingEventsRun();
  showDefaultPointer();
}

// Counts characters as typed, blanks included: "a.org/x" has 7 and leaves the button off,
// "a.org/xy" has 8 and turns it on. Whether the text is a usable address is decided only in
// LaunchTypedAddress.
void InformationAdvisorScreen::EnableAddressLauncher() { SSCommand1[4]->setEnabled(Text1->text().size() >= 8); }

void InformationAdvisorScreen::LaunchTypedAddress() {
  // The length is tested again here because ShowOwnershipDocument enables the launcher together
  // with the other buttons, whatever the box holds. Text that is too short and text that
  // readTypedAddress turns down end in the same message.
  const QString typed = Text1->text();
  // Only a web address or a PDF document on this computer is opened; nothing typed
  // reaches a shell.
  const std::optional<TypedAddress> target = typed.size() >= 8 ? readTypedAddress(typed) : std::nullopt;
  if (!target) {
    showNoValidAddress();
    return;
  }
  // The fully encoded form passes blanks and non-ASCII characters as percent codes, so the address
  // is plain ASCII.
  if (target->kind == TypedAddress::Kind::WebPage) OpenWebAddress(target->url.toString(QUrl::FullyEncoded));
  else OpenPdfDocument(target->path);
  showBusyPointer();
  Text1->setFocus();
  LetPendingEventsRun();
  showDefaultPointer();
}

void InformationAdvisorScreen::ClearTypedAddress() {
  Text1->clear();
  // Clearing a filled box already disables the launcher through textChanged. A box that was empty
  // sends no such signal, so the button is also disabled directly.
  SSCommand1[4]->setEnabled(false);
  Text1->setFocus();
  LetPendingEventsRun();
  showDefaultPointer();
}

void InformationAdvisorScreen::OpenFederalLink(int index) {
  if (index < 0 || index >= kFederalLinkCount) return;
  const QString address = federalLinks()[size_t(index)].address;
  if (address.trimmed().isEmpty()) return;
  showBusyPointer();
  OpenWebAddress(address);
  LetPendingEventsRun();
  showDefaultPointer();
}

void InformationAdvisorScreen::SelectStateResources(int index) {
  if (index < 0 || index >= kStateOptionCount) return;
  const StateResourceRow& row = stateResourceTable()[size_t(index)];
  SSPanel5->setCaption(QString());
  SSPanel5->setCaption(row.title);
  // The old addresses go before pending events run. A click handled there, on a button still
  // enabled for the previous state, finds a blank address and OpenStateLink ignores it.
  for (QString& a : StateLinkAddress) a.clear();
  // An empty caption in the new row means the default, so the defaults must be put back first;
  // otherwise the previous state's caption would stay.
  for (int i = 0; i < kStateLinkButtons; ++i) SSCommand5[size_t(i)]->setCaption(defaultStateLinkCaptions()[size_t(i)]);
  LetPendingEventsRun();
  StateLinkAddress = row.addresses;
  for (int i = 0; i < kStateLinkButtons; ++i) {
    if (!row.captions[size_t(i)].isEmpty()) SSCommand5[size_t(i)]->setCaption(row.captions[size_t(i)]);
  }
  // All four buttons go off before the ones with an address come on. A row with addresses only at
  // 0 and 2 ends with buttons 1 and 3 disabled.
  for (ui::CommandButton* b : SSCommand5) b->setEnabled(false);
  LetPendingEventsRun();
  for (int i = 0; i < kStateLinkButtons; ++i)
    SSCommand5[size_t(i)]->setEnabled(!StateLinkAddress[size_t(i)].trimmed().isEmpty());
}

void InformationAdvisorScreen::OpenStateLink(int index) {
  if (index < 0 || index >= kStateLinkButtons) return;
  // Takes a copy, so the address in use does not change if another state is chosen while events
  // run below. Before the first choice the entries are empty and the method returns.
  const QString address = StateLinkAddress[size_t(index)];
  if (address.trimmed().isEmpty()) return;
  showBusyPointer();
  OpenWebAddress(address.trimmed());
  LetPendingEventsRun();
  showDefaultPointer();
}

}  // namespace qm
