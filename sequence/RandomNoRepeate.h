#pragma once

#include <vector>

namespace game {

// A bag of the numbers 0 .. count-1 drawn without replacement; a new cycle never starts with the
// last draw of the cycle before. It lives in memory only.
class RandomNoRepeate {
public:
    void Init(int value);
    // A uniform draw from what is left of the cycle; -1 when the bag holds no number at all.
    int GetAvailable();

private:
    void Reset();
    int GetAvailableAtId(int availableId);
    void CheckAvailableIds();

    std::vector<int> available;
    int count = 0;
    int last = 0;
    int iteration = 0;
    int requestNum = 0;
};

}  // namespace game
