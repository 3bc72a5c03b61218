#include "engine/physics/PairCacheRoom.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <vector>

namespace engine {

void reservePairs(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs) {
    // n proxies make n (n - 1) / 2 pairs.
    int count = 2;
    while (count * (count - 1) / 2 < pairs) ++count;
    std::vector<btBroadphaseProxy> proxies(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        btBroadphaseProxy& proxy = proxies[static_cast<std::size_t>(i)];
        proxy.m_uniqueId = i + 1;
        proxy.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        proxy.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    int added = 0;
    for (int i = 0; i < count && added < pairs; ++i) {
        for (int j = i + 1; j < count && added < pairs; ++j, ++added) {
            cache.addOverlappingPair(&proxies[static_cast<std::size_t>(i)], &proxies[static_cast<std::size_t>(j)]);
        }
    }
    // Last in, first out: each one taken out is the cache's last pair, so nothing is moved about.
    for (int i = count; i-- > 0;) {
        for (int j = count; j-- > i + 1;) {
            cache.removeOverlappingPair(&proxies[static_cast<std::size_t>(i)], &proxies[static_cast<std::size_t>(j)],
                                        &dispatcher);
        }
    }
}

}  // namespace engine
