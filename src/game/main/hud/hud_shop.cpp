// The showcase shown before a room (the room's weapon and the item shop for it), and what the shop
// and weapon buttons do to the rules.
#include <algorithm>

#include "core/text/loc.h"
#include "game/main/hud/hud.h"
#include "game/main/hud/hud_parts.h"

namespace Tessivar::Game {

using Core::Loc::T;
using Runtime::TextAlign;
using Runtime::UiNode;
using namespace HudParts;

// Builds the panel hidden. SyncShowcase later fills it and places the title, icon, name and
// description, while the shop line and the buttons keep the positions given here.
void Hud::BuildShowcase() {
  showP = &Ui::Panel(*centerRoot, "showcase");
  UiNode& p = *showP;
  UiNode& dim = p.CreateChild("dim");
  dim.Stretch();
  // Reaches 500 units past the panel on every side, so the dimming also covers what lies beside
  // the centre column.
  dim.SetOffsets({-500, -500}, {500, 500});
  dim.AddImage().color = {0.03f, 0.04f, 0.06f, 0.9f};
  dim.touchTarget = false;

  dShowT = &Ui::Lbl(p, 0, 0, 440, 34, true, 22, {1, 0.85f, 0.4f, 1}, TextAlign::MiddleCenter, true);
  dShowIcon = &p.CreateChild("showicon");
  SetAnchorsPivot(*dShowIcon, {0, 1}, {0, 1});
  dShowIcon->size = {280, 120};
  dShowIcon->AddImage().preserveAspect = true;
  dShowIcon->touchTarget = false;
  dShowName = &Ui::Lbl(p, 0, 0, 440, 28, true, 19, {1, 1, 1, 1}, TextAlign::MiddleCenter, true);
  dShowDesc = &Ui::Lbl(p, 24, 0, 392, 90, true, 13, {0.92f, 0.93f, 0.96f, 1}, TextAlign::UpperCenter, false);
  dShowDesc->Label()->lineSpacing = 1.6f;
  // Room for two lines about the middle of one, since a message with a large wallet wraps; a longer
  // message shrinks a little until it fits.
  dShopLbl =
      &Ui::Lbl(p, 10, 231, 420, 34, false, 13, {0.85f, 0.88f, 0.93f, 1}, TextAlign::MiddleCenter, false);
  Runtime::UiLabel& line = *dShopLbl->Label();
  line.bestFit = true;
  // The built size is the ceiling, so best fit can shrink the line but not enlarge it.
  line.maxSize = line.fontSize;
  line.minSize = Ui::KF(10);

  const auto& items = Core::DuelData::ITEMS();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The button's callback keeps this pointer, so the table behind ITEMS() must outlive the HUD.
    // dShop[i] and items[i] stay paired in SyncShowcase too.
    const Core::ItemDef* it = &items[i];
    dShop[i] = &Button(p, 10 + 107 * static_cast<float>(i), 172, 100, 46, false, "", 12,
                       [this, it] { actions_.ShopPressed(*it); });
  }
  dShowBtn = &Button(p, 10, 96, 420, 50, false, T("btn.guardon"), 17, [this] { actions_.CloseShowcase(); });
  Ui::Show(p, false);
}

