// A GUI colour: a literal colour, or one of the 67 roles of a GuiTheme.
#ifndef VEK_COMMON_GUI_VEK_GUI_COLOR_H
#define VEK_COMMON_GUI_VEK_GUI_COLOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/gui/vek_gui_color_type_enum.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstdint>

namespace vek {

class GuiTheme;
class GuiColor;
class VariableReference;

}  // namespace vek

// Code 82 (GUI_COLOR) and its type name "GuiColor".
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::GuiColor*) { return vek::VEK_VARIABLE_GUI_COLOR; }
const vek::String& vek_getVariableTypeName(const vek::GuiColor*);

namespace vek {

// Plain value, no padding: the colour, then the type (0 literal, 1 to 67 a
// theme role; other values resolve as literal and cannot be written).
class GuiColor {
public:
    ColorRGBA<float> color;
    int32_t type;

    // Opaque black, type 0.
    GuiColor() : color(0, 0, 0, 1), type(0) {}
    // Opaque black with the given type.
    explicit GuiColor(int32_t p_type) : color(0, 0, 0, 1), type(p_type) {}
    GuiColor(float p_r, float p_g, float p_b, float p_a) : color(p_r, p_g, p_b, p_a), type(0) {}
    explicit GuiColor(const ColorRGBA<float>& p_color) : color(p_color), type(0) {}
    GuiColor(const GuiColor& p_src) = default;
    GuiColor& operator=(const GuiColor& p_src) = default;
    // The colour, type 0.
    GuiColor& operator=(const ColorRGBA<float>& p_color)
    {
        color = p_color;
        type = 0;
        return *this;
    }

    // Colour (0, 0, 0, 0), type 0.
    void clear()
    {
        color.release_This();
        type = 0;
    }
    void release_This() { clear(); }

    const ColorRGBA<float>& getColor() const { return color; }
    // The theme's entry for a type of 1 to 67, else the own colour.
    const ColorRGBA<float>& resolve(const GuiTheme& p_theme) const;
    // The same against a palette of kGuiColorTypeCount colours indexed by type.
    const ColorRGBA<float>& resolve(const ColorRGBA<float>* p_palette) const
    {
        if (type >= 1 && type < static_cast<int32_t>(kGuiColorTypeCount)) {
            return p_palette[type];
        }
        return color;
    }

    // Equal types and equal colours (the colour counts for roles too).
    bool_t operator==(const GuiColor& p_o) const { return type == p_o.type && color == p_o.color; }
    bool_t operator!=(const GuiColor& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const GuiColor*>(nullptr)); }

    // "color" (the whole colour, or with ".r" ... one component), "type"
    // (uint32, nothing after it), or a bare component "r", "g", "b", "a".
    // The caller deletes the reference; null for any other path.
    VariableReference* getVariableReferenceByPath(const String& p_path);

    // "color" as a nested structure when the data has it, then "type" by
    // name in the text encodings. False when a read fails or the type is
    // above 67; the type changes only on success.
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    // Header pass: the colour's structure and "color", then "type". Value
    // passes: "type" is an attribute member, "color" an element member. A
    // type outside 0 to 67 is refused with a warning (it could not be read
    // back).
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const;
};
static_assert(sizeof(GuiColor) == 20, "the colour, then the type, without padding");

}  // namespace vek

#endif
