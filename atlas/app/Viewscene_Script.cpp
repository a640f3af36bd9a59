#include "atlas/app/Viewscene_Script.hpp"

#include "atlas/app/model_choice.hpp"
#include "atlas/scene/names.hpp"
#include "engine/scene.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

void Viewscene_Script::choose(bool multi, const char* remove1, const char* remove2) {
    engine::need(Brain_color).set_active(!multi);
    engine::need(GameBrain_color).set_active(!multi);
    engine::need(Brainmulty_color).set_active(multi);
    engine::need(GameBrainmulty_color).set_active(multi);
    if (remove1) need_object(remove1).set_active(false);
    if (remove2) need_object(remove2).set_active(false);
    engine::need(paneleview).set_active(false);
    engine::need_component<engine::UIImage>(ii).color = engine::Color::white();
    need<Malefemalescript>(names::MF).M();
}

void Viewscene_Script::lodescene1() { choose(false, nullptr, nullptr); }
void Viewscene_Script::lodescene2() { choose(true, nullptr, nullptr); }
void Viewscene_Script::lodescene3() { choose(false, names::Leftbrain, names::Left_cerebellum); }
void Viewscene_Script::lodescene4() { choose(true, names::Leftbrain, names::Rightbrain); }

}  // namespace atlas
