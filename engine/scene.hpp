// The scene: it owns every object and component and drives them frame by frame.
//
// Order within one frame (begin_frame, then the renderer draws, then end_frame):
//   1. time advances by the frame time; input advances to this frame's touches and keys;
//   2. creation: `awake` of components on newly active objects, then `start` of every active,
//      enabled component that has not started (objects that start inactive do this when first
//      activated);
//   3. pointer on colliders: `on_pointer_down` of the nearest collider under a new press, then
//      enter / over / exit for the collider under the pointer;
//   4. interface events: press, click (on release over the pressed element), drag;
//   5. `update` of every active, enabled component, in object order, then component order;
//   6. sequences whose wait has run out (seconds, or the next frame) resume;
//   7. animation controllers move their slides;
//   8. `late_update`, in the same order as `update`;
//   -- the renderer draws the frame --
//   9. `after_render` (a batch of the frame before that no renderer drew is dropped first),
//      then sequences waiting for the end of the frame resume;
//  10. destroyed objects are removed;
//  11. colliders switched on during the frame start building on the physics world's thread.
// Every call above runs under the failure rule: a Miss ends that one call (engine/need.hpp).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/batch.hpp"
#include "engine/component.hpp"
#include "engine/deferred_meshes.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/physics/background_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/time.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

class Camera;
class MeshCollider;
class Renderer;
struct Context;

struct SceneHit {
    GameObject* object = nullptr;
    MeshCollider* collider = nullptr;
    float distance = 0;
    Vec3 point;
    explicit operator bool() const { return object != nullptr; }
};

