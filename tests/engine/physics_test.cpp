// Ray and line queries, run alike on the brute-force reference, the Embree world and the
// engine's own bounding-volume hierarchy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/physics/background_world.hpp"
#include "engine/physics/bvh_world.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
namespace {

// As a distance limit this means no limit.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Takes three indices per triangle. The bounds are computed last, from the positions just moved
// in. Indices are not checked here, which lets a case pass in a broken mesh on purpose.
MeshPtr make_mesh(std::vector<Vec3> positions, std::vector<uint32_t> indices) {
    auto m = std::make_shared<Mesh>();
    m->positions = std::move(positions);
    m->indices = std::move(indices);
    m->recompute_bounds();
    return m;
}

// 2 m square in the mesh's z = 0 plane.
MeshPtr quad_mesh() { return make_mesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 2, 0, 2, 3}); }

// 2 m square in the plane x + z = 0 (normal along (1, 0, 1)).
MeshPtr tilted_quad_mesh() { return make_mesh({{-1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, 1}}, {0, 1, 2, 0, 2, 3}); }

// 1 m cube around the origin.
MeshPtr box_mesh() {
    std::vector<Vec3> p;
    // The bits of i pick the sign of x, y and z: corner 5 (binary 101) is (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i) p.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // Two triangles for each of the six faces, 36 indices in all.
    return make_mesh(p, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                         2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
}

Mat4 at(Vec3 p) { return Mat4::trs(p, Quat::identity(), {1, 1, 1}); }
Mat4 at(Vec3 p, Vec3 scale) { return Mat4::trs(p, Quat::identity(), scale); }

// One implementation under test. The name becomes part of the test names, so it has to keep to
// letters, digits and underscores.
struct Backend {
    const char* name;
    std::unique_ptr<PhysicsWorld> (*make)();
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Failures then show the name instead of raw bytes.
void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }
// Each entry here runs every case below, so a new implementation needs only one more line.
const Backend kBackends[] = {
    {"brute_force", make_brute_force_world}, {"embree", make_default_physics_world}, {"bvh", make_bvh_world}};

using Ids = std::vector<ColliderId>;

// One query on a world set up by `setup`. A line case casts from `from` to `to`; a ray case
// casts from `from` along `to` (normalised) up to `max_distance`. `expect` indexes the ids
// that `setup` returns, or is -1 for a miss; a zero `normal` is not checked.
struct Case {
    // Goes into the test name after the backend's, so it must be unique among the cases and a
    // valid identifier part.
    const char* name;
    // Returns the ids in the order of adding, including those it removed again, so that `expect`
    // keeps its meaning.
    std::function<Ids(PhysicsWorld&)> setup;
    Vec3 from;
    Vec3 to;
    // Read for ray cases only; a line is limited by its own end point.
    float max_distance = kInf;
    bool line = false;
    int expect = -1;
    float distance = 0;
    Vec3 normal{};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Forces the world to take in everything so far, so that later changes go through an update.
void settle(const PhysicsWorld& w) { (void)w.raycast({{0, 0, -100}, {0, 0, 1}}); }

// Colliders well away from every test ray, so that the world's tree has inner boxes a stale
// entry could hide behind.
Ids with_crowd(PhysicsWorld& w, Ids ids) {
    // Six columns from x = -25 to 25 in rows at y = 20 and y = -20. Each spot is used twice: i = 0
    // and i = 6 both land on (-25, 20, 5), so the tree also has to cope with coinciding boxes.
    for (int i = 0; i < 24; ++i)
        ids.push_back(w.add(quad_mesh(), at({float(i % 6) * 10 - 25, i < 12 ? 20.0f : -20.0f, 5})));
    // The crowd is appended, so the caller's own colliders keep their indices from 0.
    return ids;
}

// Quads at z = 1, 2, ... 8 in front of the origin.
Ids eight_quads(PhysicsWorld& w) {
    Ids ids;
    // The quad at index n lies at z = n + 1, so in the cases below an expected index of 4 goes
    // with a distance of 5.
    for (int i = 1; i <= 8; ++i) ids.push_back(w.add(quad_mesh(), at({0, 0, float(i)})));
    return ids;
}

// Braced lists are evaluated left to right, so index 0 is surely the near quad at z = 3 and index
// 1 the far one at z = 6.
Ids two_quads(PhysicsWorld& w) { return {w.add(quad_mesh(), at({0, 0, 3})), w.add(quad_mesh(), at({0, 0, 6}))}; }

const Vec3 kOrigin{0, 0, 0}, kForward{0, 0, 1}, kBack{0, 0, -1};
// Normals are reported on the side the ray comes from, whichever way the triangle is wound, so a
// forward ray meets a flat quad with this one.
const Vec3 kFacingRay{0, 0, -1};

const Case kCases[] = {
    // Hits and misses.
    {.name = "front_face",
     .setup =
         [](PhysicsWorld& w) {
             // The plainest hit. The same quad is met from its other side in the next case, and
             // there the expected normal flips to +z.
             return Ids{w.add(quad_mesh(), at({0, 0, 5}))};
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 0,
     .distance = 5,
     .normal = kFacingRay},
    {.name = "back_face",
     .setup =
         [](PhysicsWorld& w) {
             return Ids{w.add(quad_mesh(), at({0, 0, -5}))};
         },
     .from = kOrigin,
     .to = kBack,
     .expect = 0,
     .distance = 5,
     .normal = {0, 0, 1}},
    {.name = "oblique",
     .setup =
         [](PhysicsWorld& w) {
             // Distance runs along the ray, not along z: the direction (0.1, 0, 1) has length
             // 1.0049876, and 5 times that is 5.0249378.
             return Ids{w.add(quad_mesh(), at({0, 0, 5}))};
         },
     .from = kOrigin,
     .to = {0.1f, 0, 1},
     .expect = 0,
     .distance = 5.0249378f,
     .normal = kFacingRay},
    {.name = "beside",
     .setup =
         [](PhysicsWorld& w) {
             // The quad reaches to x = 1, and the ray passes at x = 1.5.
             return Ids{w.add(quad_mesh(), at({0, 0, 5}))};
         },
     .from = {1.5f, 0, 0},
     .to = kForward},
    {.name = "behind_the_origin",
     .setup =
         [](PhysicsWorld& w) {
             // The ray's line would cross this quad at -5, which is behind its start and so no
             // hit.
             return Ids{w.add(quad_mesh(), at({0, 0, -5}))};
         },
     .from = kOrigin,
     .to = kForward},
    {.name = "empty_world", .setup = [](PhysicsWorld&) { return Ids{}; }, .from = kOrigin, .to = kForward},
    {.name = "from_inside_a_box",
     .setup =
         [](PhysicsWorld& w) {
             // The cube spans z = 4.5 to 5.5, so a ray from its centre meets the far wall after
             // 0.5. The normal points inward, back at the ray.
             return Ids{w.add(box_mesh(), at({0, 0, 5}))};
         },
     .from = {0, 0, 5},
     .to = kForward,
     .expect = 0,
     .distance = 0.5f,
     .normal = kFacingRay},
    {.name = "empty_and_null_meshes_never_hit",
     .setup =
         [](PhysicsWorld& w) {
             // Meshes without triangles still use up an id each, which is why the quad is expected
             // at index 2.
             return Ids{w.add(make_mesh({}, {}), at({0, 0, 1})), w.add(nullptr, at({0, 0, 2})),
                        w.add(quad_mesh(), at({0, 0, 5}))};
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 2,
     .distance = 5},
    {.name = "out_of_range_triangles_skipped",
     .setup =
         [](PhysicsWorld& w) {
             // The first triangle names vertex 7 of four. The ray at (0.5, -0.5) passes only
             // through the last triangle, so the case fails if a bad triangle makes the world drop
             // the ones after it.
             auto bad = make_mesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 7, 0, 2, 3, 0, 1, 2});
             return Ids{w.add(bad, at({0, 0, 2})), w.add(quad_mesh(), at({0, 0, 5}))};
         },
     .from = {0.5f, -0.5f, 0},
     .to = kForward,
     .expect = 0,
     .distance = 2},

    // The nearest of overlapping meshes, whatever the order they were added in.
    {.name = "nearest_added_last",
     .setup =
         [](PhysicsWorld& w) {
             // The front faces lie at 4.8 and 4.5 and the boxes overlap by 0.7, so their bounds
             // alone do not settle which is hit first.
             return Ids{w.add(box_mesh(), at({0, 0, 5.3f})), w.add(box_mesh(), at({0, 0, 5}))};
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 1,
     .distance = 4.5f,
     .normal = kFacingRay},
    {.name = "nearest_added_first",
     .setup =
         [](PhysicsWorld& w) {
             // The same two boxes the other way round; an answer that depended on the order of
             // adding would pass only one of the two cases.
             return Ids{w.add(box_mesh(), at({0, 0, 5})), w.add(box_mesh(), at({0, 0, 5.3f}))};
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 0,
     .distance = 4.5f,
     .normal = kFacingRay},

    // Switching colliders off and on.
    {.name = "disabled_is_ignored",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = two_quads(w);
             // Switched off before any query, so the collider is already off when the world first
             // takes it in.
             w.set_enabled(ids[0], false);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 1,
     .distance = 6},
    {.name = "disabled_after_a_query",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = two_quads(w);
             // With the query in between, the switch has to reach a world that already holds the
             // collider as enabled.
             settle(w);
             w.set_enabled(ids[0], false);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 1,
     .distance = 6},
    {.name = "all_disabled",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = two_quads(w);
             settle(w);
             // Leaves a world that holds colliders but nothing to hit, unlike the empty world
             // above.
             for (ColliderId id : ids) w.set_enabled(id, false);
             return ids;
         },
     .from = kOrigin,
     .to = kForward},
    {.name = "re_enabled",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = two_quads(w);
             w.set_enabled(ids[0], false);
             // The world takes in its colliders while the near one is off, so switching it on has
             // to bring in something that query could not see.
             settle(w);
             w.set_enabled(ids[0], true);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 0,
     .distance = 3},
    {.name = "disabled_twice_enabled_once",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = two_quads(w);
             w.set_enabled(ids[0], false);
             // Enabled is a flag, not a count: one switch on undoes both switches off.
             w.set_enabled(ids[0], false);
             w.set_enabled(ids[0], true);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 0,
     .distance = 3},

    // Most colliders switched off at once, as hiding all but a few parts does.
    {.name = "all_but_one_switched_off",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = eight_quads(w);
             settle(w);
             // Index 4 is skipped and stays on, the quad at z = 5, behind four hidden ones.
             for (int i : {0, 1, 2, 3, 5, 6, 7}) w.set_enabled(ids[i], false);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 4,
     .distance = 5},
    {.name = "one_more_switched_on",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = eight_quads(w);
             settle(w);
             for (int i : {0, 1, 2, 3, 5, 6, 7}) w.set_enabled(ids[i], false);
             settle(w);
             // The quad at z = 3 comes back in front of the one at z = 5 after a query has seen
             // only the latter.
             w.set_enabled(ids[2], true);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 2,
     .distance = 3},
    {.name = "all_switched_back_on",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = eight_quads(w);
             settle(w);
             for (int i : {0, 1, 2, 3, 5, 6, 7}) w.set_enabled(ids[i], false);
             settle(w);
             // Includes index 4, which was on all along; switching on what is already on must
             // change nothing.
             for (ColliderId id : ids) w.set_enabled(id, true);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 0,
     .distance = 1},
    {.name = "switched_off_after_all_back_on",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = eight_quads(w);
             settle(w);
             for (int i : {0, 1, 2, 3, 5, 6, 7}) w.set_enabled(ids[i], false);
             settle(w);
             for (ColliderId id : ids) w.set_enabled(id, true);
             settle(w);
             // A different set from the first round: index 5 was off then and must answer now, so
             // a leftover of the earlier set would show.
             for (int i : {0, 1, 2, 3, 4}) w.set_enabled(ids[i], false);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 5,
     .distance = 6},
    {.name = "moved_while_most_are_off",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = eight_quads(w);
             settle(w);
             for (int i : {0, 1, 2, 3, 5, 6, 7}) w.set_enabled(ids[i], false);
             settle(w);
             // Moves the only quad that is on. It has to stay at z = 0.5 once the others return,
             // where it beats the quad at z = 1.
             w.set_transform(ids[4], at({0, 0, 0.5f}));
             settle(w);
             for (ColliderId id : ids) w.set_enabled(id, true);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 4,
     .distance = 0.5f},
    {.name = "removed_while_most_are_off",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = eight_quads(w);
             settle(w);
             // Indices 4 and 7 both stay on, so removing 4 leaves exactly one quad to find, at z =
             // 8.
             for (int i : {0, 1, 2, 3, 5, 6}) w.set_enabled(ids[i], false);
             settle(w);
             w.remove(ids[4]);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 7,
     .distance = 8},

    // Moving colliders.
    {.name = "moved_further",
     .setup =
         [](PhysicsWorld& w) {
             // The argument is evaluated before the crowd is added, so the quad on the ray is
             // index 0.
             Ids ids = with_crowd(w, {w.add(quad_mesh(), at({0, 0, 3}))});
             settle(w);
             // Both the old place at z = 3 and the new one lie on the ray, so a world that kept
             // the old one would report the wrong distance.
             w.set_transform(ids[0], at({0, 0, 8}));
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 0,
     .distance = 8},
    {.name = "moved_out_of_the_ray",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = with_crowd(w, {w.add(quad_mesh(), at({0, 0, 3}))});
             settle(w);
             // The quad now spans x = 4 to 6, and its old place must no longer answer.
             w.set_transform(ids[0], at({5, 0, 3}));
             return ids;
         },
     .from = kOrigin,
     .to = kForward},
    {.name = "moved_into_the_ray",
     .setup =
         [](PhysicsWorld& w) {
             // Starts outside the crowd's own extent, so bounds taken before the move do not lead
             // the ray to where it ends up.
             Ids ids = with_crowd(w, {w.add(quad_mesh(), at({50, 0, 3}))});
             settle(w);
             w.set_transform(ids[0], at({0, 0, 3}));
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 0,
     .distance = 3},
    {.name = "moved_while_disabled",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = two_quads(w);
             w.set_enabled(ids[1], false);
             settle(w);
             // A move made while the collider is off still counts: it goes from behind the other
             // quad to in front of it.
             w.set_transform(ids[1], at({0, 0, 1}));
             w.set_enabled(ids[1], true);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 1,
     .distance = 1},

    // Scaled and rotated instances: distances and normals in world space.
    {.name = "uniform_scale",
     .setup =
         [](PhysicsWorld& w) {
             // Half the side is 0.5 times 4, so the front face is at 10 - 2 = 8. A distance
             // measured in the mesh's own space would come out as 2.
             return Ids{w.add(box_mesh(), at({0, 0, 10}, {4, 4, 4}))};
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 0,
     .distance = 8,
     .normal = kFacingRay},
    // Yaw 90 turns the box's x (2 m) onto world z and its z (4 m) onto world x.
    {.name = "scaled_rotated_box",
     .setup =
         [](PhysicsWorld& w) {
             // The turned box spans x = -2 to 2 and z = 9 to 11, so the ray at x = 1.5 meets it at
             // 9. Unturned, it would reach only to x = 1 and be missed.
             return Ids{w.add(box_mesh(), Mat4::trs({0, 0, 10}, Quat::euler(0, 90, 0), {2, 3, 4}))};
         },
     .from = {1.5f, 0, 0},
     .to = kForward,
     .expect = 0,
     .distance = 9,
     .normal = kFacingRay},
    {.name = "scaled_rotated_box_side",
     .setup =
         [](PhysicsWorld& w) {
             // The side reaches to x = 2, so x = 2.5 passes by.
             return Ids{w.add(box_mesh(), Mat4::trs({0, 0, 10}, Quat::euler(0, 90, 0), {2, 3, 4}))};
         },
     .from = {2.5f, 0, 0},
     .to = kForward},
    // Stretching x by 2 turns the plane x + z = 0 into x / 2 + z = 0: normal along (1, 0, 2).
    {.name = "non_uniform_scale_normal",
     .setup =
         [](PhysicsWorld& w) {
             // At x = 1 the plane lies at z = 10 - 0.5. Scaling the normal like a direction would
             // give (2, 0, 1); it needs the inverse transpose, which gives (0.5, 0, 1), and that
             // is then turned to face the ray.
             return Ids{w.add(tilted_quad_mesh(), at({0, 0, 10}, {2, 1, 1}))};
         },
     .from = {1, 0, 0},
     .to = kForward,
     .expect = 0,
     .distance = 9.5f,
     .normal = {-0.4472136f, 0, -0.8944272f}},
    {.name = "moved_twice_non_uniform_scale_normal",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = with_crowd(w, {w.add(tilted_quad_mesh(), at({5, 0, 10}))});
             settle(w);
             // The stop in between has a turn and no stretch, so a normal transform kept from
             // either earlier place would give a wrong final normal.
             w.set_transform(ids[0], Mat4::trs({5, 0, 10}, Quat::euler(0, 30, 0), {1, 1, 1}));
             settle(w);
             w.set_transform(ids[0], at({0, 0, 10}, {2, 1, 1}));
             return ids;
         },
     .from = {1, 0, 0},
     .to = kForward,
     .expect = 0,
     .distance = 9.5f,
     .normal = {-0.4472136f, 0, -0.8944272f}},
    // Pitch 60 tips the quad's normal to (0, -sin 60, cos 60); the ray at y = 1 meets it
    // at z = 10 + tan 60.
    {.name = "pitched_quad",
     .setup =
         [](PhysicsWorld& w) {
             // The stretch along y is needed for a hit at all: tipped by 60 degrees, a half height
             // of 1 reaches only y = 0.5, while 4 reaches y = 2.
             return Ids{w.add(quad_mesh(), Mat4::trs({0, 0, 10}, Quat::euler(60, 0, 0), {1, 4, 1}))};
         },
     .from = {0, 1, 0},
     .to = kForward,
     .expect = 0,
     .distance = 11.7320508f,
     .normal = {0, 0.8660254f, -0.5f}},

    // Distance limits.
    {.name = "max_distance_short",
     .setup =
         [](PhysicsWorld& w) {
             // The limit ends 0.1 before the quad.
             return Ids{w.add(quad_mesh(), at({0, 0, 5}))};
         },
     .from = kOrigin,
     .to = kForward,
     .max_distance = 4.9f},
    {.name = "max_distance_enough",
     .setup =
         [](PhysicsWorld& w) {
             // The same quad with a limit 0.1 beyond it; the two cases together pin the limit down
             // from both sides.
             return Ids{w.add(quad_mesh(), at({0, 0, 5}))};
         },
     .from = kOrigin,
     .to = kForward,
     .max_distance = 5.1f,
     .expect = 0,
     .distance = 5},
    {.name = "max_distance_negative",
     .setup =
         [](PhysicsWorld& w) {
             // The quad lies right at the ray's start, yet a negative limit leaves no room even
             // for a hit at distance 0.
             return Ids{w.add(quad_mesh(), at({0, 0, 0}))};
         },
     .from = kOrigin,
     .to = kForward,
     .max_distance = -1},
    {.name = "max_distance_nan",
     .setup =
         [](PhysicsWorld& w) {
             // A NaN limit is a miss, not the same as no limit. Comparisons with NaN are false, so
             // code that only asks whether a hit is too far would let this one through.
             return Ids{w.add(quad_mesh(), at({0, 0, 5}))};
         },
     .from = kOrigin,
     .to = kForward,
     .max_distance = std::numeric_limits<float>::quiet_NaN()},
    {.name = "unlimited_reaches_far",
     .setup =
         [](PhysicsWorld& w) {
             // Guards against a hidden default reach. The allowed error grows with the distance
             // and is 0.5 here.
             return Ids{w.add(quad_mesh(), at({0, 0, 5000}, {10, 10, 1}))};
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 0,
     .distance = 5000},

    // Line casts.
    {.name = "line_short_of_the_surface",
     .setup =
         [](PhysicsWorld& w) {
             // The line ends at z = 4, one metre before the quad.
             return Ids{w.add(quad_mesh(), at({0, 0, 5}))};
         },
     .from = kOrigin,
     .to = {0, 0, 4},
     .line = true},
    {.name = "line_through_the_surface",
     .setup =
         [](PhysicsWorld& w) {
             // A line reports the distance from its start, 5, and not a fraction of its length of
             // 6.
             return Ids{w.add(quad_mesh(), at({0, 0, 5}))};
         },
     .from = kOrigin,
     .to = {0, 0, 6},
     .line = true,
     .expect = 0,
     .distance = 5,
     .normal = kFacingRay},
    {.name = "line_backwards",
     .setup =
         [](PhysicsWorld& w) {
             // Seen from z = 10 the quad is again 5 away, but the normal now points to +z, back at
             // the start of the line.
             return Ids{w.add(quad_mesh(), at({0, 0, 5}))};
         },
     .from = {0, 0, 10},
     .to = kOrigin,
     .line = true,
     .expect = 0,
     .distance = 5,
     .normal = {0, 0, 1}},
    {.name = "line_nearest_of_two",
     .setup = two_quads,
     .from = {0, 0, 10},
     .to = kOrigin,
     .line = true,
     .expect = 1,
     .distance = 4},
    {.name = "line_of_zero_length",
     .setup =
         [](PhysicsWorld& w) {
             // Both ends lie on the quad itself, but a line without length has no direction and
             // hits nothing.
             return Ids{w.add(quad_mesh(), at({0, 0, 5}))};
         },
     .from = {0, 0, 5},
     .to = {0, 0, 5},
     .line = true},

    // Removal.
    {.name = "removed_is_gone",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = two_quads(w);
             // The removed id stays in the list, so the remaining quad is still index 1.
             w.remove(ids[0]);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 1,
     .distance = 6},
    {.name = "removed_after_a_query",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = two_quads(w);
             settle(w);
             // The query before it makes sure that the removed quad had been taken in and has to
             // be taken out again.
             w.remove(ids[0]);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 1,
     .distance = 6},
    {.name = "all_removed",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = two_quads(w);
             settle(w);
             // Removed in the reverse order of adding, down to a world that is empty again after
             // use.
             w.remove(ids[1]);
             w.remove(ids[0]);
             return ids;
         },
     .from = kOrigin,
     .to = kForward},
    {.name = "stale_and_unknown_ids_ignored",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = two_quads(w);
             w.remove(ids[0]);
             w.remove(ids[0]);
             // Had this call revived the removed quad, it would sit at z = 1 and be the nearest.
             // The same holds for the move through kNoCollider below; calls with a dead or unknown
             // id have to do nothing.
             w.set_transform(ids[0], at({0, 0, 1}));
             w.set_enabled(ids[0], true);
             w.remove(1234);
             w.set_transform(kNoCollider, at({0, 0, 1}));
             w.set_enabled(999, false);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 1,
     .distance = 6},
    {.name = "added_after_a_removal",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids = two_quads(w);
             settle(w);
             w.remove(ids[0]);
             // Pushed as index 2. The cube's front face is at 4 - 0.5 = 3.5, before the quad at z
             // = 6.
             ids.push_back(w.add(box_mesh(), at({0, 0, 4})));
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 2,
     .distance = 3.5f},

    // A removed collider's id handed out again while its old triangles may still be around.
    {.name = "reused_id_nearer",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids{w.add(quad_mesh(), at({0, 0, 3})), w.add(quad_mesh(), at({0, 0, 6})),
                     w.add(quad_mesh(), at({0, 0, 9}))};
             settle(w);
             w.remove(ids[0]);
             // If the new quad gets the removed one's id, old triangles at z = 3 would look like
             // they belong to a live collider; the answer must be 4.5 and not 3.
             ids.push_back(w.add(quad_mesh(), at({0, 0, 4.5f})));
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 3,
     .distance = 4.5f},
    {.name = "reused_id_further",
     .setup =
         [](PhysicsWorld& w) {
             Ids ids{w.add(quad_mesh(), at({0, 0, 3})), w.add(quad_mesh(), at({0, 0, 6})),
                     w.add(quad_mesh(), at({0, 0, 9}))};
             settle(w);
             w.remove(ids[0]);
             // Now the new quad lies behind the one at z = 6. Old triangles at z = 3 showing
             // through under the reused id would win wrongly.
             ids.push_back(w.add(quad_mesh(), at({0, 0, 7})));
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 1,
     .distance = 6},

    // One mesh behind several colliders.
    {.name = "shared_mesh_nearest",
     .setup =
         [](PhysicsWorld& w) {
             MeshPtr m = quad_mesh();
             // Both colliders use one mesh object, so the hit has to be told apart by collider and
             // not by mesh.
             return Ids{w.add(m, at({0, 0, 6})), w.add(m, at({0, 0, 3}))};
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 1,
     .distance = 3},
    {.name = "shared_mesh_one_removed",
     .setup =
         [](PhysicsWorld& w) {
             MeshPtr m = quad_mesh();
             Ids ids{w.add(m, at({0, 0, 3})), w.add(m, at({0, 0, 6}))};
             settle(w);
             // Whatever the world holds for the mesh must outlive this, since the second collider
             // still uses it.
             w.remove(ids[0]);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 1,
     .distance = 6},
    {.name = "shared_mesh_one_moved",
     .setup =
         [](PhysicsWorld& w) {
             MeshPtr m = quad_mesh();
             Ids ids{w.add(m, at({0, 0, 3})), w.add(m, at({0, 0, 6}))};
             settle(w);
             // Moving one collider must not carry the other along: the quad at z = 6 stays and
             // becomes the nearest.
             w.set_transform(ids[0], at({0, 0, 9}));
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 1,
     .distance = 6},
    {.name = "shared_mesh_one_disabled",
     .setup =
         [](PhysicsWorld& w) {
             MeshPtr m = quad_mesh();
             Ids ids{w.add(m, at({0, 0, 3})), w.add(m, at({0, 0, 6}))};
             // The switch belongs to the collider, not to the mesh behind it.
             w.set_enabled(ids[0], false);
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 1,
     .distance = 6},
    {.name = "shared_mesh_scaled_copy",
     .setup =
         [](PhysicsWorld& w) {
             MeshPtr m = box_mesh();
             // Stretched by 8, the second box starts at 10 - 4 = 6, well before the plain one at
             // 9.5.
             return Ids{w.add(m, at({0, 0, 10})), w.add(m, at({0, 0, 10}, {1, 1, 8}))};
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 1,
     .distance = 6},
    {.name = "mesh_removed_then_added_again",
     .setup =
         [](PhysicsWorld& w) {
             MeshPtr m = quad_mesh();
             Ids ids{w.add(m, at({0, 0, 3}))};
             settle(w);
             w.remove(ids[0]);
             // The query here lets the world settle with no user of the mesh left, so adding it
             // again starts from nothing, although the mesh object is the same.
             settle(w);
             ids.push_back(w.add(m, at({0, 0, 4})));
             return ids;
         },
     .from = kOrigin,
     .to = kForward,
     .expect = 1,
     .distance = 4},
};

// A library complaint (logged as an error) fails the test even when the answer came out right.
class FailOnLoggedErrors {
public:
    // Installed by a base class, so it is in place before the fixture's own members are built and
    // stays until they are destroyed. Errors logged while a member world is set up or torn down
    // count too.
    FailOnLoggedErrors() {
        log::set_sink([](log::Level level, const std::string& line) {
            if (level == log::Level::error) ADD_FAILURE() << "logged: " << line;
        });
    }
    ~FailOnLoggedErrors() {
        // The sink is global, so it must not keep reporting test failures after this test; from
        // here on lines go to stderr.
        log::set_sink([](log::Level, const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    }
};

// Each test gets one pair of backend and case, and fails as well if anything logs an error.
class PhysicsCases : public testing::TestWithParam<std::tuple<Backend, Case>>, FailOnLoggedErrors {};

TEST_P(PhysicsCases, nearest_hit) {
    const auto& [backend, c] = GetParam();
    auto world = backend.make();
    Ids ids = c.setup(*world);
    // Built for lines too, because the expected hit point is worked out from it. The direction is
    // normalised so that distances along the ray are in world units.
    Ray ray = c.line ? Ray{c.from, (c.to - c.from).normalized()} : Ray{c.from, c.to.normalized()};
    RayHit hit = c.line ? world->linecast(c.from, c.to) : world->raycast(ray, c.max_distance);

    if (c.expect < 0) {
        EXPECT_FALSE(hit) << "hit collider " << hit.collider << " at " << hit.distance;
        return;
    }
    ASSERT_TRUE(hit);
    // An assertion and not an expectation, since the next line indexes with it.
    ASSERT_LT(size_t(c.expect), ids.size());
    EXPECT_EQ(hit.collider, ids[c.expect]);
    // The tolerance is relative, as float error grows with size: 0.0005 at distance 5.
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f * c.distance);
    Vec3 expected_point = ray.at(c.distance);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(hit.point[i], expected_point[i], 1e-4f * c.distance) << "point " << i;
    // Checked in every hit, even where the case names no normal; a scaled collider would show a
    // forgotten normalisation here.
    EXPECT_NEAR(hit.normal.length(), 1.0f, 1e-5f);
    if (c.normal != Vec3{}) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(hit.normal[i], c.normal[i], 1e-5f) << "normal " << i;
    }
}

// Runs every case on every backend, under names such as bvh_front_face.
INSTANTIATE_TEST_SUITE_P(Backends, PhysicsCases,
                         testing::Combine(testing::ValuesIn(kBackends), testing::ValuesIn(kCases)),
                         [](const testing::TestParamInfo<PhysicsCases::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Tests that need more than one query or world and so do not fit the table of cases.
class PhysicsWorlds : public testing::TestWithParam<Backend>, FailOnLoggedErrors {};

// Worlds of different scenes live and die independently of each other.
TEST_P(PhysicsWorlds, independent_worlds) {
    auto first = GetParam().make();
    auto second = GetParam().make();
    // The mesh is shared by all three worlds, so destroying the first must not harm what the
    // second still uses.
    MeshPtr m = quad_mesh();
    ColliderId a = first->add(m, at({0, 0, 3}));
    ColliderId b = second->add(m, at({0, 0, 7}));
    EXPECT_FLOAT_EQ(first->raycast({kOrigin, kForward}).distance, 3);
    first.reset();
    RayHit hit = second->raycast({kOrigin, kForward});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, b);
    EXPECT_FLOAT_EQ(hit.distance, 7);
    auto third = GetParam().make();
    // Ids are counted per world: a new one starts with the same first id, whatever other worlds
    // have handed out.
    EXPECT_EQ(third->add(m, at({0, 0, 2})), a);
    EXPECT_FLOAT_EQ(third->raycast({kOrigin, kForward}).distance, 2);
}

// Rays that Embree would refuse (and abort on) hit nothing in either world; rays at the edge of
// the accepted range still work.
TEST_P(PhysicsWorlds, unusable_rays_hit_nothing) {
    auto world = GetParam().make();
    world->add(quad_mesh(), at({0, 0, 3}));
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Origins too far out, NaN or infinite, then directions that are zero, NaN or too long. Each
    // is paired with an otherwise ordinary value, so a single bad component is enough for a
    // refusal.
    const Ray bad[] = {{{1e20f, 0, 0}, kForward}, {{0, 0, -1e30f}, kForward}, {{nan, 0, 0}, kForward},
                       {{0, inf, 0}, kForward},   {kOrigin, {0, 0, 0}},       {kOrigin, {0, nan, 1}},
                       {kOrigin, {0, 1e19f, 1}}};
    for (const Ray& r : bad) EXPECT_FALSE(world->raycast(r)) << to_string(r.origin) << " " << to_string(r.direction);
    EXPECT_FALSE(world->raycast({kOrigin, kForward}, nan));
    EXPECT_FALSE(world->raycast({kOrigin, kForward}, -1));
    // Only the hit is checked, not its distance: floats near 1e17 are about 8.6e9 apart, so the
    // quad's 3 metres are lost in rounding.
    RayHit far = world->raycast({{0, 0, -1e17f}, kForward});
    EXPECT_TRUE(far);
    EXPECT_TRUE(world->raycast({kOrigin, kForward}, inf));
}

INSTANTIATE_TEST_SUITE_P(Backends, PhysicsWorlds, testing::ValuesIn(kBackends),
                         [](const testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

// A lumpy closed blob: a sphere whose radius wobbles, so rays meet it at all angles.
MeshPtr blob_mesh(std::mt19937& rng) {
    const int rings = 8, segments = 12;
    // The factor is drawn for each vertex on its own, so neighbouring triangles tilt differently;
    // the two poles keep radius 1.
    std::uniform_real_distribution<float> wobble(0.7f, 1.3f);
    std::vector<Vec3> p{{0, 1, 0}};
    // Rings 1 to 7 of 12 vertices each, plus the poles, make 86 vertices.
    for (int r = 1; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            float th = kPi * r / rings, ph = 2 * kPi * s / segments, k = wobble(rng);
            p.push_back(Vec3{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)} * k);
        }
    p.push_back({0, -1, 0});
    const uint32_t bottom = uint32_t(p.size() - 1);
    // Vertex index of segment s on ring r, where r starts at 1 because index 0 is the top pole.
    // The remainder closes the ring: segment 12 is segment 0 again. ring(2, 0) is 13.
    auto ring = [&](int r, int s) { return uint32_t(1 + (r - 1) * segments + (s % segments)); };
    std::vector<uint32_t> idx;
    // Each segment adds one triangle at either pole and two for each of the six bands between
    // rings, 168 triangles in all.
    for (int s = 0; s < segments; ++s) {
        idx.insert(idx.end(), {0, ring(1, s + 1), ring(1, s)});
        idx.insert(idx.end(), {bottom, ring(rings - 1, s), ring(rings - 1, s + 1)});
        for (int r = 1; r + 1 < rings; ++r)
            idx.insert(idx.end(), {ring(r, s), ring(r, s + 1), ring(r + 1, s + 1), ring(r, s), ring(r + 1, s + 1),
                                   ring(r + 1, s)});
    }
    return make_mesh(std::move(p), std::move(idx));
}

// Both worlds see the same random scene through rounds of changes (bulk loads, moves,
// switching off and on, removals, late additions); they must find the same colliders at the
// same distances.
class PhysicsAgreement : public testing::Test, FailOnLoggedErrors {
protected:
    // A fixed seed, so that a failing round can be run again. All random draws of the fixture come
    // from this one generator, so an extra draw anywhere changes every scene after it.
    std::mt19937 rng{20240611};
    std::uniform_real_distribution<float> unit{-1, 1}, scale{0.3f, 1.5f}, angle{0, 360};
    // The brute-force world is the reference. Derived fixtures replace `fast` in SetUp, before
    // anything has been added to it.
    std::unique_ptr<PhysicsWorld> brute = make_brute_force_world(), fast = make_default_physics_world();
    std::vector<MeshPtr> meshes;
    // Ids present in both worlds, in the order of adding. The changes below address colliders by
    // position in this list, and a removal shifts those after it down.
    Ids live;
    // Rays that hit, so that a test can show it did not just compare misses.
    int hits = 0;
    bool background = false;  // builds start on their own thread after each batch and query
    bool stepped = false;     // builds are left part done after each batch and before each query

    // Derived fixtures choose their world first and then call this, which makes the shared pool of
    // meshes.
    void SetUp() override {
        for (int i = 0; i < 6; ++i) meshes.push_back(blob_mesh(rng));
    }
    // A place within 3 of the origin on each axis, at any angle, with a separate scale for each
    // axis so that normals are put to the test.
    Mat4 random_place() {
        return Mat4::trs(Vec3{unit(rng), unit(rng), unit(rng)} * 3, Quat::euler(angle(rng), angle(rng), angle(rng)),
                         {scale(rng), scale(rng), scale(rng)});
    }
    void add(int count) {
        for (int i = 0; i < count; ++i) {
            // Drawing from six meshes for dozens of colliders makes many of them share one.
            MeshPtr m = meshes[rng() % meshes.size()];
            // Drawn once and given to both worlds; a second draw would put the collider somewhere
            // else.
            Mat4 place = random_place();
            ColliderId a = brute->add(m, place), b = fast->add(m, place);
            // Both worlds have to hand out equal ids, because later changes use one id for both.
            ASSERT_EQ(a, b);
            live.push_back(a);
        }
        if (background) fast->prepare_in_background();  // what follows meets a build under way
        // A step with no time allowed leaves the build unfinished for whatever comes next.
        if (stepped) (void)fast->prepare_step(0);
    }
    // Gives the colliders at positions from up to but not including to a new random place.
    // Positions beyond the end of the list are left out.
    void move(size_t from, size_t to) {
        for (size_t i = from; i < to && i < live.size(); ++i) {
            Mat4 place = random_place();
            brute->set_transform(live[i], place);
            fast->set_transform(live[i], place);
        }
    }
    void enable(size_t from, size_t to, bool on) {
        for (size_t i = from; i < to && i < live.size(); ++i) {
            brute->set_enabled(live[i], on);
            fast->set_enabled(live[i], on);
        }
    }
    void remove(size_t from, size_t to) {
        // Clamped here and not just in the loop, because the erase below uses it too.
        to = std::min(to, live.size());
        for (size_t i = from; i < to; ++i) {
            brute->remove(live[i]);
            fast->remove(live[i]);
        }
        // Comes after the loop, which still needs the ids.
        live.erase(live.begin() + from, live.begin() + to);
    }
    // Casts random rays into both worlds and expects the same hits. It stops at the first ray on
    // which they disagree about hitting at all.
    void compare(int count) {
        if (background) fast->prepare_in_background();
        if (stepped) (void)fast->prepare_step(0);
        for (int i = 0; i < count; ++i) {
            Vec3 dir = Vec3{unit(rng), unit(rng), unit(rng)}.normalized();
            // A vector too short to normalise comes back as zero and gives no ray.
            if (dir == Vec3{}) continue;
            Vec3 target = Vec3{unit(rng), unit(rng), unit(rng)} * 3;
            // Starts 9 before a point inside the region where colliders are placed, so that many
            // rays find something.
            Ray ray{target - dir * 9, dir};
            // Every third ray gets a limit between 4 and 12, which cuts some hits off; the others
            // have none.
            float max_distance = i % 3 == 0 ? 4 + 8 * std::fabs(unit(rng)) : kInf;
            RayHit a = brute->raycast(ray, max_distance), b = fast->raycast(ray, max_distance);
            SCOPED_TRACE("ray " + std::to_string(i) + " from " + to_string(ray.origin) + " along " + to_string(dir));
            ASSERT_EQ(bool(a), bool(b)) << "brute " << a.distance << ", embree " << b.distance;
            if (!a) continue;
            ++hits;
            EXPECT_NEAR(a.distance, b.distance, 1e-4f * a.distance);
            // Two surfaces can lie at nearly the same distance, and either is then a fair answer.
            // The colliders have to match only when the distances are clearly apart.
            if (std::fabs(a.distance - b.distance) > 1e-4f * a.distance) {
                EXPECT_EQ(a.collider, b.collider);
            }
            // Normals of different colliders have nothing in common to compare. For the same one,
            // 0.999 allows about 2.6 degrees between them.
            if (a.collider == b.collider) {
                EXPECT_GT(Vec3::dot(a.normal, b.normal), 0.999f)
                    << to_string(a.normal) << " vs " << to_string(b.normal);
            }
            for (const RayHit* h : {&a, &b}) {
                EXPECT_NEAR(h->normal.length(), 1, 1e-4f);
                // The normal must face against the ray; the small slack is for rays that graze a
                // surface.
                EXPECT_LE(Vec3::dot(h->normal, dir), 1e-6f);
            }
        }
    }

    // The rounds shared by the fixtures. Counts matter, as positions refer to the list at that
    // moment: 24 colliders, then 22 after the removal and 24 again after the addition.
    void run_changes() {
        add(24);
        compare(100);

        move(0, 10);
        enable(10, 13, false);
        remove(13, 15);
        add(2);
        compare(100);

        // Turns the same three back on: the removal was behind them, so their positions did not
        // shift.
        enable(10, 13, true);
        move(0, 3);
        enable(3, 4, false);
        remove(4, 5);
        compare(100);

        add(30);  // a batch larger than what is in place already
        compare(100);

        // With 53 colliders in the list, this leaves only the last four on.
        enable(0, live.size() - 4, false);  // most parts hidden
        compare(100);
        enable(2, 6, true);
        move(live.size() - 2, live.size());
        compare(100);
        // Also brings back the one at position 3, in case it is still off from the earlier round.
        enable(0, live.size(), true);
        compare(100);

        // Shrinks the world from 53 colliders to five, the opposite of the large batch above.
        remove(0, live.size() - 5);
        move(0, 1);
        compare(100);

        EXPECT_GT(hits, 300);  // the scenes are dense enough that the comparison means something
    }
};

TEST_F(PhysicsAgreement, random_rays_through_changes) { run_changes(); }

// The same rounds against the engine's own hierarchy.
class BvhPhysicsAgreement : public PhysicsAgreement {
protected:
    void SetUp() override {
        // Must come before anything is added, or the two worlds would no longer hold the same
        // colliders.
        fast = make_bvh_world();
        PhysicsAgreement::SetUp();
    }
};

TEST_F(BvhPhysicsAgreement, random_rays_through_changes) { run_changes(); }

// The same rounds, the fast world's builds running on a thread of their own while the changes
// and queries after them come in.
class BackgroundPhysicsAgreement : public PhysicsAgreement {
protected:
    void SetUp() override {
        // The wrapper takes ownership of the world it builds for.
        fast = std::make_unique<BackgroundBuiltWorld>(make_default_physics_world());
        background = true;
        PhysicsAgreement::SetUp();
    }
};

TEST_F(BackgroundPhysicsAgreement, random_rays_through_changes) { run_changes(); }

// The same rounds, the engine's hierarchy built a step of no time at a time: the changes and
// queries after each batch meet a build left part done.
class SteppedPhysicsAgreement : public PhysicsAgreement {
protected:
    void SetUp() override {
        fast = make_bvh_world();
        // Makes add and compare leave an unfinished build behind before changes and queries.
        stepped = true;
        PhysicsAgreement::SetUp();
    }
};

TEST_F(SteppedPhysicsAgreement, random_rays_through_changes) { run_changes(); }

// Every kind of change comes while a build is part done: switching off (which leaves it going),
// a removal, a move and an addition (each of which ends it first).
TEST_F(SteppedPhysicsAgreement, changes_meet_a_build_under_way) {
    // Already leaves a build part done, since add takes a step at its end.
    add(60);
    // These ten stay off to the end, so the comparison also shows whether the switch survived all
    // the later builds.
    enable(0, 10, false);
    (void)fast->prepare_step(0);
    remove(10, 12);
    add(80);  // outweighs what is built, so a new build starts
    move(0, 3);
    add(150);
    // A single addition on top of 288 colliders, the opposite extreme of the batch before it.
    add(1);
    compare(300);
    EXPECT_GT(hits, 150);
}

// A build spread over many steps ends in the tree that one prepare() makes; once it is done,
// and in worlds that cannot build in parts, a step has nothing left to do.
TEST_F(SteppedPhysicsAgreement, steps_end_in_the_same_tree) {
    std::unique_ptr<PhysicsWorld> whole = make_bvh_world();
    // Fills the worlds directly and not through add(), which would take a step and upset the count
    // below.
    for (int i = 0; i < 150; ++i) {
        MeshPtr m = meshes[rng() % meshes.size()];
        Mat4 place = random_place();
        brute->add(m, place);
        fast->add(m, place);
        whole->add(m, place);
    }
    whole->prepare();
    // Starts at 1 so that the last step, the one that reports the build as done, is counted too.
    int steps = 1;
    while (!fast->prepare_step(0)) ++steps;
    EXPECT_GT(steps, 10) << "the build was not spread over the steps";
    EXPECT_TRUE(fast->prepare_step(0));
    // The brute-force world has nothing to build, so its first step already reports that it is
    // done.
    EXPECT_TRUE(brute->prepare_step(0));
    for (int i = 0; i < 200; ++i) {
        const Vec3 dir = Vec3{unit(rng), unit(rng), unit(rng)}.normalized();
        if (dir == Vec3{}) continue;
        const Ray ray{Vec3{unit(rng), unit(rng), unit(rng)} * 3 - dir * 9, dir};
        const RayHit a = whole->raycast(ray), b = fast->raycast(ray), c = brute->raycast(ray);
        ASSERT_EQ(bool(a), bool(c));
        // Compared exactly, without a tolerance: equal trees visit the same triangles with the
        // same arithmetic. The brute-force world serves only to confirm hit or miss.
        EXPECT_EQ(a.collider, b.collider);
        EXPECT_EQ(a.distance, b.distance);
        hits += bool(a);
    }
    EXPECT_GT(hits, 100);
}

// A body's parts hang under one scaled, turned root, each mesh modelled in place; the world
// keeps such parts in the frame they share and reads their arrays as they are (the spare
// capacity lets it), while parts placed otherwise are copied into that frame.
TEST_F(PhysicsAgreement, parts_under_one_scaled_root_and_a_few_of_their_own) {
    const Mat4 root = Mat4::trs({0.5f, -1, 2}, Quat::euler(20, 40, 10), {2.5f, 2.5f, 2.5f});
    for (int i = 0; i < 20; ++i) {
        // A copy of its own for each part, as the positions are about to be changed.
        auto m = std::make_shared<Mesh>(*blob_mesh(rng));
        const Vec3 offset = Vec3{unit(rng), unit(rng), unit(rng)} * 1.2f;
        // Shrinks the blob and shifts it within the mesh, so the parts lie apart although all of
        // them get the same transform.
        for (Vec3& p : m->positions) p = p * 0.4f + offset;
        // Asked for after the copy, because copying a vector does not carry over spare capacity.
        m->positions.reserve(m->positions.size() + 1);
        // The bounds copied with the mesh still describe the blob before it was shrunk and
        // shifted.
        m->recompute_bounds();
        // Added directly with the common root, since add() would give each part a random place.
        ColliderId a = brute->add(m, root), b = fast->add(m, root);
        ASSERT_EQ(a, b);
        live.push_back(a);
    }
    // These four get places of their own, so both kinds of part are in the world from the first
    // query.
    add(4);
    compare(150);

    move(0, 2);  // two parts leave the shared frame
    enable(2, 6, false);
    compare(100);
    // Lies behind the four that are off, so turning positions 2 to 5 on below reaches the same
    // ones.
    remove(6, 8);
    add(3);
    enable(2, 6, true);
    compare(100);
    EXPECT_GT(hits, 150);
}

}  // namespace
}  // namespace engine
