// Touches on the board: a tap places, turns or removes a mirror or places an armed item; a vertical
// drag tilts the 3D camera. Also the item, colour and FIRE buttons' actions, and aiming a throw.
#include <cmath>
#include <numbers>

#include "core/text/loc.h"
#include "game/main/game_controller.h"
#include "runtime/camera_math.h"
#include "runtime/ui/ui_system.h"

namespace Tessivar::Game {

namespace {

using Core::Loc::T;
using MirrorBlock = Core::DuelState::MirrorBlock;
using ItemResult = Core::DuelState::ItemResult;

}  // namespace

// Turns raw pointer events into at most one board tap per frame and acts on it. PointerState
// follows a single finger, TiltDragAndTap decides between a tilt and a tap, and ScreenToBoard maps
// the tap to board space for the duel or tutorial handler. The press state lives across frames, so
// one of TiltDragAndTap or IdlePointer must run on a frame to release a lifted finger. The button
// actions below share the status line, the armed item and the in-flight shot with the tap
// handling.
GameController::PointerNow GameController::PointerState() {
  PointerNow p;
  for (const Runtime::Pointer& e : ctx_->pointers) {
    switch (e.phase) {
      case Runtime::Pointer::Phase::Down:
        if (followId_ != -1) break;  // only the first touch counts
        followId_ = e.id;
        followPos_ = e.position;
        // A press that begins on a widget belongs to the interface for its life; one that begins
        // behind an overlay may still tilt the board but never becomes a tap.
        followIgnored_ = ctx_->ui.PointerTaken(e.id);
        followNoTap_ = OverlayUp();
        p.down = true;
        break;
      case Runtime::Pointer::Phase::Move:
        if (e.id == followId_) followPos_ = e.position;
        break;
      case Runtime::Pointer::Phase::Up:
      case Runtime::Pointer::Phase::Cancel:
        if (e.id != followId_) break;
        followPos_ = e.position;
        p.up = true;
        break;
    }
  }
  // followId_ is still set on the frame of the release; the caller clears it. A quick touch whose
  // down and up arrive together is therefore still seen as active.
  p.active = followId_ != -1;
  p.sp = followPos_;
  return p;
}

bool GameController::TiltDragAndTap(Runtime::Vec2& tapSp) {
  tapSp = {0, 0};
  const PointerNow p = PointerState();
  // Copied before the release below resets them, so a press that ends this frame is judged by how
  // it began.
  const bool ignored = followIgnored_;
  const bool noTap = followNoTap_;
  if (p.up) {
    followId_ = -1;
    followIgnored_ = false;
    followNoTap_ = false;
  }
  if (!p.active) {
    gridPress = false;
    return false;
  }
  const float H = ctx_->screen.height < 2 ? 1.0f : static_cast<float>(ctx_->screen.height);
  if (p.down) {
    // A press starting on a widget or inside the HUD_FRAC band never sets gridPress, so its later
    // moves and release do nothing.
    if (ignored || p.sp.y < HUD_FRAC * static_cast<float>(ctx_->screen.height)) {
      gridPress = false;
      return false;
    }
    gridPress = true;
    pressSp = p.sp;
    pressLastY = p.sp.y;
    pressDragged = false;
  } else if (gridPress) {
    if (use3D_) {
      // Movement beyond 2% of the screen height makes the press a drag for good: on a 1000 pixel
      // screen, more than 20 pixels. In the flat view this is skipped, so a release there stays a
      // tap.
      if (std::fabs(p.sp.y - pressSp.y) > 0.02f * H) pressDragged = true;
      // A drag over the full height equals 90 degrees before clamping, so 100 of 1000 pixels add
      // 9. Only the change since the last frame counts, which avoids a jump when the threshold is
      // crossed.
      if (pressDragged) camera.tilt3 = BoardCamera::ClampTilt(camera.tilt3 + (p.sp.y - pressLastY) * 90 / H);
    }
    pressLastY = p.sp.y;
  }
  if (!p.up || !gridPress) return false;
  gridPress = false;
  if (!pressDragged) {
    if (noTap) return false;
    // The tap is reported where the finger went down, so a small slip before the release does not
    // pick a neighbouring cell.
    tapSp = pressSp;
    return true;
  }
  // The tilt is stored once, at the end of the drag, not on each frame of it.
  ctx_->settings.SetFloat("tilt3", camera.tilt3);
  return false;
}

// Frames that take no board input still follow the pointer: a press that ends in one of them is let
// go, and one that begins in one of them never becomes a board tap.
void GameController::IdlePointer() {
  const PointerNow p = PointerState();
  if (p.down) followIgnored_ = true;
  if (p.up) {
    followId_ = -1;
    followIgnored_ = false;
    followNoTap_ = false;
  }
  gridPress = false;
}

Runtime::Vec3 GameController::ScreenToBoard(Runtime::Vec2 sp) const {
  const Runtime::Camera& cam = shownCamera_ ? *shownCamera_ : ctx_->draw.camera;
  const Runtime::Vec2 size{static_cast<float>(ctx_->screen.width), static_cast<float>(ctx_->screen.height)};
  if (!use3D_) {
    const Runtime::Vec3 w = Runtime::ScreenToWorld(cam, size, {sp.x, sp.y, 10});
    return {w.x, w.y, 0};
  }
  const Runtime::Ray ray = Runtime::ScreenPointToRay(cam, size, sp);
  float d = ray.direction.z;
  // Keeps the division finite when the ray runs almost parallel to the board.
  if (std::fabs(d) < 0.00001f) d = 0.00001f;
  // Distance along the ray to the plane z = -TOUCH_ELEV3, the height at which touches are taken in
  // 3D. The hit's x and y are then used as flat board coordinates.
  const float t = (-TOUCH_ELEV3 - ray.origin.z) / d;
  return {ray.origin.x + t * ray.direction.x, ray.origin.y + t * ray.direction.y, 0};
}

void GameController::HandleInput() {
  Runtime::Vec2 tapSp;
  // Called before the checks below so that tilting and finger tracking go on while a shot is in
  // flight or an overlay is up.
  if (!TiltDragAndTap(tapSp)) return;
  if (fireResolveAt > 0 || OverlayUp()) return;
  const Runtime::Vec3 p = ScreenToBoard(tapSp);
  // The 8 by 8 board is centred on the origin and rows grow as y falls, so a tap at (1.2, -0.7)
  // gives column 5, row 4. Flooring before the cast turns -0.3 into -1, which the range check
  // rejects; a bare cast would make it 0.
  const int c = static_cast<int>(std::floor(p.x + 4));
  const int r = static_cast<int>(std::floor(4 - p.y));
  if (c < 0 || c > 7 || r < 0 || r > 7) return;

  if (pendingItem) {
    const Core::ItemDef* it = nullptr;
    for (const Core::ItemDef& row : Core::DuelData::ITEMS()) {
      if (row.id == *pendingItem) {
        it = &row;
        break;
      }
    }
    const std::string id = *pendingItem;
    const ItemResult res = S->UseItemAt(id, c, r);
    // Red is the default for the refusals below; only a successful use changes it to green.
    statusColor = "#E24B4A";
    switch (res) {
      case ItemResult::BossRoom:
        status = T("st.bossnogear");
        pendingItem.reset();
        break;
      // The item stays armed after a bad cell, so the player can tap another one. The other
      // outcomes disarm it.
      case ItemResult::BadCell:
        status = id == "trap"   ? T("st.trap.rule")
                 : id == "ice"  ? T("st.ice.rule")
                 : id == "bomb" ? T("st.bomb.rule")
                                : T("st.place.bad", {it ? it->icon : std::string_view()});
        break;
      case ItemResult::Used:
        fx->ProcessEvents(S->DrainEvents(), *S);
        Sfx(id == "ice" ? "freeze" : "break");
        status = T("st.placed", {(it ? std::string(it->icon) + " " + it->name() : id)});
        statusColor = "#22c493";
        pendingItem.reset();
        break;
      default:
        status = T("st.item.none", {it ? it->name() : id});
        pendingItem.reset();
        break;
    }
    return;
  }

  const MirrorBlock why = S->MirrorBlockAt(c, r);
  // Taps after the round or off the board are dropped without a message.
  if (why == MirrorBlock::RoundOver || why == MirrorBlock::OutOfBoard) return;
  if (why == MirrorBlock::Ok) {
    // Read before the toggle changes the mirrors. The sound plays only when the cell held no
    // mirror, so acting on an existing one is silent.
    const bool had = S->pm.Has(Core::Cell{c, r});
    S->PlaceMirrorToggle(c, r);
    if (!had) Sfx("trap");
    return;
  }
  status = MirrorBlockMsg(why);
  statusColor = "#E24B4A";
}

void GameController::HandleTutorialInput() {
  Runtime::Vec2 tapSp;
  // The tap test stands first in the condition, so the finger is tracked even while a tutorial
  // shot is in flight.
  if (!TiltDragAndTap(tapSp) || tutShot.tutResolveAt > 0) return;
  const Runtime::Vec3 p = ScreenToBoard(tapSp);
  const float n = static_cast<float>(TS->Cur().n);
  // The tutorial grid is n by n and centred on the origin: with n = 5, an x of 0.3 gives
  // floor(2.8), column 2.
  TS->Tap(static_cast<int>(std::floor(p.x + n / 2)), static_cast<int>(std::floor(n / 2 - p.y)));
}

std::string GameController::MirrorBlockMsg(MirrorBlock why) const {
  switch (why) {
    case MirrorBlock::Wall:
      return T("mirror.box");
    case MirrorBlock::Ice:
      return T("mirror.ice");
    case MirrorBlock::Glass:
      return T("mirror.glass");
    case MirrorBlock::Shutter:
      return T("mirror.shutter");
    case MirrorBlock::Corpse:
      return T("mirror.corpse");
    case MirrorBlock::Leader:
      return T("mirror.leader");
    case MirrorBlock::Basket:
      return T("mirror.reflect");
    case MirrorBlock::Thief:
      return T("mirror.thief");
    case MirrorBlock::Teleport:
      return T("mirror.portal");
    case MirrorBlock::Door:
      return T("mirror.door");
    case MirrorBlock::Emitter:
      return T("mirror.emit");
    case MirrorBlock::MaxMirrors:
      return T("mirror.max", {S->MmaxEff()});
    case MirrorBlock::Blocker:
      return T("mirror.blocker");
    default:
      return T("mirror.no");
  }
}

void GameController::ItemPressed(const Core::ItemDef& it) {
  if (fireResolveAt > 0) return;
  // This item acts at once instead of being armed for a cell, so any armed item is dropped first.
  if (it.id == "rapid") {
    pendingItem.reset();
    const ItemResult res = S->UseRapid();  // its event waits for the next drain
    if (res == ItemResult::Used) {
      Sfx("trap");
      status = T("st.rapid.on");
      statusColor = "#f0a53a";
    } else {
      status = res == ItemResult::NoStock ? T("st.rapid.none")
               : S->bossActive            ? T("st.rapid.boss")
                                          : T("st.rapid.already");
      statusColor = "#E24B4A";
    }
    return;
  }
  // Pressing an item arms it or replaces the armed one; pressing the armed item again cancels it.
  if (pendingItem != it.id) {
    pendingItem = std::string(it.id);
    status = T("st.place.prompt", {std::string(it.icon) + " " + it.desc(), S->InvCount(it.id)});
    statusColor = "#f0a53a";
  } else {
    pendingItem.reset();
    status = T("st.place.cancel");
    statusColor = "#e7e9ee";
  }
}

void GameController::ColorPressed() {
  if (fireResolveAt >= 0) return;
  S->CycleBeamColor();
}

void GameController::OnFireDown() {
  if (titleMode || tutorialMode || S->over || OverlayUp() || fireResolveAt > 0) return;
  // Only these two weapons are aimed and thrown by holding; FirePressed returns early for the same
  // pair in normal mode, so a single press never does both.
  if (S->mode != "normal" || (S->weapon != "trap" && S->weapon != "freeze")) return;
  if (S->FireAllowed(nowMs)) {
    // Restarting the time makes each aim begin straight along the emitter's direction.
    aimT = 0;
    aiming = true;
  } else {
    status = T("st.reload");
    statusColor = "#f0a53a";
  }
}

void GameController::OnFireUp() {
  if (!aiming) return;
  aiming = false;
  const Runtime::Vec2 v = AimDirWorld();
  const bool trap = S->weapon == "trap";
  // The world direction has y pointing up while rows grow downward, hence the minus sign.
  const Core::DuelState::ThrowResult res = S->ThrowPlace(trap ? "trap" : "ice", v.x, -v.y, nowMs);
  if (res.ok) {
    fx->ProcessEvents(S->DrainEvents(), *S);
    Sfx(trap ? "trap" : "freeze");
    status = T("throw.placed", {trap ? T("throw.trap") : T("throw.ice"), res.c, res.r});
    statusColor = "#22c493";
    return;
  }
  // No reason, a finished round or a bad target ends the throw silently. A cooldown gets the
  // reload text, and another reason is shown as it stands.
  if (!res.fail || *res.fail == "round" || *res.fail == "bad") return;
  if (*res.fail == "cd") {
    status = T("st.reload");
    statusColor = "#f0a53a";
    return;
  }
  status = *res.fail;
  statusColor = "#E24B4A";
}

// Swings between -45 and 45 degrees. It first reaches 45 after about 0.75 seconds and takes about
// 3 seconds for a full sweep.
float GameController::AimAngle() const { return 45 * std::sin(2.1f * aimT); }

// Rotates the emitter's direction, its y flipped into world space, by the swing angle. A direction
// of (1, 0) at 45 degrees becomes about (0.71, 0.71). Frame drawing and OnFireUp both use it, so
// the throw follows the line on show.
Runtime::Vec2 GameController::AimDirWorld() const {
  if (!S) return {1, 0};
  const float a = AimAngle() * std::numbers::pi_v<float> / 180;
  const float x = static_cast<float>(S->EMIT_DIR.dx);
  const float y = static_cast<float>(-S->EMIT_DIR.dy);
  return {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
}

}  // namespace Tessivar::Game
