#pragma once
// The backup and restore screen: shown modally by every backup or restore command, it names
// the category it was handed, lets the user choose a drive and a folder, and starts the
// category's run there; the program folder is never taken as a destination. When it closes
// it clears the request (BackupCategoryCode and BackupMode back to 0).
#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <functional>
#include <memory>

#include "backup/backupmedium.h"

#include "frame/screen.h"
#include "platform/browser/browserlists.h"
#include "platform/controls.h"

namespace qm {

// Registers "Backup1".
void registerBackupScreens();

class BackupScreen : public Screen {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Backup1";
  static BackupScreen* instance() { return instanceOf<BackupScreen>(); }

  BackupScreen();

  // What the screen was handed, as read when it loaded.
  int categoryCode() const { return code_; }
  int mode() const { return mode_; }
  int year() const { return year_; }
  // The category's title ("User Created Files", "2014 Daily Planner File", ...).
  QString title() const { return title_; }
  // The destination taken by the last start, ending in "/"; empty before the first.
  QString BackupDestinationFolder;

  ui::Panel3D* SSPanel1;
  ui::Label* Label1;  // explanatory text
  ui::Label* Label4;  // "Path:"
  ui::Label* Label5;  // the folder shown in Dir1
  ui::Label* Label2Folders;
  ui::Label* Label2Drives;
  DriveList* Drive1;
  FolderList* Dir1;
  ui::Panel3D* SSPanel2;  // status text
  QProgressBar* ProgressBar1;
  ui::CommandButton* SSCommand2;  // start
  ui::CommandButton* SSCommand1;  // "E&xit"
  QMenu* mO;
  QAction* mOM;
  QAction* mOr;
  QAction* mOE;

  void BackupDriveChanged();
  void BackupFolderChanged();
  void StartBackupOrRestore();

  // Makes the medium of a run on the chosen folder (tests give a simulated one).
  static std::function<std::unique_ptr<backup::BackupMedium>(const QString& folder)> mediumFactory;

 protected:
  void onLoad() override;
  void onActivate() override;
  void onUnload() override;
  bool escapePressed() override;
  bool queryClose() override { return !running_; }

 private:
  void PositionBackupUtility();
  void placePathText(const QString& text);
  bool isProgramFolderShown() const;
  void MakeBackup();
  void RestoreBackup();
  std::unique_ptr<backup::BackupMedium> makeMedium() const;

  int code_ = 0;
  int mode_ = 0;
  int year_ = 0;
  QString title_;
  bool running_ = false;
  bool fallingBack_ = false;
};

}  // namespace qm
