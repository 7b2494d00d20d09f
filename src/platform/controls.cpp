#include "platform/controls.h"
#include "platform/accessibletree.h"
#include "platform/itemviewaccessible.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocumentFragment>
#include <QTimer>
#include <cmath>

#include "platform/programfolder.h"
#include "platform/twips.h"
#include "platform/win1252.h"

namespace qm::ui {
namespace {

const QColor kLight{255, 255, 255};
const QColor kShade{128, 128, 128};
const QColor kDark{64, 64, 64};

// Draws a bevel of the given width inside r: light on the top and left and shade on the
// bottom and right for a raised bevel, the reverse for an inset one.
void drawBevel(QPainter& p, const QRect& r, Bevel b, int width) {
  if (b == Bevel::None || width <= 0) return;
  const QColor topLeft = b == Bevel::Raised ? kLight : kShade;
  const QColor bottomRight = b == Bevel::Raised ? kShade : kLight;
  for (int i = 0; i < width; ++i) {
    const QRect q = r.adjusted(i, i, -i, -i);
    if (q.width() < 2 || q.height() < 2) return;
    p.setPen(topLeft);
    p.drawLine(q.topLeft(), q.topRight());
    p.drawLine(q.topLeft(), q.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(q.bottomLeft(), q.bottomRight());
    p.drawLine(q.topRight(), q.bottomRight());
  }
}

QColor faceColour(const QWidget* w, const QColor& chosen) {
  return chosen.isValid() ? chosen : w->palette().color(QPalette::Button);
}

// What a screen reader reads of a panel, a label or a picture: its name, and for a label or
// a panel the caption it shows as its text, so a figure under a name ("Totals For Year")
// reads as the figure itself.
class SurfaceAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  SurfaceAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const QWidget* w = widget();
    if (!w->accessibleName().isEmpty()) return w->accessibleName().trimmed();
    if (qobject_cast<const Label*>(w) || qobject_cast<const Panel3D*>(w)) return shown();
    return w->toolTip();
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface && (qobject_cast<Label*>(widget()) || qobject_cast<Panel3D*>(widget())))
      return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The text interface: the caption as it reads, without selection or cursor.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString t = shown();
    start = std::clamp(start, 0, int(t.size()));
    end = end < 0 ? int(t.size()) : std::clamp(end, start, int(t.size()));
    return t.mid(start, end - start);
  }
  int characterCount() const override { return int(shown().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  QString shown() const {
    const QWidget* w = widget();
    QString caption;
    if (const auto* l = qobject_cast<const Label*>(w)) caption = l->caption();
    else if (const auto* p = qobject_cast<const Panel3D*>(w)) caption = p->caption();
    caption = captionText(caption);
    caption.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    return caption.trimmed();
  }
};

// A Qt label reads as its text without the blanks around it.
class QtLabelAccessible : public QAccessibleWidget {
 public:
  explicit QtLabelAccessible(QLabel* l)
      : QAccessibleWidget(l, l->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic) {}
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const auto* l = static_cast<const QLabel*>(widget());
    if (!l->accessibleName().isEmpty()) return l->accessibleName().trimmed();
    QString text =
        l->textFormat() == Qt::PlainText ? l->text() : QTextDocumentFragment::fromHtml(l->text()).toPlainText();
    // An "&" marks an access key only on a label that names a box.
    return (l->buddy() ? captionText(text) : text).simplified();
  }
};

// A window that is a plain widget (the help window) reads as a window.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
};

// A press that comes through the accessibility bus answers at once and clicks just after,
// as Qt's own buttons do: a click that opens a message box or a modal screen would otherwise
// hold the caller (a screen reader, voice control, a test tool) until the box closed. Each
// press gives one click; none comes once the control is gone.
void clickAfterAnswer(QAbstractButton* b) {
  QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
}

