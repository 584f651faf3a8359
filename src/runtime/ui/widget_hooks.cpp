/*
 * Wraps the caller's optional input, output and reload hooks in lambdas that drive `context.ui`;
 * an empty one is skipped.
 */
#include "runtime/ui/widget_hooks.h"

#include <utility>

#include "runtime/ui/ui_system.h"

namespace Tessivar::Runtime {

FrameHooks WidgetHooks(FrameHooks extra) {
  FrameHooks hooks;
  // Moving the hook into the capture lets the lambda own it after `extra` is gone.
  hooks.input = [input = std::move(extra.input)](Context& context) {
    const Vec2 screen(static_cast<float>(context.screen.width), static_cast<float>(context.screen.height));
    context.ui.BeginFrame(screen, context.pointers, context.time.deltaTime);
    if (input) input(context);
  };
  hooks.output = [output = std::move(extra.output)](Context& context) {
    if (output) output(context);
    context.ui.Draw(context.draw);
  };
  hooks.reload = [reload = std::move(extra.reload)](Context& context) {
    context.ui.Clear();
    if (reload) reload(context);
  };
  return hooks;
}

}  // namespace Tessivar::Runtime
