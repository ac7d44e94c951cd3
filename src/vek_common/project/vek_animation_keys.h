// Key frames of an animation node's tracks: a time (double in both
// instances) and a position, rotation (quaternion x, y, z, w) or scale.
#ifndef VEK_COMMON_PROJECT_VEK_ANIMATION_KEYS_H
#define VEK_COMMON_PROJECT_VEK_ANIMATION_KEYS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/project/vek_project_type_names.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

namespace vek {

class VariableReference;

// The members and operations the three keys share; V is Vector3<T> or
// Vector4<T>. Instances for those four vectors.
template <typename V>
struct AnimationKeyFields {
    double time;
    V value;

    AnimationKeyFields() { init_This(); }
    AnimationKeyFields(const AnimationKeyFields& p_src) : value(p_src.value) { copy_This(p_src); }
    AnimationKeyFields& operator=(const AnimationKeyFields& p_src)
    {
        if (this != &p_src) {
            clear();
            copy_This(p_src);
        }
        return *this;
    }

    // time 0; the value is reset by release_This (all zero, also for rotations).
    void init_This() { time = 0.0; }
    void release_This() { value.release_This(); }
    void clear()
    {
        release_This();
        init_This();
    }
    void copy_This(const AnimationKeyFields& p_src)
    {
        time = p_src.time;
        value = p_src.value;
    }

    // "time" (DOUBLE) without a rest; "value" (the vector's code) without a
    // rest, or with one the vector's own lookup. The caller deletes the
    // reference; null for anything else.
    VariableReference* getVariableReferenceByPath(const String& p_path);
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    // Text encodings: time in the first pass, value in the second.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_flag) const;
};

extern template struct AnimationKeyFields<Vector3<float>>;
extern template struct AnimationKeyFields<Vector3<double>>;
extern template struct AnimationKeyFields<Vector4<float>>;
extern template struct AnimationKeyFields<Vector4<double>>;

template <typename T>
struct AnimationPositionKey : AnimationKeyFields<Vector3<T>> {
    static const String& getTypeName()
    {
        return vek_getVariableTypeName(static_cast<const AnimationPositionKey*>(nullptr));
    }
    static const String& getClassNameStatic() { return getTypeName(); }
};

template <typename T>
struct AnimationRotationKey : AnimationKeyFields<Vector4<T>> {
    static const String& getTypeName()
    {
        return vek_getVariableTypeName(static_cast<const AnimationRotationKey*>(nullptr));
    }
    static const String& getClassNameStatic() { return getTypeName(); }
};

template <typename T>
struct AnimationScaleKey : AnimationKeyFields<Vector3<T>> {
    static const String& getTypeName()
    {
        return vek_getVariableTypeName(static_cast<const AnimationScaleKey*>(nullptr));
    }
    static const String& getClassNameStatic() { return getTypeName(); }
};

}  // namespace vek

#endif
