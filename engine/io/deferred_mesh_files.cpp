/*
 * Keeps a list of empty meshes with the file and mesh number each is to be filled from, and fills
 * them once an active object uses them. `add` registers a mesh; `load_for` walks an object tree,
 * takes out the entries it finds there, decodes their files in one batch and writes the results
 * into the existing `Mesh` objects. Meshes whose file is still awaited stay listed as wanted. One
 * mutex guards all of this and is held through the decoding as well.
 */
#include "engine/io/deferred_mesh_files.hpp"

#include <filesystem>

#include "engine/collider.hpp"
#include "engine/io/late_files.hpp"
#include "engine/io/mesh_decoding.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"

namespace engine {

void DeferredMeshFiles::add(std::shared_ptr<Mesh> mesh, const File& file, size_t index, std::optional<Vec3> origin,
                            std::string field) {
    std::lock_guard lock(mutex_);
    auto it = file_numbers_.find(file.resolved);
    if (it == file_numbers_.end()) {
        it = file_numbers_.emplace(file.resolved, files_.size()).first;
        files_.push_back(file);
    }
    // The key is taken before `mesh` is moved from on the next line.
    const Mesh* key = mesh.get();
    entries_[key] = {std::move(mesh), it->second, index, origin, std::move(field)};
}

size_t DeferredMeshFiles::pending() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

size_t DeferredMeshFiles::waiting() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    // Counts only meshes that `load_for` has met and had to leave; without a `late_` there are
    // none.
    for (auto& [_, e] : entries_) n += e.wanted && late_ && late_->awaited(files_[e.file].resolved) ? 1 : 0;
    return n;
}

void DeferredMeshFiles::load_for(GameObject& root) {
    std::lock_guard lock(mutex_);
    if (entries_.empty()) return;
    std::vector<Entry> taken;
    auto take = [&](const Mesh* m) {
        auto it = m ? entries_.find(m) : entries_.end();
        if (it == entries_.end()) return;
        // Its file has not come yet: it is read once it has, when the scene asks again.
        if (late_ && late_->awaited(files_[it->second.file].resolved)) {
            it->second.wanted = true;
            return;
        }
        // Taking the entry out means one attempt per mesh: if its file turns out faulty, the mesh
        // stays as it was and later calls do not retry it.
        taken.push_back(std::move(it->second));
        entries_.erase(it);
    };
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skipping the object skips its whole subtree.
        if (o->destroyed() || !o->active_in_hierarchy()) continue;
        for (auto& c : o->components()) {
            if (auto* r = dynamic_cast<Renderer*>(c.get())) take(r->mesh.get());
            if (auto* mc = dynamic_cast<MeshCollider*>(c.get())) take(mc->mesh.get());
        }
        for (GameObject* child : o->children()) stack.push_back(child);
    }
    if (taken.empty()) return;

    // Each file once, however many of its meshes are wanted.
    std::map<size_t, size_t> slot_of;
    std::vector<DecodedMeshFile> decoded;
    // Counts how many taken entries want the same mesh of the same file, so that the last of them
    // can move the data and the others copy it.
    std::map<std::pair<size_t, size_t>, int> uses;
    for (const Entry& e : taken) {
        auto [it, fresh] = slot_of.emplace(e.file, decoded.size());
        if (fresh) decoded.push_back({files_[e.file].resolved, {}, {}});
        ++uses[{it->second, e.index}];
    }
    decode_mesh_files(decoded);

    const std::string scene = std::filesystem::path(scene_file_).filename().string();
    for (Entry& e : taken) {
        const size_t slot = slot_of[e.file];
        DecodedMeshFile& d = decoded[slot];
        const std::string& file = files_[e.file].name;
        std::string fault = d.error;
        if (fault.empty() && e.index >= d.meshes.size()) fault = "has no mesh " + std::to_string(e.index);
        if (!fault.empty()) {
            log::error(scene + ": field '" + e.field + "': mesh file '" + file + "': " + fault +
                       "; its parts are shown without it");
            continue;
        }
        Mesh& source = d.meshes[e.index];
        // The assignment below replaces the whole mesh, name included, so the name is set aside
        // and put back. Filling the object in place lets everyone who shares it see the data.
        std::string name = std::move(e.mesh->name);
        *e.mesh = --uses[{slot, e.index}] == 0 ? std::move(source) : source;
        e.mesh->name = std::move(name);
        if (e.origin) {
            for (Vec3& p : e.mesh->positions) p = p - *e.origin;
            e.mesh->bounds_min = e.mesh->bounds_min - *e.origin;
            e.mesh->bounds_max = e.mesh->bounds_max - *e.origin;
        }
    }
}

}  // namespace engine
