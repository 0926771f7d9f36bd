#pragma once

// Like controls share one handler and tell each other apart by a number they carry: the colour
// group of a channel edit or panel, the step of a brighten or darken button. The number lives
// on the object itself, so a handler can read it from whichever control fired (sender()),
// whatever kind of control that is.

class QObject;

namespace tessarine {

void SetTag(QObject* control, int tag);

// The number given with SetTag; 0 for a control that never got one, and for null.
int TagOf(const QObject* control);

}  // namespace tessarine
