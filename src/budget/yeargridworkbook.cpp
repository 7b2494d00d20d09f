/*
 * Runs a screen that edits one year of figures at a time in a grid, with an input box that mirrors
 * the current cell. The constructor builds the controls, the print panel, the spelling checker and
 * the menus before it connects them; loading then sets up the year list and grid and opens today's
 * budget year, and activation places and shows the main panel. Opening and saving go through
 * readYear and writeYear, which the concrete screen supplies, while the configuration gives row
 * counts, limits and texts. Edits set YearChangedFlag, and the paths that would leave or replace
 * the year ask about saving when it is 1. TargetRow carries the clicked row to the delete and
 * insert commands, and the flags filling_, puttingInput_ and mirroring_ tell the change handlers
 * that the program, not the user, is writing.
 */
#include "budget/yeargridworkbook.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCursor>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>

#include "budget/budgetrules.h"
#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/print/printerfont.h"
#include "platform/spell/autoreplacelist.h"
#include "platform/spell/spellchecker.h"

namespace qm {

namespace {
const QColor kFocusColour(255, 255, 0);

// Works on a copy of the widget's palette and replaces just the Base role, so the other colours
// stay as they were.
void setBase(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Base, c);
  w->setPalette(pal);
}
}  // namespace

// ---- Input Box

YearGridInputBox::YearGridInputBox(int typingLimit, QWidget* parent) : QLineEdit(parent), limit_(typingLimit) {
  // A paste or a drop stops at the limit too.
  ui::limitEdits(this, typingLimit);
}

// Refuses a printable key that would take the text past the limit. Keys without printable text,
// such as Backspace, and Ctrl or Alt combinations go straight to QLineEdit, so editing and
// shortcuts still work in a full box.
void YearGridInputBox::keyPressEvent(QKeyEvent* e) {
  const QString typed = e->text();
  if (!typed.isEmpty() && typed.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // Selected text is subtracted because the typed key replaces it. With a limit of 10 and a full
    // box, one more character gives 11 and is refused; with 3 characters selected it gives 10 - 3
    // + 1 = 8 and passes.
    if (text().size() - selectedText().size() + typed.size() > limit_) {
      // Accepting the event without calling the base class swallows the key, so it is not passed
      // on to the parent widget.
      e->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

// The base class handles the focus first, so the slots on focusGained can replace the text of a
// box that already has its focus state.
void YearGridInputBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  emit focusGained();
}

void YearGridInputBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  emit focusLost();
}

// ---- Construction

YearGridWorkbook::YearGridWorkbook(const QString& name, QSize designTwips, YearGridConfig config)
    : Screen(name, designTwips), config_(std::move(config)) {
  setWindowTitle(config_.caption);
  createControls();
  createPrintPanel();
  // The checker is a child of the screen and is deleted with it. It has to exist before onLoad,
  // which fills its auto-replace list.
  VSSpell1 = new SpellChecker(SpellChecker::defaultDictionary(), this);
  VSSpell1->setObjectName(QStringLiteral("VSSpell1"));
  createMenus();
  // Comes last because it connects the controls, menu items and export panel that the calls above
  // have created.
  connectHandlers();
}

void YearGridWorkbook::createControls() {
  QWidget* c = client();
  const QFont sans(QStringLiteral("MS Sans Serif"), 8);
  Panel3D3 = place(new ui::Panel3D(c), QStringLiteral("Panel3D3"), QRect(60, 60, 11930, 8060));
  Panel3D3->setAccessibleName(config_.caption);
  Panel3D3->hide();  // until the first activation
  Panel3D5 = place(new ui::Panel3D(Panel3D3), QStringLiteral("Panel3D5"), QRect(105, 104, 11715, 430));
  Label1 = place(new ui::Label(Panel3D5), QStringLiteral("Label1"), QRect(165, 100, 1080, 255));
  Label1->setCaption(QStringLiteral("Select Year:"));
  Combo1 = place(new QComboBox(Panel3D5), QStringLiteral("Combo1"), QRect(1275, 60, 960, 315));
  Combo1->setEditable(true);
  // With NoInsert a typed year is not added to the list; EnterTypedYear decides what happens to
  // it.
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Label8 = place(new ui::Label(Panel3D5), QStringLiteral("Label8"), QRect(2505, 100, 880, 255));
  Label8->setCaption(QStringLiteral("Input Box:"));
  Text1 =
      place(new YearGridInputBox(config_.inputLimit, Panel3D5), QStringLiteral("Text1"), QRect(3405, 60, 1920, 315));
  Text1->setAccessibleName(QStringLiteral("Input Box"));
  ui::keepTo1252(Text1);
  Command7 = place(new ui::CommandButton(Panel3D5), QStringLiteral("Command7"), QRect(5900, 60, 1600, 311));
  Command7->setCaption(QStringLiteral("Copy (&Yr)"));
  Panel3D4 = place(new ui::Panel3D(Panel3D5), QStringLiteral("Panel3D4"), QRect(9900, 60, 1245, 311));
  Panel3D4->setBevelOuter(ui::Bevel::Inset);
  Panel3D4->setAccessibleName(QStringLiteral("Cell"));
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, Combo1, Label8, Text1, Command7, Panel3D4})
    setDesignFont(w, sans);

  // A hidden box of no size that serves as a colour sample: LoadYearGrid and InputBoxFocusLost
  // copy its white Base colour to the visible boxes.
  Text2 = place(new QLineEdit(c), QStringLiteral("Text2"), QRect(0, 0, 0, 0));
  Text2->hide();
  setBase(Text2, Qt::white);
  Label4 = place(new ui::Label(c), QStringLiteral("Label4"), QRect(0, 0, 0, 0));
  Label4->hide();
  Label4->setBackColour(QColor(192, 192, 192));

  VSGd1 = place(new GridControl(Panel3D3), QStringLiteral("VSGd1"), QRect(115, 525, 11655, 5860));
  VSGd1->setAccessibleName(config_.caption);
  setDesignFont(VSGd1, sans);
  // Column 0 is the fixed column, so the headings take columns 1 upwards and the grid needs one
  // column more than there are headings. The rows below get one extra in the same way for the
  // heading row 0.
  VSGd1->setCols(int(config_.headings.size()) + 1);
  VSGd1->setFixedRows(1);
  VSGd1->setFixedCols(1);
  VSGd1->setRows(config_.rows + 1);
  VSGd1->setEditable(GridEditKeyboardMouse);
  VSGd1->setHeadingClickSorts(true);
  VSGd1->setScrollTips(true);
  VSGd1->setHighlight(GridHighlight::Never);

  auto button = [&](const QString& name, const QString& caption, const QRect& r) {
    auto* b = place(new ui::CommandButton(Panel3D3), name, r);
    b->setCaption(caption);
    setDesignFont(b, sans);
    return b;
  };
  Command4 = button(QStringLiteral("Command4"), QStringLiteral("&Copy To Right"), QRect(200, 7440, 1800, 388));
  Command6 = button(QStringLiteral("Command6"), QStringLiteral("&Delete Row"), QRect(2100, 7440, 1800, 388));
  Command2 = button(QStringLiteral("Command2"), QStringLiteral("&Print Options"), QRect(4000, 7440, 1800, 388));
  Command5 = button(QStringLiteral("Command5"), QStringLiteral("&Save"), QRect(5900, 7440, 1700, 388));
  Command15 = button(QStringLiteral("Command15"), QStringLiteral("Spelling Chec&k"), QRect(7800, 7440, 1800, 388));
  Command3 = button(QStringLiteral("Command3"), QStringLiteral("E&xit "), QRect(9700, 7440, 2015, 388));

  StatusBar1 = place(new ui::Panel3D(c), QStringLiteral("StatusBar1"), QRect(0, 8010, 12150, 255));
  StatusBar1->setBevelOuter(ui::Bevel::Inset);

  // The export panel over the main area, hidden until opened.
  // The two panels that cover the main area keep their own size and fonts (their controls
  // stand at fixed places inside them): they are centred over the main panel, not scaled.
  SSPanel2 = new SpreadsheetExportPanel(SpreadsheetExportSettings::forScreen(config_.exportScreen), c);
  SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
  // The export panel works on this grid, so VSGd1 has to be created before this point.
  SSPanel2->setGrid(VSGd1);
  SSPanel2->hide();
  StatusBar1->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setDesignFont(StatusBar1, sans);
}

