// The common base of the graphics engines: the context, handler and scene
// it works with, the frame iteration with its sweeps of unused resources,
// the association of graphics attributes with the device textures,
// device materials and uniform buffers the context makes, and the drawing
// of GUI item elements (rows, cells, tree lines, expression graphs).
#ifndef VEK_GRAPHICS_ENGINES_VEK_GRAPHICS_ENGINE_H
#define VEK_GRAPHICS_ENGINES_VEK_GRAPHICS_ENGINE_H

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine.h"
#include "vek_common/gui/vek_gui_theme.h"
#include "vek_common/gui_visuals/vek_gui_item_drawing.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/object/vek_object_casts.h"
#include "vek_common/object/vek_object_identity.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

namespace vek {

class GuiBoxBufferCache;
class GuiExpressionNode;
class GuiItemStateStyleSet;
class GuiItemStyleSet;
class GuiItemVisual2D;
class IDeviceMaterial;
class IDeviceTexture;
class IDrawingAttribute;
class IDynamicResource;
class IElement;
template <typename T>
class IElement2D;
class IImageTexture2DMaterialNode;
class IMaterial;
class IResource;
class ITexture;

// Every IObject operation but the identity is WObject's.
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
    // attributes whose uniform buffers follow the GUI theme, the drawn item
    // elements (their visuals' render data dropped), the GUI item render
    // resources and boxes, the preview material and its device material.
    void releaseDeviceCaches();

    // Draws one GUI item element (exact class ItemElement2D) into the 2D
    // layer open on the context; p_owner is the element that unfolded it
    // (may be null). An element that is not an item element draws nothing.
    virtual void drawItemElement2D(IElement2D<float>* p_element, IElement* p_owner);
    virtual void drawItemElement2D(IElement2D<double>* p_element, IElement* p_owner);

    // The guide lines of a tree row (the ancestors' vertical lines, the
    // connector to the expander, the line below it) over p_area, each piece
    // clipped to it, in the theme's tree text colour at 30 % alpha. Nothing
    // without a connector, a lower line or ancestor levels.
    static void drawTreeLines(IGraphicsContext* p_context, const GuiItemStyleSet& p_item, const Rect<float>& p_area,
                              int32_t p_disclosure, const Matrix3x3<float>* p_matrix, float p_connectorX,
                              float p_scale);
    // The preview box of an expression node in p_visual: a framed checker
    // box at the node's place showing its colour or its texture.
    void drawExpressionNodePreview(const GuiExpressionNode& p_node, GuiItemVisual2D* p_visual,
                                   const GuiItemStateStyleSet& p_styles, const Matrix3x3<float>* p_matrix,
                                   float p_scale);
    // Readies p_attribute to show the node's preview texture through the
    // shared preview material; true with (0, 0, image width, image height)
    // in *p_imageRect.
    bool_t prepareExpressionNodePreview(IDrawingAttribute* p_attribute, const GuiExpressionNode& p_node,
                                        Rect<float>* p_imageRect);
    // The node graph of the nearest expression node view above p_owner (or
    // above p_element without owner) in the item's area: grid, links,
    // nodes as children of p_visual. Nothing without such a view among the
    // first 128 objects.
    void drawExpressionGraph(IElement* p_element, IElement* p_owner, GuiItemVisual2D* p_visual,
                             const Matrix3x3<float>* p_matrix, const RectSize<float>* p_size, float p_scale);

    IObject* m_currentScene;
    IResourcesHandler* m_resourcesHandler;
    // During an iteration: the "Textures" (and "Materials") categories of the
    // handler's packs, in pack order; null outside one or when there is none.
    IListOfObjects* m_texturesCategories;
    IListOfObjects* m_materialsCategories;
    IGraphicsContext* m_graphicsContext;
    // Dynamic resources whose content the iteration used.
    HashSet<GUID_t> m_usedDynamicResources;
    // Boxes of the drawn GUI items (owned, 128 entries), and the render
    // resources of the context drawn with them.
    GuiBoxBufferCache* m_guiBoxBufferCache;
    GuiItemDrawContext m_guiItemRendering;
    // Item elements drawn (one reference per key): 1 when drawn in the
    // current iteration.
    HashMap<IObject*, uint8_t> m_drawnItemElements;
    // Material attributes whose uniforms hold a GUI colour (one reference per
    // key): the theme stamp last applied and whether the iteration used it.
    HashMap<IObject*, Pair<uint64_t, uint8_t>> m_guiColorUniformStamps;
    // Built on the first texture preview of an expression node (owned).
    IMaterial* m_previewMaterial;
    IDeviceMaterial* m_previewDeviceMaterial;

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

    // The context's theme colours (the default palette without context).
    GuiTheme currentGuiTheme() const;

private:
    void sweepCategories(IListOfObjects*& p_categories);
    bool_t buildPreviewMaterial();
    template <typename T>
    void drawItem(IElement2D<T>* p_element, IElement* p_owner);

    GraphicsEngineReserved* m_reservedGraphicsEngine;
};

}  // namespace vek

#endif
