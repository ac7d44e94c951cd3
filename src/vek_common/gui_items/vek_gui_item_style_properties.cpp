/*
 * Carries a style set's stored properties between memory and a serializer by walking one key table
 * from row 0 upwards, in the same order for reading, declaring and writing. The kind in a row
 * selects the serializer call and the type its member is accessed as; vek_getGuiItemStyleMember
 * finds the member inside the set. The per-row helpers report success or failure, and the first
 * failure ends the walk. Colours, state images and fonts are structures, so each is written as a
 * begun value, its members and an end.
 */
#include "vek_common/gui_items/vek_gui_item_style_properties.h"

#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/gui_items/vek_gui_item_style_keys.h"
#include "vek_common/serialization/vek_record_fields.h"

#include <cstring>

namespace {

using namespace vek;

// Numbers and floats may lie in packed values: they travel through copies.
template <typename T>
T loadGuiItemStyleValue(const void* p_member)
{
    // Copying bytes puts no alignment demand on p_member, which a dereferenced T pointer would. T
    // must be trivially copyable; the callers use uint32_t and float.
    T value;
    std::memcpy(&value, p_member, sizeof(T));
    return value;
}

template <typename T>
void storeGuiItemStyleValue(void* p_member, const T& p_value)
{
    std::memcpy(p_member, &p_value, sizeof(T));
}

// Reads one row. The casts trust m_kind, so a row whose kind differs from the member's real type
// would corrupt memory. The exists result is dropped: an absent key is not told apart from one
// that was read.
bool_t readGuiItemStyleProperty(IDeserializer* p_deserializer, const String& p_key, const GuiItemStyleKey& p_row,
                                void* p_member)
{
    bool_t exists = 0;
    switch (p_row.m_kind) {
    case VEK_GUI_ITEM_STYLE_VALUE_FLAG:
        return p_deserializer->readSingleUInt8Variable(p_key, exists, *static_cast<bool_t*>(p_member), nullptr);
    case VEK_GUI_ITEM_STYLE_VALUE_NUMBER:
    case VEK_GUI_ITEM_STYLE_VALUE_ENUMERATION: {
        // Starting from the member's present value means that storing back after a read that left
        // value alone changes nothing.
        uint32_t value = loadGuiItemStyleValue<uint32_t>(p_member);
        if (!p_deserializer->readSingleUInt32Variable(p_key, exists, value, p_row.m_converter)) {
            return 0;
        }
        storeGuiItemStyleValue(p_member, value);
        return 1;
    }
    // A float takes the same load, read and store path as a number, but without a converter.
    case VEK_GUI_ITEM_STYLE_VALUE_FLOAT: {
        float value = loadGuiItemStyleValue<float>(p_member);
        if (!p_deserializer->readSingleFloatVariable(p_key, exists, value, nullptr)) {
            return 0;
        }
        storeGuiItemStyleValue(p_member, value);
        return 1;
    }
    case VEK_GUI_ITEM_STYLE_VALUE_TEXT:
        return p_deserializer->readSingleStringVariable(p_key, exists, *static_cast<String*>(p_member), nullptr);
    case VEK_GUI_ITEM_STYLE_VALUE_COLOR:
        return vek_readGuiColorValue(p_deserializer, p_key, exists, *static_cast<GuiColor*>(p_member));
    case VEK_GUI_ITEM_STYLE_VALUE_RESOURCE:
        return vek_readNestedValueField(p_deserializer, p_key, *static_cast<ResourceID*>(p_member));
    case VEK_GUI_ITEM_STYLE_VALUE_FONT:
        return vek_readNestedValueField(p_deserializer, p_key, *static_cast<FontDescription*>(p_member));
    // A rectangle has no stored form here. Such a row would return 0 and end the whole walk, so it
    // must stay outside the stored rows.
    case VEK_GUI_ITEM_STYLE_VALUE_RECT:
        break;
    }
    return 0;
}

// Declares one row. An enumeration is declared as a plain 32-bit number; its converter comes in
// only when the value is written or read. p_flag is handed through to each serializer call
// unchanged.
bool_t declareGuiItemStyleProperty(ISerializer* p_serializer, const String& p_key, const GuiItemStyleKey& p_row,
                        const void* p_member, bool_t& p_flag)
{
    switch (p_row.m_kind) {
    case VEK_GUI_ITEM_STYLE_VALUE_FLAG:
        return p_serializer->writeHeaderSingleUInt8Variable(p_key, *static_cast<const bool_t*>(p_member), p_flag);
    case VEK_GUI_ITEM_STYLE_VALUE_NUMBER:
    case VEK_GUI_ITEM_STYLE_VALUE_ENUMERATION:
        return p_serializer->writeHeaderSingleUInt32Variable(p_key, loadGuiItemStyleValue<uint32_t>(p_member), p_flag);
    case VEK_GUI_ITEM_STYLE_VALUE_FLOAT:
        return p_serializer->writeHeaderSingleFloatVariable(p_key, loadGuiItemStyleValue<float>(p_member), p_flag);
    case VEK_GUI_ITEM_STYLE_VALUE_TEXT:
        return p_serializer->writeHeaderSingleStringVariable(p_key, *static_cast<const String*>(p_member), p_flag);
    case VEK_GUI_ITEM_STYLE_VALUE_COLOR:
        return vek_writeNestedValueField(p_serializer, p_key, GuiColor::getClassNameStatic(),
                                         *static_cast<const GuiColor*>(p_member), 0, 1, p_flag);
    case VEK_GUI_ITEM_STYLE_VALUE_RESOURCE: {
        // The ResourceID writer is not const.
        ResourceID resource(*static_cast<const ResourceID*>(p_member));
        return vek_writeNestedValueField(p_serializer, p_key, ResourceID::getClassNameStatic(), resource, 0, 1, p_flag);
    }
    case VEK_GUI_ITEM_STYLE_VALUE_FONT:
        return vek_writeNestedValueField(p_serializer, p_key, FontDescription::getClassNameStatic(),
                                         *static_cast<const FontDescription*>(p_member), 0, 1, p_flag);
    case VEK_GUI_ITEM_STYLE_VALUE_RECT:
        break;
    }
    return 0;
}

bool_t writeGuiItemStyleProperty(ISerializer* p_serializer, const String& p_key, const GuiItemStyleKey& p_row,
                                 const void* p_member)
{
    switch (p_row.m_kind) {
    case VEK_GUI_ITEM_STYLE_VALUE_FLAG:
        return p_serializer->writeSingleUInt8Variable(p_key, *static_cast<const bool_t*>(p_member), 0, 0, nullptr);
    case VEK_GUI_ITEM_STYLE_VALUE_NUMBER:
    case VEK_GUI_ITEM_STYLE_VALUE_ENUMERATION:
        // The converter is the one readGuiItemStyleProperty passes for the same row, so both
        // directions translate an enumeration alike.
        return p_serializer->writeSingleUInt32Variable(p_key, loadGuiItemStyleValue<uint32_t>(p_member), 0, 0,
                                                       p_row.m_converter);
    case VEK_GUI_ITEM_STYLE_VALUE_FLOAT:
        return p_serializer->writeSingleFloatVariable(p_key, loadGuiItemStyleValue<float>(p_member), 0, nullptr);
    case VEK_GUI_ITEM_STYLE_VALUE_TEXT:
        return p_serializer->writeSingleStringVariable(p_key, *static_cast<const String*>(p_member), 0, nullptr);
    case VEK_GUI_ITEM_STYLE_VALUE_COLOR:
        // The helper on the right ends the value, so it may run only after the begin succeeded;
        // the && ensures that order.
        return p_serializer->beginWriteSingleVariable(p_key, 0) &&
               vek_writeGuiColorValue(p_serializer, *static_cast<const GuiColor*>(p_member));
    case VEK_GUI_ITEM_STYLE_VALUE_RESOURCE:
        return p_serializer->beginWriteSingleVariable(p_key, 0) &&
               vek_writeResourceIDValue(p_serializer, *static_cast<const ResourceID*>(p_member));
    case VEK_GUI_ITEM_STYLE_VALUE_FONT: {
        if (!p_serializer->beginWriteSingleVariable(p_key, 0)) {
            return 0;
        }
        // writeSerialized requires a flag argument; what it leaves there is not used.
        bool_t flag = 0;
        // The result is kept rather than returned at once, so that the value is ended even when
        // writing the font's members failed.
        const bool_t written = static_cast<const FontDescription*>(p_member)->writeSerialized(p_serializer, 0, flag);
        p_serializer->endWriteSingleVariable();
        return written;
    }
    case VEK_GUI_ITEM_STYLE_VALUE_RECT:
        break;
    }
    return 0;
}

}  // namespace

