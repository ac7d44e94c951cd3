#include "vek_common/graphics/vek_font_description.h"

namespace {

const vek::String* getMemberNames()
{
    static const vek::String s_names[7] = {vek::String("family"),    vek::String("size"),      vek::String("bold"),
                                           vek::String("italic"),    vek::String("underline"), vek::String("strikeOut"),
                                           vek::String("raster")};
    return s_names;
}

const vek::HashMap<vek::String, uint32_t>& getMemberNameMap()
{
    static const char* const s_names[7] = {"family", "size", "bold", "italic", "underline", "strikeOut", "raster"};
    static vek::HashMap<vek::String, uint32_t>* const s_map = vek_createNameIndexMap(7, s_names);
    return *s_map;
}

const char* flagText(bool_t p_flag) { return p_flag ? "1" : "0"; }

}  // namespace

const vek::String& vek_getVariableTypeName(const vek::FontDescription*)
{
    static const vek::String s_name("FontDescription");
    return s_name;
}

void vek::FontDescription::init_This()
{
    static const String s_defaultFamily("Sans");
    family = s_defaultFamily;
    size = 12.0f;
    bold = 0;
    italic = 0;
    underline = 0;
    strikeOut = 0;
    raster = 0;
}

void vek::FontDescription::getKey(String& p_key) const
{
    p_key.assignFormat("%s|%f|%s|%s|%s|%s|%s", family.getData(), static_cast<double>(size), flagText(bold),
                       flagText(italic), flagText(underline), flagText(strikeOut), flagText(raster));
}

bool_t vek::FontDescription::findMemberByPath(const String& p_path, VariableTypeEnum& p_type, void*& p_address)
{
    String rest;
    uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
    uint32_t index = vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex);
    if (index >= 7 || !rest.isEmpty()) {
        return 0;
    }
    switch (index) {
    case 0:
        p_type = vek_getVariableType(&family);
        p_address = &family;
        break;
    case 1:
        p_type = vek_getVariableType(&size);
        p_address = &size;
        break;
    default: {
        bool_t* const flags[5] = {&bold, &italic, &underline, &strikeOut, &raster};
        p_type = vek_getVariableType(static_cast<const bool_t*>(nullptr));
        p_address = flags[index - 2];
        break;
    }
    }
    return 1;
}

bool_t vek::FontDescription::readSerialized_This(IDeserializer* p_deserializer)
{
    const String* names = getMemberNames();
    if (!vek_readValueMember(p_deserializer, names[0], family) || !vek_readValueMember(p_deserializer, names[1], size)) {
        return 0;
    }
    bool_t* const flags[5] = {&bold, &italic, &underline, &strikeOut, &raster};
    return vek_readPlainMembers(p_deserializer, names + 2, flags, 5);
}

bool_t vek::FontDescription::writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass,
                                                  bool_t p_headerPass, bool_t& p_flag) const
{
    const String* names = getMemberNames();
    const bool_t* const flags[5] = {&bold, &italic, &underline, &strikeOut, &raster};
    if (p_headerPass) {
        if (!vek_writeValueMemberHeader(p_serializer, names[0], family, p_flag) ||
            !vek_writeValueMemberHeader(p_serializer, names[1], size, p_flag)) {
            return 0;
        }
        for (uint32_t k = 0; k < 5; ++k) {
            if (!vek_writeValueMemberHeader(p_serializer, names[2 + k], *flags[k], p_flag)) {
                return 0;
            }
        }
        return 1;
    }
    if (p_attributesPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    if (!vek_writeValueMember(p_serializer, names[0], family, 0) || !vek_writeValueMember(p_serializer, names[1], size, 0)) {
        return 0;
    }
    for (uint32_t k = 0; k < 5; ++k) {
        if (!vek_writeValueMember(p_serializer, names[2 + k], *flags[k], 0)) {
            return 0;
        }
    }
    return 1;
}