// What a screen reader reads of an option button or a check box, and what its press and
// toggle actions do: the same click as the mouse and Space give, so the control's handler
// runs once for each change whatever caused it.
class OptionAccessible : public QAccessibleWidget {
 public:
  OptionAccessible(QAbstractButton* b, QAccessible::Role role) : QAccessibleWidget(b, role) {}
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
      return captionText(button()->text()).trimmed();
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    return s;
  }
  QStringList actionNames() const override {
    if (!widget()->isEnabled()) return {};
    return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (!widget()->isEnabled()) return;
    if (action == pressAction() || action == toggleAction()) {
      clickAfterAnswer(button());
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

// What a screen reader reads of a command button: its caption as it reads, and a press
// that clicks it once the press has been answered.
class CommandAccessible : public QAccessibleWidget {
 public:
  explicit CommandAccessible(QAbstractButton* b) : QAccessibleWidget(b, QAccessible::Button) {}
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName().trimmed();
      QString name = captionText(button()->text());
      name = name.replace(u'\r', u' ').replace(u'\n', u' ').simplified();
      if (name.isEmpty()) name = widget()->property(kBlankCaptionName).toString();
      return name;
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = button()->isDown();
    return s;
  }
  QStringList actionNames() const override {
    if (!widget()->isEnabled()) return {};
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (!widget()->isEnabled()) return;
    if (action == pressAction()) {
      clickAfterAnswer(button());
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

// What a screen reader reads of a drop-down list: its label as its name and the entry it
// shows as its value (Qt's own reads the value as the name on Linux, so a list read as
// "2026" instead of "Select Year:"). Its children are the list it drops down and, when it
// can be typed in, its line; its press opens or closes the list once the press has been
// answered, as a program's list may ask a question before it opens.
class ComboAccessible : public QAccessibleWidget {
 public:
  explicit ComboAccessible(QComboBox* c) : QAccessibleWidget(c, QAccessible::ComboBox) {}
  QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
    if (t == QAccessible::Name) return QAccessibleWidget::text(t).trimmed();
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return combo()->isEditable() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(combo()->view());
    if (index == 1 && combo()->isEditable()) return QAccessible::queryAccessibleInterface(combo()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == combo()->view()) return 0;
    if (combo()->isEditable() && child->object() == combo()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QLineEdit* line = combo()->isEditable() ? combo()->lineEdit() : nullptr;
    if (line && line->isVisible() && QRect(line->mapToGlobal(QPoint(0, 0)), line->size()).contains(x, y))
      return child(1);
    return nullptr;
  }
  // The line of a list that is typed in has the focus in the list's place.
  QAccessibleInterface* focusChild() const override { return combo()->isEditable() ? child(1) : nullptr; }
  QStringList actionNames() const override {
    if (!widget()->isEnabled()) return {};
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (!widget()->isEnabled()) return;
    if (action == showMenuAction() || action == pressAction()) {
      QTimer::singleShot(0, combo(), [c = combo()] {
        if (!c->isEnabled()) return;
        if (c->view()->isVisible()) c->hidePopup();
        else c->showPopup();
      });
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

QAccessibleInterface* surfaceAccessible(const QString& className, QObject* o) {
  if (className == QLatin1String("QComboBox")) {
    if (auto* c = qobject_cast<QComboBox*>(o)) return new ComboAccessible(c);
  }
  if (className == QLatin1String("qm::ui::CommandButton")) {
    if (auto* b = qobject_cast<CommandButton*>(o)) return new CommandAccessible(b);
  }
  if (className == QLatin1String("QRadioButton")) {
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return new OptionAccessible(b, QAccessible::RadioButton);
  }
  if (className == QLatin1String("QCheckBox")) {
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return new OptionAccessible(b, QAccessible::CheckBox);
  }
  if (className == QLatin1String("QLabel")) {
    if (auto* l = qobject_cast<QLabel*>(o)) return new QtLabelAccessible(l);
  }
  if (className == QLatin1String("QWidget")) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && w->isWindow()) return new WindowAccessible(w);
  }
  if (auto* l = qobject_cast<Label*>(o)) return new SurfaceAccessible(l, QAccessible::StaticText);
  if (auto* p = qobject_cast<Panel3D*>(o)) return new SurfaceAccessible(p, QAccessible::Grouping);
  if (auto* p = qobject_cast<Picture*>(o)) return new SurfaceAccessible(p, QAccessible::Graphic);
  return nullptr;
}

void captionChanged(QWidget* w) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent e(w, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&e);
}

}  // namespace

namespace {

// Keeps the strike-through of a control's font in step with its enabled state.
class StrikeWhenDisabled : public QObject {
 public:
  explicit StrikeWhenDisabled(QWidget* control) : QObject(control) { apply(control); }
  static void apply(QWidget* w) {
    QFont f = w->font();
    if (f.strikeOut() == !w->isEnabled()) return;
    f.setStrikeOut(!w->isEnabled());
    w->setFont(f);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::EnabledChange) apply(static_cast<QWidget*>(watched));
    return false;
  }
};

}  // namespace

void strikeThroughWhenDisabled(QWidget* control) {
  if (!control) return;
  control->installEventFilter(new StrikeWhenDisabled(control));
}

QString captionText(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption.at(i) == u'&') {
      if (i + 1 < caption.size() && caption.at(i + 1) == u'&') ++i;
      else continue;
    }
    out.append(caption.at(i));
  }
  return out;
}

