// The room-end panels of the stealth screen: the over panel's button books a cleared room or
// retries a failed one, and the perk panel's pick builds the next room.
#include "game/kit/ui_widgets.h"
#include "game/stealth/stealth_camp.h"
#include "game/stealth/stealth_controller.h"
#include "game/stealth/stealth_hud.h"

namespace Tessivar::Game {

using namespace Stealth;

// The text is taken from status_ at this moment, so status_ must hold its final line before the
// call; later changes do not reach the panel.
void StealthController::ShowOver() {
  if (!S_ || !w_.overP) return;
  Ui::Show(*w_.overP, true);
  Ui::Set(*w_.overT, OverText(*S_, status_));
  Ui::Set(*w_.overBtnLbl, OverButtonLabel(*S_));
}

void StealthController::OverPressed() {
  if (!S_) return;
  Ui::Show(*w_.overP, false);
  if (S_->Over && *S_->Over == "clear") {
    // Advancing comes before saving, so the saved camp already points past the cleared room while
    // the perk choice is still open.
    const bool done = S_->AdvanceRoom();
    SaveCamp(context_.settings, S_->Camp);
    // Camp.b is an index, so reaching the number of buildings means the last one is finished. The
    // campaign then restarts from a fresh camp, without a perk choice.
    if (done && S_->Camp.b >= static_cast<int>(Core::StealthData::BUILDINGS().size())) {
      S_->Camp = Core::StealthCamp();
      SaveCamp(context_.settings, S_->Camp);
      status_ = "🏆 사건 종결 — 배후까지 검거했다";
      S_->NewRoom(0, 0);
      Redraw();
      return;
    }
    ShowPerks();
    return;
  }
  S_->RetryRoom();
  SaveCamp(context_.settings, S_->Camp);
  S_->NewRoom(S_->Camp.b, S_->Camp.room);
  status_.clear();
  Redraw();
}

// Button k stands for offered_[k], which PerkPressed relies on; buttons beyond the offer are
// hidden.
void StealthController::ShowPerks() {
  offered_ = S_->DrawPerks();
  Ui::Show(*w_.perksP, true);
  for (std::size_t k = 0; k < w_.perkBtn.size(); ++k) {
    const bool shown = k < offered_.size();
    Ui::Show(*w_.perkBtn[k], shown);
    if (!shown) continue;
    const Core::StealthData::Perk& p = offered_[k];
    const int lv = S_->Camp.Perk(p.id);
    std::string label = p.name;
    // Shows the level the pick would lead to: an owned level 1 reads "Lv2".
    if (lv > 0) label += " Lv" + std::to_string(lv + 1);
    label += "\n\n" + p.desc;
    Ui::Set(*w_.perkLbl[k], label);
  }
}

void StealthController::PerkPressed(int i) {
  if (!S_ || i < 0 || i >= static_cast<int>(offered_.size())) return;
  S_->TakePerk(offered_[static_cast<std::size_t>(i)].id);
  SaveCamp(context_.settings, S_->Camp);
  Ui::Show(*w_.perksP, false);
  // Cleared only after TakePerk has read the id. The empty list makes the range check reject a
  // repeated press.
  offered_.clear();
  S_->NewRoom(S_->Camp.b, S_->Camp.room);
  status_ = S_->RoomNo == 0 ? S_->B->story : std::string();
  Redraw();
}

}  // namespace Tessivar::Game
