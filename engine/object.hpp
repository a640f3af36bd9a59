// Scene objects, their transforms and their components.
//
// The scene owns every object and every component. Everything else holds a Ref: a handle that
// yields nothing once its target is destroyed or its scene is gone, so no pointer dangles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {

class Scene;
class GameObject;
class Component;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p) {}
    Ref(std::weak_ptr<T> p) : p_(std::move(p)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : p_(o.weak()) {}
    T* get() const { return p_.lock().get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return !p_.expired(); }
    const std::weak_ptr<T>& weak() const { return p_; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    std::weak_ptr<T> p_;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    Vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }
    void set_local_position(Vec3 p);
    void set_local_rotation(const Quat& q);
    void set_local_scale(Vec3 s);
    void set_local_euler_angles(Vec3 deg) { set_local_rotation(Quat::euler(deg)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 euler_angles() const { return rotation().euler_angles(); }
    Vec3 lossy_scale() const;
    void set_position(Vec3 p);
    void set_rotation(const Quat& q);
    void set_euler_angles(Vec3 deg) { set_rotation(Quat::euler(deg)); }

    Mat4 local_to_world() const;
    Vec3 transform_point(Vec3 p) const { return local_to_world().transform_point(p); }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }

    GameObject& game_object() const { return owner_; }
    Transform* parent() const;

private:
    void changed();
    GameObject& owner_;
    Vec3 local_position_;
    Quat local_rotation_;
    Vec3 local_scale_{1, 1, 1};
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string n);
    // The path from the scene root, "Canvas/Panel/Objectname"; unique within a loaded scene.
    std::string path() const;

    bool active_self() const { return active_; }
    // Kept up to date by activation, parenting and destruction, so that asking costs nothing
    // however deep the object sits.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Activating runs the creation step of components that have not started yet, in the next
    // frame; deactivating stops the object's sequences.
    void set_active(bool active);
    bool destroyed() const { return destroyed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Keeps the local transform, as a loaded hierarchy wants.
    void set_parent(GameObject* parent);
    GameObject* find_child(const std::string& name) const;

    Scene& scene() const { return scene_; }
    Ref<GameObject> ref() { return Ref<GameObject>(weak_from_this()); }

    // The first component of kind T on this object, or nullptr.
    template <class T>
    T* get_component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> get_component_shared() const {
        for (auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
        return nullptr;
    }
    // Depth first, this object first; inactive descendants included when asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (auto* t = get_component<T>()) return t;
        for (GameObject* c : children_) {
            if (!include_inactive && !c->active_self()) continue;
            if (auto* t = c->get_component_in_children<T>(include_inactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& r = *c;
        attach(c);
        return r;
    }
    void attach(const std::shared_ptr<Component>& c);
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    void hierarchy_activation_changed(bool now_active);
    // Recomputes the cached activation of this object and its descendants.
    void refresh_hierarchy_state();
    Scene& scene_;
    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool active_in_hierarchy_ = true;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
