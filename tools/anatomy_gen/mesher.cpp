/*
 * Turns an implicit shape, whose field is negative inside, into a triangle mesh and then refines
 * it. polygonize samples the field on a grid and emits a closed, outward-facing surface; simplify
 * collapses edges until a triangle budget is met; fit_to_surface pulls the vertices back onto the
 * zero level and sets normals; bake_occlusion probes the field along those normals to fill shade.
 * simplify rebuilds the mesh from name, positions and indices alone, so it belongs before the two
 * passes that write normals and shade. is_closed and volume only read the result.
 */
#include "tools/anatomy_gen/mesher.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <queue>
#include <unordered_map>
#include <utility>

namespace anatomy {

using engine::Mesh;

namespace {

// ---- Marching cubes case table, derived once from the cube's geometry ----
//
// Corner i of a cell sits at (i & 1, i >> 1 & 1, i >> 2 & 1). Each face's crossing points are
// joined by segments that cut off the inside corners; on a face with four crossings every
// inside corner is cut off on its own. That rule depends on the face's four values only, so
// the two cells sharing a face always agree and the surface has no cracks. The segments of a
// cell form closed loops, fanned into triangles.

struct CubeTable {
    // Edges are numbered four to an axis, so e / 4 is the axis an edge runs along, and its first
    // corner is the one with that axis's bit clear. Edge 5, for example, runs along y from corner
    // 1 to corner 3. polygonize relies on both facts.
    std::array<std::array<int, 2>, 12> edge_corners{};
    // Triangles as edge numbers; 12 + i stands for a vertex at the centre of loop i.
    std::array<std::vector<std::array<int, 3>>, 256> triangles;
    // Entry i of a case matches vertex number 12 + i in its triangles. A cell has at most 12
    // crossed edges and a loop needs at least three, so a case has at most four loops; polygonize
    // sizes its array of centres by that.
    std::array<std::vector<std::vector<int>>, 256> centred_loops;

    CubeTable() {
        int e = 0;
        for (int axis = 0; axis < 3; ++axis)
            for (int c = 0; c < 8; ++c)
                if (!(c >> axis & 1)) edge_corners[size_t(e++)] = {c, c | 1 << axis};
        // build finds edges through edge_corners, so the table has to be complete before the first
        // case.
        for (int cube = 0; cube < 256; ++cube) build(cube);
    }

    static Vec3 corner_pos(int c) { return {float(c & 1), float(c >> 1 & 1), float(c >> 2 & 1)}; }

    int edge_between(int a, int b) const {
        for (int e = 0; e < 12; ++e) {
            auto [p, q] = edge_corners[size_t(e)];
            if ((p == a && q == b) || (p == b && q == a)) return e;
        }
        return -1;
    }
    Vec3 edge_mid(int e) const {
        return (corner_pos(edge_corners[size_t(e)][0]) + corner_pos(edge_corners[size_t(e)][1])) * 0.5f;
    }
    // Two cell edges lie on a common face when their corners span only one face.
    bool share_face(int e1, int e2) const {
        auto [a, b] = edge_corners[size_t(e1)];
        auto [c, d] = edge_corners[size_t(e2)];
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side) {
                auto on = [&](int corner) { return (corner >> axis & 1) == side; };
                if (on(a) && on(b) && on(c) && on(d)) return true;
            }
        return false;
    }

