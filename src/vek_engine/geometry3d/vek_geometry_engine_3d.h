// The 3D geometry engine: the frame protocol over one 3D scene, template
// relocation of its instance elements and the element transform update.
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_GEOMETRY_ENGINE_3D_H
#define VEK_ENGINE_GEOMETRY3D_VEK_GEOMETRY_ENGINE_3D_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_engine/containers/vek_element_transform_table_3d.h"
#include "vek_engine/containers/vek_engine_containers.h"
#include "vek_engine/geometry3d/vek_element_casts_3d.h"
#include "vek_engine/geometry3d/vek_kept_relinks_3d.h"
#include "vek_engine/geometry3d/vek_kept_walks_3d.h"
#include "vek_engine/resources/vek_engine_class_identity.h"
#include "vek_engine/resources/vek_instance_walk_budget.h"

namespace vek {

template <typename T>
class IScene3D;
template <typename T>
class IScene3DReserved;
template <typename T>
class IInstanceElement3D;
template <typename T>
struct InstanceTraversal3D;

// Between a successful beginIteration and endIteration the engine is
// iterating; the dynamic templates whose content relocation handed out in
// that time keep it at endIteration. Every other IObject operation is
// WObject's.
class GeometryEngine3D : public WObject, public virtual IGeometryEngine3D {
public:
    GeometryEngine3D();
    ~GeometryEngine3D() override;
    GeometryEngine3D(const GeometryEngine3D&) = delete;
    GeometryEngine3D& operator=(const GeometryEngine3D&) = delete;

    VEK_ENGINE_CLASS_IDENTITY
    VEK_I_GEOMETRY_ENGINE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // init: no objects held, not iterating, no sequence time; release: the
    // held objects given up, the used templates forgotten, the viewport and
    // both matrices all zero.
    VEK_CLASS_STATE_STEPS

    // Re-links the instance elements of the tree below p_element (depth
    // first: an instance's template root after its relocation, a
    // multi-aspect element's shown layer elements instead of its children, a
    // shortcut target, the shown children). p_parent is the element whose
    // walk reached p_element. An element already on the walk's path is not
    // entered again, nor a template root already walked in this iteration
    // (templates shared by many instances are re-linked once).
    template <typename T>
    void updateInstanceElementReference(IElement3D<T>* p_element, IElement3D<T>* p_parent);
    // One instance's step of that walk: its relocation and, once in an
    // iteration, the walk of the root it shows. p_element is the instance.
    template <typename T>
    void relinkInstance(IInstanceElement3D<T>* p_instance, IElement3D<T>* p_element);

    // One element's frame update: its inherited flags and world matrix, its
    // draw records, the walk of its template when it is an instance, and its
    // descent (see vek_element_transform_update.cpp).
    template <typename T>
    void updateElementTransform(IScene3DReserved<T>* p_sceneReserved, IInstanceElement3D<T>* p_instance,
                                IElement3D<T>* p_sceneElement, IElement3D<T>* p_parentElement, bool_t p_hidden,
                                double p_elapsedTime, const InstanceTraversal3D<T>* p_traversal);

    // p_object as a 3D element of the scene's number type, or null.
    template <typename T>
    IElement3D<T>* castToElement3D(IObject* p_object)
    {
        if constexpr (sizeof(T) == sizeof(float)) {
            return m_floatElementCasts.cast(p_object);
        } else {
            return m_doubleElementCasts.cast(p_object);
        }
    }

    // p_element as an instance or a multi-aspect element, p_resource as a
    // template, or null: the dynamic_cast's result, through the kind tables.
    template <typename T>
    IInstanceElement3D<T>* castToInstance(IElement3D<T>* p_element)
    {
        if (!m_castKindsThroughTables) {
            return dynamic_cast<IInstanceElement3D<T>*>(p_element);
        }
        return kindCasts<T>().m_instance.cast(static_cast<IObject*>(p_element));
    }
    template <typename T>
    IMultiAspectElement3D<T>* castToMultiAspect(IElement3D<T>* p_element)
    {
        if (!m_castKindsThroughTables) {
            return dynamic_cast<IMultiAspectElement3D<T>*>(p_element);
        }
        return kindCasts<T>().m_multiAspect.cast(static_cast<IObject*>(p_element));
    }

