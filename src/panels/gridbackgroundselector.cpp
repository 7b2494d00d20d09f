/*
 * Offers backgrounds for a set of grids in a panel of tiles and buttons, and applies the one
 * chosen. A tile click runs PickBackgroundTile, which shows the picture on the grids at once but
 * only notes its name in pending_. The buttons run SelectGridBackground, which settles choice_,
 * the background in force, and writes it through store. The constructor neither loads the tile
 * pictures nor reads the settings record, so loadTilePictures has to be called separately.
 */
#include "panels/gridbackgroundselector.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>

#include "frame/sharedprocedures.h"
#include "platform/colour.h"
#include "platform/dialogs.h"
#include "platform/grid/gridcontrol.h"
#include "platform/programfolder.h"
#include "platform/twips.h"

namespace qm {
namespace {

// Twips inside the panel. The columns are 1300 apart and a tile is 1200 wide, which leaves a gap
// of 100 for the marker's overhang.
constexpr std::array<int, 4> kTileLefts{160, 1460, 2760, 4060};
constexpr std::array<int, 4> kTileTops{537, 1998, 3437, 4898};
constexpr int kTileWidth = 1200;
constexpr int kTileHeight = 1289;
// Only the size is used again after construction: 1260 by 1354 is a tile of 1200 by 1289 with 30
// twips to spare on the left, right and top and 35 at the bottom.
constexpr QRect kShapeStart(135, 510, 1260, 1354);
// The marker's blue: colour number 16711680.
const QColor kMarkerBlue(0, 0, 255);

// A tile: its picture stretched to fit, with a thin border unless it is the picked one.
class Tile : public ui::Picture {
 public:
  using ui::Picture::Picture;
  // Read only when painting, so a change shows after the tile's next update().
  bool border = true;

