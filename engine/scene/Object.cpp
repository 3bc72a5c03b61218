#include "engine/scene/Object.h"

#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 stays empty so that a default handle never resolves.
std::vector<Slot>& slots() {
    static std::vector<Slot> table(1);
    return table;
}

std::vector<std::uint32_t>& freeSlots() {
    static std::vector<std::uint32_t> list;
    return list;
}

std::int32_t nextId = 1;

}  // namespace

Object::Object() : id_(nextId++) {
    auto& table = slots();
    auto& free = freeSlots();
    if (free.empty()) {
        slot_ = static_cast<std::uint32_t>(table.size());
        table.push_back({});
    } else {
        slot_ = free.back();
        free.pop_back();
    }
    table[slot_].object = this;
    generation_ = table[slot_].generation;
}

Object::~Object() {
    Slot& entry = slots()[slot_];
    entry.object = nullptr;
    ++entry.generation;
    freeSlots().push_back(slot_);
}

Object* Object::resolve(std::uint32_t slot, std::uint32_t generation) {
    const auto& table = slots();
    if (slot == 0 || slot >= table.size()) return nullptr;
    const Slot& entry = table[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

}  // namespace engine
