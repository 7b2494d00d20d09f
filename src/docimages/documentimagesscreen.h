#pragma once
// The document image screen: a record for each scanned document or picture (a title, a
// date as typed and the path of its picture file), entered in entry mode and saved at the
// first free record number; in view mode the saved titles are listed sorted, a record is
// shown with its picture fitted into the frame, changed in place or deleted. The picture
// is chosen from drives and folders with a preview, shown at full size on a click, and
// printed once, twice or four times on a page. The screen takes the work area's place.
#include <QImage>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

#include "docimages/photorecordstore.h"
#include "frame/screen.h"
#include "panels/picturechooserpanel.h"
#include "panels/printpreviewpanel.h"
#include "platform/controls.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QRadioButton;

namespace qm {

// Puts the document image screen into the screen registry.
void registerDocumentImageScreens();

// A bounds-checked control array indexed as designed (indexes may leave gaps).
template <class T>
class IndexedControls {
 public:
  void set(int index, T* control) { items_[index] = control; }
  T* operator()(int index) const { return items_.value(index, nullptr); }
  bool has(int index) const { return items_.contains(index); }
  QList<int> indexes() const { return items_.keys(); }

 private:
  QMap<int, T*> items_;
};

// What a save or a save question came to.
enum class PhotoSaveOutcome { Saved, Refused, Failed, No, Cancel, NotAsked };

// The sizes of the screen's picture boxes (twips) and the fractions of their fits.
struct PhotoPictureBoxes {
  static constexpr double kFrameWidth = 10130, kFrameHeight = 4690;
  static constexpr double kFrameFW = 0.62, kFrameFH = 0.96;
  static constexpr double kChooserWidth = 10695, kChooserHeight = 7215;
  static constexpr double kChooserFW = 0.5, kChooserFH = 0.55;
  static constexpr double kViewWidth = 10665, kViewHeight = 7215;
  static constexpr double kViewFW = 0.72, kViewFH = 0.79;
};

// The one shrink rule of every picture box of the screen: the record screens' stepwise fit.
QSizeF FitPictureToBox(QSizeF natural, QSizeF box, double widthFraction, double heightFraction);

class DocumentImagesScreen : public Screen, private PictureChooserHost {
  Q_OBJECT
 public:
  static constexpr const char* kName = "PhotoVIEW1";
  static constexpr int kDesignWidth = 15100;
  static constexpr int kDesignHeight = 11250;
  static constexpr int kHelpTopic = 5140;
  // The longest side a shown picture is decoded at (a US Letter page at 300 dots an inch).
  static constexpr int kMaxDecodedSide = 3300;
  static DocumentImagesScreen* instance() { return instanceOf<DocumentImagesScreen>(); }

  DocumentImagesScreen();
  ~DocumentImagesScreen() override;

  const PhotoRecordStore& store() const { return store_; }

  // ---- Controls under their design names
  IndexedControls<ui::Panel3D> Panel3D1;  // 0 main, 1 record area, 2 picture frame, 4 list
  IndexedControls<QLineEdit> Text1;       // 0 title, 1 date
  IndexedControls<ui::Label> Label1;      // 0 "Photo Information", 1 "Title of Photo:", 2 "Date:"
  ui::CommandButton* Command3 = nullptr;  // "&Load Picture"
  ui::Picture* Image3 = nullptr;
  ui::Label* Label16 = nullptr;
  QListWidget* List1 = nullptr;
  ui::Label* Label5 = nullptr;
  IndexedControls<ui::CommandButton> Command1;
  ui::CommandButton* Command4 = nullptr;
  ui::Panel3D* SSPanel1 = nullptr;
  PictureChooserPanel* chooser = nullptr;
  ui::Panel3D* SSPanel4 = nullptr;
  ui::Picture* Image6 = nullptr;
  ui::CommandButton* Command6 = nullptr;
  PrintPreviewPanel* SSPanel80 = nullptr;
  QGroupBox* SSFrame1 = nullptr;
  IndexedControls<QRadioButton> SSOption1;
  QCheckBox* SSCheck1 = nullptr;
  QCheckBox* SSCheck2 = nullptr;

  QMenu* mO = nullptr;
  QAction *mOC, *mOTC, *mO3, *mOClr, *mONS, *mODel, *mOPrt, *mOM, *mOS, *mOVS, *mOES, *mOEx;
  QMenu* mE1 = nullptr;
  QAction* mEMod1 = nullptr;
  QMenu* mU = nullptr;
  QAction *mUB, *mUR;
  QAction* mH = nullptr;

  // ---- State
  int UnsavedChanges = 0;
  int FreshlySelected = 0;
  int CurrentRecordNumber = 0;
  int NewRecordNumber = 0;
  int ShownListIndex = 0;
  QString CurrentPicturePath = QStringLiteral("**");
  PhotoRecord WorkRecord;
  int PopupRequested = 0;
  int ColourChangesPending = 0;
  int PanelColourIsDefault = 0;
  int ColourTarget = 0;
  // The layout marker: "Print Options", "Print 2", "Print 4" or the caption.
  QString LayoutMarker;
  QStringList listItems() const { return items_; }

