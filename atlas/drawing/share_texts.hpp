// What the share buttons send, from the build's settings.
#pragma once

#include "fabrica/share_settings.hpp"

namespace atlas::share_texts {

inline const char* picture_text() { return fabrica_build::picture_share_text; }
inline const char* picture_subject() { return fabrica_build::picture_share_subject; }
inline const char* preview_text() { return fabrica_build::preview_share_text; }
inline const char* app_subject() { return fabrica_build::text_share_subject; }
inline const char* app_body() { return fabrica_build::text_share_body; }

}  // namespace atlas::share_texts
