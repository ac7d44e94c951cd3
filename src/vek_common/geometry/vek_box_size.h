// Extents of a 3D region over float or double.
#ifndef VEK_COMMON_GEOMETRY_VEK_BOX_SIZE_H
#define VEK_COMMON_GEOMETRY_VEK_BOX_SIZE_H

#include "vek_common/geometry/vek_geometry_members.h"

namespace vek {
// Declared ahead so that the name function below can take a BoxSize pointer. That function must in
// turn precede the class, whose getTypeName calls it unqualified: argument-dependent lookup would
// search only namespace vek.
template <typename T>
class BoxSize;
}  // namespace vek

// "BoxSize{float}", "BoxSize{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::BoxSize<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("BoxSize", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

// Packed, so the three values lie back to back (12 bytes for float, 24 for double) and the shared
// member helpers can address them by index from this. The field order must therefore match both
// name lists below.
template <typename T>
class __attribute__((packed)) BoxSize {
    static_assert(kIsFloatingElementType<T>, "BoxSize exists for float and double");

public:
    T width;
    T height;
    T depth;

    BoxSize() { init_This(); }
    BoxSize(T p_width, T p_height, T p_depth) : width(p_width), height(p_height), depth(p_depth) {}
    // Member-wise copies (the same as copy_This, and as release_This followed
    // by copy_This); self-assignment changes nothing.
    BoxSize(const BoxSize& p_src) = default;
    BoxSize& operator=(const BoxSize& p_src) = default;

    void init_This()
    {
        width = 0;
        height = 0;
        depth = 0;
    }
    void release_This() { init_This(); }
    void copy_This(const BoxSize& p_src) { *this = p_src; }

    // Exact comparison without a tolerance: a NaN extent makes a box size unequal even to itself,
    // while 0 and -0 compare equal.
    bool_t operator==(const BoxSize& p_o) const
    {
        return width == p_o.width && height == p_o.height && depth == p_o.depth;
    }
    bool_t operator!=(const BoxSize& p_o) const { return !(*this == p_o); }

    // The null pointer only selects the overload by its type; it is never read.
    const String& getTypeName() const { return vek_getVariableTypeName(static_cast<const BoxSize*>(nullptr)); }

    // A new reference to "width", "height" or "depth" (the caller deletes it), or
    // null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        return vek_getPackedMemberReference<T, 3>(p_path, getMemberNameMap(), this);
    }

    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        return vek_readPackedMembers<T, 3>(p_deserializer, getMemberNames(), this);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writePackedMembers<T, 3>(p_serializer, getMemberNames(), this, p_firstPass, p_header, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[3] = {String("width"), String("height"), String("depth")};
        return s_names;
    }

    // Gives the index of each field by name: width 0, height 1, depth 2. The map is held by a
    // static pointer and not deleted here, so static destruction at exit does not take it away.
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[3] = {"width", "height", "depth"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(3, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
