/*
 * A set of paths behind one mutex, which each method locks for itself, so the answer may be out of
 * date once it returns.
 */
#include "engine/io/late_files.hpp"

namespace engine {

void LateFiles::expect(const std::string& path) {
    std::lock_guard lock(mutex_);
    awaited_.insert(path);
}

void LateFiles::settle() {
    std::lock_guard lock(mutex_);
    awaited_.clear();
}

bool LateFiles::awaited(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return awaited_.count(path) > 0;
}

bool LateFiles::any() const {
    std::lock_guard lock(mutex_);
    return !awaited_.empty();
}

}  // namespace engine
