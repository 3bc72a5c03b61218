#pragma once

#include "engine/scene/Fields.h"

#include <nlohmann/json_fwd.hpp>

#include <set>
#include <string>
#include <vector>

namespace engine {

class ContentLibrary;

// Fills the fields a component or asset declares from one JSON object. Every key of the object must
// be a declared field (or one the caller skips), and every value must have the field's type;
// otherwise a ContentError names the field. Reference fields are collected, to be resolved once the
// whole tree exists; asset fields are loaded through the library at once.
class JsonFieldReader final : public FieldVisitor {
public:
    // A reference field waiting for its tree: the path it names and what its message starts with.
    // Without a finder it is a required field (`path` then holds the refusal).
    struct Reference {
        HandleBase* handle;
        ReferenceFinder finder;
        std::string typeName;
        std::string path;
        std::string where;
    };

    // `where` starts every message (`content/a.json: object "Hero", component "Mover"`). References
    // go to `references`; with null, the data cannot hold any (data assets).
    JsonFieldReader(const nlohmann::json& object, std::string where, ContentLibrary& library,
                    std::vector<Reference>* references);
    // The reader keeps a pointer into the object, so it cannot be a temporary.
    JsonFieldReader(const nlohmann::json&&, std::string, ContentLibrary&, std::vector<Reference>*) = delete;

    // The required fields read, for a caller with references to check once they are resolved
    // (entries without a finder).
    std::vector<Reference> takeRequired() { return std::move(required_); }

    // A key the caller reads itself ("type", "enabled").
    void skip(const std::string& key);

    template <class T>
    void read(T& target) {
        target.describe(*this);
        checkAllUsed(frames_.front());
        if (!references_) checkRequired();
    }

    void field(const char* name, bool& value) override;
    void field(const char* name, int& value) override;
    void field(const char* name, float& value) override;
    void field(const char* name, std::string& value) override;
    void field(const char* name, Vec2& value) override;
    void field(const char* name, Vec3& value) override;
    void field(const char* name, Quat& value) override;
    void field(const char* name, Color& value) override;
    void limitedField(const char* name, float& value, Limits limits) override;
    void limitedField(const char* name, Vec2& value, Limits limits) override;
    void limitedField(const char* name, Vec3& value, Limits limits) override;
    void required(const char* name, HandleBase& handle, const char* typeName) override;
    void enumeration(const char* name, int& value, std::span<const char* const> names) override;
    void reference(const char* name, HandleBase& handle, ReferenceFinder finder, const char* typeName) override;
    void asset(const char* name, HandleBase& handle, bool (*accepts)(const Asset&), const char* typeName) override;
    bool beginRecord(const char* name) override;
    void endRecord() override;
    std::size_t beginList(const char* name, std::size_t current) override;
    void beginElement(std::size_t index) override;
    void endElement() override;
    void endList() override;

private:
    // One level of nesting: the top object, a record, a list or a list element. `node` is null
    // when the data holds nothing at this level (the fields keep their values).
    struct Frame {
        const nlohmann::json* node;
        std::string path;
        std::set<std::string> used;
        std::vector<std::string> known;
    };

    const nlohmann::json* lookup(const char* name);
    std::string fieldPath(const char* name) const;
    [[noreturn]] void fail(const char* name, const std::string& problem) const;
    [[noreturn]] void wrongType(const char* name, const char* expected, const nlohmann::json& got) const;
    float number(const char* name, const nlohmann::json& value) const;
    template <class V>
    V vector(const char* name, const nlohmann::json& value, const char* expected) const;
    void checkAllUsed(const Frame& frame) const;
    void checkLimits(const char* name, float value, Limits limits) const;
    // Data assets have no tree to wait for: their required fields are checked when read.
    void checkRequired();

    std::string where_;
    ContentLibrary& library_;
    std::vector<Reference>* references_;
    std::vector<Frame> frames_;
    std::vector<Reference> required_;
};

}  // namespace engine
