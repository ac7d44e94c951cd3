// Placement of a 2D element: a base matrix plus position, rotation (one
// angle), scale and skew. Stored, compared and serialized here; the
// engines compose its matrix themselves.
#ifndef VEK_COMMON_GEOMETRY_VEK_TRANSFORM2D_H
#define VEK_COMMON_GEOMETRY_VEK_TRANSFORM2D_H

#include "vek_common/geometry/vek_transform_fields.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_vector2.h"

namespace vek {
// Keeps a 2D placement as five separate fields and gives copying, exact comparison, access by path
// and serialization over them, without multiplying them into one matrix. The fields have fixed
// indices 0 to 4, shared by the name array, the name map, the path switch, the reader and the
// writer, so a change of order has to be made in all of them. Construction and assignment run
// through init_This, release_This and copy_This, while writeSerialized_This performs a single pass
// chosen by its two pass flags.
template <typename T>
class Transform2D;
}  // namespace vek

// "Transform2D{float}" or "Transform2D{double}", the same String on every call.
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Transform2D<T>*)
{
    // Each T has its own static, built on the first call, so callers may hold the returned
    // reference until the program exits.
    static const vek::String s_name(vek_buildValueTypeName("Transform2D", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Transform2D {
    static_assert(kIsFloatingElementType<T>, "Transform2D exists for float and double");

public:
    Matrix3x3<T> baseMatrix;
    Vector2<T> position;
    // The only field without a constructor of its own: it is indeterminate until init_This,
    // copy_This or the field-wise constructor sets it.
    T rotation;
    Vector2<T> scale;
    Vector2<T> skew;

    Transform2D() { init_This(); }
    Transform2D(const Matrix3x3<T>& p_baseMatrix, const Vector2<T>& p_position, T p_rotation,
                const Vector2<T>& p_scale, const Vector2<T>& p_skew)
        : baseMatrix(p_baseMatrix), position(p_position), rotation(p_rotation), scale(p_scale), skew(p_skew)
    {
    }
    // The class-type fields are default-constructed first and then overwritten. A field added to
    // the class must also be added to copy_This, or copies will miss it.
    Transform2D(const Transform2D& p_src) { copy_This(p_src); }
    Transform2D& operator=(const Transform2D& p_src)
    {
        // Without this test, self-assignment would reset the source before it is copied.
        if (this != &p_src) {
            release_This();
            copy_This(p_src);
        }
        return *this;
    }

    // The defaults the field constructors do not give.
    void init_This()
    {
        rotation = 0;
        scale = Vector2<T>(1, 1);
    }
    void release_This()
    {
        baseMatrix.release_This();
        position.release_This();
        scale.release_This();
        skew.release_This();
        // Must follow scale.release_This, because it puts scale back to (1, 1) whatever the
        // release left there.
        init_This();
    }
    void copy_This(const Transform2D& p_src)
    {
        baseMatrix.copy_This(p_src.baseMatrix);
        position.copy_This(p_src.position);
        rotation = p_src.rotation;
        scale.copy_This(p_src.scale);
        skew.copy_This(p_src.skew);
    }

    bool_t operator==(const Transform2D& p_o) const
    {
        // Fields are compared exactly, not by the placement they produce: a rotation of 0 and one
        // of a full turn are unequal, and a NaN rotation makes an object unequal to itself.
        return baseMatrix == p_o.baseMatrix && position == p_o.position && rotation == p_o.rotation &&
               scale == p_o.scale && skew == p_o.skew;
    }
    bool_t operator!=(const Transform2D& p_o) const { return !(*this == p_o); }

    // The null pointer only selects the overload by its type; it is not dereferenced.
    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Transform2D*>(nullptr)); }
    const String& getTypeName() const { return getClassNameStatic(); }

    // "baseMatrix", "position", "rotation", "scale" or "skew" as a whole, or
    // a member of a vector or the matrix ("position.x", "baseMatrix.v[4]"). A new
    // reference the caller deletes, or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        // The first name picks the case and the remainder goes to the field: "position.x" gives
        // index 1 with "x" in rest, "rotation" gives index 2 with rest empty. References are made
        // from addresses inside this object, so they must not be used after it is gone.
        switch (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex)) {
        case 0:
            return vek_getTransformFieldReference(baseMatrix, rest);
        case 1:
            return vek_getTransformFieldReference(position, rest);
        case 2:
            // A scalar: nothing below it.
            return rest.isEmpty() ? vek_createMemberReference(vek_getVariableType(static_cast<const T*>(nullptr)),
                                                              &rotation)
                                  : nullptr;
        case 3:
            return vek_getTransformFieldReference(scale, rest);
        case 4:
            return vek_getTransformFieldReference(skew, rest);
        default:
            return nullptr;
        }
    }

    // Fields in field order; false at the first failure. Fields the stream
    // lacks keep their values.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        const String* names = getMemberNames();
        // The && chain stops at the first failure, and fields read before it keep their new
        // values, so a failed read can leave the object partly updated.
        return vek_readNestedValueField(p_deserializer, names[0], baseMatrix) &&
               vek_readNestedValueField(p_deserializer, names[1], position) &&
               vek_readValueMember(p_deserializer, names[2], rotation) &&
               vek_readNestedValueField(p_deserializer, names[3], scale) &&
               vek_readNestedValueField(p_deserializer, names[4], skew);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // Every field is in element form: the vectors and the matrix as nested
    // values, rotation as a child element.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        const String* names = getMemberNames();
        // The order matches readSerialized_This. A field that returns 0 keeps the later ones from
        // being written in this pass.
        return vek_writeTransformField(p_serializer, names[0], baseMatrix, p_attributesPass, p_headerPass, p_flag) &&
               vek_writeTransformField(p_serializer, names[1], position, p_attributesPass, p_headerPass, p_flag) &&
               writeRotation(p_serializer, names[2], p_attributesPass, p_headerPass, p_flag) &&
               vek_writeTransformField(p_serializer, names[3], scale, p_attributesPass, p_headerPass, p_flag) &&
               vek_writeTransformField(p_serializer, names[4], skew, p_attributesPass, p_headerPass, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }

private:
    bool_t writeRotation(ISerializer* p_serializer, const String& p_name, bool_t p_attributesPass, bool_t p_headerPass,
                         bool_t& p_flag) const
    {
        if (p_headerPass) {
            return vek_writeValueMemberHeader(p_serializer, p_name, rotation, p_flag);
        }
        // Text formats skip the value in the attributes pass, since it belongs to the element
        // pass. The result is 1 because a 0 would end the caller's && chain before scale and skew.
        if (p_attributesPass && !p_serializer->isBinaryFormat()) {
            return 1;
        }
        // The last argument 0 asks for element form.
        return vek_writeValueMember(p_serializer, p_name, rotation, 0);
    }

    static const String* getMemberNames()
    {
        static const String s_names[5] = {String("baseMatrix"), String("position"), String("rotation"),
                                          String("scale"), String("skew")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[5] = {"baseMatrix", "position", "rotation", "scale", "skew"};
        // A name's position in the array becomes its mapped index, so "scale" gives 3. The map is
        // held by pointer and not deleted here, which keeps it usable while other statics are
        // destroyed at exit.
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(5, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
