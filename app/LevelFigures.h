#pragma once

#include <cstdint>
#include <string>

// What one completed level took and paid: an entry of the report's "levels".
struct LevelFigures {
    int index = 0;   // in the level list
    int number = 0;  // the player level it was played as
    std::string name;
    double gameSeconds = 0;
    double wallSeconds = 0;  // of the program's own clock: a speed figure, not part of the game
    int income = 0;
    int deliveries = 0;
    int racksBroken = 0;
    int salesmenDelivered = 0;
    int clubHits = 0;
    int upgradesBought = 0;
    std::uint64_t peakRssKb = 0;
};
