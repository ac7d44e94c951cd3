// Placement of a 3D shape part: a point is moved by offset, scaled by scale,
// rotated by eulerRotation, then by slerpRotation (angles in degrees),
// scaled by postScale and moved by position. skew and postSkew are kept but
// take no part in the matrix.
#ifndef VEK_COMMON_GEOMETRY_VEK_SHAPE_TRANSFORM3D_H
#define VEK_COMMON_GEOMETRY_VEK_SHAPE_TRANSFORM3D_H

#include "vek_common/geometry/vek_transform_fields.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/math/vek_vector4.h"

#include <cmath>

namespace vek {
template <typename T>
class ShapeTransform3D;
}  // namespace vek

// "ShapeTransform3D{float}" or "ShapeTransform3D{double}", the same String on every call.
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::ShapeTransform3D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("ShapeTransform3D", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class ShapeTransform3D {
    static_assert(kIsFloatingElementType<T>, "ShapeTransform3D exists for float and double");

public:
    static constexpr uint32_t kFieldCount = 8;

    Vector3<T> position;
    Vector3<T> offset;
    Vector3<T> eulerRotation;
    Vector3<T> slerpRotation;
    Vector3<T> scale;
    Vector3<T> postScale;
    Vector3<T> skew;
    Vector3<T> postSkew;

    ShapeTransform3D() { init_This(); }
    ShapeTransform3D(const Vector3<T>& p_position, const Vector3<T>& p_offset, const Vector3<T>& p_eulerRotation,
                     const Vector3<T>& p_slerpRotation, const Vector3<T>& p_scale, const Vector3<T>& p_postScale,
                     const Vector3<T>& p_skew, const Vector3<T>& p_postSkew)
        : position(p_position),
          offset(p_offset),
          eulerRotation(p_eulerRotation),
          slerpRotation(p_slerpRotation),
          scale(p_scale),
          postScale(p_postScale),
          skew(p_skew),
          postSkew(p_postSkew)
    {
    }
    ShapeTransform3D(const ShapeTransform3D& p_src) { copy_This(p_src); }
    ShapeTransform3D& operator=(const ShapeTransform3D& p_src)
    {
        if (this != &p_src) {
            release_This();
            copy_This(p_src);
        }
        return *this;
    }

    // The defaults the field constructors do not give.
    void init_This()
    {
        scale = Vector3<T>(1, 1, 1);
        postScale = Vector3<T>(1, 1, 1);
    }
    void release_This()
    {
        for (uint32_t k = 0; k < kFieldCount; ++k) {
            field(k).release_This();
        }
        init_This();
    }
    void copy_This(const ShapeTransform3D& p_src)
    {
        for (uint32_t k = 0; k < kFieldCount; ++k) {
            field(k).copy_This(p_src.field(k));
        }
    }

    bool_t operator==(const ShapeTransform3D& p_o) const
    {
        for (uint32_t k = 0; k < kFieldCount; ++k) {
            if (field(k) != p_o.field(k)) {
                return 0;
            }
        }
        return 1;
    }
    bool_t operator!=(const ShapeTransform3D& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const ShapeTransform3D*>(nullptr));
    }
    const String& getTypeName() const { return getClassNameStatic(); }

    // A field as a whole ("scale") or one of its components ("scale.y"). A
    // new reference the caller deletes, or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        uint32_t index = vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex);
        return index < kFieldCount ? vek_getTransformFieldReference(field(index), rest) : nullptr;
    }

    // Fields in field order; false at the first failure. Fields the stream
    // lacks keep their values.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        for (uint32_t k = 0; k < kFieldCount; ++k) {
            if (!vek_readNestedValueField(p_deserializer, getMemberNames()[k], field(k))) {
                return 0;
            }
        }
        return 1;
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // Every field is an element-form nested value.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        for (uint32_t k = 0; k < kFieldCount; ++k) {
            if (!vek_writeTransformField(p_serializer, getMemberNames()[k], field(k), p_attributesPass, p_headerPass,
                                         p_flag)) {
                return 0;
            }
        }
        return 1;
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }

    // M = T(position) * S(postScale) * R(slerpRotation) * R(eulerRotation) *
    // S(scale) * T(offset).
    static Matrix4x4<T>& getMatrix(Matrix4x4<T>& p_out, const ShapeTransform3D& p_transform)
    {
        p_out.setIdentity();
        p_out.translate(p_transform.position);
        p_out.scale(p_transform.postScale);
        p_out.rotate(p_transform.slerpRotation);
        p_out.rotate(p_transform.eulerRotation);
        p_out.scale(p_transform.scale);
        p_out.translate(p_transform.offset);
        return p_out;
    }

    // The matrix between p_from (p_t = 0) and p_to (p_t = 1): the vectors
    // blend linearly, slerpRotation through quaternions along the shorter
    // arc. The blended quaternion is normalized, so the rotation part stays
    // a rotation where the quaternions are close and blend linearly.
    static Matrix4x4<T>& getInterpolatedMatrix(Matrix4x4<T>& p_out, const ShapeTransform3D& p_from,
                                               const ShapeTransform3D& p_to, T p_t)
    {
        const T u = T(1) - p_t;
        Vector3<T> position = p_to.position * p_t + p_from.position * u;
        Vector3<T> offset = p_to.offset * p_t + p_from.offset * u;
        Vector3<T> eulerRotation = p_to.eulerRotation * p_t + p_from.eulerRotation * u;
        Vector3<T> scale = p_to.scale * p_t + p_from.scale * u;
        Vector3<T> postScale = p_to.postScale * p_t + p_from.postScale * u;

        Matrix4x4<T> rotation;
        rotation.rotate(p_from.slerpRotation);
        Vector4<T> fromQuaternion = rotation.getRotationQuaternion();
        rotation.setIdentity();
        rotation.rotate(p_to.slerpRotation);
        Vector4<T> toQuaternion = rotation.getRotationQuaternion();
        Vector4<T> quaternion = normalizedQuaternion(fromQuaternion.slerp(toQuaternion, p_t));

        p_out.setIdentity();
        p_out.translate(position);
        p_out.scale(postScale);
        p_out.rotate(quaternion);
        p_out.rotate(eulerRotation);
        p_out.scale(scale);
        p_out.translate(offset);
        return p_out;
    }

private:
    Vector3<T>& field(uint32_t p_index)
    {
        Vector3<T>* const fields[kFieldCount] = {&position, &offset,    &eulerRotation, &slerpRotation,
                                                 &scale,    &postScale, &skew,          &postSkew};
        return *fields[p_index];
    }
    const Vector3<T>& field(uint32_t p_index) const { return const_cast<ShapeTransform3D*>(this)->field(p_index); }

    // A zero (or non-finite) length leaves the quaternion as it is.
    static Vector4<T> normalizedQuaternion(const Vector4<T>& p_q)
    {
        T length = std::sqrt(p_q.x * p_q.x + p_q.y * p_q.y + p_q.z * p_q.z + p_q.w * p_q.w);
        if (!(length > 0) || !std::isfinite(length)) {
            return p_q;
        }
        return Vector4<T>(p_q.x / length, p_q.y / length, p_q.z / length, p_q.w / length);
    }

    static const String* getMemberNames()
    {
        static const String s_names[kFieldCount] = {String("position"),      String("offset"), String("eulerRotation"),
                                                    String("slerpRotation"), String("scale"),  String("postScale"),
                                                    String("skew"),          String("postSkew")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[kFieldCount] = {"position", "offset",    "eulerRotation", "slerpRotation",
                                                         "scale",    "postScale", "skew",          "postSkew"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(kFieldCount, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
