/*
 * Builds one enemy as a tree of objects out of its spec record, with sizes, masses and points
 * computed from the spec's body, legs and head. BuildEnemy looks up the spec and the animator
 * controller, then puts physics on the root, the model under it, and at last the gameplay
 * components, which point at parts of the finished model. Registration stores each controller as
 * an asset and a template whose callback runs BuildEnemy again for its kind. The order matters:
 * the last step searches the model for its head and its ragdoll switcher.
 */
#include "content/enemies/enemy_templates.h"

#include "content/enemies/enemy_animator.h"
#include "content/enemies/enemy_specs.h"
#include "content/sounds/sound_paths.h"
#include "content/world/game_layers.h"
#include "enemies/enemy.h"
#include "enemies/enemy_eat_transform.h"
#include "enemies/physical_idle_movement.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/floating_bar.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/primitive_mesh.h"
#include "platform/scene/engine.h"
#include "player/player_model.h"
#include "player/ragdoll_switcher.h"

namespace wk::content {
namespace {

// Must stay within the kinds EnemySpecFor accepts; a 7 here would make registration throw
// std::out_of_range.
constexpr int kKinds = 6;

// Registration and loading both build the key here, so they cannot drift apart: kind 3 gives
// "Animators/NormalEnemies/Enemy_3".
std::string ControllerPath(int kind) { return "Animators/" + EnemyTemplatePath(kind); }

GameObject& Child(const char* name, GameObject& parent, Vector3 local, bool active = true) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->transform().SetLocalPosition(local);
  go->SetActive(active);
  return *go;
}

// A drawn part: the mesh on an object of its own under `parent`, so its scale leaves the
// parent's collider and children alone.
void Draw(const char* name, GameObject& parent, std::shared_ptr<Mesh> mesh, Vector3 local, Vector3 scale, Color color) {
  GameObject& part = Child(name, parent, local);
  part.transform().SetLocalScale(scale);
  part.AddComponent<MeshFilter>(std::move(mesh));
  part.AddComponent<MeshRenderer>(std::make_shared<Material>(name, color));
}

// A ragdoll bone: follows the animated model until the ragdoll is switched on. Its own layer
// keeps the fallen body from shoving the living about (the creature eating it least of all).
template <typename ColliderT>
ColliderT& MakeBone(GameObject& bone, float mass) {
  bone.set_layer(kRagdollLayer);
  auto* collider = bone.AddComponent<ColliderT>();
  // The collider stays off and the body kinematic while the enemy lives, so the bones neither
  // collide beside the root's box nor get pulled off the animated pose by gravity.
  collider->set_enabled(false);
  auto* rb = bone.AddComponent<Rigidbody>();
  rb->set_mass(mass);
  rb->set_isKinematic(true);
  return *collider;
}

// Height of the body's upper face above the root's origin, 0.6 + 0.8 = 1.4 with the default spec.
// The head can rise above it.
float BodyTop(const EnemySpec& s) { return s.legLength + s.body.y; }

void AddRoot(GameObject& root, const EnemySpec& s) {
  root.set_layer(kEnemyLayer);
  auto* rb = root.AddComponent<Rigidbody>();
  rb->set_mass(s.mass);
  rb->set_constraints(RigidbodyConstraints::kFreezeRotation);
  auto* box = root.AddComponent<BoxCollider>();
  // One head diameter is added to the body's length and the box is shifted forward by half a head
  // radius: by default 1.6 + 0.6 = 2.2 long, centred at z = 0.15, so it spans -0.95 to 1.25.
  // Centring it at half its height puts its underside at the root's origin.
  const float length = s.body.z + s.headRadius * 2.0f;
  box->set_size({s.body.x, BodyTop(s), length});
  box->set_center({0.0f, BodyTop(s) * 0.5f, s.headRadius * 0.5f});
}

// The body carries the legs, so a body that falls as a ragdoll takes them along.
GameObject& AddModel(GameObject& root, const EnemySpec& s, std::shared_ptr<const AnimatorController> controller) {
  GameObject& model = Child("model", root, Vector3::zero());
  model.AddComponent<Animator>(std::move(controller));
  model.AddComponent<PlayerModel>();
  const bool ragdoll = s.death == EnemyDeath::kRagdoll;
  // Only ragdoll kinds get the switcher, and AddEnemy fetches it from this same object under the
  // same condition on the spec's death.
  if (ragdoll) model.AddComponent<RagdollSwitcher>();

  // Body first: its mesh is the enemy's first renderer, whose visibility freezes and wakes it.
  GameObject& body = Child("Body", model, {0.0f, s.legLength + s.body.y * 0.5f, 0.0f});
  Draw("BodyMesh", body, PrimitiveMesh::Cube(1.0f), {}, s.body, s.bodyColor);
  // Legs stand at 35% of the width and length from the centre, so they stay inside the body's
  // edges: x = ±0.28 and z = ±0.56 for a 0.8 by 1.6 body.
  const float lx = s.body.x * 0.35f, lz = s.body.z * 0.35f;
  // Legs are 18% of the body's width but never thinner than 0.08; that floor takes over for bodies
  // narrower than about 0.44.
  const float w = std::max(0.08f, s.body.x * 0.18f);
  const float legY = -s.body.y * 0.5f - s.legLength * 0.5f;  // from the body's centre down to the ground
  const Vector3 legs[] = {{-lx, legY, lz}, {lx, legY, lz}, {-lx, legY, -lz}, {lx, legY, -lz}};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Leg_" + std::to_string(i);
    Draw(name.c_str(), body, PrimitiveMesh::Cylinder(0.5f, 1.0f, 8), legs[i], {w, s.legLength, w}, s.legColor);
  }
  // The head's centre lies one radius ahead of the body's front face, so the two touch, and half a
  // radius below the body's top: y = 1.25, z = 1.1 by default.
  GameObject& head = Child("Head", model, {0.0f, BodyTop(s) - s.headRadius * 0.5f, s.body.z * 0.5f + s.headRadius});
  const float d = s.headRadius * 2.0f;
  Draw("HeadMesh", head, PrimitiveMesh::Sphere(0.5f, 12, 8), {}, {d, d, d * 1.2f}, s.headColor);
  if (ragdoll) {
    // The two bones share the enemy's mass 80 to 20, so 50 becomes 40 and 10; change both factors
    // together to keep the sum.
    MakeBone<BoxCollider>(body, s.mass * 0.8f).set_size(s.body);
    MakeBone<SphereCollider>(head, s.mass * 0.2f).set_radius(s.headRadius);
    auto* neck = head.AddComponent<PointJoint>();
    // The joint needs the body's Rigidbody, which exists only after the MakeBone call above. The
    // anchor sits 1.2 head radii behind the head's centre, just inside the body's front.
    neck->set_connectedBody(body.GetComponent<Rigidbody>());
    neck->set_anchor({0.0f, 0.0f, -s.headRadius * 1.2f});
  }
  return model;
}

