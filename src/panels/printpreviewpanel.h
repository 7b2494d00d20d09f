#pragma once
// The print options panel that every printing screen carries once: a preview of the pages
// the screen lays out, with the commands to choose the printer font, set up the page, copy
// the shown page, print, enlarge the preview, fit the font to the page width, switch the
// preview's guide lines and leave the panel. One class; each screen configures its own copy
// (exit caption, font button, font records, guide-lines record, enlarged offsets, Auto Size,
// frames of its own) and lays its printout into layout() whenever relayRequested fires.
#include <QFrame>
#include <QHash>
#include <QRect>
#include <functional>
#include <optional>

#include "frame/settingsstore.h"
#include "platform/print/autosize.h"
#include "platform/print/printpreview.h"

class QGroupBox;
class QLabel;
class QRadioButton;
namespace qm::ui {
class CommandButton;
}

namespace qm {

class PrintPreviewPanel : public QFrame {
  Q_OBJECT

 public:
  // What one screen's copy has of its own. Places are design twips inside the panel.
  struct Settings {
    QString exitCaption = QStringLiteral("&Exit Print Options");
    QString previewName = QStringLiteral("VSPrinter1");  // the preview's design name
    bool printerFontButton = true;
    // The "GColor4.Fil" pair that "Exit" saves the printer font name and size into.
    std::optional<PrinterFontRecords> fontRecords;
    // The "GColor3.Fil" record of the guide-lines choice.
    SettingRecord guideLinesRecord = settings::GuideLinesOption;
    // Enlarged: the preview's left (none: it keeps its left) and how much narrower than
    // the panel it is.
    std::optional<int> enlargedLeft = 100;
    int enlargedWidthReduction = 190;
    bool autoSize = false;
    int autoSizeLength = 0;   // letters "n" the page width is fitted to
    bool printRange = false;  // the "Print Range" frame
    // The reduced copy: only "Exit" and the print command at these places; no font fields,
    // sample, heading, guide-line options, "Printer &Font", "Page &Setup" or "C&opy Current Page".
    bool printAndExitOnly = false;
    QString printCaption = QStringLiteral("&Print");
    QRect exitPlace = QRect(11400, 9720, 3240, 465);
    QRect printPlace = QRect(11400, 8880, 3240, 585);
    // The preview's normal size is recorded in the panel, for the screen alone, instead of
    // in the program-wide working values.
    bool ownNormalSize = false;
    // The screen's proportional layout places and scales the panel's controls with the
    // window; covering the area then only gives the panel the area's rectangle.
    bool placedByScreen = false;
    QSize designSize = QSize(15015, 10360);
    QRect previewRect = QRect(105, 105, 11235, 10245);
  };

  // Why the screen should lay its printout out again.
  enum class Relay { Font, PageSetup, AutoSize };
  Q_ENUM(Relay)

  explicit PrintPreviewPanel(const Settings& settings, QWidget* parent = nullptr);
  ~PrintPreviewPanel() override;

  PrintPreview& preview() { return *preview_; }
  PrintLayout& layout() { return preview_->layout(); }
  const Settings& settings() const { return settings_; }

  // ---- Changes a screen makes while it runs.
  void setFontRecords(std::optional<PrinterFontRecords> records) { settings_.fontRecords = records; }
  void setAutoSizeLength(int letters) { settings_.autoSizeLength = letters; }
  // Shows or hides "Printer &Font"; "Page &Setup" takes the whole row while it is hidden.
  void setPrinterFontButtonShown(bool shown);

  // ---- Controls, by design name and index (nullptr outside the design).
  ui::CommandButton* command(int index) const;                        // SSCommand80
  ui::CommandButton* enlargeButton() const { return enlarge_; }       // SSCommand1
  ui::CommandButton* autoSizeButton() const { return autoSizeBtn_; }  // SSCommand2, when the copy has it
  QRadioButton* guideLinesOption(int index) const;                    // SSOption82
  QLabel* fontNameBox() const { return boxes_[0]; }                   // Panel3D80
  QLabel* fontSizeBox() const { return boxes_[1]; }
  QLabel* orientationBox() const { return boxes_[2]; }
  QLabel* sample() const { return sample_; }  // Panel3d82
  // A frame of the screen's own print options (SSFrame80 index 2 or 3 and so on).
  QGroupBox* addOptionsFrame(int index, const QString& caption, const QRect& twips);
  QGroupBox* optionsFrame(int index) const;
  // Moves the panel's own column (design left 11400) to the given left and fits what stands
  // below its title into the band from top to bottom (twips): the rows inside its frames move
  // with them at their own heights, so no text is cut. For screens with a narrower panel.
  void fitColumn(int leftTwips, int topTwips, int bottomTwips);
  // Puts a control of the screen at its design place (twips inside its parent).
  void place(QWidget* w, const QRect& twips) const;
  int toPixelsX(double twips) const;
  int toPixelsY(double twips) const;
  double toTwipsX(int pixels) const;

