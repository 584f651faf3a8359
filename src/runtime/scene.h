// The scene: the objects found by name, the tasks that run once a frame and the deferred reload.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tessivar::Runtime {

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

}  // namespace Tessivar::Runtime
