// What a thief's type and state look like: its body colour, its type tag and the ring and label of
// its state.
#include "game/stealth/view3d/figures3d.h"

namespace Tessivar::Game::Stealth {

using Core::ThiefType;

// The base shade of the whole figure: feet, cap, hood, bulk and fists are drawn in it or scaled
// from it.
Color ThiefColor(ThiefType t) {
  switch (t) {
    case ThiefType::Shield:
      return {0.42f, 0.5f, 0.72f, 1};
    case ThiefType::Dash:
      return {0.95f, 0.55f, 0.2f, 1};
    case ThiefType::Smoke:
      return {0.5f, 0.52f, 0.56f, 1};
    case ThiefType::Bruiser:
      return {0.72f, 0.24f, 0.24f, 1};
    case ThiefType::Blink:
      return {0.6f, 0.35f, 0.85f, 1};
    default:
      return {0.88f, 0.3f, 0.3f, 1};
  }
}

// The leading dot separates the tag from the state word; a calm thief has no such word, so its
// label starts with the dot.
std::string_view TypeTag(ThiefType t) {
  switch (t) {
    case ThiefType::Shield:
      return "·방패";
    case ThiefType::Dash:
      return "·질주";
    case ThiefType::Smoke:
      return "·연막";
    case ThiefType::Bruiser:
      return "·덩치";
    case ThiefType::Blink:
      return "·블링크";
    default:
      return "";
  }
}

// An empty position matches no cell.
bool SameC(const std::optional<Core::SPt>& p, int c, int r) { return p && p->c == c && p->r == r; }

// The first match wins, so a thief both alert and investigating shows as alert.
ThiefLook LookOf(const Core::SThief& t) {
  if (t.alert) return {{1, 0.28f, 0.28f, 0.95f}, {1, 0.35f, 0.35f, 1}, "경계"};
  if (t.Investigating()) return {{1, 0.78f, 0.22f, 0.95f}, {1, 0.78f, 0.25f, 1}, "조사"};
  return {{0.45f, 0.6f, 0.85f, 0.7f}, {0.65f, 0.72f, 0.85f, 1}, ""};
}

}  // namespace Tessivar::Game::Stealth
