#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Named values that steer an animation controller, stored by integer id. Floats and bools share one
// table: a bool is stored as 1 or 0 and reads true when its value is not 0. Any id may be written;
// an id never written reads 0 (false).
class AnimationParameters {
public:
    // The id of a parameter name: a 32-bit FNV-1a hash, the same in every run and on every machine.
    static constexpr int idOf(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    AnimationParameters() { entries_.reserve(8); }

    void set(int id, float value);
    // 0 for an id never written.
    float get(int id) const;
    bool contains(int id) const { return find(id) != nullptr; }

private:
    struct Entry {
        int id;
        float value;
    };

    const Entry* find(int id) const;

    std::vector<Entry> entries_;
};

}  // namespace engine
