#pragma once
// The picture chooser: drive, folder and file lists over the picture files, a preview scaled
// to fit half the panel, and three ways out: enter the previewed picture as the record's,
// leave the record as it was, or take its picture away. It never writes the record files:
// it hands the chosen path and picture to its screen, which stores them at the next save.
// It remembers the folder of the last picture entered in a folder file of the program
// folder. Each screen that offers pictures configures one panel and implements its host.
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSizeF>
#include <QString>

#include "platform/controls.h"

class QCursor;

namespace qm {

class DriveFolderBrowser;

// What the panel reaches of its screen.
class PictureChooserHost {
 public:
  virtual ~PictureChooserHost() = default;
  // Gives a control of the panel its design name and rectangle (twips, in the panel).
  virtual void placeChooserControl(QWidget* w, const QString& name, const QRect& twips) = 0;
  virtual void setChooserFont(QWidget* w, const QFont& font) = 0;
  virtual QString currentPicturePath() const = 0;
  virtual void setCurrentPicturePath(const QString& path) = 0;
  // Puts the previewed picture (natural size in twips) into the record picture box.
  virtual void placeRecordPicture(const QImage& picture, QSizeF naturalTwips) = 0;
  // Empties and hides the record picture box.
  virtual void clearRecordPicture() = 0;
  // Marks the data changed and enables the save button.
  virtual void pictureChanged() = 0;
  virtual void showEnlargedPicture(const QString& source) = 0;
  virtual void focusExitButton() = 0;
};

struct PictureChooserConfig {
  QString caption;                           // the panel's caption
  QString folderFile;                        // the folder file, a bare name
  QSize panelTwips;                          // the panel's design size
  int listLeft = 1000;                       // Drive1, Dir1, File1, Label24
  int labelLefts[4] = {440, 440, 320, 660};  // "Path:", "Drives:", "Folders:", "File:"
  int enterTop = 6600;                       // "&Enter Picture Into Program" and "E&xit Without Entering Picture"
  int deleteTop = 5800;                      // "Exit an &Delete Current Picture"
  const QCursor* previewPointer = nullptr;   // nullptr: the ordinary pointer
  // What other screens' copies set differently.
  double captionPointSize = 12;
  double previewWidthFraction = 0.5;  // of the panel's width and height
  double previewHeightFraction = 0.5;
  int previewTop = 1605;
  QString previewCaption = QStringLiteral("Picture Preview: (Click to Enlarge)");
  QRect previewCaptionRect = QRect(5240, 1170, 3525, 300);
  bool failureLabel = true;               // a failed preview says so on the panel
  int maxPathLength = 246;                // the longest path the screen's record holds
  bool enterAlwaysEnabled = false;        // "&Enter Picture Into Program" is never disabled
  bool keepPathWithoutSelection = false;  // Enter with no file selected keeps the record's path
  bool homeWhenNothingRemembered = true;  // no folder remembered nor stored: the home drive
};

class PictureChooserPanel : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kPattern = "*.bmp;*.ico;*.mmf;*.emf;*.jpg;*.gif";
  static constexpr int kMaxPathLength = 246;  // what a picture-path record holds (the default)

  // Builds the controls into panel, which the screen has placed and hidden.
  PictureChooserPanel(ui::Panel3D* panel, const PictureChooserConfig& config, PictureChooserHost* host);

  ui::Panel3D* panel() const { return panel_; }
  DriveFolderBrowser* browser() const { return browser_; }
  bool isOpen() const { return panel_->isVisible(); }

  // ---- Controls under their design names
  ui::Label* Label20 = nullptr;             // "Path:"
  ui::Label* Label24 = nullptr;             // the current folder, ending with "/"
  ui::Label* Label22[4] = {};               // "File:", "Folders:", "Drives:", the preview's caption
  ui::Picture* Image4 = nullptr;            // the preview
  ui::Label* Label19 = nullptr;             // the load-failure message
  ui::CommandButton* SSCommand4 = nullptr;  // "&Enter Picture Into Program"
  ui::CommandButton* SSCommand5 = nullptr;  // "E&xit Without Entering Picture"
  ui::CommandButton* SSCommand6 = nullptr;  // "Exit an &Delete Current Picture"

  // ---- Operations
  void ShowPictureChooser();
  void PreviewPictureFile();
  void EnterPicture();
  void CancelPictureChoice();
  void RemoveRecordPicture();
  // The file the preview shows: the path text and the selected entry.
  QString selectedPath() const;
  // The preview's size and left in twips as the last fit left them.
  QRectF previewRect() const { return previewRect_; }
  // The picture the preview holds (null after a failed preview) and its natural size.
  QImage previewPicture() const { return previewPicture_; }
  QSizeF previewNaturalTwips() const { return previewNatural_; }

 private:
  void setPathText(const QString& text);
  bool preview(const QString& file);
  void listChanged();

  ui::Panel3D* panel_;
  PictureChooserConfig config_;
  PictureChooserHost* host_;
  DriveFolderBrowser* browser_ = nullptr;
  QImage previewPicture_;
  QSizeF previewNatural_;
  QRectF previewRect_;
  bool opening_ = false;
};

}  // namespace qm
