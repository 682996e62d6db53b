// Ray, line, sphere-cast and overlap queries: masks, triggers, starting inside, hit data.
#include <memory>

#include "physics_fixture.h"
#include "platform/physics/mesh_collider.h"

namespace wk {
namespace {

using test::PhysicsTest;

// Builds small static scenes and fires the static Physics queries at them, comparing the collider
// names, distances, points and normals that come back with values worked out from the box sizes.
// Queries go to the world of the current engine, so the scene has to be in place before the call,
// but no simulation step is needed; only the test about moved transforms runs one. Several tests
// share one row of boxes along +x, whose creation order differs from its order in space, so that
// sorting by distance and listing by creation give different answers. Parameterized suites repeat
// a query over masks and collider shapes.
class QueryTest : public PhysicsTest {
 protected:
  // Along +x from the origin: a trigger at 2, box "near" (layer 8) at 4, box "far" (layer 9) at 6,
  // and an "Ignore Raycast" box at 1.
  void Lane() {
    // Front faces met from the origin are unseen 0.75, zone 1.5, near 3.5 and far 5.5. Changing a
    // size or position here shifts the limits used by the line and overlap tests.
    Trigger("zone", {2, 0, 0}, {1, 1, 1});
    Box("near", {4, 0, 0}, {1, 1, 1}, false)->set_layer(8);
    Box("far", {6, 0, 0}, {1, 1, 1}, false)->set_layer(9);
    Box("unseen", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, false)->set_layer(Physics::kIgnoreRaycastLayer);
  }
  static std::string NameOf(const RaycastHit& hit) { return hit.collider ? hit.collider->name() : "nothing"; }
};

// One mask and trigger rule with the name of the collider that should be hit first, or "nothing"
// for a miss.
struct MaskCase {
  const char* name;
  int mask;
  QueryTriggerInteraction triggers;
  const char* expected;
};

class RaycastMaskTest : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTest, NearestHitAmongTheLayersAsked) {
  const MaskCase& c = GetParam();
  Lane();
  RaycastHit hit;
  const bool any = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, c.mask, c.triggers);
  // The conditional yields a std::string, so the comparison with the expected C string is by text
  // and not by pointer.
  EXPECT_EQ(any ? NameOf(hit) : "nothing", c.expected);
  // The overload without hit data has to agree with the one that fills it in.
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, c.mask, c.triggers), any);
}

// Masks hold one bit per layer: 1 << 9 admits "far" and passes through "near" on layer 8. The
// names become part of the test names, where GoogleTest accepts no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastMaskTest,
    ::testing::Values(MaskCase{"DefaultSkipsTriggersAndIgnoreRaycast", Physics::kDefaultRaycastLayers,
                               QueryTriggerInteraction::kIgnore, "near"},
                      MaskCase{"TriggersWhenAsked", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::kCollide, "zone"},
                      MaskCase{"OnlyLayerNine", 1 << 9, QueryTriggerInteraction::kIgnore, "far"},
                      MaskCase{"AllLayers", Physics::kAllLayers, QueryTriggerInteraction::kIgnore, "unseen"},
                      MaskCase{"NoLayers", 0, QueryTriggerInteraction::kCollide, "nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

// The collider sits on a child while the rigidbody sits on the root, so the hit must name the
// child's collider but the root's body and transform. The box is centred at z = 5 with half size
// 1, which puts its front face at z = 4.
TEST_F(QueryTest, HitReportsPointNormalDistanceAndTheBody) {
  GameObject* root = engine.CreateGameObject("root");
  root->transform().SetPosition({0, 0, 5});
  auto* rb = root->AddComponent<Rigidbody>();
  rb->set_isKinematic(true);
  GameObject* part = engine.CreateGameObject("part", &root->transform());
  part->AddComponent<BoxCollider>()->set_size({2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 10}, hit));  // direction need not be unit length
  // Distance is in world units: 4, not the 0.4 that would result from counting in lengths of the
  // direction vector.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.collider, part->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.transform, &root->transform());
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f)) << "short of the box";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0})) << "no direction, no hit";
}

struct InsideCase {
  const char* name;
  ColliderShape shape;
};

class StartInsideTest : public QueryTest, public ::testing::WithParamInterface<InsideCase> {};

