// Joins the widgets to the frame loop, the same way on every host: before the game's frame hook
// the widgets take the screen size and the frame's pointers (their click handlers run there), after
// it they write their quads into the draw list, and a reload destroys every canvas before the game's
// Create hook builds its screens again.
#pragma once

#include "runtime/frame_loop.h"

namespace Tessivar::Runtime {

// The loop's hooks driving `context.ui`. Any `extra` hook runs too: its input after the widgets'
// (so it sees which pointers they took), its output before theirs (so the widgets' quads are the
// frame's last word), its reload after the canvases are gone.
FrameHooks WidgetHooks(FrameHooks extra = {});

}  // namespace Tessivar::Runtime
