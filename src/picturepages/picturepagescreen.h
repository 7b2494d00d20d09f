#pragma once
// The family of picture-page screens: printable pages of eight people of one record kind,
// each with the person's picture (or "No Picture") and the detail lines the user ticks, one
// page at a time. The screen takes its calling viewer's place. A member screen gives its
// caption, texts, the cells' text tops, its detail switches and the lines of one cell; the
// base does the rest: the frame (placement, the caution text, centring, Esc, F1, the
// pop-up, the once-per-run notice), the reduced print panel, the people list and paging,
// and the page builder.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <array>

#include "files/recordfileset.h"
#include "frame/screen.h"
#include "picturepages/peoplelist.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QRadioButton;
class QScrollBar;
class QStatusBar;
class QTableWidget;
namespace qm::ui {
class CommandButton;
class Panel3D;
}  // namespace qm::ui

namespace qm {

class PrintPreviewPanel;

class PicturePageScreen : public Screen {
  Q_OBJECT

 public:
  // What a member screen configures.
  struct Config {
    RecordKind kind = RecordKind::Contact;
    QString caption;                   // the window's caption
    QString titleText;                 // the page title before the page number
    QString onlyPicturesCaption;       // the second display option
    QString totalText;                 // the tool tip's words after the total
    QStringList detailCaptions;        // the detail switches, top to bottom
    std::array<double, 4> textTops{};  // inches: the cells' text tops, row by row
    int helpTopic = 0;
    QString displayFrameCaption = QStringLiteral("Display Option");
    int detailFrameHeight = 0;  // twips; 0: 400 and 300 for each switch
    QSize printPanelSize{11370, 7600};
    bool statusBar = false;  // the caption in a status bar's first panel
    int pauseTicks = 2;      // clock seconds the full progress bar is held at the end
    // An index with no live entry and bytes ends the list's rebuild at the empty text past
    // its last record, keeping the page controls; otherwise every empty text is skipped.
    bool emptyIndexEndsRebuild = true;
    // Under the second display option, a person whose trimmed path is empty when the page
    // is built gives the cell to the next person.
    bool emptyPathGivesCellAway = false;
  };

  static constexpr int kLineCut = 24;

  // One text line of a cell, printed whole and trimmed in a column as wide as its cut form
  // (kLineCut characters unless given): a longer line prints smaller or wraps in it.
  struct CellLine {
    CellLine(QString t) : text(std::move(t)), cut(text.left(kLineCut)) {}  // NOLINT: lines are texts
    CellLine(QString t, QString c) : text(std::move(t)), cut(std::move(c)) {}
    QString text;
    QString cut;
  };

  // Page geometry (twips from the page's top left corner).
  static constexpr double kBoxSize = 2.3 * 1440;
  static constexpr std::array<double, 2> kBoxLefts{0.1 * 1440, 4.15 * 1440};
  static constexpr std::array<double, 4> kBoxTops{0.85 * 1440, 3.35 * 1440, 5.85 * 1440, 8.35 * 1440};
  static constexpr std::array<double, 2> kCentreLines{3.25 * 1440, 7.32 * 1440};

  // The texts every member shows.
  static const QString CautionText;
  static const QString LoadingText;
  static const QString NoticeText;
  static const QString NoticeTitle;
  static const QString NoPictureText;

  PicturePageScreen(const QString& name, Config config);
  ~PicturePageScreen() override;

  const Config& config() const { return config_; }

  // ---- Controls under their design names.
  ui::Panel3D* Panel3D1 = nullptr;
  PrintPreviewPanel* SSPanel80 = nullptr;
  QLabel* Label3 = nullptr;
  QGroupBox* SSFrame3 = nullptr;
  std::array<QRadioButton*, 2> SSOption3{};
  QGroupBox* SSFrame2 = nullptr;
  QList<QCheckBox*> SSCheck1;
  QGroupBox* SSFrame4 = nullptr;  // birthday criteria; the member shows it or not
  QGroupBox* SSFrame1 = nullptr;
  QLabel* Label2 = nullptr;
  QScrollBar* FlatScrollBar1 = nullptr;
  ui::CommandButton* SSCommand3 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* Label10 = nullptr;
  QFont VSGd1Font;  // the hidden grid's font, the printer font's source
  QColor VSGd1Colour = Qt::black;
  QStatusBar* StatusBar1 = nullptr;  // only with Config::statusBar
  QLabel* StatusBar1Panel1 = nullptr;
  QMenu* mO = nullptr;
  QAction* mOPrt = nullptr;
  QAction* mOE = nullptr;

  // ---- The people list and paging.
  const QStringList& List1() const { return people_.List1; }
  const QStringList& List2() const { return people_.List2; }
  // Rebuilds both lists and the paging from the record files.
  virtual void BuildPeopleList();
  // Either display option clicked.
  void DisplayOptionClicked();
  // The page on view, the first and last positions of the page being built.
  qint64 PageFirstIndex = 1;
  qint64 PageLastIndex = kPeoplePerPage;
  QString PageNumberText;

  // ---- The page.
  void PreviewPage();  // "Preview Page"
  void BuildPicturePage();
  bool building() const { return building_; }

  // ---- Print options.
  void mOprt1();
  void PrintThisPageButton();  // SSCommand80(4)
  void PrintThisPageMenu();    // mOPrt
  void ExitPrintOptions();     // SSCommand80(2)
  // Whether a font name counts as accepted by the printer: the font system resolves it to an
  // installed face of its own.
  static bool fontAccepted(const QString& family);

  // The picture of a cell: a regular file decoded at no more than the box's size, or a null
  // picture (which gives a "No Picture" cell).
  static QImage loadCellPicture(const QString& path);

  int helpTopic() const override { return config_.helpTopic; }
  bool printOptionsShown() const override;

 protected:
  // The text lines of one cell, before the cut at 24 characters.
  virtual QList<CellLine> detailLines(const QByteArray& record) const = 0;
  // A further rule of the member over the people list; none by default.
  virtual PeopleFilter peopleFilter() const { return {}; }
  // After a detail switch click has cleared the preview: the member's own steps.
  virtual void detailSwitched(int /*index*/) {}
  // Replaces the people list (List2) and sets the paging from it: the scroll bar 1 to the
  // page count at 1 (1 to 1 for an empty list), the panel shown, "Preview Page" enabled.
  void setPeople(QStringList list2);
  // The status bar's first panel, when the screen has one.
  void setStatusText(const QString& text);
  void clearPreview();

  void onLoad() override;
  void onActivate() override;
  bool escapePressed() override;
  void onUnload() override;
  void onResize() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

  RecordFileSet files_;

 private:
  void createControls();
  void centrePanel();
  void scrollChanged(int value);
  void detailSwitchClicked(int index);
  void showPaging();

  Config config_;
  PeopleList people_;
  bool building_ = false;
  QSize callerSize_;  // the calling viewer's size while it was last seen shown
};

}  // namespace qm
