#pragma once

#include "engine/scene/HandleTable.h"
#include "engine/scene/Object.h"

#include <stdexcept>
#include <type_traits>

namespace engine {

// Thrown when code reaches through an empty handle. The frame runner catches it around every
// component call, logs it as an error and skips the rest of that call.
class EmptyHandleError : public std::logic_error {
public:
    EmptyHandleError() : std::logic_error("use of an empty handle (its object was destroyed or never set)") {}
};

// Untyped part of a handle, so tools (the content loader) can fill any handle. It names its target by
// (table, slot, generation), so it never reaches into another table's objects.
class HandleBase {
public:
    Object* object() const { return HandleTable::resolve(table_, slot_, generation_); }
    void assign(Object* target) {
        if (target && target->table() == 0) throw std::logic_error("a handle cannot name an object no table holds");
        table_ = target ? target->table() : 0;
        slot_ = target ? target->slot() : 0;
        generation_ = target ? target->generation() : 0;
        typed_ = nullptr;
    }
    void reset() { assign(nullptr); }
    bool sameTarget(const HandleBase& other) const {
        return table_ == other.table_ && slot_ == other.slot_ && generation_ == other.generation_;
    }

protected:
    std::uint32_t table_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    // The target cast to the handle's type, once found; valid while the target lives.
    mutable void* typed_ = nullptr;
};

// A reference to a scene object, component or asset that reads empty once its target is destroyed.
template <class T>
class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { assign(asObject(target)); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) {
        assign(asObject(static_cast<T*>(other.get())));
    }

    T* get() const {
        Object* target = object();
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(target);
        } else {
            // An interface type: cast once, not on every use.
            if (!target) return nullptr;
            if (!typed_) typed_ = dynamic_cast<T*>(target);
            return static_cast<T*>(typed_);
        }
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    static Object* asObject(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return dynamic_cast<Object*>(target);
        }
    }
    T* checked() const {
        T* target = get();
        if (!target) throw EmptyHandleError();
        return target;
    }
};

}  // namespace engine
