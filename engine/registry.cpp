/*
 * Maps names to component types, so that fields and methods can be reached by string. Registration
 * fills the tables; lookups then go from a kind name, or from a live component, to its KindInfo,
 * and from there to a field or method entry. A call by name chains these steps: kind, method,
 * component on the target object, then the invocation. Lookups report an unknown name as nullptr,
 * while a call by name reports it through miss(). Kinds must be registered before anything looks
 * them up.
 */
#include "engine/registry.hpp"

#include "engine/clip_codec.hpp"

#include "engine/activation.hpp"
#include "engine/animator.hpp"
#include "engine/camera.hpp"
#include "engine/collider.hpp"
#include "engine/render.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/screen_layout.hpp"
#include "engine/ui/stack.hpp"
#include "engine/ui/text_fit.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {

// Linear search by exact, case-sensitive name; if a name was registered twice, the first entry
// wins. The pointer refers into this KindInfo, so it must not outlive it.
const FieldInfo* KindInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// Searches methods apart from fields, so a field's name is not found here: "on_click" of Button
// gives nullptr.
const MethodInfo* KindInfo::method(const std::string& n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

const KindInfo* Registry::find(const std::string& name) const {
    auto it = kinds_.find(name);
    return it == kinds_.end() ? nullptr : &it->second;
}

// A component that carries a kind name of its own is looked up by that name alone. If the name is
// not registered the result is nullptr, with no fallback to the C++ type.
const KindInfo* Registry::kind_of(const Component& c) const {
    if (!c.kind().empty()) return find(c.kind());
    // The type table yields a kind name, not a KindInfo, so a second lookup by name follows. The
    // match is on the exact type: a class derived from a registered one is not found through its
    // base.
    auto it = by_type_.find(std::type_index(typeid(c)));
    return it == by_type_.end() ? nullptr : find(it->second);
}

// Returns copies of the names, in the iteration order of the table, so the caller may keep them.
std::vector<std::string> Registry::kind_names() const {
    std::vector<std::string> out;
    for (auto& [k, _] : kinds_) out.push_back(k);
    return out;
}

// Checks run from the general to the specific, so the message names the first thing that is
// absent. Asking for "activate" on "Button" reports the method, whether or not the target has a
// Button.
void Registry::call(GameObject& target, const std::string& kind, const std::string& method, const CallArg& arg) const {
    const KindInfo* k = find(kind);
    // miss() must not return: the pointer tested here is dereferenced right after, and the same
    // holds for the two checks below.
    if (!k) miss("unknown kind '" + kind + "'");
    const MethodInfo* m = k->method(method);
    if (!m) miss("kind '" + kind + "' has no method '" + method + "'");
    // The component is fetched from the target at each call, so callers need to hold only the
    // object and the names.
    Component* c = k->fetch(target);
    if (!c) miss("object '" + target.name() + "' has no " + kind);
    m->call(*c, arg);
}

// The strings are the names that lookups match, independent of the C++ identifiers. Renaming a
// member leaves its string as it was; changing a string breaks whatever still uses the old one.
void register_engine_kinds(Registry& r) {
    r.kind<Camera>("Camera")
        .field("orthographic", &Camera::orthographic)
        .field("orthographic_size", &Camera::orthographic_size)
        .field("field_of_view", &Camera::field_of_view)
        .field("near_clip", &Camera::near_clip)
        .field("far_clip", &Camera::far_clip)
        .field("background", &Camera::background)
        .field("is_main", &Camera::is_main)
        .field("depth", &Camera::depth)
        .field("frame", &Camera::frame)
        .field("frame_aspect", &Camera::frame_aspect);
    // The field name differs from the member here: "material" reaches Renderer::shared_material,
    // and "shared_material" is not found.
    r.kind<Renderer>("Renderer").field("mesh", &Renderer::mesh).field("material", &Renderer::shared_material);
    r.kind<MeshCollider>("MeshCollider").field("mesh", &MeshCollider::mesh);
    r.kind<Rigidbody>("Rigidbody")
        .field("freeze_rotation", &Rigidbody::freeze_rotation)
        .field("is_kinematic", &Rigidbody::is_kinematic);
    r.kind<Animator>("Animator")
        .field("parameters", &Animator::parameters)
        .field("slides", &Animator::slides)
        .field("clips", &Animator::clips)
        .field("blend_seconds", &Animator::blend_seconds);
    // The one kind registered here with methods instead of fields, and so the one that a call by
    // name can reach among these.
    r.kind<SetActive>("SetActive")
        .method("activate", &SetActive::activate)
        .method("deactivate", &SetActive::deactivate)
        .method("set", &SetActive::set);
    r.kind<LinkedActivation>("LinkedActivation").field("objects", &LinkedActivation::objects);
    r.kind<ScreenLayout>("ScreenLayout")
        .field("anchor_min", &ScreenLayout::anchor_min)
        .field("anchor_max", &ScreenLayout::anchor_max)
        .field("pivot", &ScreenLayout::pivot)
        .field("anchored_position", &ScreenLayout::anchored_position)
        .field("size_delta", &ScreenLayout::size_delta)
        .field("slides", &ScreenLayout::slides)
        .field("font_size", &ScreenLayout::font_size)
        .field("alignment", &ScreenLayout::alignment)
        .field("sprite", &ScreenLayout::sprite)
        .field("sprite_border", &ScreenLayout::sprite_border)
        .field("fit_width", &ScreenLayout::fit_width);
    r.kind<TextFit>("TextFit")
        .field("texts", &TextFit::texts)
        .field("width", &TextFit::width)
        .field("height", &TextFit::height)
        .field("max_width", &TextFit::max_width);
    r.kind<Stack>("Stack")
        .field("direction", &Stack::direction)
        .field("items", &Stack::items)
        .field("spacing", &Stack::spacing)
        .field("even", &Stack::even)
        .field("clear", &Stack::clear)
        .field("hold", &Stack::hold);
    // Shares field names such as "pivot" with ScreenLayout. They do not clash, because a field is
    // searched within its own kind.
    r.kind<RectTransform>("RectTransform")
        .field("anchor_min", &RectTransform::anchor_min)
        .field("anchor_max", &RectTransform::anchor_max)
        .field("pivot", &RectTransform::pivot)
        .field("anchored_position", &RectTransform::anchored_position)
        .field("size_delta", &RectTransform::size_delta);
    r.kind<Canvas>("Canvas")
        .field("reference_resolution", &Canvas::reference_resolution)
        .field("match", &Canvas::match)
        .field("scale_mode", &Canvas::scale_mode)
        .field("min_scale", &Canvas::min_scale)
        .field("portrait_min_scale", &Canvas::portrait_min_scale)
        .field("min_text_pixels", &Canvas::min_text_pixels)
        .field("narrow_width", &Canvas::narrow_width)
        .field("sort_order", &Canvas::sort_order);
    r.kind<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocks_raycasts", &CanvasGroup::blocks_raycasts);
    // Registered as "Image" although the class is UIImage; a lookup must use the short name.
    r.kind<UIImage>("Image")
        .field("color", &UIImage::color)
        .field("raycast_target", &UIImage::raycast_target)
        .field("sprite", &UIImage::sprite)
        .field("preserve_aspect", &UIImage::preserve_aspect)
        .field("border", &UIImage::border);
    r.kind<Text>("Text")
        .field("text", &Text::text)
        .field("color", &Text::color)
        .field("raycast_target", &Text::raycast_target)
        .field("font", &Text::font)
        .field("font_size", &Text::font_size)
        .field("alignment", &Text::alignment)
        .field("line_spacing", &Text::line_spacing);
    r.kind<Button>("Button").field("interactable", &Button::interactable).field("on_click", &Button::on_click);
    r.kind<ScrollRect>("ScrollRect")
        .field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("inertia", &ScrollRect::inertia)
        .field("deceleration_rate", &ScrollRect::deceleration_rate);
    r.kind<InputField>("InputField")
        .field("text", &InputField::text)
        .field("text_component", &InputField::text_component)
        .field("placeholder", &InputField::placeholder)
        .field("interactable", &InputField::interactable)
        .field("on_value_changed", &InputField::on_value_changed)
        .field("on_end_edit", &InputField::on_end_edit);
    // "on_value_changed" also exists on InputField, so a caller has to settle the kind before it
    // looks up the field.
    r.kind<Slider>("Slider")
        .field("min_value", &Slider::min_value)
        .field("max_value", &Slider::max_value)
        .field("value", &Slider::value)
        .field("whole_numbers", &Slider::whole_numbers)
        .field("interactable", &Slider::interactable)
        .field("handle", &Slider::handle)
        .field("fill", &Slider::fill)
        .field("on_value_changed", &Slider::on_value_changed);
}

}  // namespace engine
