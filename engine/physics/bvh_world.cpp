// The engine's own ray-cast world: binned-SAH bounding-volume hierarchies over triangles, with
// the same two kinds of collider as the Embree world.
//
// - Settled colliders (those in place when the world last built in bulk) have their triangles
//   baked into world space in one flat tree. The parts of a body interpenetrate, so one tree
//   over all of them is walked faster than a tree per part. Switching a settled collider off
//   only clears its bit; the walk skips triangles whose collider is off or no longer settled.
// - Loose colliders (added since, or settled ones that moved) each walk their mesh's own tree,
//   shared by every collider of that mesh, with the ray taken into the mesh's space. Their
//   world boxes are tested first, so a ray pays only for the loose parts it passes near.
//
// The flat tree is rebuilt by the first query after a batch of new colliders outweighs it, or
// once the triangles it still holds for colliders that left it outweigh those of its members.
// prepare_step() builds it a part at a time; a query, prepare() or a change that comes meanwhile
// finishes the build first.
//
// Distances are along the world ray in every space (the ray's direction is carried into mesh
// space unnormalised), so hits of both kinds compare directly. Not thread-safe.
#include "engine/physics/bvh_world.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "engine/physics/collider_ids.hpp"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Box {
    Vec3 lo{kInf, kInf, kInf}, hi{-kInf, -kInf, -kInf};
    void grow(Vec3 p) {
        lo = Vec3::min(lo, p);
        hi = Vec3::max(hi, p);
    }
    void grow(const Box& b) {
        lo = Vec3::min(lo, b.lo);
        hi = Vec3::max(hi, b.hi);
    }
    float area() const {
        Vec3 d = hi - lo;
        if (d.x < 0) return 0;
        return 2 * (d.x * d.y + d.y * d.z + d.z * d.x);
    }
};

// A triangle as its first corner and two edges, ready for the Möller–Trumbore test.
struct Triangle {
    Vec3 a, e1, e2;
};

struct Node {
    Vec3 lo;
    uint32_t first;  // leaf: first triangle; inner: index of the right child (left is next)
    Vec3 hi;
    uint32_t count;  // triangles of a leaf; 0 for an inner node
};

// The ray prepared for slab tests.
struct RayQuery {
    Vec3 o, d, inv;
    int neg[3];
};

RayQuery make_query(Vec3 o, Vec3 d) {
    RayQuery q{o, d, {1 / d.x, 1 / d.y, 1 / d.z}, {d.x < 0, d.y < 0, d.z < 0}};
    return q;
}

// Entry distance of the ray into the box, or infinity when it misses within [0, t_max].
inline float enter(const RayQuery& q, const Vec3& lo, const Vec3& hi, float t_max) {
    float tx0 = ((q.neg[0] ? hi.x : lo.x) - q.o.x) * q.inv.x, tx1 = ((q.neg[0] ? lo.x : hi.x) - q.o.x) * q.inv.x;
    float ty0 = ((q.neg[1] ? hi.y : lo.y) - q.o.y) * q.inv.y, ty1 = ((q.neg[1] ? lo.y : hi.y) - q.o.y) * q.inv.y;
    float tz0 = ((q.neg[2] ? hi.z : lo.z) - q.o.z) * q.inv.z, tz1 = ((q.neg[2] ? lo.z : hi.z) - q.o.z) * q.inv.z;
    // A zero direction component gives NaN for a slab edge the ray lies in; max/min written
    // this way drop the NaN and keep the other bound.
    float t0 = tx0 > ty0 ? tx0 : ty0;
    t0 = tz0 > t0 ? tz0 : t0;
    t0 = t0 > 0 ? t0 : 0;
    float t1 = tx1 < ty1 ? tx1 : ty1;
    t1 = tz1 < t1 ? tz1 : t1;
    t1 = t1 < t_max ? t1 : t_max;
    return t0 <= t1 ? t0 : kInf;
}

