// The association of texture, material and uniform references of graphics
// attributes with the device textures, device materials and device uniform
// buffers of the graphics context, shared through the resources handler's
// device-texture and device-material maps.
#include "vek_common/base/vek_log.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/rendering/vek_i_texture.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/engines/vek_graphics_engine.h"

// The sixteen bytes of a GUID in storage order.
#define VEK_ENGINE_GUID_FORMAT                                                                          \
    "%02hhx%02hhx%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx%02hhx%02hhx%02hhx%02hhx"
// Expands its argument sixteen times, so pass a plain variable and not a call with side effects.
// It supplies exactly the values VEK_ENGINE_GUID_FORMAT consumes.
#define VEK_ENGINE_GUID_ARGS(p_guid)                                                                    \
    (p_guid).m_bytes[0], (p_guid).m_bytes[1], (p_guid).m_bytes[2], (p_guid).m_bytes[3], (p_guid).m_bytes[4], \
        (p_guid).m_bytes[5], (p_guid).m_bytes[6], (p_guid).m_bytes[7], (p_guid).m_bytes[8], (p_guid).m_bytes[9], \
        (p_guid).m_bytes[10], (p_guid).m_bytes[11], (p_guid).m_bytes[12], (p_guid).m_bytes[13],               \
        (p_guid).m_bytes[14], (p_guid).m_bytes[15]

