#include "engine/io/scene_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "engine/io/content_lookup.hpp"
#include "engine/io/deferred_mesh_files.hpp"
#include "engine/io/json_text.hpp"
#include "engine/io/late_files.hpp"
#include "engine/io/mesh_decoding.hpp"
#include "engine/primitives.hpp"
#include "engine/registry.hpp"

namespace engine {

namespace {

using nlohmann::json;

struct LoadError {
    std::string object, field, message;
};

std::string file_name(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Names and values quoted from the file may hold line breaks; a refusal stays one line, and a
// very long name is cut so that the line stays readable.
std::string one_line(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (out.size() > 600) return out + "...";
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02x", c);
            out += b;
        } else
            out += char(c);
    }
    return out;
}

// The path of an object deep down keeps its start and its end.
std::string shorten(const std::string& s) {
    return s.size() <= 160 ? s : s.substr(0, 60) + "..." + s.substr(s.size() - 80);
}

std::string format(const std::string& path, const LoadError& e) {
    std::string s = file_name(path) + ": ";
    if (!e.object.empty()) s += "object '" + shorten(e.object) + "': ";
    if (!e.field.empty()) s += "field '" + e.field + "': ";
    return one_line(s + e.message);
}

// Limits on what a file can ask for. They are far above any real scene and keep a broken or
// hostile file from costing unbounded time, memory or stack.
constexpr size_t kMaxFileBytes = size_t(64) << 20;
constexpr int kMaxJsonDepth = 2200;  // two levels per object ("children" and the object) plus fields
constexpr int kMaxObjectDepth = 1000;
constexpr size_t kMaxObjects = 200000;
constexpr size_t kMaxComponents = 64;  // on one object
constexpr size_t kMaxAssets = 100000;  // in one asset table
constexpr size_t kMaxPathBytes = 4096;
constexpr size_t kMaxFileNameBytes = 255;

// A file name from the scene that the file system can take: not empty, not too long.
void check_file_name(const std::string& file, const std::string& field, const char* what) {
    if (file.empty()) throw LoadError{"", field, std::string(what) + " file name is empty"};
    if (file.size() > kMaxPathBytes)
        throw LoadError{"", field,
                        std::string(what) + " file name is " + std::to_string(file.size()) +
                            " bytes long, longer than a path may be"};
    for (auto& part : std::filesystem::path(file))
        if (part.native().size() > kMaxFileNameBytes)
            throw LoadError{"", field,
                            std::string(what) + " file name has a part longer than " +
                                std::to_string(kMaxFileNameBytes) + " bytes"};
    if (file.find('\0') != std::string::npos)
        throw LoadError{"", field, std::string(what) + " file name holds a zero byte"};
}

// Whether lists and objects in the text nest more than `limit` deep, strings skipped. Text that
// is not JSON is left for the parser to refuse.
bool nesting_exceeds(const std::string& text, int limit) {
    int depth = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char c = *p++;
        if (c == '"') {
            while (p < end && *p != '"') p += *p == '\\' ? 2 : 1;
            ++p;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

bool is_folder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// Marks those of `names` that components of objects active at load could take a mesh by: the
// strings in them. Their meshes are decoded with the file; the others wait until an object
// showing them is switched on. Anything malformed counts as active, so that the builder reports
// it as before.
void find_shown_names(const json& objects, const std::unordered_map<std::string_view, size_t>& names,
                      std::vector<bool>& shown) {
    std::vector<const json*> stack{&objects};
    std::vector<const json*> values;
    auto strings = [&](const json& v) {
        values.assign(1, &v);
        while (!values.empty()) {
            const json* j = values.back();
            values.pop_back();
            if (j->is_string()) {
                auto it = names.find(j->get_ref<const std::string&>());
                if (it != names.end()) shown[it->second] = true;
            } else if (j->is_structured()) {
                for (const json& x : *j) values.push_back(&x);
            }
        }
    };
    while (!stack.empty()) {
        const json* j = stack.back();
        stack.pop_back();
        if (j->is_array()) {
            for (const json& o : *j) stack.push_back(&o);
            continue;
        }
        if (!j->is_object()) continue;
        auto active = j->find("active");
        if (active != j->end() && active->is_boolean() && !active->get<bool>()) continue;
        if (auto c = j->find("components"); c != j->end()) strings(*c);
        if (auto c = j->find("children"); c != j->end()) stack.push_back(&*c);
    }
}

Vec3 read_origin(const json& j, const std::string& field) {
    if (!j.is_array() || j.size() != 3) throw LoadError{"", field + ".origin", "expected a list of 3 numbers"};
    float v[3];
    for (size_t i = 0; i < 3; ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<double>()))
            throw LoadError{"", field + ".origin", "expected a list of 3 finite numbers"};
        v[i] = j[i].get<float>();
    }
    return {v[0], v[1], v[2]};
}

// A scene's meshes on their way: the entries read, the files to decode, and for each entry
// decoded with the file the mesh objects are given, filled in place once its file is decoded.
struct MeshLoad {
    struct Entry {
        std::string name, field;
        size_t file = 0, index = 0;
        std::optional<Vec3> origin;
        std::shared_ptr<Mesh> mesh;  // decoded with the file; else null, and deferred
    };
    std::vector<Entry> entries;
    std::vector<DecodedMeshFile> files, decoding;
    std::vector<std::string> file_of;               // as the scene names it
    std::vector<size_t> slot;                       // in `decoding`, for those decoded now
    std::map<std::pair<size_t, size_t>, int> uses;  // entries taking each mesh
    std::optional<LoadError> fault;
};

// Mesh entries: "file.glb", "builtin:NAME" or {"file": "file.glb", "index": N, "origin": [x, y, z]}.
// An origin moves the mesh so that that point of it becomes its own origin: a part modelled in
// place among others can then stand at its own centre, and turn and scale about it.
//
// First each entry is read and its file found, in order, up to the first fault; then the files
// are decoded side by side; then each entry takes its mesh, in order again, so that a faulty
// file is reported at the entry the message would name if all went one by one.
void find_meshes(SceneData& data, const Context& ctx, MeshLoad& load) {
    if (!data.doc.contains("assets") || !data.doc["assets"].is_object()) return;
    const json& assets = data.doc["assets"];
    if (!assets.contains("meshes")) return;
    const json& meshes = assets["meshes"];
    if (!meshes.is_object()) throw LoadError{"", "assets.meshes", "expected an object of mesh entries"};
    if (meshes.size() > kMaxAssets)
        throw LoadError{
            "", "assets.meshes",
            std::to_string(meshes.size()) + " entries, more than the " + std::to_string(kMaxAssets) + " allowed"};
    auto& entries = load.entries;
    auto& files = load.files;
    std::map<std::string, size_t> file_numbers;
    ContentLookup lookup(ctx);
    for (auto& [name, entry] : meshes.items()) {
        std::string field = "assets.meshes." + name;
        try {
            std::string file;
            size_t index = 0;
            std::optional<Vec3> origin;
            if (entry.is_string()) {
                file = entry.get<std::string>();
            } else if (entry.is_object() && entry.contains("file") && entry["file"].is_string()) {
                file = entry["file"].get<std::string>();
                if (entry.contains("index")) {
                    if (!entry["index"].is_number_unsigned())
                        throw LoadError{"", field, "index must be a whole number"};
                    index = entry["index"].get<size_t>();
                }
                if (entry.contains("origin")) origin = read_origin(entry["origin"], field);
            } else {
                throw LoadError{"", field, "expected a file name or {\"file\", \"index\"}"};
            }
            check_file_name(file, field, "the mesh");
            if (file.rfind("builtin:", 0) == 0) {
                MeshPtr m = builtin_mesh(file);
                if (!m) throw LoadError{"", field, "unknown built-in mesh '" + file + "'"};
                data.meshes[name] = m;
                continue;
            }
            auto it = file_numbers.find(file);
            if (it == file_numbers.end()) {
                std::string resolved = lookup.resolve(file);
                if (resolved.empty()) {
                    // Relative to the scene file itself.
                    auto p = std::filesystem::path(data.path).parent_path() / file;
                    std::error_code ec;
                    if (std::filesystem::is_regular_file(p, ec))
                        resolved = p.string();
                    else if (is_folder(p.string()))
                        throw LoadError{"", field, "mesh file '" + file + "' is a folder"};
                }
                if (resolved.empty()) throw LoadError{"", field, "mesh file '" + file + "' not found"};
                it = file_numbers.emplace(file, files.size()).first;
                files.push_back({resolved, {}, {}});
            }
            entries.push_back({name, field, it->second, index, origin, nullptr});
            ++load.uses[{it->second, index}];
        } catch (const LoadError& e) {
            load.fault = e;
            break;
        }
    }
    // A file is decoded now when an entry that an active object may show takes a mesh of it,
    // unless the file is still on its way: its meshes then wait for it.
    std::unordered_map<std::string_view, size_t> names;
    for (size_t i = 0; i < entries.size(); ++i) names.emplace(entries[i].name, i);
    std::vector<bool> shown(entries.size(), false);
    if (auto objects = data.doc.find("objects"); objects != data.doc.end()) find_shown_names(*objects, names, shown);
    std::vector<bool> now(files.size(), false);
    for (size_t i = 0; i < entries.size(); ++i)
        if (shown[i] && !(ctx.late_files && ctx.late_files->awaited(files[entries[i].file].resolved)))
            now[entries[i].file] = true;
    load.file_of.resize(files.size());
    for (auto& [file, number] : file_numbers) load.file_of[number] = file;
    load.slot.assign(files.size(), 0);
    for (size_t f = 0; f < files.size(); ++f)
        if (now[f]) {
            load.slot[f] = load.decoding.size();
            load.decoding.push_back(std::move(files[f]));
        }
    // Every entry has its mesh object from here on: those of files decoded now are filled once
    // the files are, the others when an object showing them is first switched on.
    std::shared_ptr<DeferredMeshFiles> deferred;
    for (MeshLoad::Entry& e : entries) {
        auto m = std::make_shared<Mesh>();
        m->name = e.name;
        if (now[e.file]) {
            e.mesh = m;
        } else {
            if (!deferred) deferred = std::make_shared<DeferredMeshFiles>(data.path, ctx.late_files);
            deferred->add(m, {load.file_of[e.file], files[e.file].resolved}, e.index, e.origin, e.field);
        }
        data.meshes[e.name] = m;
    }
    data.deferred = deferred;
}

void decode_meshes(MeshLoad& load, const std::function<void(float)>& progress) {
    if (progress) progress(0.1f);
    decode_mesh_files(load.decoding, [&](size_t done) {
        if (progress) progress(0.1f + 0.85f * float(done) / float(std::max<size_t>(load.decoding.size(), 1)));
    });
}

// Each entry decoded now takes its mesh, in order; the first fault found is thrown.
void fill_meshes(MeshLoad& load) {
    for (MeshLoad::Entry& e : load.entries) {
        if (!e.mesh) continue;
        DecodedMeshFile& d = load.decoding[load.slot[e.file]];
        const std::string& file = load.file_of[e.file];
        if (!d.error.empty()) throw LoadError{"", e.field, "mesh file '" + file + "': " + d.error};
        if (e.index >= d.meshes.size())
            throw LoadError{"", e.field, "mesh file '" + file + "' has no mesh " + std::to_string(e.index)};
        // The last entry to take a mesh takes the decoded one itself, with the spare room the
        // reader leaves after its vertices (which lets the colliders read them in place).
        Mesh& decoded = d.meshes[e.index];
        Mesh& m = *e.mesh;
        if (--load.uses[{e.file, e.index}] == 0)
            m = std::move(decoded);
        else
            m = decoded;
        m.name = e.name;
        if (e.origin) {
            for (Vec3& p : m.positions) p = p - *e.origin;
            m.bounds_min = m.bounds_min - *e.origin;
            m.bounds_max = m.bounds_max - *e.origin;
        }
    }
    if (load.fault) throw *load.fault;
}

class Builder : public LoadContext {
public:
    Builder(const SceneData& data, Context& ctx) : data_(data), ctx_(ctx) {}

