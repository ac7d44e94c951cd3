// The 3D graphics engine's flat draw records: what each unfolded record of
// the current scene drew on the last pass through its element (the device
// buffers, attribute, bounds of every draw), kept while no watched element,
// slice or attribute raises the records' change signal. Records that cannot
// be watched (wrapped objects, skeletons, primitives, dynamic resources,
// uniforms with GUI colours, failed resolutions) stay drawn through their
// element every frame.
#ifndef VEK_GRAPHICS_ENGINES_VEK_GRAPHICS_ENGINE_3D_FLAT_RECORDS_H
#define VEK_GRAPHICS_ENGINES_VEK_GRAPHICS_ENGINE_3D_FLAT_RECORDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_change_signal_source.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/geometry/vek_box.h"
#include "vek_common/object/vek_object_casts.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"

#include <cstdint>

namespace vek {

class IDeviceIndexBuffer;
class IDeviceMaterial;
class IDeviceVertexBuffer;
class IGraphicsContext;
class IMaterial;
class IMaterialGraphicsAttribute;
class IObject;
class IUniformBuffer;

struct FlatDraw3D {
    IDeviceVertexBuffer* m_vertexBuffer;
    IDeviceIndexBuffer* m_indexBuffer;
    uint32_t m_indexCount;
    IMaterialGraphicsAttribute* m_attribute;
    const Box<float>* m_bounds;
};

struct FlatRecord3D {
    // No reference: compared with the unfolded record's element only; the
    // watched objects' references keep it alive.
    const void* m_element = nullptr;
    uint32_t m_firstDraw = 0;
    uint32_t m_drawCount = 0;
    // The objects watched for the record (none when not flat).
    uint32_t m_firstWatch = 0;
    uint32_t m_watchCount = 0;
    uint8_t m_drawn = 0;
    uint8_t m_posed = 0;
    // 0: drawn through the element every frame.
    uint8_t m_flat = 0;
    // The element's effective visibility (records outside instances).
    uint8_t m_visible = 0;
};

class FlatDrawRecords3D {
public:
    FlatDrawRecords3D();
    ~FlatDrawRecords3D();
    FlatDrawRecords3D(const FlatDrawRecords3D&) = delete;
    FlatDrawRecords3D& operator=(const FlatDrawRecords3D&) = delete;

    // Withdraws the signal, gives up the watched objects: nothing current.
    void clear();

    // A pass through the elements that records what it draws, each record
    // between beginRecord and endRecord.
    void beginCapture();
    void beginRecord(const UnfoldedElement3DMetadata<float>& p_record);
    // The record is drawn through its element every frame.
    void refuseRecord() { m_recordRefused = true; }
    bool isCapturing() const { return m_capturing; }
    // Watches p_object for the record; refuses the record when the object
    // is null, raises no signals or is wrapped.
    void watch(IObject* p_object);
    void addDraw(const FlatDraw3D& p_draw) { m_pendingDraws.pushBack(p_draw); }
    // Polled every frame: changed uniforms send the frame through the elements.
    void checkUniforms(IUniformBuffer* p_uniforms) { m_pendingUniforms.pushBack(p_uniforms); }
    // Checked every frame: no change of the device material, of the
    // material's flag or of its textures; no change of a slot's texture.
    void checkMaterial(IDeviceMaterial* p_device, IMaterial* p_material);
    void checkTexture(IObject* p_texture);
    void setRecordVisible(bool p_visible) { m_record.m_visible = p_visible ? 1 : 0; }
    void endRecord();
    // The signal's count seen now: later raises make the records stale.
    void endCapture(IGraphicsContext* p_context, const void* p_handler, uint32_t p_shadowMapSize);

    // True when the records still stand for p_records with these settings:
    // no raise, the same records' elements, no drawn uniforms changed. The materials and textures to check are
    // the caller's (getMaterials, getTextures).
    bool isCurrent(const Array<UnfoldedElement3DMetadata<float>>& p_records, IGraphicsContext* p_context,
                   const void* p_handler, uint32_t p_shadowMapSize) const;

    // The light walk: a walk over every record notes the records with a
    // light below p_scanned (where it stopped); once the records are known,
    // finishLights keeps those and the records not drawn flat, to walk
    // instead while the records are current, the rest from getLightsScanned.
    void beginLightScan(size_t p_records);
    void noteLight(size_t p_index) { m_pendingLights.pushBack(static_cast<uint32_t>(p_index)); }
    void endLightScan(size_t p_scanned) { m_pendingScanned = p_scanned; }
    void cancelLightScan() { m_lightScanPending = false; }
    void finishLights();
    const Array<uint32_t>* getLightRecords() const { return m_lightsCurrent ? &m_lightRecords : nullptr; }
    size_t getLightsScanned() const { return m_lightsScanned; }

