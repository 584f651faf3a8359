// The controller's sounds: the effects and music tracks synthesised at start-up (a packaged clip may
// replace a track), one-shot effects, and the choice of the looping track for the screen on show.
#include <map>
#include <string>
#include <vector>

#include "game/kit/music_synth.h"
#include "game/kit/sfx_synth.h"
#include "game/main/game_controller.h"

namespace Tessivar::Game {

namespace {

struct SynthClips {
  std::map<std::string, Runtime::AudioClip, std::less<>> sfx, music;
};

// The effects and the music are the same every time: synthesised once, on the first scene, and
// uploaded again for every scene, since a reload releases the uploaded clips.
const SynthClips& Synthesised(Runtime::Host& host) {
  static const SynthClips made = [&host] {
    SynthClips clips;
    host.Log("[Quorvane] SfxSynth.BuildAll 시작");
    clips.sfx = SfxSynth::BuildAll();
    host.Log("[Quorvane] SfxSynth.BuildAll 끝");
    host.Log("[Quorvane] MusicSynth.BuildAll 시작");
    clips.music = MusicSynth::BuildAll();
    host.Log("[Quorvane] MusicSynth.BuildAll 끝");
    return clips;
  }();
  return made;
}

struct TrackGain {
  std::string_view key;
  float gain;
};
// Loudness of each track against the others; "menu" and anything else plays at 1.
constexpr TrackGain BGM_GAIN[] = {
    {.key = "boss", .gain = 0.84f},      {.key = "school", .gain = 1.7f}, {.key = "fab", .gain = 1.2f},
    {.key = "summit", .gain = 1.32f},    {.key = "lair", .gain = 0.81f},  {.key = "tech", .gain = 1.01f},
    {.key = "museum", .gain = 1.7f},     {.key = "vault", .gain = 0.77f}, {.key = "office", .gain = 1},
    {.key = "warehouse", .gain = 0.96f}, {.key = "ruins", .gain = 0.89f}, {.key = "final", .gain = 1},
};

float GainOf(std::string_view key) {
  for (const TrackGain& row : BGM_GAIN) {
    if (row.key == key) return row.gain;
  }
  return 1;
}

}  // namespace

void GameController::MakeSounds() {
  Runtime::Context& c = *ctx_;
  const SynthClips& made = Synthesised(c.host);
  for (const auto& [name, clip] : made.sfx) sfxClips[name] = c.audio.Upload(clip);
  for (const auto& [key, clip] : made.music) {
    const std::optional<Runtime::AudioClip> packaged = Runtime::PackagedClip(c.host, "BGM/" + key);
    musicClips[key] = c.audio.Upload(packaged ? *packaged : clip);
  }
  c.scene.Destroy("music");
  c.scene.Create("music");
  musicTheme.clear();
  UpdateMusic();
}

void GameController::Sfx(std::string_view name) {
  if (!ctx_) return;
  const auto it = sfxClips.find(name);
  if (it == sfxClips.end()) return;
  ctx_->audio.PlayOnce(it->second);
}

void GameController::UpdateMusic() {
  if (!ctx_ || !S) return;
  std::string key;
  if (titleMode || baseTrackAfterBoss) {
    key = "menu";
  } else if (S->mode == "normal" && S->bossActive) {
    key = S->Camp().stage >= Core::DuelData::STAGE_COUNT - 1 ? "final" : "boss";
  } else {
    key = S->themeId;
  }
  if (key == musicTheme && musicVoice != 0) return;
  musicTheme = key;
  const auto it = musicClips.find(key);
  if (it == musicClips.end()) return;  // the track that plays goes on
  if (musicVoice != 0) ctx_->audio.StopLoop(musicVoice);
  musicVoice = ctx_->audio.StartLoop(it->second, GainOf(key) * BGM_VOL);
}

}  // namespace Tessivar::Game
