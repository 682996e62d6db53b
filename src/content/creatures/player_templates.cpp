/*
 * Assembles a complete player creature in code and registers a template for it per variant. The
 * root gets the physics body and the behaviours, a model child gets the animator and the ragdoll
 * bones, and further children mark points such as the hand, the face and the food positions. Sizes
 * and offsets are mostly multiples of the capsule's height and radius, so one set of code fits
 * creatures of different size. The steps depend on each other: the limbs read the body's finished
 * box, and the behaviours refer to the finished model.
 */
#include "content/creatures/player_templates.h"

#include "content/creatures/creature_spec.h"
#include "content/creatures/player_animator.h"
#include "content/creatures/spell_templates.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/scene/engine.h"
#include "player/effects_handler.h"
#include "player/hx_player.h"
#include "player/offline_player_controller.h"
#include "player/player_actions.h"
#include "player/player_model.h"
#include "player/ragdoll_switcher.h"

namespace wk::content {
namespace {

// Layer 0 written as a mask bit, so that it can be joined with the masks of the named layers
// below.
constexpr int kDefaultLayerBit = 1 << 0;

// Registration and loading both take the path from here, so the two cannot drift apart.
std::string ControllerPath(ReskinGameType variant) {
  return "Animators/" + std::string(ReskinGameTypeName(variant)) + "/Player";
}

// The position is local to the parent. Pass false for an object that should stay hidden until
// other code shows it.
GameObject& Child(const char* name, GameObject& parent, Vector3 local, bool active = true) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->transform().SetLocalPosition(local);
  go->SetActive(active);
  return *go;
}

// A bone of the ragdoll: follows the animated model until the ragdoll is switched on.
// A drawn part: the mesh on an object of its own, so its scale leaves the bone's collider alone.
void Draw(const char* name, GameObject& parent, std::shared_ptr<Mesh> mesh, Vector3 local, Vector3 scale, Color color) {
  GameObject& part = Child(name, parent, local);
  part.transform().SetLocalScale(scale);
  part.AddComponent<MeshFilter>(std::move(mesh));
  part.AddComponent<MeshRenderer>(std::make_shared<Material>(name, color));
}

// Legs down to the ground, ears, and wings for the creatures that fly: drawn parts only.
void AddLimbs(GameObject& body, GameObject& head, const CreatureSpec& s) {
  const float r = s.capsuleRadius;
  // The body bone must already have its position and its box size, because the legs are measured
  // from both.
  const Vector3 bodySize = body.GetComponent<BoxCollider>()->size();
  const float bodyBottom = -bodySize.y * 0.5f;
  // For a capsule height of 2 the body sits at 0.9 and its box is 1 high, so its underside is at
  // -0.5 and the legs are 0.4 long.
  const float legLength = body.transform().localPosition().y + bodyBottom;  // down to the model's floor
  auto leg = PrimitiveMesh::Cylinder(0.5f, 1.0f, 10);
  for (float side : {-1.0f, 1.0f}) {
    for (float end : {-1.0f, 1.0f}) {
      // The leg's centre lies half a leg below the underside: -0.7 in the example above, which
      // puts the foot at -0.9, the model's floor.
      Vector3 at{side * bodySize.x * 0.32f, bodyBottom - legLength * 0.5f, end * bodySize.z * 0.33f};
      Draw("Leg", body, leg, at, {r * 0.32f, legLength * 0.5f, r * 0.32f}, s.accentColor);
    }
    Draw(side < 0 ? "EarLeft" : "EarRight", head, PrimitiveMesh::Cone(), {side * r * 0.35f, r * 0.55f, -r * 0.1f},
         {r * 0.3f, r * 0.5f, r * 0.2f}, s.accentColor);
    if (s.tuning.canFly) {
      // The wing's centre is 1.1 body widths out and the wing is 1.4 wide, so it reaches from 0.4
      // to 1.8 widths and its inner end is sunk into the body, whose side is at 0.5.
      Draw(side < 0 ? "WingLeft" : "WingRight", body, PrimitiveMesh::Cube(), {side * bodySize.x * 1.1f, bodySize.y * 0.3f, 0.0f},
           {bodySize.x * 1.4f, r * 0.08f, bodySize.z * 0.6f}, s.accentColor);
    }
  }
}

// Makes a ragdoll bone in its resting state. With the collider off and the body kinematic, the
// bone follows the animated model and does not push against the root's capsule.
template <typename ColliderT>
GameObject& Bone(const char* name, GameObject& model, Vector3 local, float mass) {
  GameObject& bone = Child(name, model, local);
  bone.set_layer(kPlayerLayer);
  bone.AddComponent<ColliderT>()->set_enabled(false);
  auto* rb = bone.AddComponent<Rigidbody>();
  rb->set_mass(mass);
  // Without this, gravity and the neck joint would pull the bones away from the pose while the
  // creature is alive.
  rb->set_isKinematic(true);
  return bone;
}

// Sets up the one body that moves the living creature. Its rotation is frozen so that collisions
// cannot tip the capsule over.
void AddRoot(GameObject& root, const CreatureSpec& s) {
  root.set_tag("Player");
  root.set_layer(kPlayerLayer);
  auto* rb = root.AddComponent<Rigidbody>();
  rb->set_mass(s.mass);
  rb->set_constraints(RigidbodyConstraints::kFreezeRotation);
  auto* capsule = root.AddComponent<CapsuleCollider>();
  capsule->set_radius(s.capsuleRadius);
  capsule->set_height(s.capsuleHeight);
  // Raised by half its height, the capsule stands on the root's origin, so the root's position is
  // the creature's feet.
  capsule->set_center({0.0f, s.capsuleHeight * 0.5f, 0.0f});
  root.AddComponent<AudioListener>();
}

// Builds the visible creature and its ragdoll under one child, which can be shifted by the
// tuning's height without moving the root's capsule. The bones share the creature's mass, 0.7 for
// the body and 0.3 for the head.
GameObject& AddModel(GameObject& root, const CreatureSpec& s, const std::shared_ptr<const AnimatorController>& controller) {
  GameObject& model = Child("model", root, {0.0f, s.tuning.groundedModelYPos, 0.0f});
  model.AddComponent<Animator>(controller);
  model.AddComponent<PlayerModel>();
  model.AddComponent<RagdollSwitcher>();
  const float h = s.capsuleHeight;
  // The centre at 0.45 of the height and the box half the height tall make the body span 0.2 to
  // 0.7 of it, which leaves room for legs below and the head above.
  GameObject& body = Bone<BoxCollider>("Body", model, {0.0f, h * 0.45f, 0.0f}, s.mass * 0.7f);
  body.GetComponent<BoxCollider>()->set_size({s.capsuleRadius * 1.6f, h * 0.5f, s.capsuleRadius * 2.6f});
  GameObject& head = Bone<SphereCollider>("Head", model, {0.0f, h * 0.8f, s.capsuleRadius * 1.2f}, s.mass * 0.3f);
  head.GetComponent<SphereCollider>()->set_radius(s.capsuleRadius * 0.6f);
  auto* neck = head.AddComponent<PointJoint>();
  neck->set_connectedBody(body.GetComponent<Rigidbody>());
  // The anchor is in the head's own space, down and back towards the body, so a loose head swings
  // from the neck and not about its centre.
  neck->set_anchor({0.0f, -s.capsuleRadius * 0.5f, -s.capsuleRadius * 0.5f});

  const float r = s.capsuleRadius;
  Draw("BodyMesh", body, PrimitiveMesh::Cube(), {}, body.GetComponent<BoxCollider>()->size(), s.bodyColor);
  // The scale is a diameter: 1.2 radii here matches the head collider's radius of 0.6.
  Draw("HeadMesh", head, PrimitiveMesh::Sphere(), {}, Vector3::one() * (r * 1.2f), s.bodyColor);
  Draw("Snout", head, PrimitiveMesh::Cube(), {0.0f, -r * 0.1f, r * 0.5f}, {r * 0.5f, r * 0.4f, r * 0.6f}, s.accentColor);
  for (float side : {-1.0f, 1.0f}) {
    Draw(side < 0 ? "EyeLeft" : "EyeRight", head, PrimitiveMesh::Sphere(), {side * r * 0.25f, r * 0.2f, r * 0.5f},
         Vector3::one() * (r * 0.18f), s.eyeColor);
  }
  // The name matters, because the part is looked up again by it to be tilted.
  Draw("Tail", body, PrimitiveMesh::Cone(), {0.0f, 0.0f, -r * 1.6f}, {r * 0.4f, r * 1.2f, r * 0.4f}, s.accentColor);
  // The tail points back and a little up.
  body.transform().Find("Tail")->SetLocalEulerAngles({-70.0f, 0.0f, 0.0f});
  AddLimbs(body, head, s);
  return model;
}

// Adds the gameplay components and the marker objects they refer to. The model must be finished by
// now, since its ragdoll switcher and its renderers are collected here.
void AddBehaviours(GameObject& root, GameObject& model, const CreatureSpec& s) {
  auto* p = root.AddComponent<HxPlayer>();
  p->tuning = s.tuning;
  p->canLimitEnemyArea = true;
  p->model = Ref<GameObject>(&model);
  p->terrainLayer = kDefaultLayerBit | LayerMask::GetMask("Terrain", "Water");
  p->enemyLayer = LayerMask::GetMask("Enemy");
  p->onlineEnemyLayer = LayerMask::GetMask("Enemy");
  p->ragdollSwitcher = Ref<RagdollSwitcher>(model.GetComponent<RagdollSwitcher>());

  const float h = s.capsuleHeight;
  const float r = s.capsuleRadius;
  // For a height of 2 and a radius of 0.5 the hand is at (0.3, 0.7, 0.7): to the side, low and
  // ahead of the capsule.
  p->throwHandTransform = Ref<GameObject>(&Child("ThrowHand", model, {r * 0.6f, h * 0.35f, r * 1.4f}));
  GameObject& face = Child("Face", model, {0.0f, h * 0.8f, r * 1.8f});
  p->faceTransform = Ref<GameObject>(&face);
  // A child of the face, so it moves with it, and inactive until something shows it.
  p->breathFireObj = Ref<GameObject>(&Child("BreathFire", face, {0.0f, 0.0f, r}, false));
  p->foodPickupLocation = Ref<GameObject>(&Child("FoodPickup", model, {0.0f, h * 0.7f, r * 2.0f}));
  // The drop point is a radius further ahead than the pickup point and close to the floor at a
  // fixed height.
  p->foodDropLocation = Ref<GameObject>(&Child("FoodDrop", model, {0.0f, 0.2f, r * 3.0f}));
  p->effectHitTarget = Ref<GameObject>(&Child("EffectHitTarget", model, {0.0f, h * 0.5f, 0.0f}));

  GameObject& check = Child("AttackCheckCollider", root, {0.0f, h * 0.5f, 0.0f});
  check.set_tag("AttackCheckCollider");
  check.set_layer(kPlayerLayer);
  auto* sense = check.AddComponent<SphereCollider>();
  // Twice the capsule's radius, so the sensor reaches past the creature's body on every side.
  sense->set_radius(r * 2.0f);
  sense->set_isTrigger(true);
  // A body of its own keeps what the sensor overlaps from reaching the creature's behaviours.
  check.AddComponent<Rigidbody>()->set_isKinematic(true);
  // This hangs on the root and not on the head bone, so animation of the bones does not shake it.
  Child("TargetHead", root, {0.0f, h * 0.85f, r * 1.2f});

  // Inactive parts are included. The effects holder hangs on the root, not the model, so its
  // renderers stay out of this list.
  for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>(true)) p->myRenderer.emplace_back(r);
  WireSpells(*p);

