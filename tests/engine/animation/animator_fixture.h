/*
 * Gives animator tests a private content folder and a three-part rig. SetUp points the host's
 * scenes at the empty folder, tests fill it through Write, and MakeRig then names a state machine
 * by its path inside it. TearDown deletes the folder.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/host.h"
#include "engine/scene/scene_manager.h"
#include "host_fixture.h"

// A host whose content root is a fresh folder the test writes its clips and
// state machines into, and a small rig: Rig with the children Body and Body/ArmL.
class AnimatorTest : public HostTest {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // A slash in a generated test name would otherwise split the folder name into nested folders.
    for (char& c : name)
      if (c == '/') c = '_';
    dir = std::filesystem::temp_directory_path() / ("mergerow-anim-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "clips");
    host.Scenes().SetContentRoot(dir);
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  void Write(const std::string& relative, const std::string& text) { std::ofstream(dir / relative) << text; }

  // `body` and `arm` follow the newest rig, so after a second call BodyX reads that one.
  engine::Animator* MakeRig(const std::string& controller) {
    engine::SceneObject* root = host.CreateObject("Rig");
    body = host.CreateObject("Body");
    body->GetTransform().SetParent(&root->GetTransform(), false);
    arm = host.CreateObject("ArmL");
    arm->GetTransform().SetParent(&body->GetTransform(), false);
    arm->GetTransform().SetLocalPosition({0.3f, 0, 0});
    auto* animator = root->AddComponent<engine::Animator>();
    animator->controller = controller;
    return animator;
  }

  float BodyX() const { return body->GetTransform().LocalPosition().x; }

  std::filesystem::path dir;
  engine::SceneObject* body = nullptr;
  engine::SceneObject* arm = nullptr;
};
