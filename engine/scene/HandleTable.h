#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Object;

// The slots a set of objects is found through: each adopted object owns one slot, and the slot's
// generation changes when the object goes, so handles to it read empty from then on. A World owns
// the table of its scene objects and components; a content library owns the table of its assets.
// Every live table sits in a small fixed array under an id (index and generation); a handle carries
// that id, so a handle into a table that is gone reads empty, even once its index serves a new table.
// Tables are made, used and destroyed on the game's one thread.
class HandleTable {
public:
    static constexpr std::uint32_t kMaxTables = 64;

    HandleTable();
    ~HandleTable();
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // Gives `object` a slot of this table; an object is adopted once, by its owner, before any
    // handle names it.
    void adopt(Object& object);

    std::uint32_t id() const { return id_; }

    // The live object a handle names, or null.
    static Object* resolve(std::uint32_t table, std::uint32_t slot, std::uint32_t generation) {
        const LiveTable& live = live_[table % kMaxTables];
        if (live.id != table) return nullptr;
        return live.table->find(slot, generation);
    }

private:
    friend class Object;

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    struct LiveTable {
        HandleTable* table = nullptr;
        // The id handles of the current table carry; kNoTable while the index is free.
        std::uint32_t id = kNoTable;
        // The generation the next table at this index gets.
        std::uint32_t nextGeneration = 1;
    };
    // No handle carries it: a default handle carries 0 and every real id has a generation of 1 or more.
    static constexpr std::uint32_t kNoTable = 0xffffffffu;
    static constexpr std::uint32_t kMaxGeneration = (kNoTable / kMaxTables) - 1;

    Object* find(std::uint32_t slot, std::uint32_t generation) const {
        if (slot >= slots_.size()) return nullptr;
        const Slot& entry = slots_[slot];
        return entry.generation == generation ? entry.object : nullptr;
    }
    // Called by a dying object: frees its slot if its table still lives.
    static void release(const Object& object);
    void freeSlot(std::uint32_t slot);

    static std::array<LiveTable, kMaxTables> live_;

    std::uint32_t id_ = 0;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
};

}  // namespace engine
