#include "atlas/app/Exitscript.hpp"
#include "atlas/app/LOAD2LEVEL.hpp"
#include "atlas/app/LoadingBarScript.hpp"
#include "atlas/kinds.hpp"

namespace atlas {

void register_app_kinds(engine::Registry& r) {
    r.kind<LoadingBarScript>("LoadingBarScript")
        .field("LoadingSceneName", &LoadingBarScript::LoadingSceneName)
        .field("sliderBar", &LoadingBarScript::sliderBar)
        .field("loadingText", &LoadingBarScript::loadingText)
        .field("loadScene", &LoadingBarScript::loadScene)
        .field("retry", &LoadingBarScript::retry)
        .method("change", &LoadingBarScript::change);
    r.kind<LOAD2LEVEL>("LOAD2LEVEL")
        .field("ANIM", &LOAD2LEVEL::ANIM)
        .field("OBJ", &LOAD2LEVEL::OBJ)
        .field("objname", &LOAD2LEVEL::objname)
        .field("Content", &LOAD2LEVEL::Content)
        .field("first", &LOAD2LEVEL::first);
    r.kind<Exitscript>("Exitscript")
        .field("g", &Exitscript::g)
        .field("animation_Panel_exit", &Exitscript::animation_Panel_exit)
        .field("Gslide", &Exitscript::Gslide)
        .field("audio1", &Exitscript::audio1)
        .method("exit_app", &Exitscript::exit_app)
        .method("cancle", &Exitscript::cancle)
        .method("exit", &Exitscript::exit)
        .method("moreapp", &Exitscript::moreapp)
        .method("Facebook", &Exitscript::Facebook)
        .method("visitus", &Exitscript::visitus)
        .method("start_slidpan", &Exitscript::start_slidpan)
        .method("exit_slidepan", &Exitscript::exit_slidepan);
    r.kind<Exit>("Exit").method("exitap", &Exit::exitap);
    r.kind<fb>("fb").method("hidek", &fb::hidek);
    r.kind<AppstoreTestScene>("AppstoreTestScene")
        .field("m_appID_Android", &AppstoreTestScene::m_appID_Android)
        .method("OnButtonClick", &AppstoreTestScene::OnButtonClick);
}

}  // namespace atlas
