#pragma once
// A small chart control drawn with QPainter: a bar, pie or stacked-bar chart, vertical or
// horizontal, of series that hold one value and a label each. Each series has a normal or
// highlighted look and, in the pie only, a further emphasis (its slice moved out). The
// chart is filled in a batch (nothing is drawn until the batch ends), can be drawn into a
// picture of any size and saved as a JPEG file.
//
// Values below 0 are drawn below the value axis in the bar charts and leave no slice in
// the pie. With more series than the legend can show, the legend shows what fits and says
// how many more there are.
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/files.h"

class QPainter;

namespace qm {

enum class ChartType : int { Bar = 2, Pie = 3, StackingBar = 4 };

class ChartControl : public QWidget {
  Q_OBJECT

 public:
  explicit ChartControl(QWidget* parent = nullptr);

  // ---- Filling. Series are numbered from 1.
  // While on, changes are kept and nothing is drawn; ending the batch draws once.
  void setBatch(bool on);
  bool isBatch() const { return batch_; }
  // Keeps the first n series (new ones are 0 without a label and with the normal look).
  void setSeriesCount(int n);
  int seriesCount() const { return int(series_.size()); }
  // A number outside 1 to seriesCount() is passed over.
  void setValue(int series, double value);
  double value(int series) const;
  // The labels are given in series order: the first added belongs to series 1.
  void removeLabels();
  void addLabel(const QString& label);
  QString label(int series) const;
  int labelCount() const { return labels_; }

  // ---- Looks.
  void setHighlighted(int series, bool on);
  bool isHighlighted(int series) const;
  // The pie-only emphasis: the slice is moved out of the pie.
  void setPieEmphasis(int series, bool on);
  bool hasPieEmphasis(int series) const;

  void setChartType(ChartType type);
  ChartType chartType() const { return type_; }
  // Bars run left to right instead of bottom to top (the pie is not affected).
  void setHorizontal(bool on);
  bool isHorizontal() const { return horizontal_; }
  // The pie's own view: its tilt (degrees the pie is tipped back, 0 flat on, up to 80) and
  // its rotation (degrees the first slice starts from). They stay when another type is
  // chosen and are used only by the pie.
  void setPieView(int tilt, int rotation);
  int pieTilt() const { return pieTilt_; }
  int pieRotation() const { return pieRotation_; }
  // The background of the whole control and of the plot area inside it.
  void setBackgrounds(const QColor& area, const QColor& plot);
  QColor areaColour() const { return area_; }
  QColor plotColour() const { return plot_; }

  // ---- Pictures.
  // The chart drawn into a picture of the given size in pixels at the given resolution
  // (fonts and lines keep their size on paper).
  QImage picture(QSize pixels, double dotsPerInch = 96) const;
  // The chart drawn into rect of a painter.
  void draw(QPainter& p, const QRectF& rect, double dotsPerInch = 96) const;
  // The picture saved as a JPEG file of quality 100, written whole or not at all (0600).
  WriteResult saveJpeg(const QString& fullPath, QSize pixels, double dotsPerInch = 96) const;
  // A picture saved the same way.
  static WriteResult saveJpeg(const QImage& picture, const QString& fullPath);

  // The colour series s is drawn in (its normal look).
  static QColor seriesColour(int series);

 signals:
  void changed();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  struct Series {
    double value = 0;
    QString label;
    bool highlighted = false;
    bool pieEmphasis = false;
  };
  bool valid(int s) const { return s >= 1 && s <= int(series_.size()); }
  void touch();
  void drawBars(QPainter& p, const QRectF& plot, double px) const;
  void drawStacked(QPainter& p, const QRectF& plot, double px) const;
  void drawPie(QPainter& p, const QRectF& plot, double px) const;
  // Draws the legend in box; returns nothing, shows what fits.
  void drawLegend(QPainter& p, const QRectF& box, double px) const;
  QColor fillFor(int s) const;

  std::vector<Series> series_;
  int labels_ = 0;
  bool batch_ = false;
  ChartType type_ = ChartType::Bar;
  bool horizontal_ = false;
  int pieTilt_ = 0;
  int pieRotation_ = 0;
  QColor area_ = QColor(Qt::white);
  QColor plot_ = QColor(Qt::white);
};

}  // namespace qm
