/*
 * Shows the dialog in which a user picks a drive and folder, then backs up one category of data to
 * it or restores that category from it. The category, mode and year are read from the shared
 * program state in onLoad, so the opener must set them first; onUnload clears the category and
 * mode again. Drive and folder changes go through two handlers that update the path text and the
 * start controls. StartBackupOrRestore fixes the destination and passes to MakeBackup or
 * RestoreBackup, which pick a routine by category code and run it on the calling thread. The
 * routine writes and reads through a BackupMedium and reports back through ScreenHost, while
 * running_ blocks a second start.
 */
#include "backup/backupscreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QScreen>

#include "backup/backupset.h"
#include "backup/documentsbackup.h"
#include "backup/plannerbackup.h"
#include "backup/recordstorebackup.h"
#include "backup/vehiclebackup.h"
#include "backup/yearfilebackup.h"
#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/sharedprocedures.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "platform/twips.h"

namespace qm {
namespace {
// Twips, like the rectangles given to place; twipsToPixels turns them into pixels.
constexpr int kWidth = 6840;
constexpr int kHeight = 6000;
constexpr int kBelowCentre = 415;  // twips below the Start Screen's centre
}  // namespace

void registerBackupScreens() { registerScreenClass<BackupScreen>(); }

BackupScreen::BackupScreen() : Screen(QString::fromLatin1(kName), QSize(kWidth, kHeight)) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(twipsToPixels(QSize(kWidth, kHeight)));
  const QFont bold(QStringLiteral("Arial"), 9, QFont::Bold);

  SSPanel1 = place(new ui::Panel3D(client()), QStringLiteral("SSPanel1"), QRect(120, 120, 6600, 4920));
  Label1 = place(new ui::Label(SSPanel1), QStringLiteral("Label1"), QRect(180, 120, 6240, 1440));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  setDesignFont(Label1, QFont(QStringLiteral("Arial"), 9));
  Label4 = place(new ui::Label(SSPanel1), QStringLiteral("Label4"), QRect(180, 1680, 600, 255));
  Label4->setCaption(QStringLiteral("Path:"));
  setDesignFont(Label4, bold);
  // The path text sits 30 twips to the right of "Path:".
  Label5 = place(new ui::Label(SSPanel1), QStringLiteral("Label5"), QRect(180 + 600 + 30, 1680, 5610, 255));
  setDesignFont(Label5, QFont(QStringLiteral("Arial"), 9));
  Label5->setShowsAccessKey(false);  // a folder path
  // Both headings carry the name Label2, so only the members tell them apart.
  Label2Drives = place(new ui::Label(SSPanel1), QStringLiteral("Label2"), QRect(180, 2040, 3000, 255));
  Label2Drives->setCaption(QStringLiteral("Drives:"));
  setDesignFont(Label2Drives, bold);
  Drive1 = place(new DriveList(SSPanel1), QStringLiteral("Drive1"), QRect(180, 2310, 6240, 315));
  Label2Folders = place(new ui::Label(SSPanel1), QStringLiteral("Label2"), QRect(180, 2740, 3000, 255));
  Label2Folders->setCaption(QStringLiteral("Folders:"));
  setDesignFont(Label2Folders, bold);
  Dir1 = place(new FolderList(SSPanel1), QStringLiteral("Dir1"), QRect(180, 3010, 6240, 1200));
  for (QWidget* list : {static_cast<QWidget*>(Drive1), static_cast<QWidget*>(Dir1)})
    setDesignFont(list, QFont(QStringLiteral("MS Sans Serif"), 8));
  // The status panel ends at 4290 + 300 = 4590 and the bar below it at 4640 + 210 = 4850, both
  // within the 4920 of SSPanel1. Enlarging either needs room taken from the folder list.
  SSPanel2 = place(new ui::Panel3D(SSPanel1), QStringLiteral("SSPanel2"), QRect(180, 4290, 6240, 300));
  SSPanel2->setCaption(QStringLiteral("Making Backup"));
  setDesignFont(SSPanel2, bold);
  SSPanel2->hide();
  ProgressBar1 = place(new QProgressBar(SSPanel1), QStringLiteral("ProgressBar1"), QRect(180, 4640, 6240, 210));
  ProgressBar1->setTextVisible(false);
  ProgressBar1->hide();
  SSCommand2 = place(new ui::CommandButton(client()), QStringLiteral("SSCommand2"), QRect(720, 5160, 3000, 480));
  SSCommand2->setCaption(QStringLiteral("&Make Backup"));
  setDesignFont(SSCommand2, bold);
  // Stays off until a drive or folder change leads to a folder other than the program folder.
  SSCommand2->setEnabled(false);
  SSCommand1 = place(new ui::CommandButton(client()), QStringLiteral("SSCommand1"), QRect(4080, 5160, 2040, 480));
  SSCommand1->setCaption(QStringLiteral("E&xit"));
  setDesignFont(SSCommand1, bold);

