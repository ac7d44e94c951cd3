// A 2D point whose components each carry an anchor that says how they are
// measured against a parent rectangle or the previous point. Packed: the two
// anchor bytes follow the components directly and the value may sit at any
// address. It holds the components itself rather than deriving from the
// aligned Vector2 (whose members would then run on misaligned addresses);
// Vector2's own members serve it through copies (getVector).
#ifndef VEK_COMMON_GEOMETRY_VEK_EXT_VECTOR2_H
#define VEK_COMMON_GEOMETRY_VEK_EXT_VECTOR2_H

#include "vek_common/geometry/vek_ext_vector_members.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_vector2.h"

namespace vek {
template <typename T>
class ExtVector2;
}  // namespace vek

// "ExtVector2{int32}", "ExtVector2{int64}", "ExtVector2{float}",
// "ExtVector2{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::ExtVector2<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("ExtVector2", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class __attribute__((packed)) ExtVector2 {
    static_assert(kIsFourElementType<T>, "ExtVector2 exists for int32_t, int64_t, float and double");

public:
    T x;
    T y;
    uint8_t xAnchor;  // PositionXAnchorEnum
    uint8_t yAnchor;  // PositionYAnchorEnum

    ExtVector2() : x(0), y(0) { init_This(); }
    ExtVector2(const Vector2<T>& p_vector, uint8_t p_xAnchor, uint8_t p_yAnchor)
        : x(p_vector.x), y(p_vector.y), xAnchor(p_xAnchor), yAnchor(p_yAnchor)
    {}
    // Member-wise copies (the same as copy_This, and as release_This followed
    // by copy_This); self-assignment changes nothing.
    ExtVector2(const ExtVector2& p_src) = default;
    ExtVector2& operator=(const ExtVector2& p_src) = default;

    // The anchors to 0; the components are left to the constructor and
    // release_This.
    void init_This()
    {
        xAnchor = 0;
        yAnchor = 0;
    }
    void release_This()
    {
        x = 0;
        y = 0;
        init_This();
    }
    void copy_This(const ExtVector2& p_src) { *this = p_src; }

    bool_t operator==(const ExtVector2& p_o) const
    {
        return x == p_o.x && y == p_o.y && xAnchor == p_o.xAnchor && yAnchor == p_o.yAnchor;
    }
    bool_t operator!=(const ExtVector2& p_o) const { return !(*this == p_o); }

    // The components as a plain vector.
    Vector2<T> getVector() const { return Vector2<T>(x, y); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const ExtVector2*>(nullptr));
    }
    const String& getTypeName() const { return getClassNameStatic(); }

    // "xAnchor", "yAnchor", or a component path of Vector2 ("x", "y"): a new
    // reference (the caller deletes it), or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        unsigned char* bytes = reinterpret_cast<unsigned char*>(this);
        bool_t isAnchor = 0;
        VariableReference* anchor =
            vek_getExtAnchorReference(p_path, getMemberNameMap(), 2, bytes + 2 * sizeof(T), isAnchor);
        if (isAnchor) {
            return anchor;
        }
        return vek_getExtComponentReference<Vector2<T>>(p_path, bytes);
    }

    // "x", "y" (kept when absent), then the anchors (0 when absent); false at
    // the first failing reader, with the fields read before it kept.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        Vector2<T> components = getVector();
        bool_t read = components.readSerialized_This(p_deserializer);
        x = components.x;
        y = components.y;
        if (!read) {
            return 0;
        }
        return vek_readExtAnchor(p_deserializer, getMemberNames()[0], xAnchor, vek_convertPositionXAnchorEnum) &&
               vek_readExtAnchor(p_deserializer, getMemberNames()[1], yAnchor, vek_convertPositionYAnchorEnum);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }

    // One pass: "x", "y", "xAnchor", "yAnchor", all in attribute form.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        if (!getVector().writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag)) {
            return 0;
        }
        return vek_writeExtAnchor(p_serializer, getMemberNames()[0], xAnchor, vek_convertPositionXAnchorEnum,
                                  p_firstPass, p_header, p_flag) &&
               vek_writeExtAnchor(p_serializer, getMemberNames()[1], yAnchor, vek_convertPositionYAnchorEnum,
                                  p_firstPass, p_header, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    // x, then y, each written to p_out as soon as it is solved (anchors 0 to
    // 5: see vek_solveExtVectorAxis). An axis with another anchor stops with
    // false: the axes before it stay written, the others untouched.
    bool_t solveVector(Vector2<T>& p_out, const Vector2<T>& p_previous, const Rect<T>& p_parent) const
    {
        return vek_solveExtVectorAxis(p_out.x, x, xAnchor, p_parent.width, p_parent.x, p_previous.x) &&
               vek_solveExtVectorAxis(p_out.y, y, yAnchor, p_parent.height, p_parent.y, p_previous.y);
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[2] = {String("xAnchor"), String("yAnchor")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[2] = {"xAnchor", "yAnchor"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(2, s_names);
        return *s_map;
    }
};

}  // namespace vek

// The point (p_x, p_y), both anchors 0 ("LEFT", "TOP"); the coordinates are
// stored bit for bit.
inline vek::ExtVector2<float> vek_makeExtVector2(float p_x, float p_y)
{
    return vek::ExtVector2<float>(vek::Vector2<float>(p_x, p_y), 0, 0);
}

#endif
