#pragma once

#include <cstdint>

namespace engine {

// Base of everything a handle can point at (scene objects, components, assets). Each object owns a
// slot in a global table; the slot's generation changes when the object dies, so handles to it read
// empty from then on.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique among all objects of the run, never reused.
    std::int32_t instanceId() const { return id_; }

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

    // The live object in `slot` if its generation still matches, otherwise null.
    static Object* resolve(std::uint32_t slot, std::uint32_t generation);

protected:
    Object();

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
    std::int32_t id_;
};

}  // namespace engine
