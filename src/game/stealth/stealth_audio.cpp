/*
 * Uploads the synthesised effects and the two music layers, plays effects by name, and turns the
 * thieves' state into loop volumes. On each update UpdateMusicSt asks TargetTension for a goal,
 * moves tension_ toward it and writes both volumes. Switching the music off only takes those
 * volumes to zero, so loops that already run keep their step.
 */
#include "game/stealth/stealth_audio.h"

#include <algorithm>
#include <cmath>

#include "game/kit/music_synth.h"
#include "game/kit/sfx_synth.h"

namespace Tessivar::Game::Stealth {

namespace {

Runtime::Scene::Object& FindOrCreate(Runtime::Scene& scene, std::string_view name) {
  if (Runtime::Scene::Object* o = scene.Find(name)) return *o;
  return scene.Create(name);
}

}  // namespace

void StealthAudio::InitAudioSt() {
  if (sfxReady_) return;
  FindOrCreate(scene_, "st-audio");
  for (const auto& [name, clip] : SfxSynth::BuildAll()) sfx_[name] = players_.Upload(clip);
  sfxReady_ = true;
}

void StealthAudio::SfxSt(std::string_view name) {
  const auto it = sfx_.find(name);
  if (it == sfx_.end()) return;
  players_.PlayOnce(it->second, 0.9f);
}

void StealthAudio::InitMusicSt() {
  musicOn_ = settings_.GetInt("st_music", 1) == 1;
  const auto pair = MusicSynth::BuildStealthPair();
  FindOrCreate(scene_, "st-music");
  layers_ = {players_.Upload(pair[0]), players_.Upload(pair[1])};
  musicReady_ = true;
  if (musicOn_) StartLayers();
}

void StealthAudio::StartLayers() { voices_ = players_.StartLoopsInStep(layers_[0], 0, layers_[1], 0); }

// Lock picking outweighs the alerts and gives 1. Otherwise one alerted thief gives 0.70, two give
// 0.85 and three or more give 1.
float StealthAudio::TargetTension(const Core::StealthState* s) {
  if (!s || s->Over) return 0;
  int alert = 0;
  bool picking = false;
  for (const Core::SThief& t : s->Thieves) {
    alert += t.alert ? 1 : 0;
    picking = picking || t.lockLeft >= 0;
  }
  if (picking) return 1;
  if (alert >= 1) return std::min(1.0f, 0.55f + 0.15f * static_cast<float>(alert));
  return 0;
}

void StealthAudio::UpdateMusicSt(float dt, const Core::StealthState* s) {
  if (!musicReady_) return;
  const float target = TargetTension(s);
  const float step = dt / 1.6f;
  // Landing on the target once it is within one step keeps tension_ from swinging around it.
  if (std::abs(target - tension_) <= step) {
    tension_ = target;
  } else {
    tension_ += target > tension_ ? step : -step;
  }
  const float base = musicOn_ ? MUS_BASE : 0;
  // The calm layer stays audible under the tense one: it falls from 0.5 to 0.275 while the other
  // rises from 0 to 0.5.
  players_.SetVolume(voices_[0], base * (0.55f + 0.45f * (1 - tension_)));
  players_.SetVolume(voices_[1], base * tension_);
}

void StealthAudio::ToggleMusicSt() {
  musicOn_ = !musicOn_;
  settings_.SetInt("st_music", musicOn_ ? 1 : 0);
  settings_.Save();
  if (musicOn_ && musicReady_ && !Playing()) StartLayers();
}

}  // namespace Tessivar::Game::Stealth
