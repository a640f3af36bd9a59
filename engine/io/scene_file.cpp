#include "engine/io/scene_file.hpp"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/io/gltf.hpp"
#include "engine/primitives.hpp"
#include "engine/registry.hpp"

namespace engine {

namespace {

using nlohmann::json;

struct LoadError {
    std::string object, field, message;
};

std::string file_name(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string format(const std::string& path, const LoadError& e) {
    std::string s = file_name(path) + ": ";
    if (!e.object.empty()) s += "object '" + e.object + "': ";
    if (!e.field.empty()) s += "field '" + e.field + "': ";
    return s + e.message;
}

// Mesh entries: "file.glb", "builtin:NAME" or {"file": "file.glb", "index": N}.
void load_meshes(SceneData& data, const Context& ctx, const std::function<void(float)>& progress) {
    if (!data.doc.contains("assets") || !data.doc["assets"].is_object()) return;
    const json& assets = data.doc["assets"];
    if (!assets.contains("meshes")) return;
    const json& meshes = assets["meshes"];
    if (!meshes.is_object()) throw LoadError{"", "assets.meshes", "expected an object of mesh entries"};
    std::map<std::string, std::vector<Mesh>> files;
    size_t done = 0, total = meshes.size();
    for (auto& [name, entry] : meshes.items()) {
        std::string field = "assets.meshes." + name;
        std::string file;
        size_t index = 0;
        if (entry.is_string()) {
            file = entry.get<std::string>();
        } else if (entry.is_object() && entry.contains("file") && entry["file"].is_string()) {
            file = entry["file"].get<std::string>();
            if (entry.contains("index")) {
                if (!entry["index"].is_number_unsigned()) throw LoadError{"", field, "index must be a whole number"};
                index = entry["index"].get<size_t>();
            }
        } else {
            throw LoadError{"", field, "expected a file name or {\"file\", \"index\"}"};
        }
        if (file.rfind("builtin:", 0) == 0) {
            MeshPtr m = builtin_mesh(file);
            if (!m) throw LoadError{"", field, "unknown built-in mesh '" + file + "'"};
            data.meshes[name] = m;
        } else {
            auto it = files.find(file);
            if (it == files.end()) {
                std::string resolved = ctx.resolve(file);
                if (resolved.empty()) {
                    // Relative to the scene file itself.
                    auto p = std::filesystem::path(data.path).parent_path() / file;
                    if (std::filesystem::exists(p)) resolved = p.string();
                }
                if (resolved.empty()) throw LoadError{"", field, "mesh file '" + file + "' not found"};
                std::vector<Mesh> loaded;
                std::string err;
                if (!read_glb(resolved, loaded, &err)) throw LoadError{"", field, "mesh file '" + file + "': " + err};
                it = files.emplace(file, std::move(loaded)).first;
            }
            if (index >= it->second.size())
                throw LoadError{"", field, "mesh file '" + file + "' has no mesh " + std::to_string(index)};
            auto m = std::make_shared<Mesh>(it->second[index]);
            m->name = name;
            if (m->normals.size() != m->positions.size()) m->recompute_normals();
            m->recompute_bounds();
            data.meshes[name] = m;
        }
        if (progress) progress(0.1f + 0.85f * float(++done) / float(std::max<size_t>(total, 1)));
    }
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
        if (!doc.contains("objects") || !doc["objects"].is_array()) throw LoadError{"", "objects", "expected a list of objects"};
        for (const json& o : doc["objects"]) create_object(o, nullptr, "");
        for (auto& p : pending_) make_components(p);
        for (auto& p : pending_) fill_fields(p);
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
        std::vector<std::pair<const json*, std::shared_ptr<Component>>> components;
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
            if (k != "meshes" && k != "materials" && k != "textures") throw LoadError{"", "assets." + k, "unknown asset table"};
        if (a.contains("textures")) {
            if (!a["textures"].is_object()) throw LoadError{"", "assets.textures", "expected an object"};
            for (auto& [name, t] : a["textures"].items()) {
                if (!t.is_string()) throw LoadError{"", "assets.textures." + name, "expected a file name"};
                auto tex = std::make_shared<Texture>();
                tex->name = name;
                tex->path = ctx_.resolve(t.get<std::string>());
                if (tex->path.empty()) throw LoadError{"", "assets.textures." + name, "file '" + t.get<std::string>() + "' not found"};
                textures_[name] = tex;
            }
        }
        if (a.contains("materials")) {
            if (!a["materials"].is_object()) throw LoadError{"", "assets.materials", "expected an object"};
            for (auto& [name, m] : a["materials"].items()) {
                std::string field = "assets.materials." + name;
                if (!m.is_object()) throw LoadError{"", field, "expected an object"};
                auto mat = std::make_shared<Material>();
                mat->name = name;
                try {
                    for (auto& [k, v] : m.items()) {
                        if (k == "color") FieldCodec<Color>::read(v, mat->color, *this);
                        else if (k == "texture") FieldCodec<TexturePtr>::read(v, mat->main_texture, *this);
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

    void create_object(const json& o, GameObject* parent, const std::string& parent_path) {
        if (!o.is_object()) throw LoadError{parent_path, "children", "expected an object"};
        if (!o.contains("name") || !o["name"].is_string()) throw LoadError{parent_path, "name", "every object needs a name"};
        std::string name = o["name"].get<std::string>();
        std::string path = parent_path.empty() ? name : parent_path + "/" + name;
        if (name.empty() || name.find('/') != std::string::npos)
            throw LoadError{path, "name", "a name must be non-empty and may not contain '/'"};
        if (by_path_.count(path)) throw LoadError{path, "", "another object has the same path"};
        GameObject& g = scene_->create(name, parent);
        by_path_[path] = g.shared_from_this();
        try {
            for (auto& [k, v] : o.items()) {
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
                } else
                    throw FieldError{"unknown key '" + k + "'"};
            }
        } catch (const FieldError& e) {
            throw LoadError{path, "", e.message};
        }
        Pending p{&g, &o, {}};
        pending_.push_back(p);
        if (o.contains("children")) {
            if (!o["children"].is_array()) throw LoadError{path, "children", "expected a list"};
            for (const json& c : o["children"]) create_object(c, &g, path);
        }
    }

    void make_components(Pending& p) {
        const json& o = *p.entry;
        if (!o.contains("components")) return;
        std::string path = p.object->path();
        if (!o["components"].is_array()) throw LoadError{path, "components", "expected a list"};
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
            p.components.push_back({&c, comp});
        }
    }

    void fill_fields(Pending& p) {
        std::string path = p.object->path();
        for (auto& [entry, comp] : p.components) {
            const KindInfo* k = registry().find(comp->kind());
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
    std::map<std::string, std::shared_ptr<GameObject>> by_path_;
    std::map<std::string, MaterialPtr> materials_;
    std::map<std::string, TexturePtr> textures_;
    std::vector<Pending> pending_;
};

}  // namespace

std::unique_ptr<SceneData> read_scene_file(const std::string& path, const Context& ctx, std::string* error,
                                           const std::function<void(float)>& progress) {
    auto data = std::make_unique<SceneData>();
    data->path = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = file_name(path) + ": cannot open the file";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (progress) progress(0.05f);
    try {
        data->doc = json::parse(ss.str());
    } catch (const json::parse_error& e) {
        if (error) *error = file_name(path) + ": not valid JSON (" + e.what() + ")";
        return nullptr;
    }
    try {
        load_meshes(*data, ctx, progress);
    } catch (const LoadError& e) {
        if (error) *error = format(path, e);
        return nullptr;
    }
    if (progress) progress(0.95f);
    return data;
}

std::unique_ptr<Scene> build_scene(const SceneData& data, Context& ctx, std::string* error) {
    try {
        Builder b(data, ctx);
        auto scene = b.build();
        // The colliders are built as part of the load, not at the first tap.
        if (scene) scene->prepare_physics();
        return scene;
    } catch (const LoadError& e) {
        if (error) *error = format(data.path, e);
    } catch (const json::exception& e) {
        if (error) *error = file_name(data.path) + ": " + e.what();
    }
    return nullptr;
}

std::unique_ptr<Scene> load_scene_file(const std::string& path, Context& ctx, std::string* error) {
    auto data = read_scene_file(path, ctx, error);
    if (!data) return nullptr;
    return build_scene(*data, ctx, error);
}

}  // namespace engine
