// Rays, swept spheres and sphere overlaps. Each query first takes in what code changed, so it sees
// the scene as it stands. Triggers are reported only when asked, and a ray ignores colliders its
// origin lies inside (a swept sphere those it overlaps at the start).
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/world_impl.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace wk::physics_detail {
namespace {

const FilterInfo* InfoOf(const void* clientObject) {
  return clientObject ? static_cast<const FilterInfo*>(static_cast<const btCollisionObject*>(clientObject)->getUserPointer())
                      : nullptr;
}

// Filters in two steps: Object rejects a whole Bullet object before any shape test, and Collider
// then judges the one collider that was hit.
struct QueryFilter {
  uint32_t mask;
  QueryTriggerInteraction triggers;

  // Quick test on a whole Bullet object (a body's compound holds several colliders).
  bool Object(const FilterInfo* f) const {
    // One shared layer is enough here, since a compound may hold children on several layers.
    if (!f || (f->layerBits & mask) == 0) return false;
    return !(f->collider && f->trigger && triggers == QueryTriggerInteraction::kIgnore);
  }
  // This test has the last word: triggers pass only under kCollide, while the quick test turns
  // them away only under kIgnore. A mask of 5 admits layers 0 and 2.
  bool Collider(const ColliderRecord& c) const {
    return (mask >> c.layer & 1u) != 0 && (!c.trigger || triggers == QueryTriggerInteraction::kCollide);
  }
};

// For a compound, Bullet puts the child's index in the triangle field. On a collider's own object
// the number may be a real triangle, but Resolve returns that collider before looking at it. With
// no info, -1 makes Resolve find no child.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

using Found = QueryHit;

// One collider can be reported several times, for instance once per mesh triangle, so only its
// nearest hit is kept.
void KeepNearest(std::vector<Found>& found, const Found& f) {
  for (Found& g : found) {
    if (g.rec == f.rec) {
      if (f.fraction < g.fraction) g = f;
      return;
    }
  }
  found.push_back(f);
}

// Equal fractions fall back to the id, so the order does not depend on the order in which Bullet
// reported the hits.
void SortFound(std::vector<Found>& found) {
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.rec->id < b.rec->id;
  });
}

// Gathers ray hits into storage owned by the caller. With nearestOnly, each hit shortens the ray
// so Bullet can skip what lies farther; otherwise the fraction stays at 1 and hits at every
// distance come in.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(QueryFilter f, btVector3 from, btVector3 to, bool nearestOnly, std::vector<Found>& found)
      : filter(f), from(from), to(to), nearestOnly(nearestOnly), found(found) {
    found.clear();
    // GJK rather than the default sub-simplex cast: it meets curved sides to a fraction of a millimetre.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(InfoOf(proxy->m_clientObject)); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderRecord* rec = WorldImpl::Resolve(r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo));
    // Bullet's convex casts miss a shape the ray starts in, and back faces of meshes and terrain
    // are filtered, so a ray from inside a collider passes out of it.
    if (!rec || !filter.Collider(*rec)) return m_closestHitFraction;
    // Some shape tests give the normal in the object's frame, which must then be turned into world
    // space.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    KeepNearest(found, {rec, r.m_hitFraction, from.lerp(to, r.m_hitFraction), n.safeNormalize()});
    m_collisionObject = r.m_collisionObject;
    if (nearestOnly) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }

  QueryFilter filter;
  btVector3 from, to;
  bool nearestOnly;
  std::vector<Found>& found;
};

// Keeps the single nearest hit of a swept shape. It holds `skip` by reference, so that list must
// stay unchanged until the sweep ends.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  SweepCollector(QueryFilter f, const std::vector<ColliderRecord*>& skip) : filter(f), skip(skip) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(InfoOf(proxy->m_clientObject)); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    ColliderRecord* rec = WorldImpl::Resolve(r.m_hitCollisionObject, ChildIndexOf(r.m_localShapeInfo));
    // Returning the fraction unchanged leaves the sweep at its length, so a refused collider in
    // front does not hide one behind it.
    if (!rec || !filter.Collider(*rec)) return m_closestHitFraction;
    if (std::find(skip.begin(), skip.end(), rec) != skip.end()) return m_closestHitFraction;
    // The check on best.rec lets a first hit through even at fraction 1, the starting value of
    // best.
    if (best.rec && r.m_hitFraction >= best.fraction) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    best = {rec, r.m_hitFraction, r.m_hitPointLocal, n.safeNormalize()};  // Bullet reports the point in world space
    m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }

  QueryFilter filter;
  const std::vector<ColliderRecord*>& skip;
  Found best{nullptr, 1, {0, 0, 0}, {0, 0, 0}};
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(QueryFilter f, const btCollisionObject* probe, std::vector<ColliderRecord*>& found)
      : filter(f), probe(probe), found(found) {
    found.clear();
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(InfoOf(proxy->m_clientObject)); }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports pairs that are close but still apart; a distance of zero or less means
    // touching or overlapping.
    if (cp.getDistance() > 0) return 0;
    // Bullet may pass the probe on either side, and the child index must come from the same side
    // as the object it belongs to.
    const bool probeFirst = w0->getCollisionObject() == probe;
    ColliderRecord* rec = probeFirst ? WorldImpl::Resolve(w1->getCollisionObject(), index1)
                                     : WorldImpl::Resolve(w0->getCollisionObject(), index0);
    // Several contact points can name the same collider, which must be listed once.
    if (rec && filter.Collider(*rec) && std::find(found.begin(), found.end(), rec) == found.end()) found.push_back(rec);
    return 0;
  }

  QueryFilter filter;
  const btCollisionObject* probe;
  std::vector<ColliderRecord*>& found;
};

}  // namespace