 protected:
  void paintEvent(QPaintEvent* e) override {
    ui::Picture::paintEvent(e);
    if (!border) return;
    QPainter p(this);
    p.setPen(QColor(64, 64, 64));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height; without the
    // -1 the right and bottom lines would fall outside the tile.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// The frame around the picked tile; the mouse goes through it to the tile.
class Marker : public QWidget {
 public:
  explicit Marker(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QPen pen(kMarkerBlue);
    pen.setWidth(2);
    p.setPen(pen);
    // The two-pixel pen is centred on the line, so the inset keeps its whole width inside the
    // widget.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
  }
};

// The path of a tile picture in the program folder when it is a regular file there.
QString tilePath(int number) {
  const QString path = ProgramFolder::filePath(GridBackgroundSelector::tileFileName(number));
  const QFileInfo info(path);
  return info.isFile() ? path : QString();
}

}  // namespace

GridBackgroundSelector::GridBackgroundSelector(const Settings& settings, QWidget* parent)
    : ui::Panel3D(parent), settings_(settings) {
  setObjectName(QStringLiteral("SSPanel9"));
  setAccessibleName(QStringLiteral("Grid Background Selector"));
  setCaption(QStringLiteral("Grid Background Selector"));
  setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Twips are 1440 to the inch: at 96 dpi 5445 by 7155 becomes 363 by 477 pixels. Each direction
  // uses its own dpi.
  const QSize px(twipsToPixelsAt(designSize().width(), logicalDpiX()),
                 twipsToPixelsAt(designSize().height(), logicalDpiY()));
  resize(px);

  label47_ = new ui::Label(this);
  label47_->setObjectName(QStringLiteral("Label47"));
  label47_->setCaption(QStringLiteral("(Selected Background will be used by all Grids in this function.)"));
  label47_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  placeChild(label47_, QRect(150, 270, 5160, 195));

  for (int i = 0; i < kTileCount; ++i) {
    auto* t = new Tile(this);
    t->setObjectName(QStringLiteral("Image3_%1").arg(i));
    t->setAccessibleName(QStringLiteral("Background Picture %1").arg(i + 1));
    t->setStretch(true);
    placeChild(t, tileRect(i));
    // The index is captured by value, since the loop variable is gone by the time a click arrives.
    connect(t, &ui::Picture::clicked, this, [this, i] { PickBackgroundTile(i); });
    tiles_[size_t(i)] = t;
  }

  shape_ = new Marker(this);
  shape_->setObjectName(QStringLiteral("Shape2"));
  placeChild(shape_, kShapeStart);
  shape_->hide();

  const std::array<QString, 4> captions{QStringLiteral("&Select Color Background"),
                                        QStringLiteral("Use &Default Background"),
                                        QStringLiteral("Use &Above Background"), settings_.exitCaption};
  // The order of captions and places is the index that SelectGridBackground switches on, so the
  // two arrays and its cases must change together.
  const std::array<QRect, 4> places{QRect(160, 6402, 1215, 537), QRect(1410, 6402, 1410, 537),
                                    QRect(2845, 6402, 1215, 537), QRect(4115, 6402, 1175, 537)};
  for (int i = 0; i < 4; ++i) {
    auto* b = new ui::CommandButton(this);
    b->setObjectName(QStringLiteral("Command22_%1").arg(i));
    b->setCaption(captions[size_t(i)]);
    placeChild(b, places[size_t(i)]);
    connect(b, &ui::CommandButton::clicked, this, [this, i] { SelectGridBackground(i); });
    buttons_[size_t(i)] = b;
  }
  // Nothing is picked yet and pending_ is empty; PickBackgroundTile enables the button.
  buttons_[2]->setEnabled(false);
  hide();
}

// Tiles run row by row, four to a row: index 6 is column 2, row 1, at 2760, 1998. An index outside
// the tiles gives a null rectangle.
QRect GridBackgroundSelector::tileRect(int index) {
  if (index < 0 || index >= kTileCount) return {};
  return QRect(kTileLefts[size_t(index % 4)], kTileTops[size_t(index / 4)], kTileWidth, kTileHeight);
}

void GridBackgroundSelector::placeChild(QWidget* w, const QRect& t) const {
  w->setGeometry(twipsToPixelsAt(t.x(), logicalDpiX()), twipsToPixelsAt(t.y(), logicalDpiY()),
                 twipsToPixelsAt(t.width(), logicalDpiX()), twipsToPixelsAt(t.height(), logicalDpiY()));
}

void GridBackgroundSelector::addGrid(GridControl* grid) {
  if (grid && !grids().contains(grid)) grids_.append(grid);
}

// The guarded pointers turn null when a grid is destroyed, so the list returned holds just the
// grids still alive, in the order they joined.
QList<GridControl*> GridBackgroundSelector::grids() const {
  QList<GridControl*> out;
  for (const QPointer<GridControl>& g : grids_) {
    if (g) out.append(g.data());
  }
  return out;
}

ui::Picture* GridBackgroundSelector::Image3(int index) const {
  return index >= 0 && index < kTileCount ? tiles_[size_t(index)] : nullptr;
}

ui::CommandButton* GridBackgroundSelector::Command22(int index) const {
  return index >= 0 && index < 4 ? buttons_[size_t(index)] : nullptr;
}

bool GridBackgroundSelector::tileHasBorder(int index) const {
  const auto* t = static_cast<const Tile*>(Image3(index));
  return t && t->border;
}

// "WP7" gives 7 and "wp16" gives 16, while "WP07" and "WP17" give nothing. A colour choice is held
// as an integer, not a string, and so is turned away by the type test.
std::optional<int> GridBackgroundSelector::tileNumber(const QVariant& choice) {
  static const QRegularExpression tile(QStringLiteral("^WP([1-9]|1[0-6])$"), QRegularExpression::CaseInsensitiveOption);
  if (!choice.isValid() || choice.typeId() != QMetaType::QString) return std::nullopt;
  const QRegularExpressionMatch m = tile.match(choice.toString());
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toInt();
}

void GridBackgroundSelector::loadTilePictures() {
  for (int i = 0; i < kTileCount; ++i) {
    ui::Picture* t = tiles_[size_t(i)];
    const QString path = tilePath(i + 1);
    if (path.isEmpty()) {
      t->setPicture({});
      continue;
    }
    // Decoded at the size the tile shows it; a picture that cannot be read leaves the tile empty.
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QSize full = reader.size();
    // The product is taken in 64 bits because two large sides can overflow an int. A picture of
    // 4000 by 4000 just passes; a larger one, or one whose size cannot be told beforehand, leaves
    // the tile empty.
    if (!full.isValid() || qint64(full.width()) * full.height() > 16'000'000) {
      t->setPicture({});
      continue;
    }
    // The fallback is the design size at 96 dpi: 1200 by 1289 twips is about 80 by 86 pixels.
    reader.setScaledSize(t->size().isEmpty() ? QSize(80, 86) : t->size());
    const QImage image = reader.read();
    t->setPicture(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
  }
}

void GridBackgroundSelector::openSelector() {
  show();
  raise();
}

void GridBackgroundSelector::closeSelector() {
  hide();
  emit closed();
}

void GridBackgroundSelector::showTileOnGrids(int number) {
  // A picture that is missing or unreadable leaves every grid's picture as it was.
  const QString path = tilePath(number);
  if (path.isEmpty()) return;
  // Loaded only to learn whether the file can be read; the grids are given the path, not this
  // pixmap.
  QPixmap probe;
  if (!probe.load(path)) return;
  for (GridControl* g : grids()) g->setBackgroundPicture(path);
}

void GridBackgroundSelector::removePictures() {
  for (GridControl* g : grids()) g->clearBackgroundPicture();
}

// The colour is asked for at each call, so it follows a change on the screen; an empty function
// means white.
void GridBackgroundSelector::applyDefaultColour() {
  const QColor c = settings_.defaultColour ? settings_.defaultColour() : QColor(Qt::white);
  for (GridControl* g : grids()) {
    g->clearBackgroundPicture();
    g->setBackColour(c);
  }
}

void GridBackgroundSelector::store(const QString& text) {
  if (settings_.record) SettingsStore::save(*settings_.record, text);
}

// Leaves choice_ and the stored setting alone: the pick is a trial until button 2 confirms it.
void GridBackgroundSelector::PickBackgroundTile(int index) {
  if (index < 0 || index >= kTileCount) return;
  buttons_[2]->setEnabled(true);
  shape_->hide();
  for (ui::Picture* t : tiles_) {
    // Every border comes back first, so that only the tile picked now is without one.
    static_cast<Tile*>(t)->border = true;
    t->update();
  }
  const QRect r = tileRect(index);
  // Starts 30 twips up and left of the tile: index 5 at 1460, 1998 puts the marker at 1430, 1968.
  placeChild(shape_, QRect(r.x() - 30, r.y() - 30, kShapeStart.width(), kShapeStart.height()));
  pending_.clear();
  static_cast<Tile*>(tiles_[size_t(index)])->border = false;
  showTileOnGrids(index + 1);
  pending_ = tileName(index + 1);
  shape_->show();
  shape_->raise();
  LetPendingEventsRun();
}

void GridBackgroundSelector::SelectGridBackground(int index) {
  switch (index) {
    case 0: {
      // The pictures come off before the dialog opens, so the cancel branch has to show the tile
      // named by choice_ again.
      removePictures();
      const QList<GridControl*> gs = grids();
      const QColor start = gs.isEmpty() ? QColor(Qt::white) : gs.first()->backColour();
      hide();
      const std::optional<QColor> c = dialogs().colour(start, QStringLiteral("Grid Background Selector"));
      if (!c) {
        LetPendingEventsRun();
        if (const auto n = tileNumber(choice_)) showTileOnGrids(*n);
        LetPendingEventsRun();
        // The panel is already hidden here, so the signal is sent without closeSelector.
        emit closed();
        return;
      }
      for (GridControl* g : gs) g->setBackColour(*c);
      // Kept as a number in choice_ but stored as decimal text; pure blue is stored as "16711680".
      choice_ = qint32(colourNumber(*c));
      store(QString::number(colourNumber(*c)));
      closeSelector();
      return;
    }
    case 1:
      applyDefaultColour();
      choice_ = QStringLiteral("Default");
      store(QStringLiteral("Default"));
      closeSelector();
      return;
    case 2:
      // The grids already show this picture from the tile click, so only the choice is recorded.
      choice_ = pending_;
      store(pending_);
      closeSelector();
      return;
    case 3:
      // Showing the tile of choice_ again undoes a pick that was never confirmed. Nothing is
      // stored on this way out.
      if (const auto n = tileNumber(choice_)) {
        showTileOnGrids(*n);
      } else {
        applyDefaultColour();
      }
      closeSelector();
      return;
    default: return;
  }
}

}  // namespace qm
