// The back key (Escape on a keyboard) and the exit panel: the key shows the panel and leaves
// the animation view; the panel quits, cancels, or opens the maker's pages. The same component
// opens and closes the slide panel of information texts.
#pragma once

#include <string>

#include "engine/component.hpp"

namespace atlas {

class Exitscript : public engine::Component {
public:
    engine::Ref<engine::GameObject> g;                     // the exit panel
    engine::Ref<engine::GameObject> animation_Panel_exit;  // bears the animation panel
    engine::Ref<engine::GameObject> Gslide;                // the slide panel of information texts
    engine::Ref<engine::GameObject> audio1;                // bears the information speech component

    void update() override;
    void exit_app();
    void cancle();
    void exit();
    void moreapp();
    void Facebook();
    void visitus();
    void start_slidpan();
    void exit_slidepan();

private:
    void back();
};

// Quits the app.
class Exit : public engine::Component {
public:
    void exitap();
};

// Opens a personal social page.
class fb : public engine::Component {
public:
    void hidek();
};

// Shows another app's store page inside the app.
class AppstoreTestScene : public engine::Component {
public:
    std::string m_appID_Android;  // empty: the build's setting
    void awake() override;
    void OnButtonClick(std::string buttonName);
};

}  // namespace atlas
