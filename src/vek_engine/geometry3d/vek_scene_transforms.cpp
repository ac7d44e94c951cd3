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
