/*
 * Runs one scene: it owns the objects, calls their components step by step through each frame,
 * resumes their sequences and keeps a physics world in line with their transforms. begin_frame
 * does the work up to drawing and end_frame the work after it; destroyed objects stay in memory
 * until the end of end_frame, and the raw pointers used during a frame rely on that. Changes
 * mostly set a flag or join a list (creation, physics, renderers, step lists), and the work is
 * done when the next frame step or query needs it. Physics queries made through the scene
 * therefore sync the colliders first.
 */
#include "engine/scene.hpp"

#include <algorithm>
#include <limits>

#include "engine/animator.hpp"
#include "engine/camera.hpp"
#include "engine/collider.hpp"
#include "engine/log.hpp"
#include "engine/physics/background_world.hpp"
#include "engine/pick.hpp"
#include "engine/render.hpp"

namespace engine {

Scene::Scene(Context* context, std::string name)
    : context_(context),
      name_(std::move(name)),
      physics_(std::make_unique<BackgroundBuiltWorld>(make_default_physics_world())),
      events_(*this) {}

// The world pointer is cleared while each collider can still be reached through its object, so one
// that outlives the scene through a shared_ptr elsewhere holds no pointer to the freed world.
Scene::~Scene() {
    // Sequences first: their frames may refer to components.
    sequences_.clear();
    for (auto& o : objects_)
        for (auto& c : o->components())
            if (auto* mc = dynamic_cast<MeshCollider*>(c.get())) mc->world = nullptr;
    objects_.clear();
    by_name_.clear();
}

// Only registers the object; awake and start come with the next run_creation. Appending to
// by_name_ keeps each name's list in the order of objects_, which find relies on. The returned
// reference survives growth of objects_, since that vector holds pointers.
GameObject& Scene::create(std::string name, GameObject* parent) {
    auto o = std::make_shared<GameObject>(*this, std::move(name));
    objects_.push_back(o);
    by_name_[o->name()].push_back(o.get());
    if (parent) o->set_parent(parent);
    pending_creation_ = true;
    return *o;
}

// Children go before their parent, and on_disable comes before on_destroy. The object is only
// marked here and leaves objects_ in remove_destroyed, so pointers to it hold for the rest of the
// frame.
void Scene::destroy(GameObject& obj) {
    if (obj.destroyed_) return;
    // Read before the flags change, because only an object that was active is due an on_disable.
    bool was_active = obj.active_in_hierarchy();
    for (GameObject* c : obj.children_) destroy(*c);
    if (was_active) on_activation_changed(obj, false);
    // Set before the callbacks below, so that an on_destroy which destroys its own object again
    // returns at the top.
    obj.destroyed_ = true;
    obj.refresh_hierarchy_state();
    for (auto& c : obj.components()) {
        dispatch("on_destroy", c.get(), [&] { c->on_destroy(); });
        // An inactive object skipped on_activation_changed, so this is where its sequences end; it
        // also ends those that on_destroy itself started.
        stop_sequences(*c);
    }
    any_destroyed_ = true;
}

// Among objects that share a name, the first active one in scene order wins. Inactive objects are
// passed over, unlike in find_path.
GameObject* Scene::find(std::string_view name) const {
    auto named = by_name_.find(name);
    if (named == by_name_.end()) return nullptr;
    for (GameObject* o : named->second)
        if (o->active_in_hierarchy()) return o;
    return nullptr;
}

// Expects obj to carry its new name already, since the new list is rebuilt from the names the
// objects have now.
void Scene::renamed(GameObject& obj, const std::string& old_name) {
    if (auto was = by_name_.find(old_name); was != by_name_.end()) {
        std::erase(was->second, &obj);
        if (was->second.empty()) by_name_.erase(was);
    }
    // In the order of the scene's objects, which a rename does not change.
    std::vector<GameObject*>& now = by_name_[obj.name()];
    // Rebuilt, not appended to: with objects A, B, C, where C is called "x" and A is then renamed
    // "x", the list must read A, C for find to prefer A.
    now.clear();
    for (auto& o : objects_)
        if (o->name() == obj.name()) now.push_back(o.get());
}

GameObject* Scene::find_path(std::string_view path) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->path() == path) return o.get();
    return nullptr;
}

