// The per-frame driver of a canvas: between beginIteration and endIteration
// it re-links instance elements to their templates, and lays the canvas's
// element tree out into the canvas's list of unfolded records, which a
// renderer then reads.
#ifndef VEK_COMMON_ENGINE_VEK_I_COMPOSITOR_ENGINE_H
#define VEK_COMMON_ENGINE_VEK_I_COMPOSITOR_ENGINE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/guids/vek_class_guids_engine.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/values/vek_object_references.h"

// The operations of ICompositorEngine, in order (vek_operation_lists.h).
// A getter with p_addRef set adds a reference for the caller; a setter takes
// a reference on the new object (null allowed) before it gives up the old.
#define VEK_I_COMPOSITOR_ENGINE_OPERATIONS(X)                                                              \
    X(IResourcesHandler*, getResourcesHandler, (bool_t p_addRef), (p_addRef), )                            \
    /* Always 1. */                                                                                        \
    X(bool_t, setResourcesHandler, (IResourcesHandler* p_handler), (p_handler), )                          \
    /* Measures the images and texts of elements sized to their content. */                                \
    X(IGraphicsContext*, getGraphicsContext, (bool_t p_addRef), (p_addRef), )                              \
    X(void, setGraphicsContext, (IGraphicsContext* p_context), (p_context), )                              \
    /* Prepares a missing fill material before an image is measured. */                                    \
    X(IGraphicsEngine*, getGraphicsEngine, (bool_t p_addRef), (p_addRef), )                                \
    X(void, setGraphicsEngine, (IGraphicsEngine* p_engine), (p_engine), )                                  \
    /* Re-links the instance elements below the root's shown children; 0                                   \
       (logged) without a handler or a float or double canvas. */                                          \
    X(bool_t, beginIteration, (), (), )                                                                    \
    /* Resets the listed elements' frame state, drops the unpacked content                                 \
       of dynamic templates not used and removes discarded ones. */                                        \
    X(void, endIteration, (), (), )                                                                        \
    /* Rebuilds the canvas's list of unfolded records in draw order. */                                    \
    X(bool_t, updateTransforms, (), (), )                                                                  \
    /* The template the reference names in the "Templates" categories, or                                  \
       null; the reference is updated. No reference added for the caller. */                               \
    X(IResource*, relocateTemplateReference, (ObjectGUIDReference* p_reference), (p_reference), )          \
    X(IObject*, getCurrentScene, (bool_t p_addRef), (p_addRef), )                                          \
    X(void, setCurrentScene, (IObject* p_scene), (p_scene), )                                              \
    /* The view state updateTransforms copies into the canvas, in device                                   \
       pixels. */                                                                                          \
    X(const Rect<double>&, getViewport, (), (), const)                                                     \
    X(Rect<double>&, getMutableViewport, (), (), )                                                         \
    X(void, setViewport, (const Rect<double>& p_viewport), (p_viewport), )                                 \
    X(const Matrix3x3<double>&, getViewMatrix, (), (), const)                                              \
    X(Matrix3x3<double>&, getMutableViewMatrix, (), (), )                                                  \
    X(void, setViewMatrix, (const Matrix3x3<double>& p_matrix), (p_matrix), )                              \
    /* The scale factors, 1 by default: device pixels per layout unit, and                                 \
       the content's own scaling and zoom. */                                                              \
    X(double, getDisplayScaling, (), (), )                                                                 \
    X(void, setDisplayScaling, (double p_scaling), (p_scaling), )                                          \
    X(double, getContentScaling, (), (), )                                                                 \
    X(void, setContentScaling, (double p_scaling), (p_scaling), )                                          \
    X(double, getContentZoom, (), (), )                                                                    \
    X(void, setContentZoom, (double p_zoom), (p_zoom), )                                                   \
    X(CompositorEngineReserved*, getCompositorEngineReserved, (), (), )

namespace vek {

class IGraphicsEngine;

// The engine's private part: the two state steps.
VEK_DECLARE_PRIVATE_PART(CompositorEngineReserved, CompositorEngine, StatePartSteps)

// Class name "CompositorEngine", empty type name. Not copied, not stored.
//
// Other names met for the same operations:
//   getViewport / getMutableViewport / setViewport      getViewRect / setViewRect
//   getDisplayScaling / setDisplayScaling    getFirstFactor / setFirstFactor
//   getContentScaling / setContentScaling    getSecondFactor / setSecondFactor
//   getContentZoom / setContentZoom          getThirdFactor / setThirdFactor
//   getCompositorEngineReserved    getReserved
class ICompositorEngine : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_COMPOSITOR_ENGINE_CLASS_GUID; }

    virtual ~ICompositorEngine() = 0;

    VEK_I_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_COMPOSITOR_ENGINE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline ICompositorEngine::~ICompositorEngine()
{
}

}  // namespace vek

// "CompositorEngine", the engine's class name; the pointer only selects the
// overload. One String for the whole process (vek_w_compositor_engine.cpp).
const vek::String& vek_getVariableTypeName(const vek::ICompositorEngine*);

VEK_DEFINE_CREATE_REGISTERED_OBJECT(ICompositorEngine)

#endif
