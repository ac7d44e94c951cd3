// The scene steps of updateTransforms and endIteration, and the sequence
// camera.
#include "vek_common/base/vek_log.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_engine/animation/vek_scene_sequence_sampling.h"
#include "vek_engine/geometry3d/vek_engine_scene_kinds.h"
#include "vek_engine/geometry3d/vek_geometry_engine_3d.h"
#include "vek_engine/geometry3d/vek_instance_traversal_3d.h"

namespace vek {

namespace {

// A top-level walk that cannot be kept is tried again after this many
// frames.
constexpr uint32_t kPlainFramesAfterRefusal = 15;

template <typename T>
Matrix4x4<T> convertedMatrix(const Matrix4x4<double>& p_matrix)
{
    Matrix4x4<T> result;
    for (uint32_t index = 0; index < Matrix4x4<T>::kElementCount; ++index) {
        result.v[index] = static_cast<T>(p_matrix.v[index]);
    }
    return result;
}

// Grid stages draw their graphics aspect first (float scenes only).
template <typename T>
void updateStageAspects(GeometryEngine3D&, IScene3D<T>*, double)
{
}

template <>
void updateStageAspects<float>(GeometryEngine3D& p_engine, IScene3D<float>* p_scene, double p_time)
{
    IListOfObjects* stages = const_cast<IListOfObjects*>(p_scene->getStages());
    if (stages == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = stages->begin(); it != stages->end(); ++it) {
        // Null entries of lists read from files are passed over.
        IGridSceneStage3D<float>* stage = dynamic_cast<IGridSceneStage3D<float>*>(*it);
        if (stage != nullptr && stage->getGraphicsAspect() != nullptr) {
            p_engine.updateElementTransform<float>(p_scene->getScene3DReserved(), nullptr,
                                                   stage->getMutableGraphicsAspect(0), nullptr, 0, p_time, nullptr);
        }
    }
}

}  // namespace

template <typename T>
void GeometryEngine3D::updateSceneTransforms(IScene3D<T>* p_scene, double p_time)
{
    // The sequence's transforms and stopped owners hold for this frame's
    // walk only: the pose puts them back when it goes, on every return.
    const SceneSequencePose<T> pose = vek_sampleSceneSequence<T>(p_scene, m_sequenceTime);
    IElement3D<T>* space = p_scene->getMutableSpace(0);
    if (space->getNodes() == nullptr) {
        return;
    }
    IScene3DReserved<T>* reserved = p_scene->getScene3DReserved();
    UnfoldedScene3DData<T>& data = reserved->getMutableUnfoldedData();
    // The scene's clearing with the records' buffer kept: their references
    // go first, then the emptied array is set aside while the scene clears
    // the rest, and comes back as the new walk's array.
    Array<UnfoldedElement3DMetadata<T>> kept;
    if (m_keepRecordBuffer) {
        vek_releaseUnfoldedRecordReferences(data.m_elements);
        data.m_elements.setSizeWithinCapacity(0);
        kept.swap(data.m_elements);
    }
    // The kept walks' poses are taken out before the clearing frees the
    // rest. Walks are kept only while no sequence runs (it moves elements
    // for one frame) and the pose list uses the kept lists' allocator.
    KeptWalks3D<T>& walks = keptWalks<T>();
    List<InstancePose3D<T>> lastPoses;
    const bool_t keepWalks = m_keepWalks && !(m_sequenceTime >= 0.0) &&
                             data.m_instancePoses.m_allocator == lastPoses.m_allocator;
    if (!keepWalks || walks.m_scene != static_cast<const void*>(p_scene)) {
        walks.drop();
    }
    if (keepWalks) {
        lastPoses.swap(data.m_instancePoses);
    }
    reserved->clearUnfoldedData();
    if (m_keepRecordBuffer) {
        kept.swap(data.m_elements);
    }
    // The last frame's record count sizes the new record array once,
    // instead of growing it (and copying the records) from empty.
    if (m_recordCountHint > 0) {
        data.m_elements.resize(m_recordCountHint);
        data.m_elements.setSizeWithinCapacity(0);
    }
    data.m_viewport = Rect<T>(static_cast<T>(m_viewport.x), static_cast<T>(m_viewport.y),
                              static_cast<T>(m_viewport.width), static_cast<T>(m_viewport.height));
    data.m_projectionMatrix = convertedMatrix<T>(m_projectionMatrix);
    data.m_viewMatrix = convertedMatrix<T>(m_viewMatrix);
    m_instanceWalkBudget.open();
    m_copiedWalks = 0;
    m_arrayedWalks = 0;
    if (keepWalks) {
        walks.m_scene = p_scene;
        updateSpaceWalks<T>(p_scene, reserved, p_time, lastPoses);
        m_recordCountHint = data.m_elements.getSize();
        return;
    }
    updateStageAspects<T>(*this, p_scene, p_time);
    const IArrayOfObjects* order = space->getUnfoldedDrawOrder();
    for (uint64_t index = 0; order != nullptr && index < order->getSize(); ++index) {
        // Null entries of orders built from files are passed over.
        IElement3D<T>* element = castToElement3D<T>(order->get(static_cast<uint32_t>(index)));
        if (element != nullptr && !element->isHidden(0)) {
            updateElementTransform<T>(reserved, nullptr, element, nullptr, 0, p_time, nullptr);
        }
    }
    m_recordCountHint = data.m_elements.getSize();
}

template <typename T>
void GeometryEngine3D::updateSpaceWalks(IScene3D<T>* p_scene, IScene3DReserved<T>* p_reserved, double p_time,
                                        List<InstancePose3D<T>>& p_lastPoses)
{
    KeptWalks3D<T>& walks = keptWalks<T>();
    UnfoldedScene3DData<T>& data = p_reserved->getMutableUnfoldedData();
    // Last frame's poses back to their walks (the stages' are freed).
    {
        List<InstancePose3D<T>> stagePoses;
        p_lastPoses.moveFrontNodesTo(stagePoses, walks.m_leadingPoses);
    }
    for (size_t index = 0; index < walks.m_order.getSize(); ++index) {
        KeptWalk3D<T>& walk = *walks.m_order.getData()[index].m_second;
        walk.m_poses.clear();
        p_lastPoses.moveFrontNodesTo(walk.m_poses, walk.m_poseCount);
        walk.m_met = false;
        if (walk.m_kept && !walk.holdsItsPoses()) {
            walk.m_kept = false;
        }
    }
    p_lastPoses.clear();

    m_posesMade = 0;
    updateStageAspects<T>(*this, p_scene, p_time);
    walks.m_leadingPoses = m_posesMade;

    Array<Pair<const void*, KeptWalk3D<T>*>> order;
    bool twice = false;
    IElement3D<T>* space = p_scene->getMutableSpace(0);
    const IArrayOfObjects* drawOrder = space->getUnfoldedDrawOrder();
    for (uint64_t index = 0; drawOrder != nullptr && index < drawOrder->getSize(); ++index) {
        // Null entries of orders built from files are passed over.
        IElement3D<T>* element = castToElement3D<T>(drawOrder->get(static_cast<uint32_t>(index)));
        if (element == nullptr || element->isHidden(0)) {
            continue;
        }
        const void* key = static_cast<const void*>(element);
        KeptWalk3D<T>* walk = nullptr;
        auto found = walks.m_byRoot.find(key);
        if (found != walks.m_byRoot.end()) {
            walk = found->m_second;
        } else {
            walk = new KeptWalk3D<T>();
            walks.m_byRoot.insert(key, walk);
        }
        if (walk->m_met) {
            // Met twice in one order: walked again, and nothing is kept
            // after this frame (its poses belong to no walk).
            updateElementTransform<T>(p_reserved, nullptr, element, nullptr, 0, p_time, nullptr);
            twice = true;
            continue;
        }
        walk->m_met = true;
        order.pushBack(Pair<const void*, KeptWalk3D<T>*>(key, walk));
        if (walk->m_kept && walk->m_watch.isQuiet() && m_instanceWalkBudget.getLeft() > walk->m_budgetTaken) {
            // The copy: the walk's records with their references, in
            // order, its poses moved back into the scene's list.
            const UnfoldedElement3DMetadata<T>* records = walk->m_records.getData();
            for (size_t record = 0; record < walk->m_records.getSize(); ++record) {
                const UnfoldedElement3DMetadata<T>& copy = records[record];
                if (copy.m_instance != nullptr) {
                    copy.m_instance->addRef();
                }
                copy.m_element->addRef();
                if (copy.m_parent != nullptr) {
                    copy.m_parent->addRef();
                }
            }
            data.m_elements.pushBack(records, walk->m_records.getSize());
            walk->m_poses.moveFrontNodesTo(data.m_instancePoses, walk->m_poseCount);
            m_instanceWalkBudget.takeElements(walk->m_budgetTaken);
            ++m_copiedWalks;
            continue;
        }
        walkKept<T>(p_reserved, element, p_time, *walk);
    }
    // Walks of elements no longer shown let go of what they watched.
    for (size_t index = 0; index < walks.m_order.getSize(); ++index) {
        KeptWalk3D<T>* walk = walks.m_order.getData()[index].m_second;
        if (!walk->m_met) {
            walks.m_byRoot.remove(walks.m_order.getData()[index].m_first);
            delete walk;
        }
    }
    walks.m_order.swap(order);
    if (twice) {
        walks.drop();
    }
}

template <typename T>
void GeometryEngine3D::walkKept(IScene3DReserved<T>* p_reserved, IElement3D<T>* p_element, double p_time,
                                KeptWalk3D<T>& p_walk)
{
    UnfoldedScene3DData<T>& data = p_reserved->getMutableUnfoldedData();
    p_walk.m_poses.clear();
    const uint64_t posesBefore = m_posesMade;
    if (p_walk.m_plainFrames > 0) {
        --p_walk.m_plainFrames;
        updateElementTransform<T>(p_reserved, nullptr, p_element, nullptr, 0, p_time, nullptr);
        p_walk.m_poseCount = m_posesMade - posesBefore;
        return;
    }
    const size_t firstRecord = data.m_elements.getSize();
    const uint32_t budgetBefore = m_instanceWalkBudget.getLeft();
    // A walk is copied from its second on: the first's objects were not
    // yet watched while it ran.
    const bool_t watchedBefore = p_walk.m_walked;
    p_walk.m_walked = true;
    p_walk.m_watch.begin();
    bool_t quiet = 0;
    bool_t nothingNew = 1;
    if (m_keepWalkArrays && watchedBefore && m_instanceWalkBudget.getLeft() > p_walk.m_budgetTaken &&
        p_walk.m_arrays.refresh()) {
        // The walk over its arrays reads what the watch watches.
        m_walkRefused = 0;
        p_walk.m_arrays.run(data, m_instanceWalkBudget, m_posesMade);
        ++m_arrayedWalks;
        quiet = p_walk.m_watch.isQuiet();
        p_walk.m_watch.endAsBefore(!p_walk.m_arrays.refreshReadHandedOut());
    } else {
        m_walkWatch = &p_walk.m_watch;
        m_walkRefused = 0;
        if (m_keepWalkArrays) {
            p_walk.m_arrays.begin();
            m_walkReads = &p_walk.m_arrays;
            recordArrays<T>(&p_walk.m_arrays);
        } else if (p_walk.m_arrays.isKept()) {
            p_walk.m_arrays.drop();
        }
        watchWalked(static_cast<IObject*>(p_element));
        updateElementTransform<T>(p_reserved, nullptr, p_element, nullptr, 0, p_time, nullptr);
        m_walkWatch = nullptr;
        m_walkReads = nullptr;
        recordArrays<T>(nullptr);
        quiet = p_walk.m_watch.isQuiet();
        nothingNew = p_walk.m_watch.end();
        if (m_keepWalkArrays) {
            p_walk.m_arrays.end(!m_walkRefused);
        }
    }
    p_walk.m_kept = watchedBefore && nothingNew && quiet && !m_walkRefused;
    if (m_walkRefused) {
        // Animated, or reading what raises no signals: walked plainly for
        // a while, watching nothing.
        p_walk.m_watch.withdraw();
        p_walk.m_walked = false;
        p_walk.m_plainFrames = kPlainFramesAfterRefusal;
        p_walk.m_records.clear();
        p_walk.m_poseCount = m_posesMade - posesBefore;
        return;
    }
    p_walk.m_budgetTaken = budgetBefore - m_instanceWalkBudget.getLeft();
    p_walk.m_poseCount = m_posesMade - posesBefore;
    p_walk.notePoses(data.m_instancePoses);
    const size_t recordCount = data.m_elements.getSize() - firstRecord;
    p_walk.m_records.resize(recordCount);
    for (size_t index = 0; index < recordCount; ++index) {
        p_walk.m_records.getData()[index] = data.m_elements.getData()[firstRecord + index];
    }
    p_walk.m_poseCount = m_posesMade - posesBefore;
}

template <typename T>
void GeometryEngine3D::flagUnfoldedElements(IScene3D<T>* p_scene)
{
    const UnfoldedScene3DData<T>& data = p_scene->getScene3DReserved()->getUnfoldedData();
    for (size_t index = 0; index < data.m_elements.getSize(); ++index) {
        const UnfoldedElement3DMetadata<T>& unfoldedElement =
            const_cast<Array<UnfoldedElement3DMetadata<T>>&>(data.m_elements).getData()[index];
        if (unfoldedElement.m_kind == VEK_UNFOLDED_3D_ELEMENT && unfoldedElement.m_pose == nullptr) {
            VEK_ASSERT(unfoldedElement.m_element != NULL);
            unfoldedElement.m_element->setUpdateFlag(1);
        }
    }
}

template void GeometryEngine3D::updateSceneTransforms<float>(IScene3D<float>*, double);
template void GeometryEngine3D::updateSceneTransforms<double>(IScene3D<double>*, double);
template void GeometryEngine3D::flagUnfoldedElements<float>(IScene3D<float>*);
template void GeometryEngine3D::updateSpaceWalks<float>(IScene3D<float>*, IScene3DReserved<float>*, double,
                                                        List<InstancePose3D<float>>&);
template void GeometryEngine3D::updateSpaceWalks<double>(IScene3D<double>*, IScene3DReserved<double>*, double,
                                                         List<InstancePose3D<double>>&);
template void GeometryEngine3D::walkKept<float>(IScene3DReserved<float>*, IElement3D<float>*, double,
                                                KeptWalk3D<float>&);
template void GeometryEngine3D::walkKept<double>(IScene3DReserved<double>*, IElement3D<double>*, double,
                                                 KeptWalk3D<double>&);
template void GeometryEngine3D::flagUnfoldedElements<double>(IScene3D<double>*);

namespace {

template <typename T>
GUID_t findCamera(IScene3D<T>* p_scene, double p_time)
{
    const Array<SceneSequenceEntry>& sequence = p_scene->getScene3DReserved()->getSequence();
    const SceneSequenceEntry* entries = const_cast<Array<SceneSequenceEntry>&>(sequence).getData();
    double best = -1.0;
    IElement3D<T>* candidate = nullptr;
    for (size_t index = 0; index < sequence.getSize(); ++index) {
        const SceneSequenceEntry& entry = entries[index];
        if (entry.clip.getSize() >= 2 || !(entry.start > best) || entry.start > p_time) {
            continue;
        }
        IElement3D<T>* space = const_cast<IElement3D<T>*>(p_scene->getSpace());
        if (space == nullptr || entry.target == GUID_t{}) {
            continue;
        }
        IElement3D<T>* target = space->getGUID() == entry.target
                                    ? space
                                    : dynamic_cast<IElement3D<T>*>(space->findNode(entry.target, 1));
        if (target != nullptr && target->getCamera() != nullptr) {
            best = entry.start;
            candidate = target;
        }
    }
    return candidate != nullptr ? candidate->getGUID() : GUID_t{};
}

}  // namespace

GUID_t vek_findSequenceCameraGUID(GeometryEngine3D& p_engine)
{
    if (p_engine.m_currentScene == nullptr || p_engine.m_sequenceTime < 0.0) {
        return GUID_t{};
    }
    IObject* scene = p_engine.m_currentScene;
    if (!scene->findClassGUID(IScene3D<float>::getClassGUIDStatic())) {
        return GUID_t{};
    }
    const VariableTypeEnum type = scene->getTypeVariableType();
    if (type == VEK_VARIABLE_FLOAT && dynamic_cast<IScene3D<float>*>(scene) != nullptr) {
        return findCamera(dynamic_cast<IScene3D<float>*>(scene), p_engine.m_sequenceTime);
    }
    if (type == VEK_VARIABLE_DOUBLE && dynamic_cast<IScene3D<double>*>(scene) != nullptr) {
        return findCamera(dynamic_cast<IScene3D<double>*>(scene), p_engine.m_sequenceTime);
    }
    return GUID_t{};
}

}  // namespace vek