    // Bit c of cube says that corner c is inside. Each face contributes directed segments between
    // its crossed edges, stored in next; the loops are then read off by following next from edge
    // to edge.
    void build(int cube) {
        auto inside = [cube](int c) { return (cube >> c & 1) != 0; };
        // next[e] is the edge that follows e in its loop, or -1 if the surface does not cross e.
        // An edge lies on two faces: one face's segment leaves from it and the other's arrives at
        // it, so one successor per edge is enough.
        std::array<int, 12> next;
        next.fill(-1);
        for (int axis = 0; axis < 3; ++axis) {
            for (int side = 0; side < 2; ++side) {
                int b = (axis + 1) % 3, c = (axis + 2) % 3;
                auto corner = [&](int ub, int uc) { return side << axis | ub << b | uc << c; };
                // The corners go round the face in a ring, so neighbours in f differ in one bit
                // and edge_between finds an edge for each pair. Going round a ring, the sign
                // changes 0, 2 or 4 times.
                std::array<int, 4> f = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
                Vec3 normal{};
                normal[axis] = side ? 1.0f : -1.0f;
                std::array<int, 4> fe;  // face edge k joins f[k] and f[k + 1]
                int crossings = 0;
                for (int k = 0; k < 4; ++k) {
                    fe[size_t(k)] = edge_between(f[size_t(k)], f[size_t((k + 1) % 4)]);
                    if (inside(f[size_t(k)]) != inside(f[size_t((k + 1) % 4)])) ++crossings;
                }
                if (crossings == 0) continue;
                for (int k = 0; k < 4; ++k) {
                    if (!inside(f[size_t(k)])) continue;
                    int before = fe[size_t((k + 3) % 4)], after = fe[size_t(k)];
                    bool cut_before = inside(f[size_t((k + 3) % 4)]) != inside(f[size_t(k)]);
                    bool cut_after = inside(f[size_t((k + 1) % 4)]) != inside(f[size_t(k)]);
                    int e1, e2;
                    if (cut_before && cut_after) {  // this corner alone is cut off
                        e1 = before, e2 = after;
                    } else if (crossings == 2 && cut_after) {  // a run of inside corners ends here
                        // Walks back along the ring to where the run of inside corners began. With
                        // cube 3, the face z = 0 has the ring 0, 1, 3, 2 with corners 0 and 1
                        // inside: at corner 1, e1 is edge 5 (1 to 3), and one step back gives e2
                        // as edge 4 (0 to 2).
                        e1 = after;
                        e2 = -1;
                        for (int j = 1; j < 4 && e2 < 0; ++j) {
                            int kk = (k + 4 - j) % 4;
                            if (inside(f[size_t((kk + 3) % 4)]) != inside(f[size_t(kk)])) e2 = fe[size_t((kk + 3) % 4)];
                        }
                    } else {
                        continue;
                    }
                    // Orient the segment so that the inside lies on its left, seen from outside the cell.
                    Vec3 m1 = edge_mid(e1), m2 = edge_mid(e2);
                    Vec3 d = m2 - m1, to_in = corner_pos(f[size_t(k)]) - (m1 + m2) * 0.5f;
                    // This test fixes the winding of the whole mesh: triangles come out
                    // counter-clockwise seen from the outside of the shape. For cube 1 it yields
                    // the loop 0, 4, 8, whose normal points along (1, 1, 1), away from the inside
                    // corner 0.
                    if (Vec3::dot(Vec3::cross(d, to_in), normal) > 0) std::swap(e1, e2);
                    next[size_t(e1)] = e2;
                }
            }
        }
        // Each crossed edge belongs to exactly one loop; used stops the walk when it returns to
        // its start and keeps later starts from tracing the same loop again.
        std::array<bool, 12> used{};
        for (int start = 0; start < 12; ++start) {
            if (next[size_t(start)] < 0 || used[size_t(start)]) continue;
            std::vector<int> loop;
            for (int e = start; !used[size_t(e)]; e = next[size_t(e)]) {
                used[size_t(e)] = true;
                loop.push_back(e);
            }
            add_loop(cube, loop);
        }
    }

    // A fan from one corner of the loop, unless one of its diagonals would run along a cell
    // face: the neighbouring cell might draw the same diagonal, and the edge would then belong
    // to four triangles. Such loops are fanned from a vertex at their centre instead.
    void add_loop(int cube, const std::vector<int>& loop) {
        // Each apex has n - 3 diagonals to test, so a loop of three passes at once and becomes a
        // single triangle. The first apex with no diagonal on a cell face wins.
        size_t n = loop.size();
        for (size_t apex = 0; apex < n; ++apex) {
            bool ok = true;
            for (size_t i = 2; i + 1 < n && ok; ++i)
                if (share_face(loop[apex], loop[(apex + i) % n])) ok = false;
            if (!ok) continue;
            for (size_t i = 1; i + 1 < n; ++i)
                triangles[size_t(cube)].push_back({loop[apex], loop[(apex + i) % n], loop[(apex + i + 1) % n]});
            return;
        }
        // The number is taken before the loop is appended, so it equals 12 plus the loop's own
        // index in centred_loops.
        int centre = 12 + int(centred_loops[size_t(cube)].size());
        centred_loops[size_t(cube)].push_back(loop);
        for (size_t i = 0; i < n; ++i) triangles[size_t(cube)].push_back({centre, loop[i], loop[(i + 1) % n]});
    }
};

const CubeTable& cube_table() {
    // Built on the first call and shared by all later ones; the language makes this initialisation
    // happen once even with several threads.
    static const CubeTable table;
    return table;
}

}  // namespace

