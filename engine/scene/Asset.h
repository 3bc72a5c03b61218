#pragma once

#include "engine/scene/Object.h"

#include <string>

namespace engine {

class FieldVisitor;

// A data asset loaded by name from the content folder; lives for the whole run.
class Asset : public Object {
public:
    ~Asset() override = default;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Declares the asset's fields for the content loader. Subclasses call the base first.
    virtual void describe(FieldVisitor&) {}

private:
    std::string name_;
};

}  // namespace engine
