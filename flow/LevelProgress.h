#pragma once

namespace game {

// A level's progress as a value: deliveries counted so far between two bounds. Progress is
// (current − min) / (max − min) in single precision and is not clamped, so bounds that meet give
// not-a-number before the first delivery and +infinity after it.
struct LevelProgress {
    int CurrentValue = 0;

    LevelProgress() = default;
    LevelProgress(int currentValue, int minValue, int maxValue)
        : CurrentValue(currentValue),
          _minValue(static_cast<float>(minValue)),
          _maxValue(static_cast<float>(maxValue)) {}

    float Progress() const { return (static_cast<float>(CurrentValue) - _minValue) / (_maxValue - _minValue); }
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }

private:
    float _minValue = 0;
    float _maxValue = 0;
};

}  // namespace game
