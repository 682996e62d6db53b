#include "platform/physics/bullet/contact_tracker.h"
#include "platform/physics/bullet/record_list.h"

#include <algorithm>

#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/world_impl.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace wk::physics_detail {

void ContactTracker::Collect(WorldImpl& world) {
  points_.clear();
  current_.clear();
  events_.clear();

  const int manifolds = world.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = world.dispatcher.getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      ColliderRecord* c0 = WorldImpl::Resolve(m->getBody0(), p.m_index0);
      ColliderRecord* c1 = WorldImpl::Resolve(m->getBody1(), p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->trigger || c1->trigger;
      // Solids count from the first point the solver acts on (which may still be a hair apart);
      // trigger volumes only once the shapes overlap.
      if (trigger && p.getDistance() > 0) continue;
      const bool swap = c1->id < c0->id;
      Point pt;
      pt.key = swap ? PairKey{c1->id, c0->id} : PairKey{c0->id, c1->id};
      pt.order = static_cast<uint32_t>(points_.size());
      pt.a = swap ? c1 : c0;
      pt.b = swap ? c0 : c1;
      pt.trigger = trigger;
      pt.position = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5);
      pt.normalOnA = swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB;  // Bullet's normal points at body 0
      pt.separation = p.getDistance();
      pt.impulse = p.getAppliedImpulse();
      points_.push_back(pt);
    }
  }
  // The order of Bullet's manifolds breaks ties, so the sort is stable without a buffer to allocate.
  std::sort(points_.begin(), points_.end(),
            [](const Point& x, const Point& y) { return x.key == y.key ? x.order < y.order : x.key < y.key; });

  // Group the points into pairs and compare with the pairs of the last step.
  size_t prev = 0;
  auto emitExitsBefore = [&](const PairKey* key) {
    while (prev < pairs_.size() && (!key || pairs_[prev].key < *key)) {
      events_.push_back({Behaviour::ContactPhase::kExit, pairs_[prev].key, pairs_[prev].trigger, 0, 0,
                         world.FindCollider(pairs_[prev].key.a), world.FindCollider(pairs_[prev].key.b)});
      ++prev;
    }
  };
  for (size_t first = 0; first < points_.size();) {
    size_t end = first;
    while (end < points_.size() && points_[end].key == points_[first].key) ++end;
    const Pair pair{points_[first].key, points_[first].trigger};
    current_.push_back(pair);
    emitExitsBefore(&pair.key);
    Behaviour::ContactPhase phase = Behaviour::ContactPhase::kEnter;
    if (prev < pairs_.size() && pairs_[prev].key == pair.key) {
      // A pair that turned from solid to trigger (or back) starts afresh; the old kind ends silently.
      if (pairs_[prev].trigger == pair.trigger) phase = Behaviour::ContactPhase::kStay;
      ++prev;
    }
    events_.push_back({phase, pair.key, pair.trigger, first, end - first, points_[first].a, points_[first].b});
    first = end;
  }
  emitExitsBefore(nullptr);
  pairs_.swap(current_);
}

void ContactTracker::NoteRemoved(uint64_t colliderId) {
  if (dispatching_) removed_.push_back(colliderId);
}

bool ContactTracker::Live(const ColliderRecord* rec, uint64_t id) const {
  if (!rec || std::find(removed_.begin(), removed_.end(), id) != removed_.end()) return false;
  return !rec->collider->IsDestroying() && !rec->collider->gameObject().IsDestroying();
}

ContactTracker::Side ContactTracker::SideOf(const ColliderRecord& rec) {
  Side s;
  s.collider = rec.collider;
  if (rec.body) {
    s.rigidbody = rec.body->rb;
    s.velocity = rec.body->contactVelocity;
  }
  return s;
}

void ContactTracker::Dispatch() {
  dispatching_ = true;
  removed_.clear();
  for (const Event& e : events_) {
    // A callback may switch off or destroy colliders further down the list; they get nothing more.
    if (!Live(e.a, e.key.a) || !Live(e.b, e.key.b)) continue;
    const Side a = SideOf(*e.a);
    const Side b = SideOf(*e.b);
    Deliver(e, a, b, true);
    if (!Live(e.a, e.key.a) || !Live(e.b, e.key.b)) continue;
    Deliver(e, b, a, false);
  }
  dispatching_ = false;
  removed_.clear();
}

void ContactTracker::CollectReceivers(const Side& side, bool trigger) {
  receivers_.clear();
  auto add = [&](const GameObject& go) {
    const auto& theirs = trigger ? go.triggerReceivers() : go.collisionReceivers();
    receivers_.insert(receivers_.end(), theirs.begin(), theirs.end());
  };
  GameObject& own = side.collider->gameObject();
  add(own);
  if (side.rigidbody && &side.rigidbody->gameObject() != &own) add(side.rigidbody->gameObject());
}

void ContactTracker::Deliver(const Event& e, const Side& self, const Side& other, bool selfIsA) {
  // The receivers are gathered first: a callback may add components to the objects. Those whose
  // class has no callback of the kind are left out: they would hear nothing.
  CollectReceivers(self, e.trigger);
  if (receivers_.empty()) return;
  if (e.trigger) {
    for (Behaviour* b : receivers_) b->DispatchTrigger(e.phase, *other.collider);
    return;
  }
  Collision& c = collision_;
  c.collider = other.collider;
  c.rigidbody = other.rigidbody;
  c.gameObject = &other.collider->gameObject();
  c.transform = other.rigidbody ? &other.rigidbody->transform() : &other.collider->transform();
  c.relativeVelocity = ToWk(other.velocity - self.velocity);
  c.contacts.clear();
  btVector3 impulse(0, 0, 0);
  for (size_t i = e.firstPoint; i < e.firstPoint + e.pointCount; ++i) {
    const Point& p = points_[i];
    const btVector3 normal = selfIsA ? p.normalOnA : -p.normalOnA;
    impulse += normal * p.impulse;
    c.contacts.push_back({ToWk(p.position), ToWk(normal), p.separation, self.collider, other.collider});
  }
  c.impulse = ToWk(impulse);
  for (Behaviour* b : receivers_) b->DispatchCollision(e.phase, c);
}

}  // namespace wk::physics_detail