  mO = new QMenu(QStringLiteral("&Options"), this);
  mOM = ui::addMenuItem(mO, QStringLiteral("&Make Backup Disk"), QStringLiteral("mOM"));
  mOr = ui::addMenuItem(mO, QStringLiteral("&Restore Files from Disk"), QStringLiteral("mOr"));
  mO->addSeparator()->setObjectName(QStringLiteral("mO1"));
  mOE = ui::addMenuItem(mO, QStringLiteral("E&xit"), QStringLiteral("mOE"));
  mOM->setEnabled(false);
  mOr->setEnabled(false);
  setOptionsMenu(mO);

  connect(Drive1, &DriveList::driveChanged, this, [this] { BackupDriveChanged(); });
  connect(Dir1, &FolderList::pathChanged, this, [this] { BackupFolderChanged(); });
  // The button and both menu items share one handler; mode_, not the control used, decides between
  // backup and restore.
  connect(SSCommand2, &ui::CommandButton::clicked, this, [this] { StartBackupOrRestore(); });
  connect(mOM, &QAction::triggered, this, [this] { StartBackupOrRestore(); });
  connect(mOr, &QAction::triggered, this, [this] { StartBackupOrRestore(); });
  connect(SSCommand1, &ui::CommandButton::clicked, this, [this] {
    // During a run the routine is still on the stack and uses this screen's widgets through
    // ScreenHost, so Exit does nothing until it returns.
    if (!running_) close();
  });
  connect(mOE, &QAction::triggered, this, [this] {
    if (!running_) close();
  });
}

void BackupScreen::onLoad() {
  const ProgramState& state = programState();
  code_ = state.BackupCategoryCode;
  mode_ = state.BackupMode;
  // A year left in the program state is ignored for other categories, which run with year 0.
  year_ = isYearFileCategory(code_) ? state.BackupYear : 0;
  title_ = backupCategoryTitle(code_, year_).value_or(QString());
  const bool restore = mode_ == BackupModeRestore;
  // Without texts for this category and mode, only the window title is set and the labels keep
  // what the constructor gave them.
  if (const auto t = backup::backupScreenTexts(code_, mode_, year_)) {
    setWindowTitle(t->caption);
    Label1->setCaption(t->explanation);
    SSCommand2->setCaption(t->startCaption);
    SSPanel2->setCaption(t->status);
  } else {
    setWindowTitle(restore ? QStringLiteral("Restore") : QStringLiteral("Backup"));
  }
  mOM->setVisible(!restore);
  mOr->setVisible(restore);
  // The lists start on the program folder without reporting a change, so nothing can start
  // until the user chooses a drive or a folder.
  Drive1->refresh();
  const QString program = ProgramFolder::path();
  Drive1->setDriveQuietly(program);
  Dir1->setPathQuietly(program);
  // The quiet setters report no change, so the path text has to be filled in here.
  placePathText(Dir1->path());
  PositionBackupUtility();
  showDefaultPointer();
}

void BackupScreen::onActivate() { PositionBackupUtility(); }

// Centres the frame on the Start Screen, or on the free area of the monitor when that screen is
// not found, then moves it down by kBelowCentre. Across, an area from 100 of width 800 and a frame
// of width 400 give 100 + 400 - 200 = 300.
void BackupScreen::PositionBackupUtility() {
  const QRect self = frameGeometry();
  QRect over;
  if (Screen* start = Screen::find(QStringLiteral("Startfrm"))) over = start->frameGeometry();
  else if (QScreen* s = screen()) over = s->availableGeometry();
  if (over.isEmpty()) return;
  move(over.left() + over.width() / 2 - self.width() / 2,
       over.top() + over.height() / 2 - self.height() / 2 + twipsToPixelsY(kBelowCentre));
}

void BackupScreen::placePathText(const QString& text) { Label5->setCaption(text); }

bool BackupScreen::isProgramFolderShown() const {
  // The closing slash and the case folding make "/opt/QM" and "/opt/qm/" count as one folder. A
  // folder inside the program folder does not match here; StartBackupOrRestore turns that away.
  auto norm = [](const QString& p) { return backup::withClosingSlash(p.trimmed()).toCaseFolded(); };
  return norm(Dir1->path()) == norm(ProgramFolder::path());
}

