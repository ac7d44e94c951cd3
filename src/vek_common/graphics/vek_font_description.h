// A font named by family, size and style flags; text drawing chooses, rasterizes
// and caches font faces by it.
#ifndef VEK_COMMON_GRAPHICS_VEK_FONT_DESCRIPTION_H
#define VEK_COMMON_GRAPHICS_VEK_FONT_DESCRIPTION_H

#include "vek_common/math/vek_value_type.h"

namespace vek {
class FontDescription;
}  // namespace vek

// "FontDescription"; the type has no variable type code.
const vek::String& vek_getVariableTypeName(const vek::FontDescription*);

namespace vek {

class FontDescription {
public:
    String family;
    float size;
    bool_t bold;
    bool_t italic;
    bool_t underline;
    bool_t strikeOut;
    bool_t raster;

    // "Sans", 12, no flags.
    FontDescription() : family() { init_This(); }
    // raster is 0.
    FontDescription(const String& p_family, bool_t p_bold, bool_t p_italic, bool_t p_underline, bool_t p_strikeOut,
                    float p_size)
        : family(p_family), size(p_size), bold(p_bold), italic(p_italic), underline(p_underline),
          strikeOut(p_strikeOut), raster(0)
    {
    }
    FontDescription(const FontDescription& p_src) : family() { copy_This(p_src); }
    // copy_This sets every field: nothing to release first.
    FontDescription& operator=(const FontDescription& p_src)
    {
        if (this != &p_src) {
            copy_This(p_src);
        }
        return *this;
    }

    void init_This();
    void release_This() { init_This(); }
    void copy_This(const FontDescription& p_src)
    {
        family = p_src.family;
        size = p_src.size;
        bold = p_src.bold;
        italic = p_src.italic;
        underline = p_src.underline;
        strikeOut = p_src.strikeOut;
        raster = p_src.raster;
    }

    // Same family text, same size (IEEE) and the same five flags.
    bool_t operator==(const FontDescription& p_other) const
    {
        return family == p_other.family && size == p_other.size && bold == p_other.bold &&
               italic == p_other.italic && underline == p_other.underline && strikeOut == p_other.strikeOut &&
               raster == p_other.raster;
    }

    // "family|size|bold|italic|underline|strikeOut|raster", the size with six
    // decimals and the flags as 1 or 0: equal descriptions give equal keys.
    void getKey(String& p_key) const;

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const FontDescription*>(nullptr)); }

    // Every member by its name ("family", "size", "bold", "italic",
    // "underline", "strikeOut", "raster"); the flags report UINT8. Nothing may
    // follow the name but an optional '.'.
    bool_t findMemberByPath(const String& p_path, VariableTypeEnum& p_type, void*& p_address);
    // A new reference to the member named by p_path (the caller deletes it), or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        VariableTypeEnum type;
        void* address;
        return findMemberByPath(p_path, type, address) ? vek_createMemberReference(type, address) : nullptr;
    }

    // The members in order: family (string), size (float), the flags (booleans).
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // Every member is an element member: text encodings receive them in the
    // second pass as child elements, binary encodings in their one pass.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }
};

}  // namespace vek

#endif
