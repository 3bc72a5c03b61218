/*
 * Takes the registered components and assets through their own field descriptions and checks that
 * no value is lost or mixed up. A FieldRecorder first writes distinct values into an object and
 * records them as JSON; a second recorder reads the same object back, and a third reads a fresh
 * object loaded from that JSON. The three records are compared by difference(), which names the
 * first field that disagrees. The last test feeds in two faulty descriptions to prove that the
 * method notices them.
 */
#include "app/GameTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Walks a field description and records the values it reaches as the content data that would set
// them. Writing, it first gives every field a value no other field of the object has, so two
// descriptions that point at one member, or one name declared twice, cannot pass unseen.
class FieldRecorder final : public engine::FieldVisitor {
public:
    // The caller's JSON node is the bottom of the stack and must outlive the recorder. With write
    // false the object is left as it is and only recorded.
    FieldRecorder(json& out, bool write) : write_(write) { stack_.push_back(&out); }

    const std::vector<std::string>& problems() const { return problems_; }

    void field(const char* name, bool& value) override {
        // A bool has two values, so it follows the parity of the counter: true for 1, false for 2.
        if (write_) value = next() % 2 == 1;
        put(name, value);
    }
    void field(const char* name, int& value) override {
        if (write_) value = next();
        put(name, value);
    }
    void field(const char* name, float& value) override {
        // Fractions below 1 suit the fields kept in [0, 1] as well; k / 1024 is exact in a float.
        if (write_) value = static_cast<float>(next()) / 1024.0f;
        put(name, value);
    }
    void field(const char* name, std::string& value) override {
        if (write_) value = "text " + std::to_string(next());
        put(name, value);
    }
    void field(const char* name, engine::Vec2& value) override {
        if (write_) value = {first(), second()};
        put(name, json::array({value.x, value.y}));
    }
    void field(const char* name, engine::Vec3& value) override {
        if (write_) value = {first(), second(), third()};
        put(name, json::array({value.x, value.y, value.z}));
    }
    // Fields with a sane range get values inside it, else loading them back would refuse them.
    void limitedField(const char* name, float& value, engine::Limits limits) override {
        // The record holds the value after it was brought into range, the same one the object now
        // has.
        if (write_) value = inside(first(), limits);
        put(name, value);
    }
    void limitedField(const char* name, engine::Vec2& value, engine::Limits limits) override {
        if (write_) value = {inside(first(), limits), inside(second(), limits)};
        put(name, json::array({value.x, value.y}));
    }
    void limitedField(const char* name, engine::Vec3& value, engine::Limits limits) override {
        if (write_) value = {inside(first(), limits), inside(second(), limits), inside(third(), limits)};
        put(name, json::array({value.x, value.y, value.z}));
    }
    void field(const char* name, engine::Quat& value) override {
        // The fixed 1 keeps the length above zero, so normalising works for whatever the counter
        // gives.
        if (write_) value = glm::normalize(engine::Quat(1, first() / 100, second() / 100, third() / 100));
        put(name, {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}});
    }
    void field(const char* name, engine::Color& value) override {
        if (write_) {
            // The remainder keeps the four channels within 0 and 1. With n = 32 the colour is 0.5,
            // 0.25, 0.125, 0.5.
            const float n = static_cast<float>(next() % 64);
            value = {n / 64, n / 128, n / 256, 1 - n / 64};
        }
        put(name, json::array({value.r, value.g, value.b, value.a}));
    }
    void enumeration(const char* name, int& value, std::span<const char* const> names) override {
        // Without this early return the remainder below would divide by zero.
        if (names.empty()) {
            problems_.push_back(path(name) + ": an enumeration without names");
            return;
        }
        if (write_) value = next() % static_cast<int>(names.size());
        // A value outside the names is recorded as a bare number, so it shows up as a difference
        // instead of reading past the list.
        const bool known = value >= 0 && static_cast<std::size_t>(value) < names.size();
        put(name, known ? json(names[static_cast<std::size_t>(value)]) : json(value));
    }
    // References and assets need a tree or a content folder; the round trip clears them.
    void reference(const char* name, engine::HandleBase& handle, engine::ReferenceFinder, const char*) override {
        // A cleared handle is recorded as null, which the loading pass can read without any object
        // or file to point to.
        if (write_) handle.reset();
        put(name, handle.object() ? json("set") : json(nullptr));
    }
    void asset(const char* name, engine::HandleBase& handle, bool (*)(const engine::Asset&), const char*) override {
        if (write_) handle.reset();
        put(name, handle.object() ? json("set") : json(nullptr));
    }
    // Opens a nested object and makes it the current node; endRecord() must follow to return to
    // the outer one. It returns true so that the description goes on into the record's fields.
    bool beginRecord(const char* name) override {
        json& record = slot(name);
        record = json::object();
        enter(name, &record);
        return true;
    }
    void endRecord() override { leave(); }
    std::size_t beginList(const char* name, std::size_t current) override {
        json& list = slot(name);
        list = json::array();
        enter(name, &list);
        // Writing asks for two elements, so that mixed-up elements can be noticed; reading keeps
        // the list's present length.
        return write_ ? 2 : current;
    }
    void beginElement(std::size_t index) override {
        // A null placeholder is appended first, and the element's fields then fill it in place.
        // Appending may move the array's earlier elements, which is harmless because endElement()
        // has already taken their pointers off the stack.
        stack_.back()->push_back(nullptr);
        paths_.push_back(paths_.back() + "[" + std::to_string(index) + "]");
        stack_.push_back(&stack_.back()->back());
    }
    void endElement() override { leave(); }
    void endList() override { leave(); }

