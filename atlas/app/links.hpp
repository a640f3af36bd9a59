// The outside links: each address is a setting of the build (see program/build_settings.cpp),
// read from the context when the link is opened, so that a scene never carries an address.
#pragma once

#include <string>

#include "engine/component.hpp"

namespace atlas::links {

// Setting keys.
inline constexpr const char* developer_page = "link_developer_page";  // the maker's page on the store
inline constexpr const char* social_page = "link_social_page";        // the maker's social page (web)
inline constexpr const char* social_app_link = "link_social_app";     // the same page in the social app
inline constexpr const char* social_app_id = "social_app_id";         // how the social app is found installed
inline constexpr const char* web_site = "link_web_site";              // the maker's web site
inline constexpr const char* personal_page = "link_personal_page";    // a personal social page (web)
inline constexpr const char* other_app_id = "other_app_id";           // the store id of another app

// The setting's value; ends the handler when the build sets none.
std::string setting(const engine::Component& c, const char* key);
// Hands an address to the system to open; a link that cannot be opened is not reported.
void open(const engine::Component& c, const std::string& address);
// Whether an app with this package name (on a desktop, this application id) is installed.
bool checkPackageAppIsPresent(const engine::Component& c, const std::string& package);
// Quits the app after this frame.
void quit(const engine::Component& c);

}  // namespace atlas::links
