#include "atlas/app/Viewscene_Script.hpp"
#include "atlas/kinds.hpp"

namespace atlas {

void register_brain_choice_kinds(engine::Registry& r) {
    r.kind<Viewscene_Script>("Viewscene_Script")
        .field("Brain_color", &Viewscene_Script::Brain_color)
        .field("GameBrain_color", &Viewscene_Script::GameBrain_color)
        .field("Brainmulty_color", &Viewscene_Script::Brainmulty_color)
        .field("GameBrainmulty_color", &Viewscene_Script::GameBrainmulty_color)
        .field("paneleview", &Viewscene_Script::paneleview)
        .field("ii", &Viewscene_Script::ii)
        .method("lodescene1", &Viewscene_Script::lodescene1)
        .method("lodescene2", &Viewscene_Script::lodescene2)
        .method("lodescene3", &Viewscene_Script::lodescene3)
        .method("lodescene4", &Viewscene_Script::lodescene4);
}

}  // namespace atlas
