// Colours over float or double: ColorRGB, ColorRGBA (alpha 1 is opaque) and
// the gradient stop ColorRGBAStop. Components are nominally 0 to 1; nothing
// clamps or checks them.
#ifndef VEK_COMMON_GRAPHICS_VEK_COLOR_H
#define VEK_COMMON_GRAPHICS_VEK_COLOR_H

#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/math/vek_value_type.h"

namespace vek {
template <typename T>
class ColorRGB;
template <typename T>
class ColorRGBA;
template <typename T>
class ColorRGBAStop;
}  // namespace vek

// Codes 71, 72 (ColorRGB) and 73, 74 (ColorRGBA); the stop has no code.
template <typename T>
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ColorRGB<T>*)
{
    return std::is_same_v<T, float> ? vek::VEK_VARIABLE_COLOR_RGB_FLOAT : vek::VEK_VARIABLE_COLOR_RGB_DOUBLE;
}
template <typename T>
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ColorRGBA<T>*)
{
    return std::is_same_v<T, float> ? vek::VEK_VARIABLE_COLOR_RGBA_FLOAT : vek::VEK_VARIABLE_COLOR_RGBA_DOUBLE;
}

template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::ColorRGB<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("ColorRGB", vek::ValueElement<T>::kWord));
    return s_name;
}
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::ColorRGBA<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("ColorRGBA", vek::ValueElement<T>::kWord));
    return s_name;
}
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::ColorRGBAStop<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("ColorRGBAStop", vek::ValueElement<T>::kWord));
    return s_name;
}

// The colour as one 32-bit pixel of the channel order 9 (R, G, B, A), 10
// (A, R, G, B), 11 (B, G, R, A) or 12 (A, B, G, R), bytes in memory order from
// the lowest, read as a little-endian value: each component becomes
// trunc(component * 65535.0f) >> 8, without rounding or clamping. Any other
// order gives 0.
uint32_t vek_packColorRGBA(vek::PixelChannelOrderEnum p_order, const vek::ColorRGBA<float>& p_color);

namespace vek {

template <typename T>
class ColorRGB {
    static_assert(kIsFloatingElementType<T>, "ColorRGB exists for float and double");

public:
    T r;
    T g;
    T b;

    ColorRGB() { init_This(); }
    ColorRGB(T p_r, T p_g, T p_b) : r(p_r), g(p_g), b(p_b) {}
    // Member-wise copies (the same as copy_This, and as release_This followed by copy_This).
    ColorRGB(const ColorRGB& p_src) = default;
    ColorRGB& operator=(const ColorRGB& p_src) = default;

