// The rewarded-advertisement service of a platform without an ad network (every host here): it starts at once
// and never has an ad, so every offer of one completes straight away.
#pragma once

#include <functional>
#include <vector>

#include "runtime/host.h"

namespace Tessivar::Runtime {

class NoAds final : public Runtime::AdService {
 public:
  // Completions are queued and run by RunPending, which the host's main loop calls once a frame, so that
  // no callback runs inside the call that asked for it.
  void Initialize(std::function<void()> done) override;
  void Load(std::string_view unitId, std::function<void(bool)> loaded) override;
  bool CanShow() override { return false; }
  // Never called while CanShow is false; reports a failure to show all the same.
  void Show(std::function<void()> rewarded, std::function<void()> closed,
            std::function<void()> failed) override;

  void RunPending();

 private:
  std::vector<std::function<void()>> pending_;
};

}  // namespace Tessivar::Runtime
