// One rewarded advertisement at a time, over the platform's ad service. Whatever happens to an ad
// (watched, closed early, failed to show, never loaded), the caller of ShowRewarded learns exactly
// once that it is over, so the game can always go on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/host.h"

namespace Tessivar::Game {

class Ads {
 public:
  // The object is meant to live for the whole process, so that a scene reload does not start the
  // service again; callbacks that arrive after it is gone are dropped safely.
  explicit Ads(Runtime::AdService& service, std::string_view unitId);

  // Starts the service once; when it is ready, the first ad is requested.
  void Init();
  // Requests a rewarded ad, dropping the one held; nothing before the service is ready.
  void Load();
  // An ad is loaded and the service can show it.
  bool Ready() const;
  // Shows the ad and calls `onDone` once it is closed or has failed; without a ready ad, requests
  // one and calls `onDone` at once. `onDone` runs exactly once, or never if the service never
  // reports the end of a shown ad.
  void ShowRewarded(std::function<void()> onDone);

  bool InitStarted() const { return state_->initStarted; }
  bool InitDone() const { return state_->initDone; }

 private:
  struct State {
    Runtime::AdService& service;
    std::string unitId;
    bool hasAd = false;
    bool initStarted = false;
    bool initDone = false;
  };
  static void Load(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
};

}  // namespace Tessivar::Game
