// The view a picture shows, as a note that its PNG file carries: the scene's name, the camera's
// pose, the selected part and every part's material state and activation. Opening the picture
// again restores that view. Strokes are not part of it: they are never stored.
#pragma once

#include <optional>
#include <string>

#include "engine/scene.hpp"

namespace atlas {

// The note of the scene's current view (JSON).
std::string describe_view(engine::Scene& scene);

// The scene a note was taken in: a plain scene name (letters, digits, '-', '_', '.'), never a
// path; nullopt with the reason in `error` for a damaged note.
std::optional<std::string> view_scene(const std::string& note, std::string* error = nullptr);

// Puts a started scene into the view of the note. False with the reason in `error` when the
// note is damaged; parts or objects the scene lacks are passed over.
bool restore_view(engine::Scene& scene, const std::string& note, std::string* error = nullptr);

}  // namespace atlas
