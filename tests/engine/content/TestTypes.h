#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

#include <array>
#include <string>
#include <vector>

// Component and asset classes that exist only for the content tests.
namespace contenttest {

using namespace engine;

// A body part with a mass; references point at it.
class Body : public Component {
public:
    void describe(FieldVisitor& v) override { describeField(v, "_mass", _mass); }
    float _mass = 1;
};

// A second component class, so a reference can miss its type.
class Light : public Component {
public:
    void describe(FieldVisitor& v) override { describeField(v, "_tint", _tint); }
    Color _tint;
};

enum class Gait { Walk, Run, Crawl };
inline constexpr std::array<const char*, 3> kGaitNames = {"Walk", "Run", "Crawl"};

// A nested record field of Mover.
struct Tuning {
    float _gain = 0;
    int _steps = 0;
    void describe(FieldVisitor& v) {
        describeField(v, "_gain", _gain);
        describeField(v, "_steps", _steps);
    }
};

class Stats;

// Holds one field of every kind the reader supports; onCreate records what it saw.
class Mover : public Component {
public:
    void describe(FieldVisitor& v) override {
        describeField(v, "_flag", _flag);
        describeField(v, "_count", _count);
        describeField(v, "_speed", _speed);
        describeField(v, "_label", _label);
        describeField(v, "_aim", _aim);
        describeField(v, "_offset", _offset);
        describeField(v, "_turn", _turn);
        describeField(v, "_tint", _tint);
        describeField(v, "_gait", _gait, kGaitNames);
        describeField(v, "_target", _target);
        describeField(v, "_body", _body);
        describeField(v, "_tuning", _tuning);
        describeField(v, "_points", _points);
        describeField(v, "_stats", _stats);
        describeField(v, "_prefab", _prefab);
    }
    void onCreate() override {
        speedAtCreate = _speed;
        bodyLiveAtCreate = static_cast<bool>(_body);
        ++createCount;
    }

    static inline int createCount = 0;

    bool _flag = false;
    int _count = 0;
    float _speed = 0;
    std::string _label;
    Vec2 _aim{0};
    Vec3 _offset{0};
    Quat _turn = identityRotation();
    Color _tint;
    Gait _gait = Gait::Walk;
    Handle<SceneObject> _target;
    Handle<Body> _body;
    Tuning _tuning;
    std::vector<Vec3> _points;
    Handle<Stats> _stats;
    Handle<Template> _prefab;

    float speedAtCreate = -1;
    bool bodyLiveAtCreate = false;
};

// One entry of the Stats asset's list of records.
struct StatLevel {
    int _price = 0;
    float _value = 0;
    void describe(FieldVisitor& v) {
        describeField(v, "_price", _price);
        describeField(v, "_value", _value);
    }
};

// A data asset with a list of records and a link to another asset.
class Stats : public Asset {
public:
    void describe(FieldVisitor& v) override {
        describeField(v, "_icon", _icon);
        describeField(v, "_levels", _levels);
        describeField(v, "_next", _next);
    }
    std::string _icon;
    std::vector<StatLevel> _levels;
    Handle<Stats> _next;
};

// A second asset class, for wrong-type errors.
class Palette : public Asset {
public:
    void describe(FieldVisitor& v) override { describeField(v, "_colors", _colors); }
    std::vector<Color> _colors;
};

void registerTestTypes(TypeRegistry& registry);

}  // namespace contenttest