bool_t vek_readGuiItemStyleProperties(vek::GuiItemStyleSet& p_set, vek::IDeserializer* p_deserializer)
{
    const vek::GuiItemStyleKey* keys = vek_getGuiItemStyleKeys();
    // One row number indexes both the names and the table. The stored rows are those from 0 to
    // kGuiItemStyleStoredKeyCount - 1, so a new stored property has to lie in that range.
    for (uint32_t row = 0; row < vek::kGuiItemStyleStoredKeyCount; ++row) {
        if (!readGuiItemStyleProperty(p_deserializer, vek_getGuiItemStyleKeyName(row), keys[row],
                          vek_getGuiItemStyleMember(p_set, keys[row]))) {
            return 0;
        }
    }
    return 1;
}

bool_t vek_applyGuiItemStyleProperties(const vek::GuiItemStyleSet& p_set, vek::ISerializer* p_serializer,
                                       bool_t p_firstPass, bool_t p_header, bool_t& p_flag)
{
    const vek::GuiItemStyleKey* keys = vek_getGuiItemStyleKeys();
    for (uint32_t row = 0; row < vek::kGuiItemStyleStoredKeyCount; ++row) {
        const vek::String& key = vek_getGuiItemStyleKeyName(row);
        const void* member = vek_getGuiItemStyleMember(p_set, keys[row]);
        // p_header is tested first, so p_firstPass has no effect on declarations. For values, a
        // text encoding with p_firstPass 1 goes through every row writing nothing and still
        // returns 1, while a binary one writes all of them in that pass.
        if (p_header) {
            if (!declareGuiItemStyleProperty(p_serializer, key, keys[row], member, p_flag)) {
                return 0;
            }
        } else if (!p_firstPass || p_serializer->isBinaryFormat()) {
            if (!writeGuiItemStyleProperty(p_serializer, key, keys[row], member)) {
                return 0;
            }
        }
    }
    return 1;
}

