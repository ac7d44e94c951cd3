// The part of every graphics engine's interface that is not about one kind
// of scene: the graphics context, resources handler and current scene it
// works with, the frame iteration that flags what a frame used, and the
// association of graphics attributes with device textures and materials.
#ifndef VEK_COMMON_GRAPHICS_ENGINES_VEK_I_GRAPHICS_ENGINE_H
#define VEK_COMMON_GRAPHICS_ENGINES_VEK_I_GRAPHICS_ENGINE_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_i_texture_graphics_attribute.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

// The operations of IGraphicsEngine, in order (vek_operation_lists.h). A
// getter with p_addReference set adds a reference for the caller; a setter
// takes a reference on the new object (null allowed) before it gives up the
// old one, and keeps an object given again.
#define VEK_I_GRAPHICS_ENGINE_OPERATIONS(X)                                                                      \
    /* Also forgets the categories found and the dynamic resources used. Always 1. */                          \
    X(bool_t, setResourcesHandler, (IResourcesHandler * p_handler), (p_handler), )                             \
    X(IGraphicsContext*, getGraphicsContext, (bool_t p_addReference), (p_addReference), )                      \
    /* Drops the engine's device caches first. */                                                             \
    X(void, setGraphicsContext, (IGraphicsContext * p_context), (p_context), )                                 \
    /* Whether an image-texture node's texture was changed or discarded; p_removed (may be null) is set        \
       when it was discarded, never cleared. */                                                                \
    X(bool_t, isMaterialTextureChanged, (IMaterial * p_material, bool_t * p_removed), (p_material, p_removed), ) \
    /* Resolves the texture of every image-texture node into the handler's device textures. */                \
    X(void, updateTexturesAssociatedToMaterial, (IMaterial * p_material), (p_material), )                      \
    /* Texture slots, device material and uniform buffer of the attribute; 0 only when a device material      \
       could not be updated. p_name only goes into messages. */                                                \
    X(bool_t, updateMaterialAssociatedToAttribute, (IMaterialGraphicsAttribute * p_attribute, const char* p_name), \
      (p_attribute, p_name), )                                                                                 \
    X(bool_t, updateTextureAssociatedToAttribute, (ITextureGraphicsAttribute * p_attribute, const char* p_name), \
      (p_attribute, p_name), )                                                                                 \
    /* Collects the "Textures" and "Materials" categories; 0 (logged) without a resources handler. */         \
    X(bool_t, beginIteration, (), (), )                                                                        \
    /* Drops what the frame did not use and the discarded resources of both categories. */                    \
    X(void, endIteration, (), (), )                                                                            \
    X(IObject*, getCurrentScene, (bool_t p_addReference), (p_addReference), )                                  \
    /* Another scene (or null) drops the engine's device caches first. */                                     \
    X(void, setCurrentScene, (IObject * p_scene), (p_scene), )                                                 \
    X(GraphicsEngineReserved*, getGraphicsEngineReserved, (), (), )

namespace vek {

class GraphicsEngine;

// The engine's private part: its engine and nothing else.
class GraphicsEngineReserved : public PartSteps {
public:
    explicit GraphicsEngineReserved(GraphicsEngine* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    GraphicsEngine* m_object;
};

// Class name "GraphicsEngine", empty type name. Not copied, not stored.
//
// Other names met for the same operations:
//   getGraphicsEngineReserved    getReserved
class IGraphicsEngine : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_GRAPHICS_ENGINE_CLASS_GUID; }

    virtual ~IGraphicsEngine() = 0;

    VEK_I_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_GRAPHICS_ENGINE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IGraphicsEngine::~IGraphicsEngine()
{
}

}  // namespace vek

template <>
inline vek::IGraphicsEngine* vek_createObject<vek::IGraphicsEngine>()
{
    return vek_createGraphicsObjectFromSlot<vek::IGraphicsEngine>(__PRETTY_FUNCTION__,
                                                                  vek::VEK_GRAPHICS_SLOT_GRAPHICS_ENGINE, "GraphicsEngine");
}

#endif
