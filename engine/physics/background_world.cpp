#include "engine/physics/background_world.hpp"

namespace engine {

void BackgroundBuiltWorld::wait() const {
    if (builder_.joinable()) builder_.join();
}

ColliderId BackgroundBuiltWorld::add(MeshPtr mesh, const Mat4& world_from_mesh) {
    wait();
    return inner_->add(std::move(mesh), world_from_mesh);
}

void BackgroundBuiltWorld::remove(ColliderId id) {
    wait();
    inner_->remove(id);
}

void BackgroundBuiltWorld::set_transform(ColliderId id, const Mat4& world_from_mesh) {
    wait();
    inner_->set_transform(id, world_from_mesh);
}

void BackgroundBuiltWorld::set_enabled(ColliderId id, bool enabled) {
    wait();
    inner_->set_enabled(id, enabled);
}

void BackgroundBuiltWorld::prepare() {
    wait();
    inner_->prepare();
}

void BackgroundBuiltWorld::prepare_in_background() {
    wait();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // No threads to build on: nothing starts here, and the world builds at the next prepare()
    // or query. A host without threads calls prepare_step() in the frames after the first.
#else
    PhysicsWorld* inner = inner_.get();
    building_ = true;
    ++builds_started_;
    builder_ = std::thread([this, inner] {
        inner->prepare();
        building_ = false;
    });
#endif
}

bool BackgroundBuiltWorld::prepare_step(double seconds) {
    wait();
    return inner_->prepare_step(seconds);
}

RayHit BackgroundBuiltWorld::raycast(const Ray& ray, float max_distance) const {
    wait();
    return inner_->raycast(ray, max_distance);
}

}  // namespace engine
