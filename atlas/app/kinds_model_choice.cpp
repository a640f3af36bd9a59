// The male and female model choice and its small companions.
#include "atlas/app/model_choice.hpp"
#include "atlas/kinds.hpp"

namespace atlas {

void register_model_choice_kinds(engine::Registry& r) {
    r.kind<Malefemalescript>("Malefemalescript")
        .field("Male", &Malefemalescript::Male)
        .field("FeMale", &Malefemalescript::FeMale)
        .field("Malemasal", &Malefemalescript::Malemasal)
        .field("FeMalemasal", &Malefemalescript::FeMalemasal)
        .field("mf", &Malefemalescript::mf)
        .field("mi", &Malefemalescript::mi)
        .field("fi", &Malefemalescript::fi)
        .field("s1", &Malefemalescript::s1)
        .field("s2", &Malefemalescript::s2)
        .field("male_fe_oganicon_levelpan", &Malefemalescript::male_fe_oganicon_levelpan)
        .field("male_fe_oganicon_levelpankidny", &Malefemalescript::male_fe_oganicon_levelpankidny)
        .field("myColor", &Malefemalescript::myColor)
        .method("M", &Malefemalescript::M)
        .method("F", &Malefemalescript::F);
    r.kind<Malefemale>("Malefemale")
        .field("hideobject", &Malefemale::hideobject)
        .field("ActivateObject", &Malefemale::ActivateObject)
        .method("getclick", &Malefemale::getclick);
    r.kind<male_femaleLavel>("male_femaleLavel")
        .field("m_f", &male_femaleLavel::m_f)
        .field("xray", &male_femaleLavel::xray)
        .field("click", &male_femaleLavel::click_)
        .field("c", &male_femaleLavel::c)
        .field("myColor", &male_femaleLavel::myColor)
        .method("click", &male_femaleLavel::click)
        .method("refresh", &male_femaleLavel::refresh);
    r.kind<malescriptforactive>("malescriptforactive")
        .field("parentchild", &malescriptforactive::parentchild)
        .method("click", &malescriptforactive::click);
}

}  // namespace atlas
