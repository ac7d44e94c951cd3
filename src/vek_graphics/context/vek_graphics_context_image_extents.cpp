// The size of the image that a drawing attribute's material shows: the first
// image-texture node with an available texture decides.
#include "vek_graphics/context/vek_graphics_context.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_node.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"

namespace vek {

namespace {

// Marks an input that is not bound to an attribute slot, and also serves as the "no sub-image"
// result of imageExtentsSubImage.
constexpr uint32_t kImageExtentsNoSlot = 0xFFFFFFFEu;

// The texture of an image-texture node, from the node itself or from the
// attribute's texture slot; null skips the node (p_missing set when the
// reference is not resolved).
IImageTexture2D* imageExtentsNodeTexture(IDrawingAttribute* p_attribute, const IImageTexture2DMaterialNode* p_node,
                                         bool_t* p_missing)
{
    const SamplerControl<ObjectGUIDReference>& input = p_node->getTexture();
    const ObjectGUIDReference* reference = &input.staticValue;
    // A bound input takes its texture from the attribute, so one material can show different
    // images; the node's static value is then ignored.
    if (input.attributeSlot != kImageExtentsNoSlot) {
        const Array<ObjectGUIDReference>& slots = p_attribute->getTextureSlots();
        // A slot number beyond the attribute's array skips the node without reporting anything as
        // missing.
        if (input.attributeSlot >= slots.m_size) {
            return nullptr;
        }
        reference = &slots.m_data[input.attributeSlot];
    }
    // A reference that still carries a GUID, or has no object, counts as unresolved.
    if (reference->isGUIDSet() || reference->getObject() == nullptr) {
        if (p_missing != nullptr) {
            *p_missing = 1;
        }
        return nullptr;
    }
    // Null when the object is of another type; the caller then moves on to the next node.
    return dynamic_cast<IImageTexture2D*>(reference->getObject());
}

// The sub-image index of the node: its own value or the attribute's slot;
// kImageExtentsNoSlot when there is none.
uint32_t imageExtentsSubImage(IDrawingAttribute* p_attribute, const IImageTexture2DMaterialNode* p_node)
{
    const SamplerControl<uint32_t>& input = p_node->getSubImageID();
    if (input.attributeSlot == kImageExtentsNoSlot) {
        return input.staticValue;
    }
    const Array<uint32_t>& slots = p_attribute->getSubImageIDSlots();
    // An absent array or a slot past its end gives no sub-image, and the caller then keeps the
    // full texture size.
    if (slots.m_data == nullptr || input.attributeSlot >= slots.m_size) {
        return kImageExtentsNoSlot;
    }
    return slots.m_data[input.attributeSlot];
}

}  // namespace

// Returns 0 only when the call is not allowed in the current state. Otherwise it returns 1, and
// p_found tells whether p_extents was written; with p_found 0 the extents keep their previous
// contents. p_missing may be null. It is only ever set to 1 and never cleared, so the caller has
// to initialize it.
bool_t GraphicsContext::calculateImageExtents(IDrawingAttribute* p_attribute, RectSize<float>& p_extents,
                                              bool_t& p_found, bool_t* p_missing)
{
    if (!checkInitialized(__PRETTY_FUNCTION__) ||
        !checkOutsideFrame(__PRETTY_FUNCTION__, "Unable to calculate image extents during frame rendering")) {
        p_found = 0;
        return 0;
    }
    p_found = 0;
    // No attribute is a valid question with the answer "no image", not a failure.
    if (p_attribute == nullptr) {
        return 1;
    }
    const GUIDReference<IMaterial>& materialReference = p_attribute->getMaterial();
    IObject* materialObject = materialReference.getObject();
    // An unresolved material is reported as missing, which lets the caller tell it from a material
    // without images.
    if (materialReference.isGUIDSet() || materialObject == nullptr) {
        if (p_missing != nullptr) {
            *p_missing = 1;
        }
        return 1;
    }
    VEK_ASSERT(materialObject->findClassGUID(IMaterial::getClassGUIDStatic()));
    const IMaterial* material = dynamic_cast<const IMaterial*>(materialObject);
    const IHashMapOfObjects<GUID_t>* nodes = material != nullptr ? material->getNodes() : nullptr;
    if (nodes == nullptr) {
        if (p_missing != nullptr) {
            *p_missing = 1;
        }
        return 1;
    }
    // Nodes are visited in the map's order and the first usable texture ends the search. An
    // earlier node may already have set p_missing, so p_missing and p_found can both be 1.
    for (IHashMapOfObjects<GUID_t>::const_iterator it = nodes->begin(); it != nodes->end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        VEK_ASSERT(it->m_second->findClassGUID(IMaterialNode::getClassGUIDStatic()));
        const IImageTexture2DMaterialNode* node = dynamic_cast<const IImageTexture2DMaterialNode*>(it->m_second);
        if (node == nullptr) {
            continue;
        }
        IImageTexture2D* texture = imageExtentsNodeTexture(p_attribute, node, p_missing);
        if (texture == nullptr) {
            continue;
        }
        float width = static_cast<float>(texture->getWidth());
        float height = static_cast<float>(texture->getHeight());
        // With an atlas, the size is that of the chosen sub-image. For a 512x512 texture with four
        // rectangles, sub-image 2 of 64x32 gives 64x32, while sub-image 9 is out of range and
        // leaves 512x512.
        const Array<Rect<int>>* atlasRects = texture->getTextureAtlasRects();
        if (atlasRects != nullptr) {
            uint32_t subImage = imageExtentsSubImage(p_attribute, node);
            if (subImage != kImageExtentsNoSlot && subImage < atlasRects->m_size) {
                width = static_cast<float>(atlasRects->m_data[subImage].width);
                height = static_cast<float>(atlasRects->m_data[subImage].height);
            }
        }
        p_extents.width = width;
        p_extents.height = height;
        p_found = 1;
        return 1;
    }
    return 1;
}

}  // namespace vek
