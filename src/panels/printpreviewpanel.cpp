/*
 * Builds the panel's controls at fixed design places in twips, keeps them fitted to the area the
 * panel covers, and runs its commands. A button click goes through clickCommand() or straight to a
 * command method, which changes the shared printer font, the preview or its layout and then, where
 * the printout is affected, emits relayRequested so that the screen lays it out again. The
 * commands run inside a Guard on busy_, because pending events may be processed in the middle of
 * one. Placement rests on designPlaces_, filled the first time coverArea() runs on the shown
 * panel. Until then place() only sets geometry; afterwards it also keeps the stored places up to
 * date.
 */
#include "panels/printpreviewpanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>

#include "frame/programstate.h"
#include "platform/colour.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/keyboard.h"
#include "platform/twips.h"

namespace qm {

namespace {

// Places of the column of options (design twips inside the panel).
constexpr QRect PrinterFontPlace(11400, 7440, 1560, 465);
constexpr QRect PageSetupPlace(13080, 7440, 1560, 465);
// Spans both buttons of the row: 11400 + 3240 = 14640, the same right edge as 13080 + 1560.
constexpr QRect PageSetupWidePlace(11400, 7440, 3240, 465);

// Six significant digits without trailing zeros: 12.0 gives "12" and 9.75 gives "9.75".
QString sizeText(double size) { return QString::number(size, 'g', 6); }

// Runs a command unless another is running (pending events may bring a second click).
class Guard {
 public:
  // entered_ takes the flag's old value before the body sets it, so only the first of two nested
  // guards counts as entered.
  explicit Guard(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
  // A guard that was refused leaves the flag alone; clearing it here would let a third command
  // start while the first is still running.
  ~Guard() {
    if (entered_) busy_ = false;
  }
  bool entered() const { return entered_; }

 private:
  // A reference to the panel's own flag, so that every command guarded by it shuts out the others.
  bool& busy_;
  bool entered_;
};

}  // namespace

// The filter on the parent is installed here because a parent passed to the base constructor does
// not reach this class's event() as a ParentChange. The explicit hide() keeps the panel from
// appearing together with its parent; showPanel() brings it up.
PrintPreviewPanel::PrintPreviewPanel(const Settings& settings, QWidget* parent) : QFrame(parent), settings_(settings) {
  setObjectName(QStringLiteral("SSPanel80"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  build();
  hide();
  if (parent) parent->installEventFilter(this);
}

PrintPreviewPanel::~PrintPreviewPanel() = default;

// A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips and the column's left of 11400 comes to
// 760 pixels. Across and down use their own densities.
int PrintPreviewPanel::toPixelsX(double twips) const { return twipsToPixelsAt(twips, logicalDpiX()); }
int PrintPreviewPanel::toPixelsY(double twips) const { return twipsToPixelsAt(twips, logicalDpiY()); }
double PrintPreviewPanel::toTwipsX(int pixels) const { return pixelsToTwipsAt(pixels, logicalDpiX()); }

// Rectangles are relative to the widget's parent, so a row inside a frame counts from the frame's
// corner. A null widget is ignored.
void PrintPreviewPanel::place(QWidget* w, const QRect& t) const {
  if (!w) return;
  w->setGeometry(toPixelsX(t.x()), toPixelsY(t.y()), toPixelsX(t.width()), toPixelsY(t.height()));
  // A control of the panel's own column placed after the panel covered its area keeps to the
  // column's shifted place.
  auto* self = const_cast<PrintPreviewPanel*>(this);
  if (w->parentWidget() == this && !designPlaces_.isEmpty() && w != preview_) {
    // The unshifted place is stored before the widget moves, because coverArea() adds the shift to
    // the stored place each time; storing the moved one would count the shift twice.
    self->designPlaces_.insert(w, w->geometry());
    if (w->geometry().center().x() > designPlaces_.value(preview_).center().x()) w->move(w->x() + columnShift_, w->y());
  }
}

// Computes positions from the stored design places and not from the current ones, so repeated
// calls do not add up. Does nothing while the panel is hidden, which is why showPanel() calls
// show() first. covering_ stops the setGeometry() below from coming back here through the Move
// event.
void PrintPreviewPanel::coverArea() {
  QWidget* area = parentWidget();
  if (!area || isHidden() || covering_) return;
  covering_ = true;
  if (settings_.placedByScreen) {
    const QRect target = coverArea_ ? coverArea_() : QRect(QPoint(0, 0), area->size());
    if (geometry() != target) setGeometry(target);
    covering_ = false;
    return;
  }
  // Taken once, from wherever the direct children stand at that moment; changes made earlier by
  // fitColumn() or place() therefore become part of the design places. Children of frames are left
  // out, since they move with their frame.
  if (designPlaces_.isEmpty()) {
    designPixels_ = QSize(toPixelsX(settings_.designSize.width()), toPixelsY(settings_.designSize.height()));
    for (QObject* o : children())
      if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) designPlaces_.insert(w, w->geometry());
  }
  const QRect target = coverArea_ ? coverArea_() : QRect(QPoint(0, 0), area->size());
  if (geometry() != target) setGeometry(target);
  const QRect previewPlace = designPlaces_.value(preview_);
  // Growth over the design size, negative when the area is smaller. At 96 dpi the design width of
  // 15015 twips is 1001 pixels; a panel 1201 wide gives dx = 200, so the column moves 200 to the
  // right and the preview grows by 200.
  const int dx = width() - designPixels_.width();
  const int dy = height() - designPixels_.height();
  columnShift_ = dx;
  for (auto it = designPlaces_.cbegin(); it != designPlaces_.cend(); ++it) {
    QWidget* w = it.key();
    // The column and the preview's own buttons at its right keep to the right edge.
    if (w == preview_ || it.value().center().x() <= previewPlace.center().x()) continue;
    // Only the left changes; extra height goes to the preview alone.
    w->move(it.value().x() + dx, w->y());
  }
  const int height = std::max(1, previewPlace.height() + dy);
  // An enlarged preview lies over the column, so its width follows the whole panel less the
  // configured reduction, and it keeps the left that TogglePreviewSize() gave it.
  if (isEnlarged()) {
    const int width = toPixelsX(std::lround(toTwipsX(this->width())) - settings_.enlargedWidthReduction);
    preview_->setGeometry(preview_->x(), previewPlace.y(), std::max(1, width), height);
  } else {
    preview_->setGeometry(previewPlace.x(), previewPlace.y(), std::max(1, previewPlace.width() + dx), height);
  }
  covering_ = false;
}

bool PrintPreviewPanel::event(QEvent* e) {
  const bool result = QFrame::event(e);
  // After a change of parent the new one must be watched, or its resizes would go unnoticed. A
  // former parent's events are ignored by the comparison in eventFilter().
  if (e->type() == QEvent::ParentChange && parentWidget()) parentWidget()->installEventFilter(this);
  // A screen that moves the shown panel (to centre it, as the design did) leaves it covering.
  if (e->type() == QEvent::Move && !covering_ && (!designPlaces_.isEmpty() || settings_.placedByScreen) && isVisible())
    coverArea();
  return result;
}

// Only reacts to the resize; the base result is passed back so that the parent still handles its
// own event.
bool PrintPreviewPanel::eventFilter(QObject* watched, QEvent* e) {
  if (watched == parentWidget() && e->type() == QEvent::Resize) coverArea();
  return QFrame::eventFilter(watched, e);
}

// Runs once from the constructor, before any design places are stored, so place() here sets plain
// geometry. The buttons and boxes must exist before the calls at the end, which fill, raise and
// hide them.
void PrintPreviewPanel::build() {
  resize(toPixelsX(settings_.designSize.width()), toPixelsY(settings_.designSize.height()));
  preview_ = new PrintPreview(this);
  preview_->setObjectName(settings_.previewName);
  place(preview_, settings_.previewRect);
  connect(preview_, &PrintPreview::printRequested, this, &PrintPreviewPanel::PrintFromPreview);

  auto label = [&](QWidget* parent, const QString& name, const QString& text, const QRect& t) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    place(l, t);
    return l;
  };
  auto box = [&](QWidget* parent, const QString& name, const QRect& t) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, Qt::white);
    l->setPalette(pal);
    place(l, t);
    return l;
  };
  auto frame = [&](const QString& name, const QString& caption, const QRect& t) {
    auto* g = new QGroupBox(caption, this);
    g->setObjectName(name);
    place(g, t);
    return g;
  };

