// The board's short-lived effects: sparks, expanding rings, slow-motion after-images, arrested thieves
// falling, the white flash, the emitter's muzzle flash, the stamp, the siren, the camera punch and
// slow motion. The rules' events become effects here; sounds are named to a callback, never played.
#pragma once

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/main/palette.h"
#include "runtime/math.h"

namespace Tessivar::Core {
class DuelState;
struct GameEvent;
}  // namespace Tessivar::Core

namespace Tessivar::Game {

// A spark at board position p moving at v board units per second; life runs from 1 to 0.
struct Particle {
  Runtime::Vec3 p{0};
  Runtime::Vec3 v{0};
  float life = 1;
  Runtime::Color col{1};
};

// A ring of radius rad growing by grow per second (shrinking when grow is negative).
struct Shock {
  Runtime::Vec3 p{0};
  float rad = 0.18f;
  float life = 1;
  Runtime::Color col{1};
  float grow = 7.8f;
};

// A fading after-image of a thief of radius R.
struct Ghost {
  Runtime::Vec3 p{0};
  float R = 0.56f;
  float life = 1;
  Runtime::Color col{1};
};

// An arrested figure falling; t counts (slowed) seconds since the arrest.
struct Fallen {
  Runtime::Vec3 p{0};
  float t = 0;
  Runtime::Color col{1};
  bool boss = false;
};

// How slow motion and the punch shape the camera this frame.
struct CameraFx {
  float h = 0;     // slow-motion strength, eased, 0 … 1
  float zoom = 1;  // multiplies the orthographic size
  float pull = 0;  // fraction of the way the camera moves toward slowmoPos
};

class Effects {
 public:
  // `random` stands for the engine's random value in [0, 1]; it is never the rules' random source,
  // so effects cannot change the rooms. `sound` hears the names of the effects to play, in order.
  using Random = std::function<float()>;
  using SoundSink = std::function<void(std::string_view)>;
  Effects(Random random, SoundSink sound);

  std::vector<Particle> particles;
  std::vector<Shock> shocks;
  std::vector<Ghost> ghosts;
  std::vector<Fallen> fallen;
  std::set<int> tutFallenIdx;  // tutorial robbers, by index, already lying on the board
  float flash = 0;             // white screen flash, 0 … 1
  float muzzleLife = 0;
  Runtime::Vec3 muzzlePos{0};
  Runtime::Color muzzleCol{1};
  std::string arrestText;  // the stamp over the board
  Runtime::Color arrestCol = CAPTURE_STAMP_COL;
  float arrestLife = 0;
  float sirenLife = 0;  // the intrusion banner and siren overlay
  float punchT = 0;     // camera punch strength
  float slowmoT = 0;    // slow motion left, in units of 0.9 s
  Runtime::Vec3 slowmoPos{0};
  float simScale = 1;  // the rules' speed factor, 0.25 … 1
  float ghostAcc = 0;
  bool ghostTick = false;  // after-images are laid this frame

  // Each event, in order, becomes effects and sounds by its kind; unknown kinds do nothing.
  void ProcessEvents(std::span<const Core::GameEvent> events, const Core::DuelState& S);

  // n sparks at duel cell (c, r), coloured from `cols` in turn; with `shock`, one ring.
  void SpawnBurst(int c, int r, std::span<const Runtime::Color> cols, int n, bool shock,
                  Runtime::Color shockCol);
  void SpawnBurstAt(Runtime::Vec3 p, std::span<const Runtime::Color> cols, int n, bool shock,
                    Runtime::Color shockCol);
  // The arrest burst: sparks, an outer ring, a shrinking inner ring and a full flash.
  void SpawnCapture(int c, int r);
  void SpawnCaptureAt(Runtime::Vec3 p);
  // A thief falling at duel cell (c, r), in the room's thief colour; a boss when one is active.
  void SpawnFallen(int c, int r, const Core::DuelState& S);
  void SpawnFallenAt(Runtime::Vec3 p, Runtime::Color col, bool boss);
  void Punch(float amt);
  // Shows the stamp and punches the camera fully.
  void Arrest(std::string text, Runtime::Color col = CAPTURE_STAMP_COL);

  // The rules' speed factor from slow motion, set at the start of each frame.
  void UpdateSimScale();
  // Ages every effect by dt seconds of frame time; fallen figures expire outside the tutorial only.
  void StepFx(float dt, bool tutorial);
  CameraFx Camera() const;
  // Camera placement under punch and slow motion: the flat camera's size and centre, the 3D
  // camera's half-height and focus.
  float FlatSize(float camBaseSize) const;
  Runtime::Vec2 FlatCentre(Runtime::Vec2 fitted) const;
  float HalfHeight3D(float cam3Size) const;
  Runtime::Vec3 Focus3D(Runtime::Vec3 cam3Focus) const;

  // A new room drops every effect; entering the tutorial drops sparks, rings and fallen figures.
  void ResetRoom();
  void ResetForTutorial();

  // Names a sound to the sink.
  void Play(std::string_view name) const;

 private:
  Random random_;
  SoundSink sound_;
};

}  // namespace Tessivar::Game
