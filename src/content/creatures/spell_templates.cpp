/*
 * Describes the creature's spells and effects as templates, whose functions add the components
 * when an object is made. Shared helpers make the glowing core, the steady trail and the single
 * burst, and a pair of colours tells one spell from another. Balls are bodies that wait to be
 * thrown, while shots are trigger volumes that physics does not move. The entry points at the end
 * hand the templates to the player and build the effects holder that stays on the creature.
 */
#include "content/creatures/spell_templates.h"

#include <string>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/primitive_mesh.h"
#include "platform/scene/game_object.h"
#include "player/effects_handler.h"
#include "player/hx_player.h"
#include "player/magic_ball.h"
#include "player/propeller.h"
#include "player/shoot_particle_effect.h"

namespace wk::content {
namespace {

// A thrown ball of mass 2 leaves the hand at (0, 8, 10) units per second in the creature's frame
// and lands some 17 units ahead.
constexpr float kBallMass = 2.0f;
// Used both as the edge of the ball's hit box and as the diameter of its core, so what is seen and
// what collides stay the same size.
constexpr float kBallSize = 0.5f;
// The projectiles start at the creature's face; their hit box reaches from just above it to the
// ground below.
const Vector3 kShotHitSize{0.8f, 2.4f, 0.8f};
// With a height of 2.4 and the centre at -0.9, the box spans from 2.1 below the projectile's
// origin to 0.3 above it. Change the size and the centre together.
const Vector3 kShotHitCentre{0.0f, -0.9f, 0.0f};

// The core colours the solid sphere and the faded end of the particles; the glow is the colour the
// particles start with.
struct Look {
  Color core;
  Color glow;
};

constexpr Look kFire{{1.0f, 0.45f, 0.1f, 1.0f}, {1.0f, 0.8f, 0.2f, 1.0f}};
constexpr Look kIce{{0.6f, 0.85f, 1.0f, 1.0f}, {0.85f, 0.95f, 1.0f, 1.0f}};
constexpr Look kPlasma{{0.3f, 0.5f, 1.0f, 1.0f}, {0.7f, 0.4f, 1.0f, 1.0f}};
constexpr Look kPoison{{0.35f, 0.85f, 0.2f, 1.0f}, {0.6f, 1.0f, 0.3f, 1.0f}};
constexpr Look kSpark{{1.0f, 1.0f, 0.75f, 1.0f}, {0.6f, 0.8f, 1.0f, 1.0f}};

GameObject& Child(const char* name, GameObject& parent, bool active = true) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->SetActive(active);
  return *go;
}

// Scales the object itself, so use it on a visual child: on a root it would scale the hit box as
// well. The unlit material keeps the colour the same in dark places.
void Glow(GameObject& go, const std::string& name, float diameter, Color color) {
  go.transform().SetLocalScale(Vector3::one() * diameter);
  go.AddComponent<MeshFilter>(PrimitiveMesh::Sphere());
  auto* r = go.AddComponent<MeshRenderer>(std::make_shared<Material>(name, color, ShaderKind::kUnlit));
  r->castShadows = false;
}

// A stream of particles while the object is shown.
ParticleEffect& Trail(GameObject& go, const Look& look, float rate) {
  // Particles alive at once are about the rate times the lifetime: 40 a second for 0.4 seconds
  // gives 16, and the lightning's 120 gives 48, still under the limit of 60. A rate above 150
  // would reach it.
  auto* fx = go.AddComponent<ParticleEffect>();
  fx->emissionRate = rate;
  fx->startLifetime = 0.4f;
  fx->startSpeed = 0.5f;
  fx->startSize = 0.25f;
  fx->endSize = 0.05f;
  fx->startColor = look.glow;
  // The same colour with zero alpha, so particles fade out instead of vanishing at once.
  fx->endColor = Color(look.core.r, look.core.g, look.core.b, 0.0f);
  fx->spreadAngle = 180.0f;
  fx->maxParticles = 60;
  return *fx;
}

// One burst each time the object is shown (its Play restarts it).
ParticleEffect& Burst(GameObject& go, const Look& look, int particles, float speed) {
  auto* fx = go.AddComponent<ParticleEffect>();
  fx->loop = false;
  fx->duration = 0.25f;
  // Spreads the wanted number over the burst: 120 particles in 0.25 seconds need a rate of 480 a
  // second.
  fx->emissionRate = static_cast<float>(particles) / fx->duration;
  fx->startLifetime = 0.6f;
  fx->startSpeed = speed;
  fx->startSize = 0.35f;
  fx->endSize = 0.05f;
  fx->startColor = look.glow;
  fx->endColor = Color(look.core.r, look.core.g, look.core.b, 0.0f);
  fx->spreadAngle = 180.0f;
  // The particles outlive the emission, 0.6 against 0.25 seconds, so the whole burst is alive
  // together and the limit must be no lower than its count.
  fx->maxParticles = particles;
  return *fx;
}

// Shared by the fire and ice balls. The function keeps the name as a bare pointer and runs later,
// so pass a string literal or other text that lives as long as the template.
Template BallTemplate(const char* name, Look look) {
  return Template{name, Vector3::zero(), Quaternion::identity(), [name, look](GameObject& root) {
                    auto* rb = root.AddComponent<Rigidbody>();
                    rb->set_mass(kBallMass);
                    // Together with the disabled box this lets the ball be carried without falling
                    // or bumping into the creature; the throw has to undo both.
                    rb->set_isKinematic(true);
                    rb->set_constraints(RigidbodyConstraints::kFreezeRotation);
                    auto* box = root.AddComponent<BoxCollider>();
                    box->set_size(Vector3::one() * kBallSize);
                    box->set_enabled(false);
                    auto* ball = root.AddComponent<MagicBall>();
                    GameObject& flying = Child("FireballEffect", root);
                    Glow(flying, std::string(name) + "Core", kBallSize, look.core);
                    Trail(flying, look, 40.0f);
                    // Hidden from the start, because the burst plays when its object is shown.
                    GameObject& explosion = Child("ExplosionEffect", root, false);
                    Burst(explosion, look, 120, 6.0f);
                    ball->fireballEffect = Ref<GameObject>(&flying);
                    ball->explosionEffect = Ref<GameObject>(&explosion);
                  }};
}

// Here the burst sits on the root, which starts active, so it plays as soon as the object is made.
Template HitTemplate(std::string name, Look look) {
  return Template{std::move(name), Vector3::zero(), Quaternion::identity(),
                  [look](GameObject& root) { Burst(root, look, 40, 3.0f); }};
}

// Shared by the plasma and poison shots. The root carries the hit box and the visual is a child,
// so the core's scale of 0.4 does not shrink the box.
Template ShotTemplate(const char* name, Look look) {
  return Template{name, Vector3::zero(), Quaternion::identity(), [name, look](GameObject& root) {
                    auto* rb = root.AddComponent<Rigidbody>();
                    rb->set_isKinematic(true);
                    rb->set_useGravity(false);
                    auto* hitBox = root.AddComponent<BoxCollider>();
                    hitBox->set_size(kShotHitSize);
                    hitBox->set_center(kShotHitCentre);
                    // A trigger reports what it overlaps without pushing it, so the shot is not
                    // stopped or deflected by what it meets.
                    hitBox->set_isTrigger(true);
                    auto* shot = root.AddComponent<ShootParticleEffect>();
                    GameObject& visual = Child("Effect", root);
                    Glow(visual, std::string(name) + "Core", 0.4f, look.core);
                    Trail(visual, look, 50.0f);
                    shot->effectChildTransform = Ref<GameObject>(&visual);
                    // Kept as a template and not as a child, so the burst is an object apart from
                    // the shot.
                    shot->explosionEffect = HitTemplate(std::string(name) + "Hit", look);
                  }};
}

}  // namespace

