// The desktop program: opens the window, wires the host's services into the runtime and runs
// frames until the window is closed or the program is told to stop, then saves the settings.
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "game/main/game_controller.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/event_pump.h"
#include "hosts/desktop/exit_save.h"
#include "hosts/desktop/pointer_input.h"
#include "runtime/audio_players.h"
#include "runtime/context.h"
#include "runtime/frame_loop.h"
#include "runtime/render/renderer.h"
#include "runtime/ui/ui_system.h"
#include "runtime/ui/widget_hooks.h"

namespace {

using namespace Tessivar;

volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

int Refuse(const std::string& reason) {
  std::fprintf(stderr, "Quorvane cannot start: %s.\n", reason.c_str());
  SDL_Quit();
  return 1;
}

std::string ResourceFolder() {
  char* base = SDL_GetBasePath();
  std::string folder = base != nullptr ? std::string(base) + "resources" : std::string("resources");
  SDL_free(base);
  return folder;
}

// Frames until the window is closed or a signal asks to stop; while the window is hidden, no
// frames and no sound.
void RunUntilClosed(Desktop::Window& window, Desktop::OpenAlAudio& audio, Runtime::NoAds& ads,
                    Runtime::FrameLoop& loop, Runtime::Renderer& renderer, Runtime::Context& context) {
  Desktop::PointerInput input;
  bool running = true;
  bool shown = true;
  while (running && stopRequested == 0) {
    running = Desktop::PumpEvents(input, window);
    if (window.Visible() != shown) {
      shown = !shown;
      audio.Pause(!shown);
    }
    if (!shown) {
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    ads.RunPending();
    const std::vector<Runtime::Pointer> pointers = input.Take();
    loop.Frame(Now(), pointers);
    renderer.Draw(context.draw, context.resources, context.screen.width, context.screen.height);
    window.Present();
    const double wait = loop.SleepBeforeNextFrame(Now());
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
}

}  // namespace

int main() {
  // SDL's own handlers would turn SIGTERM into a quit event only while events are read; ours also
  // stop a program that is waiting minimised.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  std::signal(SIGTERM, RequestStop);
  std::signal(SIGINT, RequestStop);
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return Refuse(SDL_GetError());

  std::string error;
  std::unique_ptr<Desktop::Window> window = Desktop::Window::Open("Quorvane", error);
  if (!window) return Refuse(error);
  Desktop::FontGlyphs glyphs;
  if (!glyphs.Usable()) return Refuse("no usable font was found (Noto Sans CJK and Symbola are needed)");

  const std::string folder = Desktop::UserDataFolder().value_or(".");
  Desktop::FileStorage storage(folder, "settings.json", Desktop::PosixFiles(), Desktop::LogLine);
  Desktop::OpenAlAudio audio;
  if (audio.Silent()) Desktop::LogLine("[Quorvane] no sound device; running silent");
  Runtime::NoAds ads;
  Desktop::DesktopHost host(*window, storage, audio, glyphs, ads, ResourceFolder());
  host.Log("[Quorvane] " + window->RendererName() + ", text in " + glyphs.TextFaceName("en") +
           ", settings in " + storage.Path());

  Runtime::Scene scene;
  Runtime::Resources resources;
  Runtime::DrawList draw;
  Runtime::Settings settings(storage, Desktop::LogLine);
  Runtime::AudioPlayers players(audio);
  Runtime::EngineRandom random(
      static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  Runtime::UiSystem ui(glyphs, resources);
  ui.SetLanguage(host.DeviceLanguage());
  Runtime::Context context(host, scene, resources, draw, settings, ui, players, random);
  auto renderer = std::make_unique<Runtime::Renderer>();  // drawn with the window's 4x multisampling
  Game::GameController app;
  Runtime::FrameLoop loop(app, context, Runtime::WidgetHooks());

  loop.Start(Now());
  RunUntilClosed(*window, audio, ads, loop, *renderer, context);
  const Desktop::ExitSave save = Desktop::SaveBeforeExit(settings);
  if (stopRequested != 0) Desktop::LogLine(Desktop::StoppedBySignalLine(save));
  players.Reset();
  renderer.reset();  // its GPU objects go before the context
  window.reset();
  SDL_Quit();
  return 0;
}