// Both faces count. Returns the distance, or infinity.
inline float intersect(const RayQuery& q, const Triangle& t) {
    Vec3 p = Vec3::cross(q.d, t.e2);
    float det = Vec3::dot(t.e1, p);
    if (det == 0) return kInf;
    float inv = 1 / det;
    Vec3 s = q.o - t.a;
    float u = Vec3::dot(s, p) * inv;
    if (u < 0 || u > 1) return kInf;
    Vec3 c = Vec3::cross(s, t.e1);
    float v = Vec3::dot(q.d, c) * inv;
    if (v < 0 || u + v > 1) return kInf;
    float dist = Vec3::dot(t.e2, c) * inv;
    return dist >= 0 ? dist : kInf;
}

// A tree over triangles; `owner[i]` tells whose triangle i is (the collider, or 0 in a mesh
// tree).
struct Tree {
    std::vector<Node> nodes;
    std::vector<Triangle> triangles;
    std::vector<uint32_t> owner;
    std::vector<uint32_t> source;  // the triangle's index in its mesh, for the normal

    void build(std::vector<Triangle> tris, std::vector<uint32_t> owners, std::vector<uint32_t> sources);

    // The nearest hit below `best`, for which accept(owner) holds.
    template <class Accept>
    bool cast(const RayQuery& q, float& best, uint32_t& hit_triangle, const Accept& accept) const {
        if (nodes.empty()) return false;
        bool found = false;
        uint32_t stack[64];
        int top = 0;
        uint32_t n = 0;
        if (enter(q, nodes[0].lo, nodes[0].hi, best) == kInf) return false;
        for (;;) {
            const Node& node = nodes[n];
            if (node.count) {
                for (uint32_t i = node.first, end = node.first + node.count; i < end; ++i) {
                    float t = intersect(q, triangles[i]);
                    if (t < best && accept(owner[i])) {
                        best = t;
                        hit_triangle = i;
                        found = true;
                    }
                }
            } else {
                uint32_t l = n + 1, r = node.first;
                float tl = enter(q, nodes[l].lo, nodes[l].hi, best);
                float tr = enter(q, nodes[r].lo, nodes[r].hi, best);
                if (tl != kInf || tr != kInf) {
                    if (tl > tr) {
                        std::swap(l, r);
                        std::swap(tl, tr);
                    }
                    if (tr != kInf && top < 64) stack[top++] = r;
                    n = l;
                    continue;
                }
            }
            // Pop the next subtree that the ray still enters before the best hit.
            for (;;) {
                if (top == 0) return found;
                n = stack[--top];
                if (enter(q, nodes[n].lo, nodes[n].hi, best) != kInf) break;
            }
        }
    }
};

// A triangle's box while the tree is built, and where the triangle came from. Its centre is
// taken as lo + hi (twice the centre), which bins just as well.
struct BuildItem {
    Vec3 lo;
    uint32_t index;
    Vec3 hi;
    uint32_t unused;
};

constexpr int kBins = 12;

// The bin of a centre along an axis; binning and splitting must agree on it exactly.
inline int bin_of(float centre, float lo, float scale) {
    const int b = static_cast<int>((centre - lo) * scale);
    return b < 0 ? 0 : b >= kBins ? kBins - 1 : b;
}

using Clock = std::chrono::steady_clock;
constexpr Clock::time_point kNoDeadline = Clock::time_point::max();

// Builds a Tree in steps: run() works until its deadline passes and the next call goes on where
// it stopped, so that a caller without threads can spread a large build over frames.
//
// The build is depth first, so that a node's left child is the node after it: the right child
// is made once the left subtree is complete and its index written into the parent. Each node's
// box and the box of its triangles' centres come from its parent's split, so a node reads its
// triangles twice: once to bin them on all three axes, once to split them.
class TreeBuilder {
public:
    TreeBuilder(std::vector<Triangle> tris, std::vector<uint32_t> owners, std::vector<uint32_t> sources)
        : tris_(std::move(tris)), owners_(std::move(owners)), sources_(std::move(sources)), items_(tris_.size()) {
        phase_ = tris_.empty() ? Phase::done : Phase::boxes;
    }

    // True once the tree is complete. The clock is read every few nodes or few thousand
    // triangles, so a call overruns its deadline by that much at most, and always does some work.
    bool run(Clock::time_point deadline);

