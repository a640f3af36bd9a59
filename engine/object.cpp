/*
 * Keeps the object tree and its transforms, and tells the scene what changed. Transforms store
 * local values only, and world values are worked out on request by walking up the parents.
 * Activation goes the other way: each object caches its state in the hierarchy, and a change is
 * pushed down the subtree.
 */
#include "engine/object.hpp"

#include <algorithm>

#include "engine/component.hpp"
#include "engine/scene.hpp"

namespace engine {

void Transform::changed() { owner_.scene().mark_physics_dirty(owner_, true); }

void Transform::set_local_position(Vec3 p) {
    local_position_ = p;
    changed();
}
void Transform::set_local_rotation(const Quat& q) {
    local_rotation_ = q.normalized();
    changed();
}
void Transform::set_local_scale(Vec3 s) {
    local_scale_ = s;
    changed();
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::local_to_world() const {
    Mat4 local = Mat4::trs(local_position_, local_rotation_, local_scale_);
    if (Transform* p = parent()) return p->local_to_world() * local;
    return local;
}

Vec3 Transform::position() const {
    // The object's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    if (Transform* p = parent()) return p->local_to_world().transform_point(local_position_);
    return local_position_;
}

Quat Transform::rotation() const {
    if (Transform* p = parent()) return p->rotation() * local_rotation_;
    return local_rotation_;
}

Vec3 Transform::lossy_scale() const {
    if (Transform* p = parent()) return Vec3::scale(p->lossy_scale(), local_scale_);
    return local_scale_;
}

void Transform::set_position(Vec3 p) {
    // The stored value is relative to the parent: with an unrotated, unscaled parent at (10, 0,
    // 0), a world position of (12, 0, 0) is kept as (2, 0, 0).
    if (Transform* par = parent())
        local_position_ = par->local_to_world().inverse().transform_point(p);
    else
        local_position_ = p;
    changed();
}

void Transform::set_rotation(const Quat& q) {
    // Undoes the parent's world rotation, so that rotation(), which multiplies it back in, yields
    // q.
    if (Transform* par = parent())
        local_rotation_ = (par->rotation().inverse() * q).normalized();
    else
        local_rotation_ = q.normalized();
    changed();
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void GameObject::refresh_hierarchy_state() {
    // Reads the parent's cached state, so a parent must be refreshed before its children.
    bool now = active_ && !destroyed_ && (!parent_ || parent_->active_in_hierarchy_);
    // A subtree whose state did not change keeps it below too.
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    for (GameObject* c : children_) c->refresh_hierarchy_state();
}

void GameObject::set_name(std::string n) {
    if (n == name_) return;
    const std::string old = std::move(name_);
    name_ = std::move(n);
    scene_.renamed(*this, old);
}

void GameObject::set_active(bool active) {
    if (active == active_) return;
    bool was = active_in_hierarchy();
    active_ = active;
    // The whole subtree is up to date before the scene hears of the first change.
    refresh_hierarchy_state();
    bool now = active_in_hierarchy();
    if (was != now) hierarchy_activation_changed(now);
}

void GameObject::hierarchy_activation_changed(bool now_active) {
    scene_.on_activation_changed(*this, now_active);
    // A child switched off itself was inactive before and stays so, hence its subtree gets no
    // notice.
    for (GameObject* c : children_)
        if (c->active_) c->hierarchy_activation_changed(now_active);
}

// Null makes the object a root. The new parent must not be this object or a descendant: path() and
// the world transforms climb until they meet a null parent and would never end.
void GameObject::set_parent(GameObject* parent) {
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    refresh_hierarchy_state();
    scene_.mark_physics_dirty(*this, true);
}

GameObject* GameObject::find_child(const std::string& name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void GameObject::attach(const std::shared_ptr<Component>& c) {
    c->bind(this);
    components_.push_back(c);
    scene_.on_component_attached(*c);
}

}  // namespace engine
