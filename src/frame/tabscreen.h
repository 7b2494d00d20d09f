#pragma once
// The base of the two tab screens: the tab row SSCommand4 with the same five captions as
// the work area's, one of them the screen's own; a chosen tab is handed back to the work
// area through SectionSelector, "Exit P&rogram" and Esc ask the exit question.
#include <QRect>
#include <QString>
#include <array>

#include "frame/screen.h"
#include "platform/controls.h"

namespace qm {

// "Exit Quillmere?" with Yes, No and Cancel. True when the answer is Yes and every open
// screen with unsaved changes agreed: the caller then closes itself and ends the program
// (Screen::endProgramNow). The work area's exit tab asks the same.
bool ExitProgramQuestion();

class TabScreen : public Screen {
  Q_OBJECT
 public:
  static constexpr int kTabCount = 5;
  static constexpr int kExitTab = 4;
  static const std::array<QString, kTabCount> kTabCaptions;
  // Where the tab row's five buttons stand, in twips, on the tab screens and the work area.
  static constexpr std::array<QRect, kTabCount> kTabPlaces{QRect(0, 0, 3000, 400), QRect(3030, 0, 3000, 400),
                                                           QRect(6060, 0, 3000, 400), QRect(9090, 0, 3100, 400),
                                                           QRect(12230, 0, 2730, 400)};

  TabScreen(const QString& name, QSize designTwips, int ownTab);

  int ownTab() const { return ownTab_; }
  // SSCommand4(index); nullptr outside 0 to 4 or before the row is made.
  ui::CommandButton* tab(int index) const;

  // The click of a tab: recolours the row, then hands the tab back (or asks the exit
  // question for "Exit P&rogram"; the own tab does nothing more).
  void SelectTabAndReturn(int index);
  // An item of the options menu standing for a tab: the same without the recolouring.
  void SelectTabFromMenu(int index);
  // "Exit Quillmere?": Yes closes this screen and ends the program once every screen with
  // unsaved changes has had its say; No and Cancel put the highlight back on the own tab.
  void ExitProgramPrompt();

 protected:
  // Makes the five tab buttons inside parent at their design rectangles.
  void createTabRow(QWidget* parent, const std::array<QRect, kTabCount>& twips);
  bool escapePressed() override;
  void beforeCallerReappears() override;
  // The window is not sized by dragging its edges: in the normal state it keeps the size
  // it has (the hand-over's), maximized it takes the screen.
  void keepWindowSize();
  void onWindowStateChanged() override;

 private:
  void colourTabs(int chosen);
  void handToWorkArea(int index);

  int ownTab_;
  std::array<ui::CommandButton*, kTabCount> SSCommand4{};
};

}  // namespace qm
