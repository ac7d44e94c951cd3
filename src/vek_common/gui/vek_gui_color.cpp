/*
 * Resolves a GUI colour to a theme entry or its own literal value, and gives it access by path and
 * serialization. The type decides which colour counts, and the range 0 to 67 is checked on
 * resolving, reading and writing alike. The literal colour is kept and stored even when a theme
 * role is selected.
 */
#include "vek_common/gui/vek_gui_color.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/gui/vek_gui_theme.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/typeinfo/vek_raw_type.h"

namespace {

// The positions are the case numbers in getVariableReferenceByPath and the indexes used for the
// stored names.
const char* const kGuiColorMemberNames[2] = {"color", "type"};

const vek::String& guiColorMemberName(uint32_t p_index)
{
    static const vek::String s_names[2] = {vek::String(kGuiColorMemberNames[0]), vek::String(kGuiColorMemberNames[1])};
    return s_names[p_index];
}

}  // namespace

const vek::String& vek_getVariableTypeName(const vek::GuiColor*)
{
    static const vek::String s_name("GuiColor");
    return s_name;
}

namespace vek {

const ColorRGBA<float>& GuiColor::resolve(const GuiTheme& p_theme) const
{
    // Type 1 gives theme entry 1; 0, 68 or -1 give the own colour. The reference points into the
    // theme or into this object, so it must not outlive either.
    if (type >= 1 && type < static_cast<int32_t>(kGuiColorTypeCount)) {
        return p_theme.getColor(static_cast<uint32_t>(type));
    }
    return color;
}

VariableReference* GuiColor::getVariableReferenceByPath(const String& p_path)
{
    static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(2, kGuiColorMemberNames);
    String rest;
    uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
    switch (vek_findMemberIndexByPath(p_path, *s_map, rest, arrayIndex)) {
    case 0:
        if (rest.isEmpty()) {
            return vek_createMemberReference(VEK_VARIABLE_COLOR_RGBA_FLOAT, &color);
        }
        // For "color.r" the remaining "r" is looked up in the colour.
        return color.getVariableReferenceByPath(rest);
    case 1:
        return rest.isEmpty() ? vek_createMemberReference(VEK_VARIABLE_UINT32, &type) : nullptr;
    default:
        // Neither name matched, so the whole path goes to the colour; this is how a bare "g"
        // works.
        return color.getVariableReferenceByPath(p_path);
    }
}

bool_t GuiColor::readSerialized_This(IDeserializer* p_deserializer)
{
    if (!vek_readNestedValueField(p_deserializer, guiColorMemberName(0), color)) {
        return 0;
    }
    bool_t exists = 0;
    // Starts from the current type so that a missing field keeps it. A current -1 becomes
    // 4294967295 and fails the range check below.
    uint32_t stored = static_cast<uint32_t>(type);
    if (!p_deserializer->readSingleUInt32Variable(guiColorMemberName(1), exists, stored, &vek_convertGuiColorTypeEnum)) {
        return 0;
    }
    // Needed for encodings that hold the number instead of a name: 67 passes, 68 is refused. The
    // colour has already been read by then.
    if (stored >= kGuiColorTypeCount) {
        return 0;
    }
    type = static_cast<int32_t>(stored);
    return 1;
}

bool_t GuiColor::writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
{
    return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
}

bool_t GuiColor::writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                      bool_t& p_flag) const
{
    if (type < 0 || type >= static_cast<int32_t>(kGuiColorTypeCount)) {
        VEK_LOG_WARN("GuiColor type %d has no name and could not be read back", type);
        return 0;
    }
    const uint32_t typeValue = static_cast<uint32_t>(type);
    if (p_headerPass) {
        return vek_writeNestedValueField(p_serializer, guiColorMemberName(0), ColorRGBA<float>::getClassNameStatic(), color,
                                         0, 1, p_flag) &&
               p_serializer->writeHeaderSingleUInt32Variable(guiColorMemberName(1), typeValue, p_flag);
    }
    const bool_t binary = p_serializer->isBinaryFormat();
    // A binary encoding runs this block and the next in one call, colour first as the reader
    // expects; a text encoding runs one block per pass.
    if (!p_attributesPass || binary) {
        // A local flag, so the nested write leaves the caller's p_flag untouched.
        bool_t nestedFlag = 0;
        if (!vek_writeNestedValueField(p_serializer, guiColorMemberName(0), ColorRGBA<float>::getClassNameStatic(), color, 0,
                                       0, nestedFlag)) {
            return 0;
        }
    }
    if (p_attributesPass || binary) {
        return p_serializer->writeSingleUInt32Variable(guiColorMemberName(1), typeValue, 0, 1, &vek_convertGuiColorTypeEnum);
    }
    return 1;
}

}  // namespace vek
