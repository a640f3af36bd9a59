#include "atlas/app/Exitscript.hpp"

#include "atlas/app/links.hpp"
#include "atlas/language/TTSDemoSceneManagerinfo.hpp"
#include "atlas/language/tts_forscroll.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/search/search_.hpp"
#include "atlas/views/animation_panel.hpp"
#include "engine/context.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

namespace {
constexpr const char* kBackKey = "Escape";
}

void Exitscript::update() {
    if (input().key_pressed(kBackKey)) back();
}

// In a scene that also carries the tap-to-highlight keeper, the keeper quits on the same key
// press by itself; the exit panel's own button (exit_app) only shows the panel.
void Exitscript::back() {
    engine::need(g).set_active(true);
    engine::need_component<animationpanel>(animation_Panel_exit).return3d();
}

void Exitscript::exit_app() { back(); }

void Exitscript::cancle() { engine::need(g).set_active(false); }

void Exitscript::exit() { links::quit(*this); }

void Exitscript::moreapp() { links::open(*this, links::setting(*this, links::developer_page)); }

void Exitscript::Facebook() {
    if (links::checkPackageAppIsPresent(*this, links::setting(*this, links::social_app_id)))
        links::open(*this, links::setting(*this, links::social_app_link));
    else
        links::open(*this, links::setting(*this, links::social_page));
}

void Exitscript::visitus() { links::open(*this, links::setting(*this, links::web_site)); }

void Exitscript::start_slidpan() {
    auto& speech = engine::need_component<TTSDemoSceneManagerinfo>(audio1);
    if (speech.Audio_objectname) speech.play_objectname();
    if (speech.Audio_speak) speech.play();
    engine::need_component<engine::UIImage>(&need_object(names::audio_obj)).color =
        engine::need_component<search_>(&game_object()).c;
    speech.stop();
    speech.Audio_speak = false;
    speech.Audio_objectname = false;
    engine::need(Gslide).set_active(true);
}

void Exitscript::exit_slidepan() {
    engine::need_component<engine::UIImage>(&need_object(names::Audioicon)).color = engine::Color::white();
    engine::Context* ctx = scene().context();
    if (!ctx || !ctx->speech) engine::miss("no speech service");
    ctx->speech->stop();
    need<tts_forscroll>(names::Canvas).Audio_speak = false;
    engine::need(Gslide).set_active(false);
}

void Exit::exitap() { links::quit(*this); }

void fb::hidek() { links::open(*this, links::setting(*this, links::personal_page)); }

void AppstoreTestScene::awake() {
    if (m_appID_Android.empty()) {
        engine::Context* ctx = scene().context();
        if (ctx) m_appID_Android = ctx->setting(links::other_app_id);
    }
}

void AppstoreTestScene::OnButtonClick(std::string /*buttonName*/) {
    engine::Context* ctx = scene().context();
    if (!ctx || !ctx->system) engine::miss("no system services");
    if (m_appID_Android.empty()) engine::miss("no app to show");
    ctx->system->show_store_page(m_appID_Android);
}

}  // namespace atlas