void BackupScreen::BackupFolderChanged() {
  placePathText(Dir1->path());
  SSCommand2->setEnabled(!isProgramFolderShown());
}

void BackupScreen::BackupDriveChanged() {
  // Setting the drive in the fallback below can report a change and enter here again; the flag
  // ends that inner call at once.
  if (fallingBack_) return;
  const QString root = Drive1->drive();
  if (root.isEmpty() || !Dir1->setPath(root)) {
    message(QStringLiteral("Device/Drive is Unavailable!"), 16, QStringLiteral("Device/Drive Error"));
    fallingBack_ = true;
    Drive1->setDrive(QStringLiteral("c:"));
    Dir1->setPath(Drive1->drive());
    fallingBack_ = false;
    // Must follow setPath above, whose change report can run BackupFolderChanged and enable the
    // button.
    SSCommand2->setEnabled(false);
  } else {
    SSCommand2->setEnabled(!isProgramFolderShown());
  }
  placePathText(Dir1->path());
  (mode_ == BackupModeRestore ? mOr : mOM)->setEnabled(true);
}

void BackupScreen::StartBackupOrRestore() {
  if (running_) return;
  BackupDestinationFolder = backup::withClosingSlash(Dir1->path());
  // Needed besides the button's state: the menu items can start a run too, and this test also
  // covers folders inside the program folder.
  if (backup::isProgramFolderOrInside(BackupDestinationFolder, ProgramFolder::path())) {
    message(QStringLiteral("The program folder cannot be used as a backup location!\rPlease select another Drive or "
                           "Folder."),
            64, QStringLiteral("Backup Location"));
    return;
  }
  // Early returns in MakeBackup and RestoreBackup come back here as well, so the flag is cleared
  // after them too.
  running_ = true;
  if (mode_ == BackupModeRestore) RestoreBackup();
  else MakeBackup();
  running_ = false;
}

namespace {

// The screen as the routines see it.
class ScreenHost : public backup::BackupHost {
 public:
  explicit ScreenHost(BackupScreen* b) : b_(b) {}
  void setStatusText(const QString& text) override {
    b_->SSPanel2->setCaption(text);
    repaint();
  }
  void setStatusVisible(bool visible) override {
    b_->SSPanel2->setVisible(visible);
    repaint();
  }
  // Fills the bar, holds it for the wait, and runs then while the full bar is still showing.
  void closingProgress(const std::function<void()>& then) override {
    b_->ProgressBar1->setMaximum(1000);
    b_->ProgressBar1->show();
    b_->ProgressBar1->setValue(1000);
    repaint();
    WaitOneSecondTick();
    then();
    b_->ProgressBar1->hide();
  }
  void showProgress(int maximum) override {
    // At least 1, because a QProgressBar with a range of 0 to 0 shows a busy animation instead of
    // progress.
    b_->ProgressBar1->setMaximum(std::max(1, maximum));
    b_->ProgressBar1->setValue(0);
    b_->ProgressBar1->show();
    repaint();
  }
  void setProgress(int value) override {
    // QProgressBar ignores a value above its maximum, so 12 of 10 is shown as 10 rather than
    // leaving the bar where it was.
    b_->ProgressBar1->setValue(std::min(value, b_->ProgressBar1->maximum()));
    // Paints now and then, not for every record.
    if (++ticks_ % 64 == 0) repaint();
  }
  void hideProgress() override { b_->ProgressBar1->hide(); }
  void disableRun() override {
    b_->SSCommand2->setEnabled(false);
    (b_->mode() == BackupModeRestore ? b_->mOr : b_->mOM)->setEnabled(false);
  }
  // Not the quiet setter, so the folder list and path text can follow. The running medium already
  // has its folder and is not moved by this.
  void fallBackToFirstDrive() override { b_->Drive1->setDrive(QStringLiteral("c:")); }

