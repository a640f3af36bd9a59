// The fast world, on Embree 3. Colliders come in two kinds, under one top-level scene:
//
// - Settled colliders are those in place when the world last built in bulk (a scene loading).
//   Their triangles sit in one flat scene, one geometry per collider (its id as geometry id),
//   that the top level holds as a single instance. The flat scene has a frame of its own: the
//   placement most of its colliders share (a body's parts all hang under one scaled root).
//   Those colliders hand Embree their meshes' own vertex and index arrays; only the others
//   are copied, with their placement relative to that frame baked in. Rays walk a flat
//   tree fastest: the parts of a body interpenetrate (organs, layers of muscle), so separate
//   trees per part overlap and a ray would descend into many of them. Switching a settled
//   collider off or on only flips its bit in `flat_live_`; a context filter drops hits on
//   geometry whose bit is clear, so hiding and showing parts costs no rebuild at all.
// - Loose colliders are those added since, and settled ones once they move. Each is an
//   instance (geometry id = collider id + 1) of its mesh's own tree, which is built once per
//   mesh and shared by every loose collider of that mesh. Moving one only sets its instance
//   transform and switching it enables or disables the instance, so a change costs a rebuild
//   of the small top-level tree, never of a mesh tree.
//
// A settled collider that moves or goes away leaves its triangles in the flat tree, dropped by
// the filter. The flat scene is rebuilt when such gone triangles outweigh those of its members,
// or when a batch of new colliders outweighs it.
//
// A mesh's own tree is built with the placement of its first loose collider applied (its "tree
// frame"), and instances map from that frame. Embree bounds an instance by the transformed box
// of its tree, which for a rotated, elongated part is far larger than the part; in the tree
// frame the box is tight, and an instance that has not moved since gets the identity.
//
// Changes are committed by prepare() or else by the first query after them. Not thread-safe: one thread drives a
// world (a commit builds trees on helper threads of its own).
#include <embree3/rtcore.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/log.hpp"
#include "engine/physics/collider_ids.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
namespace {

constexpr unsigned kFlatInstance = 0;  // top-level geometry id of the flat scene
unsigned top_id(ColliderId id) { return id + 1; }

void report_error(void*, RTCError code, const char* message) {
    log::error("embree error " + std::to_string(static_cast<int>(code)) + ": " + (message ? message : ""));
}

// A device starts a thread pool, so the worlds of all scenes share one; it goes away with the
// last world.
std::shared_ptr<RTCDeviceTy> shared_device() {
    static std::weak_ptr<RTCDeviceTy> cached;
    if (auto device = cached.lock()) return device;
    RTCDevice raw = rtcNewDevice(nullptr);
    if (!raw) throw std::runtime_error("embree: no device (error " + std::to_string(rtcGetDeviceError(nullptr)) + ")");
    rtcSetDeviceErrorFunction(raw, report_error, nullptr);
    std::shared_ptr<RTCDeviceTy> device(raw, rtcReleaseDevice);
    cached = device;
    return device;
}

bool is_identity(const Mat4& m) { return std::equal(m.m, m.m + 16, Mat4{}.m); }
bool same(const Mat4& a, const Mat4& b) { return std::equal(a.m, a.m + 16, b.m); }

// A frame to build a tree in must keep the triangles apart.
bool usable_frame(const Mat4& m) {
    float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
                m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
                m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
    bool affine = m.at(3, 0) == 0 && m.at(3, 1) == 0 && m.at(3, 2) == 0 && m.at(3, 3) == 1;
    return affine && std::isfinite(det) && std::fabs(det) > 1e-12f;
}

// Runs `job(i)` for every i below `count`, on helper threads as well when there are many.
template <class Job>
void side_by_side(size_t count, const Job& job) {
    const size_t workers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), count / 4);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < count;) job(i);
    };
    std::vector<std::thread> helpers;
    for (size_t k = 1; k < workers; ++k) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
}

// A triangle geometry of `mesh` with `frame` applied, made in two steps so that the buffers of
// many geometries can be filled side by side: make() calls Embree, fill() only writes memory.
// The mesh's own arrays are handed to Embree where they allow it: its triangles whenever every
// index is in range, its vertices with the identity frame when the mesh's spare capacity
// covers what Embree's vector loads read past the last one. Otherwise the geometry gets copies.
struct TriangleGeometry {
    RTCGeometry geometry = nullptr;  // null when the mesh has no valid triangle
    const Mesh* mesh = nullptr;
    Mat4 frame;
    float* positions = nullptr;   // null when shared
    uint32_t* indices = nullptr;  // null when shared

