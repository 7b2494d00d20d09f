#pragma once
// Tools and Program Information: the second tab screen of the work area. Its launchers open
// the business-contact entry and display screens, the daily planner and the calendar
// maker, or show one of two program-information texts in the text panel.
#include <QAction>
#include <QMenu>
#include <array>

#include "frame/tabscreen.h"
#include "platform/controls.h"
#include "platform/richtext/richtextbox.h"

namespace qm {

class ToolsScreen : public TabScreen {
  Q_OBJECT
 public:
  static constexpr const char* kName = "ToolsandInfo1";
  static ToolsScreen* instance() { return instanceOf<ToolsScreen>(); }
  static constexpr int kOwnTab = 3;
  static constexpr int kLauncherCount = 7;  // indices 0 to 6; 4 is not used

  ToolsScreen();

  // ---- Controls (arrays indexed as designed; element 4 of SSCommand11 is empty)
  std::array<ui::CommandButton*, kLauncherCount> SSCommand11{};
  ui::Panel3D* SSPanel1;
  RichTextBox* RText1;

  QMenu* mO;
  std::array<QAction*, kTabCount> mOTab{};  // no item for the own tab
  QMenu* mU;
  QAction* mUBack;
  QAction* mURestore;
  QMenu* mH;
  QAction* mHI;
  QAction* mHScreen;
  QAction* mHPrint;
  QAction* mHA;

  int helpTopic() const override { return 3014; }

  // ---- Procedures
  void LoadToolsScreen();
  void ActivateToolsScreen();
  void OpenToolOrText(int index);
  void ShowText(int index);
  // The text panel's height (full-screen display only) and the box inside it.
  void SizeTextPanel();

  // The text a text launcher shows; empty for the tool launchers.
  static QString textFile(int index);

 protected:
  void onLoad() override;
  void onActivate() override;
  void onResize() override;

 private:
  void createControls();
  void createMenus();
  void connectHandlers();
  void openTool(const QString& screen, int index);
};

}  // namespace qm