namespace {

bool captionFits(const QFont& f, const QString& text, const QSize& room, bool wrap) {
  const QFontMetrics fm(f);
  const QStringList lines = text.split(u'\n');
  if (!wrap) {
    for (const QString& line : lines)
      if (fm.horizontalAdvance(line) > room.width()) return false;
    return true;
  }
  const QRect br = fm.boundingRect(QRect(0, 0, std::max(1, room.width()), 100000), Qt::TextWordWrap, text);
  if (br.width() > room.width()) return false;
  return br.height() <= room.height();
}

QFont scaledBy(const QFont& f, double factor) {
  QFont out = f;
  if (f.pointSizeF() > 0) out.setPointSizeF(f.pointSizeF() * factor);
  else if (f.pixelSize() > 0) out.setPixelSize(std::max(1, int(std::lround(f.pixelSize() * factor))));
  return out;
}

QString drawnCaption(QString text) {
  // A carriage return alone, as the program's texts of several lines use, is a line break.
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

}  // namespace

namespace {

// The factor each caption fitted at in each font and room (1 when it fits as it is). The
// screens ask again on every layout pass, every paint and every centring of a label; the
// text is measured once for each caption, font and room. A caption, font or size change
// is a new entry, so nothing needs clearing; the table starts afresh when it grows large
// (a window dragged through many sizes).
QHash<QString, double>& fittedFactors() {
  static QHash<QString, double> factors;
  return factors;
}

double fittedFactor(const QFont& f, const QString& caption, const QSize& room, bool wrap) {
  if (captionFits(f, caption, room, wrap)) return 1;
  for (double factor = 0.95; factor > 0.69; factor -= 0.05)
    if (captionFits(scaledBy(f, factor), caption, room, wrap)) return factor;
  return 0.7;
}

}  // namespace

QFont fittedCaptionFont(const QFont& f, const QString& caption, const QSize& room, bool wrap) {
  if (caption.isEmpty() || room.isEmpty()) return f;
  constexpr qsizetype kMostFits = 20000;
  QString key = f.key();
  key.reserve(key.size() + caption.size() + 24);
  key.append(u'\x1f')
      .append(QString::number(room.width()))
      .append(u'x')
      .append(QString::number(room.height()))
      .append(wrap ? u'w' : u'l')
      .append(caption);
  QHash<QString, double>& factors = fittedFactors();
  auto found = factors.constFind(key);
  if (found == factors.constEnd()) {
    if (factors.size() >= kMostFits) factors.clear();
    found = factors.insert(key, fittedFactor(f, caption, room, wrap));
  }
  return *found == 1 ? f : scaledBy(f, *found);
}

void fitOptionCaption(QAbstractButton* option, const QFont& scaled) {
  if (!option) return;
  const QString text = captionText(option->text());
  if (text.isEmpty()) {
    option->setFont(scaled);
    return;
  }
  const QStyle::SubElement contents =
      qobject_cast<QRadioButton*>(option) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
  // The room as the option has it in the scaled font; the font is then set once.
  QStyleOptionButton o;
  o.initFrom(option);
  o.fontMetrics = QFontMetrics(scaled);
  o.text = option->text();
  const QRect room = option->style()->subElementRect(contents, &o, option);
  // The contents rectangle keeps a small margin of its own for the focus frame.
  option->setFont(fittedCaptionFont(scaled, text, QSize(room.width() - 2, option->height()), false));
}

QRect frameTitleRoom(const QGroupBox* frame) {
  if (!frame) return {};
  QStyleOptionGroupBox o;
  o.initFrom(frame);
  o.text = frame->title();
  o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, frame);
  // The title starts a little in from the frame's edge; the same inset is kept at the right.
  const int inset = std::max(0, label.x());
  return QRect(inset, label.y(), std::max(0, frame->width() - 2 * inset), label.height());
}