// The cached list is rebuilt on the first call after a renderer was attached or objects were
// removed. It is not filtered, so it can hold renderers that are disabled or belong to inactive
// objects.
const std::vector<Renderer*>& Scene::renderers() const {
    if (renderers_due_) {
        renderers_due_ = false;
        renderers_.clear();
        for (auto& o : objects_)
            for (auto& c : o->components())
                if (auto* r = dynamic_cast<Renderer*>(c.get())) renderers_.push_back(r);
    }
    return renderers_;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> r;
    for (auto& o : objects_)
        if (!o->parent() && !o->destroyed()) r.push_back(o.get());
    return r;
}

// A Miss ends just this one callback: it is logged, false is returned and the frame goes on with
// the next component. Other exceptions pass through to the caller. c may be null, and the log then
// names the scene.
bool Scene::dispatch(const char* what, const Component* c, const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const Miss& m) {
        std::string who = c ? c->kind() + " on '" + c->game_object().name() + "'" : std::string("scene");
        log::debug(std::string(what) + " of " + who + " ended: " + m.what);
        return false;
    }
}

// The component must already be owned by a shared_ptr, because cameras and colliders are kept as
// weak pointers taken from shared_from_this.
void Scene::on_component_attached(Component& c) {
    pending_creation_ = true;
    // A set bit keeps the component out of that step's list, so the animation step visits
    // Animators alone.
    if (!dynamic_cast<Animator*>(&c)) c.skipped_steps |= Component::step_animation;
    if (auto* cam = dynamic_cast<Camera*>(&c))
        cameras_.push_back(std::static_pointer_cast<Camera>(cam->shared_from_this()));
    if (dynamic_cast<Renderer*>(&c)) renderers_due_ = true;
    steps_changed();
    if (auto* mc = dynamic_cast<MeshCollider*>(&c)) {
        colliders_.push_back(std::static_pointer_cast<MeshCollider>(mc->shared_from_this()));
        physics_dirty_ = true;
        // Built after the frame, so that the first tap finds them ready.
        physics_prepare_due_ = true;
    }
}

// Notes an object for the next sync_physics. The same object may be noted twice; the second visit
// finds matrix and enabled state unchanged and does nothing.
void Scene::mark_physics_dirty(GameObject& obj, bool subtree) {
    if (physics_dirty_) return;  // a full sync is due anyway
    if (physics_dirty_objects_.size() >= 4096) {
        physics_dirty_ = true;  // many changes and no query: one full sync will do
        physics_dirty_objects_.clear();
        return;
    }
    // Held weakly, so an object freed before the next query is skipped.
    physics_dirty_objects_.push_back({obj.weak_from_this(), subtree});
}

void Scene::defer_meshes(std::shared_ptr<DeferredMeshes> meshes) {
    deferred_meshes_ = std::move(meshes);
    // What active objects show of files still on their way is noted as waiting for them.
    take_late_meshes();
}

// Offers the active root objects to the loader and compares the pending count before and after; if
// it did not fall, nothing arrived and the colliders need no new sync.
void Scene::take_late_meshes() {
    if (!deferred_meshes_ || deferred_meshes_->pending() == 0) return;
    const size_t before = deferred_meshes_->pending();
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.parent() && !o.destroyed() && o.active_in_hierarchy()) deferred_meshes_->load_for(o);
    }
    if (deferred_meshes_->pending() == before) return;
    // Colliders that stood aside while their meshes were empty join now.
    physics_dirty_ = true;
    physics_prepare_due_ = true;
}

