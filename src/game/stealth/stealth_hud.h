// What the stealth screen writes after each change of the rules: the flat board's cells, the HUD
// lines, the weapon buttons, the status line each event sets, the room-end text and the arrest
// button's readiness. All of it reads the rules and changes nothing in them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/stealth/stealth_state.h"
#include "game/stealth/stealth_widgets.h"

namespace Tessivar::Game::Stealth {

using Core::SEv;
using Core::StealthState;

constexpr Color FLOOR_A{0.17f, 0.19f, 0.23f, 1};
constexpr Color FLOOR_B{0.15f, 0.17f, 0.20f, 1};
constexpr Color ARREST_BASE{0.20f, 0.23f, 0.30f, 0.95f};
constexpr Color ARREST_OFF{0.13f, 0.15f, 0.19f, 0.95f};

// Every component v becomes v + (to - v) × p.
Color Mix(Color from, Color to, float p);

// The facing arrow of a direction number.
std::string_view Arrow(int d);

// One cell of the flat board: its colour and its glyph.
struct FlatCell {
  Color color;
  std::string glyph;
};
// The sight marks of the flat board by cell key c × 8 + r: 1 a thief's, 2 a camera's (which wins).
std::array<std::uint8_t, 64> SightMap(const StealthState& s);
FlatCell FlatCellAt(const StealthState& s, const std::array<std::uint8_t, 64>& sight, int c, int r);
std::string ThiefText(const Core::SThief& t);
// 26 for a glyph of at most two 16-bit units, else 18.
int GlyphFontSize(std::string_view glyph);
// Writes all 64 cells.
void DrawFlatBoard(const StealthState& s, StealthWidgets& w);

// Thieves dealt with so far: neither escaped nor still in the room.
int Arrests(const StealthState& s);
std::string HudTop(const StealthState& s);
std::string HudOp(const StealthState& s);
// Perk ids that no perk row has are left out.
std::string HudPerks(const StealthState& s);
std::string WeaponLabel(const StealthState& s, const Core::StealthWeapon& wpn);
Color WeaponColor(const StealthState& s, const Core::StealthWeapon& wpn);
// Writes the four HUD lines and every weapon button.
void WriteHud(const StealthState& s, std::string_view status, StealthWidgets& w);

// The status line after an event; none when the event leaves it as it was.
std::optional<std::string> StatusAfter(const SEv& e, const StealthState& s);

// The room-end panel's text and button label.
std::string OverText(const StealthState& s, std::string_view status);
std::string OverButtonLabel(const StealthState& s);

// Whether a step forward would capture the thief right ahead.
bool ArrestChance(const StealthState& s);
// The arrest button's colour at clock time t (seconds) and its label.
void UpdateArrestBtn(const StealthState* s, float t, StealthWidgets& w);

}  // namespace Tessivar::Game::Stealth
