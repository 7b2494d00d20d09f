/*
 * Provides procedures shared between screens: waits tied to the clock's second boundaries, a
 * counted beep, and the colour prompts. The panel colour passes through programState(): a pending
 * value is written to the listed records on Yes, then becomes the last propagated one.
 * LetPendingEventsRun keeps the screen painting between those steps.
 */
#include "frame/sharedprocedures.h"

#include <QApplication>
#include <QCoreApplication>

#include "frame/programstate.h"
#include "frame/settingsstore.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

namespace qm {
namespace {

void waitTicks(int ticks) {
  Clock& clock = Clock::current();
  const int msInSecond = clock.now().time().msec();
  // Subtracting the milliseconds already gone ends the pause on a boundary: at 300 ms into a
  // second, one tick pauses 700 ms and two ticks 1700 ms.
  clock.pause(ticks * 1000 - msInSecond);
}

}  // namespace

void LetPendingEventsRun() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {
int beeps = 0;
}  // namespace

void SoundBeep() {
  // Counted before the check, so the count rises even where no QApplication exists to sound it.
  ++beeps;
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

int beepCount() { return beeps; }

void WaitOneSecondTick() { waitTicks(1); }
void WaitTwoSecondTicks() { waitTicks(2); }

void ShowColourConflictWarning() {
  message(QStringLiteral("Selected Color would cause a conflict with Text and Background Colors!"), 16,
          QStringLiteral("Color Conflict"));
}

void PropagatePanelColour() {
  ProgramState& s = programState();
  const int answer = message(QStringLiteral("Save Panel Color Changes for ALL of the Program Functions?"), 291,
                             QStringLiteral("Complete Program Panel Color Update Option"));
  if (answer != AnswerYes || s.PendingPanelColour.trimmed().isEmpty()) return;
  for (size_t f = 0; f < settings::PanelColourTargetList.size(); ++f) {
    const auto& target = settings::PanelColourTargetList[f];
    {
      // The inner block destroys the Bracket before pending events run, so no settings file is
      // held open by this loop meanwhile.
      SettingsStore::Bracket file(target.file);
      for (int i = 0; i < target.count; ++i)
        file.write(target.records[size_t(i)], ItemKind::Text, s.PendingPanelColour);
    }
    if (f + 1 < settings::PanelColourTargetList.size()) LetPendingEventsRun();
  }
  s.LastPropagatedPanelColour = s.PendingPanelColour;
  // Clearing makes a repeated call stop after its question until a new colour is pending.
  s.PendingPanelColour.clear();
  LetPendingEventsRun();
}

void SaveColourChangesPrompt(const std::function<void()>& saveColours) {
  // Yes and No, question icon, Yes the default.
  if (message(QStringLiteral("Save changes made to Panel and or Text Color?"), 4 + 32,
              QStringLiteral("Color Changes")) == AnswerYes &&
      saveColours)
    saveColours();
}

}  // namespace qm
