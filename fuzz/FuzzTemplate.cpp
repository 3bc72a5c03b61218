#include "fuzz/ContentFuzzing.h"

// One fuzzed file loaded as a content template.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ContentFuzzing::instance().run(ContentFuzzing::Kind::Template, data, size);
    return 0;
}
