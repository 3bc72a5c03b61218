#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Loads fuzzed bytes as one file of a copy of the game's content and builds it as the start-up check
// does. A ContentError is a clean refusal; any other exception, a crash or a sanitizer report is a
// fault the fuzzer stops on.
class ContentFuzzing {
public:
    enum class Kind { Template, Scene, Asset };

    // Copies the content folder once per process.
    static ContentFuzzing& instance();

    void run(Kind kind, const std::uint8_t* data, std::size_t size);

private:
    ContentFuzzing();

    std::string folder_;
};
