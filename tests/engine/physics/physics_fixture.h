/*
 * Gives physics tests ready-made objects and a listener that remembers what it was told. The
 * helpers create an object through the host, place it by its centre and add a collider, plus a
 * Rigidbody for things that should move. A test then runs the simulation and reads the results
 * back through the transform, the body or the recorder's lists.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/host.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision_listener.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "host_fixture.h"

namespace physics_test {

// Writes down what it hears, as "enter:Other", "exit:Other", "hit:Other".
class Recorder : public engine::Component, public engine::ICollisionListener {
 public:
  std::vector<std::string> events;
  // Filled by collisions alone, so once trigger events are mixed in, an index here no longer
  // matches the same index in events.
  std::vector<engine::Collision> collisions;

  void OnCollisionEnter(const engine::Collision& c) override {
    // The collider in the record is the other side's, so the text names what was hit and not the
    // listener's own object.
    events.push_back("hit:" + c.collider->Name());
    // The record is copied because the reference belongs to the caller, while tests read it long
    // after the callback has returned.
    collisions.push_back(c);
  }
  void OnTriggerEnter(engine::Collider& other) override { events.push_back("enter:" + other.Name()); }
  void OnTriggerExit(engine::Collider& other) override { events.push_back("exit:" + other.Name()); }
};

class PhysicsTest : public HostTest {
 protected:
  engine::PhysicsWorld& World() { return engine::Physics(); }

  // A large static slab whose top face is at y = top.
  engine::SceneObject* Floor(float top = 0, int layer = 0) {
    engine::SceneObject* o = host.CreateObject("Floor");
    o->SetLayer(layer);
    // The slab is 1 thick and placed by its centre, so half a unit below top puts the upper face
    // at top: for top = 0 the centre lies at -0.5.
    o->GetTransform().SetPosition({0, top - 0.5f, 0});
    o->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    return o;
  }

  engine::SceneObject* Ball(const std::string& name, const glm::vec3& at, float radius = 0.5f) {
    engine::SceneObject* o = host.CreateObject(name);
    o->GetTransform().SetPosition(at);
    o->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    // Added after the collider, so the body starts with a shape already on the object. It is
    // dynamic unless the test makes it kinematic.
    o->AddComponent<engine::Rigidbody>();
    return o;
  }

  engine::SceneObject* Crate(const std::string& name, const glm::vec3& at, const glm::vec3& size = glm::vec3(1)) {
    engine::SceneObject* o = host.CreateObject(name);
    o->GetTransform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    o->AddComponent<engine::Rigidbody>();
    return o;
  }

  // A static collider of its own, not moved by physics.
  engine::SceneObject* StaticBox(const std::string& name, const glm::vec3& at, const glm::vec3& size,
                                 bool trigger = false) {
    engine::SceneObject* o = host.CreateObject(name);
    o->GetTransform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return o;
  }

  // The object must have a Rigidbody, since the result is dereferenced unchecked. Objects from
  // Floor and StaticBox have none until a test adds one.
  static engine::Rigidbody& Body(engine::SceneObject* o) { return *o->GetComponent<engine::Rigidbody>(); }
  static glm::vec3 At(engine::SceneObject* o) { return o->GetTransform().Position(); }
};

}  // namespace physics_test