// The weapon's texts and places are refreshed on each call while the panel is up; the shop's
// prices, stock and button states wait for a slow pass.
void Hud::SyncShowcase(const HudInputs& in, bool slow) {
  // The briefing, an end button and the draft each take precedence over the showcase.
  const bool up = in.showcase && !in.storyText && !in.endButton && !in.draft;
  Ui::Show(*showP, up);
  if (!up) return;
  const Core::DuelState& S = *in.S;
  const std::string_view id = *in.showcase;
  // The cap keeps the lookup within the table once the campaign's stage has passed the last one.
  const Core::BossWeapon& boss =
      Core::DuelData::BossWeaponOf(std::min(S.Camp().stage, Core::DuelData::STAGE_COUNT - 1));

  dShowIcon->Image()->sprite = icons_->Get(id);
  std::string title, name, desc;
  // "artifact" stands for the boss's weapon, whose texts come from the stage. An id that is no
  // known weapon shows as its own name, with no description of its own.
  if (id == "artifact") {
    title = T("show.boss");
    name = boss.name();
    desc = boss.desc();
  } else if (const Core::WeaponDef* w = Core::DuelData::WeaponById(id)) {
    title = T("show.next");
    name = w->name();
    desc = w->desc();
  } else {
    title = T("show.next");
    name = std::string(id);
  }
  if (id == "shotgun") desc += T("show.shotgun");
  desc += T("show.swap");
  Ui::Set(*dShowT, title);
  Ui::Set(*dShowName, name);
  Ui::Set(*dShowDesc, desc);
  FitTextToBox(*dShowDesc, 13, dShowDesc->size.y);

  // Heights are fractions of the canvas, negative because they run down from the top. At 800 the
  // title sits at -92, the icon at -132, the name at -276 and the description at -316.
  const float K = lastCanvasH;
  SetPos(*dShowT, {0, -0.115f * K});
  SetPos(*dShowIcon, {80, -0.165f * K});
  SetPos(*dShowName, {0, -0.345f * K});
  SetPos(*dShowDesc, {24, -0.395f * K});

  if (!slow) return;
  const bool bossNext = S.NextIsBoss();
  const int money = S.Money();
  // A pending message wins over the boss notice, which wins over the wallet line.
  Ui::Set(*dShopLbl, in.shopMsg ? std::string(*in.shopMsg)
                     : bossNext ? T("shop.bossnogear")
                                : T("shop.title", {money}));
  const auto& items = Core::DuelData::ITEMS();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Core::ItemDef& it = items[i];
    const int count = S.InvCount(it.id);
    const bool full = count >= Core::DuelState::STOCK_MAX;
    // An item the wallet can't pay keeps the look of a disabled button, yet takes a tap, so that its
    // refusal shows in the shop line above it.
    UiNode& button = *dShop[i];
    // Price is left out of this test on purpose: a full stock or a coming boss disables the
    // button, an empty wallet does not.
    const bool open = !full && !bossNext;
    SetInteractable(button, open);
    const Runtime::Color look = Ui::BUTTON_COLOR * button.Button()->tints.disabled;
    // Only an open button has the disabled tint multiplied into its colour; a closed one keeps the
    // base colour, as SetInteractable has already disabled it.
    SetImageColor(button, open && money < it.price ? look : Ui::BUTTON_COLOR);
    std::string label = std::string(it.icon) + " " + it.name();
    if (count >= 1) label += " ×" + std::to_string(count);
    label += "\n";
    label += full ? T("shop.full") : T("unit.won", {it.price});
    Ui::Set(*Ui::BtnLabel(*dShop[i]), label);
  }
}

// Selects an owned weapon silently, or tries to buy one and returns the line to show. A press
// while a shot is waiting to resolve is ignored, so the weapon can't change under it.
std::optional<StatusLine> WeaponPress(Core::DuelState& S, const Core::WeaponDef& w, float fireResolveAt) {
  if (fireResolveAt > 0) return std::nullopt;
  // Held in a local so that begin and end below belong to the same vector.
  const std::vector<std::string> owned = S.Owned();
  if (std::find(owned.begin(), owned.end(), w.id) != owned.end()) {
    S.SelectWeapon(w.id);
    return std::nullopt;
  }
  if (S.BuyWeapon(w.id) == Core::DuelState::BuyResult::Bought)
    return StatusLine{T("shop.weaponbought", {w.name()}), "#22c493"};
  // Every result other than Bought is reported as too little money.
  return StatusLine{T("shop.poor", {w.price}), "#E24B4A"};
}

// Turns the rules' answer into a message and a flag that is true only for a purchase.
ShopOutcome ShopPress(Core::DuelState& S, const Core::ItemDef& it) {
  using R = Core::DuelState::ShopResult;
  switch (S.BuyItemForNext(it.id)) {
    case R::Bought:
      // Stock and money are read after BuyItemForNext has run, so the message shows them as the
      // purchase left them.
      return {T("shop.bought", {std::string(it.icon) + " " + it.name(), S.InvCount(it.id), S.Money()}), true};
    case R::NoMoney:
      return {T("shop.poor", {it.price}), false};
    case R::BossNext:
      return {T("shop.bossnogear"), false};
    case R::LimitReached:
      return {T("shop.stockmax", {it.name(), Core::DuelState::STOCK_MAX}), false};
  }
  // Reached only if the result is none of the four values above.
  return {};
}

}  // namespace Tessivar::Game