  QLabel* title = label(this, QStringLiteral("Label17"), QStringLiteral("Print Options"), QRect(11400, 200, 3255, 495));
  QFont tf = title->font();
  tf.setPointSizeF(tf.pointSizeF() * 1.4);
  tf.setBold(true);
  title->setFont(tf);
  title->setAlignment(Qt::AlignCenter);

  if (settings_.printRange) {
    QGroupBox* range =
        frame(QStringLiteral("SSFrame80(0)"), QStringLiteral("Print Range"), QRect(11400, 720, 3240, 615));
    auto* based = new QRadioButton(QStringLiteral("Based on Options Selected"), range);
    based->setObjectName(QStringLiteral("BasedOnOptionsSelected"));
    based->setChecked(true);
    based->setFocusPolicy(Qt::NoFocus);
    place(based, QRect(120, 270, 3000, 255));
    // The number paired with each frame is the one optionsFrame() looks up, not its position in
    // the list.
    frames_.append({0, range});
  }

  QGroupBox* display =
      frame(QStringLiteral("SSFrame80(1)"), QStringLiteral("Display Options"), QRect(11400, 3600, 3240, 1395));
  frames_.append({1, display});
  const QString optionTexts[2] = {QStringLiteral("Do Not Display Guide Lines"), QStringLiteral("Display Guide Lines")};
  for (int i = 0; i < 2; ++i) {
    auto* o = new QRadioButton(optionTexts[i], display);
    o->setObjectName(QStringLiteral("SSOption82(%1)").arg(i));
    place(o, QRect(120, 300 + 300 * i, 3000, 255));
    guideOptions_[i] = o;
  }
  // The design's choice, set before the handlers are connected so that nothing is stored.
  guideOptions_[0]->setChecked(true);
  for (int i = 0; i < 2; ++i)
    connect(guideOptions_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // Switching options fires toggled for both buttons, off for one and on for the other; acting
      // only on the latter gives one change and one save.
      if (on) SetGuideLines(i);
    });
  label(display, QStringLiteral("Label80(2)"), QStringLiteral("Orientation:"), QRect(120, 990, 1140, 255));
  boxes_[2] = box(display, QStringLiteral("Panel3D80(2)"), QRect(1290, 945, 1800, 315));

  // The font name's label stands a little left of the column, so its box has room for the
  // longest names the font dialog offers.
  label(this, QStringLiteral("Label80(1)"), QStringLiteral("Printer Font:"), QRect(11250, 5280, 1160, 255));
  // Index 0 holds the font name, 1 the size and 2 the orientation; the show methods rely on these
  // positions.
  boxes_[0] = box(this, QStringLiteral("Panel3D80(0)"), QRect(12410, 5245, 2230, 315));
  label(this, QStringLiteral("Label80(0)"), QStringLiteral("Font Size:"), QRect(11340, 5760, 1000, 255));
  boxes_[1] = box(this, QStringLiteral("Panel3D80(1)"), QRect(12360, 5730, 585, 315));

  QGroupBox* sampleFrame = frame(QStringLiteral("Frame3"), QStringLiteral("Sample"), QRect(11400, 6120, 3240, 1140));
  sample_ = new QLabel(QStringLiteral("AaBbYyZz"), sampleFrame);
  sample_->setObjectName(QStringLiteral("Panel3d82"));
  sample_->setAlignment(Qt::AlignCenter);
  place(sample_, QRect(120, 270, 3000, 750));

  const QString captions[5] = {QStringLiteral("Printer &Font"), QStringLiteral("Page &Setup"), settings_.exitCaption,
                               QStringLiteral("C&opy Current Page"), settings_.printCaption};
  const QRect places[5] = {PrinterFontPlace, PageSetupPlace, settings_.exitPlace, QRect(11400, 8160, 3240, 465),
                           settings_.printPlace};
  // Captions, places and the cases of clickCommand() share this index, so their order must change
  // together.
  for (int i = 0; i < 5; ++i) {
    auto* b = new ui::CommandButton(this);
    b->setCaption(captions[i]);
    b->setObjectName(QStringLiteral("SSCommand80(%1)").arg(i));
    place(b, places[i]);
    connect(b, &ui::CommandButton::clicked, this, [this, i] { clickCommand(i); });
    commands_[i] = b;
  }
  // "&Print" keeps P, as on every desktop, so "Page &Setup" marks S.

  auto smallButton = [&](const QString& name, const QString& caption, const QRect& t) {
    auto* b = new ui::CommandButton(this);
    b->setCaption(caption);
    b->setObjectName(name);
    QFont f = b->font();
    f.setPointSizeF(7);
    b->setFont(f);
    b->setBevelWidth(1);  // the small buttons need the room for their caption
    place(b, t);
    return b;
  };
  enlarge_ = smallButton(QStringLiteral("SSCommand1"), QStringLiteral("Enlarge"), QRect(10320, 120, 750, 225));
  connect(enlarge_, &ui::CommandButton::clicked, this, &PrintPreviewPanel::TogglePreviewSize);
  // Without this setting autoSizeBtn_ stays null, which AutoSizePreview() and raiseOverPreview()
  // check.
  if (settings_.autoSize) {
    autoSizeBtn_ = smallButton(QStringLiteral("SSCommand2"), QStringLiteral("Auto Size"), QRect(9480, 120, 810, 225));
    connect(autoSizeBtn_, &ui::CommandButton::clicked, this, &PrintPreviewPanel::AutoSizePreview);
  }
  raiseOverPreview();
  setPrinterFontButtonShown(settings_.printerFontButton);
  showPrinterFont();
  showOrientation();
  if (settings_.printAndExitOnly) {
    // The reduced copy keeps its unused parts hidden; nothing ever shows them.
    for (QWidget* w : std::initializer_list<QWidget*>{title, display, sampleFrame, boxes_[0], boxes_[1], commands_[0],
                                                      commands_[1], commands_[3]})
      w->hide();
    // Finds the labels "Label80(0)" and "Label80(1)" that stand directly on the panel;
    // "Label80(2)" lies inside the display frame and is hidden with it.
    for (QLabel* l :
         findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Label80\\(\\d\\)$")), Qt::FindDirectChildrenOnly))
      l->hide();
  }
}

