// Base of the 2D shape values: a reference-counted value whose one member is
// its anchored origin. Also a usable shape of its own (kind 0).
//
// The shape value protocol, shared by the 2D shapes, the 3D shapes and the
// path commands: a new object has count 0 and belongs to its creator; clear
// brings it back to its defaults (release_This, the base's clear,
// init_This); copies and assignments are deep; getTypeName and the kind code
// name the class; getVariableReferenceByPath reaches a member by a dotted
// path; writeSerialized writes one pass for the binary encodings and two for
// the text ones (plain fields in the first, as attributes; nested values in
// the second); readSerialized reads the fields in declaration order, a field
// the data lacks keeping its value.
#ifndef VEK_COMMON_GEOMETRY_VEK_SHAPE2D_H
#define VEK_COMMON_GEOMETRY_VEK_SHAPE2D_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/geometry/vek_ext_vector2.h"
#include "vek_common/geometry/vek_shape_kinds.h"
#include "vek_common/geometry/vek_transform_fields.h"

namespace vek {
template <typename T>
class Shape2D;
}  // namespace vek

// "Shape2D{float}" or "Shape2D{double}", the same String on every call.
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Shape2D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Shape2D", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Shape2D : public RefCountedData {
    static_assert(kIsFloatingElementType<T>, "Shape2D exists for float and double");

public:
    ExtVector2<T> origin;

    Shape2D() { init_This(); }
    explicit Shape2D(const ExtVector2<T>& p_origin) : origin(p_origin) {}
    Shape2D(const Shape2D& p_src) : RefCountedData() { copy_Backwards(p_src); }
    Shape2D& operator=(const Shape2D& p_src)
    {
        if (this != &p_src) {
            Shape2D::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~Shape2D() override { release_This(); }

    // A copy of this shape with count 0.
    RefCountedData* clone() const override { return new Shape2D(*this); }

    virtual void clear()
    {
        release_This();
        init_This();
    }

    // Other names: getClassName.
    virtual const String& getTypeName() const { return getClassNameStatic(); }
    // Other names: getKind, getType.
    virtual uint32_t getShapeType() const { return VEK_SHAPE2D_KIND_SHAPE; }

    // "origin" as a whole (code 49 or 50), or "origin.<member>" through the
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

    bool_t operator==(const Shape2D& p_o) const { return origin == p_o.origin; }
    bool_t operator!=(const Shape2D& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Shape2D*>(nullptr)); }

    // The origin's default is its own constructor's.
    void init_This() {}
    void release_This() { origin.release_This(); }
    void copy_Backwards(const Shape2D& p_src) { origin = p_src.origin; }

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