  // ---- Showing. While it shows, the screen's help is topic 1014.
  // While it shows the panel covers the area (its parent's rectangle unless the screen gives
  // its own) at every size: its own column keeps to the right edge and the preview takes
  // the room between, across and down.
  void setCoverArea(std::function<QRect()> area) { coverArea_ = std::move(area); }
  void coverArea();
  // How far the covering panel's own column stands right of its design place, in pixels.
  int columnShift() const { return columnShift_; }
  void showPanel();
  void hidePanel();
  bool isShown() const { return !isHidden(); }

  // ---- State shown on the panel.
  // The printer font's name, size and sample from PrinterFontSettings.
  void showPrinterFont();
  // " Portrait" or " Landscape" from the preview.
  void showOrientation();
  // On the screen's activation: the preview's width and left become the normal size
  // (PreviewNormalWidth, PreviewNormalLeft) unless the preview is enlarged.
  void recordNormalSize();
  // The recorded normal width and left (twips); 0 before the first record.
  int normalWidth() const;
  int normalLeft() const;
  // Selects the stored guide-lines choice (empty or unknown: 0) without writing it back.
  void restoreGuideLines();
  // While on, the panel's option handlers write no setting (a screen's load sets them).
  void setLoadingSettings(bool on) { loading_ = on; }
  bool loadingSettings() const { return loading_; }
  bool isEnlarged() const;
  // Whether the last "Page &Setup" was accepted (its margins and paper are the user's choice).
  bool pageSetupAccepted() const { return pageSetupAccepted_; }

  // ---- The commands.
  // SSCommand80 by index: 0 ChoosePrinterFont, 1 SetUpPage, 2 ExitPrintOptions,
  // 3 CopyCurrentPage, 4 PrintFromPreview; any other index does nothing.
  void clickCommand(int index);
  void ChoosePrinterFont();
  void SetUpPage();
  void ExitPrintOptions();
  void CopyCurrentPage();
  void PrintFromPreview();
  void TogglePreviewSize();
  void AutoSizePreview();
  void SetGuideLines(int index);

  // The texts the panel shows.
  static inline const QString CopiedText = QStringLiteral("Current Page has been copied to the Windows Clipboard.");
  static inline const QString CopyFailedText = QStringLiteral("Current Page could not be copied to the Clipboard.");
  static inline const QString PrintFailedText =
      QStringLiteral("The document could not be printed. Check that the printer is ready and try again.");

 signals:
  // The printer font, the page set-up or Auto Size changed what the printout looks like:
  // the screen lays it out again by its own rule.
  void relayRequested(qm::PrintPreviewPanel::Relay why);
  // "Exit" hid the panel and saved the font; the screen does its own part of leaving.
  void exited();
  void shownChanged(bool shown);

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build();
  void raiseOverPreview();
  void focusExit();
  static void letEventsRun();

  Settings settings_;
  PrintPreview* preview_ = nullptr;
  ui::CommandButton* commands_[5] = {};
  ui::CommandButton* enlarge_ = nullptr;
  ui::CommandButton* autoSizeBtn_ = nullptr;
  QRadioButton* guideOptions_[2] = {};
  QLabel* boxes_[3] = {};
  QLabel* sample_ = nullptr;
  QList<QPair<int, QGroupBox*>> frames_;
  bool loading_ = false;
  int normalWidth_ = 0;  // twips, with ownNormalSize
  int normalLeft_ = 0;
  bool pageSetupAccepted_ = false;
  bool busy_ = false;  // a command is running: another that arrives meanwhile does nothing
  std::function<QRect()> coverArea_;
  // The places of the panel's own controls at its design size, taken when it first covers
  // its area; the shift of its column from them.
  QHash<QWidget*, QRect> designPlaces_;
  QSize designPixels_;
  int columnShift_ = 0;
  bool covering_ = false;
};

}  // namespace qm
