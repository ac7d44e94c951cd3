/*
 * Holds the look of an item (text colour and font, background and icon) and copies, stores, reads
 * and looks it up by path. The member enum ties this together: its values index the names and come
 * back from the path map, and writing and reading follow its order. release_This deals with the
 * nested members and init_This with the two types, so clearing runs both, and assignment clears
 * before it copies. The GUID methods that do work touch just the two image ids.
 */
#include "vek_common/project/vek_item_attribute.h"

#include "vek_common/math/vek_value_type.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/typeinfo/vek_name_index_map.h"
#include "vek_common/values/vek_variable_reference.h"

namespace {

// The order must be that of kItemAttributeNames, since a value is used directly as an index there
// and comes back from the path map.
enum ItemAttributeMember : uint32_t {
    ATTRIBUTE_TEXT_COLOR,
    ATTRIBUTE_TEXT_FONT,
    ATTRIBUTE_BACKGROUND_COLOR,
    ATTRIBUTE_BACKGROUND_IMAGE_ID,
    ATTRIBUTE_BACKGROUND_TYPE,
    ATTRIBUTE_ICON_COLOR,
    ATTRIBUTE_ICON_IMAGE_ID,
    ATTRIBUTE_ICON_TYPE,
    ITEM_ATTRIBUTE_MEMBER_COUNT
};

const char* const kItemAttributeNames[ITEM_ATTRIBUTE_MEMBER_COUNT] = {"textColor",         "textFont",       "backgroundColor",
                                                "backgroundImageID", "backgroundType", "iconColor",
                                                "iconImageID",       "iconType"};

const vek::String& itemAttributeMember(uint32_t p_index)
{
    // The entries are written out by hand: a member added to the enum needs one here too, or its
    // name would be a default-constructed String.
    static const vek::String s_names[ITEM_ATTRIBUTE_MEMBER_COUNT] = {
        vek::String(kItemAttributeNames[0]), vek::String(kItemAttributeNames[1]), vek::String(kItemAttributeNames[2]),
        vek::String(kItemAttributeNames[3]), vek::String(kItemAttributeNames[4]), vek::String(kItemAttributeNames[5]),
        vek::String(kItemAttributeNames[6]), vek::String(kItemAttributeNames[7])};
    return s_names[p_index];
}

const vek::String& texturesCategory()
{
    static const vek::String s_name("Textures");
    return s_name;
}

const GUID_t kZeroGUID = {};

// ResourceID writes through a non-const operation that changes nothing.
struct ResourceIDWriter {
    vek::ResourceID* m_id;
    // A const method can still call the non-const write, since m_id points to a non-const
    // ResourceID. The id is borrowed and must outlive the writer.
    bool_t writeSerialized(vek::ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        return m_id->writeSerialized(p_serializer, p_header, p_flag);
    }
};

// A type member: an element enumeration of 8 bits, by name in the text encodings.
bool_t writeType(vek::ISerializer* p_serializer, uint32_t p_member, int32_t p_type, bool_t p_firstPass,
                 bool_t p_header, bool_t& p_flag)
{
    // Just the low 8 bits are stored, so a type has to lie in 0 to 255 to come back unchanged; 258
    // would return as 2.
    const uint8_t bits = static_cast<uint8_t>(p_type);
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt8Variable(itemAttributeMember(p_member), bits, p_flag);
    }
    // Text encodings leave the type to the other pass, so it is not written twice; a binary format
    // writes it whichever pass is set.
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return p_serializer->writeSingleUInt8Variable(itemAttributeMember(p_member), bits, 0, 0,
                                                   &vek_getItemBackgroundTypeFromName);
}

// An absent type reads as 0 (NONE).
bool_t readType(vek::IDeserializer* p_deserializer, uint32_t p_member, int32_t& p_type)
{
    bool_t exists = 0;
    // The 0 set here is the default for an absent type. Reading into a local also bridges the 8
    // stored bits and the int32_t member, and leaves p_type as it was when the read fails.
    uint8_t bits = 0;
    if (!p_deserializer->readSingleUInt8Variable(itemAttributeMember(p_member), exists, bits,
                                                 &vek_getItemBackgroundTypeFromName)) {
        return 0;
    }
    p_type = bits;
    return 1;
}

}  // namespace

