#include "atlas/app/Viewscene_Script.hpp"

#include "atlas/scene/names.hpp"
#include "engine/context.hpp"
#include "engine/registry.hpp"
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
    // `M` of the model-sex chooser on "MF": the male model.
    const engine::Context* ctx = scene().context();
    if (!ctx || !ctx->registry) engine::miss("no component registry");
    ctx->registry->call(need_object(names::MF), "Malefemalescript", "M", {});
}

void Viewscene_Script::lodescene1() { choose(false, nullptr, nullptr); }
void Viewscene_Script::lodescene2() { choose(true, nullptr, nullptr); }
void Viewscene_Script::lodescene3() { choose(false, names::Leftbrain, names::Left_cerebellum); }
void Viewscene_Script::lodescene4() { choose(true, names::Leftbrain, names::Rightbrain); }

}  // namespace atlas