void PrintPreviewPanel::setPrinterFontButtonShown(bool shown) {
  // The reduced copy hides both buttons, and setVisible(true) below would bring one back.
  if (settings_.printAndExitOnly) return;
  commands_[0]->setVisible(shown);
  // Going through place() also updates the stored design place. With setGeometry() the next
  // coverArea() would move the widened button back to the left of the narrow one.
  place(commands_[1], shown ? PageSetupPlace : PageSetupWidePlace);
}

ui::CommandButton* PrintPreviewPanel::command(int index) const {
  return index >= 0 && index < 5 ? commands_[index] : nullptr;
}

QRadioButton* PrintPreviewPanel::guideLinesOption(int index) const {
  return index >= 0 && index < 2 ? guideOptions_[index] : nullptr;
}

// Starts from the current geometry and leaves designPlaces_ alone, so it belongs before the panel
// first covers its area, and a second call would shift the column again.
void PrintPreviewPanel::fitColumn(int leftTwips, int topTwips, int bottomTwips) {
  constexpr int kColumnLeft = 11400, kBelowTitle = 3600, kColumnBottom = 10185;
  const int shift = toPixelsX(kColumnLeft - leftTwips);
  const int from = toPixelsY(kBelowTitle), to = toPixelsY(topTwips);
  // The scale from the design band to the wanted one. At 96 dpi the design band is 240 to 679, 439
  // pixels; a band of 3600 to 6900 twips is 220 pixels, a factor of about 0.5. The sample frame at
  // 408 then goes to 240 + 84 = 324.
  const double fitY = double(toPixelsY(bottomTwips) - to) / (toPixelsY(kColumnBottom) - from);
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w == preview_ || w == enlargeButton() || w == autoSizeButton()) continue;
    const QRect g = w->geometry();
    // The "Print Range" frame, at 720 twips, also stands above the band and so only moves
    // sideways.
    if (g.y() < from) {  // the title stays at the top
      w->move(g.x() - shift, g.y());
      continue;
    }
    const bool frame = qobject_cast<QGroupBox*>(w) != nullptr;
    // Only frames shrink or grow; buttons, labels and boxes keep their height and have just their
    // top scaled.
    const int height = frame ? int(g.height() * fitY) : g.height();
    w->setGeometry(g.x() - shift, to + int((g.y() - from) * fitY), g.width(), height);
    if (!frame) continue;
    for (QWidget* row : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // A row keeps its height unless the shorter frame would cut it (the sample's box).
      const int top = int(row->y() * fitY);
      // The room under the row, scaled too. With the factor 0.5 above, the sample frame goes from
      // 76 to 38 pixels; its box, 50 high at 18, gets top 9 and margin 4, leaving 38 - 4 - 9 = 25.
      const int margin = std::max(0, int((g.height() - row->y() - row->height()) * fitY));
      row->setGeometry(row->x(), top, row->width(), std::max(1, std::min(row->height(), height - margin - top)));
    }
  }
}