    Tree take() { return std::move(tree_); }

private:
    static constexpr size_t kLeaf = 4;
    static constexpr size_t kWideNode = 256;
    static constexpr uint32_t kNoParent = UINT32_MAX;
    // Work between two looks at the clock: triangles read, or nodes made.
    static constexpr size_t kItemsPerLook = 8192, kNodesPerLook = 32;

    struct Task {
        size_t begin, end;
        uint32_t parent;  // whose right child this is, or kNoParent
        Box box, centres;
    };
    struct Bin {
        Box box;
        uint32_t count = 0;
    };
    enum class Phase { boxes, nodes, order, done };

    void box_items(size_t from, size_t to);
    // Makes the node of `task_`; false once the last one is made.
    bool make_node();
    void order_triangles(size_t from, size_t to);

    std::vector<Triangle> tris_;
    std::vector<uint32_t> owners_, sources_;
    std::vector<BuildItem> items_;
    Tree tree_;
    Phase phase_;
    size_t next_ = 0;  // the next triangle of the boxes and order phases
    Box root_, root_centres_;
    Task task_{};
    std::vector<Task> stack_;
};

bool TreeBuilder::run(Clock::time_point deadline) {
    const size_t n = tris_.size();
    for (;;) {
        switch (phase_) {
            case Phase::boxes: {
                const size_t to = std::min(n, next_ + kItemsPerLook);
                box_items(next_, to);
                next_ = to;
                if (next_ < n) break;
                // A binary tree with leaves of at least one triangle has fewer than 2n nodes.
                tree_.nodes.reserve(2 * n);
                stack_.reserve(128);
                task_ = Task{0, n, kNoParent, root_, root_centres_};
                phase_ = Phase::nodes;
                break;
            }
            case Phase::nodes: {
                bool more = true;
                for (size_t k = 0; k < kNodesPerLook && more; ++k) more = make_node();
                if (more) break;
                tree_.triangles.resize(n);
                tree_.owner.resize(n);
                tree_.source.resize(n);
                next_ = 0;
                phase_ = Phase::order;
                break;
            }
            case Phase::order: {
                const size_t to = std::min(n, next_ + kItemsPerLook);
                order_triangles(next_, to);
                next_ = to;
                if (next_ < n) break;
                phase_ = Phase::done;
                tris_ = {};
                owners_ = {};
                sources_ = {};
                items_ = {};
                stack_ = {};
                break;
            }
            case Phase::done: return true;
        }
        if (phase_ != Phase::done && Clock::now() >= deadline) return false;
    }
}

void TreeBuilder::box_items(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const Triangle& t = tris_[i];
        const Vec3 b = t.a + t.e1, c = t.a + t.e2;
        BuildItem& it = items_[i];
        it.lo = Vec3::min(t.a, Vec3::min(b, c));
        it.hi = Vec3::max(t.a, Vec3::max(b, c));
        it.index = static_cast<uint32_t>(i);
        root_.grow(it.lo);
        root_.grow(it.hi);
        root_centres_.grow(it.lo + it.hi);
    }
}

void TreeBuilder::order_triangles(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const uint32_t at = items_[i].index;
        tree_.triangles[i] = tris_[at];
        tree_.owner[i] = owners_.empty() ? 0 : owners_[at];
        tree_.source[i] = sources_[at];
    }
}

