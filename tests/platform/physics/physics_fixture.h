#pragma once
// Small physics scenes: an engine with a PhysicsWorld, builders for boxes, spheres and ground,
// and a behaviour that writes down every contact callback it receives.
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace wk::test {

// Records callbacks as "<phase><kind>:<other object's name>", e.g. "EnterTrigger:zone".
class ContactLog : public Behaviour {
 public:
  std::vector<std::string> entries;
  std::vector<Collision> collisions;  // every collision callback's data, in order

  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : entries) n += e == entry ? 1 : 0;
    return n;
  }

 protected:
  void OnCollisionEnter(const Collision& c) override { Note("EnterCollision", c); }
  void OnCollisionStay(const Collision& c) override { Note("StayCollision", c); }
  void OnCollisionExit(const Collision& c) override { Note("ExitCollision", c); }
  void OnTriggerEnter(Collider& other) override { entries.push_back("EnterTrigger:" + other.name()); }
  void OnTriggerStay(Collider& other) override { entries.push_back("StayTrigger:" + other.name()); }
  void OnTriggerExit(Collider& other) override { entries.push_back("ExitTrigger:" + other.name()); }

 private:
  void Note(const char* what, const Collision& c) {
    entries.push_back(std::string(what) + ":" + c.gameObject->name());
    collisions.push_back(c);
  }
};

class PhysicsTest : public EngineTest {
 protected:
  PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();

  // One engine frame of exactly one fixed step.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02);
  }

  GameObject* Box(const std::string& name, Vector3 position, Vector3 size, bool dynamic) {
    GameObject* go = engine.CreateGameObject(name);
    go->transform().SetPosition(position);
    go->AddComponent<BoxCollider>()->set_size(size);
    if (dynamic) go->AddComponent<Rigidbody>();
    return go;
  }

  GameObject* Sphere(const std::string& name, Vector3 position, float radius, bool dynamic) {
    GameObject* go = engine.CreateGameObject(name);
    go->transform().SetPosition(position);
    go->AddComponent<SphereCollider>()->set_radius(radius);
    if (dynamic) go->AddComponent<Rigidbody>();
    return go;
  }

  // A static slab whose top face is at y = 0.
  GameObject* Ground(const std::string& name = "ground") { return Box(name, {0, -0.5f, 0}, {40, 1, 40}, false); }

  GameObject* Trigger(const std::string& name, Vector3 position, Vector3 size) {
    GameObject* go = Box(name, position, size, false);
    go->GetComponent<BoxCollider>()->set_isTrigger(true);
    return go;
  }
};

}  // namespace wk::test