QGroupBox* PrintPreviewPanel::addOptionsFrame(int index, const QString& caption, const QRect& twips) {
  // A second call with the same index returns the first frame and ignores the new caption and
  // rectangle.
  if (QGroupBox* existing = optionsFrame(index)) return existing;
  auto* g = new QGroupBox(caption, this);
  g->setObjectName(QStringLiteral("SSFrame80(%1)").arg(index));
  place(g, twips);
  // Keeps the frame below the preview, so that an enlarged preview covers it like the rest of the
  // column.
  g->stackUnder(preview_);
  frames_.append({index, g});
  return g;
}

QGroupBox* PrintPreviewPanel::optionsFrame(int index) const {
  for (const auto& [i, g] : frames_)
    if (i == index) return g;
  return nullptr;
}

// ---- showing

void PrintPreviewPanel::showPanel() {
  // The screen's own options on the panel keep their captions whole.
  for (QAbstractButton* o : findChildren<QAbstractButton*>())
    if (qobject_cast<QRadioButton*>(o) || qobject_cast<QCheckBox*>(o)) ui::fitOptionCaption(o, o->font());
  move(0, 0);
  // Must come before coverArea(), which skips a hidden panel. The signal goes out last, when the
  // controls already have their final places.
  show();
  raise();
  coverArea();
  emit shownChanged(true);
}

