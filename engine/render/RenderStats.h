#pragma once

namespace engine {

// What the last frame cost: GL draw calls of all passes, triangles drawn, and the CPU time from the
// frame's begin to the end of its draw calls.
struct RenderStats {
    int drawCalls = 0;
    long triangles = 0;
    int instances = 0;
    int overlayQuads = 0;
    double cpuMilliseconds = 0;
};

}  // namespace engine
