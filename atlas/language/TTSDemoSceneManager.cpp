/*
 * Gives the shared speech toggles their icons and text by looking objects up by name at each call,
 * so no reference is kept between presses.
 */
#include "atlas/language/TTSDemoSceneManager.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/views/side_menus.hpp"
#include "engine/animator.hpp"

namespace atlas {

engine::UIImage& TTSDemoSceneManager::read_aloud_icon() const { return need<engine::UIImage>(names::Audioicon); }
engine::UIImage& TTSDemoSceneManager::speak_names_icon() const { return need<engine::UIImage>(names::audio_obj); }
std::string TTSDemoSceneManager::text_to_read() const { return need<engine::Text>(names::Content).text; }

// The menus are put away before the inherited toggle runs, whether speak-names is going on or off.
// conviewd is cleared together with the side menu's animator flag so that the two agree.
void TTSDemoSceneManager::play_objectname() {
    need<engine::Animator>(names::popup_menu).set_bool(flags::back, false);
    need<engine::Animator>(names::SideMenuInOut).set_bool(flags::back, false);
    need<viewpanhide>(names::SideMenuInOut).conviewd = false;
    need<SmoothOrbitCam>(names::CameraSystem).fadeval(true, 0, panels::home);
    toggle_speak_names();
}

}  // namespace atlas