void PrintPreviewPanel::hidePanel() {
  hide();
  emit shownChanged(false);
}

// The name box takes the font's family and style but keeps its own size, so a large printer font
// does not outgrow it; the sample shows the real size and colour as well.
void PrintPreviewPanel::showPrinterFont() {
  const FontChoice f = programState().PrinterFontSettings.toChoice();
  QFont nameFont = boxes_[0]->font();
  nameFont.setFamily(f.name);
  nameFont.setBold(f.bold);
  nameFont.setItalic(f.italic);
  boxes_[0]->setFont(nameFont);
  boxes_[0]->setText(QStringLiteral(" ") + f.name);
  boxes_[1]->setText(QStringLiteral(" ") + sizeText(f.size));
  sample_->setFont(f.toFont());
  QPalette pal = sample_->palette();
  pal.setColor(QPalette::WindowText, f.colour);
  sample_->setPalette(pal);
}

void PrintPreviewPanel::showOrientation() {
  boxes_[2]->setText(layout().isLandscape() ? QStringLiteral(" Landscape") : QStringLiteral(" Portrait"));
}

// The button's caption is the only record of the enlarged state, so changing the text "Normal" in
// one place alone would break the toggle.
bool PrintPreviewPanel::isEnlarged() const { return enlarge_->text() == u"Normal"; }