    static TriangleGeometry make(RTCDevice device, const Mesh* mesh, size_t triangles, const Mat4& frame) {
        TriangleGeometry t;
        if (!mesh || triangles == 0) return t;
        t.mesh = mesh;
        t.frame = frame;
        t.geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
        rtcSetGeometryBuildQuality(t.geometry, RTC_BUILD_QUALITY_HIGH);
        const bool identity = is_identity(frame);
        if (identity && mesh->positions.capacity() > mesh->positions.size())
            rtcSetSharedGeometryBuffer(t.geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, mesh->positions.data(),
                                       0, sizeof(Vec3), mesh->positions.size());
        else
            t.positions = static_cast<float*>(rtcSetNewGeometryBuffer(
                t.geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), mesh->positions.size()));
        if (triangles == mesh->triangle_count())
            rtcSetSharedGeometryBuffer(t.geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, mesh->indices.data(), 0,
                                       3 * sizeof(uint32_t), triangles);
        else
            t.indices = static_cast<uint32_t*>(rtcSetNewGeometryBuffer(
                t.geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(uint32_t), triangles));
        return t;
    }

    void fill() const {
        if (!geometry) return;
        const bool identity = is_identity(frame);
        const size_t n = mesh->positions.size();
        if (positions)
            for (size_t i = 0; i < n; ++i) {
                Vec3 p = identity ? mesh->positions[i] : frame.transform_point(mesh->positions[i]);
                positions[3 * i] = p.x;
                positions[3 * i + 1] = p.y;
                positions[3 * i + 2] = p.z;
            }
        if (!indices) return;
        uint32_t* out = indices;
        for (size_t t = 0; t < mesh->triangle_count(); ++t) {
            const uint32_t* tri = &mesh->indices[t * 3];
            if (tri[0] < n && tri[1] < n && tri[2] < n) out = std::copy(tri, tri + 3, out);
        }
    }
};

size_t count_valid_triangles(const Mesh* mesh) {
    if (!mesh) return 0;
    const size_t n = mesh->positions.size();
    size_t count = 0;
    for (size_t t = 0; t < mesh->triangle_count(); ++t) {
        const uint32_t* tri = &mesh->indices[t * 3];
        count += tri[0] < n && tri[1] < n && tri[2] < n;
    }
    return count;
}

// Trees never change once built and are queried a lot: the slower, better build. Every scene a
// ray may enter must allow the filter that drops hits on flat geometry that does not count.
RTCScene new_static_scene(RTCDevice device) {
    RTCScene scene = rtcNewScene(device);
    rtcSetSceneFlags(scene, static_cast<RTCSceneFlags>(RTC_SCENE_FLAG_ROBUST | RTC_SCENE_FLAG_CONTEXT_FILTER_FUNCTION));
    rtcSetSceneBuildQuality(scene, RTC_BUILD_QUALITY_HIGH);
    return scene;
}

struct MeshTree {
    RTCScene scene = nullptr;
    MeshPtr mesh;  // keeps the key alive while the tree is in use
    Mat4 tree_from_mesh, mesh_from_tree;
    int users = 0;
};

enum class Kind : uint8_t { free, pending, settled, loose };

struct Collider {
    Kind kind = Kind::free;
    bool enabled = true;
    MeshPtr mesh;
    Mat4 world_from_mesh;
    size_t triangles = 0;
    // Loose colliders only.
    RTCGeometry instance = nullptr;
    MeshTree* tree = nullptr;
    float normal_from_tree[9] = {};  // inverse transpose of the linear part, row-major
};

// Passed to the filter through Embree's context pointer.
struct QueryContext {
    RTCIntersectContext embree;
    const uint8_t* flat_live;
};

