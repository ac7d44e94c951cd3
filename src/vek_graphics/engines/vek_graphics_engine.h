// The common base of the graphics engines: the context, handler and scene
// it works with, the frame iteration with its sweeps of unused resources,
// and the association of graphics attributes with the device textures,
// device materials and uniform buffers the context makes.
#ifndef VEK_GRAPHICS_ENGINES_VEK_GRAPHICS_ENGINE_H
#define VEK_GRAPHICS_ENGINES_VEK_GRAPHICS_ENGINE_H

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine.h"
#include "vek_common/object/vek_object_casts.h"
#include "vek_common/object/vek_object_identity.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

namespace vek {

class IDeviceTexture;
class IDynamicResource;
class IElement;
template <typename T>
class IElement2D;
class IImageTexture2DMaterialNode;
class IResource;
class ITexture;

// The GUI item caches of the base come with the GUI item drawing; every
// other IObject operation is WObject's.
class GraphicsEngine : public WObject, public virtual IGraphicsEngine {
public:
    GraphicsEngine();
    ~GraphicsEngine() override;
    GraphicsEngine(const GraphicsEngine&) = delete;
    GraphicsEngine& operator=(const GraphicsEngine&) = delete;

    VEK_OBJECT_IDENTITY(GraphicsEngine)
    VEK_I_GRAPHICS_ENGINE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // Resolves p_reference (a texture) and brings its device texture up to
    // date. *p_deviceTexture is the caller's device texture for it (one
    // reference), replaced (the old one released) when the resolution
    // changes it; p_changed (may be null) tells whether it was. Always 1.
    bool_t updateDeviceTextureAssociatedToReference(ObjectGUIDReference& p_reference, IDeviceTexture** p_deviceTexture,
                                                    bool_t* p_changed, const char* p_name);

    // Drops what refers to device resources of the current context: the
    // attributes whose uniform buffers follow the GUI theme.
    void releaseDeviceCaches();

    // Draws one GUI item element (exact class ItemElement2D) into the 2D
    // layer open on the context; p_owner is the element that unfolded it
    // (may be null). Draws nothing yet.
    virtual void drawItemElement2D(IElement2D<float>* p_element, IElement* p_owner);
    virtual void drawItemElement2D(IElement2D<double>* p_element, IElement* p_owner);

    IObject* m_currentScene;
    IResourcesHandler* m_resourcesHandler;
    // During an iteration: the "Textures" (and "Materials") categories of the
    // handler's packs, in pack order; null outside one or when there is none.
    IListOfObjects* m_texturesCategories;
    IListOfObjects* m_materialsCategories;
    IGraphicsContext* m_graphicsContext;
    // Dynamic resources whose content the iteration used.
    HashSet<GUID_t> m_usedDynamicResources;
    // Material attributes whose uniforms hold a GUI colour (one reference per
    // key): the theme stamp last applied and whether the iteration used it.
    HashMap<IObject*, Pair<uint64_t, uint8_t>> m_guiColorUniformStamps;

protected:
    static constexpr const char* kNoHandlerMessage =
        "Graphics engine doesn't have a resources handler. Cannot do anything.";

    // The system texture (p_texture) or material p_reference names in the
    // categories of the iteration, or null (logged; p_name null: the message
    // without a name).
    IResource* findReferencedResource(const ObjectGUIDReference& p_reference, const char* p_name, bool p_texture);
    // Steps 2 to 6 of a texture reference without a caller texture (the
    // image-texture nodes of a material).
    void resolveTextureReference(ObjectGUIDReference& p_reference, IDeviceTexture** p_deviceTexture,
                                 bool_t* p_changed, const char* p_name, bool p_withName);
    IDeviceTexture* bringDeviceTextureUpToDate(ITexture* p_texture);
    void checkHeldTexture(ObjectGUIDReference& p_reference, IObject* p_held, IDeviceTexture** p_deviceTexture,
                          bool_t* p_changed);
    bool_t updateAttributeMaterial(IMaterialGraphicsAttribute* p_attribute, const char* p_name);
    bool_t refreshDeviceMaterial(IDeviceMaterial* p_deviceMaterial, IMaterial* p_material);
    void checkHeldMaterial(ObjectGUIDReference& p_reference);
    void updateAttributeUniforms(IMaterialGraphicsAttribute* p_attribute);

    // The materials whose textures the iteration checked (no reference).
    HashSet<IObject*> m_checkedMaterials;
    // The casts of every frame's keep tests.
    ObjectCasts<IMaterial> m_materialCasts;
    ObjectCasts<IResource> m_resourceCasts;
    ObjectCasts<IDynamicResource> m_dynamicResourceCasts;
    ObjectCasts<IImageTexture2DMaterialNode> m_imageNodeCasts;

private:
    void sweepCategories(IListOfObjects*& p_categories);

    GraphicsEngineReserved* m_reservedGraphicsEngine;
};

}  // namespace vek

#endif
