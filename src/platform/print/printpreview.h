#pragma once
// The print preview: shows the document its layout holds one page at a time, with a
// navigation bar above the page (first, previous, the page number, next, last and its own
// print button), two zoom settings, and margin guide lines that are drawn here only, never
// on paper. Pages are drawn when shown, so a long document shows its first page at once.
// Page set-up, printing and copying the shown page go through qm::Dialogs and the painter.
#include <QColor>
#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"

class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace qm {

class PrintPreview : public QWidget {
  Q_OBJECT

 public:
  enum class Zoom {
    Normal,    // the whole page in view
    Enlarged,  // the page's width fills the view
  };

  explicit PrintPreview(QWidget* parent = nullptr);
  ~PrintPreview() override;

  // The layout the screens lay their printouts into; what it holds is shown.
  PrintLayout& layout() { return *layout_; }
  const PrintLayout& layout() const { return *layout_; }

  // Discards the document: the preview shows no page.
  void clear();
  int pageCount() const;
  // The page shown, from 1; 0 when there is none.
  int currentPage() const { return current_; }
  void setCurrentPage(int page);

  void setZoom(Zoom z);
  Zoom zoom() const { return zoom_; }
  // How many device pixels a twip of the page takes at the zoom in force.
  double scale() const;

  void setGuideLines(bool on);
  bool guideLines() const { return guideLines_; }
  // The colour around the page.
  void setBackdropColour(const QColor& c);

  // The page set-up dialog on the layout's paper, orientation and margins; they change
  // only when it is accepted. Returns whether it was.
  bool pageSetup();
  // The print dialog, then the whole document on the printer it chose.
  PrintResult print();
  // The shown page as a picture on the clipboard; false when there is no page or the
  // clipboard did not take it.
  bool copyCurrentPage();
  // The shown page as a picture (a null image when there is none).
  QImage currentPageImage(double dpi = 150) const;

  // The printer the preview prints on: its choices (printer, copies) stay from one print
  // to the next.
  QPrinter& printer();

  // The widget the page is painted on (for looking at the preview as shown).
  QWidget* pageView() const;

 signals:
  // The navigation bar's print button was pressed; the screen's print command answers.
  void printRequested();
  void currentPageChanged(int page);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  // The view area is laid out after the preview's own resize: the page is fitted to it again.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  class PageView;
  void documentChanged();
  int pagesSoFar() const;
  void updateNavigation();
  void updatePageGeometry();
  const PrintPage* shownPage() const;

  PrintLayout* layout_;
  std::unique_ptr<QPrinter> printer_;
  QWidget* navBar_ = nullptr;
  QToolButton* first_ = nullptr;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
  QToolButton* last_ = nullptr;
  QToolButton* printButton_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  PageView* view_ = nullptr;
  int current_ = 0;
  int wanted_ = 1;  // the page asked for; shown as far as the document reaches
  Zoom zoom_ = Zoom::Normal;
  bool guideLines_ = false;
  QColor backdrop_ = QColor(128, 128, 128);
};

}  // namespace qm