bool TreeBuilder::make_node() {
    std::vector<Node>& nodes = tree_.nodes;
    std::vector<BuildItem>& items = items_;
    Task& task = task_;
    const uint32_t here = static_cast<uint32_t>(nodes.size());
    nodes.push_back({task.box.lo, 0, task.box.hi, 0});
    if (task.parent != kNoParent) nodes[task.parent].first = here;
    const size_t count = task.end - task.begin;
    const Vec3 extent = task.centres.hi - task.centres.lo;

    // The split of least surface-area cost over binned centres, on every axis at once.
    float best_cost = kInf;
    int best_axis = -1, best_bin = 0;
    Box best_left, best_right;
    float scale[3] = {0, 0, 0};
    if (count > kLeaf) {
        Bin bins[3][kBins];
        for (int a = 0; a < 3; ++a) scale[a] = extent[a] > 0 ? kBins / extent[a] : 0;
        const Vec3 clo = task.centres.lo;
        if (count > kWideNode) {
            // Large nodes try only the axis along which their centres spread most: near the
            // root that costs the tree little and saves two thirds of the binning.
            const int a = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
            for (int o = 0; o < 3; ++o)
                if (o != a) scale[o] = 0;
            const float lo = clo[a], sc = scale[a];
            Bin* axis_bins = bins[a];
            for (size_t i = task.begin; i < task.end; ++i) {
                const BuildItem& it = items[i];
                Bin& b = axis_bins[bin_of(it.lo[a] + it.hi[a], lo, sc)];
                b.box.lo = Vec3::min(b.box.lo, it.lo);
                b.box.hi = Vec3::max(b.box.hi, it.hi);
                ++b.count;
            }
        } else {
            for (size_t i = task.begin; i < task.end; ++i) {
                const BuildItem& it = items[i];
                const Vec3 c = it.lo + it.hi;
                for (int a = 0; a < 3; ++a) {
                    Bin& b = bins[a][bin_of(c[a], clo[a], scale[a])];
                    b.box.lo = Vec3::min(b.box.lo, it.lo);
                    b.box.hi = Vec3::max(b.box.hi, it.hi);
                    ++b.count;
                }
            }
        }
        for (int a = 0; a < 3; ++a) {
            if (scale[a] == 0) continue;
            Box right_box[kBins];
            uint32_t right_count[kBins];
            Box acc;
            uint32_t c = 0;
            for (int b = kBins - 1; b > 0; --b) {
                acc.grow(bins[a][b].box);
                c += bins[a][b].count;
                right_box[b] = acc;
                right_count[b] = c;
            }
            acc = Box{};
            c = 0;
            for (int b = 0; b < kBins - 1; ++b) {
                acc.grow(bins[a][b].box);
                c += bins[a][b].count;
                if (c == 0 || right_count[b + 1] == 0) continue;
                const float cost = acc.area() * float(c) + right_box[b + 1].area() * float(right_count[b + 1]);
                if (cost < best_cost) {
                    best_cost = cost;
                    best_axis = a;
                    best_bin = b;
                    best_left = acc;
                    best_right = right_box[b + 1];
                }
            }
        }
    }

    // A leaf when small enough, or when no split beats testing every triangle here (up to
    // a modest size).
    const bool leaf = count <= kLeaf || (best_axis >= 0 && count <= 16 && best_cost >= task.box.area() * float(count));
    if (leaf) {
        nodes[here].first = static_cast<uint32_t>(task.begin);
        nodes[here].count = static_cast<uint32_t>(count);
        if (stack_.empty()) return false;
        task = stack_.back();
        stack_.pop_back();
        return true;
    }

    Task left{task.begin, 0, kNoParent, best_left, {}}, right{0, task.end, here, best_right, {}};
    if (best_axis < 0) {
        // All centres coincide: the list is split in halves.
        const size_t mid = task.begin + count / 2;
        left.end = right.begin = mid;
        left.box = right.box = Box{};
        for (size_t i = task.begin; i < task.end; ++i) {
            Task& side = i < mid ? left : right;
            side.box.grow(items[i].lo);
            side.box.grow(items[i].hi);
            side.centres.grow(items[i].lo + items[i].hi);
        }
    } else {
        // Split in place, gathering each side's box of centres on the way.
        const float lo = task.centres.lo[best_axis], sc = scale[best_axis];
        size_t i = task.begin, j = task.end;
        while (i < j) {
            const Vec3 c = items[i].lo + items[i].hi;
            if (bin_of(c[best_axis], lo, sc) <= best_bin) {
                left.centres.grow(c);
                ++i;
            } else {
                right.centres.grow(c);
                std::swap(items[i], items[--j]);
            }
        }
        left.end = right.begin = i;
    }
    stack_.push_back(right);
    task = left;
    return true;
}

