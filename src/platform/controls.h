#pragma once
// The controls the screens are built from: 3-D panels, command buttons with a caption
// colour, a bevel, a pressed look and an optional hand pointer, labels and pictures. Each
// reports the release of any mouse button (the screens pop up their options menu on the
// right one) and keeps its mouse events to itself, as a control on a window does.
#include <QAbstractButton>
#include <QColor>
#include <QGroupBox>
#include <QMargins>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QValidator>
#include <QWidget>
#include <functional>

class QAction;
class QLineEdit;
class QMenu;

namespace qm::ui {

// A shipped picture by bare name: the program folder's copy, else the shipped one; an
// empty picture when neither is there.
QPixmap loadPicture(const QString& name);
// The program's hand pointer (the shipped "Hand.png"), else the system's pointing hand.
QCursor handCursor();

// Light blue and black lettering of the current-button look.
inline const QColor kCurrentCaptionColour{0, 0, 255};
inline const QColor kOtherCaptionColour{0, 0, 0};

// A control whose inner measures (margins, offsets) follow the window's proportional
// resizing; the screen calls applyScale with the window's present scale.
class ScalableControl {
 public:
  virtual ~ScalableControl() = default;
  virtual void applyScale(double sx, double sy) = 0;
};

enum class Bevel { None, Raised, Inset };

// Gives a control the program's hand pointer, or its own pointer back.
void setHandPointer(QWidget* control, bool on);

// Gives the program's controls their accessibility: panels, labels and pictures read as
// what they show, option buttons and check boxes pressed by a screen reader as by a click,
// lists and grids as tables whose current cell is the focus only while they have it; a
// control a panel in front covers as not showing, and decoration not at all
// (accessibletree.h).
// Runs once; every screen and surface calls it when it is created.
void installAccessibility();

// The dynamic property a command button without a caption reads as (a name by number).
inline constexpr const char* kBlankCaptionName = "qmBlankCaptionName";

// A caption as it reads: a single "&" (the access-key mark) dropped, "&&" as one "&".
QString captionText(const QString& caption);

// The font a caption is drawn in: f itself when the caption fits the room, else f made
// smaller, down to 70 % of its size, until it fits (on one line, or in lines broken at
// blanks when wrap is on).
QFont fittedCaptionFont(const QFont& f, const QString& caption, const QSize& room, bool wrap);
// Gives an option button or a check box the font its caption fits its box in (see above),
// from the font it has at the window's scale.
void fitOptionCaption(QAbstractButton* option, const QFont& scaled);
// The room a frame's title is drawn in: the frame's width less the title's inset on both
// sides, one line high.
QRect frameTitleRoom(const QGroupBox* frame);
// Gives a frame the font its title fits its width in (see above), from the font it has at the
// window's scale.
void fitFrameTitle(QGroupBox* frame, const QFont& scaled);

// The line a label (ours or a QLabel) draws its caption on, in the label's own pixels: the
// line's height is its font's, placed by the label's vertical alignment. Empty for a caption
// of several lines, rich text or anything that is not a label.
QRect captionLine(const QWidget* label);

// Shows the control's caption struck through whenever it is disabled, by itself or with the
// frame it stands in, and plain again when it is enabled.
void strikeThroughWhenDisabled(QWidget* control);

// What panels, labels and pictures share: they keep their mouse events to themselves,
// report the release of any button, and count a left-button release inside them as a click.
// Each tells Qt's accessibility what it shows: labels as static text and panels as
// groupings, named by their caption; pictures as graphics, named by their tool tip.
class Surface : public QWidget {
  Q_OBJECT
 public:
  explicit Surface(QWidget* parent = nullptr);
  void setHandPointer(bool on) { ui::setHandPointer(this, on); }

 signals:
  void mouseReleased(Qt::MouseButton button);
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// A 3-D panel: a face colour, an outer and an inner bevel and an optional caption.
class Panel3D : public Surface {
  Q_OBJECT
 public:
  explicit Panel3D(QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  void setCaptionAlignment(Qt::Alignment a);
  void setBackColour(const QColor& c);
  QColor backColour() const { return back_; }
  void setForeColour(const QColor& c);
  void setBevelOuter(Bevel b);
  void setBevelInner(Bevel b);
  void setBevelWidth(int pixels);
  // Where the caption is drawn and in which font.
  QRect captionRect() const;
  QFont captionFont() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString caption_;
  Qt::Alignment captionAlignment_ = Qt::AlignCenter;
  QColor back_;
  QColor fore_{0, 0, 0};
  Bevel outer_ = Bevel::Raised;
  Bevel inner_ = Bevel::None;
  int bevelWidth_ = 2;
};

// A command button. A click, Space or Enter runs clicked(); press() runs it from code,
// as setting the button's pressed value does. A bevel width of 0 draws it flat.
class CommandButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit CommandButton(QWidget* parent = nullptr);

