#include "atlas/app/model_choice.hpp"

#include "atlas/scene/names.hpp"
#include "atlas/selection/part_steps.hpp"
#include "atlas/views/layers.hpp"
#include "engine/context.hpp"
#include "engine/scene.hpp"

namespace atlas {

namespace {

// The layer groups that differ between the two models. The names are scene object names,
// matched exactly: the male urinary group has a blank before its full stop.
struct SexGroups {
    const char* reproductive;
    bool uses_breast;
    const char* breast;
    const char* urinary;
};
constexpr SexGroups kMaleGroups{"Reproductive System", false, "", "Urinary System ."};
constexpr SexGroups kFemaleGroups{"Reproductive System.", true, "Breast", "Urinary System."};

const engine::Color kYellow{1, 0.92f, 0.016f, 1};

void remember_choice(const engine::Component& c, int sex) {
    engine::Context* ctx = c.scene().context();
    if (!ctx || !ctx->preferences) engine::miss("no preference store");
    ctx->preferences->set_int(prefs::MF, sex);
}

}  // namespace

void Malefemalescript::start() {
    myColor = kHighlight;
    engine::need(Male).set_active(true);
    engine::need(FeMale).set_active(false);
    engine::need(mi).color = myColor;
    engine::need(fi).color = engine::Color::white();
    mf = kMale;
}

void Malefemalescript::M() {
    mf = kMale;
    engine::need(mi).color = myColor;
    engine::need(fi).color = engine::Color::white();
    engine::need(Male).set_active(true);
    engine::need(FeMale).set_active(false);
    remember_choice(*this, kMale);
    name_layer_groups(kMale);
}

void Malefemalescript::F() {
    mf = kFemale;
    engine::need(Male).set_active(false);
    engine::need(FeMale).set_active(true);
    engine::need(fi).color = myColor;
    engine::need(mi).color = engine::Color::white();
    remember_choice(*this, kFemale);
    name_layer_groups(kFemale);
}

void Malefemalescript::name_layer_groups(int sex) {
    const SexGroups& g = sex == kMale ? kMaleGroups : kFemaleGroups;
    auto& reproductive =
        engine::need_component<layer_show_hide>(&engine::need(male_fe_oganicon_levelpan).game_object());
    reproductive.objname1 = g.reproductive;
    reproductive.onjname_3_ = g.uses_breast;
    reproductive.objname3 = g.breast;
    auto& urinary =
        engine::need_component<layer_show_hide>(&engine::need(male_fe_oganicon_levelpankidny).game_object());
    urinary.objname3 = g.urinary;
}

void Malefemalescript::update() {
    if (mf != kMale && mf != kFemale) return;
    bool male = mf == kMale;
    engine::need(Malemasal).set_active(male);
    engine::need(FeMalemasal).set_active(!male);
    engine::need(male_fe_oganicon_levelpan).sprite = male ? s1 : s2;
}

void Malefemale::getclick() {
    auto& hidden = engine::need(hideobject);
    hidden.set_active(false);
    engine::need_component<engine::UIImage>(&hidden).color = engine::Color::black();
    engine::need(ActivateObject).set_active(true);
    engine::need_component<engine::UIImage>(&game_object()).color = kYellow;
}

void male_femaleLavel::start() {
    engine::need(m_f).set_active(true);
    engine::need(xray).set_active(false);
    click_ = 1;
    i_ = &engine::need_component<engine::UIImage>(&game_object());
    myColor = kHighlight;
    i_->color = c;
}

void male_femaleLavel::click() {
    if (!i_) engine::miss("male_femaleLavel has no image");
    if (click_ == 1) {
        engine::need(m_f).set_active(false);
        engine::need(xray).set_active(false);
        click_ = 0;
        i_->color = myColor;
    } else {
        engine::need(m_f).set_active(true);
        engine::need(xray).set_active(true);
        click_ = 1;
        i_->color = c;
    }
}

void male_femaleLavel::refresh() {
    engine::need(m_f).set_active(true);
    engine::need(xray).set_active(true);
    click_ = 1;
    i_ = &engine::need_component<engine::UIImage>(&game_object());
    myColor = kHighlight;
    i_->color = myColor;
}

void malescriptforactive::click() {
    using namespace step;
    for (auto& r : parentchild) {
        engine::GameObject& p = part(r);
        set_ACTIVE(p, true);
        renderer_on(p);
        normal_material(p);
        state(p, kNormal);
        collider_on(p, true);
    }
}

}  // namespace atlas