void Scene::on_activation_changed(GameObject& obj, bool now_active) {
    mark_physics_dirty(obj, false);
    if (now_active) {
        // Comes before awake and on_enable, so the loader has had its turn with this object when
        // they run.
        if (deferred_meshes_ && deferred_meshes_->pending() > 0) deferred_meshes_->load_for(obj);
        pending_creation_ = true;
        for (auto& c : obj.components()) {
            if (dynamic_cast<MeshCollider*>(c.get())) physics_prepare_due_ = true;
            if (!c->awoken) {
                // Set before the call, so that an awake which switches its object off and on again
                // is not entered twice.
                c->awoken = true;
                dispatch("awake", c.get(), [&] { c->awake(); });
            }
            if (c->enabled()) dispatch("on_enable", c.get(), [&] { c->on_enable(); });
        }
    } else {
        for (auto& c : obj.components()) {
            // Switching an object off ends its sequences for good; switching it on again does not
            // resume them.
            stop_sequences(*c);
            if (c->enabled()) dispatch("on_disable", c.get(), [&] { c->on_disable(); });
        }
    }
}

void Scene::run_creation() {
    if (!pending_creation_) return;
    // Cleared before the loops, so that whatever is created inside awake or start sets it again
    // and gets another pass next frame.
    pending_creation_ = false;
    // Awake everything newly active first, then start, so that every start sees awoken peers.
    for (size_t i = 0; i < objects_.size(); ++i) {
        // A copy of the shared_ptr, and a loop by index, because awake may create objects and make
        // the vector reallocate. Objects added here are still reached, since the size is read
        // afresh each round.
        auto o = objects_[i];
        if (o->destroyed() || !o->active_in_hierarchy()) continue;
        for (size_t k = 0; k < o->components().size(); ++k) {
            auto c = o->components()[k];
            if (c->awoken) continue;
            c->awoken = true;
            dispatch("awake", c.get(), [&] { c->awake(); });
            if (c->enabled()) dispatch("on_enable", c.get(), [&] { c->on_enable(); });
        }
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        auto o = objects_[i];
        if (o->destroyed() || !o->active_in_hierarchy()) continue;
        for (size_t k = 0; k < o->components().size(); ++k) {
            auto c = o->components()[k];
            // An object created by a start in this loop is reached too, but has not awoken yet; it
            // is left for the next frame's pass. A disabled component stays unstarted until a pass
            // finds it enabled.
            if (c->started || !c->enabled() || !c->awoken) continue;
            c->started = true;
            dispatch("start", c.get(), [&] { c->start(); });
        }
    }
}

Scene::StepList& Scene::step_list(unsigned char step) {
    switch (step) {
        case Component::step_update: return step_lists_[0];
        case Component::step_animation: return step_lists_[1];
        case Component::step_late_update: return step_lists_[2];
        default: return step_lists_[3];
    }
}

// Only marks the lists; each is rebuilt when its step next runs, so attaching many components
// costs one rebuild per step.
void Scene::steps_changed() {
    for (StepList& list : step_lists_) list.due = true;
}

