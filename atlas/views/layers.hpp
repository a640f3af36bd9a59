// Layers: buttons that show and hide whole layer groups of parts, the layer menu that colours
// the buttons by their status, and the toggle of the layer side menu.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "atlas/selection/kmain.hpp"
#include "engine/animator.hpp"
#include "engine/component.hpp"

namespace atlas {

class layer_show_hide : public engine::Component {
public:
    std::string objname1;
    bool onjname_2_ = false;
    std::string objname2;
    bool onjname_3_ = false;
    std::string objname3;
    bool onjname_4_ = false;
    std::string objname4;
    bool onjname_5_ = false;
    std::string objname5;
    bool onjname_6_ = false;
    std::string objname6;
    bool onjname_7_ = false;
    std::string objname7;
    bool onjname_8_ = false;
    std::string objname8;
    bool onjname_9_ = false;
    std::string objname9;
    bool onjname_10_ = false;
    std::string objname10;
    bool onjname_11_ = false;
    std::string objname11;
    bool onjname_12_ = false;
    std::string objname12;
    bool onjname_13_ = false;
    std::string objname13;
    bool onjname_14_ = false;
    std::string objname14;
    bool onjname_15_ = false;
    std::string objname15;
    bool onjname_16_ = false;
    std::string objname16;
    bool onjname_17_ = false;
    std::string objname17;
    bool onjname_18_ = false;
    std::string objname18;
    bool status = false;
    Parts parentchild;

    void onclick();
    bool fstatus_();

    // The slot of group k (2 to 18): whether it is used, and its name.
    bool& used(int k);
    std::string& name(int k);

private:
    // Visits the names of the groups in use, in order 1 to 18; stops when `visit` says so.
    void each_group(const std::function<bool(const std::string&)>& visit);
};

class layer_manage : public engine::Component {
public:
    Parts Gstatus;
    std::vector<bool> Gstatus_sta;
    engine::Color myColor = engine::Color::white();
    engine::Color colorsele{0, 255, 255, 255};

    void start() override;
    void Update_LAYER();
    void chek_status();
};

class layermenu_script : public engine::Component {
public:
    bool conviewd = false;
    engine::Ref<engine::GameObject> Canvasob;
    engine::Ref<engine::Animator> outview;

    void start() override;
    void hidek();
    void option();
};

}  // namespace atlas
