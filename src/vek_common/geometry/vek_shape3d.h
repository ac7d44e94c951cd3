// Base of the 3D shape values: a reference-counted value whose one member is
// its anchored origin. Also a usable shape of its own (kind 0). Follows the
// shape value protocol of Shape2D; every solid is defined in its own frame
// around (0, 0, 0), and the origin only places it in its parent.
#ifndef VEK_COMMON_GEOMETRY_VEK_SHAPE3D_H
#define VEK_COMMON_GEOMETRY_VEK_SHAPE3D_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/geometry/vek_ext_vector3.h"
#include "vek_common/geometry/vek_shape_kinds.h"
#include "vek_common/geometry/vek_transform_fields.h"

namespace vek {
template <typename T>
class Shape3D;
}  // namespace vek

// "Shape3D{float}" or "Shape3D{double}", the same String on every call.
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Shape3D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Shape3D", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Shape3D : public RefCountedData {
    static_assert(kIsFloatingElementType<T>, "Shape3D exists for float and double");

public:
    ExtVector3<T> origin;

    Shape3D() { init_This(); }
    explicit Shape3D(const ExtVector3<T>& p_origin)
        : origin(p_origin)
    {
    }
    Shape3D(const Shape3D& p_src)
        : RefCountedData()
    {
        copy_Backwards(p_src);
    }
    Shape3D& operator=(const Shape3D& p_src)
    {
        if (this != &p_src) {
            Shape3D::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~Shape3D() override { release_This(); }

    // A copy of this shape with count 0. Other names: newInstance.
    RefCountedData* clone() const override { return new Shape3D(*this); }

    virtual void clear()
    {
        release_This();
        init_This();
    }

    // Other names: getClassName.
    virtual const String& getTypeName() const { return getClassNameStatic(); }
    // Other names: getKind, getType.
    virtual uint32_t getShapeType() const { return VEK_SHAPE3D_KIND_SHAPE; }

    // "origin" as a whole (code 51 or 52), or "origin.<member>" through the
    // origin's own path access. A new reference the caller deletes, or null.
    virtual VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        if (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex) != 0) {
            return nullptr;
        }
        return vek_getTransformFieldReference(origin, rest);
    }

    virtual bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    bool_t operator==(const Shape3D& p_o) const { return origin == p_o.origin; }
    bool_t operator!=(const Shape3D& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Shape3D*>(nullptr)); }

    // The origin's default is its own constructor's.
    void init_This() {}
    void release_This() { origin.release_This(); }
    void copy_Backwards(const Shape3D& p_src) { origin = p_src.origin; }

    // "origin", nested; kept when absent.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        return vek_readNestedValueField(p_deserializer, getOriginName(), origin);
    }
    // "origin", nested: in the binary encodings' one pass or the text
    // encodings' second pass.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writeTransformField(p_serializer, getOriginName(), origin, p_firstPass, p_header, p_flag);
    }

private:
    static const String& getOriginName()
    {
        static const String s_name("origin");
        return s_name;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[1] = {"origin"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(1, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