// Reads the broadphase bounds, so for an endless query it must run after Sync or it could miss
// what just moved.
float WorldImpl::QueryLength(Vector3 origin, float maxDistance) {
  if (std::isfinite(maxDistance)) return maxDistance;
  // An endless ray stops just past the farthest corner of everything in the world, which keeps
  // the hit fraction precise.
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  const btVector3 o = ToBt(origin);
  btScalar far = 0;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose low or high per axis: 5 is binary 101, so high x, low y, high z.
    btVector3 corner(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
    far = std::max(far, (corner - o).length());
  }
  // The extra unit keeps the farthest corner short of the ray's end and the length above zero: a
  // farthest corner at 5 gives 6.
  return far + 1.0f;
}

RaycastHit WorldImpl::MakeHit(const ColliderRecord& rec, Vector3 point, Vector3 normal, float distance) const {
  RaycastHit h;
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.collider = rec.collider;
  h.rigidbody = rec.body ? rec.body->rb : nullptr;
  // A collider that belongs to a body reports the body's transform, not its own.
  h.transform = h.rigidbody ? &h.rigidbody->transform() : &rec.collider->transform();
  return h;
}

// Without `all` only the nearest hit is sought. With it, the hits are appended nearest first and
// what the vector already held stays.
bool WorldImpl::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, std::vector<RaycastHit>* all,
                        float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  const float len = direction.magnitude();
  // Rejects a direction too short to normalise before anything is divided by it.
  if (len < 1e-12f || maxDistance <= 0) return false;
  Sync();
  const Vector3 dir = direction / len;
  const float length = QueryLength(origin, maxDistance);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  RayCollector cb({static_cast<uint32_t>(layerMask), triggers}, from, to, all == nullptr, scratchHits);
  world.rayTest(from, to, cb);
  if (cb.found.empty()) return false;
  // Needed even when only the nearest is wanted: a farther collider may have been recorded before
  // a nearer one, and front() must be the nearest.
  SortFound(cb.found);
  if (hit) {
    const Found& f = cb.found.front();
    *hit = MakeHit(*f.rec, ToWk(f.point), ToWk(f.normal), f.fraction * length);
  }
  if (all) {
    // Fractions run along the whole ray, so 0.25 of a length of 40 is a distance of 10.
    for (const Found& f : cb.found) all->push_back(MakeHit(*f.rec, ToWk(f.point), ToWk(f.normal), f.fraction * length));
  }
  return true;
}

bool WorldImpl::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
  // A sphere this thin is treated as a ray, which does its own checks and Sync.
  if (radius < 1e-4f) return Raycast(origin, direction, hit, nullptr, maxDistance, layerMask, triggers);
  const float len = direction.magnitude();
  if (len < 1e-12f || maxDistance <= 0) return false;
  // The result lives in scratchRecords and the sweep reads it throughout, so no other Overlap may
  // run before the sweep is done.
  const std::vector<ColliderRecord*>& atStart = Overlap(origin, radius, layerMask, triggers);  // syncs
  const Vector3 dir = direction / len;
  const float length = QueryLength(origin, maxDistance);
  btSphereShape probe(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
  SweepCollector cb({static_cast<uint32_t>(layerMask), triggers}, atStart);
  world.convexSweepTest(&probe, from, to, cb, 0);
  if (!cb.best.rec) return false;
  // The distance is how far the centre travels, not how far away the point is: a sphere of radius
  // 1 heading straight at a wall 5 away reports 4.
  if (hit) *hit = MakeHit(*cb.best.rec, ToWk(cb.best.point), ToWk(cb.best.normal), cb.best.fraction * length);
  return true;
}

const std::vector<ColliderRecord*>& WorldImpl::Overlap(Vector3 center, float radius, int layerMask,
                                                      QueryTriggerInteraction triggers) {
  Sync();
  // The floor lets a radius of zero work as a point test.
  btSphereShape probeShape(std::max(radius, 1e-4f));
  // The probe is a local object that is never added to the world, so nothing has to be removed
  // afterwards.
  btCollisionObject probe;
  probe.setCollisionShape(&probeShape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollector cb({static_cast<uint32_t>(layerMask), triggers}, &probe, scratchRecords);
  world.contactTest(&probe, cb);
  // Sorting by id makes the result independent of the order in which Bullet visits the objects.
  std::sort(cb.found.begin(), cb.found.end(), [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
  return cb.found;
}

}  // namespace wk::physics_detail
