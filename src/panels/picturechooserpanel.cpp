/*
 * Lets the user browse for a picture file, preview it and enter it as the record's picture, with a
 * host object that places the controls and holds the record. ShowPictureChooser sets the lists and
 * the first preview; after that a file click leads to PreviewPictureFile, and preview() leaves the
 * image and its natural size in members that EnterPicture hands to the host. Label24 is more than
 * a display: selectedPath joins its caption directly to the file name, so the caption must end
 * with a separator.
 */
#include "panels/picturechooserpanel.h"

#include <QCursor>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "files/picturefit.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "platform/browser/drivefolderbrowser.h"
#include "platform/dialogs.h"
#include "platform/pictureloader.h"
#include "platform/programfolder.h"
#include "platform/twips.h"
#include "platform/win1252.h"

namespace qm {

namespace {

// The preview's centre as a fraction of the panel's width; preview() works out the left edge from
// it.
constexpr double kPreviewCentreLine = 0.715;

QFont labelFont() { return QFont(QStringLiteral("MS Sans Serif"), 8, QFont::Bold); }

// "C:/Pics" becomes "C:/Pics/", while a root such as "C:/" stays as it is.
QString withSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

// True when each character has a byte in code page 1252, as "é" has and Chinese characters have
// not; an empty string passes.
bool holdsOnly1252(const QString& s) {
  for (QChar c : s)
    if (byteFor1252(c) < 0) return false;
  return true;
}

}  // namespace

// The panel is the Qt parent, so this object is destroyed with it. The host is called here and
// again from the button handlers, so it must stay alive as long as the buttons can be used.
PictureChooserPanel::PictureChooserPanel(ui::Panel3D* panel, const PictureChooserConfig& config,
                                         PictureChooserHost* host)
    : QObject(panel), panel_(panel), config_(config), host_(host) {
  panel_->setCaption(config_.caption);
  panel_->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont captionFont(QStringLiteral("Times New Roman"));
  captionFont.setPointSizeF(config_.captionPointSize);
  captionFont.setBold(true);
  host_->setChooserFont(panel_, captionFont);

  auto label = [&](const QString& name, const QString& caption, const QRect& r) {
    auto* l = new ui::Label(panel_);
    l->setCaption(caption);
    host_->placeChooserControl(l, name, r);
    host_->setChooserFont(l, labelFont());
    return l;
  };
  const int x = config_.listLeft;
  // The list captions end just left of the lists, right-aligned, so that a wider font than
  // the design's still shows them whole.
  auto caption = [&](const QString& name, const QString& text, int left, int top) {
    // Worked example: with the lists at 1500 the caption ends at 1455 and starts no further right
    // than 555, so it is at least 900 wide. Only the limit of 60 at the panel's edge can make it
    // narrower.
    const int right = x - 45;
    // It starts no further left than the panel's edge.
    const int from = std::max(60, std::min(left, right - 900));
    ui::Label* l = label(name, text, QRect(from, top, right - from, 255));
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return l;
  };
  Label20 = caption(QStringLiteral("Label20"), QStringLiteral("Path:"), config_.labelLefts[0], 800);
  Label24 = label(QStringLiteral("Label24"), QString(), QRect(x, 800, config_.panelTwips.width() - x - 120, 255));
  // Otherwise an ampersand in a folder name would be taken as the mark of an access key.
  Label24->setShowsAccessKey(false);  // a folder path
  Label22[2] = caption(QStringLiteral("Label22_2"), QStringLiteral("Drives:"), config_.labelLefts[1], 1200);
  Label22[1] = caption(QStringLiteral("Label22_1"), QStringLiteral("Folders:"), config_.labelLefts[2], 1600);
  Label22[0] = caption(QStringLiteral("Label22_0"), QStringLiteral("File:"), config_.labelLefts[3], 3600);
  Label22[3] = label(QStringLiteral("Label22_3"), config_.previewCaption, config_.previewCaptionRect);

  browser_ = new DriveFolderBrowser(panel_, QString::fromLatin1(kPattern));
  host_->placeChooserControl(browser_->driveList(), QStringLiteral("Drive1"), QRect(x, 1175, 3500, 315));
  host_->placeChooserControl(browser_->folderList(), QStringLiteral("Dir1"), QRect(x, 1600, 3500, 1890));
  host_->placeChooserControl(browser_->fileList(), QStringLiteral("File1"), QRect(x, 3600, 3500, 2820));
  for (QWidget* list : {static_cast<QWidget*>(browser_->driveList()), static_cast<QWidget*>(browser_->folderList()),
                        static_cast<QWidget*>(browser_->fileList())})
    host_->setChooserFont(list, QFont(QStringLiteral("MS Sans Serif"), 8));

  Image4 = new ui::Picture(panel_);
  Image4->setStretch(true);
  // A starting size only; preview() places the control again to fit each picture.
  host_->placeChooserControl(Image4, QStringLiteral("Image4"), QRect(5240, config_.previewTop, 4320, 3120));
  Image4->hide();
  if (config_.previewPointer) Image4->setCursor(*config_.previewPointer);

  Label19 = label(QStringLiteral("Label19"), QStringLiteral("Program is unable to load this file as a Picture File!!!"),
                  QRect(6200, 2520, 2295, 1020));
  Label19->setAlignment(Qt::AlignCenter);
  Label19->setWordWrap(true);
  Label19->setForeColour(QColor(192, 0, 0));
  Label19->hide();

  auto button = [&](const QString& name, const QString& caption, const QRect& r) {
    auto* b = new ui::CommandButton(panel_);
    b->setCaption(caption);
    b->setHandPointer(true);
    host_->placeChooserControl(b, name, r);
    host_->setChooserFont(b, labelFont());
    return b;
  };
  SSCommand6 = button(QStringLiteral("SSCommand6"), QStringLiteral("Exit an &Delete Current Picture"),
                      QRect(6480, config_.deleteTop, 2805, 510));
  SSCommand4 = button(QStringLiteral("SSCommand4"), QStringLiteral("&Enter Picture Into Program"),
                      QRect(1200, config_.enterTop, 4005, 510));
  SSCommand5 = button(QStringLiteral("SSCommand5"), QStringLiteral("E&xit Without Entering Picture"),
                      QRect(6480, config_.enterTop, 2805, 510));
  SSCommand4->setEnabled(config_.enterAlwaysEnabled);

  // Before the panel first moves them the lists show the program folder.
  browser_->start(ProgramFolder::path());
  // The folderChanged signal is connected further down, so the first path is written by hand.
  setPathText(withSlash(browser_->folderList()->path()));

  connect(browser_, &DriveFolderBrowser::folderChanged, this, [this](const QString& text) {
    setPathText(text);
    listChanged();
  });
  connect(browser_, &DriveFolderBrowser::fileClicked, this, [this] { PreviewPictureFile(); });
  connect(SSCommand4, &ui::CommandButton::clicked, this, &PictureChooserPanel::EnterPicture);
  connect(SSCommand5, &ui::CommandButton::clicked, this, &PictureChooserPanel::CancelPictureChoice);
  connect(SSCommand6, &ui::CommandButton::clicked, this, &PictureChooserPanel::RemoveRecordPicture);
  connect(Image4, &ui::Surface::clicked, this, [this] { host_->showEnlargedPicture(selectedPath()); });
}

void PictureChooserPanel::setPathText(const QString& text) { Label24->setCaption(text); }

// A change of drive or folder: the failure message goes, and with no file selected there
// is nothing to enter until the next preview.
void PictureChooserPanel::listChanged() {
  Label19->hide();
  SSCommand4->setEnabled(config_.enterAlwaysEnabled);
}

// With no file selected this is the folder alone, which preview() then cannot load as a picture.
QString PictureChooserPanel::selectedPath() const {
  const QListWidgetItem* item = browser_->fileList()->currentItem();
  return Label24->caption() + (item ? item->text().trimmed() : QString());
}

// Decodes the file and places Image4, but leaves it to the caller to put the picture in and show
// it. On failure the members keep their earlier values, so the callers clear previewPicture_
// themselves.
bool PictureChooserPanel::preview(const QString& file) {
  PictureFile picture(file);
  if (!picture.hasPicture()) return false;
  const QSizeF natural = picture.naturalTwips();
  const ShrinkResult fit =
      ShrinkToFit(natural, QSizeF(config_.panelTwips), config_.previewHeightFraction, config_.previewWidthFraction);
  // A very long, thin picture can shrink to zero pixels in one direction; the lower limit of 1
  // keeps the size asked for from being empty.
  const QImage image =
      picture.decode(QSize(std::max(1, twipsToPixelsX(fit.width)), std::max(1, twipsToPixelsY(fit.height))));
  if (image.isNull()) return false;
  previewPicture_ = image;
  previewNatural_ = natural;
  // For a panel 10000 twips wide and a picture fitted to 4000, the left edge is 7150 - 2000 =
  // 5150.
  const float left = float(config_.panelTwips.width() * kPreviewCentreLine - double(fit.width) / 2.0);
  previewRect_ = QRectF(left, config_.previewTop, fit.width, fit.height);
  // The control takes whole twips, while previewRect_ keeps the unrounded size.
  host_->placeChooserControl(
      Image4, QStringLiteral("Image4"),
      QRect(int(std::lround(left)), config_.previewTop, int(std::lround(fit.width)), int(std::lround(fit.height))));
  return true;
}

void PictureChooserPanel::PreviewPictureFile() {
  Label19->hide();
  if (!preview(selectedPath())) {
    // Drops the earlier picture, so that EnterPicture cannot hand it over under the path of a file
    // that failed to load.
    previewPicture_ = QImage();
    Image4->setPicture(QPixmap());
    // Where the failure label is in use it takes the place of the picture; otherwise the empty
    // picture control is hidden.
    if (config_.failureLabel) {
      Label19->show();
      Label19->raise();
    } else {
      Image4->hide();
    }
    SSCommand4->setEnabled(config_.enterAlwaysEnabled);
    return;
  }
  SSCommand4->setEnabled(true);
  LetPendingEventsRun();
  Image4->setPicture(QPixmap::fromImage(previewPicture_));
  Image4->show();
}

// Opens in one of three ways: on drive c: when no folder is remembered and the record has no
// picture, if so configured; on the remembered folder with no file selected; or on the record's
// own picture with its preview.
void PictureChooserPanel::ShowPictureChooser() {
  SSCommand4->setEnabled(config_.enterAlwaysEnabled);
  Image4->hide();
  Label19->hide();
  const QString remembered = SettingsStore::loadFolderSetting(config_.folderFile);
  const QString current = host_->currentPicturePath().trimmed();
  FolderList* folders = browser_->folderList();
  FileList* files = browser_->fileList();
  if (remembered.trimmed().isEmpty() && current.isEmpty() && config_.homeWhenNothingRemembered) {
    browser_->driveList()->setDrive(QStringLiteral("c:"));
    files->refresh();
    // The separator is added even to a root, which already ends with one.
    setPathText(folders->path() + u'/');
    panel_->show();
    panel_->raise();
    return;
  }
  if (current.isEmpty()) files->refresh();
  // A remembered folder counts only when it has more than five characters and still exists:
  // "C:/Pi" is passed over, "C:/Pic" is tried. Otherwise the lists stay where they are and only
  // the path text is written.
  if (remembered.size() > 5 && QFileInfo(remembered).isDir()) folders->setPath(remembered);
  else setPathText(withSlash(folders->path()));
  LetPendingEventsRun();
  if (current.isEmpty()) {
    files->setCurrentRow(-1);
    panel_->show();
    panel_->raise();
    panel_->setFocus();
    return;
  }
  // The record's picture: its folder, its entry selected, its preview.
  const qsizetype cut = std::max(current.lastIndexOf(u'/'), current.lastIndexOf(u'\\'));
  // The cut falls after the last slash of either kind: "C:\Pics\a.jpg" gives the folder "C:\Pics\"
  // and the name "a.jpg". Without a slash the index is -1, the folder is empty and the whole text
  // is the name.
  const QString folder = current.left(cut + 1);
  const QString name = current.mid(cut + 1);
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) folders->setPath(folder);
  // Clears the selection first, so that a row of -1 after the loop means the name was not found.
  files->setCurrentRow(-1);
  for (int i = 0; i < files->count(); ++i) {
    if (files->item(i)->text() == name) {
      files->setCurrentRow(i);
      break;
    }
  }
  const bool listed = files->currentRow() >= 0;
  // With the failure label in use the preview is tried even for a file that is not listed, so that
  // the message can appear.
  if (!config_.failureLabel && !listed) {
    // Not in the list: no selection and no preview.
    previewPicture_ = QImage();
    Image4->setPicture(QPixmap());
  } else if (!preview(Label24->caption() + name)) {
    previewPicture_ = QImage();
    Image4->setPicture(QPixmap());
    if (config_.failureLabel) {
      Label19->show();
      Label19->raise();
    }
  } else {
    Image4->setPicture(QPixmap::fromImage(previewPicture_));
    Image4->show();
  }
  // The record already has this picture: nothing to enter.
  SSCommand4->setEnabled(config_.enterAlwaysEnabled);
  // The panel is shown only after the lists and the preview are set.
  LetPendingEventsRun();
  panel_->show();
  panel_->raise();
  panel_->setFocus();
}

