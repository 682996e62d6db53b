#pragma once
// Turns Bullet's contact manifolds after a step into enter / stay / exit callbacks. Pairs are kept
// by collider ids, which are never reused: a collider that leaves the world (switched off,
// deactivated, destroyed) has no record any more, so its pairs end without an exit, and it comes
// back under a new id.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "platform/physics/collision.h"
#include "platform/scene/behaviour.h"

namespace wk {
class Collider;
class Rigidbody;
}  // namespace wk

namespace wk::physics_detail {

struct ColliderRecord;
struct WorldImpl;

class ContactTracker {
 public:
  // Reads the manifolds of the step just taken and works out the callbacks due.
  void Collect(WorldImpl& world);
  // Delivers the callbacks worked out by Collect.
  void Dispatch();
  // A collider left the world; while callbacks are being delivered, it gets no more of them.
  void NoteRemoved(uint64_t colliderId);
  bool dispatching() const { return dispatching_; }

 private:
  struct PairKey {
    uint64_t a = 0;  // lower collider id
    uint64_t b = 0;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
  };
  struct Pair {
    PairKey key;
    bool trigger = false;
  };
  struct Point {
    PairKey key;
    uint32_t order;  // Bullet's order, which breaks ties between points of one pair
    ColliderRecord* a;
    ColliderRecord* b;
    bool trigger;
    btVector3 position;
    btVector3 normalOnA;  // points from b's collider towards a's
    btScalar separation;
    btScalar impulse;
  };
  struct Event {
    Behaviour::ContactPhase phase;
    PairKey key;
    bool trigger;
    size_t firstPoint;
    size_t pointCount;
    ColliderRecord* a;  // valid until a callback removes it (see removed_)
    ColliderRecord* b;
  };

  // What a callback needs of one side, taken before any callback can change the world.
  struct Side {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    btVector3 velocity{0, 0, 0};
  };
  bool Live(const ColliderRecord* rec, uint64_t id) const;
  static Side SideOf(const ColliderRecord& rec);
  void Deliver(const Event& e, const Side& self, const Side& other, bool selfIsA);
  void CollectReceivers(const Side& side, bool trigger);

  std::vector<Pair> pairs_;  // in contact after the last step, sorted by key
  std::vector<Pair> current_;
  std::vector<Point> points_;
  std::vector<Event> events_;
  std::vector<Behaviour*> receivers_;
  Collision collision_;  // handed to the callbacks; its storage is reused
  bool dispatching_ = false;
  std::vector<uint64_t> removed_;  // colliders that left the world during this dispatch
};

}  // namespace wk::physics_detail