template <class F>
void Scene::for_each_active_component(const char* what, unsigned char step, F&& f) {
    // Objects leave the scene only after the frame (remove_destroyed) and components never leave
    // their object, so what is visited stays alive while it is called. Components that come
    // during the step have not started, and so would not be called in it anyway.
    if (step != 0) {
        // The list holds the components whose bit for this step is clear, in scene order. Whether
        // they are active, enabled and started is asked at each visit, since that changes far more
        // often than the list.
        StepList& list = step_list(step);
        if (list.due) {
            // Cleared before the calls, so that a component attached during the step marks the
            // list due again.
            list.due = false;
            list.components.clear();
            for (auto& o : objects_)
                for (auto& c : o->components())
                    if (!(c->skipped_steps & step)) list.components.push_back(c.get());
        }
        bool thinned = false;
        for (size_t i = 0; i < list.components.size(); ++i) {
            Component* c = list.components[i];
            const GameObject& o = c->game_object();
            if (o.destroyed() || !o.active_in_hierarchy()) continue;
            if ((c->skipped_steps & step) || !c->enabled() || !c->started) continue;
            dispatch(what, c, [&] { f(*c); });
            // A component may set its own bit during the call. The list is not cut while it is
            // being walked; it is rebuilt at the next run of the step.
            thinned = thinned || (c->skipped_steps & step);
        }
        if (thinned) list.due = true;
        return;
    }
    // Step 0 has no list: all components are walked, whatever their skipped_steps say.
    for (size_t i = 0; i < objects_.size(); ++i) {
        const GameObject* o = objects_[i].get();
        if (o->destroyed() || !o->active_in_hierarchy()) continue;
        for (size_t k = 0; k < o->components().size(); ++k) {
            Component* c = o->components()[k].get();
            if (!c->enabled() || !c->started) continue;
            // Asked again for each component, as an earlier one on the same object may just have
            // switched the object off.
            if (!o->active_in_hierarchy()) break;
            dispatch(what, c, [&] { f(*c); });
        }
    }
}

// With dt 0.02 and a time_scale of 0.5, delta_time is 0.01 while the unscaled clock moves by 0.02.
// Input runs on the unscaled clock, so it keeps advancing when time_scale is 0.
void Scene::begin_frame(float dt) {
    time_.frame_count += 1;
    time_.unscaled_delta_time = dt;
    time_.unscaled_time += dt;
    time_.delta_time = dt * time_.time_scale;
    time_.time += time_.delta_time;
    input_.advance(time_.unscaled_time);

    // Comes first, so that components new since the last frame have started before pointer events
    // and update reach them.
    run_creation();
    pointer_on_colliders();
    events_.process();
    for_each_active_component("update", Component::step_update, [](Component& c) { c.update(); });
    // Sequences run between update and animation: they see this frame's updates, and late_update
    // sees what both they and the animators did.
    resume_sequences(false);
    for_each_active_component("animation", Component::step_animation, [this](Component& c) {
        if (auto* a = dynamic_cast<Animator*>(&c)) a->advance(time_.delta_time);
    });
    for_each_active_component("late_update", Component::step_late_update, [](Component& c) { c.late_update(); });
}

void Scene::application_quit() {
    for_each_active_component("on_application_quit", 0, [](Component& c) { c.on_application_quit(); });
}

void Scene::end_frame() {
    batch_.drop_unseen();
    for_each_active_component("after_render", Component::step_after_render, [](Component& c) { c.after_render(); });
    resume_sequences(true);
    batch_.seal();
    // Comes after the last callbacks of the frame, since the loops above walk raw component
    // pointers that this may free.
    remove_destroyed();
    // Never waits: while a build is under way, the next one starts after a later frame.
    if (physics_prepare_due_ && !physics_->building()) {
        physics_prepare_due_ = false;
        prepare_physics_in_background();
    }
}

Camera* Scene::main_camera() const {
    // Most frames have one camera on: then it is the one, found without a walk over every
    // object. With more, the first main one in object order wins, else the first one.
    Camera* only = nullptr;
    // Counting stops at two, because a second usable camera already decides for the full walk. A
    // lone camera is returned whether or not it is marked is_main.
    int on = 0;
    for (const auto& w : cameras_) {
        Camera* cam = w.lock().get();
        if (!cam || !cam->enabled()) continue;
        const GameObject& o = cam->game_object();
        if (o.destroyed() || !o.active_in_hierarchy()) continue;
        only = cam;
        if (++on > 1) break;
    }
    if (on < 2) return only;
    Camera* any = nullptr;
    // Walks objects_ and not cameras_, which is in the order of attachment and could give a
    // different first camera.
    for (auto& o : objects_) {
        if (o->destroyed() || !o->active_in_hierarchy()) continue;
        for (auto* cam : o->get_components<Camera>()) {
            if (!cam->enabled()) continue;
            if (cam->is_main) return cam;
            if (!any) any = cam;
        }
    }
    return any;
}

