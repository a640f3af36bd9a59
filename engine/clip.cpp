/*
 * Plays looping keyframed clips on the objects below an animator and reads the clips from scene
 * files. A step of play_clips picks a clip from the boolean parameters, moves a shared phase on by
 * the frame's time, samples the clip's tracks at that phase and writes the poses to their target
 * objects. While a change of clip blends, both clips are sampled at the same phase and mixed.
 * Reading reports bad input by throwing a FieldError.
 */
#include "engine/clip.hpp"

#include <cmath>

#include "engine/animator.hpp"
#include "engine/clip_codec.hpp"

namespace engine {

// The phase is wrapped into one cycle, so 1.25 and -0.75 both sample at 0.25. Without rotation
// keys the rotation stays at its default, so callers must check the track's keys before they apply
// it.
TrackPose sample(const ClipTrack& track, float phase) {
    TrackPose pose;
    phase -= std::floor(phase);
    // Finds the keys on either side of the phase and the fraction between them. With 4 keys and
    // phase 0.9, `at` is 3.6: a is 3, b wraps to 0 and t is 0.6. The modulo on a also covers a
    // phase that rounds up to exactly 1.
    auto between = [&](size_t n, size_t& a, size_t& b, float& t) {
        float at = phase * float(n);
        a = size_t(at) % n;
        b = (a + 1) % n;
        t = at - std::floor(at);
    };
    if (!track.rotations.empty()) {
        size_t a, b;
        float t;
        between(track.rotations.size(), a, b, t);
        pose.rotation = Quat::slerp(Quat::euler(track.rotations[a]), Quat::euler(track.rotations[b]), t);
    }
    if (!track.positions.empty()) {
        size_t a, b;
        float t;
        between(track.positions.size(), a, b, t);
        pose.position = Vec3::lerp(track.positions[a], track.positions[b], t);
        pose.has_position = true;
    }
    return pose;
}

// Clip playing of the animation controller ------------------------------------------------------

GameObject* Animator::track_target(const std::string& path) {
    // An empty cached reference, such as the one stored for a path that found nothing, leads to a
    // new search, so a target that appears later is still found.
    auto it = targets_.find(path);
    if (it != targets_.end())
        if (GameObject* o = it->second.get()) return o;
    GameObject* o = &game_object();
    size_t from = 0;
    while (o && from < path.size()) {
        size_t slash = path.find('/', from);
        std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        o = o->find_child(part);
        from = slash == std::string::npos ? path.size() : slash + 1;
    }
    targets_[path] = o ? o->ref() : Ref<GameObject>();
    return o;
}

// The first clip whose parameter has the wanted value wins, so the list's order is its priority;
// -1 means that none matches.
int Animator::chosen_clip() const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (get_bool(clips[i].parameter) == clips[i].when) return int(i);
    return -1;
}

