/*
 * Shows a small fixed-size dialog that names the backup or restore it was asked for and copies
 * nothing. The request arrives through the shared program state: the load handler copies it into
 * the members and builds the captions from them, and the unload handler clears the category and
 * mode in the shared state but leaves the members alone. The button and Escape both end in
 * close().
 */
#include "backup/backup1.h"

#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/sharedprocedures.h"
#include "platform/twips.h"

namespace qm {
namespace {
// Both sizes are in twips, 1440 to the inch: at 96 dots per inch 6600 by 2700 comes to 440 by 180
// pixels.
constexpr int kWidth = 6600;
constexpr int kHeight = 2700;
}  // namespace

void registerBackupScreens() { registerScreenClass<Backup1>(); }

Backup1::Backup1() : Screen(QString::fromLatin1(kName), QSize(kWidth, kHeight)) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(twipsToPixels(QSize(kWidth, kHeight)));

  SSPanel1 = place(new ui::Panel3D(client()), QStringLiteral("SSPanel1"), QRect(120, 120, 6360, 1680));
  Label1 = place(new ui::Label(SSPanel1), QStringLiteral("Label1"), QRect(240, 180, 5880, 600));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  Label1->setForeColour(QColor(16, 32, 96));
  setDesignFont(Label1, QFont(QStringLiteral("Arial"), 11, QFont::Bold));
  Label2 = place(new ui::Label(SSPanel1), QStringLiteral("Label2"), QRect(240, 840, 5880, 660));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setWordWrap(true);
  Label2->setCaption(QStringLiteral("Backing up and restoring files is not yet available in this version of "
                                    "Quillmere. No file has been copied."));
  setDesignFont(Label2, QFont(QStringLiteral("Arial"), 9));
  Command1 = place(new ui::CommandButton(client()), QStringLiteral("Command1"), QRect(2460, 1980, 1680, 480));
  Command1->setCaption(QStringLiteral("&Close"));
  Command1->setHandPointer(true);
  setDesignFont(Command1, QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  connect(Command1, &ui::CommandButton::clicked, this, &QWidget::close);
}

void Backup1::onLoad() {
  const ProgramState& state = programState();
  code_ = state.BackupCategoryCode;
  mode_ = state.BackupMode;
  // A year left in the shared state by an earlier request is ignored unless this category keeps
  // one file per year.
  year_ = isYearFileCategory(code_) ? state.BackupYear : 0;
  // A code without a title gives an empty string, which selects the fallback captions below.
  title_ = backupCategoryTitle(code_, year_).value_or(QString());
  // Any mode other than restore, 0 included, is captioned as a backup.
  const bool restore = mode_ == BackupModeRestore;
  setWindowTitle(title_.isEmpty() ? QStringLiteral("Backup") : title_);
  if (title_.isEmpty()) Label1->setCaption(QStringLiteral("No category of files was chosen."));
  else Label1->setCaption((restore ? QStringLiteral("Restore: ") : QStringLiteral("Backup: ")) + title_);
  Command1->setFocus();
  ShowDefaultPointer();
}

void Backup1::onUnload() {
  ProgramState& state = programState();
  // BackupYear keeps its value; onLoad takes it up only for a year file category.
  state.BackupCategoryCode = 0;
  state.BackupMode = 0;
}

bool Backup1::escapePressed() {
  close();
  return true;
}

}  // namespace qm
