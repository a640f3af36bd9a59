/*
 * Binds string names to touchman's touch flags, object references, object names and two of its
 * actions in the engine registry. The per-frame entry points start and late_update are not bound
 * here. The strings repeat the member spellings exactly, so renaming a member leaves its
 * registered name to be decided separately.
 */
#include "atlas/camera/touchman.hpp"
#include "atlas/kinds.hpp"

namespace atlas {

void register_touch_kinds(engine::Registry& r) {
    r.kind<touchman>("touchman")
        .field("objectcanselect", &touchman::objectcanselect)
        .field("uiBlockingforallmenu", &touchman::uiBlockingforallmenu)
        .field("objclickcalltoknow", &touchman::objclickcalltoknow)
        .field("allhidetap", &touchman::allhidetap)
        .field("dobletapzom", &touchman::dobletapzom)
        .field("Gameo", &touchman::Gameo)
        .field("slidemenu", &touchman::slidemenu)
        .field("layermenu", &touchman::layermenu)
        .field("infoh", &touchman::infoh)
        .field("c", &touchman::c)
        .field("cp", &touchman::cp)
        .field("objectname", &touchman::objectname)
        .field("cut", &touchman::cut)
        .method("startdoublezoom", &touchman::startdoublezoom)
        .method("refresh", &touchman::refresh);
}

}  // namespace atlas
