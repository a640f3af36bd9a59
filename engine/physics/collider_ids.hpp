// Collider ids for the physics worlds: the smallest free id is handed out next, so ids stay
// dense (the Embree world uses them as geometry slots) and every backend numbers the same
// sequence of adds and removes alike.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/physics/physics_world.hpp"

namespace engine {

class ColliderIds {
public:
    ColliderId acquire() {
        if (free_.empty()) return next_++;
        std::pop_heap(free_.begin(), free_.end(), std::greater<>{});
        ColliderId id = free_.back();
        free_.pop_back();
        return id;
    }
    void release(ColliderId id) {
        free_.push_back(id);
        std::push_heap(free_.begin(), free_.end(), std::greater<>{});
    }

private:
    ColliderId next_ = 0;
    std::vector<ColliderId> free_;  // min-heap
};

}  // namespace engine
