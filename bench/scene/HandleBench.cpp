#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

class Counter : public Component {
public:
    std::int64_t value = 1;
};

// Resolving handles to live components, as hooks do when they reach the objects they name; a quarter
// of the handles name components destroyed since, which must read empty.
void BM_HandleResolve(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    std::vector<Handle<Counter>> handles;
    std::vector<Counter*> doomed;
    for (int i = 0; i < count; ++i) {
        Counter& counter = world.createObject("counter").addComponent<Counter>();
        handles.emplace_back(&counter);
        if (i % 4 == 3) doomed.push_back(&counter);
    }
    for (Counter* counter : doomed) world.destroyImmediate(*counter);
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (const Handle<Counter>& handle : handles) {
            if (Counter* counter = handle.get()) sum += counter->value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ns_per_handle"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    world.unloadAll();
}
BENCHMARK(BM_HandleResolve)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