// The object is created inactive, so whoever plays the effect has to activate it. It does not
// loop: 0.6 s at 60 a second makes about 36 particles.
ParticleEffect& AddEffect(GameObject& root, const char* name, Vector3 at, Color from, Color to) {
  GameObject& go = Child(name, root, at, false);
  auto* fx = go.AddComponent<ParticleEffect>();
  fx->loop = false;
  fx->duration = 0.6f;
  fx->emissionRate = 60.0f;
  fx->startLifetime = 0.8f;
  fx->startSpeed = 2.5f;
  fx->spreadAngle = 70.0f;
  fx->startColor = from;
  fx->endColor = to;
  return *fx;
}

void AddEnemy(GameObject& root, GameObject& model, const EnemySpec& s) {
  auto* e = root.AddComponent<Enemy>();
  e->model = Ref<GameObject>(&model);
  e->tuning = s.tuning;
  e->instructionNumber = s.kind;
  e->placementYPosAdd = 0.02f;
  // One bit per layer number, so layers are combined with | and not added up as plain numbers.
  e->linecastTargetLayer = (1 << 0) | (1 << kTerrainLayer) | (1 << kEnemyLayer) | (1 << 8);
  e->graphicPrefab = s.tuning.canAttack ? MarkerShape::kTriangle : MarkerShape::kCircle;
  e->graphicColor = s.markerColor;
  ResourceRegistry& res = Engine::Current().resources();
  e->attackClip = res.Load<AudioClip>(sound_paths::kEnemyAttack);
  e->deathClip = res.Load<AudioClip>(sound_paths::kEnemyDeath);
  if (s.tuning.canAttack) e->attackBeginClip = res.Load<AudioClip>(sound_paths::kEnemyRoar);
  if (s.death == EnemyDeath::kRagdoll) {
    e->enableRagdoll = true;
    e->ragdollSwitcher = Ref<RagdollSwitcher>(model.GetComponent<RagdollSwitcher>());
  }
  // Four head radii past the body's front is clear of the head itself: z = 0.8 + 1.2 = 2.0 by
  // default, at ground height.
  e->lineCastEnd = Ref<GameObject>(&Child("LineCastEnd", root, {0.0f, 0.0f, s.body.z * 0.5f + s.headRadius * 4.0f}));

  auto* bar = root.AddComponent<FloatingBar>();
  bar->worldOffset = {0.0f, BodyTop(s) + 0.7f, 0.0f};
  bar->size = {50.0f, 6.0f};
  e->energyBar = Ref<FloatingBar>(bar);

  // The same height as the "Body" object's centre, so both effects burst from the middle of the
  // body.
  const Vector3 mid{0.0f, s.legLength + s.body.y * 0.5f, 0.0f};
  e->bloodEffect = Ref<GameObject>(
      &AddEffect(root, "BloodEffect", mid, Color(0.7f, 0.05f, 0.05f), Color(0.4f, 0, 0, 0)).gameObject());
  e->dieEffect =
      Ref<GameObject>(&AddEffect(root, "DieEffect", mid, Color(0.9f, 0.9f, 0.85f), Color(1, 1, 1, 0)).gameObject());

  // The head's position is local to the model, but the model sits at the root's origin, so the
  // same numbers hold under the root. The lookup result is used unchecked: the child must keep the
  // name "Head".
  auto* eat = root.AddComponent<EnemyEatTransform>();
  eat->pickUpRefPoint =
      Ref<GameObject>(&Child("PickUpRefPoint", root, model.transform().Find("Head")->localPosition()));
  auto* idle = root.AddComponent<PhysicalIdleMovement>();
  idle->moveDistance = 15.0f;
}

}  // namespace

