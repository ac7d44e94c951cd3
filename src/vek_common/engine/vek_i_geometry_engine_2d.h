// The per-frame driver of a 2D scene: between beginIteration and
// endIteration it re-links instance elements to their templates, and
// rebuilds the scene's list of unfolded elements with their effective flags
// and matrices, which the 2D graphics engine then reads.
#ifndef VEK_COMMON_ENGINE_VEK_I_GEOMETRY_ENGINE_2D_H
#define VEK_COMMON_ENGINE_VEK_I_GEOMETRY_ENGINE_2D_H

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

// The operations of IGeometryEngine2D, in order (vek_operation_lists.h).
// A getter with p_addRef set adds a reference for the caller; a setter takes
// a reference on the new object (null allowed) before it gives up the old.
#define VEK_I_GEOMETRY_ENGINE_2D_OPERATIONS(X)                                                             \
    X(IResourcesHandler*, getResourcesHandler, (bool_t p_addRef), (p_addRef), )                            \
    /* Always 1. */                                                                                        \
    X(bool_t, setResourcesHandler, (IResourcesHandler* p_handler), (p_handler), )                          \
    /* Measures the images of elements sized to them. */                                                   \
    X(IGraphicsContext*, getGraphicsContext, (bool_t p_addRef), (p_addRef), )                              \
    X(void, setGraphicsContext, (IGraphicsContext* p_context), (p_context), )                              \
    /* Prepares a missing fill material before an image is measured. */                                    \
    X(IGraphicsEngine*, getGraphicsEngine, (bool_t p_addRef), (p_addRef), )                                \
    X(void, setGraphicsEngine, (IGraphicsEngine* p_engine), (p_engine), )                                  \
    /* Re-links the instance elements below the space's shown children; 0                                  \
       (logged) without a handler or a float or double 2D scene. */                                        \
    X(bool_t, beginIteration, (), (), )                                                                    \
    /* Checks the scene's records, drops the unpacked content of dynamic                                   \
       templates not used and removes discarded ones. */                                                   \
    X(void, endIteration, (), (), )                                                                        \
    /* Rebuilds the scene's list of unfolded elements in draw order. */                                    \
    X(bool_t, updateTransforms, (), (), )                                                                  \
    /* The template the reference names in the "Templates" categories, or                                  \
       null; the reference is updated. No reference added for the caller. */                               \
    X(IResource*, relocateTemplateReference, (ObjectGUIDReference* p_reference), (p_reference), )          \
    X(IObject*, getCurrentScene, (bool_t p_addRef), (p_addRef), )                                          \
    X(void, setCurrentScene, (IObject* p_scene), (p_scene), )                                              \
    /* The view state updateTransforms copies into the scene. */                                           \
    X(const Rect<double>&, getViewport, (), (), const)                                                     \
    X(Rect<double>&, getMutableViewport, (), (), )                                                         \
    X(void, setViewport, (const Rect<double>& p_viewport), (p_viewport), )                                 \
    X(const Matrix3x3<double>&, getViewMatrix, (), (), const)                                              \
    X(Matrix3x3<double>&, getMutableViewMatrix, (), (), )                                                  \
    X(void, setViewMatrix, (const Matrix3x3<double>& p_matrix), (p_matrix), )                              \
    X(GeometryEngine2DReserved*, getGeometryEngine2DReserved, (), (), )

namespace vek {

class IGraphicsEngine;

// The engine's private part: the two state steps.
VEK_DECLARE_PRIVATE_PART(GeometryEngine2DReserved, GeometryEngine2D, StatePartSteps)

// Class name "GeometryEngine2D", empty type name. Not copied, not stored.
//
// Other names met for the same operations:
//   getViewport / getMutableViewport / setViewport      getViewRect / setViewRect
//   getGeometryEngine2DReserved    getReserved
class IGeometryEngine2D : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_GEOMETRY_ENGINE_2D_CLASS_GUID; }

    virtual ~IGeometryEngine2D() = 0;

    VEK_I_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_GEOMETRY_ENGINE_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IGeometryEngine2D::~IGeometryEngine2D()
{
}

}  // namespace vek

// "GeometryEngine2D", the engine's class name; the pointer only selects the
// overload. One String for the whole process (vek_w_geometry_engine_2d.cpp).
const vek::String& vek_getVariableTypeName(const vek::IGeometryEngine2D*);

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IGeometryEngine2D)

#endif