void drop_flat_hits_off(const RTCFilterFunctionNArguments* args) {
    const auto* query = reinterpret_cast<const QueryContext*>(args->context);
    for (unsigned i = 0; i < args->N; ++i) {
        if (args->valid[i] != -1) continue;
        if (RTCHitN_instID(args->hit, args->N, i, 0) == kFlatInstance &&
            !query->flat_live[RTCHitN_geomID(args->hit, args->N, i)])
            args->valid[i] = 0;
    }
}

class EmbreeWorld final : public PhysicsWorld {
public:
    EmbreeWorld() : device_(shared_device()), top_(rtcNewScene(device_.get())) {
        // The top tree is rebuilt whenever something moves; it holds one box per instance.
        rtcSetSceneFlags(top_, static_cast<RTCSceneFlags>(RTC_SCENE_FLAG_ROBUST | RTC_SCENE_FLAG_DYNAMIC |
                                                          RTC_SCENE_FLAG_CONTEXT_FILTER_FUNCTION));
        rtcSetSceneBuildQuality(top_, RTC_BUILD_QUALITY_MEDIUM);
    }

    ~EmbreeWorld() override {
        for (Collider& c : colliders_)
            if (c.instance) rtcReleaseGeometry(c.instance);
        if (flat_instance_) rtcReleaseGeometry(flat_instance_);
        if (flat_) rtcReleaseScene(flat_);
        rtcReleaseScene(top_);
        for (auto& [key, tree] : trees_) rtcReleaseScene(tree.scene);
    }

    ColliderId add(MeshPtr mesh, const Mat4& world_from_mesh) override {
        ColliderId id = ids_.acquire();
        if (id >= colliders_.size()) colliders_.resize(id + 1);
        Collider& c = colliders_[id];
        c = Collider{};
        c.kind = Kind::pending;
        c.triangles = count_valid_triangles(mesh.get());
        c.mesh = std::move(mesh);
        c.world_from_mesh = world_from_mesh;
        pending_.push_back(id);
        dirty_ = true;
        return id;
    }

    void remove(ColliderId id) override {
        Collider* c = find(id);
        if (!c) return;
        if (c->kind == Kind::settled) leave_flat(id);
        if (c->instance) {
            rtcDetachGeometry(top_, top_id(id));
            rtcReleaseGeometry(c->instance);
            release_tree(c->tree);
        }
        *c = Collider{};
        ids_.release(id);
        dirty_ = true;
    }

    void set_transform(ColliderId id, const Mat4& world_from_mesh) override {
        Collider* c = find(id);
        if (!c) return;
        c->world_from_mesh = world_from_mesh;
        if (c->kind == Kind::settled) {
            leave_flat(id);
            make_loose(id);
        } else if (c->kind == Kind::loose) {
            place(*c);
        }
        dirty_ = true;
    }

    void set_enabled(ColliderId id, bool enabled) override {
        Collider* c = find(id);
        if (!c || c->enabled == enabled) return;
        c->enabled = enabled;
        if (c->kind == Kind::settled) {
            set_flat_live(id, enabled);  // a bright flat scene takes this as it is
            if (dim_ && enabled && !c->instance) make_instance(id);
            if (dim_ && c->instance) switch_geometry(c->instance, enabled);
        } else if (c->kind == Kind::loose) {
            switch_geometry(c->instance, enabled);
        }
        dirty_ = true;  // also to weigh dimming the flat scene
    }

    void prepare() override {
        if (dirty_) commit();
    }

    RayHit raycast(const Ray& ray, float max_distance) const override {
        if (!usable_ray(ray, max_distance)) return {};
        // Queries are const to their callers; the world is never itself a const object.
        if (dirty_) const_cast<EmbreeWorld*>(this)->commit();
        QueryContext context;
        rtcInitIntersectContext(&context.embree);
        if (flat_off_count_ > 0 && !dim_) {
            context.embree.filter = drop_flat_hits_off;
            context.flat_live = flat_live_.data();
        }
        RTCRayHit rh;
        rh.ray.org_x = ray.origin.x;
        rh.ray.org_y = ray.origin.y;
        rh.ray.org_z = ray.origin.z;
        rh.ray.dir_x = ray.direction.x;
        rh.ray.dir_y = ray.direction.y;
        rh.ray.dir_z = ray.direction.z;
        rh.ray.tnear = 0;
        rh.ray.tfar = max_distance;
        rh.ray.time = 0;
        rh.ray.mask = 0xffffffffu;
        rh.ray.id = 0;
        rh.ray.flags = 0;
        rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        rh.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(top_, &context.embree, &rh);
        if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) return {};

