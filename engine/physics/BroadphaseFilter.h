#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

class LayerMatrix;

// Decides which collision objects may ever touch: the layer matrix, nothing against its own body,
// solid pairs only when one side is dynamic, trigger pairs only when one side sits on a body.
// Also filters the children of compound shapes by their colliders' layers.
class BroadphaseFilter : public btOverlapFilterCallback {
public:
    explicit BroadphaseFilter(const LayerMatrix& layers);
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const LayerMatrix& layers_;
};

}  // namespace engine