// Builds the three menus and the Help item. Entries that depend on the state of the grid start
// disabled or hidden and are set again by the Prepare methods when a menu opens.
void YearGridWorkbook::createMenus() {
  QMenuBar* bar = menuBar();
  mO = bar->addMenu(QStringLiteral("&Options"));
  mO->setObjectName(QStringLiteral("mO"));
  mODel = ui::addMenuItem(mO, QStringLiteral("&Delete Row"), QStringLiteral("mODel"));
  mOIn = ui::addMenuItem(mO, QStringLiteral("&Insert New Row"), QStringLiteral("mOIn"));
  mO->addSeparator();
  mOCopy = ui::addMenuItem(mO, QStringLiteral("&Copy"), QStringLiteral("mOCopy"));
  // PrepareOptionsPopup shows this item for the right-button menu when the first item cell holds
  // text; the handler on aboutToHide hides it again.
  mOCopy->setVisible(false);
  mOPrt = ui::addMenuItem(mO, QStringLiteral("&Print"), QStringLiteral("mOPrt"));
  mOS = ui::addMenuItem(mO, QStringLiteral("&Save"), QStringLiteral("mOS"));
  mOSpell = ui::addMenuItem(mO, QStringLiteral("Spelling Chec&k"), QStringLiteral("mOSpell"));
  mO->addSeparator();
  mOT = ui::addMenuItem(mO, QStringLiteral("&Totals For Year"), QStringLiteral("mOT"));
  mO->addSeparator();
  mOE = ui::addMenuItem(mO, QStringLiteral("E&xit"), QStringLiteral("mOE"));

  mE = bar->addMenu(QStringLiteral("&Edit"));
  mE->setObjectName(QStringLiteral("mE"));
  mECR = ui::addMenuItem(mE, QStringLiteral("&Copy Right"), QStringLiteral("mECR"));
  mECR->setEnabled(false);
  mECY = ui::addMenuItem(mE, QStringLiteral("Copy To Next &Year"), QStringLiteral("mECY"));
  mED = ui::addMenuItem(mE, QStringLiteral("&Delete Row"), QStringLiteral("mED"));
  mED->setEnabled(false);
  mE->addSeparator();
  mECopy = ui::addMenuItem(mE, QStringLiteral("Copy Budget to &Windows Clipboard"), QStringLiteral("mECopy"));
  mECopy->setEnabled(false);

  mU = bar->addMenu(QStringLiteral("&Utilities"));
  mU->setObjectName(QStringLiteral("mU"));
  mUBack = ui::addMenuItem(mU, QStringLiteral("&Backup Selected Year File to Disk"), QStringLiteral("mUBack"));
  mURestore = ui::addMenuItem(mU, QStringLiteral("&Restore Selected Year File from Disk"), QStringLiteral("mURestore"));
  mU->addSeparator();
  mUExport = ui::addMenuItem(mU, QStringLiteral("Export File in Excel/Spreadsheet Format"), QStringLiteral("mUExport"));

  // "&Help" is an item of the menu bar itself.
  mH = bar->addAction(QStringLiteral("&Help"));
  mH->setObjectName(QStringLiteral("mH"));
  setOptionsMenu(mO);
}

// Ties buttons and menu items to the same methods, so a command behaves alike from either place.
// It runs once, from the constructor; running it again would connect the handlers twice.
void YearGridWorkbook::connectHandlers() {
  connect(Command3, &ui::CommandButton::clicked, this, &YearGridWorkbook::ExitYearGrid);
  connect(Command5, &ui::CommandButton::clicked, this, &YearGridWorkbook::SaveCommand);
  connect(Command7, &ui::CommandButton::clicked, this, &YearGridWorkbook::CopyYearToNextYear);
  connect(Command4, &ui::CommandButton::clicked, this, &YearGridWorkbook::CopyCellToRight);
  connect(Command15, &ui::CommandButton::clicked, this, &YearGridWorkbook::SpellCheckGrid);
  ui::onMenuClick(mOSpell, this, [this] { SpellCheckGrid(); });
  connect(Command6, &ui::CommandButton::clicked, this, &YearGridWorkbook::DeleteGridRow);
  ui::onMenuClick(mOE, this, [this] {
    // Cleared before the exit so that the value 9 afterwards can come from this exit having gone
    // through. The delayed handler on aboutToHide reads it to decide whether to touch the menu.
    ExitChosenFlag = 0;
    ExitYearGrid();
  });
  ui::onMenuClick(mOS, this, [this] { SaveCommand(); });
  ui::onMenuClick(mODel, this, [this] { DeleteGridRow(); });
  ui::onMenuClick(mOIn, this, [this] { InsertGridRow(); });
  ui::onMenuClick(mECR, this, [this] { CopyCellToRight(); });
  ui::onMenuClick(mECY, this, [this] { CopyYearToNextYear(); });
  ui::onMenuClick(mED, this, [this] { DeleteGridRow(); });
  ui::onMenuClick(mUBack, this, [this] { BackupSelectedYearFile(); });
  ui::onMenuClick(mURestore, this, [this] { RestoreSelectedYearFile(); });
  ui::onMenuClick(mUExport, this, [this] { ShowSpreadsheetExport(); });
  connect(SSPanel2, &SpreadsheetExportPanel::closed, this, &YearGridWorkbook::CloseSpreadsheetExport);
  connect(mH, &QAction::triggered, this, [this] { OpenHelp(); });
  connect(mE, &QMenu::aboutToShow, this, &YearGridWorkbook::PrepareEditMenu);
  connect(mU, &QMenu::aboutToShow, this, &YearGridWorkbook::PrepareUtilitiesMenu);
  // PrepareOptionsPopup has already prepared the menu when popupOpen_ is set, so the work is done
  // here just for an opening from the menu bar.
  connect(mO, &QMenu::aboutToShow, this, [this] {
    if (!popupOpen_) PrepareOptionsMenu();
  });
  connect(mO, &QMenu::aboutToHide, this, [this] {
    if (!popupOpen_) return;
    // The guarded pointer turns null if the screen is deleted before the delayed call runs.
    QPointer<YearGridWorkbook> self(this);
    // After the chosen item has run; a screen that "E&xit" closed is not touched.
    QTimer::singleShot(0, [self] {
      if (!self) return;
      self->popupOpen_ = false;
      if (ExitChosenFlag == 0) self->mOCopy->setVisible(false);
      ExitChosenFlag = 0;
    });
  });

  // Year list.
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { SelectYearFromList(); });
  Combo1->installEventFilter(this);
  // An editable combo box takes its typing in an inner line edit, so the filter has to watch that
  // one too.
  if (Combo1->lineEdit()) Combo1->lineEdit()->installEventFilter(this);

  // Input Box.
  connect(Text1, &QLineEdit::textChanged, this, [this] { ApplyInputBoxRule(!puttingInput_); });
  connect(Text1, &YearGridInputBox::focusGained, this, &YearGridWorkbook::InputBoxFocusGained);
  connect(Text1, &YearGridInputBox::focusLost, this, &YearGridWorkbook::InputBoxFocusLost);

  // Grid.
  connect(VSGd1, &GridControl::editEnded, this, &YearGridWorkbook::ValidateAfterEdit);
  connect(VSGd1, &GridControl::editTextChanged, this, &YearGridWorkbook::MirrorEditorText);
  // A cell change marks the year as unsaved unless filling_ is set, which fillGrid and
  // LoadYearGrid do while they rebuild the grid.
  connect(VSGd1, &GridControl::cellChanged, this, [this](int, int) {
    if (!filling_) YearChangedFlag = 1;
  });
  connect(VSGd1, &GridControl::clicked, this, &YearGridWorkbook::GridClicked);
  // The cell positions are dropped; GridCellChanged needs just to know whether the user made the
  // move and reads the position from the grid.
  connect(VSGd1, &GridControl::currentCellChanged, this,
          [this](int, int, int, int, bool byUser) { GridCellChanged(byUser); });
  connect(VSGd1, &GridControl::keyReleased, this, &YearGridWorkbook::GridKeyReleased);
  connect(VSGd1, &GridControl::scrollTipWanted, this, &YearGridWorkbook::ShowScrollTip);
  connect(VSGd1, &GridControl::sorted, this, &YearGridWorkbook::TidyAfterSort);
  connect(VSGd1, &GridControl::rightButtonReleased, this, [this](QPoint at) { PrepareOptionsPopup(at); });

  // The right button over the screen's surfaces.
  const auto popup = [this](Qt::MouseButton b) {
    if (b == Qt::RightButton) PrepareOptionsPopup();
  };
  connect(this, &Screen::clientMouseReleased, this, popup);
  for (ui::Panel3D* p : {Panel3D3, Panel3D4, Panel3D5}) connect(p, &ui::Panel3D::mouseReleased, this, popup);
  for (ui::Label* l : {Label1, Label8}) connect(l, &ui::Label::mouseReleased, this, popup);
  for (ui::CommandButton* b : {Command2, Command3, Command4, Command5, Command6, Command7})
    connect(b, &ui::CommandButton::mouseReleased, this, popup);
  // A button of the grid's commands taking the focus empties the readout.
  for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command6, Command5}) w->installEventFilter(this);
}

