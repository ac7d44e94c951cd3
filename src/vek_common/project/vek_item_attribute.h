// How an item is drawn: text colour and font, a background and an icon, each
// made of a colour and/or a "Textures" image.
#ifndef VEK_COMMON_PROJECT_VEK_ITEM_ATTRIBUTE_H
#define VEK_COMMON_PROJECT_VEK_ITEM_ATTRIBUTE_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/project/vek_project_enums.h"
#include "vek_common/project/vek_project_type_names.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

namespace vek {

class VariableReference;

class ItemAttribute : public RefCountedData {
public:
    ItemAttribute();
    ItemAttribute(const ItemAttribute& p_src);
    ItemAttribute& operator=(const ItemAttribute& p_src);
    ~ItemAttribute() override;

    // A new attribute equal to this one, count 0.
    ItemAttribute* clone() const override;

    // Back to the default state.
    virtual void clear();
    virtual const String& getTypeName() const { return getClassNameStatic(); }
    // "textColor", "backgroundColor", "iconColor" (COLOR_RGBA_FLOAT, or the
    // colour's own lookup of the rest), "textFont" (only with a rest: the
    // font's lookup), "backgroundImageID", "iconImageID" (only with a rest:
    // the ResourceID lookup), "backgroundType", "iconType" (INT32, whatever
    // the rest). The caller deletes the reference; null for anything else.
    virtual VariableReference* getVariableReferenceByPath(const String& p_path);
    // ("Textures", GUID) for each image whose GUID is not zero; the flag is unused.
    virtual void collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const;
    // Nothing: the attribute owns no GUID of its own.
    virtual void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const;
    // Replaces each non-zero image GUID found as a key; sub-data ids are kept.
    virtual void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids);
    // The eight members are elements: a text encoding writes nothing in its
    // first pass. An absent type reads as NONE; other absent members keep
    // their values. False at the first failing step.
    virtual bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const;

    virtual const ColorRGBA<float>& getTextColor() const { return m_textColor; }
    virtual ColorRGBA<float>& getTextColor() { return m_textColor; }
    virtual void setTextColor(const ColorRGBA<float>& p_color) { m_textColor = p_color; }
    virtual const FontDescription& getTextFont() const { return m_textFont; }
    virtual FontDescription& getTextFont() { return m_textFont; }
    virtual void setTextFont(const FontDescription& p_font) { m_textFont = p_font; }
    virtual const ColorRGBA<float>& getBackgroundColor() const { return m_backgroundColor; }
    virtual ColorRGBA<float>& getBackgroundColor() { return m_backgroundColor; }
    virtual void setBackgroundColor(const ColorRGBA<float>& p_color) { m_backgroundColor = p_color; }
    virtual const GUID_t& getBackgroundImageGUID() const { return m_backgroundImageID.m_guid; }
    virtual void setBackgroundImageGUID(const GUID_t& p_guid) { m_backgroundImageID.m_guid = p_guid; }
    virtual uint32_t getBackgroundSubImageID() const { return m_backgroundImageID.m_subDataID; }
    virtual void setBackgroundSubImageID(uint32_t p_id) { m_backgroundImageID.m_subDataID = p_id; }
    virtual int32_t getBackgroundType() const { return m_backgroundType; }
    // Stored unchecked.
    virtual void setBackgroundType(int32_t p_type) { m_backgroundType = p_type; }
    virtual const ColorRGBA<float>& getIconColor() const { return m_iconColor; }
    virtual ColorRGBA<float>& getIconColor() { return m_iconColor; }
    virtual void setIconColor(const ColorRGBA<float>& p_color) { m_iconColor = p_color; }
    virtual const GUID_t& getIconImageGUID() const { return m_iconImageID.m_guid; }
    virtual void setIconImageGUID(const GUID_t& p_guid) { m_iconImageID.m_guid = p_guid; }
    virtual uint32_t getIconSubImageID() const { return m_iconImageID.m_subDataID; }
    virtual void setIconSubImageID(uint32_t p_id) { m_iconImageID.m_subDataID = p_id; }
    virtual int32_t getIconType() const { return m_iconType; }
    virtual void setIconType(int32_t p_type) { m_iconType = p_type; }

    // Both types NONE.
    void init_This();
    // The colours and the font to their defaults, both image ids cleared.
    void release_This();
    void copy_This(const ItemAttribute& p_src);
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_flag) const;

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const ItemAttribute*>(nullptr));
    }

private:
    ColorRGBA<float> m_textColor;
    FontDescription m_textFont;
    ColorRGBA<float> m_backgroundColor;
    ResourceID m_backgroundImageID;
    int32_t m_backgroundType;
    ColorRGBA<float> m_iconColor;
    ResourceID m_iconImageID;
    int32_t m_iconType;
};

}  // namespace vek

#endif
