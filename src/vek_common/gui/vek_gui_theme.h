// The 68 colours that give the GUI colour roles their values.
#ifndef VEK_COMMON_GUI_VEK_GUI_THEME_H
#define VEK_COMMON_GUI_VEK_GUI_THEME_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/gui/vek_gui_color_type_enum.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {
class GuiTheme;
}

// "GuiTheme".
const vek::String& vek_getVariableTypeName(const vek::GuiTheme*);

namespace vek {

// One entry per GuiColorTypeEnum value; entry 0 is filled but never chosen
// by a GuiColor. The variant is not kept.
class GuiTheme {
public:
    // Variants: 0 dark (also every value other than 1 to 4), 1 grey dark,
    // 2 grey light, 3 light, 4 green dark.
    explicit GuiTheme(uint32_t p_variant);

    // Entry p_index, entry 0 for 68 and above.
    const ColorRGBA<float>& getColor(uint32_t p_index) const
    {
        return m_colors[p_index < kGuiColorTypeCount ? p_index : 0];
    }
    // Sets entries 1 to 67; false (nothing changed) for 0 and 68 and above.
    bool_t setColor(uint32_t p_index, const ColorRGBA<float>& p_color);

    // The members "CANVAS" to "PROGRESS_TEXT", each a "ColorRGBA{float}"
    // structure; an absent member keeps its entry. False at the first failure.
    bool_t readSerialized(IDeserializer* p_deserializer);
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const;

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const GuiTheme*>(nullptr)); }

private:
    ColorRGBA<float> m_colors[kGuiColorTypeCount];
};

}  // namespace vek

#endif