  auto* actions = root.AddComponent<PlayerActions>();
  // The player actions and the effects handler share this one smoke object, so showing or hiding
  // it through either affects both.
  GameObject& smoke = Child("FeetSmoke", root, {0.0f, 0.1f, 0.0f}, false);
  actions->smokeEffect = Ref<GameObject>(&smoke);
  actions->effectsHandler = Ref<EffectsHandler>(&AddCreatureEffects(root, smoke));
  root.AddComponent<OfflinePlayerController>();
}

}  // namespace

std::string PlayerTemplatePath(ReskinGameType variant) { return std::string(ReskinGameTypeName(variant)) + "/Player"; }

// The root comes first, then the model, then the behaviours that link the two. The target should
// be a bare object, since a second call would add the components again.
void BuildPlayerCreature(GameObject& root, ReskinGameType variant) {
  const CreatureSpec& s = CreatureSpecFor(variant);
  auto controller = Engine::Current().resources().Load<AnimatorController>(ControllerPath(variant));
  // Covers a creature built before its controller was registered; it then gets a controller of its
  // own.
  if (!controller) controller = BuildPlayerAnimator(s);
  AddRoot(root, s);
  GameObject& model = AddModel(root, s, controller);
  AddBehaviours(root, model, s);
}

void RegisterPlayerTemplates(Engine& engine) {
  // The name is set when no layer has it yet, so calling this again leaves the layer table alone.
  if (LayerMask::NameToLayer(kPlayerLayerName) < 0) LayerMask::SetLayerName(kPlayerLayer, kPlayerLayerName);
  for (int i = 0; i < kReskinGameTypeCount; ++i) {
    const auto variant = static_cast<ReskinGameType>(i);
    engine.resources().RegisterAsset<AnimatorController>(ControllerPath(variant), BuildPlayerAnimator(CreatureSpecFor(variant)));
    // The function runs later, when a creature is made, so it captures the variant by value; the
    // loop's own variable is gone by then.
    engine.resources().RegisterTemplate(
        PlayerTemplatePath(variant),
        Template{std::string(ReskinGameTypeName(variant)), Vector3::zero(), Quaternion::identity(),
                 [variant](GameObject& root) { BuildPlayerCreature(root, variant); }});
  }
}

}  // namespace wk::content
