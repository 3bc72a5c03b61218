#pragma once

namespace game {

// Something in a level that holds goods to steal (a rack); the level sums their counts into its target.
class IThingsHolder {
public:
    virtual ~IThingsHolder() = default;

    virtual int ThingsCount() const = 0;
};

}  // namespace game
