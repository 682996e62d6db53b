#pragma once
// The baseline of the world benchmarks: raw Bullet holding the same terrain and bodies as an
// engine's scene, built once from the scene as it stands and then stepped on its own, as a
// program using Bullet directly would run that world. Static colliders are static objects
// (asleep, as Bullet keeps its own static bodies), each body a rigid body of its solid colliders
// (a compound when they sit off its centre), triggers objects without contact response; pairs
// are filtered by the world's layer matrix. Shapes are built by the same factory, so sizes,
// margins and the terrain grid are the same. Wanderers get the velocity an idle enemy gives
// itself each step (along its heading, turning at either end of its path) and one ray down from
// their centre per frame, as the enemies' slope alignment casts.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/shape_factory.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace wk::bench {

class RawBulletMirror {
 public:
  struct Wanderer {
    const Rigidbody* body;
    float speed;       // metres per second along the heading
    float pathLength;  // from the middle to either end
    float rayLength;
  };

  RawBulletMirror(Engine& engine, const std::vector<Wanderer>& wanderers) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    const PhysicsWorld& physics = *engine.GetSystem<PhysicsWorld>();
    for (int a = 0; a < 32; ++a) {
      for (int b = 0; b < 32; ++b) {
        if (!physics.GetIgnoreLayerCollision(a, b)) filter_.matrix[static_cast<size_t>(a)] |= 1u << b;
      }
    }
    for (const auto& go : engine.objects()) {
      if (!go->activeInHierarchy() || go->IsDestroying()) continue;
      for (Rigidbody* rb : go->GetComponents<Rigidbody>()) {
        if (rb->isActiveAndEnabled()) AddBody(*rb, wanderers);
      }
      for (Collider* c : go->GetComponents<Collider>()) {
        if (c->isActiveAndEnabled() && !c->attachedRigidbody()) AddLoose(*c, false);
      }
    }
  }

  ~RawBulletMirror() {
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) {
      world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }
  }

  // One engine frame of `dt`: the fixed steps it holds, then the wanderers' rays.
  void Frame(double dt) {
    time_ += dt;
    while (stepped_ + kStep <= time_ + 1e-6) {
      stepped_ += kStep;
      for (Moving& m : moving_) Steer(m);
      world_.stepSimulation(kStep, 0, kStep);
    }
    for (Moving& m : moving_) {
      btVector3 lo, hi;
      m.body->getAabb(lo, hi);
      const btVector3 from = (lo + hi) * 0.5f;
      btCollisionWorld::ClosestRayResultCallback ray(from, from - btVector3(0, m.rayLength, 0));
      world_.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
      hits_ += ray.hasHit();
    }
  }

  long rayHits() const { return hits_; }
  int objectCount() const { return world_.getNumCollisionObjects(); }

 private:
  static constexpr float kStep = 0.02f;
  static constexpr float kTurnDistance = 10.0f;  // as the idle wander turns
  static constexpr float kFallSpeed = -2.0f;     // the wander never lifts

  struct Filter : btOverlapFilterCallback {
    std::array<uint32_t, 32> matrix{};
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
      const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
      if (a->isStaticObject() && b->isStaticObject()) return false;
      if (a->getUserIndex2() != 0 && a->getUserIndex2() == b->getUserIndex2()) return false;  // one body's parts
      return (matrix[static_cast<size_t>(a->getUserIndex())] >> b->getUserIndex() & 1u) != 0;
    }
  };

  struct Moving {
    btRigidBody* body;
    btVector3 heading;
    btVector3 endA, endB, target;
    float speed;
    float rayLength;
  };

  static int LayerOf(const GameObject& go) { return go.layer() >= 0 && go.layer() < 32 ? go.layer() : 0; }

  physics_detail::ShapeData& Shape(const Collider& c) {
    shapes_.push_back(
        std::make_unique<physics_detail::ShapeData>(physics_detail::BuildShape(c, c.transform().lossyScale())));
    return *shapes_.back();
  }

  static btTransform ShapePose(const Collider& c, const physics_detail::ShapeData& s) {
    const Transform& t = c.transform();
    const Quaternion r = c.shape() == ColliderShape::kTerrain ? Quaternion::identity() : t.rotation();
    return physics_detail::ToBt(t.position(), r) * s.offset;
  }

  void AddLoose(const Collider& c, bool kinematic) {
    physics_detail::ShapeData& s = Shape(c);
    if (!s.shape) return;
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(s.shape.get());
    o->setWorldTransform(ShapePose(c, s));
    o->setFriction(0.6f);
    o->setUserIndex(LayerOf(c.gameObject()));
    int flags = kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_.addCollisionObject(o.get());
    objects_.push_back(std::move(o));
  }

  void AddBody(const Rigidbody& rb, const std::vector<Wanderer>& wanderers) {
    std::vector<const Collider*> solids;
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
      if (!c->isActiveAndEnabled() || c->attachedRigidbody() != &rb) continue;
      if (c->isTrigger()) {
        AddLoose(*c, true);  // follows the body; the bodies here rest or wander on their own
      } else {
        solids.push_back(c);
      }
    }
    if (solids.empty()) return;
    const Transform& t = rb.transform();
    const btTransform frame = physics_detail::ToBt(t.position(), t.rotation());
    btCollisionShape* shape = nullptr;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
    for (const Collider* c : solids) {
      physics_detail::ShapeData& s = Shape(*c);
      if (!s.shape) continue;
      const btTransform local = frame.inverse() * ShapePose(*c, s);
      if (solids.size() == 1 && s.shape->isConvex() && local.getOrigin().fuzzyZero()) shape = s.shape.get();
      compound->addChildShape(local, s.shape.get());
    }
    if (!shape) {
      shape = compound.get();
      compounds_.push_back(std::move(compound));
    }
    const bool kinematic = rb.isKinematic();
    const float mass = kinematic ? 0.0f : rb.mass();
    btVector3 inertia(0, 0, 0);
    if (!kinematic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = 0.6f;
    info.m_startWorldTransform = frame;
    auto body = std::make_unique<btRigidBody>(info);
    body->setSleepingThresholds(0.1f, 0.1f);
    body->setUserIndex(LayerOf(rb.gameObject()));
    body->setUserIndex2(static_cast<int>(bodies_.size()) + 1);
    const int c = rb.constraints();
    body->setLinearFactor(btVector3(c & RigidbodyConstraints::kFreezePositionX ? 0.f : 1.f,
                                    c & RigidbodyConstraints::kFreezePositionY ? 0.f : 1.f,
                                    c & RigidbodyConstraints::kFreezePositionZ ? 0.f : 1.f));
    body->setAngularFactor(btVector3(c & RigidbodyConstraints::kFreezeRotationX ? 0.f : 1.f,
                                     c & RigidbodyConstraints::kFreezeRotationY ? 0.f : 1.f,
                                     c & RigidbodyConstraints::kFreezeRotationZ ? 0.f : 1.f));
    if (kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->forceActivationState(DISABLE_DEACTIVATION);
    }
    world_.addRigidBody(body.get());
    for (const Wanderer& w : wanderers) {
      if (w.body != &rb) continue;
      Vector3 f = t.forward();
      f.y = 0;
      const btVector3 heading = physics_detail::ToBt(f.normalized());
      const btVector3 here = frame.getOrigin();
      moving_.push_back({body.get(), heading, here + heading * w.pathLength, here - heading * w.pathLength,
                         here + heading * w.pathLength, w.speed, w.rayLength});
    }
    bodies_.push_back(std::move(body));
  }

  static void Steer(Moving& m) {
    btVector3 gap = m.target - m.body->getWorldTransform().getOrigin();
    gap.setY(0);
    if (gap.length() < kTurnDistance) {
      m.heading = -m.heading;
      m.target = m.target == m.endA ? m.endB : m.endA;
    }
    const btVector3 v = m.body->getLinearVelocity();
    m.body->setLinearVelocity(btVector3(m.heading.x() * m.speed, std::min(v.y(), kFallSpeed), m.heading.z() * m.speed));
    m.body->activate(true);
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  Filter filter_;
  std::vector<std::unique_ptr<physics_detail::ShapeData>> shapes_;
  std::vector<std::unique_ptr<btCompoundShape>> compounds_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<Moving> moving_;
  double time_ = 0.0;
  double stepped_ = 0.0;
  long hits_ = 0;
};

}  // namespace wk::bench