std::string EnemyTemplatePath(int kind) { return "NormalEnemies/Enemy_" + std::to_string(kind); }

// The spec is looked up first, so a kind outside 1..6 throws before anything has been added to the
// root.
void BuildEnemy(GameObject& root, int kind) {
  const EnemySpec& s = EnemySpecFor(kind);
  auto controller = Engine::Current().resources().Load<AnimatorController>(ControllerPath(kind));
  // Without a registered controller one is built on the spot, so an enemy can be built even if
  // RegisterEnemyTemplates has not run.
  if (!controller) controller = BuildEnemyAnimator(s);
  AddRoot(root, s);
  GameObject& model = AddModel(root, s, controller);
  AddEnemy(root, model, s);
}

void RegisterEnemyTemplates(Engine& engine) {
  for (int kind = 1; kind <= kKinds; ++kind) {
    const EnemySpec& s = EnemySpecFor(kind);
    engine.resources().RegisterAsset<AnimatorController>(ControllerPath(kind), BuildEnemyAnimator(s));
    // The callback runs long after the loop has ended, so it captures the kind by value and looks
    // its spec up again.
    engine.resources().RegisterTemplate(EnemyTemplatePath(kind),
                                        Template{s.name, Vector3::zero(), Quaternion::identity(),
                                                 [kind](GameObject& root) { BuildEnemy(root, kind); }});
  }
}

}  // namespace wk::content
