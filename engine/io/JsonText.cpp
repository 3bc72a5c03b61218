/*
 * Parses JSON into a document under a depth limit and a ban on repeated keys, and makes short
 * excerpts of values for messages. parseJsonText() lets the library's SAX parser drive
 * BoundedBuilder, whose handlers attach each value to the innermost open container and stop the
 * parse by returning false. The builder keeps a stack of open containers, which gives the depth,
 * the place for the next value and the path shown in messages. jsonExcerpt() is separate and works
 * on a value that is already built.
 */
#include "engine/io/JsonText.h"

#include <vector>

namespace engine {

using nlohmann::json;

namespace {

constexpr std::size_t kLongestMessage = 200;

// The dots come on top of the limit, so the result can be three bytes longer than `longest`.
std::string shortened(std::string text, std::size_t longest) {
    if (text.size() > longest) text = text.substr(0, longest) + "...";
    return text;
}

// Line and column (both from 1) of byte `byte` of the text.
std::string lineAndColumn(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the document from the parser's events with an explicit stack: no recursion, a depth limit,
// and a duplicate-key check that costs one map lookup per key.
class BoundedBuilder {
public:
    // Only a view is kept, so the text must outlive the builder.
    explicit BoundedBuilder(std::string_view text) : text_(text) {}

    // add() returns a pointer that is never null, which as a bool tells the parser to go on.
    bool null() { return add(json(nullptr)); }
    bool boolean(bool value) { return add(json(value)); }
    bool number_integer(json::number_integer_t value) { return add(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return add(json(value)); }
    bool number_float(json::number_float_t value, const json::string_t&) { return add(json(value)); }
    bool string(json::string_t& value) { return add(json(std::move(value))); }
    bool binary(json::binary_t& value) { return add(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(json::string_t& name) {
        Level& level = open_.back();
        // The test runs before the value is read, so the second "a" of {"a":1,"a":2} ends the
        // parse and does not overwrite the first.
        if (level.node->contains(name)) {
            problem_ = "key \"" + shortened(name, 40) + "\" appears twice in one object" + at();
            return false;
        }
        level.key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& failure) {
        std::string message = failure.what();
        // The library numbers its parse errors from 101 to 199, and their text already holds the
        // line and column. Other errors, such as 406, do not, so the position is worked out from
        // the text.
        if (failure.id / 100 == 1) {
            // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> "line 3, column 5: ..."
            const std::size_t from = message.find(" at line ");
            problem_ = from == std::string::npos ? message : message.substr(from + 4);
        } else {
            // "[json.exception.out_of_range.406] number overflow parsing '1e400'"
            const std::size_t from = message.find("] ");
            problem_ = lineAndColumn(text_, position) + at() + ": " +
                       (from == std::string::npos ? message : message.substr(from + 2));
        }
        problem_ = shortened(problem_, kLongestMessage);
        return false;
    }

    json& document() { return root_; }
    const std::string& problem() const { return problem_; }

private:
    struct Level {
        // Points into the parent container. It stays valid because the parent receives no further
        // value until this level is closed, so its storage does not move meanwhile.
        json* node;
        std::string key;  // the key whose value comes next, in an object
    };

    // With no container open the value is the document itself. Otherwise it goes under the pending
    // key of an object or to the end of an array, and the returned address lets open() descend
    // into it.
    json* add(json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Level& level = open_.back();
        if (level.node->is_object()) return &((*level.node)[level.key] = std::move(value));
        level.node->push_back(std::move(value));
        return &level.node->back();
    }

    bool open(json container) {
        // Checked before anything is added, so exactly kJsonMaxDepth containers may be open at
        // once and the next one is refused.
        if (open_.size() >= static_cast<std::size_t>(kJsonMaxDepth)) {
            problem_ = "the document nests deeper than " + std::to_string(kJsonMaxDepth) + " levels" + at();
            return false;
        }
        // add() runs before the push, while the top of the stack is still the parent that must
        // receive the new container.
        open_.push_back({add(std::move(container)), {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    // `, at "events[2].x"`: where the value being read sits; empty at the top.
    std::string at() const {
        std::string path;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Level& level = open_[i];
            if (level.node->is_object()) {
                path += (path.empty() ? "" : ".") + shortened(level.key, 40);
            } else {
                // An outer list holds the element being read already; the innermost one not yet.
                const std::size_t size = level.node->size();
                // For "events[2].x" the outer list already holds three elements, the third being
                // the open object, so the index is 3 - 1. In an innermost list with two finished
                // elements, the value being read will be number 2, which is the size itself.
                path += "[" + std::to_string(i + 1 < open_.size() && size > 0 ? size - 1 : size) + "]";
            }
        }
        return path.empty() ? "" : ", at \"" + path + "\"";
    }

    std::string_view text_;
    json root_;
    std::vector<Level> open_;
    std::string problem_;
};

// Objects are not opened up, so [1,{"a":2}] becomes "[1,an object]". The length tests end the walk
// once the text is past the limit, so a huge array costs little more than the part shown.
void appendExcerpt(const json& value, std::string& out, std::size_t longest) {
    if (out.size() > longest) return;
    if (value.is_object()) {
        out += "an object";
    } else if (value.is_array()) {
        out += "[";
        bool first = true;
        for (const json& element : value) {
            if (out.size() > longest) return;
            out += first ? "" : ",";
            first = false;
            appendExcerpt(element, out, longest);
        }
        out += "]";
    } else {
        out += shortened(value.dump(), longest);
    }
}

}  // namespace

std::optional<json> parseJsonText(std::string_view text, std::string& problem) {
    BoundedBuilder builder(text);
    // A recorded problem counts as failure whatever sax_parse() returned, and a failure without
    // one gets a general message.
    if (!json::sax_parse(text.begin(), text.end(), &builder) || !builder.problem().empty()) {
        problem = builder.problem().empty() ? "the text is not JSON" : builder.problem();
        return std::nullopt;
    }
    // The builder ends with this call, so its document is moved out and not copied.
    return std::move(builder.document());
}

std::string jsonExcerpt(const json& value, std::size_t longest) {
    std::string text;
    appendExcerpt(value, text, longest);
    // The pieces together can still pass the limit, since each is only measured against it
    // separately, hence the final cut.
    return shortened(std::move(text), longest);
}

}  // namespace engine