    std::unique_ptr<Scene> build() {
        const json& doc = data_.doc;
        if (!doc.is_object()) throw LoadError{"", "", "the file must hold one JSON object"};
        for (auto& [k, _] : doc.items())
            if (k != "assets" && k != "objects" && k != "name" && k != "comment")
                throw LoadError{"", k, "unknown top-level key"};
        std::string name = std::filesystem::path(data_.path).stem().string();
        if (doc.contains("name") && doc["name"].is_string()) name = doc["name"].get<std::string>();
        scene_ = std::make_unique<Scene>(&ctx_, name);
        read_assets();
        if (!doc.contains("objects") || !doc["objects"].is_array())
            throw LoadError{"", "objects", "expected a list of objects"};
        for (const json& o : doc["objects"]) create_object(o, nullptr, "", 1);
        for (auto& p : pending_) make_components(p);
        for (auto& p : pending_) fill_fields(p);
        if (data_.deferred) scene_->defer_meshes(data_.deferred);
        return std::move(scene_);
    }

    std::shared_ptr<GameObject> object(const std::string& path) override {
        auto it = by_path_.find(path);
        if (it == by_path_.end()) throw FieldError{"no object at path '" + path + "'"};
        return it->second;
    }
    MaterialPtr material(const std::string& name) override {
        auto it = materials_.find(name);
        if (it == materials_.end()) throw FieldError{"no material named '" + name + "' in the assets"};
        return it->second;
    }
    MeshPtr mesh(const std::string& name) override {
        auto it = data_.meshes.find(name);
        if (it != data_.meshes.end()) return it->second;
        if (MeshPtr b = builtin_mesh(name)) return b;
        throw FieldError{"no mesh named '" + name + "' in the assets"};
    }
    TexturePtr texture(const std::string& name) override {
        auto it = textures_.find(name);
        if (it == textures_.end()) throw FieldError{"no texture named '" + name + "' in the assets"};
        return it->second;
    }
    void check_method(const std::string& kind, const std::string& method) override {
        const KindInfo* k = registry().find(kind);
        if (!k) throw FieldError{"unknown component kind '" + kind + "'"};
        if (!k->method(method)) throw FieldError{"kind '" + kind + "' has no method '" + method + "'"};
    }

private:
    struct Pending {
        GameObject* object;
        const json* entry;
        std::string path;
        struct Made {
            const json* entry;
            std::shared_ptr<Component> component;
            const KindInfo* kind;
        };
        std::vector<Made> components;
    };

