/*
 * Turns the rules state into text, glyphs and colours and writes them into widgets that already
 * exist. Small functions each work out one string or colour from the StealthState they are given,
 * while DrawFlatBoard, WriteHud and UpdateArrestBtn fetch those results and set them on the nodes.
 * Nothing is remembered between calls, so a caller has to run the writers again after the rules
 * change. The arrest button also depends on the clock, so its pulse moves only while calls keep
 * coming with a rising time.
 */
#include "game/stealth/stealth_hud.h"

#include <utf8.h>

#include <algorithm>
#include <cmath>

#include "game/kit/ui_widgets.h"

namespace Tessivar::Game::Stealth {

using Core::SThief;
using Core::ThiefType;
using Core::SG::DIRS;
namespace SD = Core::StealthData;

namespace {

std::string Num(int n) { return std::to_string(n); }

constexpr Color THIEF_SIGHT{1, 0.55f, 0.26f, 1};
constexpr Color CAMERA_SIGHT{1, 0.3f, 0.3f, 1};

}  // namespace

// p is not clamped, so callers keep it within 0 to 1. Example: red 0.17 of FLOOR_A mixed towards a
// red of 1 with p = 0.22 gives 0.17 + 0.83 × 0.22 ≈ 0.35.
Color Mix(Color from, Color to, float p) { return from + (to - from) * p; }

// 3 shares the default branch with every number outside 0 to 2. The views point at string literals
// and stay valid after the call.
std::string_view Arrow(int d) {
  switch (d) {
    case 0:
      return "→";
    case 1:
      return "↓";
    case 2:
      return "←";
    default:
      return "↑";
  }
}

// The thief pass must run before the camera pass, because the later write is what lets a camera's
// mark win. Column 2, row 5 lands at index 21. The index is not checked, so the cell lists have to
// stay on the 8 × 8 board.
std::array<std::uint8_t, 64> SightMap(const StealthState& s) {
  std::array<std::uint8_t, 64> sight{};
  for (const SThief& t : s.Thieves) {
    // A thief standing in smoke marks no cells at all.
    if (s.SmokeAt(t.c, t.r)) continue;
    for (const Core::SPt p : s.ViewCells(t)) sight[static_cast<std::size_t>(p.c * 8 + p.r)] = 1;
  }
  for (const Core::SCam& m : s.Cams) {
    for (const Core::SPt p : s.CamCells(m)) sight[static_cast<std::size_t>(p.c * 8 + p.r)] = 2;
  }
  return sight;
}

// The parts have a fixed order: mood, facing, type letter, loot, target. Alert is tested before
// investigating, so a thief that is both shows ❗. An alert shield thief facing right with loot
// reads "❗→방◆"; a Normal one gets no letter.
std::string ThiefText(const SThief& t) {
  std::string text = t.alert ? "❗" : t.Investigating() ? "❓" : "💤";
  text += Arrow(t.dir);
  switch (t.type) {
    case ThiefType::Normal:
      break;
    case ThiefType::Shield:
      text += "방";
      break;
    case ThiefType::Dash:
      text += "질";
      break;
    case ThiefType::Smoke:
      text += "연";
      break;
    case ThiefType::Bruiser:
      text += "덩";
      break;
    case ThiefType::Blink:
      text += "블";
      break;
  }
  if (t.loot) text += "◆";
  if (t.target) text += "◎";
  return text;
}

// The order of the tests is the drawing priority: each later match replaces the glyph, while the
// colour is either tinted further or replaced outright. Moving a test therefore changes what the
// player sees on a shared cell. Doors override terrain and devices, a thief overrides a door, and
// the agent comes last, so nothing can cover it.
FlatCell FlatCellAt(const StealthState& s, const std::array<std::uint8_t, 64>& sight, int c, int r) {
  FlatCell cell{.color = (c + r) % 2 == 0 ? FLOOR_A : FLOOR_B, .glyph = {}};
  // Both names refer into the returned cell, so every assignment below edits the result directly.
  Color& col = cell.color;
  std::string& g = cell.glyph;
  const std::uint8_t mark = sight[static_cast<std::size_t>(c * 8 + r)];
  if (mark == 1) col = Mix(col, THIEF_SIGHT, 0.22f);
  if (mark == 2) col = Mix(col, CAMERA_SIGHT, 0.3f);
  if (s.HideAt(c, r)) col = Mix(col, {0.2f, 0.83f, 0.6f, 1}, 0.35f), g = "🌿";
  if (s.ObstacleAt(c, r)) col = {0.3f, 0.33f, 0.4f, 1}, g = "▨";
  if (s.IceAt(c, r)) col = {0.49f, 0.83f, 0.99f, 0.85f}, g = "❄";
  if (s.SmokeAt(c, r)) col = Mix(col, {0.6f, 0.62f, 0.66f, 1}, 0.55f), g = "☁";
  // A trap changes the glyph only and keeps whatever colour the cell has so far.
  if (s.TrapAt(c, r)) g = "◆";
  // A bomb shows its fuse, a camera its facing: the flat board's own marks for both.
  if (const Core::SBomb* bomb = s.BombAt(c, r)) {
    col = Mix(col, {1, 0.55f, 0.2f, 1}, 0.45f);
    g = "✹" + Num(bomb->ttl);
  }
  if (s.PortalAt(c, r) >= 0) col = Mix(col, {0.66f, 0.33f, 0.97f, 1}, 0.4f), g = "◉";
  for (const Core::SCam& m : s.Cams) {
    if (m.c == c && m.r == r) {
      col = Mix(col, {0.95f, 0.35f, 0.35f, 1}, 0.5f);
      g = "캠";
      g += Arrow(m.dir);
    }
  }
  // At most one door is drawn per cell: the escape is tested first, then the next door, then the
  // entry. The next door's look follows Cleared.
  if (StealthState::Same(s.Escape, c, r)) {
    col = {0.55f, 0.2f, 0.2f, 1}, g = "비상";
  } else if (StealthState::Same(s.Next, c, r)) {
    if (s.Cleared) {
      col = {0.13f, 0.7f, 0.55f, 1}, g = "▶▶";
    } else {
      col = {0.26f, 0.28f, 0.33f, 1}, g = "잠김";
    }
  } else if (StealthState::Same(s.Entry, c, r)) {
    col = {0.3f, 0.33f, 0.4f, 1}, g = "뒷문";
  }
  if (const SThief* t = s.ThiefAt(c, r)) {
    col = t->boss ? Color{0.8f, 0.2f, 0.3f, 1} : Color{0.89f, 0.29f, 0.29f, 1};
    g = ThiefText(*t);
  }
  if (s.agC == c && s.agR == r) {
    col = s.AgentHidden() ? Color{0.13f, 0.6f, 0.45f, 1} : Color{0.13f, 0.45f, 0.75f, 1};
    g = "★";
    g += Arrow(s.agDir);
  }
  return cell;
}

// The count is in UTF-16 units, not visible characters. "❗→" is two units and gets 26, but "💤→" is
// three, since 💤 needs a surrogate pair, and gets 18. The conversion throws on malformed UTF-8, so
// glyphs must be valid.
int GlyphFontSize(std::string_view glyph) {
  std::u16string units;
  utf8::utf8to16(glyph.begin(), glyph.end(), std::back_inserter(units));
  return units.size() <= 2 ? 26 : 18;
}

// The sight map covers the whole board and is built once per draw, then shared by all cells.
// Colour and font size are assigned only where they differ from what the node holds. Every cell
// and glyph pointer must already be set.
void DrawFlatBoard(const StealthState& s, StealthWidgets& w) {
  const auto sight = SightMap(s);
  for (int r = 0; r < N; ++r) {
    for (int c = 0; c < N; ++c) {
      const FlatCell cell = FlatCellAt(s, sight, c, r);
      UiNode& image = *w.cells[c][r];
      if (image.Image()->color != cell.color) image.Image()->color = cell.color;
      UiNode& label = *w.glyph[c][r];
      const int size = GlyphFontSize(cell.glyph);
      if (label.Label()->fontSize != size) label.Label()->fontSize = size;
      Ui::Set(label, cell.glyph);
    }
  }
}

// With 5 in total, 1 escaped and 2 still in the room, the result is 2. The cast keeps the
// subtraction signed.
int Arrests(const StealthState& s) { return s.Total - s.Escaped - static_cast<int>(s.Thieves.size()); }

std::string HudTop(const StealthState& s) {
  std::string t = s.B->icon + " " + s.B->name + "\n" + s.RoomName + " (" + Num(s.RoomNo + 1) + "/" +
                  Num(Core::SG::ROOMS) + ")\n검거 " + Num(Arrests(s)) + "/" + Num(s.Total) + "   턴 " +
                  Num(s.Turns) + "   점수 " + Num(s.Score);
  // The first badge shows while no alert and no escape has happened, or whenever Ghost is set. The
  // second needs no shot fired and is lost as soon as one thief escapes, whatever Ghost says.
  if (s.Ghost || (!s.EverAlert && s.Escaped == 0)) t += "  🥷";
  if (!s.EverFired && s.Escaped == 0) t += " 🔇";
  return t;
}

std::string HudOp(const StealthState& s) {
  std::string t = "🎯 ";
  t += Core::Ops::Name(s.Op);
  t += " — ";
  t += Core::Ops::Desc(s.Op);
  // Clamped so that turns past the limit read as 0: limit 20 and 23 turns give 0, not -3.
  if (s.Op == Core::OpKind::Timed) t += "  (남은 " + Num(std::max(0, s.TurnLimit - s.Turns)) + "턴)";
  return t;
}

// Level 1 shows the bare name and level 2 adds "×2". `any` is set only after a row is found, so a
// camp holding nothing but unknown ids still gets the "none" text.
std::string HudPerks(const StealthState& s) {
  std::string t = "🎖 ";
  bool any = false;
  const auto& perks = SD::PERKS();
  for (const auto& entry : s.Camp.perks) {
    const std::string& id = entry.first;
    const int level = entry.second;
    const auto row =
        std::find_if(perks.begin(), perks.end(), [&id](const SD::Perk& p) { return p.id == id; });
    if (row == perks.end()) continue;
    any = true;
    t += row->name;
    if (level >= 2) t += "×" + Num(level);
    t += "  ";
  }
  if (!any) t += "강화 없음";
  return t;
}

std::string WeaponLabel(const StealthState& s, const Core::StealthWeapon& wpn) {
  if (!s.Unlocked(wpn)) return "🔒";
  std::string t = wpn.name;
  // A weapon without an ammo key shows its name alone. The last branch takes every key other than
  // rock, trap and ice, so a new ammo kind needs its own case here or it would show the bomb
  // count.
  if (wpn.ammo) {
    const std::string& a = *wpn.ammo;
    const int left = a == "rock"   ? s.RockLeft
                     : a == "trap" ? s.TrapLeft
                     : a == "ice"  ? s.IceLeft
                                   : s.BombLeft;
    t += " ×" + Num(left);
  }
  return t;
}

// The lock is tested first, so a locked weapon keeps the dark colour even if it is the selected
// one.
Color WeaponColor(const StealthState& s, const Core::StealthWeapon& wpn) {
  if (!s.Unlocked(wpn)) return {0.14f, 0.15f, 0.18f, 0.9f};
  if (s.Weapon == wpn.id) return {0.16f, 0.42f, 0.62f, 0.98f};
  return BUTTON_REST;
}

void WriteHud(const StealthState& s, std::string_view status, StealthWidgets& w) {
  Ui::Set(*w.hTop, HudTop(s));
  Ui::Set(*w.hOp, HudOp(s));
  Ui::Set(*w.hStatus, status);
  Ui::Set(*w.hPerks, HudPerks(s));
  const auto& weapons = SD::WEAPONS();
  // Stops at the shorter of the two lists, so a button without a weapon row is left alone. A label
  // may be null, because LabelOf returns null for a button with no children.
  for (std::size_t i = 0; i < w.wpnBtn.size() && i < weapons.size(); ++i) {
    if (w.wpnLbl[i]) Ui::Set(*w.wpnLbl[i], WeaponLabel(s, weapons[i]));
    const Color col = WeaponColor(s, weapons[i]);
    if (w.wpnBtn[i]->Image()->color != col) w.wpnBtn[i]->Image()->color = col;
  }
}

// Has three outcomes: a text is the new line, an empty string blanks it, and no value means the
// old line stays. Callers must keep the last two apart. Event names are matched exactly, and the
// meaning of e.n depends on the event: points, turns or a number of thieves.
std::optional<std::string> StatusAfter(const SEv& e, const StealthState& s) {
  const std::string& t = e.t;
  // A capture without a `how` becomes the empty string here and falls through to the plain arrest
  // line.
  const std::string how = e.how.value_or("");
  if (t == "opFail") return "🚨 " + e.msg.value_or("");
  if (t == "locked_next") return "🔒 앞문은 잠겨 있다 — 도둑을 처리해야 열린다";
  if (t == "camCaught") return "📹 카메라에 걸렸다! 전원 경계";
  if (t == "escaped") return "🚪 놓쳤다 " + Num(e.n) + "점";
  if (t == "smoke") return "💨 연막! 총알·시야 차단";
  if (t == "secured") return "✅ 작전 완료 — 🔓앞문이 열렸다";
  if (t == "noItem") return "남은 개수가 없다";
  if (t == "picking")
    return "🔓 도둑이 비상구 자물쇠를 딴다! " + Num(e.n) + "턴 — 등을 보이는 중, 지금이 포박 기회";
  if (t == "bonus")
    return (e.msg.value_or("") == "ghost" ? "🥷 완전 잠입! +" : "🔇 무발포! +") + Num(e.n);
  if (t == "lured") {
    if (e.n <= 0) return "🪨 던졌지만 아무도 안 낚였다 (경계 중인 도둑은 안 속는다)";
    return "🪨 돌 소리! 도둑 " + Num(e.n) +
           "명이 ❓쪽으로 간다\n→ 도둑은 돌을 보고 선다. 돌 반대편으로 돌아가 등을 노려라";
  }
  if (t == "calm") return "💤 도둑이 진정했다 — 지금이 접근할 때";
  if (t == "alert") return "❗ 들켰다! 도둑이 도주한다";
  if (t == "shove") return "💢 덩치가 밀쳐냈다";
  if (t == "shieldBlock") return "🛡 방패에 막혔다 — 옆·뒤에서";
  if (t == "capture") {
    if (how == "bump") return "🤫 등뒤 포박! ×2  +" + Num(e.n);
    if (how == "trap") return "🪤 덫 검거! +" + Num(e.n);
    return "🎯 검거! +" + Num(e.n);
  }
  // A thief got away with the loot: an older line would only mislead on the failure panel.
  if (t == "escape") return std::string();
  (void)s;
  return std::nullopt;
}

// Anything but "clear", an unset Over included, gets the failure text. Only that text uses
// `status`, so the failure reason must already be in it.
std::string OverText(const StealthState& s, std::string_view status) {
  if (s.Over && *s.Over == "clear") {
    std::string t = "✅ " + s.RoomName + " 통과\n검거 " + Num(Arrests(s)) + "/" + Num(s.Total) + " · " +
                    Num(s.Turns) + "턴 · " + Num(s.Score) + "점";
    if (s.Ghost) t += "\n🥷 완전 잠입 +" + Num(s.SC.ghost);
    if (s.Silent) t += "\n🔇 무발포 +" + Num(s.SC.silent);
    return t;
  }
  return "🚨 작전 실패\n" + std::string(status) + "\n\n이 방부터 다시 시작한다";
}

// Uses the same test as StealthController::OverPressed, which keeps the label in line with what
// the press does.
std::string OverButtonLabel(const StealthState& s) {
  return s.Over && *s.Over == "clear" ? "🎖 강화 선택 →" : "재도전 ↻";
}

// The mask keeps the index within 0 to 3: 4 becomes 0 and -1 becomes 3. An equal facing means the
// agent is looking at the thief's back; from any other side the arrest is open only if the thief
// cannot dodge.
bool ArrestChance(const StealthState& s) {
  const int c = s.agC + DIRS[static_cast<std::size_t>(s.agDir & 3)][0];
  const int r = s.agR + DIRS[static_cast<std::size_t>(s.agDir & 3)][1];
  const SThief* t = s.ThiefAt(c, r);
  if (!t) return false;
  return t->dir == s.agDir || !s.CanDodge(*t);
}

void UpdateArrestBtn(const StealthState* s, float t, StealthWidgets& w) {
  if (!w.arrestRT || !s) return;
  Runtime::UiImage& image = *w.arrestRT->Image();
  // Once the room is over the button rests in its base colour, and the label keeps its last text.
  if (s->Over) {
    image.color = ARREST_BASE;
    return;
  }
  const bool chance = ArrestChance(*s);
  if (chance) {
    // Swings between 0 and 1 about every 0.9 seconds (2π / 7). At t = 0 it is 0.5, halfway between
    // the base colour and the highlight.
    const float x = std::clamp(std::sin(t * 7) * 0.5f + 0.5f, 0.0f, 1.0f);
    image.color = Mix(ARREST_BASE, {1, 0.76f, 0.2f, 1}, x);
  } else {
    image.color = ARREST_OFF;
  }
  if (w.arrestLbl) Ui::Set(*w.arrestLbl, chance ? "포박!" : "포박");
}

}  // namespace Tessivar::Game::Stealth
