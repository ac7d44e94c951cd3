// A 3D point whose components each carry an anchor that says how they are
// measured against a parent box or the previous point. Packed: the three
// anchor bytes follow the components directly and the value may sit at any
// address. It holds the components itself rather than deriving from the
// aligned Vector3 (whose members would then run on misaligned addresses);
// Vector3's own members serve it through copies (getVector).
#ifndef VEK_COMMON_GEOMETRY_VEK_EXT_VECTOR3_H
#define VEK_COMMON_GEOMETRY_VEK_EXT_VECTOR3_H

#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_ext_vector_members.h"
#include "vek_common/math/vek_vector3.h"

namespace vek {
template <typename T>
class ExtVector3;
}  // namespace vek

// "ExtVector3{float}", "ExtVector3{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::ExtVector3<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("ExtVector3", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class __attribute__((packed)) ExtVector3 {
    static_assert(kIsFloatingElementType<T>, "ExtVector3 exists for float and double");

public:
    T x;
    T y;
    T z;
    uint8_t xAnchor;  // PositionXAnchorEnum
    uint8_t yAnchor;  // PositionYAnchorEnum
    uint8_t zAnchor;  // PositionZAnchorEnum

    ExtVector3() : x(0), y(0), z(0) { init_This(); }
    ExtVector3(const Vector3<T>& p_vector, uint8_t p_xAnchor, uint8_t p_yAnchor, uint8_t p_zAnchor)
        : x(p_vector.x), y(p_vector.y), z(p_vector.z), xAnchor(p_xAnchor), yAnchor(p_yAnchor), zAnchor(p_zAnchor)
    {}
    // Member-wise copies (the same as copy_This, and as release_This followed
    // by copy_This); self-assignment changes nothing.
    ExtVector3(const ExtVector3& p_src) = default;
    ExtVector3& operator=(const ExtVector3& p_src) = default;

    // The anchors to 0; the components are left to the constructor and
    // release_This.
    void init_This()
    {
        xAnchor = 0;
        yAnchor = 0;
        zAnchor = 0;
    }
    void release_This()
    {
        x = 0;
        y = 0;
        z = 0;
        init_This();
    }
    void copy_This(const ExtVector3& p_src) { *this = p_src; }

    bool_t operator==(const ExtVector3& p_o) const
    {
        return x == p_o.x && y == p_o.y && z == p_o.z && xAnchor == p_o.xAnchor && yAnchor == p_o.yAnchor &&
               zAnchor == p_o.zAnchor;
    }
    bool_t operator!=(const ExtVector3& p_o) const { return !(*this == p_o); }

    // The components as a plain vector.
    Vector3<T> getVector() const { return Vector3<T>(x, y, z); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const ExtVector3*>(nullptr));
    }
    const String& getTypeName() const { return getClassNameStatic(); }

    // "xAnchor", "yAnchor", "zAnchor", or a component path of Vector3 ("x", "y",
    // "z"): a new reference (the caller deletes it), or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        unsigned char* bytes = reinterpret_cast<unsigned char*>(this);
        bool_t isAnchor = 0;
        VariableReference* anchor =
            vek_getExtAnchorReference(p_path, getMemberNameMap(), 3, bytes + 3 * sizeof(T), isAnchor);
        if (isAnchor) {
            return anchor;
        }
        return vek_getExtComponentReference<Vector3<T>>(p_path, bytes);
    }

    // "x", "y", "z" (kept when absent), then the anchors (0 when absent); false
    // at the first failing reader, with the fields read before it kept.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        Vector3<T> components = getVector();
        bool_t read = components.readSerialized_This(p_deserializer);
        x = components.x;
        y = components.y;
        z = components.z;
        if (!read) {
            return 0;
        }
        return vek_readExtAnchor(p_deserializer, getMemberNames()[0], xAnchor, vek_convertPositionXAnchorEnum) &&
               vek_readExtAnchor(p_deserializer, getMemberNames()[1], yAnchor, vek_convertPositionYAnchorEnum) &&
               vek_readExtAnchor(p_deserializer, getMemberNames()[2], zAnchor, vek_convertPositionZAnchorEnum);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }

    // One pass: "x", "y", "z", "xAnchor", "yAnchor", "zAnchor", all in attribute
    // form.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        if (!getVector().writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag)) {
            return 0;
        }
        return vek_writeExtAnchor(p_serializer, getMemberNames()[0], xAnchor, vek_convertPositionXAnchorEnum,
                                  p_firstPass, p_header, p_flag) &&
               vek_writeExtAnchor(p_serializer, getMemberNames()[1], yAnchor, vek_convertPositionYAnchorEnum,
                                  p_firstPass, p_header, p_flag) &&
               vek_writeExtAnchor(p_serializer, getMemberNames()[2], zAnchor, vek_convertPositionZAnchorEnum,
                                  p_firstPass, p_header, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    // x, then y, then z, each written to p_out as soon as it is solved (anchors 0
    // to 5: see vek_solveExtVectorAxis). An axis with another anchor stops with
    // false: the axes before it stay written, the others untouched.
    bool_t solveVector(Vector3<T>& p_out, const Vector3<T>& p_previous, const Box<T>& p_parent) const
    {
        return vek_solveExtVectorAxis(p_out.x, x, xAnchor, p_parent.width, p_parent.x, p_previous.x) &&
               vek_solveExtVectorAxis(p_out.y, y, yAnchor, p_parent.height, p_parent.y, p_previous.y) &&
               vek_solveExtVectorAxis(p_out.z, z, zAnchor, p_parent.depth, p_parent.z, p_previous.z);
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[3] = {String("xAnchor"), String("yAnchor"), String("zAnchor")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[3] = {"xAnchor", "yAnchor", "zAnchor"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(3, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