// Watches the year list for focus and Enter, and three grid buttons for focus. Apart from Enter in
// the year list, events go on to the base class.
bool YearGridWorkbook::eventFilter(QObject* watched, QEvent* e) {
  const bool yearList = watched == Combo1 || (Combo1 && watched == Combo1->lineEdit());
  if (yearList && e->type() == QEvent::FocusIn) {
    const auto* f = static_cast<QFocusEvent*>(e);
    // The list and its text field are one control: a move between them is no new focus.
    if (f->reason() != Qt::PopupFocusReason && !Combo1->view()->isVisible()) {
      // The question waits until the focus change is finished, because a message box opened inside
      // the focus event would move the focus again in the middle of it. The guarded pointer covers
      // a screen deleted in the meantime.
      QTimer::singleShot(0, this, [self = QPointer<YearGridWorkbook>(this)] {
        if (self) self->AskSaveOnYearListFocus();
      });
    }
  } else if (yearList && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // The typed year is opened here; the list's own Enter would open it a second time.
      EnterTypedYear();
      return true;
    }
  } else if (e->type() == QEvent::FocusIn && (watched == Command4 || watched == Command6 || watched == Command5)) {
    Panel3D4->setCaption(QString());
  }
  return Screen::eventFilter(watched, e);
}

// ---- Load and activation

void YearGridWorkbook::onLoad() {
  // The checker's auto-replace pairs, once for the screen's opening.
  buildAutoReplaceList(*VSSpell1);
  LoadYearGrid();
}

// Brings the screen to its freshly loaded state: flags, year list, empty grid, print settings,
// then today's budget year. RestoreSelectedYearFile calls it again, so it must not depend on
// running just once.
void YearGridWorkbook::LoadYearGrid() {
  setWindowTitle(config_.caption);
  ResetYearGridState();
  Combo1->clear();
  // A listFirstYear above 0 lets the list start at a different year from firstYear, which
  // OpenYearFile uses to decide whether copying to the next year is offered.
  for (int y = config_.listFirstYear > 0 ? config_.listFirstYear : config_.firstYear; y <= config_.lastYear; ++y)
    Combo1->addItem(QString::number(y));
  filling_ = true;
  // Cutting the grid down to the heading row before growing it again drops the old data rows
  // instead of keeping their entries.
  VSGd1->setRows(1);
  VSGd1->setRows(config_.rows + 1);
  VSGd1->setCellText(0, 0, QString());
  for (int c = 0; c < int(config_.headings.size()); ++c) {
    VSGd1->setCellText(0, c + 1, config_.headings[c]);
    VSGd1->setFixedAlignment(c + 1, GridAlignment::CenterCenter);
  }
  filling_ = false;
  Command4->setEnabled(false);
  Command6->setEnabled(false);
  mED->setEnabled(false);
  preparePrintPanelAtLoad();
  afterLoad();
  // Source 0 opens today's budget year, whatever the combo box shows. It runs after afterLoad, so
  // a screen can finish its own set-up before the first year is read.
  OpenYearFile(0);
  setBase(Text1, Text2->palette().color(QPalette::Base));
  setBase(Combo1, Text2->palette().color(QPalette::Base));
  // The mask holds one & for each character allowed, so an itemLimit of 5 gives "&&&&&".
  VSGd1->setColumnEditMask(1, QString(config_.itemLimit, QLatin1Char('&')));
  // A lastMaskedColumn of 0 means that the amount mask runs to the last column of the grid.
  const int lastMasked = config_.lastMaskedColumn > 0 ? config_.lastMaskedColumn : VSGd1->cols() - 1;
  for (int c = 2; c <= lastMasked; ++c) VSGd1->setColumnEditMask(c, QString(config_.amountLimit, QLatin1Char('&')));
  // These print settings belong to the whole program, so underline and strikethrough left on
  // elsewhere are switched off here.
  programState().PrinterFontSettings.PrinterFontUnderline = false;
  programState().PrinterFontSettings.PrinterFontStrikethru = false;
}

// Forgets the open year, the unsaved mark and the remembered cells. Callers must settle unsaved
// changes first, because afterwards nothing shows that there were some.
void YearGridWorkbook::ResetYearGridState() {
  OpenYear.clear();
  YearChangedFlag = 0;
  YearFromListFlag = 0;
  SavedGridCol = 0;
  SavedGridRow = 0;
  // With keepTargetRow set, the last clicked row outlives a reload; DeleteGridRow checks it
  // against the rows the grid then has.
  if (!config_.keepTargetRow) TargetRow = 0;
  EditRow = 0;
  EditCol = 0;
}

void YearGridWorkbook::SizeGridColumns() {
  // Before the grid has a real width its design width is used, so the columns do not collapse to
  // zero.
  const int width = VSGd1->widthTwips() > 0 ? VSGd1->widthTwips() : designRect(VSGd1).width();
  for (int c = 0; c < VSGd1->cols() && c < int(config_.columnShares.size()); ++c)
    VSGd1->setColumnWidth(c, int(std::lround(width * config_.columnShares[size_t(c)])));
  VSGd1->setColumnAlignment(0, GridAlignment::LeftTop);
  for (int c = 2; c < VSGd1->cols(); ++c) VSGd1->setColumnAlignment(c, GridAlignment::RightCenter);
}