void fitFrameTitle(QGroupBox* frame, const QFont& scaled) {
  if (!frame) return;
  const QString text = captionText(frame->title());
  if (text.isEmpty()) {
    frame->setFont(scaled);
    return;
  }
  // The room is measured in the scaled font, as the title is drawn in it when it fits.
  frame->setFont(scaled);
  const QRect room = frameTitleRoom(frame);
  frame->setFont(fittedCaptionFont(scaled, text, QSize(room.width(), std::max(room.height(), frame->height())), false));
}

QPixmap loadPicture(const QString& name) {
  QString file = ProgramFolder::filePath(name);
  if (file.isEmpty() || !QFileInfo(file).isFile())
    file = ProgramFolder::findInFolder(ProgramFolder::shippedFolder(), name);
  QPixmap p;
  if (!file.isEmpty() && QFileInfo(file).isFile()) p.load(file);
  return p;
}

QCursor handCursor() {
  static const QCursor cursor = [] {
    const QPixmap hand = loadPicture(QStringLiteral("Hand.png"));
    // The fingertip of the shipped picture is its hot spot.
    if (!hand.isNull()) return QCursor(hand, hand.width() * 9 / 32, 1);
    return QCursor(Qt::PointingHandCursor);
  }();
  return cursor;
}

// ---- Panel3D

void setHandPointer(QWidget* control, bool on) {
  if (on) control->setCursor(handCursor());
  else control->unsetCursor();
}

void installAccessibility() {
  // Installed after the application's own factory, so it is asked first.
  static const bool installed = [] {
    QAccessible::installFactory(surfaceAccessible);
    QAccessible::installFactory(itemViewAccessible);
    QAccessible::installFactory(shownAccessible);
    watchShowingChanges();
    return true;
  }();
  (void)installed;
}

Surface::Surface(QWidget* parent) : QWidget(parent) { installAccessibility(); }

void Surface::mousePressEvent(QMouseEvent* e) { e->accept(); }

void Surface::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  // A handler may close the control's screen, which destroys the control.
  QPointer<Surface> alive(this);
  emit mouseReleased(e->button());
  if (alive && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

// ---- Panel3D

Panel3D::Panel3D(QWidget* parent) : Surface(parent) {
  // The face fills the whole panel: nothing underneath needs painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel3D::setCaption(const QString& caption) {
  caption_ = caption;
  update();
  captionChanged(this);
}
void Panel3D::setCaptionAlignment(Qt::Alignment a) {
  captionAlignment_ = a;
  update();
}
void Panel3D::setBackColour(const QColor& c) {
  back_ = c;
  update();
}
void Panel3D::setForeColour(const QColor& c) {
  fore_ = c;
  update();
}
void Panel3D::setBevelOuter(Bevel b) {
  outer_ = b;
  update();
}
void Panel3D::setBevelInner(Bevel b) {
  inner_ = b;
  update();
}
void Panel3D::setBevelWidth(int pixels) {
  bevelWidth_ = qMax(0, pixels);
  update();
}
void Panel3D::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), faceColour(this, back_));
  drawBevel(p, rect(), outer_, bevelWidth_);
  const int outerWidth = outer_ == Bevel::None ? 0 : bevelWidth_;
  drawBevel(p, rect().adjusted(outerWidth + 1, outerWidth + 1, -outerWidth - 1, -outerWidth - 1), inner_, bevelWidth_);
  if (!caption_.isEmpty()) {
    p.setPen(isEnabled() ? fore_ : kShade);
    p.setFont(captionFont());
    p.drawText(captionRect(), int(captionAlignment_) | Qt::TextWordWrap, caption_);
  }
}

QRect Panel3D::captionRect() const {
  const int inset = 2 * bevelWidth_ + 3;
  // A panel too low for its font and the full inset (a status bar in a small window) keeps
  // its caption's line whole by giving up part of the inset above and below.
  const int vInset = std::clamp((height() - fontMetrics().height()) / 2, 0, inset);
  return rect().adjusted(inset, vInset, -inset, -vInset);
}

QFont Panel3D::captionFont() const { return fittedCaptionFont(font(), caption_, captionRect().size(), true); }

// ---- CommandButton

CommandButton::CommandButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  installAccessibility();
}

