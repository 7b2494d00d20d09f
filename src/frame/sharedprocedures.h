#pragma once
// The procedures every screen may call, with the busy and default pointer of
// platform/pointer.h.
#include <functional>

#include "platform/pointer.h"

namespace qm {

// Return when the clock's seconds reading has moved on once (one tick: up to 1 s) or
// twice (1 to 2 s). They wait on a monotonic clock for at most the time to the next one or
// two second boundaries, letting the screen repaint meanwhile.
void WaitOneSecondTick();
void WaitTwoSecondTicks();

// "Selected Color would cause a conflict with Text and Background Colors!"
void ShowColourConflictWarning();

// Offers to write the pending panel colour into the panel-colour records of every screen.
void PropagatePanelColour();

// Lets the events queued so far run (painting, activation, timers); user input waits, so
// no second command starts meanwhile.
void LetPendingEventsRun();

// Sounds the program beep. Every beep is counted, so tests can tell that one sounded.
void SoundBeep();
int beepCount();

// Asks "Save changes made to Panel and or Text Color?" (title "Color Changes", Yes and No,
// Yes the default) when a screen with changed colours closes; Yes runs the screen's
// colour-save action, No does nothing. The caller clears its colours-changed flag.
void SaveColourChangesPrompt(const std::function<void()>& saveColours);

}  // namespace qm
