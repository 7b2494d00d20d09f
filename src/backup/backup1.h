#pragma once
// The backup and restore screen as it stands in this version: shown modally by every
// backup or restore command, it states the category of files it was handed and, when it
// closes, clears the request (BackupCategoryCode and BackupMode back to 0).
#include "platform/controls.h"
#include "frame/screen.h"

namespace qm {

// Registers "Backup1".
void registerBackupScreens();

class Backup1 : public Screen {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Backup1";
  static Backup1* instance() { return instanceOf<Backup1>(); }

  Backup1();

  // What the screen was handed, as read when it loaded.
  int categoryCode() const { return code_; }
  int mode() const { return mode_; }
  int year() const { return year_; }
  // The category's title ("User Created Files", "2014 Daily Planner File", ...).
  QString title() const { return title_; }

  ui::Panel3D* SSPanel1;
  ui::Label* Label1;  // backup or restore, and the category
  ui::Label* Label2;  // what this version does
  ui::CommandButton* Command1;  // "&Close"

 protected:
  void onLoad() override;
  void onUnload() override;
  bool escapePressed() override;

 private:
  int code_ = 0;
  int mode_ = 0;
  int year_ = 0;
  QString title_;
};

}  // namespace qm
