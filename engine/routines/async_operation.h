#pragma once
#include <functional>
#include <memory>

namespace engine {

// An operation that finishes on a later frame (a scene load or unload).
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
  std::function<void()> completed;  // called once when it finishes

  void Finish() {
    if (isDone) return;
    isDone = true;
    progress = 1;
    if (completed) completed();
  }
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