namespace vek {

namespace {

bool isZeroGUID(const GUID_t& p_guid)
{
    return p_guid == GUID_t();
}

// Compares the class GUID exactly, so a texture of a derived class gives null even though the cast
// would succeed. bringDeviceTextureUpToDate creates and updates device textures only for what
// passes here.
IImageTexture2D* exactImageTexture2D(ITexture* p_texture)
{
    if (p_texture == nullptr || p_texture->getClassGUID() != VEK_IMAGE_TEXTURE_2D_CLASS_GUID) {
        return nullptr;
    }
    return dynamic_cast<IImageTexture2D*>(p_texture);
}

// The content of a dynamic resource, unpacked first when it has none; null
// (logged with p_kind, "texture" or "material") when it cannot be had or
// is not of class I.
// The dynamic resource's content without the reference getResource gives
// the caller: the resource keeps holding it.
IResource* heldContent(IDynamicResource* p_resource)
{
    IResource* content = p_resource->getResource();
    if (content != nullptr) {
        // The pointer stays valid only while the dynamic resource keeps its content, so callers
        // must not release it.
        content->release();
    }
    return content;
}

// Tries the content already held, unpacks once if there is none, then casts to I. The result is
// borrowed from the dynamic resource.
template <class I>
I* unpackedContent(IDynamicResource* p_resource, const GUID_t& p_guid, const char* p_kind)
{
    IResource* content = heldContent(p_resource);
    if (content == nullptr) {
        if (!p_resource->unpackResourceFromPackedData()) {
            VEK_LOG_WARN("Unable to unpack content from dynamic resource with guid:" VEK_ENGINE_GUID_FORMAT
                         ". Set object reference to NULL.",
                         VEK_ENGINE_GUID_ARGS(p_guid));
            return nullptr;
        }
        // Unpacking can report success and still leave no content, so the content is read and
        // tested a second time.
        content = heldContent(p_resource);
        if (content == nullptr) {
            VEK_LOG_WARN("Unpacked content from dynamic resource with guid:" VEK_ENGINE_GUID_FORMAT
                         " is NULL. Set object reference to NULL.",
                         VEK_ENGINE_GUID_ARGS(p_guid));
            return nullptr;
        }
    }
    I* typed = dynamic_cast<I*>(content);
    if (typed == nullptr) {
        VEK_LOG_WARN("Unpacked content from dynamic resource with guid:" VEK_ENGINE_GUID_FORMAT
                     " is not valid %s. Set object reference to NULL.",
                     VEK_ENGINE_GUID_ARGS(p_guid), p_kind);
    }
    return typed;
}

// The handler's maps, null without a handler or while never made.
IHashMapOfObjects<IObject*>* deviceTextures(IResourcesHandler* p_handler)
{
    return p_handler != nullptr ? p_handler->getDeviceTextures() : nullptr;
}

IHashMapOfObjects<IObject*>* deviceMaterials(IResourcesHandler* p_handler)
{
    return p_handler != nullptr ? p_handler->getDeviceMaterials() : nullptr;
}

}  // namespace

// Asks each category in list order and returns the first match, or null. Without categories it
// warns even for an unset GUID; with categories an unset GUID returns null silently, as it refers
// to nothing. p_name may be null only for textures, because the material messages print it.
IResource* GraphicsEngine::findReferencedResource(const ObjectGUIDReference& p_reference, const char* p_name,
                                                  bool p_texture)
{
    const GUID_t& guid = p_reference.getGUID();
    IListOfObjects* categories = p_texture ? m_texturesCategories : m_materialsCategories;
    if (categories == nullptr) {
        if (p_texture) {
            VEK_LOG_WARN("There is no textures category on current resources packs. Cannot find texture with "
                         "guid:" VEK_ENGINE_GUID_FORMAT,
                         VEK_ENGINE_GUID_ARGS(guid));
        } else {
            VEK_LOG_WARN("There is no materials category on current resources packs. Cannot set the device material "
                         "for %s",
                         p_name);
        }
        return nullptr;
    }
    if (isZeroGUID(guid)) {
        return nullptr;
    }
    for (IListOfObjects::iterator itc = categories->begin(); itc != categories->end(); ++itc) {
        VEK_ASSERT(*itc != NULL);
        VEK_ASSERT((*itc)->findClassGUID(IResourcesCategory::getClassGUIDStatic()));
        IResource* found = dynamic_cast<IResourcesCategory*>(*itc)->findResource(0, guid);
        if (found != nullptr) {
            return found;
        }
    }
    if (!p_texture) {
        VEK_LOG_WARN("System material with guid:" VEK_ENGINE_GUID_FORMAT
                     " cannot be found in materials category on current resource. Cannot set the device material for "
                     "%s",
                     VEK_ENGINE_GUID_ARGS(guid), p_name);
    } else if (p_name != nullptr) {
        VEK_LOG_WARN("System texture with guid:" VEK_ENGINE_GUID_FORMAT
                     " cannot be found in textures category. Cannot set the device texture for %s",
                     VEK_ENGINE_GUID_ARGS(guid), p_name);
    } else {
        VEK_LOG_WARN("System texture with guid:" VEK_ENGINE_GUID_FORMAT
                     " cannot be found in textures category. Cannot set the device texture",
                     VEK_ENGINE_GUID_ARGS(guid));
    }
    return nullptr;
}

// Returns 1 whatever happens; a caller learns the outcome from the device texture slot and from
// *p_changed. The slot must hold null or a reference that may be released, since resolving
// replaces it.
bool_t GraphicsEngine::updateDeviceTextureAssociatedToReference(ObjectGUIDReference& p_reference,
                                                                IDeviceTexture** p_deviceTexture, bool_t* p_changed,
                                                                const char* p_name)
{
    VEK_ASSERT(p_deviceTexture != NULL);
    resolveTextureReference(p_reference, p_deviceTexture, p_changed, p_name, true);
    return 1;
}

// p_deviceTexture null: the device texture stays in the handler's map only
// (the image-texture nodes of a material).
void GraphicsEngine::resolveTextureReference(ObjectGUIDReference& p_reference, IDeviceTexture** p_deviceTexture,
                                             bool_t* p_changed, const char* p_name, bool p_withName)
{
    if (p_changed != nullptr) {
        *p_changed = 0;
    }
    IObject* held = p_reference.getObject();
    // Looks the texture up again when a new GUID was set, when nothing is held or when the held
    // texture changed. A reference whose lookup failed holds null, so it is searched for again on
    // the next call.
    if (p_reference.isGUIDSet() || held == nullptr || held->isChanged()) {
        IResource* resource = findReferencedResource(p_reference, p_withName ? p_name : nullptr, true);
        const GUID_t& guid = p_reference.getGUID();
        ITexture* texture = nullptr;
        if (resource != nullptr) {
            IDynamicResource* dynamic = dynamic_cast<IDynamicResource*>(resource);
            // A flagged resource is treated as removed: its map entry goes, and texture stays
            // null, which clears the reference below.
            if (resource->isFlagged()) {
                if (deviceTextures(m_resourcesHandler) != nullptr) {
                    m_resourcesHandler->getMutableDeviceTextures(0)->remove(static_cast<IObject*>(resource));
                }
            } else if (dynamic != nullptr) {
                // The reference will hold the unpacked texture, not the dynamic resource that
                // contains it.
                texture = unpackedContent<ITexture>(dynamic, guid, "texture");
            } else {
                texture = dynamic_cast<ITexture*>(resource);
                if (texture == nullptr) {
                    VEK_LOG_WARN("Texture with guid:" VEK_ENGINE_GUID_FORMAT
                                 " is not valid texture. Set object reference to NULL.",
                                 VEK_ENGINE_GUID_ARGS(guid));
                }
            }
        }
        IDeviceTexture* device = texture != nullptr ? bringDeviceTextureUpToDate(texture) : nullptr;
        // The GUID is stored even with a null texture, so that a later call can search for it
        // again.
        p_reference.setObject(texture, guid);
        p_reference.setGUIDSet(0);
        if (p_deviceTexture != nullptr) {
            // The new device texture already carries its own reference, so releasing the old one
            // first does no harm when both are the same object. The slot then takes over that new
            // reference.
            vek_releaseCountedReference(*p_deviceTexture);
            *p_deviceTexture = device;
        } else if (device != nullptr) {
            // With no slot to fill, the caller's reference is given back here; otherwise it would
            // leak.
            device->release();
        }
        if (p_changed != nullptr) {
            *p_changed = 1;
        }
        if (texture == nullptr) {
            return;
        }
        held = texture;
    }
    // Runs for a texture resolved just now as well as for one kept from before, so both get the
    // flagged test.
    checkHeldTexture(p_reference, held, p_deviceTexture, p_changed);
}

// The device texture of p_texture from the handler's map, created and
// stored there for an ImageTexture2D that has none, updated when either is
// changed; with one reference for the caller, or null.
IDeviceTexture* GraphicsEngine::bringDeviceTextureUpToDate(ITexture* p_texture)
{
    IImageTexture2D* image = exactImageTexture2D(p_texture);
    IObject* key = static_cast<IObject*>(p_texture);
    IHashMapOfObjects<IObject*>* map = deviceTextures(m_resourcesHandler);
    IDeviceTexture* device = nullptr;
    // Leaves before the changed flag is cleared, so the change is still pending once a handler
    // exists.
    if (m_resourcesHandler == nullptr) {
        return nullptr;
    }
    IHashMapOfObjects<IObject*>::iterator it2;
    // The iterator is assigned inside the condition and is meaningful only when the map exists and
    // holds the key.
    if (map != nullptr && (it2 = map->find(key)) != map->end()) {
        VEK_ASSERT(it2->m_second != NULL);
        device = dynamic_cast<IDeviceTexture*>(it2->m_second);
        VEK_ASSERT(device != NULL);
        // Gives the caller a reference, to match the creation branch, where the new object's own
        // reference is passed on.
        device->addRef();
        if (device->isChanged() || p_texture->isChanged()) {
            IDeviceImageTexture2D* deviceImage = dynamic_cast<IDeviceImageTexture2D*>(device);
            // When the update is impossible or fails, a warning is logged and the existing device
            // texture is still returned.
            if (image == nullptr || deviceImage == nullptr || m_graphicsContext == nullptr ||
                !m_graphicsContext->updateImageTexture2D(deviceImage, image)) {
                VEK_LOG_WARN("Unable to update device texture:0x%p with system texture:0x%p",
                             static_cast<void*>(device), static_cast<void*>(p_texture));
            }
            device->setChanged(0);
        }
    } else if (image != nullptr && m_graphicsContext != nullptr) {
        device = m_graphicsContext->createDeviceImageTexture2D(image);
        if (device != nullptr) {
            // The map may not exist yet in this branch, so the entry goes in through the handler
            // and not through the local pointer.
            m_resourcesHandler->getMutableDeviceTextures(0)->pushBack(key, device, nullptr);
            device->setChanged(0);
        }
    }
    // Left set, the flag would make resolveTextureReference look the texture up on each call.
    // Other references to this texture now see it unchanged, which works because they share the
    // device texture from the map, updated in place.
    p_texture->setChanged(0);
    if (image != nullptr) {
        // The rectangles describe changes that have been dealt with by now, so they must not pile
        // up for the next update.
        image->deleteUpdateRects();
    }
    return device;
}

// Drops a flagged texture from the reference, the slot and the handler's map. For a held dynamic
// resource it only records the GUID as used, without testing for duplicates.
void GraphicsEngine::checkHeldTexture(ObjectGUIDReference& p_reference, IObject* p_held,
                                      IDeviceTexture** p_deviceTexture, bool_t* p_changed)
{
    if (p_held->isFlagged()) {
        // The GUID is kept while the object is dropped, so the next call finds nothing held and
        // searches again.
        p_reference.setObject(nullptr, p_reference.getGUID());
        if (p_deviceTexture != nullptr) {
            vek_releaseCountedReference(*p_deviceTexture);
        }
        if (p_changed != nullptr) {
            *p_changed = 1;
        }
        if (deviceTextures(m_resourcesHandler) != nullptr) {
            m_resourcesHandler->getMutableDeviceTextures(0)->remove(p_held);
        }
        return;
    }
    IDynamicResource* dynamic = m_dynamicResourceCasts.cast(p_held);
    if (dynamic != nullptr) {
        IResource* unpackedResource = heldContent(dynamic);
        VEK_ASSERT(unpackedResource != NULL);
        VEK_ASSERT(unpackedResource->findClassGUID(ITexture::getClassGUIDStatic()));
        m_usedDynamicResources.pushBack(dynamic->getGUID());
    }
}

bool_t GraphicsEngine::updateTextureAssociatedToAttribute(ITextureGraphicsAttribute* p_attribute, const char* p_name)
{
    VEK_ASSERT(p_attribute != NULL);
    // The argument 1 asks for a reference of our own. Resolving may swap it for another, and the
    // release at the end balances whichever one the local variable then holds.
    IDeviceTexture* device = p_attribute->getMutableDeviceTexture(1);
    bool_t changed = 0;
    updateDeviceTextureAssociatedToReference(p_attribute->getMutableTexture(), &device, &changed, p_name);
    // An unchanged result leaves the attribute alone, since it already holds this device texture.
    if (changed) {
        p_attribute->setDeviceTexture(device);
    }
    vek_releaseCountedReference(device);
    return 1;
}

// Resolves the static texture of each image-texture node for its effect on the handler's map
// alone. That map is handed to createDeviceMaterial and updateDeviceMaterial, so this must run
// before either of them.
void GraphicsEngine::updateTexturesAssociatedToMaterial(IMaterial* p_material)
{
    IHashMapOfObjects<GUID_t>* nodes = p_material != nullptr ? p_material->getMutableNodes(0) : nullptr;
    if (p_material == nullptr || p_material->getNodes() == nullptr) {
        return;
    }
    for (IHashMapOfObjects<GUID_t>::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        // An exact class comparison: null entries, other nodes and derived node classes are passed
        // over.
        if (it->m_second == nullptr || it->m_second->getClassGUID() != VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID) {
            continue;
        }
        IImageTexture2DMaterialNode* node = dynamic_cast<IImageTexture2DMaterialNode*>(it->m_second);
        if (node != nullptr) {
            resolveTextureReference(node->getMutableTexture().staticValue, nullptr, nullptr, nullptr, false);
        }
    }
}

// Reports whether a node's texture changed or was flagged, without resolving anything. The scan
// stops at the first such texture and *p_removed is written only if that one is flagged, so the
// caller must set it to 0 beforehand.
bool_t GraphicsEngine::isMaterialTextureChanged(IMaterial* p_material, bool_t* p_removed)
{
    const IHashMapOfObjects<GUID_t>* nodes = p_material != nullptr ? p_material->getNodes() : nullptr;
    if (nodes == nullptr) {
        return 0;
    }
    for (IHashMapOfObjects<GUID_t>::const_iterator it = nodes->begin(); it != nodes->end(); ++it) {
        if (it->m_second == nullptr || it->m_second->getClassGUID() != VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID) {
            continue;
        }
        const IImageTexture2DMaterialNode* node = m_imageNodeCasts.cast(it->m_second);
        IObject* object = node != nullptr ? node->getTexture().staticValue.getObject() : nullptr;
        // A node whose texture is not resolved holds null and does not count as changed.
        if (object == nullptr || !object->findClassGUID(ITexture::getClassGUIDStatic())) {
            continue;
        }
        if (object->isFlagged() || object->isChanged()) {
            if (p_removed != nullptr && object->isFlagged()) {
                *p_removed = 1;
            }
            return 1;
        }
    }
    return 0;
}

// Works in a fixed order: texture slots, then the material, then the uniforms, which need the
// device material set by the step before. It returns 0 only when the device material could not be
// refreshed, and the uniforms are then left untouched.
bool_t GraphicsEngine::updateMaterialAssociatedToAttribute(IMaterialGraphicsAttribute* p_attribute, const char* p_name)
{
    VEK_ASSERT(p_attribute != NULL);
    // The slots are the attribute's own; their resolution is run-time state.
    Array<ObjectGUIDReference>& slots = const_cast<Array<ObjectGUIDReference>&>(p_attribute->getTextureSlots());
    Array<IDeviceTexture*>& textures = p_attribute->getMutableDeviceTextures();
    for (size_t slot = 0; slot < slots.getSize(); ++slot) {
        // Slots that already have a device texture entry are resolved in place; the others append
        // one. With 3 slots and 1 entry, slot 0 is updated in place and slot 1 takes the append
        // path.
        if (textures.getSize() > slot) {
            updateDeviceTextureAssociatedToReference(slots.m_data[slot], &textures.m_data[slot], nullptr, p_name);
            continue;
        }
        IDeviceTexture* local = nullptr;
        bool_t changed = 0;
        updateDeviceTextureAssociatedToReference(slots.m_data[slot], &local, &changed, p_name);
        if (changed) {
            // The array takes over the reference held by local, so there is no release here. A
            // null is appended too, which keeps an entry for a slot that found no texture.
            textures.pushBack(local);
        }
    }
    if (!updateAttributeMaterial(p_attribute, p_name)) {
        return 0;
    }
    updateAttributeUniforms(p_attribute);
    return 1;
}

// The material reference: kept while its material is unchanged (its device
// material refreshed), else resolved again by GUID.
bool_t GraphicsEngine::updateAttributeMaterial(IMaterialGraphicsAttribute* p_attribute, const char* p_name)
{
    GUIDReference<IMaterial>& reference = p_attribute->getMutableMaterial();
    IObject* held = reference.getObject();
    // Unlike a texture, a changed material is not looked up again here; its device material is
    // refreshed instead.
    if (!reference.isGUIDSet() && held != nullptr) {
        IMaterial* material = m_materialCasts.cast(held);
        IDeviceMaterial* device = material != nullptr ? p_attribute->getMutableDeviceMaterial(0) : nullptr;
        // On failure the reference stays as it is, and the caller passes the 0 on.
        if (device != nullptr && !refreshDeviceMaterial(device, material)) {
            return 0;
        }
        checkHeldMaterial(reference);
        return 1;
    }
    // Dropped before the search, so an attribute whose material cannot be found does not go on
    // using the old device material.
    p_attribute->setDeviceMaterial(nullptr);
    // A copy, because the reference is written with this same GUID at the end.
    const GUID_t guid = reference.getGUID();
    IResource* resource = findReferencedResource(reference, p_name, false);
    IMaterial* material = nullptr;
    if (resource != nullptr) {
        IDynamicResource* dynamic = dynamic_cast<IDynamicResource*>(resource);
        if (resource->isFlagged()) {
            if (deviceMaterials(m_resourcesHandler) != nullptr) {
                m_resourcesHandler->getMutableDeviceMaterials(0)->remove(static_cast<IObject*>(resource));
            }
        } else if (dynamic != nullptr) {
            material = unpackedContent<IMaterial>(dynamic, guid, "material");
        } else {
            material = dynamic_cast<IMaterial*>(resource);
            if (material == nullptr) {
                VEK_LOG_WARN("Material with guid:" VEK_ENGINE_GUID_FORMAT
                             " is not valid material. Set object reference to NULL.",
                             VEK_ENGINE_GUID_ARGS(guid));
            }
        }
    }
    if (material != nullptr) {
        IObject* key = static_cast<IObject*>(material);
        IHashMapOfObjects<IObject*>* map = deviceMaterials(m_resourcesHandler);
        IHashMapOfObjects<IObject*>::iterator it2;
        if (map == nullptr || (it2 = map->find(key)) == map->end()) {
            // Creates the device material only for a material that is not flagged. Node relocation
            // and texture resolution come first, so that the texture map passed on is up to date.
            if (!material->isFlagged() && m_graphicsContext != nullptr && m_resourcesHandler != nullptr) {
                material->relocateMaterialNodes();
                updateTexturesAssociatedToMaterial(material);
                IDeviceMaterial* device =
                    m_graphicsContext->createDeviceMaterial(material, deviceTextures(m_resourcesHandler));
                if (device != nullptr) {
                    device->setChanged(0);
                    m_resourcesHandler->getMutableDeviceMaterials(0)->pushBack(key, device, nullptr);
                    p_attribute->setDeviceMaterial(device);
                    // Gives up the creation reference; the map entry and the attribute keep the
                    // object from here on.
                    device->release();
                }
            }
        } else {
            VEK_ASSERT(it2->m_second != NULL);
            IDeviceMaterial* device = dynamic_cast<IDeviceMaterial*>(it2->m_second);
            VEK_ASSERT(device != NULL);
            if (!material->isFlagged()) {
                // Leaving here skips the writes to the reference below, so the next call does the
                // whole lookup again.
                if (!refreshDeviceMaterial(device, material)) {
                    return 0;
                }
                p_attribute->setDeviceMaterial(device);
            } else {
                // The attribute's reference keeps the device material past its entry.
                p_attribute->setDeviceMaterial(device);
                // Marks the device material as removed for whoever still holds it, before its
                // entry leaves the map.
                device->setFlagged();
                map->remove(key);
            }
        }
    }
    // A material that is null or flagged also passes through here: null is stored with the GUID
    // for a later search, and a flagged one is dropped again by checkHeldMaterial.
    reference.setObject(material, guid);
    reference.setGUIDSet(0);
    if (material != nullptr) {
        checkHeldMaterial(reference);
    }
    return 1;
}

// Brings p_device up to date with p_material; 0 (logged) when the context
// cannot update it.
bool_t GraphicsEngine::refreshDeviceMaterial(IDeviceMaterial* p_device, IMaterial* p_material)
{
    // Stays false when textures only changed content: their device textures were updated in place,
    // so the device material still refers to the right objects. A removed texture does force an
    // update.
    bool update = false;
    if (!p_device->isChanged()) {
        // Checked once per iteration: the textures it brought up to date stay
        // so for the other attributes of the material.
        if (m_checkedMaterials.contains(static_cast<IObject*>(p_material))) {
            // A second attribute with the same material in this iteration ends here without
            // scanning the nodes again.
            return 1;
        }
        m_checkedMaterials.pushBack(static_cast<IObject*>(p_material));
        bool_t removed = 0;
        if (isMaterialTextureChanged(p_material, &removed)) {
            updateTexturesAssociatedToMaterial(p_material);
            update = removed != 0;
        }
    } else {
        // The nodes are relocated before their textures are resolved, in the same order as when a
        // device material is created.
        p_material->relocateMaterialNodes();
        updateTexturesAssociatedToMaterial(p_material);
        update = true;
    }
    if (!update) {
        return 1;
    }
    if (m_graphicsContext == nullptr ||
        !m_graphicsContext->updateDeviceMaterial(p_device, p_material, deviceTextures(m_resourcesHandler))) {
        VEK_LOG_WARN("Unable to update device material:0x%p with system material:0x%p", static_cast<void*>(p_device),
                     static_cast<void*>(p_material));
        return 0;
    }
    // Cleared only after a successful update, so a failed one leaves the flag for a later attempt.
    if (p_device->isChanged()) {
        p_device->setChanged(0);
    }
    return 1;
}

// Counterpart of checkHeldTexture for materials. It leaves the attribute's device material alone
// and drops only the object and the map entry; dynamic resources are recorded as used.
void GraphicsEngine::checkHeldMaterial(ObjectGUIDReference& p_reference)
{
    IObject* held = p_reference.getObject();
    if (held == nullptr) {
        return;
    }
    if (held->isFlagged()) {
        p_reference.setObject(nullptr, p_reference.getGUID());
        if (deviceMaterials(m_resourcesHandler) != nullptr) {
            m_resourcesHandler->getMutableDeviceMaterials(0)->remove(held);
        }
        return;
    }
    IDynamicResource* dynamic = m_dynamicResourceCasts.cast(held);
    if (dynamic != nullptr) {
        IResource* unpackedResource = heldContent(dynamic);
        VEK_ASSERT(unpackedResource != NULL);
        VEK_ASSERT(unpackedResource->findClassGUID(IMaterial::getClassGUIDStatic()));
        m_usedDynamicResources.pushBack(dynamic->getGUID());
    }
}

// The attribute's device uniform buffer, rewritten when its uniforms changed
// or, for uniforms with a GUI colour, when the context's theme moved.
void GraphicsEngine::updateAttributeUniforms(IMaterialGraphicsAttribute* p_attribute)
{
    IDeviceMaterial* device = p_attribute->getMutableDeviceMaterial(0);
    IUniformBuffer* uniforms = p_attribute->getMutableMaterialUniforms(0);
    // Leaving here keeps the uniforms' changed flag, so they are still written once a device
    // material is there.
    if (device == nullptr || uniforms == nullptr || m_graphicsContext == nullptr) {
        return;
    }
    bool stampChanged = false;
    const Array<VariableValue*>& values = uniforms->getUniforms();
    bool guiColor = false;
    // One GUI colour is enough, so the scan stops at the first; null entries are skipped.
    for (size_t index = 0; index < values.getSize() && !guiColor; ++index) {
        guiColor = values.m_data[index] != nullptr && values.m_data[index]->getType() == VEK_VARIABLE_GUI_COLOR;
    }
    if (guiColor) {
        const uint64_t stamp = m_graphicsContext->getThemePaletteRevision();
        IObject* key = static_cast<IObject*>(p_attribute);
        auto it = m_guiColorUniformStamps.find(key);
        if (it == m_guiColorUniformStamps.end()) {
            // The map stores the bare pointer as its key. The extra reference keeps the attribute
            // alive, so its address cannot come to mean another object while the entry exists.
            key->addRef();
            m_guiColorUniformStamps.insert(key, Pair<uint64_t, uint8_t>(stamp, 1));
            stampChanged = true;
        } else {
            // Compares before storing. With 7 stored and a palette revision of 8, the buffer is
            // rewritten once; the next call finds 8 and skips it. A first visit counts as a
            // change.
            stampChanged = it->m_second.m_first != stamp;
            it->m_second = Pair<uint64_t, uint8_t>(stamp, 1);
        }
    }
    if (!uniforms->isChanged() && !stampChanged) {
        return;
    }
    // The layout comes from the material behind the device material, and a null descriptor is
    // passed on when there is no such material.
    IMaterial* source = device->getMaterial(0);
    const IUniformBufferDescriptor* descriptor = source != nullptr ? source->getUniformBufferDescriptor() : nullptr;
    IDeviceUniformBuffer* buffer = p_attribute->getMutableDeviceUniformBuffer(0);
    if (buffer != nullptr) {
        // An existing buffer is rewritten in place; a new one is created only when the attribute
        // has none.
        m_graphicsContext->updateDeviceUniformBuffer(buffer, uniforms, descriptor);
    } else {
        buffer = m_graphicsContext->createDeviceUniformBuffer(uniforms, descriptor);
        if (buffer != nullptr) {
            p_attribute->setDeviceUniformBuffer(buffer);
            // The attribute keeps its own reference, so the one from creation is given back.
            buffer->release();
        }
    }
    // Without this the buffer would be rewritten on each call.
    uniforms->setChanged(0);
}

}  // namespace vek