// Places and shows the main panel, then puts the current cell and the focus at their starting
// points. Needs the year loaded before it, since it moves to cell 1, 1.
void YearGridWorkbook::ArrangeOnActivation() {
  // The main panel centred on the calling screen's size (a negative top becomes 0).
  Screen* caller = callingScreen();
  const double w = caller ? caller->widthTwips() : widthTwips();
  const double h = caller ? caller->heightTwips() : heightTwips();
  const QRect r = designRect(Panel3D3);
  // The sizes above are those on screen, so they are divided by the scale to compare them with
  // design coordinates. A scale of zero or less counts as 1 to avoid dividing by zero.
  const double sx = scaleX() > 0 ? scaleX() : 1, sy = scaleY() > 0 ? scaleY() : 1;
  // With a calling screen of 12150 by 8265 twips at scale 1 and a panel of 11930 by 8060, the top
  // is 4132.5 - 4030 - 500, which is negative and becomes 0, and the left is 6075 - 5965 - 45 =
  // 65.
  const int top = std::max(0, int(std::lround(float(h / sy) / 2 - float(r.height()) / 2 - 500)));
  const int left = std::max(0, int(std::lround(float(w / sx) / 2 - float(r.width()) / 2 - 45)));
  const QSize d = designSize();
  // The position is also held inside the design area, so a large calling screen cannot push the
  // panel past the right or bottom edge. The 255 keeps the status bar's height free.
  setDesignRect(Panel3D3, QRect(std::min(left, std::max(0, d.width() - r.width())),
                                std::min(top, std::max(0, d.height() - r.height() - 255)), r.width(), r.height()));
  placePrintButtons();
  SizeGridColumns();
  showDefaultPointer();
  LetPendingEventsRun();
  Panel3D3->show();
  // Comes after the main panel has its new place, because the overlay panels are centred over its
  // geometry.
  fitOverlayPanels();
  StatusBar1->setCaption(QStringLiteral(" ") + config_.caption);
  VSGd1->setCurrentCell(1, 1);
  if (Command3->isEnabled()) Command3->setFocus();
}

// ---- Questions and leaving

QString YearGridWorkbook::saveQuestion() const {
  return QStringLiteral("Save changes made to ") + OpenYear + QLatin1Char(' ') + config_.fileNoun +
         QStringLiteral(" before Exiting?");
}

// Returns true when the caller may go on, either because the save succeeded or because the user
// gave up the changes. Cancel and a failed save both return false and leave YearChangedFlag set.
bool YearGridWorkbook::AskSaveWithCancel() {
  const int a = message(saveQuestion(), QuestionYesNoCancel, config_.questionTitle);
  if (a == AnswerYes) return SaveYearFile();
  if (a == AnswerNo) {
    YearChangedFlag = 0;
    return true;
  }
  return false;
}

bool YearGridWorkbook::askToSaveBeforeExit() { return AskSaveWithCancel(); }

void YearGridWorkbook::ExitYearGrid() {
  if (YearChangedFlag == 1 && !AskSaveWithCancel()) return;
  // Resetting first clears YearChangedFlag, so queryClose finds nothing unsaved and the user is
  // not asked a second time.
  ResetYearGridState();
  // Set before close() so that code running during the closing can see that it came from this
  // exit; it is taken back if the closing is refused.
  closedByExit_ = true;
  if (!close()) {
    closedByExit_ = false;
    return;
  }
  ExitChosenFlag = 9;
}

// Asks without a Cancel choice when the screen is closed with unsaved changes. Returning false
// keeps the screen open.
bool YearGridWorkbook::queryClose() {
  if (YearChangedFlag == 1) {
    const int a = message(saveQuestion(), QuestionYesNo,
                          config_.closeQuestionTitle.isEmpty() ? config_.caption : config_.closeQuestionTitle);
    // A save that failed keeps the screen open with its changes.
    if (a == AnswerYes && !SaveYearFile()) return false;
    YearChangedFlag = 0;
  }
  return true;
}

// Closes one layer for each press, from the top down: export panel, print panel, the screen's own
// panel, then the screen itself. An enlarged preview goes back to its normal size first, so
// leaving the print options from there takes two presses.
bool YearGridWorkbook::escapePressed() {
  if (SSPanel2->isVisible()) {
    CloseSpreadsheetExport();
    return true;
  }
  // The print panel lies over the screen's own panels (the totals it prints).
  if (SSPanel80->isShown()) {
    if (SSPanel80->isEnlarged()) SSPanel80->TogglePreviewSize();
    else SSPanel80->ExitPrintOptions();
    return true;
  }
  if (closeOwnPanel()) return true;
  ExitYearGrid();
  return true;
}

void YearGridWorkbook::OpenHelp() { OpenHelpTopic(currentHelpTopic()); }

// ---- Year file and year list

QString YearGridWorkbook::todaysYear() const { return budget::todaysBudgetYear(today()); }

// Replaces the data rows with the texts a function returns for row and column, both counted from
// 1. A negative row count means the configured number, and an empty function leaves the rows
// blank.
void YearGridWorkbook::fillGrid(const std::function<QString(int, int)>& text, int rows) {
  if (rows < 0) rows = config_.rows;
  filling_ = true;
  // Dropping to the heading row is what clears the old entries: empty texts are skipped below, so
  // a leftover cell would not be overwritten.
  VSGd1->setRows(1);
  VSGd1->setRows(rows + 1);
  if (text) {
    const GridFill fill(VSGd1);
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c < VSGd1->cols(); ++c) {
        const QString t = text(r, c);
        if (!t.isEmpty()) VSGd1->setCellText(r, c, t);
      }
  }
  filling_ = false;
}

void YearGridWorkbook::showYearInList(const QString& year) {
  // The list's current item follows the text: an editable list whose text differs from its
  // current item opens that year again when it loses the focus.
  const int index = Combo1->findText(year);
  // A year outside the list has no item, and then just the text is set. Setting the index from
  // code does not emit activated, so this does not open the year again.
  if (index >= 0) Combo1->setCurrentIndex(index);
  Combo1->setEditText(year);
}

// Opens the year shown in the combo box for source 1 and today's budget year for other values. It
// replaces the grid without asking, so callers deal with unsaved changes before they come here.
void YearGridWorkbook::OpenYearFile(int source) {
  showBusyPointer();
  {
    // Without the block, clearing the box would run ApplyInputBoxRule, which would write the empty
    // text into the current cell.
    const QSignalBlocker block(Text1);
    Text1->clear();
  }
  if (source == 1) {
    OpenYear = Combo1->currentText().trimmed();
  } else {
    OpenYear = todaysYear();
    showYearInList(OpenYear);
  }
  // A year that cannot be read becomes an empty grid with cleared figures, ready for new entries
  // under that year.
  if (!readYear(OpenYear)) {
    fillGrid({});
    clearYearFigures();
  }
  Panel3D4->setCaption(QStringLiteral("C1:R1"));
  VSGd1->setCurrentCell(1, 1);
  const double v = fmt::val(OpenYear);
  Command7->setVisible(v >= config_.firstYear && v <= config_.lastYear);
  // Cleared after the reading and the cell moves, so that what they marked does not count as a
  // change by the user.
  YearChangedFlag = 0;
  showDefaultPointer();
}

// Writes the open year and tells whether that worked. On failure YearChangedFlag keeps its value,
// so the changes are still asked about later.
bool YearGridWorkbook::SaveYearFile() {
  const WriteResult r = writeYear(OpenYear);
  // The current cell ends up in the bottom right corner whether or not the write worked; a caller
  // that wants the user's place back has to remember it first.
  VSGd1->setCurrentCell(dataRows(), VSGd1->cols() - 1);
  if (!r) {
    showDefaultPointer();
    message(saveFailedText(OpenYear), CriticalOk, config_.questionTitle);
    return false;
  }
  YearChangedFlag = 0;
  return true;
}

void YearGridWorkbook::SaveCommand() {
  showBusyPointer();
  // SaveYearFile moves the current cell, so the position is kept here and restored after the save.
  RememberGridCell();
  SaveYearFile();
  VSGd1->setCurrentCell(SavedGridRow, SavedGridCol);
  VSGd1->setFocus();
  showDefaultPointer();
}