namespace vek {

ItemAttribute::ItemAttribute() { init_This(); }

// The base is default-constructed, not copied, so the copy does not take over p_src's reference
// count.
ItemAttribute::ItemAttribute(const ItemAttribute& p_src) : RefCountedData()
{
    init_This();
    copy_This(p_src);
}

ItemAttribute& ItemAttribute::operator=(const ItemAttribute& p_src)
{
    // Without this test, self-assignment would clear the object and lose its own values. The base
    // is not assigned, so the reference count stays with the object.
    if (this != &p_src) {
        clear();
        copy_This(p_src);
    }
    return *this;
}

ItemAttribute::~ItemAttribute() { release_This(); }

ItemAttribute* ItemAttribute::clone() const { return new ItemAttribute(*this); }

void ItemAttribute::clear()
{
    release_This();
    init_This();
}

void ItemAttribute::init_This()
{
    m_backgroundType = VEK_ITEM_BACKGROUND_TYPE_NONE;
    m_iconType = VEK_ITEM_BACKGROUND_TYPE_NONE;
}

void ItemAttribute::release_This()
{
    m_textColor.release_This();
    m_textFont.release_This();
    m_backgroundColor.release_This();
    m_backgroundImageID.clear();
    m_iconColor.release_This();
    m_iconImageID.clear();
}

void ItemAttribute::copy_This(const ItemAttribute& p_src)
{
    // Covers all eight members; the copy constructor, clone and assignment depend on it, so a new
    // member has to be added here.
    m_textColor = p_src.m_textColor;
    m_textFont = p_src.m_textFont;
    m_backgroundColor = p_src.m_backgroundColor;
    m_backgroundImageID = p_src.m_backgroundImageID;
    m_backgroundType = p_src.m_backgroundType;
    m_iconColor = p_src.m_iconColor;
    m_iconImageID = p_src.m_iconImageID;
    m_iconType = p_src.m_iconType;
}

VariableReference* ItemAttribute::getVariableReferenceByPath(const String& p_path)
{
    // Made on the first call and shared by all objects.
    static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(ITEM_ATTRIBUTE_MEMBER_COUNT, kItemAttributeNames);
    String rest;
    uint32_t arrayIndex = 0;
    const uint32_t index = vek_findMemberIndexByPath(p_path, *s_map, rest, arrayIndex);
    ColorRGBA<float>* const colors[3] = {&m_textColor, &m_backgroundColor, &m_iconColor};
    switch (index) {
    case ATTRIBUTE_TEXT_COLOR:
    case ATTRIBUTE_BACKGROUND_COLOR:
    case ATTRIBUTE_ICON_COLOR: {
        // Maps member numbers 0, 2 and 5 to slots 0, 1 and 2: "iconColor" is 5 and so picks
        // &m_iconColor.
        ColorRGBA<float>* color = colors[index == ATTRIBUTE_TEXT_COLOR ? 0 : index == ATTRIBUTE_BACKGROUND_COLOR ? 1 : 2];
        if (rest.isEmpty()) {
            return vek_createMemberReference(VEK_VARIABLE_COLOR_RGBA_FLOAT, color);
        }
        return color->getVariableReferenceByPath(rest);
    }
    case ATTRIBUTE_TEXT_FONT:
        // Unlike a colour, a font or image id has no reference as a whole, just for a path below
        // it.
        return rest.isEmpty() ? nullptr : m_textFont.getVariableReferenceByPath(rest);
    case ATTRIBUTE_BACKGROUND_IMAGE_ID:
        return rest.isEmpty() ? nullptr : m_backgroundImageID.getVariableReferenceByPath(rest);
    case ATTRIBUTE_ICON_IMAGE_ID:
        return rest.isEmpty() ? nullptr : m_iconImageID.getVariableReferenceByPath(rest);
    case ATTRIBUTE_BACKGROUND_TYPE:
        // INT32 because the member is an int32_t in memory; the 8 bits apply to the stored form.
        return vek_createMemberReference(VEK_VARIABLE_INT32, &m_backgroundType);
    case ATTRIBUTE_ICON_TYPE:
        return vek_createMemberReference(VEK_VARIABLE_INT32, &m_iconType);
    default:
        return nullptr;
    }
}

void ItemAttribute::collectResourceGUIDReferences(bool_t, HashMultiSet<String, GUID_t>& p_references) const
{
    for (const ResourceID* id : {&m_backgroundImageID, &m_iconImageID}) {
        // An id with a zero GUID is left out. An image used for both background and icon is
        // inserted twice, once per member.
        if (id->m_guid != kZeroGUID) {
            p_references.insert(texturesCategory(), id->m_guid, nullptr);
        }
    }
}

// Adds nothing to the list; the image ids are reported through collectResourceGUIDReferences.
void ItemAttribute::collectGUIDsWhereAvailable(bool_t, List<GUID_t>&) const {}

void ItemAttribute::replaceGUIDsWhereAvailable(bool_t, HashMap<GUID_t, GUID_t>& p_guids)
{
    for (ResourceID* id : {&m_backgroundImageID, &m_iconImageID}) {
        if (id->m_guid == kZeroGUID) {
            continue;
        }
        // One lookup per id, so chains are not followed: with A to B and B to C in the map, an id
        // A becomes B. A GUID without an entry stays as it is.
        const HashMap<GUID_t, GUID_t>::iterator found = p_guids.find(id->m_guid);
        if (found.m_entry != nullptr) {
            id->m_guid = found->m_second;
        }
    }
}

bool_t ItemAttribute::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t ItemAttribute::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                           bool_t& p_flag) const
{
    const String& colorType = ColorRGBA<float>::getClassNameStatic();
    const String& idType = ResourceID::getClassNameStatic();
    const ResourceIDWriter backgroundImage = {const_cast<ResourceID*>(&m_backgroundImageID)};
    const ResourceIDWriter iconImage = {const_cast<ResourceID*>(&m_iconImageID)};
    // The order is that of readSerialized_This; keep both in step. A failing field stops the
    // chain, so later ones are not written.
    return vek_writeNestedValueField(p_serializer, itemAttributeMember(ATTRIBUTE_TEXT_COLOR), colorType, m_textColor, p_firstPass,
                                     p_header, p_flag) &&
           vek_writeNestedValueField(p_serializer, itemAttributeMember(ATTRIBUTE_TEXT_FONT), FontDescription::getClassNameStatic(),
                                     m_textFont, p_firstPass, p_header, p_flag) &&
           vek_writeNestedValueField(p_serializer, itemAttributeMember(ATTRIBUTE_BACKGROUND_COLOR), colorType, m_backgroundColor,
                                     p_firstPass, p_header, p_flag) &&
           vek_writeNestedValueField(p_serializer, itemAttributeMember(ATTRIBUTE_BACKGROUND_IMAGE_ID), idType, backgroundImage,
                                     p_firstPass, p_header, p_flag) &&
           writeType(p_serializer, ATTRIBUTE_BACKGROUND_TYPE, m_backgroundType, p_firstPass, p_header, p_flag) &&
           vek_writeNestedValueField(p_serializer, itemAttributeMember(ATTRIBUTE_ICON_COLOR), colorType, m_iconColor, p_firstPass,
                                     p_header, p_flag) &&
           vek_writeNestedValueField(p_serializer, itemAttributeMember(ATTRIBUTE_ICON_IMAGE_ID), idType, iconImage, p_firstPass,
                                     p_header, p_flag) &&
           writeType(p_serializer, ATTRIBUTE_ICON_TYPE, m_iconType, p_firstPass, p_header, p_flag);
}

