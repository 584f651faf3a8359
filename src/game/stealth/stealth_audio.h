// The stealth screen's own sound: one-shot effects from a set synthesised for it, and the tension
// music, a calm and a tense layer of one piece looping in step and cross-faded by how alarmed the
// thieves are. The music switch is stored under "st_music"; effects play either way.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "core/stealth/stealth_state.h"
#include "runtime/app.h"
#include "runtime/audio_players.h"
#include "runtime/settings.h"

namespace Tessivar::Game::Stealth {

constexpr float MUS_BASE = 0.5f;

class StealthAudio {
 public:
  StealthAudio(Runtime::Scene& scene, Runtime::AudioPlayers& players, Runtime::Settings& settings)
      : scene_(scene), players_(players), settings_(settings) {}

  // Effect clips on "st-audio"; once per screen.
  void InitAudioSt();
  // Plays an effect once at .9 over whatever is playing; an unknown name plays nothing.
  void SfxSt(std::string_view name);
  // Reads "st_music", uploads the two layers on "st-music" and starts them in step when on.
  void InitMusicSt();
  // Moves the tension toward what the thieves call for (1.6 s for a full swing) and sets both volumes.
  void UpdateMusicSt(float dt, const Core::StealthState* s);
  // Flips the switch, stores it and saves at once; starts the layers when they never played.
  void ToggleMusicSt();

  static float TargetTension(const Core::StealthState* s);
  // The label of the music button.
  std::string_view MusicLabel() const { return musicOn_ ? "🔊" : "🔇"; }
  bool MusicOn() const { return musicOn_; }
  float Tension() const { return tension_; }
  bool Playing() const { return voices_[0] != 0; }

 private:
  void StartLayers();

  Runtime::Scene& scene_;
  Runtime::AudioPlayers& players_;
  Runtime::Settings& settings_;
  bool sfxReady_ = false;
  std::map<std::string, Runtime::SoundId, std::less<>> sfx_;
  bool musicReady_ = false;
  std::array<Runtime::SoundId, 2> layers_{};
  std::array<Runtime::VoiceId, 2> voices_{};
  float tension_ = 0;
  bool musicOn_ = true;
};

}  // namespace Tessivar::Game::Stealth
