#include "game/kit/ads.h"

#include <utility>

namespace Tessivar::Game {

Ads::Ads(Runtime::AdService& service, std::string_view unitId)
    : state_(std::make_shared<State>(State{.service = service, .unitId = std::string(unitId)})) {}

void Ads::Init() {
  if (state_->initStarted) return;
  state_->initStarted = true;
  // The service delivers its callbacks on the main thread (its contract), so none of this locks.
  state_->service.Initialize([weak = std::weak_ptr<State>(state_)] {
    if (const auto state = weak.lock()) {
      state->initDone = true;
      Load(state);
    }
  });
}

void Ads::Load() { Load(state_); }

void Ads::Load(const std::shared_ptr<State>& state) {
  if (!state->initDone) return;
  state->hasAd = false;
  state->service.Load(state->unitId, [weak = std::weak_ptr<State>(state)](bool loaded) {
    const auto s = weak.lock();
    if (s && loaded) s->hasAd = true;  // a failed request waits for the next Load
  });
}

bool Ads::Ready() const { return state_->hasAd && state_->service.CanShow(); }

void Ads::ShowRewarded(std::function<void()> onDone) {
  if (!Ready()) {
    Load();
    if (onDone) onDone();
    return;
  }
  // The service may report both the close and a failure, in either order: the first one ends it.
  auto pending = std::make_shared<std::function<void()>>(std::move(onDone));
  const auto over = [weak = std::weak_ptr<State>(state_), pending] {
    // A used ad is gone: fetch the next one, as each end of a shown ad does.
    if (const auto state = weak.lock()) {
      state->hasAd = false;
      Load(state);
    }
    if (*pending) std::exchange(*pending, nullptr)();
  };
  state_->hasAd = false;
  state_->service.Show([] {}, over, over);
}

}  // namespace Tessivar::Game