 private:
  // The routine does not return to the event loop, so the screen paints only through calls like
  // this. Clicks and keys are held back, not dropped, until a later round of events admits them.
  static void repaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
  BackupScreen* b_;
  int ticks_ = 0;
};

enum class Engine { None, YearFile, Planner, RecordStore, Documents, Vehicles };

Engine engineOf(int code) {
  if (backup::isWholeYearFileCategory(code)) return Engine::YearFile;
  // An odd code shares the engine of the even code below it: 7 gives 6, and 6 stays 6. A negative
  // code is set to -1 first, since -1 % 2 is -1 and the subtraction would turn it into 0. The year
  // file test above sees the code unrounded.
  switch (code < 0 ? -1 : code - code % 2) {
    case CategoryDailyPlanner: return Engine::Planner;
    case CategoryAddressBook:
    case CategoryDocumentImages:
    case CategoryEmployeeInformation: return Engine::RecordStore;
    case CategoryCompanyDocuments: return Engine::Documents;
    case CategoryVehicleMaintenance: return Engine::Vehicles;
    default: return Engine::None;
  }
}

}  // namespace

// When set, it supplies the medium for backups and restores alike; while empty, makeMedium opens
// the real folder.
std::function<std::unique_ptr<backup::BackupMedium>(const QString&)> BackupScreen::mediumFactory;

std::unique_ptr<backup::BackupMedium> BackupScreen::makeMedium() const {
  if (mediumFactory) return mediumFactory(BackupDestinationFolder);
  return std::make_unique<backup::BackupMedium>(BackupDestinationFolder);
}

void BackupScreen::MakeBackup() {
  if (!backup::backupCategoryEntry(code_)) return;
  const int answer = message(backup::backupDeleteConfirmation(code_, year_, Label5->caption()), 3 + 32 + 256,
                             QStringLiteral("Delete Files"));
  // Any other answer leaves the disk untouched and goes straight to the closing wait.
  if (answer == AnswerYes) {
    const Engine engine = engineOf(code_);
    if (engine == Engine::None) {
      // Nothing is deleted or copied for a category this version cannot back up.
      ShowNotAvailable(QStringLiteral("backup of the ") + title_);
    } else {
      // Shown and painted before the medium is made, because the work that follows holds up the
      // event loop.
      SSPanel2->setCaption(QStringLiteral("Deleting Old Files"));
      SSPanel2->show();
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      ScreenHost host(this);
      const auto medium = makeMedium();
      // The run only borrows the medium and the host, so both must live until the routine returns.
      backup::BackupRun run{code_, year_, ProgramFolder::path(), medium.get(), &host};
      backup::BackupOutcome outcome = backup::BackupOutcome::Failed;
      switch (engine) {
        case Engine::YearFile: outcome = backup::backupWholeYearFile(run); break;
        case Engine::Planner: outcome = backup::backupPlannerYear(run); break;
        case Engine::RecordStore: outcome = backup::backupRecordStore(run); break;
        case Engine::Documents: outcome = backup::backupCompanyDocuments(run); break;
        case Engine::Vehicles: outcome = backup::backupVehicleFiles(run); break;
        // Turned away above; listed so that the switch names each engine.
        case Engine::None: break;
      }
      SSPanel2->setCaption(outcome == backup::BackupOutcome::Completed   ? QStringLiteral("Backup Complete")
                           : outcome == backup::BackupOutcome::Cancelled ? QStringLiteral("Backup Terminated by User")
                                                                         : QStringLiteral("Backup Failed"));
    }
    showDefaultPointer();
  }
  // Reached after a refusal too, and hides the bar if the routine left it showing.
  WaitOneSecondTick();
  ProgressBar1->hide();
}

// Asks no question and sets no closing text of its own, unlike MakeBackup; what the user sees
// during the restore comes from the routine.
void BackupScreen::RestoreBackup() {
  if (!backup::backupCategoryEntry(code_)) return;
  const Engine engine = engineOf(code_);
  if (engine == Engine::None) {
    ShowNotAvailable(QStringLiteral("restore of the ") + title_);
    return;
  }
  ScreenHost host(this);
  const auto medium = makeMedium();
  backup::BackupRun run{code_, year_, ProgramFolder::path(), medium.get(), &host};
  switch (engine) {
    case Engine::YearFile: backup::restoreWholeYearFile(run); break;
    case Engine::Planner: backup::restorePlannerYear(run); break;
    case Engine::RecordStore: backup::restoreRecordStore(run); break;
    case Engine::Documents: backup::restoreCompanyDocuments(run); break;
    case Engine::Vehicles: backup::restoreVehicleFiles(run); break;
    case Engine::None: break;
  }
  showDefaultPointer();
}

void BackupScreen::onUnload() {
  ProgramState& state = programState();
  // BackupYear is left as it is; onLoad takes it only for a year file category.
  state.BackupCategoryCode = 0;
  state.BackupMode = 0;
}

bool BackupScreen::escapePressed() {
  if (!running_) close();
  // True during a run as well, when the key closes nothing.
  return true;
}

}  // namespace qm
