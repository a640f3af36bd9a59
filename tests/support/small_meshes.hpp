// Small meshes for tests that write or load mesh files.
#pragma once

#include "engine/math.hpp"
#include "engine/mesh.hpp"

namespace engine_test {

// A tetrahedron modelled in place at `at`, away from the file's origin.
inline engine::Mesh tetrahedron(engine::Vec3 at) {
    engine::Mesh m;
    m.positions = {at, at + engine::Vec3{2, 0, 0}, at + engine::Vec3{0, 4, 0}, at + engine::Vec3{0, 0, 2}};
    m.indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    m.recompute_bounds();
    return m;
}

}  // namespace engine_test
