#pragma once
#include <glm/glm.hpp>

#include "engine/core/host.h"
#include "engine/core/scene_object.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/player/input_system.h"
#include "host_fixture.h"

// A 1000×2000 screen with the interface system, a main camera and the game's
// touch surface; the finger is fed through the host input, one frame per event.
class TouchTest : public HostTest {
 protected:
  static constexpr glm::vec2 kScreen{1000, 2000};

  TouchTest() {
    host.GetInput().SetScreenSize(kScreen);
    engine::EnsureUi();
    camera = AddMainCamera();
    input = host.CreateObject("InputSystem")->AddComponent<game::InputSystem>();
  }

  engine::Camera* AddMainCamera() {
    engine::SceneObject* o = host.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    return o->AddComponent<engine::Camera>();
  }

  void Stroke(glm::vec2 from, glm::vec2 to) {
    Press(from);
    Move(to);
    Release(to);
  }

  engine::Camera* camera = nullptr;
  game::InputSystem* input = nullptr;
};