    void init_This()
    {
        r = 0;
        g = 0;
        b = 0;
    }
    void release_This() { init_This(); }
    void copy_This(const ColorRGB& p_src)
    {
        r = p_src.r;
        g = p_src.g;
        b = p_src.b;
    }
    ColorRGB getCopy() const { return *this; }
    static ColorRGB& assignValues(ColorRGB& p_destination, const ColorRGB& p_source)
    {
        p_destination.copy_This(p_source);
        return p_destination;
    }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const ColorRGB*>(nullptr)); }

    // The component named by p_path ("r", "g" or "b", nothing after it but an
    // optional '.'): its type code and address. False for any other path.
    bool_t findMemberByPath(const String& p_path, VariableTypeEnum& p_type, void*& p_address)
    {
        T* const members[3] = {&r, &g, &b};
        return vek_findPlainMemberByPath(p_path, getMemberNameMap(), members, 3, p_type, p_address);
    }
    // A new reference to the component named by p_path (the caller deletes it), or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        VariableTypeEnum type;
        void* address;
        return findMemberByPath(p_path, type, address) ? vek_createMemberReference(type, address) : nullptr;
    }

    // Reads the members in member order; false at the first failing reader.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        T* const members[3] = {&r, &g, &b};
        return vek_readPlainMembers(p_deserializer, getMemberNames(), members, 3);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // One pass: declarations (header pass) or the attribute members' values.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        const T* const members[3] = {&r, &g, &b};
        return vek_writePlainAttributeMembers(p_serializer, getMemberNames(), members, 3, p_attributesPass,
                                              p_headerPass, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }

    ColorRGB operator+(const ColorRGB& p_o) const { return ColorRGB(r + p_o.r, g + p_o.g, b + p_o.b); }
    ColorRGB operator-(const ColorRGB& p_o) const { return ColorRGB(r - p_o.r, g - p_o.g, b - p_o.b); }
    ColorRGB operator+(T p_t) const { return ColorRGB(r + p_t, g + p_t, b + p_t); }
    ColorRGB operator-(T p_t) const { return ColorRGB(r - p_t, g - p_t, b - p_t); }
    ColorRGB operator*(T p_t) const { return ColorRGB(r * p_t, g * p_t, b * p_t); }
    ColorRGB operator*(const ColorRGB& p_o) const { return ColorRGB(r * p_o.r, g * p_o.g, b * p_o.b); }
    ColorRGB operator/(T p_t) const { return ColorRGB(r / p_t, g / p_t, b / p_t); }
    ColorRGB operator/(const ColorRGB& p_o) const { return ColorRGB(r / p_o.r, g / p_o.g, b / p_o.b); }

    void operator+=(const ColorRGB& p_o)
    {
        r += p_o.r;
        g += p_o.g;
        b += p_o.b;
    }
    void operator-=(const ColorRGB& p_o)
    {
        r -= p_o.r;
        g -= p_o.g;
        b -= p_o.b;
    }
    void operator*=(const ColorRGB& p_o)
    {
        r *= p_o.r;
        g *= p_o.g;
        b *= p_o.b;
    }
    void operator*=(T p_t)
    {
        r *= p_t;
        g *= p_t;
        b *= p_t;
    }
    // A divisor of 0 changes nothing.
    void operator/=(T p_t)
    {
        if (p_t != 0) {
            r /= p_t;
            g /= p_t;
            b /= p_t;
        }
    }
    // A component whose divisor is 0 stays as it is.
    void operator/=(const ColorRGB& p_o)
    {
        if (p_o.r != 0) {
            r /= p_o.r;
        }
        if (p_o.g != 0) {
            g /= p_o.g;
        }
        if (p_o.b != 0) {
            b /= p_o.b;
        }
    }

    bool_t operator==(const ColorRGB& p_o) const { return r == p_o.r && g == p_o.g && b == p_o.b; }
    bool_t operator!=(const ColorRGB& p_o) const { return !(*this == p_o); }
    ColorRGB operator-() const { return ColorRGB(-r, -g, -b); }

