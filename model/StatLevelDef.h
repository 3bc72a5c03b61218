#pragma once

#include <cstdint>

namespace engine {
class FieldVisitor;
}

namespace game {

// One level of a stat: its value and the gold paid to reach it.
class StatLevelDef {
public:
    StatLevelDef() = default;
    StatLevelDef(float value, std::int32_t price) : _value(value), _price(price) {}

    float Value() const { return _value; }
    std::int32_t Price() const { return _price; }

    void describe(engine::FieldVisitor& v);

private:
    float _value = 0;
    std::int32_t _price = 0;
};

}  // namespace game