        RayHit hit;
        hit.distance = rh.ray.tfar;
        hit.point = ray.at(hit.distance);
        Vec3 normal{rh.hit.Ng_x, rh.hit.Ng_y, rh.hit.Ng_z};
        // Embree gives the normal in the space of the instanced tree; normals map by the inverse
        // transpose.
        const float* n = nullptr;
        if (rh.hit.instID[0] == kFlatInstance) {
            hit.collider = rh.hit.geomID;
            n = normal_from_flat_;
        } else {
            hit.collider = rh.hit.instID[0] - 1;
            n = colliders_[hit.collider].normal_from_tree;
        }
        normal = {n[0] * normal.x + n[1] * normal.y + n[2] * normal.z,
                  n[3] * normal.x + n[4] * normal.y + n[5] * normal.z,
                  n[6] * normal.x + n[7] * normal.y + n[8] * normal.z};
        // The face the ray met, so the normal points back towards the ray's origin.
        float len = normal.length();
        if (Vec3::dot(normal, ray.direction) > 0) len = -len;
        hit.normal = len != 0 ? normal / len : Vec3{};
        return hit;
    }

private:
    Collider* find(ColliderId id) {
        return id < colliders_.size() && colliders_[id].kind != Kind::free ? &colliders_[id] : nullptr;
    }

    void set_flat_live(ColliderId id, bool live) {
        if (bool(flat_live_[id]) == live) return;
        flat_live_[id] = live;
        if (live) {
            --flat_off_count_;
            flat_on_triangles_ += colliders_[id].triangles;
        } else {
            ++flat_off_count_;
            flat_on_triangles_ -= colliders_[id].triangles;
        }
    }

    // The collider's triangles stay in the flat tree but no longer count.
    void leave_flat(ColliderId id) {
        set_flat_live(id, false);
        flat_member_triangles_ -= colliders_[id].triangles;
        flat_gone_triangles_ += colliders_[id].triangles;
    }

    MeshTree* acquire_tree(const Collider& c) {
        MeshTree& tree = trees_[c.mesh.get()];
        if (!tree.scene) {
            tree.mesh = c.mesh;
            if (usable_frame(c.world_from_mesh)) {
                tree.tree_from_mesh = c.world_from_mesh;
                tree.mesh_from_tree = c.world_from_mesh.inverse();
            }
            tree.scene = new_static_scene(device_.get());
            TriangleGeometry t = TriangleGeometry::make(device_.get(), c.mesh.get(), c.triangles, tree.tree_from_mesh);
            if (t.geometry) {
                t.fill();
                rtcCommitGeometry(t.geometry);
                rtcAttachGeometry(tree.scene, t.geometry);
                rtcReleaseGeometry(t.geometry);
            }
            unbuilt_trees_.push_back(tree.scene);
        }
        ++tree.users;
        return &tree;
    }

    void release_tree(MeshTree* tree) {
        if (--tree->users > 0) return;
        std::erase(unbuilt_trees_, tree->scene);
        rtcReleaseScene(tree->scene);
        trees_.erase(tree->mesh.get());
    }

    // An instance of the collider's mesh tree, switched on.
    void make_instance(ColliderId id) {
        Collider& c = colliders_[id];
        c.tree = acquire_tree(c);
        c.instance = rtcNewGeometry(device_.get(), RTC_GEOMETRY_TYPE_INSTANCE);
        rtcSetGeometryInstancedScene(c.instance, c.tree->scene);
        rtcSetGeometryTimeStepCount(c.instance, 1);
        place(c);
        rtcAttachGeometryByID(top_, c.instance, top_id(id));
    }

    static void switch_geometry(RTCGeometry g, bool on) {
        if (on)
            rtcEnableGeometry(g);
        else
            rtcDisableGeometry(g);
    }

    // A settled collider may bring a stand-in instance of its own (see switch_dim).
    void make_loose(ColliderId id) {
        Collider& c = colliders_[id];
        c.kind = Kind::loose;
        if (c.instance)
            place(c);
        else
            make_instance(id);
        switch_geometry(c.instance, c.enabled);
    }

    static void place(Collider& c) {
        // Exactly the identity while the collider stays where its tree was built.
        const bool home = same(c.world_from_mesh, c.tree->tree_from_mesh);
        Mat4 world_from_tree = home ? Mat4{} : c.world_from_mesh * c.tree->mesh_from_tree;
        rtcSetGeometryTransform(c.instance, 0, RTC_FORMAT_FLOAT4X4_COLUMN_MAJOR, world_from_tree.m);
        rtcCommitGeometry(c.instance);
        Mat4 inv = home ? Mat4{} : c.tree->tree_from_mesh * c.world_from_mesh.inverse();
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) c.normal_from_tree[r * 3 + k] = inv.at(k, r);
    }

    // With most of the flat scene switched off (parts hidden or isolated), rays would wade
    // through the hidden triangles and the filter would drop hit after hit. The flat scene is
    // then dimmed: switched off as a whole, while the settled colliders that are on stand in
    // with instances of their mesh trees, as loose ones do. The stand-ins are kept, switched
    // off, when the flat scene brightens again.
    void switch_dim(bool dim) {
        dim_ = dim;
        if (flat_instance_) switch_geometry(flat_instance_, !dim);
        for (ColliderId id = 0; id < colliders_.size(); ++id) {
            Collider& c = colliders_[id];
            if (c.kind != Kind::settled) continue;
            if (dim && c.enabled && !c.instance) make_instance(id);
            if (c.instance) switch_geometry(c.instance, dim && c.enabled);
        }
    }

    // The placement shared by the most members, when a tree can be built in it.
    void choose_flat_frame(const std::vector<ColliderId>& members) {
        world_from_flat_ = flat_from_world_ = Mat4{};
        size_t best = 0;
        std::vector<std::pair<const Mat4*, size_t>> counts;
        for (ColliderId id : members) {
            const Mat4& m = colliders_[id].world_from_mesh;
            auto it = std::find_if(counts.begin(), counts.end(), [&](auto& c) { return same(*c.first, m); });
            if (it == counts.end()) {
                if (counts.size() >= 64) continue;  // many placements: the first ones will do
                counts.push_back({&m, 0});
                it = counts.end() - 1;
            }
            if (++it->second > best && usable_frame(m)) {
                best = it->second;
                world_from_flat_ = m;
            }
        }
        flat_from_world_ = world_from_flat_.inverse();
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) normal_from_flat_[r * 3 + k] = flat_from_world_.at(k, r);
    }

    // Puts every settled collider and every fresh one, switched on or off, into a new flat
    // scene.
    void rebuild_flat(const std::vector<ColliderId>& fresh) {
        if (dim_) switch_dim(false);
        std::vector<ColliderId> members;
        for (ColliderId id = 0; id < colliders_.size(); ++id)
            if (colliders_[id].kind == Kind::settled) members.push_back(id);
        members.insert(members.end(), fresh.begin(), fresh.end());

        if (flat_) rtcReleaseScene(flat_);
        flat_ = nullptr;
        flat_live_.assign(colliders_.size(), 0);
        flat_member_triangles_ = flat_on_triangles_ = flat_gone_triangles_ = flat_off_count_ = 0;
        if (!members.empty()) {
            // The compact layout keeps indices into the vertex arrays instead of copies of the
            // vertices: a body's flat tree then takes a third less memory, and a tap's ray
            // still costs microseconds.
            flat_ = new_static_scene(device_.get());
            rtcSetSceneFlags(flat_, static_cast<RTCSceneFlags>(RTC_SCENE_FLAG_ROBUST | RTC_SCENE_FLAG_COMPACT |
                                                               RTC_SCENE_FLAG_CONTEXT_FILTER_FUNCTION));
        }
        choose_flat_frame(members);
        flat_meshes_.clear();
        std::vector<TriangleGeometry> geometries;
        for (ColliderId id : members) {
            Collider& c = colliders_[id];
            c.kind = Kind::settled;
            flat_live_[id] = c.enabled;
            flat_off_count_ += !c.enabled;
            flat_member_triangles_ += c.triangles;
            flat_on_triangles_ += c.enabled ? c.triangles : 0;
            flat_meshes_.push_back(c.mesh);
            const Mat4 frame =
                same(c.world_from_mesh, world_from_flat_) ? Mat4{} : flat_from_world_ * c.world_from_mesh;
            geometries.push_back(TriangleGeometry::make(device_.get(), c.mesh.get(), c.triangles, frame));
        }
        side_by_side(geometries.size(), [&](size_t i) { geometries[i].fill(); });
        for (size_t i = 0; i < members.size(); ++i) {
            if (!geometries[i].geometry) continue;
            rtcCommitGeometry(geometries[i].geometry);
            rtcAttachGeometryByID(flat_, geometries[i].geometry, members[i]);
            rtcReleaseGeometry(geometries[i].geometry);
        }
        if (flat_) {
            rtcCommitScene(flat_);
            if (!flat_instance_) {
                flat_instance_ = rtcNewGeometry(device_.get(), RTC_GEOMETRY_TYPE_INSTANCE);
                rtcSetGeometryTimeStepCount(flat_instance_, 1);
                rtcAttachGeometryByID(top_, flat_instance_, kFlatInstance);
            }
            rtcSetGeometryTransform(flat_instance_, 0, RTC_FORMAT_FLOAT4X4_COLUMN_MAJOR, world_from_flat_.m);
            rtcSetGeometryInstancedScene(flat_instance_, flat_);
            rtcCommitGeometry(flat_instance_);
        } else if (flat_instance_) {
            rtcDetachGeometry(top_, kFlatInstance);
            rtcReleaseGeometry(flat_instance_);
            flat_instance_ = nullptr;
        }
    }

    void commit() {
        std::sort(pending_.begin(), pending_.end());
        pending_.erase(std::unique(pending_.begin(), pending_.end()), pending_.end());
        std::vector<ColliderId> fresh;
        size_t fresh_triangles = 0;
        for (ColliderId id : pending_)
            if (colliders_[id].kind == Kind::pending) {
                fresh.push_back(id);
                fresh_triangles += colliders_[id].triangles;
            }
        pending_.clear();
        if (fresh_triangles > flat_member_triangles_ || flat_gone_triangles_ > flat_member_triangles_) {
            rebuild_flat(fresh);
        } else {
            for (ColliderId id : fresh) make_loose(id);
        }
        // Dim below a quarter of the flat triangles switched on, brighten above a half.
        const bool dim = flat_ && (dim_ ? flat_on_triangles_ * 2 <= flat_member_triangles_
                                        : flat_on_triangles_ * 4 < flat_member_triangles_);
        if (dim != dim_) switch_dim(dim);
        // Embree spreads one commit over its threads, but a tree of a few thousand triangles
        // keeps only one of them busy; many new trees are built side by side.
        side_by_side(unbuilt_trees_.size(), [&](size_t i) { rtcCommitScene(unbuilt_trees_[i]); });
        unbuilt_trees_.clear();
        rtcCommitScene(top_);
        dirty_ = false;
    }

    std::shared_ptr<RTCDeviceTy> device_;
    RTCScene top_;
    RTCScene flat_ = nullptr;
    RTCGeometry flat_instance_ = nullptr;
    Mat4 world_from_flat_, flat_from_world_;
    // The flat scene may read its members' arrays as long as it lives, gone members' too.
    std::vector<MeshPtr> flat_meshes_;
    float normal_from_flat_[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // inverse transpose, row-major
    std::vector<uint8_t> flat_live_;                           // by flat geometry id: hits there count
    size_t flat_member_triangles_ = 0;                         // of the settled colliders, on or off
    size_t flat_on_triangles_ = 0;                             // of the settled colliders that are on
    size_t flat_gone_triangles_ = 0;                           // of colliders that have left
    size_t flat_off_count_ = 0;                                // flat geometries whose hits are dropped
    bool dim_ = false;                                         // the flat scene is off, stand-ins answer for it
    std::unordered_map<const Mesh*, MeshTree> trees_;
    std::vector<Collider> colliders_;  // indexed by id
    ColliderIds ids_;
    std::vector<ColliderId> pending_;  // added since the last commit (may repeat or be stale)
    std::vector<RTCScene> unbuilt_trees_;
    bool dirty_ = true;
};

}  // namespace

std::unique_ptr<PhysicsWorld> make_default_physics_world() { return std::make_unique<EmbreeWorld>(); }

}  // namespace engine
