#pragma once
// Notices the loss of the display connection: the desktop session ends, the
// Wayland compositor or the X server goes away. Qt then prints one line and
// ends the process at once, without a close event and from whichever of its
// threads noticed; the watch has `onLost` run on the GUI thread first, while
// Qt's thread waits. `onLost` must end the process itself: no window can be
// shown any more.
#include <functional>

// A later call replaces `onLost`; an empty one ends the watch.
void WatchDisplayConnection(std::function<void()> onLost);
