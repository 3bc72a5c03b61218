// store-churn: earns gold and buys and sells stat levels through the player model, committing the
// store after each change, for kill -9 trials (scripts/crash-trials).
//
//   store-churn run STORE SEED      writes "intent N <entries>" before each commit and "done N" after
//   store-churn check STORE LOG     exit 0 when the store is whole and holds the state of the last
//                                   "done" line or of an intent after it (LOG: every run on STORE)

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "model/ModelTypes.h"
#include "model/PersistentItems.h"
#include "model/StatsModel.h"

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string show(const engine::PrefValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<float>(&value)) return std::to_string(*real);
    return std::get<std::string>(value);
}

// Every entry as "key=value;" in key order, the form check() rebuilds from the file.
std::string state(const engine::PreferenceStore& store) {
    std::string text;
    for (const auto& [key, value] : store.entries()) text += key + "=" + show(value) + ";";
    return text;
}

int run(const std::string& path, unsigned seed) {
    engine::log::setLevel(engine::log::Level::Error);  // no saver in this program: its warning is expected
    engine::PreferenceStore store(path);
    if (!store.refusal().empty() || !store.persistent()) return 2;
    engine::World world;
    world.provide(&store);
    engine::TypeRegistry types;
    game::registerModel(types);
    engine::ContentLibrary library(world, SHOPRAID_SOURCE_DIR "/content", types);
    game::PersistentItems& items = game::PersistentItems::I(world);
    game::StatsModel model(world);
    std::mt19937 random(seed);
    for (long n = 1;; ++n) {
        items.Gold().SetValue(items.Gold().Value() + static_cast<std::int32_t>(random() % 60));
        const game::StatId stat = game::kAllStatIds[random() % game::kAllStatIds.size()];
        if (random() % 8 == 0) {
            model.SellStat(stat);
        } else {
            model.LevelUp(stat);
        }
        std::printf("intent %ld %s\n", n, state(store).c_str());
        std::fflush(stdout);
        if (!store.commit()) return 1;
        std::printf("done %ld\n", n);
        std::fflush(stdout);
    }
    world.provide<engine::PreferenceStore>(nullptr);
}

std::string storedState(sqlite3* db, std::string& verdict) {
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &row, nullptr);
    verdict = row && sqlite3_step(row) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(row, 0))
                                                     : "unreadable";
    sqlite3_finalize(row);
    std::string text;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &row, nullptr);
    while (row && sqlite3_step(row) == SQLITE_ROW) {
        const std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        std::string value = kind == "int"     ? std::to_string(sqlite3_column_int(row, 2))
                            : kind == "float" ? std::to_string(static_cast<float>(sqlite3_column_double(row, 2)))
                                              : reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        text += std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 0))) + "=" + value + ";";
    }
    sqlite3_finalize(row);
    return text;
}

int check(const std::string& path, const std::string& logPath) {
    // The states the store may hold: the last one committed, and any whose commit was under way.
    std::vector<std::string> allowed{""};
    std::ifstream log(logPath);
    std::string line;
    bool sawDone = false;
    while (std::getline(log, line)) {
        std::istringstream words(line);
        std::string word;
        long n = 0;
        words >> word >> n;
        if (word == "intent") {
            std::string entries;
            std::getline(words >> std::ws, entries);
            allowed.push_back(entries);
        } else if (word == "done") {
            allowed.erase(allowed.begin(), allowed.end() - 1);
            sawDone = true;
        }
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::printf("the store cannot be opened\n");
        return 1;
    }
    std::string verdict;
    const std::string stored = storedState(db, verdict);
    sqlite3_close(db);
    if (verdict != "ok") {
        std::printf("integrity check: %s\n", verdict.c_str());
        return 1;
    }
    for (const std::string& state : allowed) {
        if (state == stored) return 0;
    }
    std::printf("the store holds %s; committed last: %s\n", stored.c_str(),
                sawDone ? allowed.front().c_str() : "(nothing)");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "run") return run(args[1], static_cast<unsigned>(std::stoul(args[2])));
    if (args.size() == 3 && args[0] == "check") return check(args[1], args[2]);
    std::fprintf(stderr, "usage: store-churn run STORE SEED | store-churn check STORE LOG\n");
    return 2;
}
