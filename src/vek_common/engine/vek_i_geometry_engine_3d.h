// The per-frame driver of a 3D scene: between beginIteration and
// endIteration it re-links instance elements to their templates, copies the
// camera state into the scene and rebuilds the scene's draw records and
// instance poses, which the 3D graphics engine then reads.
#ifndef VEK_COMMON_ENGINE_VEK_I_GEOMETRY_ENGINE_3D_H
#define VEK_COMMON_ENGINE_VEK_I_GEOMETRY_ENGINE_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/guids/vek_class_guids_engine.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/values/vek_object_references.h"

// The operations of IGeometryEngine3D, in order (vek_operation_lists.h).
// A getter with p_addRef set adds a reference for the caller; a setter takes
// a reference on the new object (null allowed) before it gives up the old.
#define VEK_I_GEOMETRY_ENGINE_3D_OPERATIONS(X)                                                             \
    X(IResourcesHandler*, getResourcesHandler, (bool_t p_addRef), (p_addRef), )                            \
    /* Always 1. */                                                                                        \
    X(bool_t, setResourcesHandler, (IResourcesHandler* p_handler), (p_handler), )                          \
    /* Two objects kept for the engine's user; no operation reads them. */                                 \
    X(IObject*, getAttachedObject1, (bool_t p_addRef), (p_addRef), )                                       \
    X(void, setAttachedObject1, (IObject* p_object), (p_object), )                                         \
    X(IObject*, getAttachedObject2, (bool_t p_addRef), (p_addRef), )                                       \
    X(void, setAttachedObject2, (IObject* p_object), (p_object), )                                         \
    /* Re-links the instance elements below the space's shown children; 0                                  \
       (logged) without a handler or a float or double 3D scene. */                                        \
    X(bool_t, beginIteration, (), (), )                                                                    \
    /* Flags the elements drawn at their own place, drops the unpacked                                     \
       content of dynamic templates not used and removes discarded ones. */                                \
    X(void, endIteration, (), (), )                                                                        \
    /* Rebuilds the scene's draw records and poses; p_time is the frame's                                  \
       elapsed time in seconds. */                                                                         \
    X(bool_t, updateTransforms, (double p_time), (p_time), )                                               \
    /* The template the reference names in the "Templates" categories, or                                  \
       null; the reference is updated. No reference added for the caller. */                               \
    X(IResource*, relocateTemplateReference, (ObjectGUIDReference* p_reference), (p_reference), )          \
    X(IObject*, getCurrentScene, (bool_t p_addRef), (p_addRef), )                                          \
    /* Also stops the scene's sequence (time -1). */                                                       \
    X(void, setCurrentScene, (IObject* p_scene), (p_scene), )                                              \
    /* The camera state updateTransforms copies into the scene. */                                         \
    X(const Rect<double>&, getViewport, (), (), const)                                                     \
    X(Rect<double>&, getMutableViewport, (), (), )                                                         \
    X(void, setViewport, (const Rect<double>& p_viewport), (p_viewport), )                                 \
    X(const Matrix4x4<double>&, getViewMatrix, (), (), const)                                              \
    X(Matrix4x4<double>&, getMutableViewMatrix, (), (), )                                                  \
    X(void, setViewMatrix, (const Matrix4x4<double>& p_matrix), (p_matrix), )                              \
    X(const Matrix4x4<double>&, getProjectionMatrix, (), (), const)                                        \
    X(Matrix4x4<double>&, getMutableProjectionMatrix, (), (), )                                            \
    X(void, setProjectionMatrix, (const Matrix4x4<double>& p_matrix), (p_matrix), )                        \
    X(GeometryEngine3DReserved*, getGeometryEngine3DReserved, (), (), )

namespace vek {

class GeometryEngine3D;

// The engine's private part: the state steps, the time at which the scene's
// sequence is sampled (negative: none) and the camera element the sequence
// selects at that time.
class GeometryEngine3DReserved : public StatePartSteps {
public:
    explicit GeometryEngine3DReserved(GeometryEngine3D* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    virtual void setSequenceTime(double p_time) = 0;
    // The GUID of the camera element of the last sequence entry without a
    // clip that started at or before the sequence time (the earlier of equal
    // starts), or the zero GUID.
    virtual GUID_t findSequenceCameraGUID() = 0;

    GeometryEngine3D* m_object;
};

// Class name "GeometryEngine3D", empty type name. Not copied, not stored.
//
// Other names met for the same operations:
//   getViewport / getMutableViewport / setViewport      getViewRect / setViewRect
//   getProjectionMatrix / getMutableProjectionMatrix / setProjectionMatrix
//                                  getSecondViewMatrix / setSecondViewMatrix
//   getAttachedObject1 / setAttachedObject1  getGraphicsContext / setGraphicsContext
//   getAttachedObject2 / setAttachedObject2  getGraphicsEngine / setGraphicsEngine
//   getGeometryEngine3DReserved    getReserved
class IGeometryEngine3D : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_GEOMETRY_ENGINE_3D_CLASS_GUID; }

    virtual ~IGeometryEngine3D() = 0;

    VEK_I_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_GEOMETRY_ENGINE_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IGeometryEngine3D::~IGeometryEngine3D()
{
}

}  // namespace vek

// "GeometryEngine3D", the engine's class name; the pointer only selects the
// overload. One String for the whole process (vek_w_geometry_engine_3d.cpp).
const vek::String& vek_getVariableTypeName(const vek::IGeometryEngine3D*);

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IGeometryEngine3D)

#endif
