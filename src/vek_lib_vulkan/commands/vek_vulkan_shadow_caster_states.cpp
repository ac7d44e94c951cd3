/*
 * Reduces a list of 3D draw records to the values that decide its shadows, so that two such lists
 * can be compared. rebuild walks the records in order, passes over those that cast nothing and
 * writes one state for each other draw. The first draw it cannot describe ends the walk with the
 * list marked invalid. operator== then compares two results state by state.
 */
#include "vek_lib_vulkan/device/vek_vulkan_shadow_caster_states.h"

#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_device_draw_commands.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_index_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_vertex_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_3d_commands.h"

namespace vek {

void ShadowCasterStates::rebuild(const List<DeviceDraw3DCommand*>& p_drawCommands, bool_t p_enabled)
{
    m_states.clear();
    // Cleared before anything else, so every early return leaves the list invalid; only a walk
    // that reaches the end sets it to 1.
    m_valid = 0;
    if (!p_enabled) {
        return;
    }
    // Sized once for every record, cut to the states written at each end.
    if (!m_states.resize(p_drawCommands.getSize())) {
        return;
    }
    // Counts the states written so far. Five records with one depth clear and one blended draw end
    // with count 3, and the array is cut from five slots to three.
    size_t count = 0;
    // Draws in a row mostly share their buffers: each is looked up once.
    const IDeviceVertexBuffer* lastVertexBuffer = nullptr;
    const VulkanVertexBuffer* vertexBuffer = nullptr;
    const IDeviceIndexBuffer* lastIndexBuffer = nullptr;
    const VulkanIndexBuffer* indexBuffer = nullptr;
    for (auto it = p_drawCommands.begin(); it != p_drawCommands.end(); ++it) {
        if (*it == nullptr || (*it)->getID() != VEK_DEVICE_DRAW_3D_VERTEX_BUFFER) {
            continue;
        }
        const VulkanDraw3DVertexBufferCommand* draw = dynamic_cast<const VulkanDraw3DVertexBufferCommand*>(*it);
        if (draw == nullptr) {
            // A vertex-buffer draw of another device cannot be described.
            m_states.resize(count);
            return;
        }
        // Tested before the material, so a draw that is in no shadow view cannot make the list
        // invalid.
        if (draw->m_shadowMask == 0) {
            continue;
        }
        IMaterialGraphicsAttribute* attribute = draw->m_materialGraphicsAttribute;
        IDeviceMaterial* deviceMaterial = attribute != nullptr ? attribute->getMutableDeviceMaterial(0) : nullptr;
        IMaterial* material = deviceMaterial != nullptr ? deviceMaterial->getMaterial(0) : nullptr;
        // Without a material the alpha mode is unknown, so whether the draw casts a shadow cannot
        // be decided.
        if (material == nullptr) {
            m_states.resize(count);
            return;
        }
        const AlphaModeEnum alphaMode = material->getAlphaMode();
        if (alphaMode == VEK_ALPHA_MODE_BLEND) {
            // Blended draws cast no shadow.
            continue;
        }
        // Comes after the blend test, so a blended draw without bounds is still just passed over.
        // The state records nothing of the material, so only opaque draws are fully described by
        // it.
        if (!draw->m_hasBounds || alphaMode != VEK_ALPHA_MODE_OPAQUE) {
            m_states.resize(count);
            return;
        }
        // The null test makes the first draw do its lookup even if its buffer pointer equals the
        // initial null.
        if (draw->m_vertexBuffer != lastVertexBuffer || vertexBuffer == nullptr) {
            lastVertexBuffer = draw->m_vertexBuffer;
            vertexBuffer = vek_classObjectOf<VulkanVertexBuffer>(draw->m_vertexBuffer);
        }
        if (draw->m_indexBuffer != lastIndexBuffer || indexBuffer == nullptr) {
            lastIndexBuffer = draw->m_indexBuffer;
            indexBuffer = vek_classObjectOf<VulkanIndexBuffer>(draw->m_indexBuffer);
        }
        // A stamp of 0 counts as no stamp: such a buffer cannot be compared, so the list is given
        // up.
        if (vertexBuffer == nullptr || indexBuffer == nullptr || vertexBuffer->m_updateStamp == 0 ||
            indexBuffer->m_updateStamp == 0) {
            m_states.resize(count);
            return;
        }
        ShadowCasterState& state = m_states.m_data[count++];
        // Reset first, because the transform is written only for draws that have one and the slot
        // may still hold an older state.
        state = ShadowCasterState();
        if (draw->m_hasTransform) {
            state.m_transform = draw->m_transform;
        }
        state.m_vertexBufferStamp = vertexBuffer->m_updateStamp;
        state.m_indexBufferStamp = indexBuffer->m_updateStamp;
        state.m_firstIndex = draw->m_firstIndex;
        state.m_indexCount = draw->m_indexCount;
        state.m_shadowMask = uint32_t(draw->m_shadowMask);
    }
    m_states.resize(count);
    m_valid = 1;
}

// Order counts: the same states in another order are unequal. m_valid is not compared, so callers
// must check it on both sides themselves.
bool_t ShadowCasterStates::operator==(const ShadowCasterStates& p_other) const
{
    if (m_states.getSize() != p_other.m_states.getSize()) {
        return 0;
    }
    for (size_t i = 0; i < m_states.getSize(); ++i) {
        if (m_states.m_data[i] != p_other.m_states.m_data[i]) {
            return 0;
        }
    }
    return 1;
}

}  // namespace vek