void Animator::play_clips(float dt) {
    if (clips.empty()) return;
    int want = chosen_clip();
    if (want != playing_) {
        blend_from_ = playing_;
        playing_ = want;
        // A blend needs two real clips and a blend time above 0; otherwise the weight is 1 at once
        // and the new clip shows in full.
        blend_ = blend_from_ >= 0 && playing_ >= 0 && blend_seconds > 0 ? 0 : 1;
    }
    // With no clip chosen, nothing is written and the objects keep their last pose.
    if (playing_ < 0) return;
    const TransformClip& now = clips[size_t(playing_)];
    const TransformClip* before = blend_ < 1 && blend_from_ >= 0 ? &clips[size_t(blend_from_)] : nullptr;
    // Taken before the blend moves on below, so the new clip has weight 0 in the first frame of a
    // change.
    float w = before ? blend_ : 1;
    // The cycle's length eases from the old clip's to the new one's while they blend.
    float seconds = before ? lerp(before->seconds, now.seconds, w) : now.seconds;
    // Halfway from a 1.2 s to a 0.8 s cycle the length is 1 s, so a frame of 0.1 s adds 0.1 to the
    // phase.
    if (seconds > 0) phase_ += dt / seconds;
    phase_ -= std::floor(phase_);
    if (before) blend_ = std::min(1.0f, blend_ + dt / blend_seconds);

    for (const ClipTrack& track : now.tracks) {
        GameObject* target = track_target(track.target);
        if (!target) continue;
        TrackPose pose = sample(track, phase_);
        // Tracks are paired by their target path. A track that the old clip lacks takes its new
        // pose at once, and so does a position that only the new clip has.
        if (before) {
            for (const ClipTrack& old : before->tracks) {
                if (old.target != track.target) continue;
                TrackPose from = sample(old, phase_);
                pose.rotation = Quat::slerp(from.rotation, pose.rotation, w);
                if (from.has_position && pose.has_position) pose.position = Vec3::lerp(from.position, pose.position, w);
                break;
            }
        }
        if (!track.rotations.empty()) target->transform().set_local_rotation(pose.rotation);
        if (pose.has_position) target->transform().set_local_position(pose.position);
    }
}

// Scene files --------------------------------------------------------------------------------------

namespace {

void read_keys(const nlohmann::json& j, std::vector<Vec3>& out, LoadContext& ctx, const char* what) {
    try {
        FieldCodec<std::vector<Vec3>>::read(j, out, ctx);
    } catch (FieldError& e) {
        // The exception is caught by reference and thrown on, so the added prefix reaches the
        // loader: "rotations: item 2: ...".
        e.message = std::string(what) + ": " + e.message;
        throw;
    }
}

}  // namespace

void FieldCodec<TransformClip>::read(const nlohmann::json& j, TransformClip& v, LoadContext& ctx) {
    if (!j.is_object()) wrong_type("a clip object", j);
    v = TransformClip{};
    // The JSON library keeps an object's keys sorted, so "name" is read before "seconds" and
    // "tracks", and their messages can quote it whatever the order in the file.
    for (auto& [k, value] : j.items()) {
        if (k == "name")
            FieldCodec<std::string>::read(value, v.name, ctx);
        else if (k == "parameter")
            FieldCodec<std::string>::read(value, v.parameter, ctx);
        else if (k == "when")
            FieldCodec<bool>::read(value, v.when, ctx);
        else if (k == "seconds") {
            FieldCodec<float>::read(value, v.seconds, ctx);
            if (!(v.seconds > 0)) throw FieldError{"clip '" + v.name + "': seconds must be above 0"};
        } else if (k == "tracks") {
            if (!value.is_array()) wrong_type("a list of tracks", value);
            for (size_t i = 0; i < value.size(); ++i) {
                const nlohmann::json& t = value[i];
                if (!t.is_object()) wrong_type("a track object", t);
                ClipTrack track;
                for (auto& [tk, tv] : t.items()) {
                    if (tk == "target")
                        FieldCodec<std::string>::read(tv, track.target, ctx);
                    else if (tk == "rotations")
                        read_keys(tv, track.rotations, ctx, "rotations");
                    else if (tk == "positions")
                        read_keys(tv, track.positions, ctx, "positions");
                    else
                        throw FieldError{"track " + std::to_string(i) + ": unknown key '" + tk + "'"};
                }
                if (track.rotations.empty() && track.positions.empty())
                    throw FieldError{"track " + std::to_string(i) + " of clip '" + v.name + "' has no keys"};
                v.tracks.push_back(std::move(track));
            }
        } else {
            throw FieldError{"unknown clip key '" + k + "'"};
        }
    }
}

std::string FieldCodec<TransformClip>::show(const TransformClip& c) {
    return show_string(c.name) + " (" + std::to_string(c.tracks.size()) + " tracks, " +
           FieldCodec<float>::show(c.seconds) + " s)";
}

}  // namespace engine
