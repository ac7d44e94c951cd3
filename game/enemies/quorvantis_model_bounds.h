// Conservative boxes of an animated model in its own space: the rest pose,
// and a box that holds the model at every instant of a clip.
#ifndef GAME_ENEMIES_QUORVANTIS_MODEL_BOUNDS_H
#define GAME_ENEMIES_QUORVANTIS_MODEL_BOUNDS_H

#include "game/support/quorvantis_bounding_box.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/geometry/vek_transform3d.h"
#include "vek_common/math/vek_matrix4x4.h"

#include <cstddef>
#include <vector>

namespace quorvantis {

// The object as interface I, or null when it is not one.
template <typename I>
I* interfaceOf(vek::IObject* p_object)
{
    return p_object != nullptr && p_object->findClassGUID(I::getClassGUIDStatic()) ? dynamic_cast<I*>(p_object)
                                                                                   : nullptr;
}

// The element's local matrix: base x translate(position) x rotate(angles)
// x scale(scale); the skew takes no part.
vek::Matrix4x4<float> elementLocalMatrix(const vek::Transform3D<float>& p_transform);

class ModelBounds {
public:
    // One element of the model; the bounds never own it.
    struct Node {
        vek::IElement3D<float>* m_element;
        size_t m_parentIndex;
        // Bound of the stretch of the element's base matrix.
        float m_radius;
        vek::Vector3<float> m_boundsMin;
        vek::Vector3<float> m_boundsMax;
        // Set only while a clip is measured.
        vek::IAnimationNode<float>* m_animationNode;
    };

    // A node's placement over a time interval: its matrix at the middle and
    // bounds of how far its points stray from there.
    struct IntervalTransform {
        vek::Matrix4x4<float> m_transform;
        float m_scaleBound;
        float m_angularBound;
        float m_translationBound;
    };

    // Appends the element and its 3D children, depth first.
    void addNode(vek::IElement3D<float>* p_element, size_t p_parentIndex);
    // Grows the node's box (or its bones' boxes) by the element's geometry.
    void includeNode(size_t p_index);
    // The model-space box over [t0, t1] of the current clip (the rest pose
    // without animation nodes).
    BoundingBox computeBounds(double p_t0, double p_t1);
    // The box over the whole clip; empty when the tree cannot be followed.
    BoundingBox computeClipBounds(vek::IAnimationAction<float>* p_clip);
    // The node's parent-relative placement over [t0, t1].
    static IntervalTransform localIntervalTransform(const Node& p_node, double p_t0, double p_t1);

    // The node whose element has the GUID, or m_nodes.size().
    size_t findNodeOfGUID(const GUID_t& p_guid) const;

    std::vector<Node> m_nodes;
    std::vector<IntervalTransform> m_transforms;
    bool m_valid = true;
};

}  // namespace quorvantis

#endif