bool_t vek_writeGuiColorValue(vek::ISerializer* p_serializer, const vek::GuiColor& p_color)
{
    // Only needed as an argument; the flag does not reach the caller.
    bool_t flag = 0;
    const bool_t written = p_color.writeSerialized(p_serializer, 0, flag);
    p_serializer->endWriteSingleVariable();
    return written;
}

bool_t vek_writeResourceIDValue(vek::ISerializer* p_serializer, const vek::ResourceID& p_resource)
{
    // The ResourceID writer is not const.
    vek::ResourceID resource(p_resource);
    // As with the colour, the flag is local and the result waits until the value has been ended.
    bool_t flag = 0;
    const bool_t written = resource.writeSerialized(p_serializer, 0, flag);
    p_serializer->endWriteSingleVariable();
    return written;
}

bool_t vek_readGuiColorValue(vek::IDeserializer* p_deserializer, const vek::String& p_name, bool_t& p_exists,
                             vek::GuiColor& p_color)
{
    // A local flag keeps p_exists as the caller had it when beginning the value or reading its
    // members fails.
    bool_t exists = 0;
    if (!p_deserializer->beginReadSingleVariable(p_name, exists)) {
        return 0;
    }
    // An absent value is a success and returns without the matching end call; only a value that
    // was found is ended below.
    if (!exists) {
        p_exists = 0;
        return 1;
    }
    if (!p_color.readSerialized(p_deserializer)) {
        return 0;
    }
    p_deserializer->endReadSingleVariable();
    p_exists = 1;
    return 1;
}