void Tree::build(std::vector<Triangle> tris, std::vector<uint32_t> owners, std::vector<uint32_t> sources) {
    TreeBuilder builder(std::move(tris), std::move(owners), std::move(sources));
    builder.run(kNoDeadline);
    *this = builder.take();
}

// The valid triangles of a mesh (indices in range), placed by `place`.
void collect(const Mesh& m, const Mat4* place, uint32_t owner_id, std::vector<Triangle>& tris,
             std::vector<uint32_t>& owners, std::vector<uint32_t>& sources) {
    const size_t n = m.positions.size();
    for (size_t t = 0; t < m.triangle_count(); ++t) {
        const uint32_t* tri = &m.indices[t * 3];
        if (tri[0] >= n || tri[1] >= n || tri[2] >= n) continue;
        Vec3 a = m.positions[tri[0]], b = m.positions[tri[1]], c = m.positions[tri[2]];
        if (place) {
            a = place->transform_point(a);
            b = place->transform_point(b);
            c = place->transform_point(c);
        }
        tris.push_back({a, b - a, c - a});
        owners.push_back(owner_id);
        sources.push_back(static_cast<uint32_t>(t));
    }
}

struct MeshTree {
    std::weak_ptr<const Mesh> mesh;
    Tree tree;
    Box box;  // in mesh space
    size_t users = 0;
};

enum class Kind : uint8_t { gone, pending, settled, loose };

struct Collider {
    Kind kind = Kind::gone;
    bool enabled = true;
    MeshPtr mesh;
    Mat4 world_from_mesh, mesh_from_world;
    Box world_box;
    size_t triangles = 0;
    MeshTree* tree = nullptr;  // loose colliders only
};

Box transformed_box(const Box& b, const Mat4& m) {
    Box out;
    if (b.lo.x > b.hi.x) return out;
    for (int i = 0; i < 8; ++i)
        out.grow(m.transform_point({i & 1 ? b.hi.x : b.lo.x, i & 2 ? b.hi.y : b.lo.y, i & 4 ? b.hi.z : b.lo.z}));
    return out;
}

size_t valid_triangles(const Mesh* m) {
    if (!m) return 0;
    const size_t n = m->positions.size();
    size_t count = 0;
    for (size_t t = 0; t < m->triangle_count(); ++t) {
        const uint32_t* tri = &m->indices[t * 3];
        count += tri[0] < n && tri[1] < n && tri[2] < n;
    }
    return count;
}

class BvhWorld final : public PhysicsWorld {
public:
    ColliderId add(MeshPtr mesh, const Mat4& world_from_mesh) override {
        finish_build();
        ColliderId id = ids_.acquire();
        if (id >= colliders_.size()) colliders_.resize(id + 1);
        Collider& c = colliders_[id];
        c = Collider{};
        c.kind = Kind::pending;
        c.mesh = std::move(mesh);
        c.triangles = valid_triangles(c.mesh.get());
        place(c, world_from_mesh);
        pending_triangles_ += c.triangles;
        dirty_ = true;
        return id;
    }

    void remove(ColliderId id) override {
        finish_build();
        Collider* c = find(id);
        if (!c) return;
        leave(*c, id);
        *c = Collider{};
        ids_.release(id);
        dirty_ = true;
    }

    void set_transform(ColliderId id, const Mat4& world_from_mesh) override {
        finish_build();
        Collider* c = find(id);
        if (!c) return;
        if (c->kind == Kind::settled) {
            // Its baked triangles stay in the flat tree, skipped from now on.
            leave(*c, id);
            c->kind = Kind::loose;
        }
        place(*c, world_from_mesh);
        if (c->kind == Kind::loose) attach_tree(*c);
    }

    void set_enabled(ColliderId id, bool enabled) override {
        if (Collider* c = find(id)) c->enabled = enabled;
    }

    void prepare() override { commit(); }

    bool prepare_step(double seconds) override {
        const auto deadline =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        begin_commit();
        return advance(deadline);
    }

