/*
 * Gives each table an id in a fixed array and each adopted object a slot. A dying object finds its
 * table again by that id.
 */
#include "engine/scene/HandleTable.h"

#include "engine/scene/Object.h"

#include <stdexcept>
#include <string>

namespace engine {

constinit std::array<HandleTable::LiveTable, HandleTable::kMaxTables> HandleTable::live_{};

HandleTable::HandleTable() {
    for (std::uint32_t index = 0; index < kMaxTables; ++index) {
        LiveTable& live = live_[index];
        if (live.table) continue;
        live.table = this;
        // Index 3 in generation 2 gives 3 + 2 * 64 = 131, and 131 % 64 leads back to 3.
        live.id = index + live.nextGeneration * kMaxTables;
        // Wraps to 1, since generation 0 at index 0 would give id 0, which means no table.
        live.nextGeneration = live.nextGeneration == kMaxGeneration ? 1 : live.nextGeneration + 1;
        id_ = live.id;
        return;
    }
    throw std::length_error("more than " + std::to_string(kMaxTables) + " handle tables alive at once");
}

HandleTable::~HandleTable() {
    LiveTable& live = live_[id_ % kMaxTables];
    live.table = nullptr;
    live.id = kNoTable;
}

void HandleTable::adopt(Object& object) {
    if (object.table_ != 0) {
        throw std::logic_error("object #" + std::to_string(object.instanceId()) + " already has a handle slot");
    }
    std::uint32_t slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[slot].object = &object;
    object.table_ = id_;
    object.slot_ = slot;
    object.generation_ = slots_[slot].generation;
}

void HandleTable::release(const Object& object) {
    const LiveTable& live = live_[object.table_ % kMaxTables];
    // The ids differ once the object's table is gone, and then there is no slot to free.
    if (live.id == object.table_) live.table->freeSlot(object.slot_);
}

void HandleTable::freeSlot(std::uint32_t slot) {
    Slot& entry = slots_[slot];
    entry.object = nullptr;
    // Older handles keep the previous generation, so they read empty even after the slot is
    // reused.
    ++entry.generation;
    freeSlots_.push_back(slot);
}

}  // namespace engine
