// The desktop program: opens the window, wires the host's services into the runtime and runs
// frames until the window is closed or the program is told to stop, then saves the settings.
#include <SDL.h>

#include <fmt/format.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "game/kit/ui_widgets.h"
#include "hosts/desktop/desktop_host.h"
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

void Log(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

int Refuse(const std::string& reason) {
  std::fprintf(stderr, "Quorvane cannot start: %s.\n", reason.c_str());
  SDL_Quit();
  return 1;
}

// Stands in for the game until it comes: a label that counts the taps and a button that moves the
// background to the next colour; the third colour turns the window to landscape.
class ClearApp final : public Runtime::App {
 public:
  void Create(Runtime::Context& context) override {
    context.host.LockOrientation(Runtime::Orientation::Portrait);
    context.SetFrameRateCap(60);
    hud_ = Game::Ui::MakeCanvas(context.ui);
    Fit(context);
    label_ = &Game::Ui::Lbl(*hud_.safe, 20, 60, 400, 80, true, 28, {0.95f, 0.96f, 0.98f, 1},
                            Runtime::TextAlign::MiddleCenter, true);
    Game::Ui::Btn(context.resources, *hud_.safe, 100, 200, 240, 60, true, "Next colour", 22,
                  [this, &context] {
                    next_ = (next_ + 1) % std::size(COLOURS);
                    context.host.LockOrientation(next_ == 2 ? Runtime::Orientation::LandscapeLeft
                                                            : Runtime::Orientation::Portrait);
                    context.settings.SetInt("taps", context.settings.GetInt("taps", 0) + 1);
                  });
  }
  void Frame(Runtime::Context& context) override {
    Fit(context);
    Game::Ui::Set(*label_, fmt::format("Taps: {}", context.settings.GetInt("taps", 0)));
    context.draw.camera.background = COLOURS[next_];
  }

 private:
  void Fit(Runtime::Context& context) { Game::Ui::Fit(context.screen, *hud_.canvas, *hud_.safe, 0.5f, 400); }

  static constexpr Runtime::Color COLOURS[] = {
      {0.11f, 0.45f, 0.62f, 1}, {0.85f, 0.42f, 0.18f, 1}, {0.2f, 0.6f, 0.3f, 1}};
  Game::Ui::Canvas hud_;
  Runtime::UiNode* label_ = nullptr;
  std::size_t next_ = 0;
};

std::string ResourceFolder() {
  char* base = SDL_GetBasePath();
  std::string folder = base != nullptr ? std::string(base) + "resources" : std::string("resources");
  SDL_free(base);
  return folder;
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
  Desktop::FileStorage storage(folder, "settings.json", Desktop::PosixFiles(), Log);
  Desktop::OpenAlAudio audio;
  if (audio.Silent()) Log("[Quorvane] no sound device; running silent");
  Desktop::NoAds ads;
  Desktop::DesktopHost host(*window, storage, audio, glyphs, ads, ResourceFolder());
  host.Log("[Quorvane] " + window->RendererName() + ", text in " + glyphs.TextFaceName("en") +
           ", settings in " + storage.Path());

  Runtime::Scene scene;
  Runtime::Resources resources;
  Runtime::DrawList draw;
  Runtime::Settings settings(storage, Log);
  Runtime::AudioPlayers players(audio);
  Runtime::EngineRandom random(
      static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  Runtime::UiSystem ui(glyphs, resources);
  ui.SetLanguage(host.DeviceLanguage());
  Runtime::Context context(host, scene, resources, draw, settings, ui, players, random);
  auto renderer = std::make_unique<Runtime::Renderer>();  // drawn with the window's 4x multisampling
  ClearApp app;
  Runtime::FrameLoop loop(app, context, Runtime::WidgetHooks());
  Desktop::PointerInput input;

  loop.Start(Now());
  bool running = true;
  bool shown = true;
  while (running && stopRequested == 0) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = false;
      input.Handle(event, window->PointSize(), window->PixelSize());
    }
    if (window->Visible() != shown) {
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
    renderer->Draw(draw, resources, context.screen.width, context.screen.height);
    window->Present();
    const double wait = loop.SleepBeforeNextFrame(Now());
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  if (settings.Dirty()) settings.Save();
  if (stopRequested != 0) Log("[Quorvane] stopped by a signal; settings saved");
  players.Reset();
  renderer.reset();  // its GPU objects go before the context
  window.reset();
  SDL_Quit();
  return 0;
}
