/*
 * Runs the tab row of a screen that hands the user's choice back to the work area. A click
 * recolours the row and then hands over; a menu choice hands over directly. Another section's
 * index goes into SectionSelector and the screen closes, while the exit tab asks its question
 * first.
 */
#include "frame/tabscreen.h"

#include "frame/programstate.h"
#include "frame/sharedprocedures.h"
#include "platform/dialogs.h"

namespace qm {

// The order is part of the hand-over: a caption's position is the index stored in SectionSelector,
// and kExitTab expects the exit caption at 4.
const std::array<QString, TabScreen::kTabCount> TabScreen::kTabCaptions = {
    QStringLiteral("&Company Data"), QStringLiteral("&Employee Data"), QStringLiteral("&Information Advisor"),
    QStringLiteral("&Tools and Program Info"), QStringLiteral("Exit P&rogram")};

TabScreen::TabScreen(const QString& name, QSize designTwips, int ownTab) : Screen(name, designTwips), ownTab_(ownTab) {}

ui::CommandButton* TabScreen::tab(int index) const {
  if (index < 0 || index >= kTabCount) return nullptr;
  return SSCommand4[size_t(index)];
}

void TabScreen::createTabRow(QWidget* parent, const std::array<QRect, kTabCount>& twips) {
  for (int i = 0; i < kTabCount; ++i) {
    auto* b = place(new ui::CommandButton(parent), QStringLiteral("SSCommand4_%1").arg(i), twips[size_t(i)]);
    b->setCaption(kTabCaptions[size_t(i)]);
    b->setHandPointer(true);
    connect(b, &ui::CommandButton::clicked, this, [this, i] { SelectTabAndReturn(i); });
    connect(b, &ui::CommandButton::mouseReleased, this, [this](Qt::MouseButton button) { OptionsPopupMenu(button); });
    SSCommand4[size_t(i)] = b;
  }
  colourTabs(ownTab_);
}

void TabScreen::colourTabs(int chosen) {
  for (int i = 0; i < kTabCount; ++i) {
    if (SSCommand4[size_t(i)]) SSCommand4[size_t(i)]->setForeColour(ui::kOtherCaptionColour);
  }
  if (ui::CommandButton* b = tab(chosen)) b->setForeColour(ui::kCurrentCaptionColour);
}

void TabScreen::SelectTabAndReturn(int index) {
  if (index < 0 || index >= kTabCount) return;
  colourTabs(index);
  handToWorkArea(index);
}

void TabScreen::SelectTabFromMenu(int index) {
  if (index < 0 || index >= kTabCount) return;
  handToWorkArea(index);
}

void TabScreen::handToWorkArea(int index) {
  // The own tab stops here, which lets ExitProgramPrompt press it to restore the highlight without
  // closing the screen.
  if (index == ownTab_) return;
  if (index == kExitTab) {
    ExitProgramPrompt();
    return;
  }
  // Stored before close(), so code that runs during closing already finds the new choice.
  programState().SectionSelector = qint16(index);
  close();
  LetPendingEventsRun();
}

bool ExitProgramQuestion() {
  showDefaultPointer();
  const int answer = message(QStringLiteral("Exit Quillmere?"), 35, QStringLiteral("Exit"));
  // The other screens are asked only after Yes; one refusal makes the whole answer false.
  return answer == AnswerYes && Screen::confirmEndProgram();
}

void TabScreen::ExitProgramPrompt() {
  if (ExitProgramQuestion()) {
    close();
    endProgramNow();
    return;
  }
  if (ui::CommandButton* own = tab(ownTab_)) own->press();
  else colourTabs(ownTab_);
}

bool TabScreen::escapePressed() {
  if (ui::CommandButton* exit = tab(kExitTab)) exit->press();
  else ExitProgramPrompt();
  return true;
}

void TabScreen::keepWindowSize() {
  if (isNormalState()) {
    setFixedSize(size());
  } else {
    // Lifts the limits that setFixedSize left behind, which would otherwise hold a maximized
    // window to its old size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

void TabScreen::onWindowStateChanged() { keepWindowSize(); }

void TabScreen::beforeCallerReappears() {
  // A selector still naming this screen means no other tab was chosen, so it falls back to 0: with
  // own tab 1, a 1 becomes 0 but a 2 stays.
  if (programState().SectionSelector == ownTab_) programState().SectionSelector = 0;
}

}  // namespace qm