  void setCaption(const QString& caption) { setText(caption); }
  QString caption() const { return text(); }
  void setForeColour(const QColor& c);
  QColor foreColour() const { return fore_; }
  void setBackColour(const QColor& c);
  void setBevelWidth(int pixels);
  int bevelWidth() const { return bevelWidth_; }
  void setHandPointer(bool on) { ui::setHandPointer(this, on); }
  void press() { click(); }
  // Where the caption is drawn and in which font.
  QRect captionRect() const;
  QFont captionFont() const;

  QSize sizeHint() const override;

 signals:
  void mouseReleased(Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QColor fore_{0, 0, 0};
  QColor back_;
  int bevelWidth_ = 2;
};

// A label: a caption drawn with an alignment, optional word wrap, a lettering colour,
// a transparent or filled back, an optional drop shadow and inner margins in twips.
class Label : public Surface, public ScalableControl {
  Q_OBJECT
 public:
  explicit Label(QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  void setAlignment(Qt::Alignment a);
  Qt::Alignment alignment() const { return alignment_; }
  void setWordWrap(bool on);
  void setForeColour(const QColor& c);
  QColor foreColour() const { return fore_; }
  // An invalid colour leaves the back transparent.
  void setBackColour(const QColor& c);
  QColor backColour() const { return back_; }
  void setShadow(const QColor& c, QPoint offsetPixels);
  void setMarginsTwips(const QMargins& m);
  void setBorder(bool on);
  bool border() const { return border_; }
  bool wordWrap() const { return wrap_; }
  // A caption marks its access key with "&" as a button's does: the letter after a single
  // "&" is underlined and "&&" shows one "&". A label that shows stored or typed text (a name,
  // a path) turns this off, and shows its caption as it is.
  void setShowsAccessKey(bool on);
  bool showsAccessKey() const { return showsAccessKey_; }
  // The caption as the label shows it: without its marks where it shows the access key.
  QString shownCaption() const;
  // Where the caption is drawn and in which font.
  QRect captionRect() const;
  QFont captionFont() const;

  void applyScale(double sx, double sy) override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString caption_;
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
  bool wrap_ = false;
  QColor fore_{0, 0, 0};
  QColor back_;
  QColor shadow_;
  QPoint shadowOffset_;
  QMargins marginsTwips_;
  QMargins margins_;
  double sx_ = 1, sy_ = 1;
  bool border_ = false;
  bool showsAccessKey_ = true;
};

// A picture, drawn stretched to the control or at its own size from the top left. A screen
// that scales its design across and down by different factors gives a picture that keeps
// its proportions the design box scaled by the smaller factor, centred in its scaled place.
class Picture : public Surface {
  Q_OBJECT
 public:
  explicit Picture(QWidget* parent = nullptr);

  void setPicture(const QPixmap& p);
  const QPixmap& picture() const { return picture_; }
  void setStretch(bool on);
  void setKeepsProportions(bool on) { keepsProportions_ = on; }
  bool keepsProportions() const { return keepsProportions_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPixmap picture_;
  bool stretch_ = true;
  bool keepsProportions_ = true;
};

// The validator of a one-line box that writes a Windows-1252 file: it takes each line break
// as one blank and drops every character that code page cannot hold, so pasted, dropped or
// composed text keeps only what will be stored and the box shows just that. A validator the
// box had before (an edit mask, a number rule) still applies to what is left.
class CodePage1252Validator : public QValidator {
  Q_OBJECT
 public:
  explicit CodePage1252Validator(QValidator* inner = nullptr, QObject* parent = nullptr);
  QValidator* inner() const { return inner_; }
  State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;

 private:
  QPointer<QValidator> inner_;
};

// Keeps a one-line box to what its Windows-1252 file stores: a typed character outside the
// code page is refused (the key does nothing and no edit is reported), other text loses only
// those characters and has its line breaks turned into blanks. Every one-line box that
// writes a file takes it. Safe to call twice; a validator set on the box later replaces
// this one.
void keepTo1252(QLineEdit* box);
// The refusal of typed characters alone, for a multi-line box that filters its other edits
// itself.
void refuseTypedOutside1252(QWidget* box);
// True when the box keeps to code page 1252.
bool keepsTo1252(const QLineEdit* box);
// The box's own validator under the code-page one (or the only one).
const QValidator* ownValidator(const QLineEdit* box);

// Stops the user's edits of a box at limit characters, however they arrive (typed, pasted,
// dropped): the part of an edit beyond the limit is dropped. A longer text the program put
// into the box is shown whole, and an edit never makes it longer. Sets the box's own
// maximum length out of the way.
void limitEdits(QLineEdit* box, int limit);
// Where an edit changed a text: `now` keeps the first `prefix` and the last `suffix`
// characters of `before`, and what lies between them is what the edit put in.
struct EditSpan {
  qsizetype prefix = 0;
  qsizetype suffix = 0;
};
EditSpan editSpan(QStringView before, QStringView now);
// The limit limitEdits gave the box, or the box's own maximum length.
int editLimit(const QLineEdit* box);

// A menu item under its design name. Only the program ticks an item: a click on a
// tickable item runs its handler and leaves the tick as it was.
QAction* addMenuItem(QMenu* menu, const QString& caption, const QString& name, bool tickable = false);
void onMenuClick(QAction* item, QObject* context, std::function<void()> handler);

}  // namespace qm::ui
