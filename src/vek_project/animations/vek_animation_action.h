// One named clip of an animation (a walk, a shot): its duration in
// milliseconds and the array of nodes it animates.
#ifndef VEK_PROJECT_ANIMATIONS_VEK_ANIMATION_ACTION_H
#define VEK_PROJECT_ANIMATIONS_VEK_ANIMATION_ACTION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// T is float or double; both share the class GUID and answer the class names
// "AnimationAction{float}" and "AnimationAction{double}". The node array
// (an ArrayOfObjects of AnimationNode<T>) is made on first demand; copies
// and clones take a deep copy of it.
//
// Stored after the object base's fields: "name" and "duration" (attributes
// in the text encodings), then the object "nodes". GUID walks go on into
// the nodes.
template <typename T>
class AnimationAction : public WObject, public virtual IAnimationAction<T> {
public:
    AnimationAction();
    ~AnimationAction() override;
    AnimationAction(const AnimationAction&) = delete;
    AnimationAction& operator=(const AnimationAction&) = delete;

    static const GUID_t& getClassGUIDOf();

    VEK_I_ANIMATION_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_ANIMATION_ACTION_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_CLASS_STATE_STEPS
    void copy_Backwards(const AnimationAction* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    String m_name;
    double m_duration;
    // One reference held; null until made.
    IArrayOfObjects* m_nodes;

private:
    AnimationActionReserved<T>* m_reservedAnimationAction;
};

extern template class AnimationAction<float>;
extern template class AnimationAction<double>;

}  // namespace vek

#endif