    RayHit raycast(const Ray& ray, float max_distance) const override {
        RayHit hit;
        if (!usable_ray(ray, max_distance)) return hit;
        const_cast<BvhWorld*>(this)->commit();
        float best = std::nextafter(max_distance, kInf);
        uint32_t tri = 0;
        ColliderId who = kNoCollider;
        const RayQuery world = make_query(ray.origin, ray.direction);
        if (flat_.tree.cast(world, best, tri, [this](uint32_t owner) {
                const Collider& c = colliders_[owner];
                return c.kind == Kind::settled && c.enabled;
            }))
            who = flat_.tree.owner[tri];
        for (ColliderId id : loose_) {
            const Collider& c = colliders_[id];
            if (!c.enabled || !c.tree || enter(world, c.world_box.lo, c.world_box.hi, best) == kInf) continue;
            RayQuery local = make_query(c.mesh_from_world.transform_point(ray.origin),
                                        c.mesh_from_world.transform_vector(ray.direction));
            uint32_t t = 0;
            if (c.tree->tree.cast(local, best, t, [](uint32_t) { return true; })) {
                who = id;
                tri = t;
            }
        }
        if (who == kNoCollider || best > max_distance) return hit;
        const Collider& c = colliders_[who];
        // The face in world space, so its normal is right whatever the scale.
        Vec3 a, b, d;
        if (c.kind == Kind::settled) {
            const Triangle& t = flat_.tree.triangles[tri];
            a = t.a;
            b = t.a + t.e1;
            d = t.a + t.e2;
        } else {
            const uint32_t* ix = &c.mesh->indices[c.tree->tree.source[tri] * 3];
            a = c.world_from_mesh.transform_point(c.mesh->positions[ix[0]]);
            b = c.world_from_mesh.transform_point(c.mesh->positions[ix[1]]);
            d = c.world_from_mesh.transform_point(c.mesh->positions[ix[2]]);
        }
        Vec3 n = Vec3::cross(b - a, d - a);
        float len = n.length();
        if (len > 0) n = n / len;
        if (Vec3::dot(n, ray.direction) > 0) n = n * -1.0f;
        hit.collider = who;
        hit.distance = best;
        hit.point = ray.at(best);
        hit.normal = n;
        return hit;
    }

private:
    Collider* find(ColliderId id) {
        return id < colliders_.size() && colliders_[id].kind != Kind::gone ? &colliders_[id] : nullptr;
    }

    static void place(Collider& c, const Mat4& world_from_mesh) {
        c.world_from_mesh = world_from_mesh;
        c.mesh_from_world = world_from_mesh.inverse();
        if (c.tree) {
            c.world_box = transformed_box(c.tree->box, world_from_mesh);
            return;
        }
        Box b;
        if (c.mesh)
            for (Vec3 p : c.mesh->positions) b.grow(p);
        c.world_box = transformed_box(b, world_from_mesh);
    }

    // Takes a collider out of whatever it is part of.
    void leave(Collider& c, ColliderId id) {
        switch (c.kind) {
            case Kind::pending: pending_triangles_ -= c.triangles; break;
            case Kind::settled:
                settled_triangles_ -= c.triangles;
                dropped_triangles_ += c.triangles;
                break;
            case Kind::loose:
                loose_.erase(std::remove(loose_.begin(), loose_.end(), id), loose_.end());
                release_tree(c);
                break;
            case Kind::gone: break;
        }
    }

    void attach_tree(Collider& c) {
        if (c.tree) return;
        const Mesh* key = c.mesh.get();
        auto it = trees_.find(key);
        if (it == trees_.end() || it->second.mesh.expired()) {
            MeshTree mt;
            mt.mesh = c.mesh;
            if (c.mesh) {
                std::vector<Triangle> tris;
                std::vector<uint32_t> owners, sources;
                collect(*c.mesh, nullptr, 0, tris, owners, sources);
                for (const Triangle& t : tris) {
                    mt.box.grow(t.a);
                    mt.box.grow(t.a + t.e1);
                    mt.box.grow(t.a + t.e2);
                }
                mt.tree.build(std::move(tris), {}, std::move(sources));
            }
            it = trees_.insert_or_assign(key, std::move(mt)).first;
        }
        c.tree = &it->second;
        ++c.tree->users;
        c.world_box = transformed_box(c.tree->box, c.world_from_mesh);
        const ColliderId id = static_cast<ColliderId>(&c - colliders_.data());
        if (std::find(loose_.begin(), loose_.end(), id) == loose_.end()) loose_.push_back(id);
    }

