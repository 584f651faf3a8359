#include "runtime/no_ads.h"

namespace Tessivar::Runtime {

void NoAds::Initialize(std::function<void()> done) {
  if (done) pending_.push_back(std::move(done));
}

void NoAds::Load(std::string_view, std::function<void(bool)> loaded) {
  if (loaded) pending_.push_back([loaded = std::move(loaded)] { loaded(false); });
}

void NoAds::Show(std::function<void()>, std::function<void()>, std::function<void()> failed) {
  if (failed) pending_.push_back(std::move(failed));
}

void NoAds::RunPending() {
  // A callback may ask for more (a failed load asks for the next one): those wait a frame.
  std::vector<std::function<void()>> now;
  now.swap(pending_);
  for (auto& callback : now) callback();
}

}  // namespace Tessivar::Runtime