  // ---- Record area
  void SetModeCaption();
  void ApplyEntryLayout();
  void ApplyViewLayout();
  void ResetPhotoScreenState();
  void DisableEditCommands();
  void FocusExitButton();
  void ToggleEntryView();
  void RecordCommandClick(int index);
  void MakeModifications();
  PhotoSaveOutcome SaveCurrentRecord();
  void ExitPhotoScreen();
  void ClearCurrentData();
  void SelectListEntry(int row);
  void ShowSelectedEntry();
  void ShowPhotoRecord();
  void DeletePhotoRecord();
  // Fills the list; false when it has no entry (the no-files message was shown).
  bool LoadPhotoNameList();
  PhotoSaveOutcome SaveNewPhotoRecord();
  PhotoSaveOutcome SaveModifiedPhotoRecord();
  PhotoSaveOutcome PromptSaveChanges();
  PhotoSaveOutcome PromptSaveBeforeExit();

  // ---- Pictures
  void DisplayWorkRecord();
  void PlaceRecordPicture(const QImage& picture, QSizeF naturalTwips);
  // The source is the record picture (false) or the chooser's preview (true).
  void ShowEnlargedPicture(bool fromPreview);
  void CloseEnlargedPicture(bool focusExit);
  void PanelMouseUp(int index, Qt::MouseButton button);
  QImage shownPicture() const { return shownPicture_; }
  QSizeF recordPictureSize() const { return image3Size_; }
  QPointF recordPictureTopLeft() const { return image3Pos_; }
  QSizeF enlargedPictureSize() const { return image6Size_; }
  QPointF enlargedPictureTopLeft() const { return image6Pos_; }
  QString enlargedCaption() const { return enlargedCaption_; }

  // ---- Frame
  void PrepareOptionsPopup(std::optional<QPoint> globalPos = std::nullopt);
  void ShowBackupCommandState();
  void BackupPhotoRecords();
  void RestorePhotoRecords();

  // ---- Colours
  void ApplyStoredColours();
  void PanelColourCommand();
  void TextColourCommand();
  void ChoosePanelColour();
  void SaveColourSettings();
  QColor panelColour() const;
  QColor textColour() const;
  static QColor DefaultPanelColour();
  static QColor TextBoxBackground();

  // ---- Printing
  void ShowPrintOptions();
  void ChooseCopiesPerPage(int index);
  void LayOutPrintPage();
  int selectedCopies() const;

  bool hasUnsavedChanges() const override;
  bool askToSaveBeforeExit() override;
  int helpTopic() const override { return kHelpTopic; }
  bool printOptionsShown() const override;

 protected:
  void onLoad() override;
  void onActivate() override;
  bool queryClose() override;
  void onUnload() override;
  bool escapePressed() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void buildControls();
  void buildMenus();
  void buildPrintPanel();
  void connectPopup(QObject* control);
  void runLoadProcedure();
  void switchToEntryMode();
  void hideRecordPicture();
  void setBoxesReadOnly(bool on);
  void setListItems(QStringList items);
  void replaceListItem(int row, const QString& text);
  void selectListRow(int row);
  void updateCountLabel();
  void boxEdited(int box);
  bool fieldBoxKeyDown(int box, QKeyEvent* e);
  // Marks the data changed after an edit of a box, as the screen's mode counts one.
  void markBoxEdited();
  void fieldBoxFocusIn(int box);
  void fieldBoxFocusOut();
  void fieldBoxClicked(int box);
  void setPanelColour(const QColor& c);
  void setTextColour(const QColor& c);
  void leavePrintOptions();
  void relay(PrintPreviewPanel::Relay);
  PhotoSaveOutcome reportSave(const PhotoSave& s, bool entryMode);

  // The picture chooser's host.
  void placeChooserControl(QWidget* w, const QString& name, const QRect& twips) override;
  void setChooserFont(QWidget* w, const QFont& font) override;
  QString currentPicturePath() const override;
  void setCurrentPicturePath(const QString& path) override;
  void placeRecordPicture(const QImage& picture, QSizeF naturalTwips) override {
    PlaceRecordPicture(picture, naturalTwips);
  }
  void clearRecordPicture() override;
  void pictureChanged() override;
  void showEnlargedPicture(const QString&) override { ShowEnlargedPicture(true); }
  void focusExitButton() override;

  PhotoRecordStore store_;
  QStringList items_;
  QString lastBoxText_[2];
  bool settingText_ = false;
  bool choosing_ = false;
  bool closingDown_ = false;
  bool enteringPicture_ = false;
  bool removingPicture_ = false;
  QImage shownPicture_;
  QSizeF naturalOfShown_;
  QSizeF image3Size_;
  QPointF image3Pos_;
  QSizeF image6Size_;
  QPointF image6Pos_;
  QString enlargedCaption_;
  qint64 panelColourNumber_ = 0;
};

}  // namespace qm
