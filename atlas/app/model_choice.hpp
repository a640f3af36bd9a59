// The male and female model choice on "MF", and three small buttons of the body scenes: a swap
// of two objects, a toggle that shows and hides two objects together, and a button that puts a
// list of parts back to their normal look.
#pragma once

#include <string>

#include "atlas/selection/kmain.hpp"
#include "engine/component.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

inline constexpr int kMale = 1, kFemale = 2;

class Malefemalescript : public engine::Component {
public:
    engine::Ref<engine::GameObject> Male;
    engine::Ref<engine::GameObject> FeMale;
    engine::Ref<engine::GameObject> Malemasal;    // shown only with the male model
    engine::Ref<engine::GameObject> FeMalemasal;  // shown only with the female model
    int mf = kMale;
    engine::Ref<engine::UIImage> mi;
    engine::Ref<engine::UIImage> fi;
    std::string s1, s2;  // the reproductive-system layer icon for each model
    engine::Ref<engine::UIImage> male_fe_oganicon_levelpan;
    engine::Ref<engine::UIImage> male_fe_oganicon_levelpankidny;
    engine::Color myColor = kHighlight;

    void start() override;
    void update() override;
    void M();
    void F();

private:
    void name_layer_groups(int sex);
};

class Malefemale : public engine::Component {
public:
    engine::Ref<engine::GameObject> hideobject;
    engine::Ref<engine::GameObject> ActivateObject;
    void getclick();
};

class male_femaleLavel : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_f;
    engine::Ref<engine::GameObject> xray;
    int click_ = 1;  // "click" in scene files: 1 while both objects are shown
    engine::Color c = engine::Color::white();
    engine::Color myColor = kHighlight;

    void start() override;
    void click();
    void refresh();

private:
    engine::UIImage* i_ = nullptr;
};

class malescriptforactive : public engine::Component {
public:
    Parts parentchild;
    void click();
};

}  // namespace atlas
