/*
 * Copies a uniform buffer only if it holds a GUI colour, then puts a resolved RGBA value into the
 * copy for each one found.
 */
#include "vek_graphics/context/vek_uniform_buffer_gui_colors.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/values/vek_variable_value.h"

vek::IUniformBuffer* vek_resolveUniformBufferGuiColors(vek::IUniformBuffer* p_buffer,
                                                       const vek::ColorRGBA<float>* p_palette)
{
    // When both are null, the warning names the buffer.
    if (p_buffer == nullptr || p_palette == nullptr) {
        VEK_LOG_WARN("The argument %s is NULL. Unable to resolve GUI colors",
                     p_buffer == nullptr ? "buffer" : "palette");
        return nullptr;
    }
    vek::IUniformBuffer* clone = nullptr;
    const vek::Array<vek::VariableValue*>& uniforms = p_buffer->getUniforms();
    for (uint32_t i = 0; i < uniforms.getSize(); ++i) {
        const vek::VariableValue* value = uniforms.m_data[i];
        if (value == nullptr || value->getType() != vek::VEK_VARIABLE_GUI_COLOR) {
            continue;
        }
        // Cloning waits for the first GUI colour, so a buffer without one costs no copy and the
        // result stays null.
        if (clone == nullptr) {
            clone = dynamic_cast<vek::IUniformBuffer*>(p_buffer->clone());
            VEK_ASSERT(clone != NULL);
        }
        vek::VariableValue* resolved = new vek::VariableValue(vek::VEK_VARIABLE_COLOR_RGBA_FLOAT);
        resolved->setName(value->getName());
        resolved->setValueColorRGBAFloat(value->getValueGuiColor().resolve(p_palette));
        // The loop reads p_buffer, not the clone, so this insertion cannot disturb the iteration.
        clone->insertUniform(i, resolved);
    }
    return clone;
}
