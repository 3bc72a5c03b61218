/*
 * A field visitor that overwrites the int whose described name matches with a fixed value and
 * leaves the other fields as they are, so a test can change data without going through the
 * holder's setters.
 */
#pragma once

#include "engine/scene/Fields.h"

#include <cstddef>
#include <span>
#include <string>

// Sets one int field the way an edit of the holder's data does, through describe().
class IntFieldEditor final : public engine::FieldVisitor {
public:
    IntFieldEditor(const char* name, int value) : name_(name), value_(value) {}

    void field(const char* name, int& value) override {
        // The null check must come first, since building a std::string from a null pointer is
        // undefined. Names are compared by content, not by address.
        if (name && std::string(name) == name_) value = value_;
    }
    void field(const char*, bool&) override {}
    void field(const char*, float&) override {}
    void field(const char*, std::string&) override {}
    void field(const char*, engine::Vec2&) override {}
    void field(const char*, engine::Vec3&) override {}
    void field(const char*, engine::Quat&) override {}
    void field(const char*, engine::Color&) override {}
    void enumeration(const char*, int&, std::span<const char* const>) override {}
    void reference(const char*, engine::HandleBase&, engine::ReferenceFinder, const char*) override {}
    void asset(const char*, engine::HandleBase&, bool (*)(const engine::Asset&), const char*) override {}
    bool beginRecord(const char*) override { return true; }
    void endRecord() override {}
    // Hands the list's own size back, so the visit asks for no resize.
    std::size_t beginList(const char*, std::size_t current) override { return current; }
    void beginElement(std::size_t) override {}
    void endElement() override {}
    void endList() override {}

private:
    std::string name_;
    int value_;
};
