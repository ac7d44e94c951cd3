// The 3D graphics engine's pass over its flat draw records: the draws of the
// last pass through the elements again, for records whose watched objects
// raised no change; the other records through their elements.
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/engines/vek_graphics_engine_3d.h"

namespace vek {

// What updateMaterialAssociatedToAttribute reads of the attribute next
// frame, with nothing changed: the held textures of the slots and the held
// material, polled. Resolutions by GUID, dynamic resources and uniforms
// with a GUI colour do more than read: such a record is refused.
bool GraphicsEngine3D::captureAttribute(IMeshGraphicsAttribute* p_attribute, IUniformBuffer** p_uniforms)
{
    // The true flag marks the attribute as an owner of polled objects: when it raises, findChanged
    // sets m_polledRaised, and the textures and materials that only its records read are left out
    // of the polls.
    m_flatRecords.watch(p_attribute, true);
    const Array<ObjectGUIDReference>& slots = p_attribute->getTextureSlots();
    for (size_t slot = 0; slot < slots.getSize(); ++slot) {
        const ObjectGUIDReference& reference = slots.m_data[slot];
        IObject* held = reference.getObject();
        if (reference.isGUIDSet() || held == nullptr || m_dynamicResourceCasts.cast(held) != nullptr) {
            return false;
        }
        m_flatRecords.checkTexture(held);
    }
    const GUIDReference<IMaterial>& reference = p_attribute->getMaterial();
    IObject* held = reference.getObject();
    IMaterial* material = m_materialCasts.cast(held);
    if (reference.isGUIDSet() || material == nullptr || m_dynamicResourceCasts.cast(held) != nullptr) {
        return false;
    }
    // The device may be null here. The pair is noted before the null test, so flatMaterialsCurrent
    // still polls the material's flag and leaves out the device and texture tests for it.
    IDeviceMaterial* device = p_attribute->getMutableDeviceMaterial(0);
    m_flatRecords.checkMaterial(device, material);
    IUniformBuffer* uniforms = p_attribute->getMutableMaterialUniforms(0);
    // An attribute without a device material or uniforms is still accepted, but p_uniforms is not
    // written, so the caller finds there whatever it put in.
    if (device == nullptr || uniforms == nullptr) {
        return true;
    }
    const Array<VariableValue*>& values = uniforms->getUniforms();
    for (size_t index = 0; index < values.getSize(); ++index) {
        if (values.m_data[index] != nullptr && values.m_data[index]->getType() == VEK_VARIABLE_GUI_COLOR) {
            return false;
        }
    }
    *p_uniforms = uniforms;
    return true;
}

// Gives up at the first texture or material that differs. Materials are marked in
// m_checkedMaterials only after all of them passed, so a false result leaves that set as it was
// for the pass through the elements.
bool GraphicsEngine3D::flatMaterialsCurrent()
{
    const Array<IObject*>& textures = m_flatRecords.getTextures();
    for (size_t index = 0; index < textures.getSize(); ++index) {
        if (textures.m_data[index]->isChanged() || textures.m_data[index]->isFlagged()) {
            return false;
        }
    }
    const Array<Pair<IDeviceMaterial*, IMaterial*>>& materials = m_flatRecords.getMaterials();
    for (size_t index = 0; index < materials.getSize(); ++index) {
        IDeviceMaterial* device = materials.m_data[index].m_first;
        IMaterial* material = materials.m_data[index].m_second;
        if (material->isFlagged() || (device != nullptr && device->isChanged())) {
            return false;
        }
        // One material with two device materials is two entries here. Both are tested, since the
        // marking waits for the second loop.
        if (device != nullptr && !m_checkedMaterials.contains(static_cast<IObject*>(material)) &&
            isMaterialTextureChanged(material, nullptr)) {
            return false;
        }
    }
    // As the first attribute of each material marks it on the elements' pass.
    for (size_t index = 0; index < materials.getSize(); ++index) {
        if (materials.m_data[index].m_first != nullptr) {
            m_checkedMaterials.pushBack(static_cast<IObject*>(materials.m_data[index].m_second));
        }
    }
    return true;
}

// Needs p_records to match the flat records index by index, which isDrawable establishes along
// with the changed list. Matrices, clear rectangles and the visibility of posed records come from
// p_records, so they may differ from the captured frame without a redo.
void GraphicsEngine3D::drawFlatRecords(const Array<UnfoldedElement3DMetadata<float>>& p_records)
{
    const UnfoldedElement3DMetadata<float>* records =
        const_cast<Array<UnfoldedElement3DMetadata<float>>&>(p_records).getData();
    const FlatRecord3D* flat = m_flatRecords.getRecords().m_data;
    const FlatDraw3D* draws = m_flatRecords.getDraws().m_data;
    const size_t count = m_flatRecords.getRecords().getSize();
    // The records whose watched objects changed, redone at their place.
    const Array<uint32_t>& changed = m_flatRecords.getChanged();
    size_t nextChanged = 0;
    const size_t changedCount = changed.getSize();
    // The changed list is ascending, so one cursor is enough, and count stands for no more redos
    // because index never reaches it. With 6 records and changed records 2 and 5, redo goes 2, 5,
    // 6.
    size_t redo = changedCount != 0 ? changed.m_data[0] : count;
    IGraphicsContext* context = m_graphicsContext;
    for (size_t index = 0; index < count; ++index) {
        const UnfoldedElement3DMetadata<float>& record = records[index];
        if (index == redo) {
            m_flatRecords.beginRedo(record);
            if (record.m_kind <= VEK_UNFOLDED_3D_LOOP_COPY) {
                drawElement(record.m_element, record, record.m_parent);
            }
            m_flatRecords.endRedo(index);
            // endRedo replaces a range in the draw list, which may move its storage, so the
            // pointer is read again. The flat pointer stays good because endRedo overwrites the
            // record in place.
            draws = m_flatRecords.getDraws().m_data;
            redo = ++nextChanged < changedCount ? changed.m_data[nextChanged] : count;
            continue;
        }
        const FlatRecord3D& entry = flat[index];
        if (entry.m_drawn == 0) {
            continue;
        }
        if (entry.m_flat == 0) {
            drawElement(record.m_element, record, record.m_parent);
            continue;
        }
        // A posed record follows this frame's visibility; the others use the one kept in their
        // flat record.
        if ((entry.m_posed != 0 ? record.m_visible : entry.m_visible) == 0) {
            continue;
        }
        const FlatDraw3D* draw = draws + entry.m_draws.m_first;
        for (uint32_t k = 0; k < entry.m_draws.m_count; ++k, ++draw) {
            context->cmdDraw3DVertexBuffer(draw->m_vertexBuffer, draw->m_indexBuffer, 0, draw->m_indexCount,
                                           &record.m_matrix, draw->m_attribute, nullptr, nullptr, draw->m_bounds);
            if (record.m_clearDepthBuffer) {
                context->cmdDraw3DClearDepthBuffer(record.m_clearDepthRect, 1.0f);
            }
        }
    }
    m_flatRecords.noteDrawn();
}

}  // namespace vek
