/*
 * Copies link settings fixed at compile time into the context's list of key and value pairs.
 * Settings that should override them must be in the list before the call.
 */
#include "program/build_settings.hpp"

#include "atlas/app/links.hpp"

namespace program {

void add_build_settings(engine::Context& ctx) {
    auto say = [&](const std::string& key, const std::string& value) {
        // A key already present wins, even if its value is empty.
        for (auto& [k, _] : ctx.settings)
            if (k == key) return;
        ctx.settings.push_back({key, value});
    };
    say(atlas::links::web_site, FABRICA_LINK_WEB_SITE);
    say(atlas::links::developer_page, FABRICA_LINK_DEVELOPER_PAGE);
    say(atlas::links::social_page, FABRICA_LINK_SOCIAL_PAGE);
    say(atlas::links::social_app_link, FABRICA_LINK_SOCIAL_APP);
    say(atlas::links::social_app_id, FABRICA_SOCIAL_APP_ID);
    say(atlas::links::personal_page, FABRICA_LINK_PERSONAL_PAGE);
    say(atlas::links::other_app_id, FABRICA_OTHER_APP_ID);
    say("store_url_pattern", FABRICA_STORE_URL_PATTERN);
}

}  // namespace program
