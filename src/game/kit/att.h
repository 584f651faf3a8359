// The tracking-consent step before the ad service starts. This platform shows no prompt: the first
// time the step waits one frame, later it goes on at once.
#pragma once

#include <functional>

namespace Tessivar::Game::Att {

constexpr int NOT_DETERMINED = 0;
constexpr int RESTRICTED = 1;
constexpr int DENIED = 2;
constexpr int AUTHORIZED = 3;
constexpr int UNAVAILABLE = -1;

// Always UNAVAILABLE here.
int Status();

// A frame task (run once a frame until it returns true) that calls `onDone` one frame after its
// first run in this process, or on its first run when the step has been taken before.
std::function<bool()> AskThen(std::function<void()> onDone);

// Calls `onDone` when there is one.
void Fire(const std::function<void()>& onDone);

}  // namespace Tessivar::Game::Att
