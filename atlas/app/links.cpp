#include "atlas/app/links.hpp"

#include "engine/context.hpp"
#include "engine/scene.hpp"

namespace atlas::links {

namespace {

engine::SystemServices& system(const engine::Component& c) {
    engine::Context* ctx = c.scene().context();
    if (!ctx || !ctx->system) engine::miss("no system services");
    return *ctx->system;
}

}  // namespace

std::string setting(const engine::Component& c, const char* key) {
    engine::Context* ctx = c.scene().context();
    std::string value = ctx ? ctx->setting(key) : std::string();
    if (value.empty()) engine::miss(std::string("the build sets no ") + key);
    return value;
}

void open(const engine::Component& c, const std::string& address) { system(c).open_url(address); }

bool checkPackageAppIsPresent(const engine::Component& c, const std::string& package) {
    const std::vector<std::string> installed = system(c).installed_packages();
    for (size_t i = 0; i < installed.size(); ++i)
        if (installed[i] == package) return true;
    return false;
}

void quit(const engine::Component& c) { system(c).quit(); }

}  // namespace atlas::links
