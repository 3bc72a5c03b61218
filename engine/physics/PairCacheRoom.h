#pragma once

class btDispatcher;
class btOverlappingPairCache;

namespace engine {

// Makes a fresh pair cache hold room for `pairs` broadphase pairs. Bullet's hashed cache starts with
// room for two and doubles, rehashing, as pairs come; its lists cannot be reserved from outside, so
// this adds that many pairs of stand-in proxies and takes them out again. Call it before any real
// proxy exists and before a filter is installed: the stand-ins belong to no collision object.
void reservePairs(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs);

}  // namespace engine
