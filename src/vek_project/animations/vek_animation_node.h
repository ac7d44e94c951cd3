// What animates one node of a 3D element tree within one action: its
// position, rotation and scale key tracks, the interpolation choices of the
// position and rotation segments, the node's name and a GUID reference to
// the animated element.
#ifndef VEK_PROJECT_ANIMATIONS_VEK_ANIMATION_NODE_H
#define VEK_PROJECT_ANIMATIONS_VEK_ANIMATION_NODE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_animation_node_interpolation.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/project/vek_animation_keys.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

namespace vek {

// T is float or double; both share the class GUID and answer the class names
// "AnimationNode{float}" and "AnimationNode{double}". The node also answers
// the class GUID of IAnimationNodeInterpolation.
//
// The tracks are kept as given (no order is checked). An interpolation
// table holds one (time, mode) entry per key time that does not blend
// linearly, in the order the times were first given.
//
// Stored after the object base's fields, every one in a text encoding's
// second run: "nodeRef", "nodeName", "positionKeys", "rotationKeys",
// "scaleKeys", "positionInterpolation" and "rotationInterpolation"; absent
// items of a stored list close up. A GUID replacement re-keys the reference;
// GUID collection gives the node's own GUID only.
template <typename T>
class AnimationNode : public WObject, public virtual IAnimationNode<T>, public virtual IAnimationNodeInterpolation {
public:
    AnimationNode();
    ~AnimationNode() override;
    AnimationNode(const AnimationNode&) = delete;
    AnimationNode& operator=(const AnimationNode&) = delete;

    static const GUID_t& getClassGUIDOf();

    VEK_I_ANIMATION_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_ANIMATION_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    AnimationInterpolationEnum getInterpolation(bool_t p_position, double p_time) const override;
    bool_t setInterpolation(bool_t p_position, uint32_t p_mode, double p_time) override;

    VEK_CLASS_STATE_STEPS
    void copy_Backwards(const AnimationNode* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    GUIDReference<IElement> m_nodeRef;
    String m_nodeName;
    Array<AnimationPositionKey<T>> m_positionKeys;
    Array<AnimationRotationKey<T>> m_rotationKeys;
    Array<AnimationScaleKey<T>> m_scaleKeys;
    // x: the key time, y: the mode as a number.
    Array<Vector2<double>> m_positionInterpolation;
    Array<Vector2<double>> m_rotationInterpolation;

private:
    AnimationNodeReserved<T>* m_reservedAnimationNode;
};

extern template class AnimationNode<float>;
extern template class AnimationNode<double>;

}  // namespace vek

#endif
