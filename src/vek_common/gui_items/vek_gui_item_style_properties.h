// The stored properties of a GUI item style set: its persistent members as
// named values inside the structure of the element that holds the set, and
// the single-value steps for its colours and state images.
#ifndef VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_STYLE_PROPERTIES_H
#define VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_STYLE_PROPERTIES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

// Reads every stored property of p_set, in storing order, from a
// deserializer positioned inside the holder's structure. A key the stream
// lacks leaves its member as it is. False at the first read that fails (a
// value that cannot be read, an enumeration name not known, a colour whose
// theme slot is 68 or more); the members read before it keep their new
// values. Nothing is logged here.
bool_t vek_readGuiItemStyleProperties(vek::GuiItemStyleSet& p_set, vek::IDeserializer* p_deserializer);

// Writes every stored property of p_set in storing order: with p_header
// their declarations (structures by their type names "GuiColor",
// "ResourceID", "FontDescription"); otherwise their values, in the second
// of the two passes of a text encoding (p_firstPass 0) and in the only pass
// of a binary one. False at the first operation that fails.
bool_t vek_applyGuiItemStyleProperties(const vek::GuiItemStyleSet& p_set, vek::ISerializer* p_serializer,
                                       bool_t p_firstPass, bool_t p_header, bool_t& p_flag);

// The members of p_color into the single value the caller has begun, which
// is then ended whatever happened; true when the members were written.
bool_t vek_writeGuiColorValue(vek::ISerializer* p_serializer, const vek::GuiColor& p_color);
// The same for a state image's ResourceID.
bool_t vek_writeResourceIDValue(vek::ISerializer* p_serializer, const vek::ResourceID& p_resource);

// Reads the colour stored as the single value p_name. False when the value
// cannot be begun, or when its members cannot be read (the value is then
// left open). An absent value gives true with p_exists 0 and p_color
// untouched; otherwise the value is ended, p_exists is 1 and the result true.
bool_t vek_readGuiColorValue(vek::IDeserializer* p_deserializer, const vek::String& p_name, bool_t& p_exists,
                             vek::GuiColor& p_color);

#endif