// When the pointer moves from A to B, A gets on_pointer_exit, then B gets on_pointer_enter and
// on_pointer_over in the same frame; while it rests on B, only on_pointer_over follows. A press is
// reported before any of these.
void Scene::pointer_on_colliders() {
    Camera* cam = main_camera();
    if (!cam) return;
    bool have_pointer = input_.touch_count() > 0 || input_.mouse_present();
    if (!have_pointer) return;
    SceneHit hit = pointer_cast(*cam, input_.mouse_position());
    if (input_.mouse_pressed(0) && hit.object) {
        // Holds the object through its own callbacks, and the loop goes by index as they may
        // attach components.
        auto keep = hit.object->shared_from_this();
        for (size_t k = 0; k < keep->components().size(); ++k) {
            auto c = keep->components()[k];
            if (c->enabled() && c->started && keep->active_in_hierarchy())
                dispatch("on_pointer_down", c.get(), [&] { c->on_pointer_down(); });
        }
    }
    GameObject* before = hovered_.get();
    auto each = [&](GameObject* o, auto fn, const char* what) {
        if (!o) return;
        auto keep = o->shared_from_this();
        for (size_t k = 0; k < keep->components().size(); ++k) {
            auto c = keep->components()[k];
            if (c->enabled() && c->started) dispatch(what, c.get(), [&] { fn(*c); });
        }
    };
    if (before != hit.object) {
        each(
            before, [](Component& c) { c.on_pointer_exit(); }, "on_pointer_exit");
        each(
            hit.object, [](Component& c) { c.on_pointer_enter(); }, "on_pointer_enter");
        hovered_ = hit.object ? hit.object->ref() : Ref<GameObject>();
    }
    each(
        hit.object, [](Component& c) { c.on_pointer_over(); }, "on_pointer_over");
}

// The world matches the scene at the moment of the call. Whoever keeps the reference does not see
// later moves until something syncs again.
PhysicsWorld& Scene::physics() {
    sync_physics();
    return *physics_;
}

void Scene::prepare_physics() {
    sync_physics();
    physics_->prepare();
    physics_prepare_due_ = false;  // nothing is left for after the frame
}

void Scene::prepare_physics_in_background() {
    sync_physics();
    physics_->prepare_in_background();
    physics_prepare_due_ = false;
}

bool Scene::prepare_physics_step(double seconds) {
    sync_physics();
    return physics_->prepare_step(seconds);
}

// Brings one collider's entry in the world up to date, telling the world only what differs from
// the last synced matrix and enabled state.
void Scene::sync_collider(MeshCollider& mc) {
    GameObject& o = mc.game_object();
    // A collider without a mesh takes its renderer's and keeps it, so a later change of the
    // renderer's mesh is not followed here.
    if (!mc.mesh)
        if (auto* r = o.get_component<Renderer>()) mc.mesh = r->mesh;
    if (!mc.mesh) return;
    const bool on = mc.enabled() && o.active_in_hierarchy() && !o.destroyed();
    // A collider joins the world once it is first switched on: models and views that a scene
    // holds in reserve cost no tree until they are shown. One whose mesh is still empty (its
    // file on its way) joins once the mesh has come.
    if (mc.id == kNoCollider && (!on || mc.mesh->indices.empty())) return;
    Mat4 m = o.transform().local_to_world();
    if (mc.id == kNoCollider) {
        mc.id = physics_->add(mc.mesh, m);
        mc.world = physics_.get();
        mc.synced_matrix = m;
        // True without asking, because a collider that is off returned above and never gets as far
        // as being added.
        mc.synced_enabled = true;
        // by_id_ is indexed by the world's ids so that raycast can get from a hit to its collider:
        // with 3 entries and a new id of 7, it grows to 8.
        if (by_id_.size() <= mc.id) by_id_.resize(mc.id + 1);
        by_id_[mc.id] = std::static_pointer_cast<MeshCollider>(mc.shared_from_this());
    } else if (!std::equal(m.m, m.m + 16, mc.synced_matrix.m)) {
        // Also done while the collider is off, so that switching it on again finds it in the right
        // place.
        physics_->set_transform(mc.id, m);
        mc.synced_matrix = m;
    }
    if (on != mc.synced_enabled) {
        physics_->set_enabled(mc.id, on);
        mc.synced_enabled = on;
    }
}