void PrintPreviewPanel::recordNormalSize() {
  // Recorded while enlarged, "Normal" would give back the enlarged size.
  if (isEnlarged()) return;
  if (settings_.ownNormalSize) {
    normalWidth_ = int(std::lround(toTwipsX(preview_->width())));
    normalLeft_ = int(std::lround(toTwipsX(preview_->x())));
    return;
  }
  ProgramState& ps = programState();
  ps.PreviewNormalWidth = qint16(std::lround(toTwipsX(preview_->width())));
  ps.PreviewNormalLeft = qint16(std::lround(toTwipsX(preview_->x())));
}

int PrintPreviewPanel::normalWidth() const {
  return settings_.ownNormalSize ? normalWidth_ : programState().PreviewNormalWidth;
}

int PrintPreviewPanel::normalLeft() const {
  return settings_.ownNormalSize ? normalLeft_ : programState().PreviewNormalLeft;
}

void PrintPreviewPanel::restoreGuideLines() {
  // Only a stored "1", spaces around it aside, selects the guide lines.
  const int index = SettingsStore::loadText(settings_.guideLinesRecord).trimmed() == u"1" ? 1 : 0;
  loading_ = true;
  // setChecked() on an option that is already on emits no toggled, so the preview is set directly
  // in that case; otherwise it could keep a different state from the option.
  if (guideOptions_[index]->isChecked()) SetGuideLines(index);
  else guideOptions_[index]->setChecked(true);
  loading_ = false;
}

// The preview goes above the column so that it can cover it when enlarged, then the small buttons
// go above the preview; in the reverse order it would hide the button that leads back to the
// normal size.
void PrintPreviewPanel::raiseOverPreview() {
  preview_->raise();
  enlarge_->raise();
  if (autoSizeBtn_) autoSizeBtn_->raise();
}

void PrintPreviewPanel::focusExit() {
  if (commands_[2]->isVisible()) commands_[2]->setFocus();
}

// May deliver clicks, resizes and repaints before it returns, so callers hold a Guard.
void PrintPreviewPanel::letEventsRun() { QCoreApplication::processEvents(); }

// ---- commands

void PrintPreviewPanel::clickCommand(int index) {
  switch (index) {
    case 0: ChoosePrinterFont(); break;
    case 1: SetUpPage(); break;
    case 2: ExitPrintOptions(); break;
    case 3: CopyCurrentPage(); break;
    case 4: PrintFromPreview(); break;
    default: break;
  }
}

void PrintPreviewPanel::ChoosePrinterFont() {
  Guard g(busy_);
  if (!g.entered()) return;
  ProgramState& ps = programState();
  const auto chosen = dialogs().font(ps.PrinterFontSettings.toChoice(), QStringLiteral("Font"),
                                     PrintLayout::MinFontSize, PrintLayout::MaxFontSize);
  // Cancel leaves the font as it was and asks for no new layout.
  if (!chosen) return;
  ps.PrinterFontSettings.setFrom(*chosen);
  showPrinterFont();
  // The setting is stored before this, so a screen that reads it while laying out gets the new
  // font. The guard is still held, so a command called from a directly connected slot does
  // nothing.
  emit relayRequested(Relay::Font);
}

void PrintPreviewPanel::SetUpPage() {
  Guard g(busy_);
  if (!g.entered()) return;
  pageSetupAccepted_ = preview_->pageSetup();  // Cancel keeps the set-up; the printout is laid out again all the same
  showOrientation();
  // Lets the orientation box repaint before the screen starts on its layout.
  letEventsRun();
  emit relayRequested(Relay::PageSetup);
}

void PrintPreviewPanel::ExitPrintOptions() {
  Guard g(busy_);
  if (!g.entered()) return;
  hidePanel();
  // Without records the chosen font stays in the program's working values and is not saved here.
  if (settings_.fontRecords) {
    const PrinterFont& f = programState().PrinterFontSettings;
    SettingsStore::savePrinterFont(*settings_.fontRecords, f.PrinterFontName, f.PrinterFontSize);
  }
  letEventsRun();
  emit exited();
}

void PrintPreviewPanel::CopyCurrentPage() {
  Guard g(busy_);
  if (!g.entered()) return;
  if (preview_->copyCurrentPage()) message(CopiedText, InformationOk, QStringLiteral("Copy Option"));
  else message(CopyFailedText, ExclamationOk, QStringLiteral("Copy Option"));
  focusExit();
}

