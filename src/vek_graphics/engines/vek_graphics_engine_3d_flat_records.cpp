#include "vek_graphics/engines/vek_graphics_engine_3d_flat_records.h"

#include "vek_common/object/vek_i_object.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"

namespace vek {

FlatDrawRecords3D::FlatDrawRecords3D()
    : m_signal(new ObjectChangeSignal()),
      m_seenCount(0),
      m_current(false),
      m_capturing(false),
      m_recordRefused(false),
      m_context(nullptr),
      m_handler(nullptr),
      m_shadowMapSize(0),
      m_pendingScanned(0),
      m_pendingRecords(0),
      m_lightScanPending(false),
      m_lightsScanned(0),
      m_lightsCurrent(false),
      m_unusedCaptures(0),
      m_pausedFrames(0),
      m_pauseLength(kPausedFrames),
      m_lastCaptureUsed(true),
      m_checkedData(nullptr),
      m_checkedSize(0),
      m_checkedCount(0)
{
}

FlatDrawRecords3D::~FlatDrawRecords3D()
{
    clear();
    m_signal->release();
}

void FlatDrawRecords3D::withdraw()
{
    for (auto it = m_watchCounts.begin(); it != m_watchCounts.end(); ++it) {
        it->m_second.m_first->removeChangeSignal(m_signal);
        it->m_first->release();
    }
    m_watchCounts.clear();
    m_watchEntries.clear();
}

void FlatDrawRecords3D::clearFrame()
{
    m_draws.clear();
    m_uniforms.clear();
    m_materials.clear();
    m_materialSet.clear();
    m_textures.clear();
    m_textureSet.clear();
    m_current = false;
    m_lightsCurrent = false;
    m_lightRecords.clear();
}

void FlatDrawRecords3D::clear()
{
    withdraw();
    m_records.clear();
    clearFrame();
    m_capturing = false;
    m_lightScanPending = false;
    m_unusedCaptures = 0;
    m_pausedFrames = 0;
    m_pauseLength = kPausedFrames;
    m_lastCaptureUsed = true;
    m_checkedData = nullptr;
}

bool FlatDrawRecords3D::startsCapture()
{
    if (m_pausedFrames != 0) {
        --m_pausedFrames;
        return false;
    }
    if (!m_lastCaptureUsed && ++m_unusedCaptures >= kUnusedCapturesBeforePause) {
        m_unusedCaptures = 0;
        m_pausedFrames = m_pauseLength;
        m_pauseLength = m_pauseLength < kLongestPause ? m_pauseLength * 2 : kLongestPause;
        m_lastCaptureUsed = true;
        return false;
    }
    m_lastCaptureUsed = false;
    return true;
}

// The watched objects stay registered: each record's list is compared with
// the one of the same record before, and only the objects of lists that
// differ are counted in or out.
void FlatDrawRecords3D::beginCapture()
{
    m_checkedData = nullptr;
    m_newRecords.clear();
    m_newWatchEntries.clear();
    m_leaving.clear();
    clearFrame();
    m_capturing = true;
}

void FlatDrawRecords3D::beginRecord(const UnfoldedElement3DMetadata<float>& p_record)
{
    m_record = FlatRecord3D();
    m_record.m_element = p_record.m_element;
    m_record.m_drawn = p_record.m_kind <= VEK_UNFOLDED_3D_LOOP_COPY ? 1 : 0;
    m_record.m_posed = p_record.m_pose != nullptr ? 1 : 0;
    m_recordRefused = false;
    m_pendingDraws.clear();
    m_pendingUniforms.clear();
    m_pendingWatched.clear();
    m_pendingMaterials.clear();
    m_pendingTextures.clear();
}

void FlatDrawRecords3D::watch(IObject* p_object)
{
    IChangeSignalSource* source = m_sourceCasts.cast(p_object);
    if (source == nullptr || p_object->getTopLevelInterface() != p_object) {
        m_recordRefused = true;
        return;
    }
    m_pendingWatched.pushBack(Pair<IObject*, IChangeSignalSource*>(p_object, source));
}

void FlatDrawRecords3D::checkMaterial(IDeviceMaterial* p_device, IMaterial* p_material)
{
    m_pendingMaterials.pushBack(Pair<IDeviceMaterial*, IMaterial*>(p_device, p_material));
}

void FlatDrawRecords3D::checkTexture(IObject* p_texture)
{
    m_pendingTextures.pushBack(p_texture);
}

bool FlatDrawRecords3D::hasMaterialEntry(const Pair<IDeviceMaterial*, IMaterial*>& p_entry) const
{
    for (size_t index = 0; index < m_materials.getSize(); ++index) {
        if (m_materials.m_data[index].m_first == p_entry.m_first &&
            m_materials.m_data[index].m_second == p_entry.m_second) {
            return true;
        }
    }
    return false;
}

void FlatDrawRecords3D::endRecord()
{
    const size_t index = m_newRecords.getSize();
    const FlatRecord3D* before = index < m_records.getSize() ? &m_records.m_data[index] : nullptr;
    const size_t watchCount = m_recordRefused ? 0 : m_pendingWatched.getSize();
    bool same = before != nullptr && before->m_watchCount == watchCount;
    for (size_t k = 0; same && k < watchCount; ++k) {
        same = m_watchEntries.m_data[before->m_firstWatch + k].m_first == m_pendingWatched.m_data[k].m_first;
    }
    if (!same) {
        for (size_t k = 0; k < watchCount; ++k) {
            const Pair<IObject*, IChangeSignalSource*>& entry = m_pendingWatched.m_data[k];
            auto it = m_watchCounts.find(entry.m_first);
            if (it != m_watchCounts.end()) {
                ++it->m_second.m_second;
            } else {
                entry.m_first->addRef();
                entry.m_second->addChangeSignal(m_signal);
                m_watchCounts.insert(entry.m_first, Pair<IChangeSignalSource*, uint32_t>(entry.m_second, 1));
            }
        }
        if (before != nullptr) {
            leave(*before);
        }
    }
    m_record.m_firstWatch = static_cast<uint32_t>(m_newWatchEntries.getSize());
    m_record.m_watchCount = static_cast<uint32_t>(watchCount);
    for (size_t k = 0; k < watchCount; ++k) {
        m_newWatchEntries.pushBack(m_pendingWatched.m_data[k]);
    }
    if (!m_recordRefused) {
        m_record.m_flat = 1;
        m_record.m_firstDraw = static_cast<uint32_t>(m_draws.getSize());
        m_record.m_drawCount = static_cast<uint32_t>(m_pendingDraws.getSize());
        for (size_t k = 0; k < m_pendingDraws.getSize(); ++k) {
            m_draws.pushBack(m_pendingDraws.m_data[k]);
        }
        for (size_t k = 0; k < m_pendingUniforms.getSize(); ++k) {
            m_uniforms.pushBack(m_pendingUniforms.m_data[k]);
        }
        for (size_t k = 0; k < m_pendingMaterials.getSize(); ++k) {
            const Pair<IDeviceMaterial*, IMaterial*>& entry = m_pendingMaterials.m_data[k];
            const size_t last = m_materials.getSize();
            if (last > 0 && m_materials.m_data[last - 1].m_first == entry.m_first &&
                m_materials.m_data[last - 1].m_second == entry.m_second) {
                continue;
            }
            if (m_materialSet.pushBack(reinterpret_cast<IObject*>(entry.m_second)) || !hasMaterialEntry(entry)) {
                m_materials.pushBack(entry);
            }
        }
        for (size_t k = 0; k < m_pendingTextures.getSize(); ++k) {
            if (m_textureSet.pushBack(m_pendingTextures.m_data[k])) {
                m_textures.pushBack(m_pendingTextures.m_data[k]);
            }
        }
    }
    m_newRecords.pushBack(m_record);
}

void FlatDrawRecords3D::leave(const FlatRecord3D& p_record)
{
    for (uint32_t k = 0; k < p_record.m_watchCount; ++k) {
        m_leaving.pushBack(m_watchEntries.m_data[p_record.m_firstWatch + k].m_first);
    }
}

void FlatDrawRecords3D::endCapture(IGraphicsContext* p_context, const void* p_handler, uint32_t p_shadowMapSize)
{
    for (size_t index = m_newRecords.getSize(); index < m_records.getSize(); ++index) {
        leave(m_records.m_data[index]);
    }
    // Counted out after every record was counted in: an object that moved
    // between records stays registered.
    for (size_t index = 0; index < m_leaving.getSize(); ++index) {
        auto it = m_watchCounts.find(m_leaving.m_data[index]);
        if (it == m_watchCounts.end() || --it->m_second.m_second != 0) {
            continue;
        }
        IObject* object = it->m_first;
        it->m_second.m_first->removeChangeSignal(m_signal);
        m_watchCounts.remove(object);
        object->release();
    }
    m_leaving.clear();
    m_records.swap(m_newRecords);
    m_watchEntries.swap(m_newWatchEntries);
    m_newRecords.clear();
    m_newWatchEntries.clear();
    m_capturing = false;
    m_current = true;
    m_context = p_context;
    m_handler = p_handler;
    m_shadowMapSize = p_shadowMapSize;
    m_seenCount = m_signal->m_changeCount;
}

void FlatDrawRecords3D::beginLightScan(size_t p_records)
{
    m_pendingLights.clear();
    m_pendingScanned = 0;
    m_pendingRecords = p_records;
    m_lightScanPending = true;
}

void FlatDrawRecords3D::finishLights()
{
    if (!m_lightScanPending) {
        return;
    }
    m_lightScanPending = false;
    if (!m_current || m_pendingRecords != m_records.getSize()) {
        return;
    }
    m_lightRecords.clear();
    size_t next = 0;
    for (size_t index = 0; index < m_pendingScanned; ++index) {
        const bool light = next < m_pendingLights.getSize() && m_pendingLights.m_data[next] == index;
        if (light) {
            ++next;
        }
        if (light || m_records.m_data[index].m_flat == 0) {
            m_lightRecords.pushBack(static_cast<uint32_t>(index));
        }
    }
    m_lightsScanned = m_pendingScanned;
    m_lightsCurrent = true;
}

bool FlatDrawRecords3D::isCurrent(const Array<UnfoldedElement3DMetadata<float>>& p_records,
                                  IGraphicsContext* p_context, const void* p_handler, uint32_t p_shadowMapSize) const
{
    if (!m_current || m_signal->m_changeCount != m_seenCount ||
        p_context != m_context || p_handler != m_handler || p_shadowMapSize != m_shadowMapSize ||
        p_records.getSize() != m_records.getSize()) {
        return false;
    }
    const UnfoldedElement3DMetadata<float>* records =
        const_cast<Array<UnfoldedElement3DMetadata<float>>&>(p_records).getData();
    const FlatRecord3D* flat = m_records.m_data;
    const size_t count = m_records.getSize();
    for (size_t index = 0; index < count; ++index) {
        const UnfoldedElement3DMetadata<float>& record = records[index];
        if (flat[index].m_element != record.m_element ||
            flat[index].m_drawn != (record.m_kind <= VEK_UNFOLDED_3D_LOOP_COPY ? 1 : 0) ||
            flat[index].m_posed != (record.m_pose != nullptr ? 1 : 0)) {
            return false;
        }
    }
    for (size_t index = 0; index < m_uniforms.getSize(); ++index) {
        if (m_uniforms.m_data[index]->isChanged()) {
            return false;
        }
    }
    return true;
}

}  // namespace vek