void CommandButton::setForeColour(const QColor& c) {
  fore_ = c;
  update();
}
void CommandButton::setBackColour(const QColor& c) {
  back_ = c;
  update();
}
void CommandButton::setBevelWidth(int pixels) {
  bevelWidth_ = qMax(0, pixels);
  update();
}
QSize CommandButton::sizeHint() const {
  const QFontMetrics fm(font());
  return QSize(fm.horizontalAdvance(text()) + 24, fm.height() + 14);
}

void CommandButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, faceColour(this, back_));
  QRect inner = r;
  if (bevelWidth_ > 0) {
    p.setPen(hasFocus() ? Qt::black : kDark);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    drawBevel(p, r.adjusted(1, 1, -1, -1), isDown() ? Bevel::Inset : Bevel::Raised, bevelWidth_);
    inner = r.adjusted(1 + bevelWidth_, 1 + bevelWidth_, -1 - bevelWidth_, -1 - bevelWidth_);
  }
  QRect textRect = captionRect();
  if (isDown()) textRect.translate(1, 1);
  p.setFont(captionFont());
  if (isEnabled()) {
    p.setPen(fore_);
    p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap, text());
  } else {
    p.setPen(kLight);
    p.drawText(textRect.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap, text());
    p.setPen(kShade);
    p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap, text());
  }
  if (hasFocus()) {
    QPen dots(Qt::black);
    dots.setStyle(Qt::DotLine);
    p.setPen(dots);
    p.drawRect(inner.adjusted(2, 2, -3, -3));
  }
}

QRect CommandButton::captionRect() const {
  const int frame = bevelWidth_ > 0 ? 1 + bevelWidth_ : 0;
  const QRect room = rect().adjusted(frame + 2, frame + 1, -frame - 2, -frame - 1);
  // A button too short for a line of its font lends its caption the bevel's height too, as
  // a bevelled button draws its caption over the bevel when it must.
  if (bevelWidth_ > 0 && room.height() < QFontMetrics(font()).height())
    return QRect(room.left(), 1, room.width(), std::max(0, height() - 2));
  return room;
}

QFont CommandButton::captionFont() const {
  return fittedCaptionFont(font(), captionText(text()), captionRect().size(), true);
}

void CommandButton::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
    e->accept();
    click();
    return;
  }
  QAbstractButton::keyPressEvent(e);
}

void CommandButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    QAbstractButton::mousePressEvent(e);
    return;
  }
  e->accept();
}

void CommandButton::mouseReleaseEvent(QMouseEvent* e) {
  const Qt::MouseButton button = e->button();
  // The click may close the button's screen, which destroys the button.
  QPointer<CommandButton> alive(this);
  if (button == Qt::LeftButton) QAbstractButton::mouseReleaseEvent(e);
  e->accept();
  if (alive) emit mouseReleased(button);
}

// ---- Label

Label::Label(QWidget* parent) : Surface(parent) {}

void Label::setCaption(const QString& caption) {
  caption_ = caption;
  update();
  captionChanged(this);
}
void Label::setAlignment(Qt::Alignment a) {
  alignment_ = a;
  update();
}
void Label::setWordWrap(bool on) {
  wrap_ = on;
  update();
}
void Label::setForeColour(const QColor& c) {
  fore_ = c;
  update();
}
void Label::setBackColour(const QColor& c) {
  back_ = c;
  update();
}
void Label::setShadow(const QColor& c, QPoint offsetPixels) {
  shadow_ = c;
  shadowOffset_ = offsetPixels;
  update();
}
void Label::setMarginsTwips(const QMargins& m) {
  marginsTwips_ = m;
  applyScale(sx_, sy_);
}
void Label::setBorder(bool on) {
  border_ = on;
  update();
}
void Label::setShowsAccessKey(bool on) {
  showsAccessKey_ = on;
  update();
}
QString Label::shownCaption() const {
  const QString text = drawnCaption(caption_);
  return showsAccessKey_ ? captionText(text) : text;
}
void Label::applyScale(double sx, double sy) {
  sx_ = sx;
  sy_ = sy;
  // Margins are twips at the design size, scaled with the window.
  margins_ = QMargins(int(std::lround(twipsToPixelsX(marginsTwips_.left()) * sx)),
                      int(std::lround(twipsToPixelsY(marginsTwips_.top()) * sy)),
                      int(std::lround(twipsToPixelsX(marginsTwips_.right()) * sx)),
                      int(std::lround(twipsToPixelsY(marginsTwips_.bottom()) * sy)));
  update();
}