private:
    static const String* getMemberNames()
    {
        static const String s_names[3] = {String("r"), String("g"), String("b")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[3] = {"r", "g", "b"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(3, s_names);
        return *s_map;
    }
};

template <typename T>
class ColorRGBA {
    static_assert(kIsFloatingElementType<T>, "ColorRGBA exists for float and double");

public:
    T r;
    T g;
    T b;
    T a;

    // Transparent black.
    ColorRGBA() { init_This(); }
    ColorRGBA(T p_r, T p_g, T p_b, T p_a) : r(p_r), g(p_g), b(p_b), a(p_a) {}
    // Member-wise copies (the same as copy_This, and as release_This followed by copy_This).
    ColorRGBA(const ColorRGBA& p_src) = default;
    ColorRGBA& operator=(const ColorRGBA& p_src) = default;

    // Unpacks a 32-bit pixel of the channel order 9 to 12 (vek_packColorRGBA):
    // byte k of the value (bits 8k to 8k + 7) is the k-th byte in memory on a
    // little-endian machine; each becomes byte / 255.0f. Any other order gives
    // transparent black.
    ColorRGBA(PixelChannelOrderEnum p_order, uint32_t p_packed)
        requires std::is_same_v<T, float>
    {
        init_This();
        float b0 = static_cast<float>(p_packed & 0xFF) / 255.0f;
        float b1 = static_cast<float>((p_packed >> 8) & 0xFF) / 255.0f;
        float b2 = static_cast<float>((p_packed >> 16) & 0xFF) / 255.0f;
        float b3 = static_cast<float>(p_packed >> 24) / 255.0f;
        switch (p_order) {
        case VEK_PIXEL_CHANNEL_ORDER_RGBA:
            r = b0;
            g = b1;
            b = b2;
            a = b3;
            break;
        case VEK_PIXEL_CHANNEL_ORDER_ARGB:
            a = b0;
            r = b1;
            g = b2;
            b = b3;
            break;
        case VEK_PIXEL_CHANNEL_ORDER_BGRA:
            b = b0;
            g = b1;
            r = b2;
            a = b3;
            break;
        case VEK_PIXEL_CHANNEL_ORDER_ABGR:
            a = b0;
            b = b1;
            g = b2;
            r = b3;
            break;
        default:
            break;
        }
    }

    void init_This()
    {
        r = 0;
        g = 0;
        b = 0;
        a = 0;
    }
    void release_This() { init_This(); }
    void copy_This(const ColorRGBA& p_src)
    {
        r = p_src.r;
        g = p_src.g;
        b = p_src.b;
        a = p_src.a;
    }
    ColorRGBA getCopy() const { return *this; }
    static ColorRGBA& assignValues(ColorRGBA& p_destination, const ColorRGBA& p_source)
    {
        p_destination.copy_This(p_source);
        return p_destination;
    }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const ColorRGBA*>(nullptr)); }

    // The component named by p_path ("r", "g", "b" or "a", nothing after it
    // but an optional '.'): its type code and address. False for any other path.
    bool_t findMemberByPath(const String& p_path, VariableTypeEnum& p_type, void*& p_address)
    {
        T* const members[4] = {&r, &g, &b, &a};
        return vek_findPlainMemberByPath(p_path, getMemberNameMap(), members, 4, p_type, p_address);
    }
    // A new reference to the component named by p_path (the caller deletes it), or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        VariableTypeEnum type;
        void* address;
        return findMemberByPath(p_path, type, address) ? vek_createMemberReference(type, address) : nullptr;
    }

    // Reads the members in member order; false at the first failing reader.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        T* const members[4] = {&r, &g, &b, &a};
        return vek_readPlainMembers(p_deserializer, getMemberNames(), members, 4);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // One pass: declarations (header pass) or the attribute members' values.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        const T* const members[4] = {&r, &g, &b, &a};
        return vek_writePlainAttributeMembers(p_serializer, getMemberNames(), members, 4, p_attributesPass,
                                              p_headerPass, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }

    ColorRGBA operator+(const ColorRGBA& p_o) const { return ColorRGBA(r + p_o.r, g + p_o.g, b + p_o.b, a + p_o.a); }
    ColorRGBA operator-(const ColorRGBA& p_o) const { return ColorRGBA(r - p_o.r, g - p_o.g, b - p_o.b, a - p_o.a); }
    ColorRGBA operator+(T p_t) const { return ColorRGBA(r + p_t, g + p_t, b + p_t, a + p_t); }
    ColorRGBA operator-(T p_t) const { return ColorRGBA(r - p_t, g - p_t, b - p_t, a - p_t); }
    ColorRGBA operator*(T p_t) const { return ColorRGBA(r * p_t, g * p_t, b * p_t, a * p_t); }
    ColorRGBA operator*(const ColorRGBA& p_o) const { return ColorRGBA(r * p_o.r, g * p_o.g, b * p_o.b, a * p_o.a); }
    ColorRGBA operator/(T p_t) const { return ColorRGBA(r / p_t, g / p_t, b / p_t, a / p_t); }
    ColorRGBA operator/(const ColorRGBA& p_o) const { return ColorRGBA(r / p_o.r, g / p_o.g, b / p_o.b, a / p_o.a); }

    void operator+=(const ColorRGBA& p_o)
    {
        r += p_o.r;
        g += p_o.g;
        b += p_o.b;
        a += p_o.a;
    }
    void operator-=(const ColorRGBA& p_o)
    {
        r -= p_o.r;
        g -= p_o.g;
        b -= p_o.b;
        a -= p_o.a;
    }
    void operator*=(const ColorRGBA& p_o)
    {
        r *= p_o.r;
        g *= p_o.g;
        b *= p_o.b;
        a *= p_o.a;
    }
    void operator*=(T p_t)
    {
        r *= p_t;
        g *= p_t;
        b *= p_t;
        a *= p_t;
    }
    // A divisor of 0 changes nothing.
    void operator/=(T p_t)
    {
        if (p_t != 0) {
            r /= p_t;
            g /= p_t;
            b /= p_t;
            a /= p_t;
        }
    }
    // A component whose divisor is 0 stays as it is.
    void operator/=(const ColorRGBA& p_o)
    {
        if (p_o.r != 0) {
            r /= p_o.r;
        }
        if (p_o.g != 0) {
            g /= p_o.g;
        }
        if (p_o.b != 0) {
            b /= p_o.b;
        }
        if (p_o.a != 0) {
            a /= p_o.a;
        }
    }

    bool_t operator==(const ColorRGBA& p_o) const { return r == p_o.r && g == p_o.g && b == p_o.b && a == p_o.a; }
    bool_t operator!=(const ColorRGBA& p_o) const { return !(*this == p_o); }
    ColorRGBA operator-() const { return ColorRGBA(-r, -g, -b, -a); }