void YearGridWorkbook::CopyYearToNextYear() {
  // The year after the open one, for use in the messages: 2024 gives 2025. copyYear receives the
  // open year itself.
  const QString next = QString::number(qint64(fmt::val(OpenYear)) + 1);
  const int a = message(QStringLiteral("Copy ") + OpenYear + QStringLiteral(" file to ") + next + QLatin1Char('?'),
                        QuestionYesNoDefaultNo, QStringLiteral("Copy Year"));
  if (a == AnswerYes) {
    bool copied = false;
    const WriteResult r = copyYear(OpenYear, &copied);
    if (!r) message(copyFailedText(OpenYear, next), CriticalOk, QStringLiteral("Copy Year"));
  }
  VSGd1->setFocus();
}

void YearGridWorkbook::SelectYearFromList() {
  // Changes still unsaved (the question on entering the list was cancelled) are asked
  // about again; Cancel keeps the open year.
  if (YearChangedFlag == 1 && !AskSaveWithCancel()) {
    // The combo box already shows the newly picked year, so the text goes back to the year that is
    // still open.
    showYearInList(OpenYear);
    return;
  }
  showBusyPointer();
  YearFromListFlag = 1;
  YearChangedFlag = 0;
  // Source 1 makes OpenYearFile take the year from the combo box, where the selection has just put
  // it.
  OpenYearFile(1);
  Command2->setEnabled(true);
  Command5->setEnabled(true);
  Command7->setEnabled(true);
  showDefaultPointer();
}

// Runs when the year list gets the focus, before another year is picked. Cancel leaves the changes
// marked, so SelectYearFromList or EnterTypedYear asks again if a year is then chosen.
void YearGridWorkbook::AskSaveOnYearListFocus() {
  if (YearChangedFlag == 1) {
    const int a = message(saveQuestion(), QuestionYesNoCancel, config_.questionTitle);
    if (a == AnswerCancel) return;
    // A failed save leaves the year marked as changed, so picking another year brings the question
    // up once more.
    if (a == AnswerYes) SaveYearFile();
    else YearChangedFlag = 0;
  }
  // The copy and delete commands go off while the user is in the year list; GridCellChanged turns
  // them on again when the user moves in the grid.
  Command4->setEnabled(false);
  Command6->setEnabled(false);
  mED->setEnabled(false);
  Panel3D4->setCaption(QString());
}

// Opens the year typed in the list box after Enter. Unsaved changes are settled before the text is
// checked, and a text that is no valid year puts the open year back in the box.
void YearGridWorkbook::EnterTypedYear() {
  if (YearChangedFlag == 1 && !AskSaveWithCancel()) {
    showYearInList(OpenYear);
    return;
  }
  YearChangedFlag = 0;
  YearFromListFlag = 1;
  const std::optional<QString> year = budget::typedYear(Combo1->currentText());
  if (!year) {
    message(QStringLiteral("Please enter a four-digit year."), InformationOk, QStringLiteral("Select Year"));
    showYearInList(OpenYear);
    return;
  }
  // Has to come before OpenYearFile(1), which reads the year back from the combo box; this way it
  // reads the checked year and not the raw typing.
  showYearInList(*year);
  OpenYearFile(1);
}

void YearGridWorkbook::PrepareUtilitiesMenu() {}

void YearGridWorkbook::fitOverlayPanels() {
  // Over the main panel's area, centred when the window is larger than the design.
  const QRect area = Panel3D3 ? Panel3D3->geometry() : client()->rect();
  for (QWidget* w : std::initializer_list<QWidget*>{SSPanel2, SSPanel80}) {
    if (!w) continue;
    const QSize size = w->size();
    const int x = std::max(0, area.x() + (area.width() - size.width()) / 2);
    const int y = std::max(0, area.y() + (area.height() - size.height()) / 2);
    // Keeps the panel inside the client area on the right and at the bottom. A panel larger than
    // the client area goes to 0, so its top left corner stays visible.
    w->move(std::min(x, std::max(0, client()->width() - size.width())),
            std::min(y, std::max(0, client()->height() - size.height())));
  }
}

void YearGridWorkbook::ShowSpreadsheetExport() {
  // The proposed file name is the configured prefix, the year and the extension; for 2024 it ends
  // in "2024.xls".
  SSPanel2->ShowSpreadsheetExport(config_.exportPrefix + OpenYear.trimmed() + QStringLiteral(".xls"));
  fitOverlayPanels();
  SSPanel2->raise();
  StatusBar1->setCaption(QStringLiteral(" Export File in Excel/Spreadsheet Format"));
}

void YearGridWorkbook::CloseSpreadsheetExport() {
  SSPanel2->hide();
  StatusBar1->setCaption(QStringLiteral(" ") + config_.caption);
}

// Hands the open year to the backup and then reads it again. If the user answered No to saving,
// the flag is 0 and the reload replaces the discarded edits with what the file holds.
void YearGridWorkbook::BackupSelectedYearFile() {
  if (YearChangedFlag == 1 && !AskSaveWithCancel()) return;
  programState().BackupYear = qint16(fmt::val(OpenYear));
  BackupRestoreHandOff(config_.backupCode, int(fmt::val(OpenYear)));
  // The open year again, unless something unsaved is on screen.
  if (YearChangedFlag == 0) {
    showYearInList(OpenYear);
    OpenYearFile(1);
  }
}

// Hands the open year to the restore and then loads the screen afresh. Since LoadYearGrid opens
// with source 0, the screen ends on today's budget year, even if another one was restored.
void YearGridWorkbook::RestoreSelectedYearFile() {
  if (YearChangedFlag == 1 && !AskSaveWithCancel()) return;
  programState().BackupYear = qint16(fmt::val(OpenYear));
  // The restore code is the one directly after the screen's backup code.
  BackupRestoreHandOff(config_.backupCode + 1, int(fmt::val(OpenYear)));
  // The whole load again, as a fresh load leaves the screen.
  LoadYearGrid();
  ArrangeOnActivation();
}

// ---- Grid editing

void YearGridWorkbook::RememberGridCell() {
  SavedGridCol = VSGd1->col();
  SavedGridRow = VSGd1->row();
}

void YearGridWorkbook::ShowCellReadout() {
  // The column comes first: column 3 of row 12 shows as "C3:R12".
  Panel3D4->setCaption(QStringLiteral("C%1:R%2").arg(VSGd1->col()).arg(VSGd1->row()));
}

// Copying to the right makes no sense in the item column or in the last month column.
// CopyCellToRight refuses the same two cases, so both conditions have to change together.
void YearGridWorkbook::EnableCopyRight() {
  const bool on = VSGd1->col() != 1 && VSGd1->col() != config_.lastMonthColumn;
  Command4->setEnabled(on);
  mECR->setEnabled(on);
}

// Checks and formats an amount after the cell's editor closes. Item texts in column 1 and the
// heading row are left as typed.
void YearGridWorkbook::ValidateAfterEdit(int row, int col) {
  if (col > 1 && row >= 1) {
    VSGd1->setCurrentCell(row, col);
    double v = budget::leadingNumber(VSGd1->cellText(row, col));
    // Zero and negative results count as invalid too: the message appears and the cell is blanked
    // below.
    if (v <= 0)
      message(QStringLiteral("Cell entries must be numbers only!"), InformationOk,
              QStringLiteral("Invalid Cell Entry"));
    // The test is for at least one cent above the cap, and the 1e-9 absorbs rounding in binary
    // fractions. With a cap of 999.99 the threshold is just under 1000.00, so 999.99 passes and
    // 1000.00 is replaced by the cap.
    if (v >= config_.amountCap + 0.01 - 1e-9) {
      message(config_.amountCapMessage, InformationOk, QStringLiteral("Invalid Cell Entry"));
      v = fmt::val(config_.amountCapText);
    }
    VSGd1->setCellText(row, col, v <= 0 ? QString() : fmt::formatNumber(v, config_.amountPattern));
    recalculate();
  }
  // MirrorEditorText noted the cell being edited; the current cell goes back to it. Both values
  // are 0 until text has been typed in an editor, and then the cell stays where it is.
  if (EditRow >= 1 && EditCol >= 1) VSGd1->setCurrentCell(EditRow, EditCol);
}