void Label::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (back_.isValid()) p.fillRect(rect(), back_);
  if (border_) {
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  const QRect textRect = captionRect();
  const int flags =
      int(alignment_) | (wrap_ ? Qt::TextWordWrap : 0) | (showsAccessKey_ ? int(Qt::TextShowMnemonic) : 0);
  const QString text = drawnCaption(caption_);
  p.setFont(captionFont());
  p.setRenderHint(QPainter::TextAntialiasing);
  if (shadow_.isValid()) {
    p.setPen(shadow_);
    p.drawText(textRect.translated(shadowOffset_), flags, text);
  }
  p.setPen(isEnabled() ? fore_ : kShade);
  p.drawText(textRect, flags, text);
}

QRect Label::captionRect() const {
  return rect().marginsRemoved(margins_).adjusted(border_ ? 2 : 0, 0, border_ ? -2 : 0, 0);
}

QFont Label::captionFont() const { return fittedCaptionFont(font(), shownCaption(), captionRect().size(), wrap_); }

QRect captionLine(const QWidget* w) {
  QRect room;
  QFont font;
  QString text;
  Qt::Alignment align;
  bool wrap = false;
  if (const auto* l = qobject_cast<const Label*>(w)) {
    room = l->captionRect();
    font = l->captionFont();
    text = l->shownCaption();
    align = l->alignment();
    wrap = l->wordWrap();
  } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
      return {};
    room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    font = l->font();
    text = l->text();
    align = l->alignment();
    wrap = l->wordWrap();
  } else {
    return {};
  }
  if (text.contains(u'\n')) return {};
  const QFontMetrics fm(font);
  if (wrap && fm.horizontalAdvance(captionText(text)) > room.width()) return {};
  const int h = fm.height();
  int top = room.top();
  if (align & Qt::AlignBottom) top = room.bottom() + 1 - h;
  else if (align & Qt::AlignVCenter) top = room.top() + (room.height() - h) / 2;
  return QRect(room.left(), top, room.width(), h);
}

// ---- Picture

Picture::Picture(QWidget* parent) : Surface(parent) {}

void Picture::setPicture(const QPixmap& p) {
  picture_ = p;
  update();
}
void Picture::setStretch(bool on) {
  stretch_ = on;
  update();
}
void Picture::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (stretch_) p.drawPixmap(rect(), picture_);
  else p.drawPixmap(0, 0, picture_);
}

// ---- Menus

QAction* addMenuItem(QMenu* menu, const QString& caption, const QString& name, bool tickable) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  a->setCheckable(tickable);
  return a;
}

void onMenuClick(QAction* item, QObject* context, std::function<void()> handler) {
  QObject::connect(item, &QAction::triggered, context, [item, handler = std::move(handler)](bool checked) {
    // Qt toggles a tickable item before it reports the click; the program sets ticks itself.
    if (item->isCheckable()) {
      const QSignalBlocker block(item);
      item->setChecked(!checked);
    }
    handler();
  });
}

// ---- Boxes that write Windows-1252 files

namespace {

// Refuses a typed key whose text holds a character outside code page 1252; the key then
// never reaches the box, so nothing changes and no edit is reported.
class Typed1252Filter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const QString typed = static_cast<QKeyEvent*>(e)->text();
      if (!typed.isEmpty() && !fitsIn1252(typed)) {
        e->accept();
        return true;
      }
    }
    return QObject::eventFilter(watched, e);
  }
};

bool refusesTyped(const QObject* box) {
  for (const QObject* c : box->children())
    if (dynamic_cast<const Typed1252Filter*>(c)) return true;
  return false;
}

bool isLineBreak(QChar c) {
  return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool holdsLineBreak(QStringView text) { return std::any_of(text.begin(), text.end(), isLineBreak); }

// The text on one line: each line break (CR LF, CR, LF, a line or paragraph separator)
// becomes one blank.
QString onOneLine(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!isLineBreak(text[i])) {
      out += text[i];
      continue;
    }
    out += u' ';
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  return out;
}

}  // namespace

CodePage1252Validator::CodePage1252Validator(QValidator* inner, QObject* parent) : QValidator(parent), inner_(inner) {}

