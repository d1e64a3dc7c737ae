#pragma once

class QWidget;

namespace quernel {

// Gives the window's own controls what a screen reader needs of them, beyond Qt's defaults: the
// text boxes their text (BoxAccessible), the window the role of a frame, and the summary line
// the role of a status line, whose changes are announced. Safe to call more than once.
void InstallAccessibleFactory();

// Tells assistive technologies which control of `window` has the focus, as after a message over
// it closes: the focus comes back to that control without an event of its own, and a screen reader
// would otherwise stay in the message that is gone.
void AnnounceFocusIn(QWidget* window);

}  // namespace quernel