void Scene::sync_object(GameObject& o, bool subtree) {
    for (auto& c : o.components())
        if (auto* mc = dynamic_cast<MeshCollider*>(c.get())) sync_collider(*mc);
    if (subtree)
        for (GameObject* child : o.children()) sync_object(*child, true);
}

// Either visits every living collider or only the objects noted by mark_physics_dirty. The full
// pass drops the noted ones, as it covers them.
void Scene::sync_physics() {
    if (physics_dirty_) {
        physics_dirty_ = false;
        physics_dirty_objects_.clear();
        colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), [](auto& w) { return w.expired(); }),
                         colliders_.end());
        for (auto& w : colliders_)
            if (auto mc = w.lock()) sync_collider(*mc);
        return;
    }
    // Only what changed since the last query: a moving camera rig costs nothing here.
    for (size_t i = 0; i < physics_dirty_objects_.size(); ++i)
        if (auto o = physics_dirty_objects_[i].first.lock()) sync_object(*o, physics_dirty_objects_[i].second);
    physics_dirty_objects_.clear();
}

// The distance limit is in the units of the ray's direction, which linecast therefore makes one
// unit long. An id whose collider is gone counts as no hit.
SceneHit Scene::raycast(const Ray& ray, float max_distance) {
    sync_physics();
    RayHit h = physics_->raycast(ray, max_distance);
    if (!h || h.collider >= by_id_.size()) return {};
    auto mc = by_id_[h.collider].lock();
    if (!mc) return {};
    return {&mc->game_object(), mc.get(), h.distance, h.point};
}

SceneHit Scene::pointer_cast(const Camera& cam, Vec2 screen) {
    // The radius grows with density_: at a density_ of 2 it is twice what it is at 1.
    return pick(*this, cam, screen, kFingerRadiusPoints * density_);
}

SceneHit Scene::linecast(Vec3 from, Vec3 to) {
    Vec3 d = to - from;
    float len = d.length();
    // Two equal points have no direction, and dividing by the length below would divide by zero.
    if (len <= 0) return {};
    return raycast({from, d / len}, len);
}

// Runs the sequence up to its first wait at once, inside the caller. One that finishes there is
// never stored.
void Scene::start_sequence(Component& owner, std::string name, Sequence seq) {
    if (seq.done()) return;
    Running r{&owner, owner.weak_from_this(), std::move(name), std::move(seq), 0, 0};
    // Stepped while still a local, because its body may start other sequences and make sequences_
    // reallocate.
    step_sequence(r);
    if (!r.seq.done()) sequences_.push_back(std::move(r));
}

void Scene::step_sequence(Running& r) {
    // An exception ends this sequence alone. A Miss is logged as debug, as in dispatch, other
    // std::exceptions as errors; anything else is thrown on to the caller.
    std::exception_ptr err = r.seq.resume();
    if (err) {
        try {
            std::rethrow_exception(err);
        } catch (const Miss& m) {
            log::debug("sequence " + r.name + " ended: " + m.what);
        } catch (const std::exception& e) {
            log::error("sequence " + r.name + " failed: " + e.what());
        }
        r.seq = Sequence();
        return;
    }
    if (r.seq.done()) return;
    // Waits are measured on the scaled clock: at time 10, a wait of 0.5 seconds wakes at 10.5, and
    // a slower time_scale stretches it.
    r.wake_time = time_.time + (r.seq.wake() == Sequence::Wake::seconds ? r.seq.seconds() : 0);
    r.wake_frame = time_.frame_count;
}