QValidator::State CodePage1252Validator::validate(QString& input, int& pos) const {
  // The box shows one line and its file stores one: a pasted or dropped line break is taken
  // as a blank, so the box shows what will be stored.
  if (holdsLineBreak(input)) {
    const qsizetype before = onOneLine(QStringView(input).left(std::clamp(pos, 0, int(input.size())))).size();
    input = onOneLine(input);
    pos = int(before);
  }
  if (!fitsIn1252(input)) {
    // The cursor stays after the characters before it that are kept.
    const QString before = keepOnly1252(QStringView(input).left(std::clamp(pos, 0, int(input.size()))));
    input = keepOnly1252(input);
    pos = int(before.size());
  }
  return inner_ ? inner_->validate(input, pos) : Acceptable;
}

void CodePage1252Validator::fixup(QString& input) const {
  input = keepOnly1252(onOneLine(input));
  if (inner_) inner_->fixup(input);
}

void refuseTypedOutside1252(QWidget* box) {
  if (!box || refusesTyped(box)) return;
  box->installEventFilter(new Typed1252Filter(box));
}

void keepTo1252(QLineEdit* box) {
  if (!box) return;
  refuseTypedOutside1252(box);
  if (keepsTo1252(box)) return;
  QValidator* own = const_cast<QValidator*>(box->validator());
  box->setValidator(new CodePage1252Validator(own, box));
}

bool keepsTo1252(const QLineEdit* box) {
  return box && qobject_cast<const CodePage1252Validator*>(box->validator()) != nullptr;
}

const QValidator* ownValidator(const QLineEdit* box) {
  if (!box) return nullptr;
  if (const auto* v = qobject_cast<const CodePage1252Validator*>(box->validator())) return v->inner();
  return box->validator();
}

namespace {

// Watches one box and keeps the text it last saw. A user's edit reports textEdited before
// its textChanged, so at textEdited the text seen last is the text before the edit; the
// box's own text is read at textChanged, as a fix made meanwhile may have changed it.
class EditLimiter : public QObject {
 public:
  EditLimiter(QLineEdit* box, int limit) : QObject(box), box_(box), limit_(limit), current_(box->text()) {
    connect(box, &QLineEdit::textChanged, this, [this] { current_ = box_->text(); });
    connect(box, &QLineEdit::textEdited, this, [this](const QString& t) { edited(t); });
  }
  int limit() const { return limit_; }

 private:
  void edited(const QString& now) {
    const QString before = current_;
    const qsizetype room = std::max<qsizetype>(limit_, before.size());
    if (now == before || now.size() <= room) return;
    // The inserted part lies between the unchanged start and end; its end is dropped.
    const auto [prefix, suffix] = editSpan(before, now);
    const qsizetype keep = std::max<qsizetype>(0, room - prefix - suffix);
    const QString inserted = now.mid(prefix, now.size() - prefix - suffix).left(keep);
    box_->setText(now.left(prefix) + inserted + now.right(suffix));
    box_->setCursorPosition(int(prefix + inserted.size()));
  }

  QLineEdit* box_;
  int limit_;
  QString current_;
};

EditLimiter* limiterOf(const QLineEdit* box) {
  for (QObject* c : box->children())
    if (auto* l = dynamic_cast<EditLimiter*>(c)) return l;
  return nullptr;
}

}  // namespace

EditSpan editSpan(QStringView before, QStringView now) {
  EditSpan span;
  while (span.prefix < before.size() && span.prefix < now.size() && before[span.prefix] == now[span.prefix])
    ++span.prefix;
  while (span.suffix < before.size() - span.prefix && span.suffix < now.size() - span.prefix &&
         before[before.size() - 1 - span.suffix] == now[now.size() - 1 - span.suffix])
    ++span.suffix;
  return span;
}

void limitEdits(QLineEdit* box, int limit) {
  if (!box || limiterOf(box)) return;
  // Setting the length sets the text again (and lays it out): a box that has Qt's largest
  // length already keeps it.
  if (box->maxLength() != 32767) box->setMaxLength(32767);
  new EditLimiter(box, limit);
}

int editLimit(const QLineEdit* box) {
  if (!box) return 0;
  if (const EditLimiter* l = limiterOf(box)) return l->limit();
  return box->maxLength();
}

}  // namespace qm::ui