    void release_tree(Collider& c) {
        if (!c.tree) return;
        if (--c.tree->users == 0) {
            for (auto it = trees_.begin(); it != trees_.end(); ++it)
                if (&it->second == c.tree) {
                    trees_.erase(it);
                    break;
                }
        }
        c.tree = nullptr;
    }

    void commit() {
        begin_commit();
        advance(kNoDeadline);
    }

    // Every change but switching a collider on or off lets a build under way end first, so a
    // build never meets colliders that changed since it began.
    void finish_build() {
        if (building_) advance(kNoDeadline);
    }

    // Starts settling the colliders added since the last build, if any: all of them into a new
    // flat tree when they outweigh it (or it holds too much that no longer counts), which
    // advance() then builds; else each on its own, at once.
    void begin_commit() {
        if (building_ || !dirty_) return;
        dirty_ = false;
        const bool rebuild = pending_triangles_ >= settled_triangles_ || dropped_triangles_ > settled_triangles_;
        if (!rebuild) {
            for (ColliderId id = 0; id < colliders_.size(); ++id) {
                Collider& c = colliders_[id];
                if (c.kind != Kind::pending) continue;
                c.kind = Kind::loose;
                attach_tree(c);
            }
            pending_triangles_ = 0;
            return;
        }
        auto b = std::make_unique<FlatBuild>();
        for (ColliderId id = 0; id < colliders_.size(); ++id) {
            const Collider& c = colliders_[id];
            if ((c.kind == Kind::pending || c.kind == Kind::settled) && c.mesh) b->members.push_back(id);
        }
        b->tris.reserve(settled_triangles_ + pending_triangles_);
        b->owners.reserve(b->tris.capacity());
        b->sources.reserve(b->tris.capacity());
        building_ = std::move(b);
    }

    // Works on the flat tree under way until `deadline`; true once no build is left.
    bool advance(Clock::time_point deadline) {
        if (!building_) return true;
        FlatBuild& b = *building_;
        while (!b.tree) {
            if (b.next == b.members.size()) {
                b.tree.emplace(std::move(b.tris), std::move(b.owners), std::move(b.sources));
                break;
            }
            const ColliderId id = b.members[b.next++];
            const Collider& c = colliders_[id];
            collect(*c.mesh, &c.world_from_mesh, id, b.tris, b.owners, b.sources);
            if (Clock::now() >= deadline) return false;
        }
        if (!b.tree->run(deadline)) return false;
        flat_.tree = b.tree->take();
        for (ColliderId id : b.members) colliders_[id].kind = Kind::settled;
        settled_triangles_ = flat_.tree.triangles.size();
        pending_triangles_ = dropped_triangles_ = 0;
        building_.reset();
        return true;
    }

    // A flat tree being built: its members' triangles gathered, then the tree itself.
    struct FlatBuild {
        std::vector<ColliderId> members;
        size_t next = 0;  // members gathered so far
        std::vector<Triangle> tris;
        std::vector<uint32_t> owners, sources;
        std::optional<TreeBuilder> tree;
    };

    std::vector<Collider> colliders_;
    ColliderIds ids_;
    MeshTree flat_;
    std::vector<ColliderId> loose_;
    std::map<const Mesh*, MeshTree> trees_;
    size_t pending_triangles_ = 0, settled_triangles_ = 0, dropped_triangles_ = 0;
    bool dirty_ = false;
    std::unique_ptr<FlatBuild> building_;
};

}  // namespace

std::unique_ptr<PhysicsWorld> make_bvh_world() { return std::make_unique<BvhWorld>(); }

#ifdef __EMSCRIPTEN__
std::unique_ptr<PhysicsWorld> make_default_physics_world() { return make_bvh_world(); }
#endif

}  // namespace engine