    const Registry& registry() {
        if (!ctx_.registry) throw LoadError{"", "", "no component registry"};
        return *ctx_.registry;
    }

    void read_assets() {
        if (!data_.doc.contains("assets")) return;
        const json& a = data_.doc["assets"];
        if (!a.is_object()) throw LoadError{"", "assets", "expected an object"};
        for (auto& [k, _] : a.items())
            if (k != "meshes" && k != "materials" && k != "textures")
                throw LoadError{"", "assets." + k, "unknown asset table"};
        if (a.contains("textures")) {
            if (!a["textures"].is_object()) throw LoadError{"", "assets.textures", "expected an object"};
            if (a["textures"].size() > kMaxAssets)
                throw LoadError{"", "assets.textures",
                                "more entries than the " + std::to_string(kMaxAssets) + " allowed"};
            for (auto& [name, t] : a["textures"].items()) {
                std::string field = "assets.textures." + name;
                if (!t.is_string()) throw LoadError{"", field, "expected a file name"};
                std::string file = t.get<std::string>();
                check_file_name(file, field, "the texture");
                auto tex = std::make_shared<Texture>();
                tex->name = name;
                tex->path = ctx_.resolve(file);
                if (tex->path.empty()) throw LoadError{"", field, "file '" + file + "' not found"};
                textures_[name] = tex;
            }
        }
        if (a.contains("materials")) {
            if (!a["materials"].is_object()) throw LoadError{"", "assets.materials", "expected an object"};
            if (a["materials"].size() > kMaxAssets)
                throw LoadError{"", "assets.materials",
                                "more entries than the " + std::to_string(kMaxAssets) + " allowed"};
            for (auto& [name, m] : a["materials"].items()) {
                std::string field = "assets.materials." + name;
                if (!m.is_object()) throw LoadError{"", field, "expected an object"};
                auto mat = std::make_shared<Material>();
                mat->name = name;
                try {
                    for (auto& [k, v] : m.items()) {
                        if (k == "color")
                            FieldCodec<Color>::read(v, mat->color, *this);
                        else if (k == "texture")
                            FieldCodec<TexturePtr>::read(v, mat->main_texture, *this);
                        else if (k == "render_mode") {
                            FieldCodec<std::string>::read(v, mat->render_mode, *this);
                            if (mat->render_mode != "opaque" && mat->render_mode != "transparent")
                                throw FieldError{"render_mode must be \"opaque\" or \"transparent\""};
                        } else if (k == "floats") {
                            if (!v.is_object()) wrong_type("an object of numbers", v);
                            for (auto& [fk, fv] : v.items()) FieldCodec<float>::read(fv, mat->floats[fk], *this);
                        } else if (k == "colors") {
                            if (!v.is_object()) wrong_type("an object of colours", v);
                            for (auto& [ck, cv] : v.items()) FieldCodec<Color>::read(cv, mat->colors[ck], *this);
                        } else
                            throw FieldError{"unknown material key '" + k + "'"};
                    }
                } catch (const FieldError& e) {
                    throw LoadError{"", field, e.message};
                }
                materials_[name] = mat;
            }
        }
    }