private:
    // Counts up for the recorder's whole life and is never reset, so the first value handed out is
    // 1.
    int next() { return ++counter_; }
    float first() { return static_cast<float>(next()); }
    // The half and, in third(), the minus sign give a vector's parts different forms. A fresh
    // recorder gives a Vec3 the value (1, 2.5, -3), so swapped parts are noticed.
    float second() { return static_cast<float>(next()) + 0.5f; }
    float third() { return -static_cast<float>(next()); }
    // Leaves a value in range alone and folds any other back into it. With limits -10 to 10, the
    // value 25 becomes -10 + fmod(25, 20) = -5.
    static float inside(float value, engine::Limits limits) {
        if (value >= limits.low && value <= limits.high) return value;
        return limits.low + std::fmod(std::abs(value), limits.high - limits.low);
    }

    // Builds the name used in problem messages, such as "_tracks[0].keys[1].time". A null name
    // means the current node itself, and at the top level there is no leading dot.
    std::string path(const char* name) const {
        const std::string& at = paths_.back();
        if (!name) return at;
        return at.empty() ? name : at + "." + name;
    }
    // Finds the node a value goes to. A null name gives the current node, which is how a plain
    // list element is filled in. For a named field the entry is created on first use, and a name
    // already present is noted as a problem before its old value is overwritten.
    json& slot(const char* name) {
        json& top = *stack_.back();
        if (!name) return top;
        if (top.contains(name)) problems_.push_back(path(name) + ": declared twice");
        return top[name];
    }
    void put(const char* name, json value) { slot(name) = std::move(value); }
    // Pushes the node and its path together. The path is worked out before the node goes on the
    // stack, while the parent's path is still on top.
    void enter(const char* name, json* node) {
        paths_.push_back(path(name));
        stack_.push_back(node);
    }
    // The two stacks must shrink together, or later paths would belong to other nodes.
    void leave() {
        stack_.pop_back();
        paths_.pop_back();
    }

    bool write_;
    int counter_ = 0;
    // The top is the node now being filled. The recorder does not own these nodes; they live
    // inside the JSON given to the constructor.
    std::vector<json*> stack_;
    // Runs in step with the node stack; the empty string is the path of the root.
    std::vector<std::string> paths_{""};
    std::vector<std::string> problems_;
};

// The first place where two records differ ("" when they agree); numbers agree within float noise.
std::string difference(const json& expected, const json& actual, const std::string& path) {
    // Numbers come before the type check, so 2 and 2.0 agree. The tolerance is 1e-5 up to a size
    // of 1 and grows with the value beyond that: at 2000 it is 0.02.
    if (expected.is_number() && actual.is_number()) {
        const double a = expected.get<double>();
        const double b = actual.get<double>();
        return std::abs(a - b) <= 1e-5 * std::max(1.0, std::abs(a))
                   ? ""
                   : path + ": " + expected.dump() + " became " + actual.dump();
    }
    // Equal sizes matter below: once each expected key is found in an object of the same size,
    // there can be no extra key, and the array loop cannot run past the end.
    if (expected.type() != actual.type() || expected.size() != actual.size()) {
        return path + ": " + expected.dump() + " became " + actual.dump();
    }
    if (expected.is_object()) {
        for (const auto& [key, value] : expected.items()) {
            if (!actual.contains(key)) return fmt::format("{}.{}: missing", path, key);
            if (auto found = difference(value, actual[key], fmt::format("{}.{}", path, key)); !found.empty()) {
                return found;
            }
        }
        return "";
    }
    if (expected.is_array()) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (auto found = difference(expected[i], actual[i], path + "[" + std::to_string(i) + "]"); !found.empty())
                return found;
        }
        return "";
    }
    return expected == actual ? "" : path + ": " + expected.dump() + " became " + actual.dump();
}

// One registered class: the value written through its description, what the same object reads back,
// and what a fresh object reads back after loading the written values as content data.
struct RoundTrip {
    // Filled by the writing pass alone, as one walk of the description is enough to find a name
    // declared twice.
    std::vector<std::string> problems;
    std::string keptDifference;
    std::string loadedDifference;
};