Template FireballTemplate() { return BallTemplate("Fireball", kFire); }
Template IceBallTemplate() { return BallTemplate("IceBall", kIce); }
Template PlasmaTemplate() { return ShotTemplate("PlasmaShot", kPlasma); }
Template PoisonTemplate() { return ShotTemplate("PoisonShot", kPoison); }

Template LightningVisualTemplate() {
  return Template{"Lightning", Vector3::zero(), Quaternion::identity(), [](GameObject& root) {
                    root.AddComponent<Propeller>();
                    // Starts from the common trail and then raises the speed from 0.5 to 3, so the
                    // sparks fly outwards instead of hanging around the bolt.
                    Trail(root, kSpark, 120.0f).startSpeed = 3.0f;
                    GameObject& bolt = Child("Bolt", root);
                    Glow(bolt, "LightningCore", 0.6f, kSpark.core);
                  }};
}

// Makes a new material on each call, so changing one creature's copy leaves the others as they
// are.
std::shared_ptr<Material> InvincibilityMaterial() {
  return std::make_shared<Material>("Invincibility", Color(1.0f, 0.85f, 0.25f, 1.0f), ShaderKind::kUnlit);
}

// The two launch flashes are built at once and wait hidden under the holder, while the lightning
// is stored as a template to be made when needed. The smoke object belongs to the caller's tree
// and is referred to, not moved.
EffectsHandler& AddCreatureEffects(GameObject& root, GameObject& feetSmoke) {
  GameObject& holder = Child("Effects", root);
  auto* fx = holder.AddComponent<EffectsHandler>();
  fx->smokeEffect = Ref<GameObject>(&feetSmoke);
  GameObject& plasma = Child("PlasmaLaunch", holder, false);
  Burst(plasma, kPlasma, 30, 2.0f);
  GameObject& poison = Child("PoisonLaunch", holder, false);
  Burst(poison, kPoison, 30, 2.0f);
  fx->plasmaLaunchEffect = Ref<GameObject>(&plasma);
  fx->poisonLaunchEffect = Ref<GameObject>(&poison);
  fx->thunderEffect = LightningVisualTemplate();
  return *fx;
}

// Fills in the player's templates and material; it builds no scene objects, so it can run before
// or after the effects holder is added.
void WireSpells(HxPlayer& p) {
  p.fireballTemplate = FireballTemplate();
  p.iceBallTemplate = IceBallTemplate();
  p.plasmaTemplate = PlasmaTemplate();
  p.poisonTemplate = PoisonTemplate();
  p.invincibilityMat = InvincibilityMaterial();
}

}  // namespace wk::content