    void create_object(const json& o, GameObject* parent, const std::string& parent_path, int depth) {
        if (!o.is_object()) throw LoadError{parent_path, "children", "expected an object"};
        if (depth > kMaxObjectDepth)
            throw LoadError{parent_path, "children",
                            "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep"};
        if (pending_.size() >= kMaxObjects)
            throw LoadError{parent_path, "", "more than " + std::to_string(kMaxObjects) + " objects"};
        if (!o.contains("name") || !o["name"].is_string())
            throw LoadError{parent_path, "name", "every object needs a name"};
        std::string name = o["name"].get<std::string>();
        std::string path = parent_path.empty() ? name : parent_path + "/" + name;
        if (name.empty() || name.find('/') != std::string::npos)
            throw LoadError{path, "name", "a name must be non-empty and may not contain '/'"};
        if (by_path_.count(path)) throw LoadError{path, "", "another object has the same path"};
        GameObject& g = scene_->create(name, parent);
        by_path_[path] = g.shared_from_this();
        std::string key;
        try {
            for (auto& [k, v] : o.items()) {
                key = k;
                if (k == "name" || k == "components" || k == "children") continue;
                if (k == "active") {
                    bool b = true;
                    FieldCodec<bool>::read(v, b, *this);
                    g.set_active(b);
                } else if (k == "position") {
                    Vec3 p;
                    FieldCodec<Vec3>::read(v, p, *this);
                    g.transform().set_local_position(p);
                } else if (k == "rotation") {
                    Vec3 r;
                    FieldCodec<Vec3>::read(v, r, *this);
                    g.transform().set_local_euler_angles(r);
                } else if (k == "scale") {
                    Vec3 s;
                    FieldCodec<Vec3>::read(v, s, *this);
                    g.transform().set_local_scale(s);
                } else {
                    key.clear();
                    throw FieldError{"unknown key '" + k + "'"};
                }
            }
        } catch (const FieldError& e) {
            throw LoadError{path, key, e.message};
        }
        Pending p{&g, &o, path, {}};
        pending_.push_back(p);
        if (o.contains("children")) {
            if (!o["children"].is_array()) throw LoadError{path, "children", "expected a list"};
            for (const json& c : o["children"]) create_object(c, &g, path, depth + 1);
        }
    }

