// A facing: the direction looked at and the up direction. Nothing keeps them
// normalized or apart.
#ifndef VEK_COMMON_GEOMETRY_VEK_ORIENTATION3D_H
#define VEK_COMMON_GEOMETRY_VEK_ORIENTATION3D_H

#include "vek_common/geometry/vek_transform_fields.h"
#include "vek_common/math/vek_vector3.h"

namespace vek {
// Holds a facing as two vectors that can be copied, compared, reached by a path string and
// streamed. Construction, release and assignment all build on init_This, release_This and
// copy_This, while path access and streaming rely on the two name tables at the end of the class.
// The type name function lies outside namespace vek, so the class's unqualified call finds it only
// if it is declared earlier, which is why the class is declared ahead of it.
template <typename T>
class Orientation3D;
}  // namespace vek

// "Orientation3D{float}" or "Orientation3D{double}", the same String on every call.
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Orientation3D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Orientation3D", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Orientation3D {
    static_assert(kIsFloatingElementType<T>, "Orientation3D exists for float and double");

public:
    Vector3<T> at;
    Vector3<T> up;

    Orientation3D() { init_This(); }
    Orientation3D(const Vector3<T>& p_at, const Vector3<T>& p_up) : at(p_at), up(p_up) {}
    Orientation3D(const Orientation3D& p_src) { copy_This(p_src); }
    Orientation3D& operator=(const Orientation3D& p_src)
    {
        // Without this test, assigning an object to itself would reset it in release_This and then
        // copy the defaults.
        if (this != &p_src) {
            release_This();
            copy_This(p_src);
        }
        return *this;
    }

    void init_This()
    {
        // The default looks along negative z with y up, so a new object is a usable facing rather
        // than two zero vectors.
        at = Vector3<T>(0, 0, -1);
        up = Vector3<T>(0, 1, 0);
    }
    void release_This()
    {
        at.release_This();
        up.release_This();
        // A released object therefore holds the default facing again and can be used further.
        init_This();
    }
    void copy_This(const Orientation3D& p_src)
    {
        at.copy_This(p_src.at);
        up.copy_This(p_src.up);
    }

    // Compares the vectors, not the directions: at (0, 0, -1) and at (0, 0, -2) face the same way
    // but are unequal.
    bool_t operator==(const Orientation3D& p_o) const { return at == p_o.at && up == p_o.up; }
    bool_t operator!=(const Orientation3D& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const Orientation3D*>(nullptr));
    }
    const String& getTypeName() const { return getClassNameStatic(); }

    // "at" or "up" as a whole, or one of its components ("up.y"). A new
    // reference the caller deletes, or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        // The case numbers are the positions in getMemberNameMap's list; an unknown name ends in
        // the default branch.
        switch (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex)) {
        case 0:
            return vek_getTransformFieldReference(at, rest);
        case 1:
            return vek_getTransformFieldReference(up, rest);
        default:
            return nullptr;
        }
    }

    // "at", then "up"; false at the first failure. A field the stream lacks
    // keeps its value.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        // Nothing is rolled back: if "up" fails, "at" may already hold its new value.
        return vek_readNestedValueField(p_deserializer, getMemberNames()[0], at) &&
               vek_readNestedValueField(p_deserializer, getMemberNames()[1], up);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // Both fields are element-form nested values.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        return vek_writeTransformField(p_serializer, getMemberNames()[0], at, p_attributesPass, p_headerPass, p_flag) &&
               vek_writeTransformField(p_serializer, getMemberNames()[1], up, p_attributesPass, p_headerPass, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[2] = {String("at"), String("up")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[2] = {"at", "up"};
        // Allocated once per element type and never deleted, so it stays valid while other statics
        // are destroyed.
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(2, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
