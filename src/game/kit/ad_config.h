// The rewarded-ad settings. The identifiers are supplied when the game is built for a store and
// are empty otherwise: the code holds no key of its own.
#pragma once

#include <string_view>

namespace Tessivar::Game::AdConfig {

// Whether the network's test unit is used instead of the production one.
bool UseTestAds();
std::string_view AppId();
// The unit asked for rewarded ads: the test unit or the production unit, as UseTestAds says.
std::string_view RewardedUnitId();

}  // namespace Tessivar::Game::AdConfig
