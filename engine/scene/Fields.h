#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <cstddef>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

// The range a number field accepts from data, both ends included; every component of a vector is
// held to it. Values set in code are not checked here.
struct Limits {
    float low;
    float high;
};

// Finds the target of a reference field on the scene object a path names: the object itself or one
// of its components of the field's type.
using ReferenceFinder = Object* (*)(SceneObject& object);

// Walks the fields a component, module or asset declares in `describe`. The content loader is one
// visitor (it fills fields from JSON); tools may add others. A null name means "the current list
// element".
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void field(const char* name, bool& value) = 0;
    virtual void field(const char* name, int& value) = 0;
    virtual void field(const char* name, float& value) = 0;
    virtual void field(const char* name, std::string& value) = 0;
    virtual void field(const char* name, Vec2& value) = 0;
    virtual void field(const char* name, Vec3& value) = 0;
    // Read as Euler angles in degrees [x, y, z] or as a quaternion {"x", "y", "z", "w"}.
    virtual void field(const char* name, Quat& value) = 0;
    virtual void field(const char* name, Color& value) = 0;
    // Number fields with a sane range: a reader refuses data outside it; other visitors ignore it.
    virtual void limitedField(const char* name, float& value, Limits) { field(name, value); }
    virtual void limitedField(const char* name, Vec2& value, Limits) { field(name, value); }
    virtual void limitedField(const char* name, Vec3& value, Limits) { field(name, value); }
    // An enumeration stored by name; `names[i]` is the name of value i.
    virtual void enumeration(const char* name, int& value, std::span<const char* const> names) = 0;
    // A scene object or component inside the same template, named by its path from the root.
    virtual void reference(const char* name, HandleBase& handle, ReferenceFinder finder, const char* typeName) = 0;
    // A reference or asset the object cannot work without: a reader refuses data that leaves it
    // empty once the whole tree exists. Declared right after the field itself.
    virtual void required(const char* /*name*/, HandleBase& /*handle*/, const char* /*typeName*/) {}
    // A data asset or template loaded by name; `accepts` tells whether an asset has the right type.
    virtual void asset(const char* name, HandleBase& handle, bool (*accepts)(const Asset&), const char* typeName) = 0;

    // Nested records (modules, value records). False when the data has no entry for it.
    virtual bool beginRecord(const char* name) = 0;
    virtual void endRecord() = 0;
    // Lists: returns the element count the data holds (or `current` when it holds none).
    virtual std::size_t beginList(const char* name, std::size_t current) = 0;
    virtual void beginElement(std::size_t index) = 0;
    virtual void endElement() = 0;
    virtual void endList() = 0;
};

template <class T>
concept Describable = requires(T& value, FieldVisitor& visitor) {
    value.describe(visitor);
};

template <class T>
Object* findReferenceTarget(SceneObject& object) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return &object;
    } else {
        return dynamic_cast<Object*>(object.getComponent<T>());
    }
}

template <class T>
bool acceptsAsset(const Asset& asset) {
    return dynamic_cast<const T*>(&asset) != nullptr;
}

// Declares one field; the overloads pick the visitor call for the field's type.
inline void describeField(FieldVisitor& v, const char* name, bool& value) { v.field(name, value); }
inline void describeField(FieldVisitor& v, const char* name, int& value) { v.field(name, value); }
inline void describeField(FieldVisitor& v, const char* name, float& value) { v.field(name, value); }
inline void describeField(FieldVisitor& v, const char* name, std::string& value) { v.field(name, value); }
inline void describeField(FieldVisitor& v, const char* name, Vec2& value) { v.field(name, value); }
inline void describeField(FieldVisitor& v, const char* name, Vec3& value) { v.field(name, value); }
inline void describeField(FieldVisitor& v, const char* name, Quat& value) { v.field(name, value); }
inline void describeField(FieldVisitor& v, const char* name, Color& value) { v.field(name, value); }
inline void describeField(FieldVisitor& v, const char* name, float& value, Limits limits) {
    v.limitedField(name, value, limits);
}
inline void describeField(FieldVisitor& v, const char* name, Vec2& value, Limits limits) {
    v.limitedField(name, value, limits);
}
inline void describeField(FieldVisitor& v, const char* name, Vec3& value, Limits limits) {
    v.limitedField(name, value, limits);
}

template <class T>
void describeField(FieldVisitor& v, const char* name, Handle<T>& handle) {
    if constexpr (std::is_base_of_v<Asset, T>) {
        v.asset(name, handle, &acceptsAsset<T>, typeid(T).name());
    } else {
        v.reference(name, handle, &findReferenceTarget<T>, typeid(T).name());
    }
}

// A reference or asset that must be set for the object to work.
template <class T>
void describeRequired(FieldVisitor& v, const char* name, Handle<T>& handle) {
    describeField(v, name, handle);
    v.required(name, handle, typeid(T).name());
}

template <class E>
requires std::is_enum_v<E>
void describeField(FieldVisitor& v, const char* name, E& value, std::span<const char* const> names) {
    int raw = static_cast<int>(value);
    v.enumeration(name, raw, names);
    value = static_cast<E>(raw);
}

template <Describable T>
void describeField(FieldVisitor& v, const char* name, T& record) {
    if (v.beginRecord(name)) {
        record.describe(v);
        v.endRecord();
    }
}

template <class T>
void describeField(FieldVisitor& v, const char* name, std::vector<T>& list) {
    list.resize(v.beginList(name, list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        v.beginElement(i);
        describeField(v, nullptr, list[i]);
        v.endElement();
    }
    v.endList();
}

}  // namespace engine
