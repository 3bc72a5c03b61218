#include "fuzz/ContentFuzzing.h"

// One fuzzed file loaded as a content scene.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ContentFuzzing::instance().run(ContentFuzzing::Kind::Scene, data, size);
    return 0;
}
