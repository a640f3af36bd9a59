// Reading transform clips from scene files (see engine/clip.hpp for the layout).
#pragma once

#include "engine/clip.hpp"
#include "engine/field_codec.hpp"

namespace engine {

template <>
struct FieldCodec<TransformClip> {
    static void read(const nlohmann::json& j, TransformClip& v, LoadContext& ctx);
    static std::string show(const TransformClip& c);
};

}  // namespace engine