    void make_components(Pending& p) {
        const json& o = *p.entry;
        if (!o.contains("components")) return;
        const std::string& path = p.path;
        if (!o["components"].is_array()) throw LoadError{path, "components", "expected a list"};
        if (o["components"].size() > kMaxComponents)
            throw LoadError{path, "components",
                            "more than " + std::to_string(kMaxComponents) + " components on one object"};
        for (const json& c : o["components"]) {
            if (!c.is_object() || !c.contains("kind") || !c["kind"].is_string())
                throw LoadError{path, "components", "every component needs a kind"};
            std::string kind = c["kind"].get<std::string>();
            const KindInfo* k = registry().find(kind);
            if (!k) throw LoadError{path, "", "unknown component kind '" + kind + "'"};
            auto comp = k->make();
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean()) throw LoadError{path, kind + ".enabled", "expected a boolean"};
                comp->init_enabled(c["enabled"].get<bool>());
            }
            p.object->attach(comp);
            p.components.push_back({&c, comp, k});
        }
    }

    void fill_fields(Pending& p) {
        const std::string& path = p.path;
        for (auto& [entry, comp, k] : p.components) {
            for (auto& [fname, value] : entry->items()) {
                if (fname == "kind" || fname == "enabled") continue;
                const FieldInfo* f = k->field(fname);
                if (!f) throw LoadError{path, comp->kind() + "." + fname, "unknown field of " + comp->kind()};
                try {
                    f->read(*comp, value, *this);
                } catch (const FieldError& e) {
                    throw LoadError{path, comp->kind() + "." + fname, e.message};
                }
            }
        }
    }

    const SceneData& data_;
    Context& ctx_;
    std::unique_ptr<Scene> scene_;
    std::unordered_map<std::string, std::shared_ptr<GameObject>> by_path_;
    std::map<std::string, MaterialPtr> materials_;
    std::map<std::string, TexturePtr> textures_;
    std::vector<Pending> pending_;
};

}  // namespace