// Walks the grid in blocks of 8 x 8 x 8 cells, skips blocks too far from the surface, and looks up
// the triangles of each remaining cell by the signs at its corners. An empty bounding box or a
// cell size of zero or less gives an empty mesh.
Mesh polygonize(const Shape& shape, float h) {
    const CubeTable& table = cube_table();
    constexpr int B = 8;  // cells per block side
    Mesh mesh;
    Box bounds = shape.bounds();
    if (bounds.empty() || h <= 0) return mesh;
    // Two cells of margin on each side keep the shape clear of the outer layer, which is forced to
    // be outside further down.
    Vec3 origin = bounds.lo - Vec3{2 * h, 2 * h, 2 * h};
    Vec3 size = bounds.hi - bounds.lo + Vec3{4 * h, 4 * h, 4 * h};
    const int nx = int(std::ceil(size.x / h)), ny = int(std::ceil(size.y / h)), nz = int(std::ceil(size.z / h));
    // Rounded up to whole blocks, so the last block may stick out past the grid. A shape 1 wide
    // with h = 0.125 gives a size of 1.5, hence 12 cells and 2 blocks, the second only half used.
    const int bx = (nx + B - 1) / B, by = (ny + B - 1) / B, bz = (nz + B - 1) / B;
    // A block whose centre lies further than this from the surface holds none of it, even for
    // shapes whose distance bound runs half again as fast as the true distance.
    const float reach = 1.5f * (0.5f * std::sqrt(3.0f) * B * h) + h;

    auto corner_point = [&](int i, int j, int k) { return origin + Vec3{float(i) * h, float(j) * h, float(k) * h}; };
    // Shared by all blocks, so that cells meeting at an edge use one vertex for it. Without this
    // the triangles would have no indices in common, and neither is_closed nor the edge collapses
    // of simplify would work.
    std::unordered_map<uint64_t, uint32_t> vertex_of_edge;
    // Samples of the current block, one more per side than it has cells, overwritten for each
    // block that is not skipped.
    std::vector<float> values(size_t((B + 1) * (B + 1) * (B + 1)));
    auto vidx = [](int i, int j, int k) { return size_t((k * (B + 1) + j) * (B + 1) + i); };

    for (int kb = 0; kb < bz; ++kb)
        for (int jb = 0; jb < by; ++jb)
            for (int ib = 0; ib < bx; ++ib) {
                Vec3 centre = corner_point(ib * B, jb * B, kb * B) + Vec3{0.5f * B * h, 0.5f * B * h, 0.5f * B * h};
                // A block's corner is about 6.9 h from its centre and reach is about 11.4 h. A
                // field that overstates distance by more than about 1.6 times could have blocks
                // dropped here that hold surface, which would leave holes.
                if (std::fabs(shape.eval(centre)) > reach) continue;
                for (int k = 0; k <= B; ++k)
                    for (int j = 0; j <= B; ++j)
                        for (int i = 0; i <= B; ++i) {
                            int gi = ib * B + i, gj = jb * B + j, gk = kb * B + k;
                            // Samples beyond the grid keep this filler; no cell reads them,
                            // because cells starting at nx, ny or nz are skipped below.
                            float v = 1.0f;
                            if (gi <= nx && gj <= ny && gk <= nz) {
                                v = shape.eval(corner_point(gi, gj, gk));
                                // The grid's outer layer is always outside, so the surface closes.
                                if (gi == 0 || gj == 0 || gk == 0 || gi == nx || gj == ny || gk == nz)
                                    v = std::max(v, 1e-6f);
                            }
                            values[vidx(i, j, k)] = v;
                        }
                for (int k = 0; k < B; ++k)
                    for (int j = 0; j < B; ++j)
                        for (int i = 0; i < B; ++i) {
                            int gi = ib * B + i, gj = jb * B + j, gk = kb * B + k;
                            if (gi >= nx || gj >= ny || gk >= nz) continue;
                            float cv[8];
                            int cube = 0;
                            for (int c = 0; c < 8; ++c) {
                                cv[c] = values[vidx(i + (c & 1), j + (c >> 1 & 1), k + (c >> 2 & 1))];
                                // Exactly zero counts as outside. A crossed edge therefore joins a
                                // negative value to one that is zero or more, and the division
                                // that places its vertex does not divide by zero.
                                if (cv[c] < 0) cube |= 1 << c;
                            }
                            if (cube == 0 || cube == 255) continue;
                            std::array<uint32_t, 4> centres{};
                            for (size_t l = 0; l < table.centred_loops[size_t(cube)].size(); ++l) {
                                // The slot is reserved now because the triangles need its index,
                                // while its position depends on vertices that those triangles
                                // create.
                                centres[l] = uint32_t(mesh.positions.size());
                                mesh.positions.push_back({});  // placed once the loop's vertices exist
                            }
                            auto vertex = [&](int e) -> uint32_t {
                                if (e >= 12) return centres[size_t(e - 12)];
                                auto [c0, c1] = table.edge_corners[size_t(e)];
                                int ci = gi + (c0 & 1), cj = gj + (c0 >> 1 & 1), ck = gk + (c0 >> 2 & 1);
                                int axis = e / 4;
                                // Numbers a grid edge by its lower corner and its axis, so up to
                                // four cells around the edge arrive at the same key. Edge 5 of a
                                // cell, for instance, starts at (gi + 1, gj, gk) and has axis 1.
                                uint64_t key = ((uint64_t(ck) * uint64_t(ny + 1) + uint64_t(cj)) * uint64_t(nx + 1) +
                                                uint64_t(ci)) *
                                                   3 +
                                               uint64_t(axis);
                                auto [it, fresh] = vertex_of_edge.try_emplace(key, uint32_t(mesh.positions.size()));
                                if (fresh) {
                                    // Linear estimate of where the field is zero: values -1 and 3
                                    // give t = -1 / (-1 - 3) = 0.25, a quarter of the way from c0.
                                    // If a corner is exactly zero, several edges may place
                                    // vertices at the same point, but they keep separate indices
                                    // and the surface stays closed.
                                    float t = std::clamp(cv[c0] / (cv[c0] - cv[c1]), 0.0f, 1.0f);
                                    Vec3 p0 = corner_point(ci, cj, ck);
                                    Vec3 dir{};
                                    dir[axis] = h;
                                    mesh.positions.push_back(p0 + dir * t);
                                }
                                return it->second;
                            };
                            for (const auto& tri : table.triangles[size_t(cube)]) {
                                mesh.indices.push_back(vertex(tri[0]));
                                mesh.indices.push_back(vertex(tri[1]));
                                mesh.indices.push_back(vertex(tri[2]));
                            }
                            for (size_t l = 0; l < table.centred_loops[size_t(cube)].size(); ++l) {
                                const auto& loop = table.centred_loops[size_t(cube)][l];
                                Vec3 sum{};
                                // The triangles above have already used each edge of the loop, so
                                // vertex only looks indices up here and positions does not grow.
                                for (int e : loop) sum += mesh.positions[vertex(e)];
                                mesh.positions[centres[l]] = sum / float(loop.size());
                            }
                        }
            }
    mesh.recompute_bounds();
    return mesh;
}