// Follows the typing in an open cell editor into the input box. mirroring_ keeps ApplyInputBoxRule
// from writing the same text back into the cell.
void YearGridWorkbook::MirrorEditorText(const QString& text) {
  mirroring_ = true;
  putInputText(text);
  mirroring_ = false;
  YearChangedFlag = 1;
  EditRow = VSGd1->row();
  EditCol = VSGd1->col();
}

// Puts a cell's text in the input box on behalf of the program. puttingInput_ switches off the
// comma rule for typing, which would cut a formatted amount such as 1,250.00 down to 1.
void YearGridWorkbook::putInputText(const QString& text) {
  puttingInput_ = true;
  // Setting an equal text does not emit textChanged, so the rule is called directly in that case.
  if (Text1->text() == text) ApplyInputBoxRule(false);  // the rule runs at every put
  else Text1->setText(text);
  puttingInput_ = false;
}

// Runs on changes of the input box: cuts typed commas, holds amounts to the cap and copies the
// text to the current cell. It also marks the year as changed, so callers that merely show a cell
// have to put the flag back themselves.
void YearGridWorkbook::ApplyInputBoxRule(bool typed) {
  QString t = Text1->text();
  if (typed) {
    // The text is cut at the first comma: "12,5" becomes "12", and a comma in front empties the
    // box. Changing the text runs this method again through textChanged, and that inner run does
    // the remaining steps, hence the returns.
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma == 0) {
      Text1->clear();  // runs the rule again
      return;
    }
    if (comma > 0) {
      Text1->setText(t.left(comma));  // runs the rule again
      // Puts the cursor at the end with nothing selected, so typing carries on after the kept
      // digits.
      Text1->end(false);
      return;
    }
  }
  const int col = VSGd1->col();
  const int row = VSGd1->row();
  // The same threshold as in ValidateAfterEdit, so an amount gets the same cap from the box as
  // from the cell editor.
  if (col > 1 && budget::leadingNumber(t) >= config_.amountCap + 0.01 - 1e-9) {
    t = config_.amountCapText;
    {
      // Blocked so that the capped text does not start a second run; the write to the cell below
      // uses t, which already holds the cap.
      const QSignalBlocker block(Text1);
      Text1->setText(t);
    }
    SoundBeep();
  }
  // While the cell's editor is open the editor holds the text and commits it when the edit
  // ends; writing the cell now would put the formatted text back into the open editor.
  if (row >= 1 && col >= 1 && row <= dataRows() && !mirroring_ && !VSGd1->isEditing()) {
    // Item names go in as typed, amounts in the configured pattern. The box itself keeps the
    // unformatted text while the user types.
    VSGd1->setCellText(row, col, col == 1 ? t : budget::applyPattern(t, config_.amountPattern));
  }
  YearChangedFlag = 1;
}

void YearGridWorkbook::InputBoxFocusGained() {
  VSSpell1->setWindow(Text1);
  // Keeps the cell marked in the grid while the typing happens in the box.
  VSGd1->setHighlight(GridHighlight::Always);
  // Loads the current cell, so that typing starts from its text and not from an earlier cell's.
  putInputText(VSGd1->text());
  setBase(Text1, kFocusColour);
}

void YearGridWorkbook::InputBoxFocusLost() {
  VSGd1->setHighlight(GridHighlight::Never);
  setBase(Text1, Text2->palette().color(QPalette::Base));
}

// A click in one of the columns listed in clickToFirstColumn moves to the item column of that row
// and ends there, without changing TargetRow.
void YearGridWorkbook::GridClicked() {
  for (int c : config_.clickToFirstColumn)
    if (VSGd1->col() == c) {
      VSGd1->setCurrentCell(VSGd1->row(), 1);
      return;
    }
  ShowCellReadout();
  EnableCopyRight();
  // This row is the one DeleteGridRow and InsertGridRow act on, even after the current cell has
  // moved elsewhere.
  TargetRow = VSGd1->row();
  putInputText(VSGd1->text());
}

// Moves made by the program are ignored, since opening, saving and deleting also set the current
// cell and must not enable the row commands.
void YearGridWorkbook::GridCellChanged(bool byUser) {
  if (!byUser) return;
  Command4->setEnabled(true);
  Command6->setEnabled(true);
  mED->setEnabled(true);
  ShowCellReadout();
  // Corrects the enabling above for the item column and the last month column, where there is
  // nothing to copy to the right.
  EnableCopyRight();
}

void YearGridWorkbook::GridKeyReleased(int key, Qt::KeyboardModifiers modifiers) {
  // While an editor is open, MirrorEditorText keeps the box up to date.
  if (VSGd1->isEditing()) return;
  // A release that leaves the cell as it was and the box as it was, or that ends an Alt
  // shortcut (Alt+S saving from the grid), changes nothing of the year and does not mark it.
  const int wasChanged = YearChangedFlag;
  const QString boxBefore = Text1->text();
  const QString cellBefore = VSGd1->text();
  putInputText(cellBefore);
  const bool shortcutKey = (modifiers & Qt::AltModifier) || key == Qt::Key_Alt;
  // putInputText marks the year as changed at each call. The earlier value comes back when the
  // cell's text came through unaltered and either the box did not change or the key belonged to an
  // Alt shortcut.
  if (VSGd1->text() == cellBefore && (Text1->text() == boxBefore || shortcutKey)) YearChangedFlag = wasChanged;
  ShowCellReadout();
  EnableCopyRight();
}

void YearGridWorkbook::ShowScrollTip(int row) {
  // Row 12 with the item Rent gives " Row 12: Rent ".
  VSGd1->setScrollTipText(QStringLiteral(" Row ") + QString::number(row) + QStringLiteral(": ") + cell(row, 1) +
                          QStringLiteral(" "));
}

// Puts the rows in their final order after an ascending sort on a heading; for other orders it
// just checks the number of rows.
void YearGridWorkbook::TidyAfterSort(int col, GridSortOrder order) {
  if (order == GridSortOrder::Ascending) {
    YearChangedFlag = 1;
    const int last = dataRows();
    if (col == 1) VSGd1->setCurrentCell(1, 1);
    // The rows go to their places in one step: moving them one at a time is quadratic.
    QStringList items;
    items.reserve(last);
    for (int r = 1; r <= last; ++r) items << cell(r, 1);
    // The item texts are collected before anything moves, because the new order is worked out from
    // the rows as the sort left them.
    VSGd1->reorderRows(budget::afterSortOrder(items, col == 1));
  }
  if (!config_.growingRows && VSGd1->rows() != config_.rows + 1) VSGd1->setRows(config_.rows + 1);
}

// Copies the current amount into the remaining months of its row, overwriting what stands there.
void YearGridWorkbook::CopyCellToRight() {
  const int c0 = VSGd1->col();
  const int last = config_.lastMonthColumn;
  if (c0 <= 1 || c0 == last) return;
  RememberGridCell();
  const int row = VSGd1->row();
  // Each cell is taken from its left neighbour, so the first value travels along the row. From
  // column 5 with a last month column of 13, it fills columns 6 to 13.
  for (int c = c0; c < last; ++c) VSGd1->setCellText(row, c + 1, VSGd1->cellText(row, c));
  recalculate();
}

