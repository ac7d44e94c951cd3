/*
 * Rebuilds a device material's tables from the image texture nodes its material has gathered. Each
 * node is turned into a texture source, a pair of static texture and attribute slot of which only
 * one half is in use. A new source gets the next index, and that number is the key for its device
 * texture and sampler controls. The tables are emptied before the nodes are read, so nothing of an
 * earlier fill remains.
 */
#include "vek_graphics/materials/vek_device_material_fill.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_i_texture.h"

namespace vek {

namespace {

// The image texture node p_item is, or null: only objects of exactly that
// class count.
IImageTexture2DMaterialNode* vek_deviceMaterialFillImageNode(IObject* p_item)
{
    if (p_item == nullptr || p_item->getClassGUID() != VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID) {
        return nullptr;
    }
    IImageTexture2DMaterialNode* node = dynamic_cast<IImageTexture2DMaterialNode*>(p_item);
    if (node == nullptr) {
        node = dynamic_cast<IImageTexture2DMaterialNode*>(
            p_item->queryInterface(VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID));
    }
    return node;
}

// The node's texture source and, for a static one, its device texture.
// False when the node gets no index of its own.
bool_t vek_deviceMaterialFillSource(const IImageTexture2DMaterialNode* p_node,
                                    const IHashMapOfObjects<IObject*>* p_deviceTextures,
                                    DeviceMaterialTextureSource& p_source, IObject*& p_deviceTexture)
{
    const SamplerControl<ObjectGUIDReference>& texture = p_node->getTexture();
    p_deviceTexture = nullptr;
    // A slot takes precedence: the static texture is then not looked at, and slot 3 gives the
    // source (null, 3) for every node that uses it.
    if (texture.attributeSlot != SamplerControl<ObjectGUIDReference>::kNoSlot) {
        p_source = DeviceMaterialTextureSource(nullptr, texture.attributeSlot);
        return 1;
    }
    IObject* object = texture.staticValue.getObject();
    if (object == nullptr) {
        return 0;
    }
    // The lookup goes by object pointer and comes before the cast, so a texture without a device
    // texture is skipped silently; the warning below is for a key of the map that is no texture.
    IHashMapOfObjects<IObject*>::const_iterator found = p_deviceTextures->find(object);
    if (found == p_deviceTextures->end()) {
        return 0;
    }
    ITexture* key = dynamic_cast<ITexture*>(object);
    if (key == nullptr) {
        VEK_LOG_WARN("Image texture node refers to an object that is not a texture, node skipped");
        return 0;
    }
    p_source = DeviceMaterialTextureSource(key, SamplerControl<ObjectGUIDReference>::kNoSlot);
    p_deviceTexture = found->m_second;
    return 1;
}

}  // namespace

bool_t vek_fillDeviceMaterial(IDeviceMaterial* p_deviceMaterial, const IMaterial* p_material,
                              const IHashMapOfObjects<IObject*>* p_deviceTextures, uint32_t p_maxIndices)
{
    if (p_deviceMaterial == nullptr || p_material == nullptr) {
        VEK_LOG_WARN("Device material or material is NULL. Unable to fill device material");
        return 0;
    }
    // The table is fetched again only when a static source turns up, so readers must expect it to
    // be null, as vek_collectDeviceMaterialSamplers does.
    p_deviceMaterial->setImageTextures(nullptr);
    DeviceMaterialIndexMap& indices = *p_deviceMaterial->getMutableImageTextureIndices();
    DeviceMaterialSubImageIDMap& subImageIDs = *p_deviceMaterial->getMutableSubImageIDControls();
    DeviceMaterialControlMap& hExtends = *p_deviceMaterial->getMutableHExtendControls();
    DeviceMaterialControlMap& vExtends = *p_deviceMaterial->getMutableVExtendControls();
    DeviceMaterialControlMap& filterings = *p_deviceMaterial->getMutableFilteringControls();
    DeviceMaterialControlMap& subsamplings = *p_deviceMaterial->getMutableSubsamplingControls();
    indices.clear();
    subImageIDs.clear();
    hExtends.clear();
    vExtends.clear();
    filterings.clear();
    subsamplings.clear();

    const IListOfObjects* nodes = p_material->getMaterialNodesWithTextures();
    if (p_deviceTextures == nullptr || nodes == nullptr) {
        return 1;
    }
    // It advances only after an insertion, so the indices have no gaps: for texture A, a texture
    // without a device texture, A again and slot 2, A gets 0 and slot 2 gets 1.
    uint32_t next = 0;
    for (IListOfObjects::const_iterator item = nodes->begin(); item != nodes->end(); ++item) {
        const IImageTexture2DMaterialNode* node = vek_deviceMaterialFillImageNode(*item);
        if (node == nullptr) {
            continue;
        }
        DeviceMaterialTextureSource source;
        IObject* deviceTexture = nullptr;
        if (!vek_deviceMaterialFillSource(node, p_deviceTextures, source, deviceTexture)) {
            continue;
        }
        // A source met before keeps the first node's index.
        if (indices.contains(source)) {
            // The later node's sampler controls are dropped with it, even where they differ from
            // the first node's.
            continue;
        }
        // Tested after the duplicate check, so with a limit of 2 the sources A, B, A raise no
        // warning and only a third distinct source ends the loop.
        if (next >= p_maxIndices) {
            VEK_LOG_WARN("The material has more than %u texture sources; the others get no texture slot",
                         p_maxIndices);
            break;
        }
        indices.insert(source, next);
        // A slot source has no device texture yet; it comes from the drawn element when the
        // sampler is resolved.
        if (source.m_second == SamplerControl<ObjectGUIDReference>::kNoSlot) {
            p_deviceMaterial->getMutableImageTextures(0)->pushBack(next, deviceTexture, nullptr);
        }
        subImageIDs.insert(next, node->getSubImageID());
        hExtends.insert(next, node->getHExtend());
        vExtends.insert(next, node->getVExtend());
        filterings.insert(next, node->getFiltering());
        subsamplings.insert(next, node->getSubsampling());
        ++next;
    }
    return 1;
}

}  // namespace vek
