#pragma once
// The grid background selector that every screen with grids carries once: sixteen tile
// pictures ("WP1.jpg" to "WP16.jpg" in the program folder), a colour from the colour
// dialog, or the screen's default colour, for all of the screen's grids. One class; each
// screen configures its copy (its grids, the settings record a choice is stored in or
// none, the caption of the leaving button, the default colour) and opens it from a
// command of its own.
#include <QColor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

#include "frame/settingsstore.h"
#include "platform/controls.h"

namespace qm {

class GridControl;

class GridBackgroundSelector : public ui::Panel3D {
  Q_OBJECT
 public:
  static constexpr int kTileCount = 16;

  struct Settings {
    // Where a stored choice is written; none: nothing is written.
    std::optional<SettingRecord> record;
    QString exitCaption = QStringLiteral("&Exit");
    // The screen's default grid colour (its text box's normal back colour).
    std::function<QColor()> defaultColour = [] { return QColor(Qt::white); };
  };

  explicit GridBackgroundSelector(const Settings& settings, QWidget* parent = nullptr);

  // The grids a choice applies to, in order; a grid may join later (not owned).
  void addGrid(GridControl* grid);
  QList<GridControl*> grids() const;

  // Loads the sixteen pictures into the tiles.
  void loadTilePictures();
  // Shows the panel over the screen.
  void openSelector();

  // ---- The commands.
  // Click of tile Image3(index): the tile is framed and shown on the grids at once.
  void PickBackgroundTile(int index);
  // Click of Command22(index): 0 colour, 1 default, 2 the picked tile, 3 leave.
  void SelectGridBackground(int index);

  // ---- State: the background in force (nothing before the first choice; "Default", a
  // tile name such as "WP7", or a colour number) and the tile last picked.
  QVariant GridBackgroundChoice() const { return choice_; }
  QString PendingBackgroundTile() const { return pending_; }

  // The tile number (1 to 16) a choice names: "WP" and that number in any letter case,
  // nothing else. Any other value names no picture, so a stored value never names another file.
  static std::optional<int> tileNumber(const QVariant& choice);
  static QString tileName(int number) { return QStringLiteral("WP%1").arg(number); }
  static QString tileFileName(int number) { return tileName(number) + QStringLiteral(".jpg"); }

  // ---- Controls, under their design names (nullptr outside the design).
  ui::Picture* Image3(int index) const;
  ui::CommandButton* Command22(int index) const;
  QWidget* Shape2() const { return shape_; }
  ui::Label* Label47() const { return label47_; }
  // Whether tile index has its thin border.
  bool tileHasBorder(int index) const;

  // The panel's design size in twips (5445 by 7155).
  static QSize designSize() { return QSize(5445, 7155); }
  // Design rectangle of tile index inside the panel.
  static QRect tileRect(int index);

 signals:
  void closed();

 private:
  void placeChild(QWidget* w, const QRect& twips) const;
  void showTileOnGrids(int number);
  void removePictures();
  void applyDefaultColour();
  void store(const QString& text);
  void closeSelector();

  Settings settings_;
  QList<QPointer<GridControl>> grids_;
  std::array<ui::Picture*, kTileCount> tiles_{};
  std::array<ui::CommandButton*, 4> buttons_{};
  QWidget* shape_ = nullptr;
  ui::Label* label47_ = nullptr;
  QVariant choice_;
  QString pending_;
};

}  // namespace qm