// Both checks on the path come before anything is written, so a refused path leaves the panel open
// and the record and remembered folder unchanged.
void PictureChooserPanel::EnterPicture() {
  if (config_.keepPathWithoutSelection && !browser_->fileList()->currentItem()) {
    // Nothing selected: the folder is remembered, the record keeps its picture.
    SettingsStore::saveFolderSetting(config_.folderFile, Label24->caption());
    panel_->hide();
    return;
  }
  const QString path = selectedPath().trimmed();
  const QString again = QStringLiteral("Move the picture to a folder with a shorter path and try again.");
  // A path of exactly maxPathLength passes. Once the next check has passed too, each character is
  // one byte in code page 1252, so the length is also the count of bytes.
  if (path.size() > config_.maxPathLength) {
    message(QStringLiteral("The picture's path is too long to be stored!\r") + again, InformationOk, config_.caption);
    return;
  }
  if (!holdsOnly1252(path)) {
    message(QStringLiteral("The picture's path holds characters that cannot be stored!\r") + again, InformationOk,
            config_.caption);
    return;
  }
  // A failed write keeps the remembered folder as it was and says nothing.
  SettingsStore::saveFolderSetting(config_.folderFile, Label24->caption());
  // The host gets the path and the picture before pictureChanged tells it of the change, so it
  // finds both in place by then.
  host_->setCurrentPicturePath(path);
  host_->placeRecordPicture(previewPicture_, previewNatural_);
  panel_->hide();
  host_->pictureChanged();
  LetPendingEventsRun();
}

// Neither the record nor the remembered folder is touched; the focus goes to the host's exit
// button because the panel that held it is now hidden.
void PictureChooserPanel::CancelPictureChoice() {
  panel_->hide();
  host_->focusExitButton();
}

// Acts at once, without asking. The host drops the picture and then the path, and hears of the
// change last; the remembered folder stays.
void PictureChooserPanel::RemoveRecordPicture() {
  host_->clearRecordPicture();
  host_->setCurrentPicturePath(QString());
  panel_->hide();
  host_->pictureChanged();
}

}  // namespace qm