    // Captures that no frame drew from in a row pause capturing: a scene
    // changing every frame is drawn through its elements only. Each pause
    // with no flat frame since the last one is twice as long, up to
    // kLongestPause frames.
    static constexpr uint32_t kUnusedCapturesBeforePause = 3;
    static constexpr uint32_t kPausedFrames = 32;
    static constexpr uint32_t kLongestPause = 1024;
    // True when this frame is to capture; counts the pause down.
    bool startsCapture();
    void noteFlatFrame()
    {
        m_unusedCaptures = 0;
        m_lastCaptureUsed = true;
        m_pauseLength = kPausedFrames;
    }
    bool isPaused() const { return m_pausedFrames != 0; }

    // Within one layer: the records found current for the light walk stay
    // so for the draws while the signal and the records' storage are the
    // same (nothing but the context's calls runs between them).
    void noteChecked(const Array<UnfoldedElement3DMetadata<float>>& p_records)
    {
        m_checkedData = p_records.m_data;
        m_checkedSize = p_records.getSize();
        m_checkedCount = m_signal->m_changeCount;
    }
    void forgetChecked() { m_checkedData = nullptr; }
    bool isStillChecked(const Array<UnfoldedElement3DMetadata<float>>& p_records) const
    {
        return m_current && m_checkedData != nullptr && m_checkedData == p_records.m_data &&
               m_checkedSize == p_records.getSize() && m_checkedCount == m_signal->m_changeCount;
    }

    const Array<FlatRecord3D>& getRecords() const { return m_records; }
    const Array<FlatDraw3D>& getDraws() const { return m_draws; }
    const Array<Pair<IDeviceMaterial*, IMaterial*>>& getMaterials() const { return m_materials; }
    const Array<IObject*>& getTextures() const { return m_textures; }

private:
    void withdraw();
    // What the last frame drew and its lights, forgotten.
    void clearFrame();
    // The record's watched objects are counted out at the capture's end.
    void leave(const FlatRecord3D& p_record);
    bool hasMaterialEntry(const Pair<IDeviceMaterial*, IMaterial*>& p_entry) const;

    ObjectChangeSignal* m_signal;
    uint64_t m_seenCount;
    bool m_current;
    bool m_capturing;
    bool m_recordRefused;
    IGraphicsContext* m_context;
    const void* m_handler;
    uint32_t m_shadowMapSize;
    FlatRecord3D m_record;
    Array<FlatRecord3D> m_records;
    Array<FlatDraw3D> m_draws;
    Array<FlatDraw3D> m_pendingDraws;
    // The draws' uniforms, polled every frame.
    Array<IUniformBuffer*> m_uniforms;
    Array<IUniformBuffer*> m_pendingUniforms;
    // The records of the capture under way, their watched objects.
    Array<FlatRecord3D> m_newRecords;
    Array<Pair<IObject*, IChangeSignalSource*>> m_newWatchEntries;
    // The watched objects of every record, by record.
    Array<Pair<IObject*, IChangeSignalSource*>> m_watchEntries;
    Array<Pair<IObject*, IChangeSignalSource*>> m_pendingWatched;
    // Every watched object (one reference, the signal registered with it)
    // and the number of records watching it.
    HashMap<IObject*, Pair<IChangeSignalSource*, uint32_t>> m_watchCounts;
    Array<IObject*> m_leaving;
    Array<Pair<IDeviceMaterial*, IMaterial*>> m_materials;
    Array<Pair<IDeviceMaterial*, IMaterial*>> m_pendingMaterials;
    // By material; a material met with another device material is checked
    // once per pair.
    HashSet<IObject*> m_materialSet;
    Array<IObject*> m_textures;
    Array<IObject*> m_pendingTextures;
    HashSet<IObject*> m_textureSet;
    ObjectCasts<IChangeSignalSource> m_sourceCasts;
    Array<uint32_t> m_pendingLights;
    size_t m_pendingScanned;
    size_t m_pendingRecords;
    bool m_lightScanPending;
    Array<uint32_t> m_lightRecords;
    size_t m_lightsScanned;
    bool m_lightsCurrent;
    uint32_t m_unusedCaptures;
    uint32_t m_pausedFrames;
    uint32_t m_pauseLength;
    bool m_lastCaptureUsed;
    const UnfoldedElement3DMetadata<float>* m_checkedData;
    size_t m_checkedSize;
    uint64_t m_checkedCount;
};

}  // namespace vek

#endif