// The start lies 0.2 and 0.1 off the centre, well within the 1.5 half size or radius, so the first
// hit must be the box behind it. The same collider is then hit from x = -5, which shows that it
// was skipped because of where the ray began and not because it was absent.
TEST_P(StartInsideTest, ARayFromInsideAColliderPassesOutOfIt) {
  GameObject* around = engine.CreateGameObject("around");
  switch (GetParam().shape) {
    case ColliderShape::kBox: around->AddComponent<BoxCollider>()->set_size({3, 3, 3}); break;
    case ColliderShape::kSphere: around->AddComponent<SphereCollider>()->set_radius(1.5f); break;
    case ColliderShape::kCapsule: around->AddComponent<CapsuleCollider>()->set_radius(1.5f); break;
    // A shape without a case ends the test here instead of running it without a surrounding
    // collider.
    default: FAIL();
  }
  Box("beyond", {5, 0, 0}, {1, 1, 1}, false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.2f, 0.1f, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(NameOf(hit), "beyond");
  ASSERT_TRUE(Physics::Raycast({-5, 0.1f, 0}, {1, 0, 0}, hit)) << "from outside it is hit";
  EXPECT_EQ(NameOf(hit), "around");
  EXPECT_EQ(Physics::RaycastAll({0.2f, 0.1f, 0}, {1, 0, 0}).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, StartInsideTest,
                         ::testing::Values(InsideCase{"Box", ColliderShape::kBox}, InsideCase{"Sphere", ColliderShape::kSphere},
                                           InsideCase{"Capsule", ColliderShape::kCapsule}),
                         [](const auto& info) { return std::string(info.param.name); });

// Creation order is zone, near, far, unseen, so the expected list can only come from sorting by
// distance. Asking for all layers and for triggers brings in the two that default queries skip.
TEST_F(QueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
  Lane();
  std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, Physics::kAllLayers, QueryTriggerInteraction::kCollide);
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(NameOf(h));
  EXPECT_EQ(names, (std::vector<std::string>{"unseen", "zone", "near", "far"}));
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
}

// The near box begins at x = 3.5, so an end at 3.4 falls short and one at 3.6 reaches it. The
// trigger and the ignored box lie on the way but are left out by default. From x = 10 the far box
// comes first, at its face x = 6.5.
TEST_F(QueryTest, LinecastStopsAtItsEnd) {
  Lane();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {3.4f, 0, 0}));
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {3.6f, 0, 0}, hit));
  EXPECT_EQ(NameOf(hit), "near");
  ASSERT_TRUE(Physics::Linecast({10, 0, 0}, {0, 0, 0}, hit)) << "either way along the line";
  EXPECT_EQ(NameOf(hit), "far");
}

TEST_F(QueryTest, QueriesSeeTransformsMovedByCodeAtOnce) {
  GameObject* box = Box("box", {0, 0, 5}, {1, 1, 1}, false);
  GameObject* body = Box("body", {0, 3, 5}, {1, 1, 1}, true);
  body->GetComponent<Rigidbody>()->set_useGravity(false);
  // The step lets the simulation run with both objects at their old places. No step follows the
  // moves below, so the queries themselves must pick up the new positions, for the static box and
  // the rigidbody alike.
  Steps(1);
  box->transform().SetPosition({0, 10, 5});
  body->transform().SetPosition({0, 20, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit), "box");
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit), "body");
}

// Overlap results follow creation order, not distance: the last list puts "near" before "enemy"
// although the enemy is closer to the origin. The default mask here also includes the Ignore
// Raycast layer, unlike that of the ray queries, which is why "unseen" is found.
TEST_F(QueryTest, OverlapSphereFindsTouchingCollidersByLayerAndTriggerRule) {
  Lane();
  GameObject* enemy = Box("enemy", {0, 0, 3}, {1, 1, 1}, true);
  enemy->set_layer(8);
  enemy->GetComponent<Rigidbody>()->set_isKinematic(true);
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->name());
    return out;
  };
  // The sphere covers x from 0 to 4, so it reaches "near" at 3.5 but not "far" at 5.5.
  EXPECT_EQ(names(Physics::OverlapSphere({2, 0, 0}, 2.0f)), (std::vector<std::string>{"near", "unseen"}))
      << "in the order they joined; the trigger only when asked";
  EXPECT_EQ(names(Physics::OverlapSphere({2, 0, 0}, 2.0f, Physics::kAllLayers, QueryTriggerInteraction::kCollide)),
            (std::vector<std::string>{"zone", "near", "unseen"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 5.0f, 1 << 8)), (std::vector<std::string>{"near", "enemy"}));
  EXPECT_TRUE(names(Physics::OverlapSphere({0, 0, 0}, 0.2f)).empty());
  // The box face is at z = 0.5; a unit sphere centred at z = 1.4 reaches down to 0.4, one at 1.6
  // only to 0.6.
  EXPECT_TRUE(Physics::CheckSphere({4, 0, 1.4f}, 1.0f)) << "the sphere reaches the box";
  EXPECT_FALSE(Physics::CheckSphere({4, 0, 1.6f}, 1.0f)) << "just short of it";
  EXPECT_THROW(Physics::OverlapSphere({0, 0, 0}, -1.0f), std::invalid_argument);
}