// ---- Simplification ----

namespace {

// Double-precision vector for the simplifier, whose quadrics add up many products and subtract
// nearly equal terms.
struct D3 {
    double x = 0, y = 0, z = 0;
    D3 operator+(D3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    D3 operator-(D3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    D3 operator*(double s) const { return {x * s, y * s, z * s}; }
    static double dot(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static D3 cross(D3 a, D3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    double length() const { return std::sqrt(dot(*this, *this)); }
};

// Symmetric 4x4 error quadric: xx xy xz xw yy yz yw zz zw ww.
struct Quadric {
    std::array<double, 10> q{};
    // Adds w times the squared distance to the plane n.p + d = 0. n has to be of unit length for
    // this to be a true distance.
    void add_plane(D3 n, double d, double w) {
        double a = n.x, b = n.y, c = n.z;
        double v[10] = {a * a, a * b, a * c, a * d, b * b, b * c, b * d, c * c, c * d, d * d};
        for (int i = 0; i < 10; ++i) q[size_t(i)] += w * v[i];
    }
    Quadric operator+(const Quadric& o) const {
        Quadric r;
        for (int i = 0; i < 10; ++i) r.q[size_t(i)] = q[size_t(i)] + o.q[size_t(i)];
        return r;
    }
    // Sum of the weighted squared distances from p to the planes added so far. Rounding can push
    // it slightly below zero, which push allows for.
    double error(D3 p) const {
        const auto& m = q;
        return m[0] * p.x * p.x + 2 * m[1] * p.x * p.y + 2 * m[2] * p.x * p.z + 2 * m[3] * p.x + m[4] * p.y * p.y +
               2 * m[5] * p.y * p.z + 2 * m[6] * p.y + m[7] * p.z * p.z + 2 * m[8] * p.z + m[9];
    }
    // Position of least error, if the quadric is well conditioned.
    bool optimum(D3& out) const {
        const auto& m = q;
        double a = m[0], b = m[1], c = m[2], d = m[4], e = m[5], f = m[7];
        double det = a * (d * f - e * e) - b * (b * f - c * e) + c * (b * e - c * d);
        double tr = a + d + f;
        // The determinant grows with the cube of the trace, so the limit does not depend on the
        // weights. Planes that are all parallel, or all contain one common direction, have no
        // single best point and fail here. Otherwise Cramer's rule solves for it: the unit planes
        // x = 1, y = 2 and z = 3 give det 1, trace 3 and the point (1, 2, 3).
        if (std::fabs(det) <= 1e-9 * tr * tr * tr || tr <= 0) return false;
        double rx = -m[3], ry = -m[6], rz = -m[8];
        out.x = (rx * (d * f - e * e) - b * (ry * f - e * rz) + c * (ry * e - d * rz)) / det;
        out.y = (a * (ry * f - e * rz) - rx * (b * f - c * e) + c * (b * rz - ry * c)) / det;
        out.z = (a * (d * rz - ry * e) - b * (b * rz - ry * c) + rx * (b * e - c * d)) / det;
        return true;
    }
};

// Collapses edges in order of rising quadric error. It works on its own copies of positions and
// faces, and the caller's mesh is replaced only when run ends in write_back.
class Simplifier {
public:
    explicit Simplifier(Mesh& mesh) : mesh_(mesh) {
        size_t n = mesh.positions.size();
        pos_.resize(n);
        for (size_t i = 0; i < n; ++i) pos_[i] = {mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z};
        size_t f = mesh.indices.size() / 3;
        faces_.resize(f);
        face_alive_.assign(f, 1);
        vfaces_.resize(n);
        quadric_.resize(n);
        alive_.assign(n, 1);
        version_.assign(n, 0);
        double total_area = 0;
        for (size_t i = 0; i < f; ++i) {
            faces_[i] = {mesh.indices[3 * i], mesh.indices[3 * i + 1], mesh.indices[3 * i + 2]};
            total_area += area(i);
        }
        // Dividing areas by the mean makes an average triangle weigh 1, so the error is on the
        // scale of a squared length whatever the size of the mesh, and can be compared with the
        // length term in push. The floor prevents division by zero.
        mean_area_ = std::max(total_area / double(std::max<size_t>(f, 1)), 1e-30);
        for (size_t i = 0; i < f; ++i) {
            D3 nrm = raw_normal(i);
            double len = nrm.length();
            // Recorded before the test for zero area: a degenerate face has no plane to add, but
            // it still counts as a neighbour.
            for (uint32_t v : faces_[i]) vfaces_[v].push_back(uint32_t(i));
            if (len <= 0) continue;
            D3 unit = nrm * (1.0 / len);
            double d = -D3::dot(unit, pos_[faces_[i][0]]);
            for (uint32_t v : faces_[i]) quadric_[v].add_plane(unit, d, 0.5 * len / mean_area_);
        }
        alive_faces_ = f;
        push_all();
    }

    // Stops at the target, or earlier when no collapse is allowed, so the result can stay above
    // it. Each collapse removes two triangles, so it can also end one below: from 102 with a
    // target of 101 it goes to 100.
    void run(size_t target) {
        // A refused collapse is only retried once its neighbourhood changes; when nothing is
        // left to try, all edges get another chance, up to a few rounds.
        for (int round = 0; round < 4 && alive_faces_ > target; ++round) {
            if (round > 0) push_all();
            size_t collapsed = 0;
            while (alive_faces_ > target && !heap_.empty()) {
                Candidate c = heap_.top();
                heap_.pop();
                // Outdated candidates stay in the heap and are discarded here. The versions show
                // whether either end has moved since the cost was computed.
                if (!alive_[c.u] || !alive_[c.v] || version_[c.u] != c.vu || version_[c.v] != c.vv) continue;
                if (!can_collapse(c.u, c.v, c.pos)) continue;
                collapse(c.u, c.v, c.pos);
                ++collapsed;
            }
            if (collapsed == 0) break;
        }
        write_back();
    }

private:
    struct Candidate {
        double cost;
        uint32_t u, v, vu, vv;
        D3 pos;
        bool operator<(const Candidate& o) const { return cost > o.cost; }  // min-heap
    };

    Mesh& mesh_;
    std::vector<D3> pos_;
    std::vector<std::array<uint32_t, 3>> faces_;
    std::vector<char> face_alive_, alive_;
    std::vector<std::vector<uint32_t>> vfaces_;
    std::vector<Quadric> quadric_;
    // Raised when a vertex moves; it invalidates the candidates that were pushed with the old
    // number.
    std::vector<uint32_t> version_;
    std::priority_queue<Candidate> heap_;
    size_t alive_faces_ = 0;
    double mean_area_ = 1;

    D3 raw_normal(size_t f) const {
        const auto& t = faces_[f];
        return D3::cross(pos_[t[1]] - pos_[t[0]], pos_[t[2]] - pos_[t[0]]);
    }
    double area(size_t f) const { return 0.5 * raw_normal(f).length(); }

    static double quality(D3 a, D3 b, D3 c) {
        double area2 = D3::cross(b - a, c - a).length();
        double l = D3::dot(b - a, b - a) + D3::dot(c - b, c - b) + D3::dot(a - c, a - c);
        return l > 0 ? 2 * std::sqrt(3.0) * area2 / l : 0;  // 1 for an equilateral triangle
    }

    // Starts the heap afresh from the living faces. In a closed, consistently wound mesh each edge
    // is traversed once in each direction, so the test a < b picks it once.
    void push_all() {
        heap_ = {};
        for (size_t i = 0; i < faces_.size(); ++i) {
            if (!face_alive_[i]) continue;
            for (int k = 0; k < 3; ++k) {
                uint32_t a = faces_[i][size_t(k)], b = faces_[i][size_t((k + 1) % 3)];
                if (a < b) push(a, b);
            }
        }
    }

    void push(uint32_t u, uint32_t v) {
        Quadric q = quadric_[u] + quadric_[v];
        D3 a = pos_[u], b = pos_[v], mid = (a + b) * 0.5;
        D3 best = mid;
        double edge2 = D3::dot(b - a, b - a);
        D3 opt;
        // A nearly flat area can put the optimum far away along the surface, so it is accepted
        // only within one edge length of the midpoint.
        if (q.optimum(opt) && D3::dot(opt - mid, opt - mid) <= edge2) {
            best = opt;
        } else {
            double ea = q.error(a), eb = q.error(b), em = q.error(mid);
            // The cheapest of the two ends and the midpoint; if all three errors are equal, the
            // midpoint is taken.
            best = ea < eb ? (ea < em ? a : mid) : (eb < em ? b : mid);
        }
        // The small length term makes flat regions collapse evenly rather than in streaks.
        double cost = std::max(q.error(best), 0.0) + 1e-4 * edge2;
        heap_.push({cost, u, v, version_[u], version_[v], best});
    }

    // The result is sorted and free of duplicates, which the set_intersection in can_collapse
    // needs.
    void neighbours(uint32_t v, std::vector<uint32_t>& out) const {
        out.clear();
        for (uint32_t f : vfaces_[v]) {
            if (!face_alive_[f]) continue;
            for (uint32_t w : faces_[f])
                if (w != v) out.push_back(w);
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

    // Checks first that the mesh stays a closed surface, then that no surviving triangle flips or
    // turns into a sliver. It runs when a candidate is popped, since the surroundings may have
    // changed after the push without either end moving.
    bool can_collapse(uint32_t u, uint32_t v, D3 p) {
        // Four triangles form a tetrahedron, the smallest closed mesh with volume.
        if (alive_faces_ <= 4) return false;
        std::vector<uint32_t> opposite;
        for (uint32_t f : vfaces_[u]) {
            if (!face_alive_[f]) continue;
            const auto& t = faces_[f];
            if (t[0] != v && t[1] != v && t[2] != v) continue;
            for (uint32_t w : t)
                if (w != u && w != v) opposite.push_back(w);
        }
        // An inner edge has one triangle on each side. Edges on a border, or shared by more than
        // two triangles, are left alone.
        if (opposite.size() != 2) return false;
        std::vector<uint32_t> nu, nv, common;
        neighbours(u, nu);
        neighbours(v, nv);
        std::set_intersection(nu.begin(), nu.end(), nv.begin(), nv.end(), std::back_inserter(common));
        std::sort(opposite.begin(), opposite.end());
        // If u and v had a further neighbour in common, merging them would fold two separate edges
        // to it into one, which would then belong to more than two triangles.
        if (common != opposite) return false;
        for (uint32_t moved : {u, v}) {
            for (uint32_t f : vfaces_[moved]) {
                if (!face_alive_[f]) continue;
                const auto& t = faces_[f];
                bool has_u = t[0] == u || t[1] == u || t[2] == u;
                bool has_v = t[0] == v || t[1] == v || t[2] == v;
                // These two triangles vanish in the collapse, so their shape does not matter.
                if (has_u && has_v) continue;
                D3 before[3], after[3];
                for (int k = 0; k < 3; ++k) {
                    before[k] = pos_[t[size_t(k)]];
                    after[k] = t[size_t(k)] == moved ? p : before[k];
                }
                D3 n0 = D3::cross(before[1] - before[0], before[2] - before[0]);
                D3 n1 = D3::cross(after[1] - after[0], after[2] - after[0]);
                double l0 = n0.length(), l1 = n1.length();
                if (l1 <= 1e-30) return false;
                // Allows a triangle to turn by up to about 72 degrees, where the cosine is 0.3.
                // One that had no area before has no direction to compare.
                if (l0 > 0 && D3::dot(n0, n1) < 0.3 * l0 * l1) return false;
                double q1 = quality(after[0], after[1], after[2]);
                // A thin triangle is refused only if it is worse than before, so existing slivers
                // can still be improved. One with base 1 and height 0.01 above the middle scores
                // about 0.023.
                if (q1 < 0.04 && q1 < quality(before[0], before[1], before[2])) return false;
            }
        }
        return true;
    }

    // Merges v into u at p. The caller must have had can_collapse accept the same pair and
    // position.
    void collapse(uint32_t u, uint32_t v, D3 p) {
        pos_[u] = p;
        quadric_[u] = quadric_[u] + quadric_[v];
        alive_[v] = 0;
        for (uint32_t f : vfaces_[v]) {
            if (!face_alive_[f]) continue;
            auto& t = faces_[f];
            // A triangle that holds both ends has shrunk to a line and dies; v's other triangles
            // are handed over to u.
            if (t[0] == u || t[1] == u || t[2] == u) {
                face_alive_[f] = 0;
                --alive_faces_;
                continue;
            }
            for (auto& w : t)
                if (w == v) w = u;
            vfaces_[u].push_back(f);
        }
        vfaces_[v].clear();
        auto& list = vfaces_[u];
        list.erase(std::remove_if(list.begin(), list.end(), [&](uint32_t f) { return !face_alive_[f]; }), list.end());
        // This has to come before the pushes below, which store the new version; the old
        // candidates of u become stale through it.
        ++version_[u];
        std::vector<uint32_t> nu;
        neighbours(u, nu);
        for (uint32_t w : nu) {
            auto& wl = vfaces_[w];
            // The two dead triangles are still listed at the vertices opposite the edge, which are
            // among u's neighbours.
            wl.erase(std::remove_if(wl.begin(), wl.end(), [&](uint32_t f) { return !face_alive_[f]; }), wl.end());
            push(u, w);
        }
    }

    // Numbers the vertices in order of first use, so those without a living triangle are dropped.
    // Normals and shade are not carried over.
    void write_back() {
        std::vector<uint32_t> remap(pos_.size(), UINT32_MAX);
        Mesh out;
        out.name = mesh_.name;
        for (size_t f = 0; f < faces_.size(); ++f) {
            if (!face_alive_[f]) continue;
            for (uint32_t v : faces_[f]) {
                if (remap[v] == UINT32_MAX) {
                    remap[v] = uint32_t(out.positions.size());
                    out.positions.push_back({float(pos_[v].x), float(pos_[v].y), float(pos_[v].z)});
                }
                out.indices.push_back(remap[v]);
            }
        }
        out.recompute_bounds();
        mesh_ = std::move(out);
    }
};

}  // namespace

// target is a number of triangles. A mesh already within it is left untouched, including its
// normals and shade.
void simplify(Mesh& mesh, size_t target) {
    if (mesh.triangle_count() <= target) return;
    Simplifier(mesh).run(target);
}

// Moves each vertex along the field's gradient to the zero level, then blends the gradient there
// with the normals of the triangles. Indices stay as they are.
void fit_to_surface(Mesh& mesh, const Shape& shape, float cell) {
    float eps = 0.25f * cell;
    // The limit holds for each of the two steps, so a vertex moves at most half a cell, which
    // restrains jumps to another part of the surface.
    float max_move = 0.25f * cell;
    mesh.normals.assign(mesh.positions.size(), Vec3{});
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        Vec3& p = mesh.positions[i];
        for (int iter = 0; iter < 2; ++iter) {
            float d = shape.eval(p);
            Vec3 g{shape.eval({p.x + eps, p.y, p.z}) - shape.eval({p.x - eps, p.y, p.z}),
                   shape.eval({p.x, p.y + eps, p.z}) - shape.eval({p.x, p.y - eps, p.z}),
                   shape.eval({p.x, p.y, p.z + eps}) - shape.eval({p.x, p.y, p.z - eps})};
            g = g / (2 * eps);
            float g2 = Vec3::dot(g, g);
            if (g2 < 1e-8f) break;
            // A Newton step. Dividing by the squared gradient cancels the field's scale: a value
            // of 0.2 with slope 2 and a value of 0.1 with slope 1 both move the vertex by 0.1.
            Vec3 step = g * (d / g2);
            float len = step.length();
            if (len > max_move) step = step * (max_move / len);
            p -= step;
        }
        mesh.normals[i] = gradient(shape, p, eps);
    }
    // The field's gradient is the true normal, but along a fold narrower than the triangles
    // (where two blended shapes press together) it turns further than the triangles around the
    // vertex do; shading would then follow the gradient across a triangle that faces another
    // way, and the fold would show as a jagged bright seam. There, and where the field is flat,
    // the normal leans towards the triangles' own.
    std::vector<Vec3> given = mesh.normals;
    // The gradients were copied to given beforehand because the triangles' normals now take their
    // place in mesh.normals.
    mesh.recompute_normals();
    for (size_t i = 0; i < given.size(); ++i) {
        const Vec3 faces = mesh.normals[i];
        if (given[i].length() < 0.5f) continue;
        if (faces.length() < 0.5f) {  // only degenerate triangles around it
            mesh.normals[i] = given[i];
            continue;
        }
        const float agree = Vec3::dot(given[i], faces);
        // For unit vectors the gradient wins fully up to about 26 degrees apart (0.9) and is
        // ignored from 60 degrees (0.5); an agreement of 0.7 gives half of each.
        const float w = std::clamp((agree - 0.5f) / 0.4f, 0.0f, 1.0f);  // 1: keep the gradient
        Vec3 n = faces * (1 - w) + given[i] * w;
        mesh.normals[i] = n.length() > 1e-6f ? n.normalized() : faces;
    }
    mesh.recompute_bounds();
}

// Darkens vertices in folds by comparing the field at five points along the normal with the value
// that open space would have there. It needs outward normals; vertices without an entry in normals
// keep a shade of 1.
void bake_occlusion(Mesh& mesh, const Shape& shape, float reach) {
    constexpr int kSteps = 5;
    constexpr float kStrength = 2.0f, kDarkest = 0.35f;
    mesh.shade.assign(mesh.positions.size(), 1.0f);
    for (size_t i = 0; i < mesh.positions.size() && i < mesh.normals.size(); ++i) {
        const Vec3 p = mesh.positions[i], n = mesh.normals[i];
        // Some fields are bounds that run slower than the true distance (a displaced surface);
        // their slope at the surface puts them back on the scale of distances.
        const float e = 0.1f * reach;
        const float slope = (shape.eval(p + n * e) - shape.eval(p - n * e)) / (2 * e);
        // Written as a negation so that a NaN slope, as from a reach of zero, is skipped too; the
        // vertex stays fully lit.
        if (!(slope > 0.05f)) continue;
        float occluded = 0;
        for (int k = 1; k <= kSteps; ++k) {
            const float h = reach * float(k) / float(kSteps);
            // Open space leaves the field at h this far out; anything nearer is the surface
            // folding back.
            occluded += std::clamp((h - shape.eval(p + n * h) / slope) / h, 0.0f, 1.0f);
        }
        // If the field falls short by a tenth at each of the five points, occluded is 0.5 and the
        // shade is 1 - 2 * 0.5 / 5 = 0.8. An average shortfall of 0.325 already reaches the
        // darkest value.
        mesh.shade[i] = std::clamp(1.0f - kStrength * occluded / float(kSteps), kDarkest, 1.0f);
    }
}

// True if each directed edge occurs once and its opposite occurs too, that is, two triangles with
// matching winding meet at each edge. Only indices count, so separate vertices at one position
// leave a gap. A mesh without indices counts as closed.
bool is_closed(const Mesh& mesh) {
    std::unordered_map<uint64_t, int> directed;
    directed.reserve(mesh.indices.size());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            uint32_t a = mesh.indices[i + size_t(k)], b = mesh.indices[i + size_t((k + 1) % 3)];
            if (a == b) return false;
            if (++directed[uint64_t(a) << 32 | b] > 1) return false;
        }
    for (const auto& [key, count] : directed) {
        // Swaps the two halves of the key: the edge 1 to 2 becomes 2 to 1.
        uint64_t reverse = key << 32 | key >> 32;
        if (!directed.count(reverse)) return false;
    }
    return mesh.indices.size() % 3 == 0;
}

// Adds the signed volumes of the tetrahedra between the origin and each triangle. For a closed
// mesh the parts outside cancel, and the result is positive when the triangles face outward. The
// triangle (1,0,0), (0,1,0), (0,0,1) contributes 1 to the sum, or 1/6 of volume.
double volume(const Mesh& mesh) {
    double v = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
             c = mesh.positions[mesh.indices[i + 2]];
        v += Vec3::dot(a, Vec3::cross(b, c));
    }
    return v / 6.0;
}

}  // namespace anatomy