void PrintPreviewPanel::PrintFromPreview() {
  Guard g(busy_);
  if (!g.entered()) return;
  // Also reached from the preview's own print request. Results other than Failed end without a
  // message.
  if (preview_->print() == PrintResult::Failed) message(PrintFailedText, ExclamationOk, QStringLiteral("Print"));
}

void PrintPreviewPanel::TogglePreviewSize() {
  Guard g(busy_);
  if (!g.entered()) return;
  const QRect r = preview_->geometry();
  if (!isEnlarged()) {
    // The caption changes before the geometry, so isEnlarged() already answers for the new state
    // while the preview is being resized.
    enlarge_->setText(QStringLiteral("Normal"));
    const int left = settings_.enlargedLeft ? toPixelsX(*settings_.enlargedLeft) : r.x();
    // With the design width and the default reduction: 15015 - 190 = 14825 twips.
    const int width = toPixelsX(std::lround(toTwipsX(this->width())) - settings_.enlargedWidthReduction);
    preview_->setGeometry(left, r.y(), std::max(1, width), r.height());
    preview_->setZoom(PrintPreview::Zoom::Enlarged);
    raiseOverPreview();
  } else {
    enlarge_->setText(QStringLiteral("Enlarge"));
    // Nothing recorded yet: the design's size.
    const int width = normalWidth() > 0 ? normalWidth() : settings_.previewRect.width();
    // The width decides here too, because 0 is a valid recorded left while a recorded width of 0
    // means nothing was recorded.
    const int left = normalWidth() > 0 ? normalLeft() : settings_.previewRect.x();
    // Without a configured enlarged left the preview was not moved sideways, so it keeps its left.
    preview_->setGeometry(settings_.enlargedLeft ? toPixelsX(left) : r.x(), r.y(), toPixelsX(width), r.height());
    // A panel that covers its area gives the preview the room again, up to its column.
    if (!designPlaces_.isEmpty()) {
      const QRect place = designPlaces_.value(preview_);
      // The same right edge as in coverArea(). At 96 dpi the design preview ends at 7 + 749 = 756;
      // in a panel 1201 wide instead of 1001 it ends at 956, so from left 7 it becomes 949 wide.
      // This replaces the recorded width, which may date from another window size.
      const int right = place.x() + place.width() + this->width() - designPixels_.width();
      preview_->resize(std::max(1, right - preview_->x()), r.height());
    }
    preview_->setZoom(PrintPreview::Zoom::Normal);
    raiseOverPreview();
    focusExit();
  }
  letEventsRun();
}

// Fits the font so that a line of autoSizeLength letters "n" matches the page width. The margins
// are set to zero first and are not put back here. Does nothing without the button or with a
// length of zero or less.
void PrintPreviewPanel::AutoSizePreview() {
  if (!autoSizeBtn_ || settings_.autoSizeLength <= 0) return;
  Guard g(busy_);
  if (!g.entered()) return;
  PrintLayout& l = layout();
  l.setMargins(0, 0, 0, 0);
  const QString line(settings_.autoSizeLength, u'n');
  const double size = AutoSizeFontSize(l.fontSize(), l.pageWidth(), [&](double s) {
    // Each trial size is set on the real layout in order to measure the line, so the layout is
    // left at the last size tried and needs the result set again afterwards.
    l.setFontSize(s);
    letEventsRun();
    return l.textWidth(line);
  });
  l.setFontSize(size);
  // The layout gets the exact size, the shared setting the whole points below it: a result of 10.7
  // is stored and shown as 10.
  programState().PrinterFontSettings.PrinterFontSize = std::floor(size);
  showPrinterFont();
  raiseOverPreview();
  focusExit();
  emit relayRequested(Relay::AutoSize);
}

// The preview follows the choice even during loading; only the save is skipped then. The record
// holds "0" or "1", the form restoreGuideLines() reads.
void PrintPreviewPanel::SetGuideLines(int index) {
  if (index != 0 && index != 1) return;
  preview_->setGuideLines(index == 1);
  if (loading_) return;
  SettingsStore::save(settings_.guideLinesRecord, QString::number(index));
}

}  // namespace qm