// Empties the entry in place and erases nothing, since this may be called while resume_sequences
// walks the list by index; the entry is dropped at the end of that walk.
void Scene::stop_sequences(const Component& owner, std::string_view name) {
    for (auto& r : sequences_)
        if (r.owner == &owner && r.name == name) r.seq = Sequence();
}

void Scene::stop_sequences(const Component& owner) {
    for (auto& r : sequences_)
        if (r.owner == &owner) r.seq = Sequence();
}

// Real seconds until a held pointer or a sequence needs a frame: 0 for at once, infinity when
// neither does.
float Scene::next_wake() const {
    if (input_.touch_count() > 0 || input_.mouse_held(0) || input_.mouse_held(1) || input_.mouse_held(2)) return 0;
    float wake = std::numeric_limits<float>::infinity();
    for (const Running& r : sequences_) {
        if (r.seq.done() || r.alive.expired()) continue;
        if (r.seq.wake() != Sequence::Wake::seconds) return 0;
        // Scaled time is turned back into real time: waking at 12 from time 10 with a time_scale
        // of 0.5 takes 4 seconds. At a time_scale of 0 the clock stands still, so such a wait
        // would never end and is left out.
        if (time_.time_scale > 0) wake = std::min(wake, std::max(0.0f, (r.wake_time - time_.time) / time_.time_scale));
    }
    return wake;
}

// Called twice a frame: with true only waits for the end of the frame come due, with false the
// other two kinds. A wait for the next frame begun in frame 7 comes due in frame 8, not in a later
// pass of frame 7.
void Scene::resume_sequences(bool end_of_frame) {
    // Sequences started while resuming wait for their own next wake.
    size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        Running& r = sequences_[i];
        if (r.seq.done() || r.alive.expired()) continue;
        auto wake = r.seq.wake();
        bool due = false;
        if (end_of_frame)
            due = wake == Sequence::Wake::end_of_frame;
        else if (wake == Sequence::Wake::seconds)
            due = time_.time >= r.wake_time;
        else if (wake == Sequence::Wake::next_frame)
            due = time_.frame_count > r.wake_frame;
        if (!due) continue;
        // Moved out of the list while it runs, because a sequence started by its body may
        // reallocate sequences_ and leave r dangling. It goes back by index.
        Running moved = std::move(r);
        step_sequence(moved);
        sequences_[i] = std::move(moved);
    }
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const Running& r) { return r.seq.done() || r.alive.expired(); }),
                     sequences_.end());
}

void Scene::remove_destroyed() {
    if (!any_destroyed_) return;
    any_destroyed_ = false;
    // Detached from parents that live on, so that none keeps a pointer to a freed child. Where the
    // parent is destroyed too, both leave together.
    for (auto& o : objects_)
        if (o->destroyed() && o->parent() && !o->parent()->destroyed()) o->set_parent(nullptr);
    // Must come before objects_ is cut: by_name_ holds raw pointers, and the name to look up is
    // read from the object itself.
    for (auto& o : objects_) {
        if (!o->destroyed()) continue;
        auto named = by_name_.find(o->name());
        if (named == by_name_.end()) continue;
        std::erase(named->second, o.get());
        if (named->second.empty()) by_name_.erase(named);
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed(); }),
                   objects_.end());
    // After the objects, as freeing them is what lets their cameras expire. A camera held
    // elsewhere stays listed, and main_camera skips it because its object is destroyed.
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [](auto& w) { return w.expired(); }),
                   cameras_.end());
    // renderers_ and the step lists may still hold raw pointers to freed components, so both are
    // marked for a rebuild before their next use.
    renderers_due_ = true;
    steps_changed();
}

}  // namespace engine
