#include "game/kit/att.h"

#include <utility>

namespace Tessivar::Game::Att {
namespace {

bool asked = false;  // for the process: a scene reload does not ask again

}  // namespace

int Status() { return UNAVAILABLE; }

std::function<bool()> AskThen(std::function<void()> onDone) {
  return [onDone = std::move(onDone), waiting = false]() mutable {
    if (!waiting && !asked) {
      asked = true;
      waiting = true;
      return false;  // one frame
    }
    Fire(onDone);
    return true;
  };
}

void Fire(const std::function<void()>& onDone) {
  if (onDone) onDone();
}

}  // namespace Tessivar::Game::Att
