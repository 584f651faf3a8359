// The phone version: makes a WebGL 2 context on the page's canvas, wires the browser's services into
// the runtime and runs a frame whenever the browser offers one. A hidden page saves, falls silent and
// stands still; its clock stops too, so nothing has moved on when it comes back. A lost context is
// made again and the renderer rebuilds what it had from the CPU copies.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <fmt/format.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/main/game_controller.h"
#include "hosts/web/page.h"
#include "hosts/web/web_host.h"
#include "runtime/audio_players.h"
#include "runtime/context.h"
#include "runtime/frame_loop.h"
#include "runtime/render/renderer.h"
#include "runtime/ui/ui_system.h"
#include "runtime/ui/widget_hooks.h"

namespace {

using namespace Tessivar;

// A frame offered this much ahead of the cap's schedule still runs: the browser's frames come with
// some jitter, and skipping every one that is a hair early would halve the rate.
constexpr double EARLY_FRAME = 0.004;

void Log(std::string_view line) { quorvane_page_log(line.data(), static_cast<int>(line.size())); }

struct Page {
  Web::WebStorage storage{"quorvane.settings", Log};
  Web::WebAudio audio;
  Web::CanvasGlyphs glyphs;
  Runtime::NoAds ads;
  Web::WebHost host{storage, audio, glyphs, ads};
  Runtime::Scene scene;
  Runtime::Resources resources;
  Runtime::DrawList draw;
  Runtime::Settings settings{storage, Log};
  Runtime::AudioPlayers players{audio};
  Runtime::EngineRandom random{std::random_device{}()};
  Runtime::UiSystem ui{glyphs, resources};
  Runtime::Context context{host, scene, resources, draw, settings, ui, players, random};
  Game::GameController app;
  Runtime::FrameLoop loop{app, context, Runtime::WidgetHooks()};

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
  std::unique_ptr<Runtime::Renderer> renderer;
  std::vector<Runtime::Pointer> pointers;
  bool hidden = false;
  bool contextLost = false;
  bool shown = false;
  double hiddenSince = 0;  // milliseconds on the page's clock
  double hiddenFor = 0;    // milliseconds spent hidden, taken off the game's clock

  // The game's clock in seconds: the page's, less the time it was hidden.
  double Now(double pageMilliseconds) const { return (pageMilliseconds - hiddenFor) / 1000.0; }
};

Page* page = nullptr;

bool MakeContext(Page& p) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_TRUE;  // the renderer smooths edges with the framebuffer's samples
  attributes.premultipliedAlpha = EM_TRUE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  p.gl = emscripten_webgl_create_context("#canvas", &attributes);
  return p.gl > 0 && emscripten_webgl_make_context_current(p.gl) == EMSCRIPTEN_RESULT_SUCCESS;
}

EM_BOOL OnAnimationFrame(double pageMilliseconds, void*) {
  Page& p = *page;
  if (p.hidden || p.contextLost) return EM_TRUE;
  const double now = p.Now(pageMilliseconds);
  // The cap skips the browser's frames rather than waiting inside one.
  if (p.loop.SleepBeforeNextFrame(now) > EARLY_FRAME) return EM_TRUE;
  p.ads.RunPending();
  std::vector<Runtime::Pointer> pointers;
  pointers.swap(p.pointers);
  p.loop.Frame(now, pointers);
  p.renderer->Draw(p.draw, p.resources, p.context.screen.width, p.context.screen.height);
  if (!p.shown) {
    p.shown = true;
    quorvane_page_ready();
  }
  return EM_TRUE;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void quorvane_on_pointer(int phase, int id, float x, float y) {
  if (page == nullptr || phase < 0 || phase > 3) return;
  page->pointers.push_back(
      {.phase = static_cast<Runtime::Pointer::Phase>(phase), .id = id, .position = Runtime::Vec2(x, y)});
}

EMSCRIPTEN_KEEPALIVE void quorvane_on_visibility(int hidden) {
  if (page == nullptr || page->hidden == (hidden != 0)) return;
  Page& p = *page;
  p.hidden = hidden != 0;
  if (p.hidden) {
    p.hiddenSince = emscripten_get_now();
    if (p.settings.Dirty()) p.settings.Save();
    p.audio.Pause(true);
  } else {
    p.hiddenFor += emscripten_get_now() - p.hiddenSince;
    p.audio.Pause(false);
  }
}

EMSCRIPTEN_KEEPALIVE void quorvane_on_context(int restored) {
  if (page == nullptr) return;
  Page& p = *page;
  if (restored == 0) {
    p.contextLost = true;
    p.host.Log("[Quorvane] the WebGL context was lost; waiting for it to come back");
    return;
  }
  // A fresh handle on the same canvas, so that nothing of the old context's state is relied on.
  emscripten_webgl_destroy_context(p.gl);
  if (!MakeContext(p)) {
    quorvane_page_fail(
        "The game lost its drawing surface and could not get it back. Please reload the page.");
    return;
  }
  p.renderer->ContextLost();
  p.contextLost = false;
  p.host.Log("[Quorvane] the WebGL context is back; drawing again");
}

EMSCRIPTEN_KEEPALIVE void quorvane_on_fonts() {
  if (page == nullptr) return;
  page->ui.RefreshGlyphs();
  page->host.Log("[Quorvane] more of the game's faces have arrived; the text is drawn anew");
}
}

int main() {
  quorvane_page_start();
  page = new Page();  // lives as long as the page
  if (!MakeContext(*page)) {
    quorvane_page_fail("This browser could not start WebGL 2, which the game needs to draw.");
    return 1;
  }
  page->renderer = std::make_unique<Runtime::Renderer>();
  page->ui.SetLanguage(page->host.DeviceLanguage());
  if (page->audio.Silent()) page->host.Log("[Quorvane] no Web Audio; running silent");
  page->host.Log(fmt::format("[Quorvane] {} on WebGL 2, language {}, settings in localStorage \"{}\"",
                             page->host.AppVersion(), page->host.DeviceLanguage(), page->storage.Key()));
  page->loop.Start(page->Now(emscripten_get_now()));
  emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
  return 0;
}
