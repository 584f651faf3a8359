/*
 * Keeps objects and tasks in creation order; a reload request is only a flag here, and Clear does
 * the emptying.
 */
#include "runtime/scene.h"

#include <utility>

namespace Tessivar::Runtime {

Scene::Object& Scene::Create(std::string_view name) {
  // Separate allocations keep references to objects valid as the vector grows.
  objects_.push_back(std::make_unique<Object>());
  objects_.back()->name = std::string(name);
  return *objects_.back();
}

Scene::Object* Scene::Find(std::string_view name) {
  for (auto& object : objects_) {
    if (object->name == name) return object.get();
  }
  return nullptr;
}

void Scene::Destroy(std::string_view name) {
  std::erase_if(objects_, [name](const std::unique_ptr<Object>& object) { return object->name == name; });
}

void Scene::StartTask(std::function<bool()> step) { tasks_.push_back(std::move(step)); }

void Scene::RunTasks() {
  // A step may start further tasks; they wait for the next frame, after the ones running now.
  std::vector<std::function<bool()>> running;
  // Leaves tasks_ empty, so StartTask called inside a step cannot reallocate the vector being
  // looped over.
  running.swap(tasks_);
  std::vector<std::function<bool()>> kept;
  for (auto& step : running) {
    if (!step()) kept.push_back(std::move(step));
  }
  // If A finishes while B stays and starts C, the next frame runs B, then C.
  for (auto& started : tasks_) kept.push_back(std::move(started));
  tasks_ = std::move(kept);
}

// Reading also lowers the flag, so a request is seen once.
bool Scene::TakeReloadRequest() { return std::exchange(reloadRequested_, false); }

void Scene::Clear() {
  objects_.clear();
  tasks_.clear();
  reloadRequested_ = false;
}

}  // namespace Tessivar::Runtime
