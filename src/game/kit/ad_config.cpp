#include "game/kit/ad_config.h"

// Set by the build (see the game's CMake file); the defaults give an empty configuration.
#ifndef QUORVANE_AD_USE_TEST
#define QUORVANE_AD_USE_TEST 1
#endif
#ifndef QUORVANE_AD_APP_ID
#define QUORVANE_AD_APP_ID ""
#endif
#ifndef QUORVANE_AD_REWARDED_UNIT
#define QUORVANE_AD_REWARDED_UNIT ""
#endif
#ifndef QUORVANE_AD_REWARDED_UNIT_TEST
#define QUORVANE_AD_REWARDED_UNIT_TEST ""
#endif

namespace Tessivar::Game::AdConfig {

bool UseTestAds() { return QUORVANE_AD_USE_TEST != 0; }
std::string_view AppId() { return QUORVANE_AD_APP_ID; }
std::string_view RewardedUnitId() {
  return UseTestAds() ? QUORVANE_AD_REWARDED_UNIT_TEST : QUORVANE_AD_REWARDED_UNIT;
}

}  // namespace Tessivar::Game::AdConfig
