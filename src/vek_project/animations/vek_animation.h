// The animation of one element: a duration in milliseconds and its actions
// by name.
#ifndef VEK_PROJECT_ANIMATIONS_VEK_ANIMATION_H
#define VEK_PROJECT_ANIMATIONS_VEK_ANIMATION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// T is float or double; both share the class GUID and answer the class names
// "Animation{float}" and "Animation{double}". The action map (a
// HashMapOfObjects keyed by String) is made on first demand; copies and
// clones take a deep copy of it.
//
// Stored after the object base's fields: "duration" (an attribute in the
// text encodings), then "actions", the map's values as a ListOfObjects. On
// reading each action goes in under its own name; null entries are skipped,
// and entries that are no actions of T are dropped with a warning. GUID
// walks go on into the actions.
template <typename T>
class Animation : public WObject, public virtual IAnimation<T> {
public:
    Animation();
    ~Animation() override;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    static const GUID_t& getClassGUIDOf();

    VEK_I_ANIMATION_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_ANIMATION_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_CLASS_STATE_STEPS
    void copy_Backwards(const Animation* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    double m_duration;
    // One reference held; null until made.
    IHashMapOfObjects<String>* m_actions;

private:
    AnimationReserved<T>* m_reservedAnimation;
};

extern template class Animation<float>;
extern template class Animation<double>;

}  // namespace vek

#endif
