#pragma once

#include <cstdint>

namespace engine {

class HandleTable;

// Base of everything a handle can point at (scene objects, components, assets). Its owner gives it
// a slot of a HandleTable (the World for scene objects and components, the content library for
// assets); an object without a slot cannot be named by a handle.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique among all objects of the run, never reused.
    std::int32_t instanceId() const { return id_; }

    // The id of the table that holds this object, 0 until one adopts it.
    std::uint32_t table() const { return table_; }
    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

protected:
    Object();

private:
    friend class HandleTable;

    std::uint32_t table_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    std::int32_t id_;
};

}  // namespace engine
