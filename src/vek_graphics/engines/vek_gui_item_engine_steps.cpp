/*
 * Helpers for putting an image on a drawing attribute, measuring it and shifting a matrix. An
 * image is a GUID plus a sub-image ID, written to slot 0 of two separate slot arrays. The extents
 * query works from the attribute rather than from an image ID, so the image has to be set before
 * it is measured.
 */
#include "vek_graphics/engines/vek_gui_item_engine_steps.h"

#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

bool_t vek_hasGuiItemImage(const vek::ResourceID& p_image)
{
    return p_image.m_guid != GUID_t{};
}

void vek_setGuiItemAttributeImage(vek::IDrawingAttribute* p_attribute, const vek::ResourceID& p_image)
{
    const vek::Array<vek::ObjectGUIDReference>& textures = p_attribute->getTextureSlots();
    // The size test comes first because an attribute without texture slots has no element 0 to
    // read.
    if (textures.getSize() == 0 || textures.m_data[0].getGUID() != p_image.m_guid) {
        vek::ObjectGUIDReference reference;
        reference.setGUID(p_image.m_guid);
        p_attribute->setTextureSlot(0, reference);
    }
    const vek::Array<uint32_t>& subImages = p_attribute->getSubImageIDSlots();
    // Compared apart from the GUID: going from sub-image 1 to 2 of the same resource writes just
    // this slot.
    if (subImages.getSize() == 0 || subImages.m_data[0] != p_image.m_subDataID) {
        p_attribute->setSubImageIDSlot(0, p_image.m_subDataID);
    }
}

bool_t vek_getGuiItemImageRect(vek::IGraphicsContext* p_context, vek::IDrawingAttribute* p_attribute,
                               vek::Rect<float>& p_rect)
{
    if (p_context == nullptr || p_attribute == nullptr) {
        return 0;
    }
    vek::RectSize<float> extents(0.0f, 0.0f);
    bool_t found = 0;
    // The call can succeed and still report no image through found, so both must hold.
    if (!p_context->calculateImageExtents(p_attribute, extents, found, nullptr) || !found) {
        return 0;
    }
    const float width = extents.width;
    const float height = extents.height;
    // The negated comparisons also reject NaN, which a test for <= 0.0f would let through.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        return 0;
    }
    p_rect = vek::Rect<float>(0.0f, 0.0f, width, height);
    return 1;
}

vek::IDrawingAttribute* vek_getGuiItemDrawingAttribute(vek::IGraphicsAttribute* p_attribute)
{
    if (p_attribute == nullptr || !p_attribute->findClassGUID(vek::IDrawingAttribute::getClassGUIDStatic())) {
        return nullptr;
    }
    // The cast can still give null after the GUID matched, so callers must test the result.
    return dynamic_cast<vek::IDrawingAttribute*>(p_attribute);
}

vek::Matrix3x3<float> vek_translateGuiItemMatrix(const vek::Matrix3x3<float>& p_matrix, float p_x, float p_y)
{
    vek::Matrix3x3<float> moved = p_matrix;
    moved.translate(vek::Vector2<float>(p_x, p_y));
    return moved;
}