private:
    static const String* getMemberNames()
    {
        static const String s_names[4] = {String("r"), String("g"), String("b"), String("a")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[4] = {"r", "g", "b", "a"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(4, s_names);
        return *s_map;
    }
};

// A stop of a colour gradient: a colour at an offset along the gradient.
template <typename T>
class ColorRGBAStop {
    static_assert(kIsFloatingElementType<T>, "ColorRGBAStop exists for float and double");

public:
    ColorRGBA<T> color;
    T offset;

    // Transparent black at offset 0.
    ColorRGBAStop() : color(), offset(0) {}
    ColorRGBAStop(const ColorRGBA<T>& p_color, T p_offset) : color(p_color), offset(p_offset) {}
    // Member-wise copies (the same as copy_This).
    ColorRGBAStop(const ColorRGBAStop& p_src) = default;
    ColorRGBAStop& operator=(const ColorRGBAStop& p_src) = default;

    void copy_This(const ColorRGBAStop& p_src)
    {
        color = p_src.color;
        offset = p_src.offset;
    }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const ColorRGBAStop*>(nullptr));
    }

    // "color" (the whole colour), "color.<component>", or "offset" with
    // nothing after it but an optional '.'.
    bool_t findMemberByPath(const String& p_path, VariableTypeEnum& p_type, void*& p_address)
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        uint32_t index = vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex);
        if (index == 0) {
            if (!rest.isEmpty()) {
                return color.findMemberByPath(rest, p_type, p_address);
            }
            p_type = vek_getVariableType(static_cast<const ColorRGBA<T>*>(nullptr));
            p_address = &color;
            return 1;
        }
        if (index == 1 && rest.isEmpty()) {
            p_type = vek_getVariableType(static_cast<const T*>(nullptr));
            p_address = &offset;
            return 1;
        }
        return 0;
    }
    // A new reference to the member named by p_path (the caller deletes it), or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        VariableTypeEnum type;
        void* address;
        return findMemberByPath(p_path, type, address) ? vek_createMemberReference(type, address) : nullptr;
    }

    // "color" as a nested structure, then "offset"; false at the first
    // failure. A "color" the data lacks keeps its value.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        bool_t exists = 0;
        if (!p_deserializer->beginReadSingleVariable(getMemberNames()[0], exists)) {
            return 0;
        }
        if (exists) {
            if (!color.readSerialized(p_deserializer)) {
                return 0;
            }
            p_deserializer->endReadSingleVariable();
        }
        return vek_readValueMember(p_deserializer, getMemberNames()[1], offset);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // Header pass: the colour's structure (when the serializer asks for it),
    // the "color" field and "offset". Value passes: "color" is an element
    // member, "offset" an attribute member.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        const String& colorType = ColorRGBA<T>::getClassNameStatic();
        if (p_headerPass) {
            if (p_serializer->beginWriteHeaderStructure(colorType)) {
                color.writeSerialized(p_serializer, 1, p_flag);
                p_serializer->endWriteHeaderStructure();
            }
            if (!p_serializer->writeHeaderSingleVariable(getMemberNames()[0], VEK_RAW_TYPE_STRUCTURE, 0, colorType)) {
                return 0;
            }
            return vek_writeValueMemberHeader(p_serializer, getMemberNames()[1], offset, p_flag);
        }
        bool_t binary = p_serializer->isBinaryFormat();
        if (!p_attributesPass || binary) {
            if (!p_serializer->beginWriteSingleVariable(getMemberNames()[0], 0)) {
                return 0;
            }
            bool_t nestedFlag = 0;
            bool_t written = color.writeSerialized(p_serializer, 0, nestedFlag);
            p_serializer->endWriteSingleVariable();
            if (!written) {
                return 0;
            }
        }
        if (p_attributesPass || binary) {
            return vek_writeValueMember(p_serializer, getMemberNames()[1], offset, 1);
        }
        return 1;
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[2] = {String("color"), String("offset")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[2] = {"color", "offset"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(2, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
