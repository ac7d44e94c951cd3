// Axis-aligned 2D rectangle over int32_t, int64_t, float or double: the
// minimum corner (x, y) and the extents; the far edges are x + width and
// y + height. Integer arithmetic wraps as two's complement.
#ifndef VEK_COMMON_GEOMETRY_VEK_RECT_H
#define VEK_COMMON_GEOMETRY_VEK_RECT_H

#include "vek_common/geometry/vek_geometry_members.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_vector2.h"

namespace vek {
template <typename T>
class Rect;
}  // namespace vek

// "Rect{int32}", "Rect{int64}", "Rect{float}", "Rect{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Rect<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Rect", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class __attribute__((packed)) Rect {
    static_assert(kIsFourElementType<T>, "Rect exists for int32_t, int64_t, float and double");

public:
    T x;
    T y;
    T width;
    T height;

    Rect() { init_This(); }
    Rect(T p_x, T p_y, T p_width, T p_height) : x(p_x), y(p_y), width(p_width), height(p_height) {}
    // Member-wise copies (the same as copy_This, and as release_This followed
    // by copy_This); self-assignment changes nothing.
    Rect(const Rect& p_src) = default;
    Rect& operator=(const Rect& p_src) = default;

    void init_This()
    {
        x = 0;
        y = 0;
        width = 0;
        height = 0;
    }
    void release_This() { init_This(); }
    void copy_This(const Rect& p_src) { *this = p_src; }

    bool_t operator==(const Rect& p_o) const
    {
        return x == p_o.x && y == p_o.y && width == p_o.width && height == p_o.height;
    }
    bool_t operator!=(const Rect& p_o) const { return !(*this == p_o); }

    const String& getTypeName() const { return vek_getVariableTypeName(static_cast<const Rect*>(nullptr)); }

    // A new reference to "x", "y", "width" or "height" (the caller deletes it),
    // or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        return vek_getPackedMemberReference<T, 4>(p_path, getMemberNameMap(), this);
    }

    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        return vek_readPackedMembers<T, 4>(p_deserializer, getMemberNames(), this);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writePackedMembers<T, 4>(p_serializer, getMemberNames(), this, p_firstPass, p_header, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    // Moves every edge outwards by p_amount (inwards when negative).
    void inflate(T p_amount)
    {
        T twice = vek_elementMultiply(T(2), p_amount);
        x = vek_elementSubtract(x, p_amount);
        y = vek_elementSubtract(y, p_amount);
        width = vek_elementAdd(width, twice);
        height = vek_elementAdd(height, twice);
    }

    // Overlap with the edges included: rectangles that touch intersect. A
    // comparison with NaN never separates.
    bool_t intersects(const Rect& p_o) const
    {
        return !(p_o.x > getRight() || x > p_o.getRight() || p_o.y > getBottom() || y > p_o.getBottom());
    }

    // Area of the common part; 0 for separate or touching rectangles.
    T getIntersectionArea(const Rect& p_o) const
    {
        T right = getRight();
        T bottom = getBottom();
        T otherRight = p_o.getRight();
        T otherBottom = p_o.getBottom();
        if (p_o.x > right || x > otherRight || p_o.y > bottom || y > otherBottom) {
            return 0;
        }
        T w = vek_elementSubtract(right < otherRight ? right : otherRight, x > p_o.x ? x : p_o.x);
        T h = vek_elementSubtract(bottom < otherBottom ? bottom : otherBottom, y > p_o.y ? y : p_o.y);
        return vek_elementMultiply(w, h);
    }

    // Point test with all four edges included. Every bound is tested as
    // "inside", so a NaN coordinate on either axis gives false.
    bool_t contains(const Vector2<T>& p_point) const
    {
        return x <= p_point.x && p_point.x <= getRight() && y <= p_point.y && p_point.y <= getBottom();
    }

    // The bounds of the four corners, each as (x, y, 1) times p_matrix
    // divided by the product's third component (0 is not guarded: the
    // division gives what it gives), into p_bounds.
    void getTransformedBounds(const Matrix3x3<T>& p_matrix, Rect& p_bounds) const
        requires kIsFloatingElementType<T>
    {
        const T right = x + width;
        const T bottom = y + height;
        const Vector3<T> corners[4] = {Vector3<T>(x, y, 1), Vector3<T>(right, y, 1), Vector3<T>(x, bottom, 1),
                                       Vector3<T>(right, bottom, 1)};
        T minX = 0;
        T minY = 0;
        T maxX = 0;
        T maxY = 0;
        for (uint32_t k = 0; k < 4; ++k) {
            const Vector3<T> product = p_matrix * corners[k];
            const T cx = product.x / product.z;
            const T cy = product.y / product.z;
            if (k == 0) {
                minX = maxX = cx;
                minY = maxY = cy;
                continue;
            }
            minX = cx < minX ? cx : minX;
            maxX = cx > maxX ? cx : maxX;
            minY = cy < minY ? cy : minY;
            maxY = cy > maxY ? cy : maxY;
        }
        p_bounds = Rect(minX, minY, maxX - minX, maxY - minY);
    }

    // Replaces this rectangle by its common part with p_o. Separate
    // rectangles leave a zero or negative extent (not clamped).
    void clip(const Rect& p_o)
    {
        T otherRight = p_o.getRight();
        T otherBottom = p_o.getBottom();
        if (otherRight < getRight()) {
            width = vek_elementSubtract(otherRight, x);
        }
        if (otherBottom < getBottom()) {
            height = vek_elementSubtract(otherBottom, y);
        }
        if (p_o.x > x) {
            width = vek_elementSubtract(width, vek_elementSubtract(p_o.x, x));
            x = p_o.x;
        }
        if (p_o.y > y) {
            height = vek_elementSubtract(height, vek_elementSubtract(p_o.y, y));
            y = p_o.y;
        }
    }

    // Replaces this rectangle by the bounding rectangle of both; a zero-size
    // rectangle still counts with its origin.
    void unite(const Rect& p_o)
    {
        T otherRight = p_o.getRight();
        T otherBottom = p_o.getBottom();
        if (otherRight > getRight()) {
            width = vek_elementSubtract(otherRight, x);
        }
        if (otherBottom > getBottom()) {
            height = vek_elementSubtract(otherBottom, y);
        }
        if (p_o.x < x) {
            width = vek_elementAdd(width, vek_elementSubtract(x, p_o.x));
            x = p_o.x;
        }
        if (p_o.y < y) {
            height = vek_elementAdd(height, vek_elementSubtract(y, p_o.y));
            y = p_o.y;
        }
    }

private:
    T getRight() const { return vek_elementAdd(x, width); }
    T getBottom() const { return vek_elementAdd(y, height); }

    static const String* getMemberNames()
    {
        static const String s_names[4] = {String("x"), String("y"), String("width"), String("height")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[4] = {"x", "y", "width", "height"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(4, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