// Makes three passes: write and record, read the same object again, then load the record into the
// second object and read that. Both objects must be of the same class and the second untouched, or
// a default could not be told from a loaded value.
template <class T>
RoundTrip roundTrip(T& written, T& loaded, engine::ContentLibrary& library, const std::string& name) {
    RoundTrip result;
    json data = json::object();
    FieldRecorder writer(data, true);
    written.describe(writer);
    result.problems = writer.problems();

    // If two names share a member, the later write has replaced the earlier value. Reading again
    // then gives the later value under both names and differs from the first record.
    json kept = json::object();
    FieldRecorder keptReader(kept, false);
    written.describe(keptReader);
    result.keptDifference = difference(data, kept, name);

    // The list only receives what the reader collects. Nothing is resolved from it here, since the
    // writing pass cleared the handles and recorded them as null.
    std::vector<engine::JsonFieldReader::Reference> references;
    engine::JsonFieldReader reader(data, name, library, &references);
    reader.read(loaded);
    json back = json::object();
    FieldRecorder loadedReader(back, false);
    loaded.describe(loadedReader);
    result.loadedDifference = difference(data, back, name);
    return result;
}

// Turns the findings into test failures that carry the class name. Empty differences mean that the
// records agreed.
void expectRoundTrip(const RoundTrip& result, const std::string& name) {
    for (const std::string& problem : result.problems) ADD_FAILURE() << name << ": " << problem;
    EXPECT_EQ(result.keptDifference, "") << name << ": a written field reads back another value";
    EXPECT_EQ(result.loadedDifference, "") << name << ": a field loaded from data reads back another value";
}

class ContentRoundTrip : public testing::Test {
protected:
    ContentRoundTrip() {
        registerAllTypes(types);
        holder.setActive(false);  // no component hook runs: only the fields are under test
    }

    // The declaration order matters: the library is built from the world and the registry, and the
    // holder is created in the world. The registry is filled later, in the constructor's body.
    engine::World world;
    engine::TypeRegistry types;
    engine::ContentLibrary library{world, SHOPRAID_SOURCE_DIR "/content", types};
    engine::SceneObject& holder = world.createObject("Holder");
};

}  // namespace

TEST_F(ContentRoundTrip, EveryComponentKeepsAndLoadsDistinctValuesInEveryField) {
    const std::vector<std::string> names = types.componentNames();
    // An empty registry would let the loop below pass without testing anything, so it fails here.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        // The factory is called twice for separate instances on the one holder: one to write to
        // and one to load into.
        engine::Component& written = types.findComponent(name)(holder);
        engine::Component& loaded = types.findComponent(name)(holder);
        expectRoundTrip(roundTrip(written, loaded, library, name), name);
    }
}

TEST_F(ContentRoundTrip, EveryAssetKeepsAndLoadsDistinctValuesInEveryField) {
    const std::vector<std::string> names = types.assetNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        std::unique_ptr<engine::Asset> written = types.findAsset(name)();
        std::unique_ptr<engine::Asset> loaded = types.findAsset(name)();
        expectRoundTrip(roundTrip(*written, *loaded, library, name), name);
    }
}

// The recorder itself: a description that binds two names to one member, or one name twice, fails.
namespace {

// Both names write the same member: "_speed" records 1/1024, then "_maxSpeed" overwrites it with
// 2/1024. The second reading finds 2/1024 under "_speed", a gap of about 0.001 and well above the
// tolerance of 1e-5.
struct AliasedFields : engine::Asset {
    float speed = 0;
    void describe(engine::FieldVisitor& v) override {
        engine::describeField(v, "_speed", speed);
        engine::describeField(v, "_maxSpeed", speed);
    }
};

// Two members share one name, so the second value replaces the first in the record. Reading back
// repeats the same overwrite and agrees, which is why only the duplicate check in slot() reveals
// this mistake.
struct TwiceNamed : engine::Asset {
    int a = 0;
    int b = 0;
    void describe(engine::FieldVisitor& v) override {
        engine::describeField(v, "_count", a);
        engine::describeField(v, "_count", b);
    }
};

}  // namespace

TEST_F(ContentRoundTrip, CatchesTwoNamesForOneMemberAndOneNameTwice) {
    AliasedFields aliasedWritten, aliasedLoaded;
    const RoundTrip aliased = roundTrip(aliasedWritten, aliasedLoaded, library, "AliasedFields");
    EXPECT_NE(aliased.keptDifference, "");

    TwiceNamed twiceWritten, twiceLoaded;
    const RoundTrip twice = roundTrip(twiceWritten, twiceLoaded, library, "TwiceNamed");
    // Checked fatally because the next line reads the first entry.
    ASSERT_EQ(twice.problems.size(), 1u);
    EXPECT_EQ(twice.problems[0], "_count: declared twice");
}
