// A loaded model posed at a time of one of its clips, through the model
// bounds: every node's model-space matrix at that instant.
#ifndef VEK_TEST_MODEL_POSES_H
#define VEK_TEST_MODEL_POSES_H

#include "game/enemies/quorvantis_model_bounds.h"
#include "vek_common/elements/vek_i_animation.h"

namespace vek_test {

// Poses the bounds' nodes at p_time of the clip (the rest pose for a null
// clip): m_transforms then holds each node's matrix; the model's box then.
inline quorvantis::BoundingBox poseModel(quorvantis::ModelBounds& p_bounds, vek::IAnimationAction<float>* p_clip, double p_time)
{
    for (quorvantis::ModelBounds::Node& node : p_bounds.m_nodes) {
        node.m_animationNode = nullptr;
    }
    if (p_clip != nullptr && p_clip->getNodes() != nullptr) {
        for (uint64_t i = 0; i < p_clip->getNodes()->getSize(); ++i) {
            vek::IAnimationNode<float>* node =
                quorvantis::interfaceOf<vek::IAnimationNode<float>>(p_clip->getNodes()->get(uint32_t(i)));
            const size_t index =
                node != nullptr ? p_bounds.findNodeOfGUID(node->getNodeRef().getGUID()) : p_bounds.m_nodes.size();
            if (index < p_bounds.m_nodes.size()) {
                p_bounds.m_nodes[index].m_animationNode = node;
            }
        }
    }
    const quorvantis::BoundingBox box = p_bounds.computeBounds(p_time, p_time);
    for (quorvantis::ModelBounds::Node& node : p_bounds.m_nodes) {
        node.m_animationNode = nullptr;
    }
    return box;
}

// The bounds of the element tree with every node's geometry included.
inline void measureModel(quorvantis::ModelBounds& p_bounds, vek::IElement3D<float>* p_root)
{
    p_bounds.addNode(p_root, 0);
    for (size_t k = 0; k < p_bounds.m_nodes.size() && p_bounds.m_valid; ++k) {
        p_bounds.includeNode(k);
    }
}

}  // namespace vek_test

#endif
