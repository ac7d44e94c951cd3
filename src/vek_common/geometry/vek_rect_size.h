// Extents of a 2D region over int32_t, int64_t, float or double.
#ifndef VEK_COMMON_GEOMETRY_VEK_RECT_SIZE_H
#define VEK_COMMON_GEOMETRY_VEK_RECT_SIZE_H

#include "vek_common/geometry/vek_geometry_members.h"

namespace vek {
template <typename T>
class RectSize;
}  // namespace vek

// "RectSize{int32}", "RectSize{int64}", "RectSize{float}", "RectSize{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::RectSize<T>*)
{
    // Built on the first call and then shared, one string for each T, so the returned reference
    // stays valid after the call.
    static const vek::String s_name(vek_buildValueTypeName("RectSize", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

// Packed so that width and height lie back to back as two T values. The member helpers below get
// only this and the count 2, so they depend on this layout and on the declaration order.
template <typename T>
class __attribute__((packed)) RectSize {
    static_assert(kIsFourElementType<T>, "RectSize exists for int32_t, int64_t, float and double");

public:
    T width;
    T height;

    // Zeroes both extents, so a default-constructed size never holds indeterminate values.
    RectSize() { init_This(); }
    RectSize(T p_width, T p_height) : width(p_width), height(p_height) {}
    // Member-wise copies (the same as copy_This, and as release_This followed
    // by copy_This); self-assignment changes nothing.
    RectSize(const RectSize& p_src) = default;
    RectSize& operator=(const RectSize& p_src) = default;

    void init_This()
    {
        width = 0;
        height = 0;
    }
    void release_This() { init_This(); }
    void copy_This(const RectSize& p_src) { *this = p_src; }

    // Compares values, not bytes: for the floating types -0 equals +0, and a size holding NaN is
    // unequal even to itself.
    bool_t operator==(const RectSize& p_o) const { return width == p_o.width && height == p_o.height; }
    bool_t operator!=(const RectSize& p_o) const { return !(*this == p_o); }

    const String& getTypeName() const { return vek_getVariableTypeName(static_cast<const RectSize*>(nullptr)); }

    // A new reference to "width" or "height" (the caller deletes it), or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        return vek_getPackedMemberReference<T, 2>(p_path, getMemberNameMap(), this);
    }

    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        return vek_readPackedMembers<T, 2>(p_deserializer, getMemberNames(), this);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writePackedMembers<T, 2>(p_serializer, getMemberNames(), this, p_firstPass, p_header, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        // Takes no pass flag, unlike writeSerialized_This: running the passes is left to the
        // helper.
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

private:
    // Entry k names the k-th T of the object, so this order must match the member declarations and
    // getMemberNameMap. Swapping the two here would store the width under "height".
    static const String* getMemberNames()
    {
        static const String s_names[2] = {String("width"), String("height")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[2] = {"width", "height"};
        // Created once on first use and not deleted here, so the returned reference stays usable
        // even while other statics are destroyed at exit.
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(2, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