// Asks before deleting the row last clicked and colours it red during the question, so the user
// sees which one is meant.
void YearGridWorkbook::DeleteGridRow() {
  // A row of a year opened since the click, that the grid no longer holds, is left alone.
  if (TargetRow < 1 || TargetRow > dataRows()) return;
  const int target = TargetRow;
  const int last = VSGd1->cols() - 1;
  VSGd1->setCellBackColour(target, 1, last, QColor(255, 0, 0));
  const int a = message(QStringLiteral("Do you really want to delete this row?"), QuestionYesNoCancelDefaultNo,
                        QStringLiteral("Delete Row"));
  if (a == AnswerYes) {
    YearChangedFlag = 1;
    VSGd1->removeRow(target);
    // A grid with a fixed number of rows gets a row back at the bottom for the one removed; a
    // growing grid stays one shorter.
    if (!config_.growingRows) VSGd1->setRows(config_.rows + 1);
    VSGd1->setHighlight(GridHighlight::Never);
    Command6->setEnabled(false);
    mODel->setEnabled(false);
    recalculate();
  }
  // Runs for each answer, so a refused delete does not leave the row red.
  VSGd1->setCellBackColour(target, 1, last, QColor());
  // The delete command stays off until the user moves in the grid again, which guards against a
  // second delete by repeated clicks.
  Command6->setEnabled(false);
  mODel->setEnabled(false);
  VSGd1->setHighlight(GridHighlight::Never);
  VSGd1->setCurrentCell(1, 1);
  Command3->setFocus();
}

// Inserts an empty row at the row last clicked. A growing grid gets longer up to maxRows, while a
// fixed grid can take the row just when its last row is empty.
void YearGridWorkbook::InsertGridRow() {
  if (TargetRow < 1) return;
  if (config_.growingRows) {
    if (TargetRow > VSGd1->rows()) return;
    if (dataRows() >= config_.maxRows) {
      message(config_.insertLimitMessage, InformationOk, QStringLiteral("Insert Row"));
      return;
    }
    VSGd1->insertRow(TargetRow);
    VSGd1->setCurrentCell(TargetRow, std::max(1, VSGd1->col()));
    VSGd1->setHighlight(GridHighlight::Never);
    YearChangedFlag = 1;
    return;
  }
  const int last = config_.rows;
  // The last row is pushed out by the insertion, so a text in one of its cells stops the command
  // before anything moves.
  for (int c = 1; c < VSGd1->cols(); ++c) {
    if (!VSGd1->cellText(last, c).trimmed().isEmpty()) {
      message(QStringLiteral("Row %1 holds an entry: inserting a row would push it off the %2.\rDelete a row first.")
                  .arg(last)
                  .arg(config_.fileNoun),
              InformationOk, QStringLiteral("Insert Row"));
      return;
    }
  }
  VSGd1->insertRow(TargetRow);
  // Cuts the grid back to its fixed length. With 500 rows, an insertion moves row 500 to 501, and
  // the 501 rows counted with the heading end at row 500 again.
  VSGd1->setRows(last + 1);
  VSGd1->setCurrentCell(TargetRow, std::max(1, VSGd1->col()));
  VSGd1->setHighlight(GridHighlight::Never);
  YearChangedFlag = 1;
}

// The first item cell stands for the whole grid here: if it is empty, there is taken to be nothing
// to copy.
void YearGridWorkbook::PrepareEditMenu() { mECopy->setEnabled(!cell(1, 1).isEmpty()); }

// The menu follows the Delete Row button, so the methods that switch that button do not need to
// know about these two entries.
void YearGridWorkbook::PrepareOptionsMenu() {
  mODel->setEnabled(Command6->isEnabled());
  mOIn->setEnabled(Command6->isEnabled());
}

// Opens the options menu for the right button, at the given point or at the mouse. The current
// cell moves to 1, 1, but TargetRow stays, so Delete and Insert still act on the clicked row.
void YearGridWorkbook::PrepareOptionsPopup(std::optional<QPoint> at) {
  PrepareOptionsMenu();
  VSGd1->setCurrentCell(1, 1);
  mOCopy->setVisible(!cell(1, 1).isEmpty());
  // Has to be set before popup(), which emits aboutToShow; the handlers there tell this opening
  // from one by the menu bar through the flag.
  popupOpen_ = true;
  mO->popup(at.value_or(QCursor::pos()));
}

// ---- Printing

namespace {
// The panel over the main area (twips) and its preview; the panel's own column stands right
// of the preview.
constexpr QSize kPrintPanelSize(11760, 7890);
const QRect kPreviewRect(105, 105, 8190, 7680);
// The left edge, in twips, for the column of print controls: 165 right of the preview's edge at
// 105 + 8190 = 8295.
constexpr int kColumnLeft = 8460;
}  // namespace

// Builds the print panel and its options, then moves the column of controls beside the preview and
// closes up its rows to fit the height. The options must be added before the controls are
// collected, or they would stay at their old places.
void YearGridWorkbook::createPrintPanel() {
  PrintPreviewPanel::Settings ps;
  ps.exitCaption = QStringLiteral("&Exit Print Options");
  ps.printerFontButton = true;
  ps.fontRecords = config_.printerFontRecords;
  ps.guideLinesRecord = config_.guideLinesRecord;
  ps.enlargedLeft = 90;
  ps.enlargedWidthReduction = 115;
  ps.autoSize = true;
  ps.autoSizeLength = config_.autoSizeLength;
  ps.designSize = kPrintPanelSize;
  ps.previewRect = kPreviewRect;
  // Built before it joins the screen, so that its fonts start from the program's font.
  SSPanel80 = new PrintPreviewPanel(ps);
  SSPanel80->setParent(client());
  SSPanel80->setObjectName(QStringLiteral("SSPanel80"));
  SSPanel80->hide();

  // Placed in the panel's own coordinates, where the column starts at 11400; the shift further
  // down moves it left together with the other controls.
  SSFrame80_2 = SSPanel80->addOptionsFrame(2, QStringLiteral("Print Options"), QRect(11400, 720, 3240, 1260));
  const QString options[3] = {QStringLiteral("Print All Gridlines"), QStringLiteral("No Horizontal lines after Items"),
                              QStringLiteral("No Gridlines")};
  for (int i = 0; i < 3; ++i) {
    SSOption83[size_t(i)] = new QRadioButton(options[i], SSFrame80_2);
    SSOption83[size_t(i)]->setObjectName(QStringLiteral("SSOption83(%1)").arg(i));
    SSPanel80->place(SSOption83[size_t(i)], QRect(120, 270 + 300 * i, 3060, 255));
    // The signal clicked comes from the user and not from setChecked, so the default set from code
    // does not lay out a printout.
    connect(SSOption83[size_t(i)], &QRadioButton::clicked, this, [this, i] { SetGridlineOption(i); });
  }
  SSOption83[0]->setChecked(true);
  SSCheck1 = new QCheckBox(QStringLiteral("Print Graph"), SSPanel80);
  SSCheck1->setObjectName(QStringLiteral("SSCheck1"));
  SSPanel80->place(SSCheck1, QRect(11520, 2100, 3000, 300));
  SSCheck1->setChecked(true);
  SSCheck1->hide();
  connect(SSCheck1, &QCheckBox::clicked, this, [this] { layOutPrintout(1); });

  // The panel's column moved to the right of this copy's narrower preview and fitted to its
  // height: the rows keep their heights and the gaps between them shrink.
  const int shift = SSPanel80->toPixelsX(11400 - kColumnLeft);
  std::map<int, std::vector<QWidget*>> byTop;
  for (QWidget* w : SSPanel80->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // The preview and its two buttons are not part of the column; the buttons are placed over the
    // preview at the end.
    if (w == &SSPanel80->preview() || w == SSPanel80->enlargeButton() || w == SSPanel80->autoSizeButton()) continue;
    byTop[w->y()].push_back(w);
  }
  // Controls whose tops lie within a few pixels stand in one row (a label and its box).
  std::map<int, std::vector<QWidget*>> rows;
  // Far above the panel, so that the first control starts a row of its own.
  int rowTop = -1000;
  for (const auto& [y, ws] : byTop) {
    // Tops are compared with the first top of the row, not with the previous control. With a
    // tolerance of 8 pixels, tops of 100, 104 and 130 give a row at 100 with two controls and one
    // at 130.
    if (y - rowTop > SSPanel80->toPixelsY(120)) rowTop = y;
    for (QWidget* w : ws) rows[rowTop].push_back(w);
  }
  int heights = 0, top = -1, bottom = 0;
  for (const auto& [y, ws] : rows) {
    int h = 0;
    for (QWidget* w : ws) h = std::max(h, w->height());
    heights += h;
    if (top < 0) top = y;
    bottom = std::max(bottom, y + h);
  }
  const int limit = SSPanel80->toPixelsY(kPrintPanelSize.height() - 100);
  // The share of the gaps that fits once the row heights are taken off. With top 50, bottom 650,
  // heights 400 and limit 500, it is (500 - 50 - 400) / (650 - 50 - 400) = 0.25. Without gaps to
  // shrink, the factor is 1.
  double gaps = bottom - top - heights > 0 ? double(limit - top - heights) / (bottom - top - heights) : 1;
  // At most 1, so the rows are not spread out when there is room to spare, and not below 0, which
  // would make them overlap.
  gaps = std::clamp(gaps, 0.0, 1.0);
  // The new tops of the rows with the gaps shrunk by a factor; the lowest bottom reached.
  const auto arrange = [&](double factor, std::vector<int>* tops) {
    int lastBottom = top;
    for (const auto& [oldY, ws] : rows) {
      int h = 0;
      for (QWidget* w : ws) h = std::max(h, w->height());
      // The gap is measured from the new bottom above, so it grows as the rows close up. At factor
      // 0.25, rows 100 high at 50, 250 and 450 go to 50, 175 and 318: the last gap counts as 175
      // and not 100. The total can therefore pass the limit, which is why the factor is lowered in
      // steps below.
      const int y = lastBottom + std::max(0, int((oldY - lastBottom) * factor));
      // The trial runs pass a null pointer and need just the returned bottom; the final run
      // collects the tops.
      if (tops) tops->push_back(y);
      lastBottom = std::max(lastBottom, y + h);
    }
    return lastBottom;
  };
  while (gaps > 0.05 && arrange(gaps, nullptr) > limit) gaps -= 0.05;
  std::vector<int> tops;
  arrange(gaps, &tops);
  size_t i = 0;
  for (const auto& [oldY, ws] : rows) {
    // The offset inside the row is kept, so a label stays level with its box. The map is walked in
    // the same order as in arrange, so tops[i] belongs to this row.
    for (QWidget* w : ws) w->move(w->x() - shift, tops[i] + (w->y() - oldY));
    ++i;
  }
  // The preview ends at 8295, which puts Auto Size at 6295 and Enlarge at 7295, side by side up to
  // its right edge.
  const int right = kPreviewRect.x() + kPreviewRect.width();
  if (ui::CommandButton* b = SSPanel80->autoSizeButton()) SSPanel80->place(b, QRect(right - 2000, 115, 1000, 250));
  if (ui::CommandButton* b = SSPanel80->enlargeButton()) SSPanel80->place(b, QRect(right - 1000, 115, 1000, 250));

  connect(SSPanel80, &PrintPreviewPanel::relayRequested, this, &YearGridWorkbook::RelayPrintout);
  connect(SSPanel80, &PrintPreviewPanel::exited, this, &YearGridWorkbook::LeavePrintOptions);
}

