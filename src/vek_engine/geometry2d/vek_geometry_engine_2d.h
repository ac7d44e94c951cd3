// The 2D geometry engine: the frame protocol over one 2D scene, template
// relocation of its instance elements and the element transform update.
#ifndef VEK_ENGINE_GEOMETRY2D_VEK_GEOMETRY_ENGINE_2D_H
#define VEK_ENGINE_GEOMETRY2D_VEK_GEOMETRY_ENGINE_2D_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/engine/vek_i_geometry_engine_2d.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_object_casts.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_engine/resources/vek_engine_class_identity.h"
#include "vek_engine/resources/vek_instance_walk_budget.h"

namespace vek {

template <typename T>
class IScene2D;
template <typename T>
class IScene2DReserved;

// Between a successful beginIteration and endIteration the engine is
// iterating; the dynamic templates whose content relocation handed out in
// that time keep it at endIteration. Every other IObject operation is
// WObject's.
class GeometryEngine2D : public WObject, public virtual IGeometryEngine2D {
public:
    GeometryEngine2D();
    ~GeometryEngine2D() override;
    GeometryEngine2D(const GeometryEngine2D&) = delete;
    GeometryEngine2D& operator=(const GeometryEngine2D&) = delete;

    VEK_ENGINE_CLASS_IDENTITY
    VEK_I_GEOMETRY_ENGINE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // init: no objects held, not iterating; release: the held objects given
    // up, the used templates forgotten, the viewport zero and the view
    // matrix the identity.
    VEK_CLASS_STATE_STEPS

    // Re-links the instance elements of the tree below p_element (depth
    // first: an instance's template root after its relocation, then its
    // shortcut target and shown children; a multi-aspect element's shown
    // layer elements instead). p_parent is the element whose walk reached
    // p_element. An element already on the walk's path is not entered
    // again.
    template <typename T>
    void updateInstanceElementReference(IElement2D<T>* p_element, IElement2D<T>* p_parent);

    // One element's frame update: its effective flags, its record (unless
    // p_noRecord), its sizing to its image, its world and render matrices,
    // and the walk of the elements below it (see
    // vek_element_transform_update_2d.cpp). An element already on the
    // walk's path is not entered again; shared templates are walked within
    // the pass's budget.
    template <typename T>
    void updateElementTransform(IScene2DReserved<T>* p_sceneReserved, IElement2D<T>* p_sceneElement,
                                IElement2D<T>* p_parentElement, bool_t p_noRecord);

    // p_object as a 2D element of the scene's number type, or null.
    template <typename T>
    IElement2D<T>* castToElement2D(IObject* p_object)
    {
        if constexpr (sizeof(T) == sizeof(float)) {
            return m_floatElementCasts.cast(p_object);
        } else {
            return m_doubleElementCasts.cast(p_object);
        }
    }

    // Members the algorithms' files reach, in this order.
    IObject* m_currentScene;
    Rect<double> m_viewport;
    Matrix3x3<double> m_viewMatrix;
    bool_t m_iterationBegun;
    IResourcesHandler* m_resourcesHandler;
    IGraphicsContext* m_graphicsContext;
    IGraphicsEngine* m_graphicsEngine;
    // Also called m_usedTemplates.
    HashSet<GUID_t> m_usedDynamicTemplates;

private:
    template <typename T>
    void beginSceneIteration(IScene2D<T>* p_scene);
    template <typename T>
    void updateSceneTransforms(IScene2D<T>* p_scene);
    template <typename T>
    void checkUnfoldedElements(IScene2D<T>* p_scene);

    // The elements on the current walk's path, outermost first.
    Array<const void*> m_walkPath;
    // The template roots beginIteration's walk has walked: each once, so
    // that templates showing instances of one another do not multiply it.
    HashSet<const void*> m_relinkedRoots;
    // What the transform pass still walks through instances, and whether
    // the walk is inside an instance's shared template.
    InstanceWalkBudget m_instanceWalkBudget;
    bool_t m_walkingTemplate;
    ObjectCasts<IElement2D<float>> m_floatElementCasts;
    ObjectCasts<IElement2D<double>> m_doubleElementCasts;
    GeometryEngine2DReserved* m_reservedGeometryEngine2D;
};

}  // namespace vek

#endif