bool_t ItemAttribute::readSerialized_This(IDeserializer* p_deserializer)
{
    // Values go straight into the members, so after a failure those read earlier stay changed and
    // the later ones keep what they had.
    return vek_readNestedValueField(p_deserializer, itemAttributeMember(ATTRIBUTE_TEXT_COLOR), m_textColor) &&
           vek_readNestedValueField(p_deserializer, itemAttributeMember(ATTRIBUTE_TEXT_FONT), m_textFont) &&
           vek_readNestedValueField(p_deserializer, itemAttributeMember(ATTRIBUTE_BACKGROUND_COLOR), m_backgroundColor) &&
           vek_readNestedValueField(p_deserializer, itemAttributeMember(ATTRIBUTE_BACKGROUND_IMAGE_ID), m_backgroundImageID) &&
           readType(p_deserializer, ATTRIBUTE_BACKGROUND_TYPE, m_backgroundType) &&
           vek_readNestedValueField(p_deserializer, itemAttributeMember(ATTRIBUTE_ICON_COLOR), m_iconColor) &&
           vek_readNestedValueField(p_deserializer, itemAttributeMember(ATTRIBUTE_ICON_IMAGE_ID), m_iconImageID) &&
           readType(p_deserializer, ATTRIBUTE_ICON_TYPE, m_iconType);
}

}  // namespace vek