    template <typename T>
    ITemplate3D<T>* castToTemplate(IResource* p_resource)
    {
        if (!m_castKindsThroughTables) {
            return dynamic_cast<ITemplate3D<T>*>(p_resource);
        }
        return kindCasts<T>().m_template.cast(p_resource);
    }
    // The top-level interface as a 3D geometry engine, or null.
    IGeometryEngine3D* topLevelEngine()
    {
        if (!m_castKindsThroughTables) {
            return dynamic_cast<IGeometryEngine3D*>(getTopLevelInterface());
        }
        return m_topLevelCasts.cast(getTopLevelInterface());
    }

    // While a walk is kept: p_object read by it (a walk that reads an
    // object raising no walk signals is not kept), or the walk not kept.
    void watchWalked(IObject* p_object)
    {
        if (m_walkWatch != nullptr && !m_walkWatch->watchElement(p_object, m_walkSourceCasts)) {
            m_walkRefused = 1;
        }
        if (m_walkReads != nullptr) {
            m_walkReads->noteObject(p_object);
        }
    }
    void watchWalkedList(IListOfObjects* p_list)
    {
        if (m_walkWatch != nullptr && !m_walkWatch->watchList(p_list)) {
            m_walkRefused = 1;
        }
        if (m_walkReads != nullptr) {
            m_walkReads->noteList(p_list);
        }
    }
    // The arrays the walk under way records, or null.
    template <typename T>
    KeptWalkArrays3D<T>* recordingArrays()
    {
        if constexpr (sizeof(T) == sizeof(float)) {
            return m_floatArrays;
        } else {
            return m_doubleArrays;
        }
    }
    // The walk under way is not arrayed.
    void refuseWalkArrays()
    {
        if (m_walkReads != nullptr) {
            m_walkReads->refuse();
        }
    }
    bool_t isKeepingWalk() const { return m_walkWatch != nullptr; }
    // Whether the kept walk's own questions are asked: not once it is
    // refused (a wrapped element's wrapper sees only the walk's calls).
    bool_t isCheckingKeptWalk() const { return m_walkWatch != nullptr && !m_walkRefused; }
    void refuseKeptWalk() { m_walkRefused = 1; }

    // Members the private part and the algorithms' files reach.
    IObject* m_currentScene;
    double m_sequenceTime;
    Rect<double> m_viewport;
    Matrix4x4<double> m_viewMatrix;
    Matrix4x4<double> m_projectionMatrix;
    bool_t m_iterationBegun;
    IResourcesHandler* m_resourcesHandler;
    IObject* m_attachedObject1;
    IObject* m_attachedObject2;
    HashSet<GUID_t> m_usedDynamicTemplates;

private:
    template <typename T>
    void beginSceneIteration(IScene3D<T>* p_scene);
    // The space's shown top-level elements relinked, by their walks or by
    // their kept recordings (see vek_kept_relinks_3d.h).
    template <typename T>
    void relinkSpace(IListOfObjects* p_children);
    template <typename T>
    void relinkKept(IElement3D<T>* p_element, KeptRelink& p_relink);
    template <typename T>
    void replayRelink(const RelinkRecording& p_recording);
    template <typename T>
    void updateSceneTransforms(IScene3D<T>* p_scene, double p_time);
    template <typename T>
    void flagUnfoldedElements(IScene3D<T>* p_scene);
    // The space's shown top-level elements walked, or their kept walks
    // copied (see vek_kept_walks_3d.h).
    template <typename T>
    void updateSpaceWalks(IScene3D<T>* p_scene, IScene3DReserved<T>* p_reserved, double p_time,
                          List<InstancePose3D<T>>& p_lastPoses);
    template <typename T>
    void walkKept(IScene3DReserved<T>* p_reserved, IElement3D<T>* p_element, double p_time, KeptWalk3D<T>& p_walk);
    template <typename T>
    void recordArrays(KeptWalkArrays3D<T>* p_arrays)
    {
        if constexpr (sizeof(T) == sizeof(float)) {
            m_floatArrays = p_arrays;
        } else {
            m_doubleArrays = p_arrays;
        }
    }
    template <typename T>
    KeptWalks3D<T>& keptWalks()
    {
        if constexpr (sizeof(T) == sizeof(float)) {
            return m_floatWalks;
        } else {
            return m_doubleWalks;
        }
    }
    template <typename T>
    ElementTransformTables3D<T>& instanceOverrides()
    {
        if constexpr (sizeof(T) == sizeof(float)) {
            return m_floatOverrides;
        } else {
            return m_doubleOverrides;
        }
    }
    template <typename T>
    void fillInstanceOverrides(IScene3DReserved<T>* p_sceneReserved, IInstanceElement3D<T>* p_instance,
                               IElement3D<T>* p_templateRoot, double p_elapsedTime, bool_t p_nested,
                               ElementTransformTable3D<T>& p_overrides);