// Both colliders belong to one kinematic body but sit on different layers. Masks must be tested
// against the layer of the collider's own object, otherwise the arm would be found through the
// root's layer 0.
TEST_F(QueryTest, OverlapSphereTellsTheChildCollidersOfABodyApart) {
  GameObject* root = Box("root", {0, 0, 0}, {1, 1, 1}, true);
  root->GetComponent<Rigidbody>()->set_isKinematic(true);
  GameObject* arm = engine.CreateGameObject("arm", &root->transform());
  arm->transform().SetLocalPosition({3, 0, 0});
  arm->AddComponent<SphereCollider>();
  arm->set_layer(8);
  std::vector<Collider*> found = Physics::OverlapSphere({3, 0, 0}, 0.7f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->name(), "arm");
  EXPECT_TRUE(Physics::OverlapSphere({3, 0, 0}, 0.7f, 1 << 0).empty()) << "the arm is on layer 8, the root on 0";
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 10, 1 << 0));
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 10, 1 << 8));
  EXPECT_EQ(NameOf(hit), "arm");
}

// The sphere overlaps "around" at the start, so that box is passed over. The wall's face is at 10
// - 0.5 = 9.5, and the centre stops one radius earlier, at 8.5; the reported distance is the
// centre's travel, while the point lies on the wall.
TEST_F(QueryTest, SphereCastTravelsToTheFirstColliderAheadButNotOneItStartsIn) {
  Box("wall", {0, 0, 10}, {4, 4, 1}, false);
  Box("around", {0, 0, 0}, {1, 1, 1}, false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit), "wall");
  EXPECT_NEAR(hit.distance, 8.5f, 0.02f) << "the sphere's surface meets the wall's face at z = 9.5";
  EXPECT_NEAR(hit.point.z, 9.5f, 0.02f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-2f);
  // The wall ends at x = 2, and a unit sphere centred at 2.5 extends down to 1.5.
  ASSERT_TRUE(Physics::SphereCast({2.5f, 0, 0}, 1.0f, {0, 0, 1}, hit)) << "a ray from here would miss; the sphere grazes it";
  EXPECT_FALSE(Physics::Raycast({2.5f, 0, 0}, {0, 0, 1}));
  // The limit applies to the centre's travel, and 5 is less than the 8.5 needed.
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, hit, 5.0f));
}

TEST_F(QueryTest, MeshCollidersAreHitFromTheFrontOnly) {
  // One quad in the plane z = 5 facing -z (towards the origin), wound clockwise seen from there.
  auto quad = std::make_shared<TriangleMesh>();
  // Vertex order decides which side is solid; reversing the triangles would turn the front face
  // away from the origin.
  quad->vertices = {{-1, -1, 5}, {-1, 1, 5}, {1, 1, 5}, {1, -1, 5}};
  quad->triangles = {0, 1, 2, 0, 2, 3};
  GameObject* wall = engine.CreateGameObject("wall");
  wall->AddComponent<MeshCollider>()->set_mesh(quad);
  RaycastHit hit;
  // The point (0.2, 0.3) lies off the diagonal shared by the two triangles, inside the first.
  ASSERT_TRUE(Physics::Raycast({0.2f, 0.3f, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0.2f, 0.3f, 10}, {0, 0, -1})) << "the back face lets rays through";

  auto bad = std::make_shared<TriangleMesh>();
  bad->vertices = {{0, 0, 0}};
  // Index 1 is out of range for a mesh with a single vertex. The check must come before the swap
  // for the earlier mesh to survive.
  bad->triangles = {0, 0, 1};
  EXPECT_THROW(wall->GetComponent<MeshCollider>()->set_mesh(bad), std::invalid_argument);
  EXPECT_EQ(wall->GetComponent<MeshCollider>()->mesh(), quad) << "the old mesh stays";
}

// The input checks run while the fixture's world is current. Once the bare engine takes over,
// queries report no hit or an empty list, whereas changing a layer rule throws because there is no
// world to hold it.
TEST_F(QueryTest, BadQueryInputIsRejectedAndNoWorldFindsNothing) {
  EXPECT_THROW(Physics::Raycast({NAN, 0, 0}, {1, 0, 0}), std::invalid_argument);
  EXPECT_THROW(Physics::Raycast({0, 0, 0}, {1, 0, 0}, -1.0f), std::invalid_argument);
  RaycastHit hit;
  EXPECT_THROW(Physics::SphereCast({0, 0, 0}, -1.0f, {1, 0, 0}, hit), std::invalid_argument);
  Engine bare;  // current while it lives, and without a PhysicsWorld
  EXPECT_EQ(Physics::world(), nullptr);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f).empty());
  EXPECT_THROW(Physics::IgnoreLayerCollision(1, 2), std::logic_error);
}

}  // namespace
}  // namespace wk
