// Axis-aligned 3D box over float or double: the minimum corner (x, y, z) and
// the extents along x, y and z.
#ifndef VEK_COMMON_GEOMETRY_VEK_BOX_H
#define VEK_COMMON_GEOMETRY_VEK_BOX_H

#include "vek_common/geometry/vek_geometry_members.h"

namespace vek {
template <typename T>
class Box;
}  // namespace vek

// "Box{float}", "Box{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Box<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Box", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class __attribute__((packed)) Box {
    static_assert(kIsFloatingElementType<T>, "Box exists for float and double");

public:
    T x;
    T y;
    T z;
    T width;
    T height;
    T depth;

    Box() { init_This(); }
    Box(T p_x, T p_y, T p_z, T p_width, T p_height, T p_depth)
        : x(p_x), y(p_y), z(p_z), width(p_width), height(p_height), depth(p_depth)
    {}
    // Member-wise copies (the same as copy_This, and as release_This followed
    // by copy_This); self-assignment changes nothing.
    Box(const Box& p_src) = default;
    Box& operator=(const Box& p_src) = default;

    void init_This()
    {
        x = 0;
        y = 0;
        z = 0;
        width = 0;
        height = 0;
        depth = 0;
    }
    void release_This() { init_This(); }
    void copy_This(const Box& p_src) { *this = p_src; }

    bool_t operator==(const Box& p_o) const
    {
        return x == p_o.x && y == p_o.y && z == p_o.z && width == p_o.width && height == p_o.height &&
               depth == p_o.depth;
    }
    bool_t operator!=(const Box& p_o) const { return !(*this == p_o); }

    const String& getTypeName() const { return vek_getVariableTypeName(static_cast<const Box*>(nullptr)); }

    // A new reference to "x", "y", "z", "width", "height" or "depth" (the caller
    // deletes it), or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        return vek_getPackedMemberReference<T, 6>(p_path, getMemberNameMap(), this);
    }

    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        return vek_readPackedMembers<T, 6>(p_deserializer, getMemberNames(), this);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writePackedMembers<T, 6>(p_serializer, getMemberNames(), this, p_firstPass, p_header, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[6] = {String("x"),     String("y"),      String("z"),
                                          String("width"), String("height"), String("depth")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[6] = {"x", "y", "z", "width", "height", "depth"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(6, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