    // The elements on the current walk's path, outermost first.
    Array<const void*> m_walkPath;
    // The template roots beginIteration's walk has walked.
    HashSet<const void*> m_relinkedRoots;
    // What the transform pass still walks through instances.
    InstanceWalkBudget m_instanceWalkBudget;
    // The number of records the last updateTransforms made.
    size_t m_recordCountHint;

public:
    // False: each walk's records go into a new buffer (tests compare both).
    bool_t m_keepRecordBuffer;
    // False: the walks' kind casts are plain dynamic_casts (tests compare
    // both).
    bool_t m_castKindsThroughTables;
    // False: every frame walks and relinks the whole space (tests compare
    // both).
    bool_t m_keepWalks;
    // False: a top-level walk done again walks the elements, not its
    // arrays, and a relinking walk whose course stays is walked (tests
    // compare both).
    bool_t m_keepWalkArrays;
    // False: each instance walk fills a new table of its overrides instead
    // of the kept one of its nesting depth (tests compare both).
    bool_t m_keepInstanceOverrides;
    // The top-level walks the last updateTransforms copied; those it ran
    // over their arrays.
    size_t m_copiedWalks;
    size_t m_arrayedWalks;
    // The top-level relinking walks the last beginIteration did from their
    // recordings while their watches were quiet, and while their courses
    // stayed.
    size_t m_replayedRelinks;
    size_t m_coursedRelinks;

private:
    ElementCasts3D<float> m_floatElementCasts;
    ElementCasts3D<double> m_doubleElementCasts;
    ElementKindCasts3D<float> m_floatKindCasts;
    ElementKindCasts3D<double> m_doubleKindCasts;
    ObjectCasts<IGeometryEngine3D> m_topLevelCasts;
    KeptWalks3D<float> m_floatWalks;
    KeptWalks3D<double> m_doubleWalks;
    ElementTransformTables3D<float> m_floatOverrides;
    ElementTransformTables3D<double> m_doubleOverrides;
    KeptRelinks m_relinks;
    KeptWalkWatch* m_walkWatch;
    bool_t m_walkRefused;
    KeptWalkReads* m_walkReads;
    KeptWalkArrays3D<float>* m_floatArrays;
    KeptWalkArrays3D<double>* m_doubleArrays;
    // The reached instances of the relinking walk being recorded, or null.
    RelinkRecording* m_relinkRecording;
    // The poses this updateTransforms made so far.
    uint64_t m_posesMade;
    ObjectCasts<IWalkChangeSignalSource> m_walkSourceCasts;

    template <typename T>
    ElementKindCasts3D<T>& kindCasts()
    {
        if constexpr (sizeof(T) == sizeof(float)) {
            return m_floatKindCasts;
        } else {
            return m_doubleKindCasts;
        }
    }
    GeometryEngine3DReserved* m_reservedGeometryEngine3D;
};

}  // namespace vek

#endif