namespace {

// The whole file, or false and why in `error`.
bool read_text(const std::string& path, std::string& text, std::string* error) {
    auto refuse = [&](const std::string& why) {
        if (error) *error = one_line(file_name(path) + ": " + why);
        return false;
    };
    if (is_folder(path)) return refuse("is a folder, not a scene file");
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        return refuse("is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("cannot open the file");
    const std::string too_large = "larger than the " + std::to_string(kMaxFileBytes >> 20) + " MB a scene file may be";
    // One read of the size the file has; the loop after it takes what a growing file added.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > std::streamoff(kMaxFileBytes)) return refuse(too_large);
    if (size > 0) {
        text.resize(size_t(size));
        in.read(text.data(), size);
        text.resize(size_t(in.gcount()));
    }
    char buffer[65536];
    while (in && (in.read(buffer, sizeof buffer) || in.gcount() > 0)) {
        text.append(buffer, size_t(in.gcount()));
        if (text.size() > kMaxFileBytes) return refuse(too_large);
    }
    if (in.bad()) return refuse("cannot read the file");
    return true;
}

// Runs a step of the reading; a fault it throws becomes the one-line message in `error`.
template <class F>
bool guarded(const std::string& path, std::string* error, F&& step) {
    try {
        step();
        return true;
    } catch (const LoadError& e) {
        if (error) *error = format(path, e);
    } catch (const std::exception& e) {
        if (error) *error = one_line(file_name(path) + ": " + e.what());
    }
    return false;
}

// The text parsed and its mesh entries read; null and why in `error` where it is refused.
std::unique_ptr<SceneData> parse_scene(const std::string& path, const std::string& text, const Context& ctx,
                                       MeshLoad& load, std::string* error) {
    auto data = std::make_unique<SceneData>();
    data->path = path;
    // The quick reader refuses nesting deeper than the limit itself, which the builder's stack
    // could not take. Whatever it refuses is read again by nlohmann's parser for its message,
    // after a scan for deep nesting: that parser does not recurse, but the builder would.
    if (auto doc = read_json_quickly(text, kMaxJsonDepth)) {
        data->doc = std::move(*doc);
    } else {
        if (nesting_exceeds(text, kMaxJsonDepth)) {
            if (error)
                *error = format(path, {"", "", "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep"});
            return nullptr;
        }
        try {
            data->doc = json::parse(text);
        } catch (const json::exception& e) {
            // Syntax errors, and numbers that no double can hold (1e400).
            if (error) *error = one_line(file_name(path) + ": not valid JSON (" + e.what() + ")");
            return nullptr;
        }
    }
    if (!guarded(path, error, [&] { find_meshes(*data, ctx, load); })) return nullptr;
    return data;
}

}  // namespace

std::unique_ptr<SceneData> read_scene_file(const std::string& path, const Context& ctx, std::string* error,
                                           const std::function<void(float)>& progress) {
    std::string text;
    if (!read_text(path, text, error)) return nullptr;
    return read_scene_text(path, text, ctx, error, progress);
}

std::unique_ptr<SceneData> read_scene_text(const std::string& path, const std::string& text, const Context& ctx,
                                           std::string* error, const std::function<void(float)>& progress) {
    if (progress) progress(0.05f);
    MeshLoad load;
    auto data = parse_scene(path, text, ctx, load, error);
    if (!data) return nullptr;
    if (!guarded(path, error, [&] {
            decode_meshes(load, progress);
            fill_meshes(load);
        }))
        return nullptr;
    if (progress) progress(0.95f);
    return data;
}

ReadScene read_and_build_scene(const std::string& path, Context& ctx, std::string* error) {
    std::string text;
    if (!read_text(path, text, error)) return {};
    MeshLoad load;
    auto data = parse_scene(path, text, ctx, load, error);
    if (!data) return {};
    text = std::string();
    std::exception_ptr decode_fault;
    auto decode = [&] {
        try {
            decode_meshes(load, {});
        } catch (...) {
            decode_fault = std::current_exception();
        }
    };
    std::unique_ptr<Scene> scene;
    std::string build_error;
    if (load.fault) {
        decode();  // the file is refused whatever its objects are
    } else {
        // The objects are built while the files decode: they take the mesh objects, which are
        // filled once the files are.
        std::thread decoder;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
        try {
            decoder = std::thread(decode);
        } catch (const std::system_error&) {}
#endif
        if (!decoder.joinable()) decode();
        scene = build_scene(*data, ctx, &build_error);
        if (decoder.joinable()) decoder.join();
    }
    // A fault in the meshes is the one reported, as when the file is read before it is built.
    if (!guarded(path, error, [&] {
            if (decode_fault) std::rethrow_exception(decode_fault);
            fill_meshes(load);
        }))
        return {};
    if (!scene && error) *error = build_error;
    return {std::move(data), std::move(scene)};
}

std::unique_ptr<Scene> build_scene(const SceneData& data, Context& ctx, std::string* error) {
    try {
        Builder b(data, ctx);
        return b.build();
    } catch (const LoadError& e) {
        if (error) *error = format(data.path, e);
    } catch (const std::exception& e) {
        // nlohmann's type errors, the file system's: a safety net, still one line.
        if (error) *error = one_line(file_name(data.path) + ": " + e.what());
    }
    return nullptr;
}

std::unique_ptr<Scene> load_scene_file(const std::string& path, Context& ctx, std::string* error) {
    auto data = read_scene_file(path, ctx, error);
    if (!data) return nullptr;
    auto scene = build_scene(*data, ctx, error);
    // The colliders are built as part of the load, not at the first tap.
    if (scene) scene->prepare_physics();
    return scene;
}

}  // namespace engine
