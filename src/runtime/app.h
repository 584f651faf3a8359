// The frame-by-frame contract between the runtime and a game: the game implements App, the
// runtime hands it a Context each time it calls in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/host.h"
#include "runtime/math.h"
#include "runtime/resources.h"
#include "runtime/settings.h"

namespace Tessivar::Runtime {

struct Pointer {
  enum class Phase : std::uint8_t { Down, Move, Up, Cancel };
  Phase phase = Phase::Down;
  int id = 0;        // stable while the finger (or the mouse button) is down
  Vec2 position{0};  // screen pixels, origin at the bottom-left
};

struct Time {
  float deltaTime = 0;       // seconds since the last frame, at most a third of a second
  float timeSinceStart = 0;  // the sum of the frame times
  std::uint64_t frame = 0;
};

// Scene objects that other code finds by name ("pool", "floor3", "sun3", "hud"): a name and an
// active flag. A reload empties them. A reference to an object stays valid until it is destroyed.
class Scene {
 public:
  struct Object {
    std::string name;
    bool active = true;
  };
  Object& Create(std::string_view name);
  // The first object of that name in creation order, active or not; none when there is none.
  Object* Find(std::string_view name);
  // Destroys every object of that name.
  void Destroy(std::string_view name);
  // A task runs once a frame, before the game's frame hook, until it returns true. A task started
  // during a frame first runs in the next one.
  void StartTask(std::function<bool()> step);
  // Takes effect after the current frame has finished: the scene is emptied and the game created anew.
  void RequestReload() { reloadRequested_ = true; }

  void RunTasks();
  bool TakeReloadRequest();
  void Clear();

 private:
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<std::function<bool()>> tasks_;
  bool reloadRequested_ = false;
};

class Context;

class App {
 public:
  virtual ~App() = default;
  // Runs once, before the first scene loads.
  virtual void BeforeFirstScene(Context&) {}
  // Runs when a scene is created: at the start and after every reload.
  virtual void Create(Context& context) = 0;
  // Runs once a frame: read input, update, fill the draw list.
  virtual void Frame(Context& context) = 0;
};

}  // namespace Tessivar::Runtime