class Scene {
public:
    explicit Scene(Context* context = nullptr, std::string name = "scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Context* context() const { return context_; }

    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Marks the object and its children destroyed; they are removed at the end of the frame
    // and every Ref to them yields nothing from then on.
    void destroy(GameObject& obj);

    // An active object by name (case-sensitive, exact), or nullptr.
    GameObject* find(std::string_view name) const;
    // Any object, active or not, by its full path ("Canvas/Panel/Objectname").
    GameObject* find_path(std::string_view path) const;
    // The first component of kind T on any active object.
    template <class T>
    T* find_component() const {
        for (auto& o : objects_)
            if (!o->destroyed() && o->active_in_hierarchy())
                if (T* t = o->get_component<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    // The renderers on every object, in object order, then component order; those on inactive
    // and destroyed objects included. Kept between frames, so that a renderer looks at no other
    // component to find what to draw.
    const std::vector<Renderer*>& renderers() const;
    std::vector<GameObject*> roots() const;

    // Frame loop.
    void begin_frame(float dt);
    void end_frame();
    // Both halves at once, for runs without a renderer.
    void step(float dt) {
        begin_frame(dt);
        end_frame();
    }

    // Tells every active component that the application quits.
    void application_quit();

    Input& input() { return input_; }
    const Input& input() const { return input_; }
    const Time& time() const { return time_; }
    int screen_width() const { return width_; }
    int screen_height() const { return height_; }
    void set_screen_size(int w, int h) {
        width_ = w;
        height_ = h;
    }
    // Physical pixels per density-independent pixel: 1 on an ordinary desktop screen, 2 or 3 on
    // a phone's. The interface scales with it.
    float screen_density() const { return density_; }
    void set_screen_density(float d) { density_ = d > 0 && d < 16 ? d : 1; }

    Camera* main_camera() const;
    // Ray and line casts against active, enabled mesh colliders.
    SceneHit raycast(const Ray& ray, float max_distance = std::numeric_limits<float>::infinity());
    SceneHit linecast(Vec3 from, Vec3 to);
    // What a finger at a screen point touches through `cam` (engine/pick.hpp): presses, hovers
    // and the handlers' checks of a press all ask this, so that they agree.
    SceneHit pointer_cast(const Camera& cam, Vec2 screen);
    PhysicsWorld& physics();
    // Builds the colliders as they stand now, so that the first cast costs what every cast costs.
    void prepare_physics();
    // The same, on a thread of its own while the scene goes on; the first cast waits for it.
    void prepare_physics_in_background();
    // Part of that build, for about `seconds`; true once it is done. A cast meanwhile ends it.
    bool prepare_physics_step(double seconds);

    // Meshes decoded when an object that shows them is switched on, before its components wake.
    void defer_meshes(std::shared_ptr<DeferredMeshes> meshes);
    // Files that were on their way have come (or will not): what active objects show of them is
    // decoded now, and their colliders join the world.
    void take_late_meshes();
    // Meshes that active objects show whose files have not come yet.
    size_t meshes_waiting() const { return deferred_meshes_ ? deferred_meshes_->waiting() : 0; }

    EventSystem& events() { return events_; }
    BatchRecorder& batch() { return batch_; }

    // Runs `f` under the failure rule; returns false when it ended on a Miss.
    bool dispatch(const char* what, const Component* c, const std::function<void()>& f);

    // Sequences (see engine/sequence.hpp).
    void start_sequence(Component& owner, std::string name, Sequence seq);
    void stop_sequences(const Component& owner, std::string_view name);
    void stop_sequences(const Component& owner);
    // Seconds of real time until the scene needs a frame though no input comes: 0 while a
    // sequence waits for the next frame or a finger or mouse button is held, the time to the
    // first timed sequence's wake, infinity when nothing runs on the clock.
    float next_wake() const;

    // Called by objects when activation changes, so creation steps and sequences follow.
    void on_activation_changed(GameObject& obj, bool now_active);
    void on_component_attached(Component& c);
    // What the physics sync must look at: an object whose collider flag or activation changed,
    // or a whole subtree whose placement changed.
    void mark_physics_dirty(GameObject& obj, bool subtree);

private:
    friend class GameObject;
    struct Running {
        Component* owner;
        std::weak_ptr<Component> alive;
        std::string name;
        Sequence seq;
        float wake_time = 0;
        long wake_frame = 0;
    };
    void run_creation();
    void pointer_on_colliders();
    // Components in object order, then component order, that have the step `step` to do (0:
    // every one).
    template <class F>
    void for_each_active_component(const char* what, unsigned char step, F&& f);
    void resume_sequences(bool end_of_frame);
    void step_sequence(Running& r);
    void sync_physics();
    void sync_collider(MeshCollider& mc);
    void sync_object(GameObject& o, bool subtree);
    void remove_destroyed();
    // Keeps `by_name_` in step with an object's new name.
    void renamed(GameObject& obj, const std::string& old_name);

    // Hashes names and the views `find` is given alike, so that a lookup copies nothing.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Context* context_;
    std::string name_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    // The objects of each name in the order of `objects_`: handlers look objects up by name all
    // the time, and a scene holds thousands.
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> by_name_;
    std::vector<Running> sequences_;
    Input input_;
    Time time_;
    int width_ = 1280, height_ = 720;
    float density_ = 1;
    std::unique_ptr<BackgroundBuiltWorld> physics_;
    // Colliders were switched on: their trees are built on the world's thread after the frame,
    // so that the first tap on a model just shown need not wait for them.
    bool physics_prepare_due_ = false;
    std::shared_ptr<DeferredMeshes> deferred_meshes_;
    std::vector<std::weak_ptr<MeshCollider>> colliders_;  // every collider, for a full sync
    std::vector<std::weak_ptr<Camera>> cameras_;          // every camera attached
    // For each step of the frame that components may do (update, animation, late update, after
    // render), the components that may have it to do, in object order, then component order:
    // those that have said they have nothing to do in it are left out once the list is made
    // again, which is due when components come or objects go, or one said so.
    struct StepList {
        std::vector<Component*> components;
        bool due = true;
    };
    StepList step_lists_[4];
    StepList& step_list(unsigned char step);
    void steps_changed();
    mutable std::vector<Renderer*> renderers_;
    mutable bool renderers_due_ = true;               // a renderer came or objects went: renderers_ is made again
    std::vector<std::weak_ptr<MeshCollider>> by_id_;  // the collider of each physics id
    std::vector<std::pair<std::weak_ptr<GameObject>, bool>> physics_dirty_objects_;
    bool physics_dirty_ = true;  // a full sync is due
    EventSystem events_;
    BatchRecorder batch_;
    Ref<GameObject> hovered_;
    bool any_destroyed_ = false;
    bool pending_creation_ = true;
};

}  // namespace engine