void YearGridWorkbook::preparePrintPanelAtLoad() {
  // Tells handlers such as SetGridlineOption that settings are being restored, so they do not lay
  // out a printout.
  SSPanel80->setLoadingSettings(true);
  SSPanel80->restoreGuideLines();
  SSPanel80->setLoadingSettings(false);
  SSPanel80->layout().setOrientation(QPageLayout::Portrait);
  SSPanel80->layout().setMargins(0, 100, 0, 100);
  SSPanel80->showOrientation();
  // Set by hand together with the button below, because setChecked does not emit the clicked
  // signal that would otherwise set it.
  GridlineOption = 0;
  SSOption83[0]->setChecked(true);
  SSCheck1->setChecked(true);
  PrintoutShown = 0;
}

void YearGridWorkbook::placePrintButtons() {
  // "Enlarge" and "Auto Size" at top 30 in full-screen display, 115 otherwise.
  const int top = programState().DisplayMode == DisplaySize::FullScreen ? 30 : 115;
  const int right = kPreviewRect.x() + kPreviewRect.width();
  if (ui::CommandButton* b = SSPanel80->autoSizeButton()) SSPanel80->place(b, QRect(right - 2000, top, 1000, 250));
  if (ui::CommandButton* b = SSPanel80->enlargeButton()) SSPanel80->place(b, QRect(right - 1000, top, 1000, 250));
  SSPanel80->recordNormalSize();
}

// Reads the stored printer font into the program's settings and falls back to usable values where
// a record is empty or wrong.
void YearGridWorkbook::LoadPrinterFont() {
  PrinterFont& pf = programState().PrinterFontSettings;
  const QVariant name = SettingsStore::load(config_.printerFontRecords.name);
  const QVariant size = SettingsStore::load(config_.printerFontRecords.size);
  bool isNumber = false;
  const QString sizeText = size.toString().trimmed();
  const double v = sizeText.isEmpty() ? 0 : sizeText.toDouble(&isNumber);
  // Sizes from 4 to 30 are accepted: "10.5" is used as it is, while "31", "abc" and an empty
  // record give 14.
  pf.PrinterFontSize = (isNumber && v >= 4 && v <= 30) ? v : 14.0;
  const QString n = name.toString().trimmed();
  // Without a stored name the printer font is derived from the grid's own font.
  pf.PrinterFontName = n.isEmpty() ? PrinterFontFromBoxFont(VSGd1->font().family()) : name.toString();
  SSPanel80->showPrinterFont();
}

// Opens the print panel for the grid (0) or the totals (1). The font is loaded before the layout,
// which is the last step so that it finds the panel, options and font in place.
void YearGridWorkbook::ShowPrintOptions(int printout) {
  // Remembered for RelayPrintout, which lays out the same printout again after a change in the
  // panel.
  PrintoutShown = printout;
  StatusBar1->setCaption(printout == 0 ? QStringLiteral(" Print Options") : QStringLiteral(" Print Totals"));
  SSCheck1->setVisible(printout == 1);
  // The gridline choices apply to the grid's printout; LeavePrintOptions enables the frame again
  // for the next opening.
  SSFrame80_2->setEnabled(printout == 0);
  SSPanel80->showPanel();
  fitOverlayPanels();
  for (ui::CommandButton* b : {SSPanel80->enlargeButton(), SSPanel80->autoSizeButton()})
    if (b) b->raise();
  if (ui::CommandButton* exit = SSPanel80->command(2)) exit->setFocus();
  LetPendingEventsRun();
  LoadPrinterFont();
  layOutPrintout(printout);
}

void YearGridWorkbook::SetGridlineOption(int index) {
  if (index < 0 || index > 2) return;
  GridlineOption = index;
  // While settings are being restored the choice is just stored, with no printout laid out.
  if (SSPanel80->loadingSettings()) return;
  LetPendingEventsRun();
  layOutPrintout(0);
}

void YearGridWorkbook::RelayPrintout(PrintPreviewPanel::Relay why) {
  // A font choice and a page set-up give the margins back as at load; Auto Size keeps its own.
  if (why != PrintPreviewPanel::Relay::AutoSize) SSPanel80->layout().setMargins(0, 100, 0, 100);
  layOutPrintout(PrintoutShown);
}

// Undoes what ShowPrintOptions set on the screen: the graph check box, the gridline frame and the
// status text.
void YearGridWorkbook::LeavePrintOptions() {
  SSCheck1->hide();
  SSFrame80_2->setEnabled(true);
  StatusBar1->setCaption(QStringLiteral(" ") + config_.caption);
}

}  // namespace qm
