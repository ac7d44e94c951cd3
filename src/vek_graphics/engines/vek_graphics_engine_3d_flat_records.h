// The 3D graphics engine's flat draw records: what each unfolded record of
// the current scene drew on the last pass through its element (the device
// buffers, attribute, bounds of every draw). Each watched element, slice or
// attribute has a signal of its own beside the records' common one: a raise
// redoes only the records watching the raised object, through their
// elements, at their place in the walk. Records that cannot be watched
// (wrapped objects, skeletons, primitives, dynamic resources, uniforms with
// GUI colours, failed resolutions) stay drawn through their element every
// frame.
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

// A stretch of one of the records' lists.
struct FlatRange3D {
    uint32_t m_first = 0;
    uint32_t m_count = 0;
};

// What the walk reads of each record.
struct FlatRecord3D {
    // No reference: compared with the unfolded record's element only; the
    // watched objects' references keep it alive.
    const void* m_element = nullptr;
    FlatRange3D m_draws;
    uint8_t m_drawn = 0;
    uint8_t m_posed = 0;
    // 0: drawn through the element every frame.
    uint8_t m_flat = 0;
    // The element's effective visibility (records outside instances).
    uint8_t m_visible = 0;
};

// What a record watches and has checked every frame, by record.
struct FlatRecordChecks3D {
    FlatRange3D m_watches;
    FlatRange3D m_uniforms;
    FlatRange3D m_materials;
    FlatRange3D m_textures;
};

// One watched object: one reference, the records' common signal and its
// own registered with it, the number of records watching it and the one
// record watching it (kSharedRecord when it may be more than one).
struct FlatWatched3D {
    static constexpr uint32_t kNoRecord = UINT32_MAX;
    static constexpr uint32_t kSharedRecord = UINT32_MAX - 1;
    IObject* m_object = nullptr;
    IChangeSignalSource* m_source = nullptr;
    uint32_t m_records = 0;
    uint32_t m_record = kNoRecord;
    // The redo frame that last met the object.
    uint32_t m_mark = 0;
    // 1: holds what the frames poll (an attribute's uniforms, device
    // material, slot textures).
    uint8_t m_ownsPolled = 0;
};

// A watched object's own signal and its count when the records watching it
// were last drawn through their elements, by the object's slot.
struct FlatWatchSignal3D {
    ObjectChangeSignal* m_signal = nullptr;
    uint64_t m_seen = 0;
};

// Lists of the records' items, each record a range of its own: a record
// redone keeps its place while its items fit, else takes a new range at
// the end; the ranges left behind are counted until the lists are rebuilt.
template <typename T>
struct FlatRecordItems3D {
    Array<T> m_items;
    size_t m_unused = 0;

    void clear()
    {
        m_items.clear();
        m_unused = 0;
    }
    void append(FlatRange3D& p_range, const Array<T>& p_items)
    {
        p_range.m_first = static_cast<uint32_t>(m_items.getSize());
        p_range.m_count = static_cast<uint32_t>(p_items.getSize());
        for (size_t index = 0; index < p_items.getSize(); ++index) {
            m_items.pushBack(p_items.m_data[index]);
        }
    }
    void replace(FlatRange3D& p_range, const Array<T>& p_items)
    {
        const size_t count = p_items.getSize();
        if (count > p_range.m_count) {
            m_unused += p_range.m_count;
            append(p_range, p_items);
            return;
        }
        for (size_t index = 0; index < count; ++index) {
            m_items.m_data[p_range.m_first + index] = p_items.m_data[index];
        }
        m_unused += p_range.m_count - count;
        p_range.m_count = static_cast<uint32_t>(count);
    }
    bool wasted() const { return m_unused > 64 && m_unused * 2 > m_items.getSize(); }
};

class FlatDrawRecords3D {
public:
    FlatDrawRecords3D();
    ~FlatDrawRecords3D();
    FlatDrawRecords3D(const FlatDrawRecords3D&) = delete;
    FlatDrawRecords3D& operator=(const FlatDrawRecords3D&) = delete;

    // Withdraws the signals, gives up the watched objects: nothing current.
    void clear();

    // A pass through the elements that records what it draws, each record
    // between beginRecord and endRecord.
    void beginCapture();
    void beginRecord(const UnfoldedElement3DMetadata<float>& p_record);
    // The record is drawn through its element every frame.
    void refuseRecord() { m_recordRefused = true; }
    bool isCapturing() const { return m_capturing; }
    // Watches p_object for the record; refuses the record when the object
    // is null, raises no signals or is wrapped. After a raise of an object
    // that holds what the frames poll, the frame polls the other records'
    // objects only.
    void watch(IObject* p_object, bool p_ownsPolled = false);
    void addDraw(const FlatDraw3D& p_draw) { m_pendingDraws.pushBack(p_draw); }
    // Polled every frame: changed uniforms send the frame through the elements.
    void checkUniforms(IUniformBuffer* p_uniforms) { m_pendingUniforms.pushBack(p_uniforms); }
    // Checked every frame: no change of the device material, of the
    // material's flag or of its textures; no change of a slot's texture.
    void checkMaterial(IDeviceMaterial* p_device, IMaterial* p_material);
    void checkTexture(IObject* p_texture);
    void setRecordVisible(bool p_visible) { m_record.m_visible = p_visible ? 1 : 0; }
    void endRecord();
    // The signals' counts seen now: later raises make records stale.
    void endCapture(IGraphicsContext* p_context, const void* p_handler, uint32_t p_shadowMapSize);

    // True when the records stand for p_records with these settings: the
    // same records' elements, no drawn uniforms changed; the records whose
    // watched objects raised their signals are then in getChanged, to be
    // redone. The materials and textures to check are the caller's
    // (getMaterials, getTextures).
    bool isDrawable(const Array<UnfoldedElement3DMetadata<float>>& p_records, IGraphicsContext* p_context,
                    const void* p_handler, uint32_t p_shadowMapSize);
    // As isDrawable, with no record to redo.
    bool isCurrent(const Array<UnfoldedElement3DMetadata<float>>& p_records, IGraphicsContext* p_context,
                   const void* p_handler, uint32_t p_shadowMapSize) const;
    // The records found changed by the last isDrawable, in order.
    const Array<uint32_t>& getChanged() const { return m_changed; }

    // A changed record drawn through its element while its draws are
    // recorded again, in the walk over the records.
    void beginRedo(const UnfoldedElement3DMetadata<float>& p_record);
    void endRedo(size_t p_index);
    // After the walk: objects no record watches any more are given up, and
    // the counts seen now.
    void noteDrawn()
    {
        if (!m_redone.isEmpty() || m_signal->m_changeCount != m_seenCount) {
            endRedoFrame();
        }
    }

    // The light walk: a walk over every record notes the records with a
    // light below p_scanned (where it stopped); once the records are known,
    // finishLights keeps those and the records not drawn flat, to walk
    // instead while the records are current, the rest from getLightsScanned.
    // Records redone are walked from then on too.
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

    // Within one layer: the records found drawable for the light walk stay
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
    const Array<FlatDraw3D>& getDraws() const { return m_draws.m_items; }
    const Array<Pair<IDeviceMaterial*, IMaterial*>>& getMaterials() const { return m_materials; }
    const Array<IObject*>& getTextures() const { return m_textures; }
    // Past this many objects of the records skipped, the polled lists are
    // built again without them (the tests lower it).
    static constexpr size_t kMostSkippedItems = 64;
    void setMostSkippedItems(size_t p_items) { m_mostSkippedItems = p_items; }
    // Records redone and captures made so far (for the tests).
    uint64_t getRedoneRecords() const { return m_redoneRecords; }
    uint64_t getCaptures() const { return m_captures; }

private:
    void withdraw();
    void endRedoFrame();
    // What the last frame drew and its lights, forgotten.
    void clearFrame();
    // Counts the pending watched objects in (registering new ones).
    void countIn();
    // The record's watched objects are counted out at the capture's end.
    void leave(const FlatRecordChecks3D& p_checks);
    void countOut();
    void noteWatcher(uint32_t p_slot, size_t p_record);
    // The records watching objects that raised their signals, in order.
    void findChanged();
    bool sameWatches(const FlatRecordChecks3D& p_checks) const;
    // The polled lists of every flat record again, as a capture builds them,
    // but for the p_skipped records (in order).
    void rebuildChecks(const Array<uint32_t>* p_skipped = nullptr);
    // The polled lists without the objects that the p_skipped records (in
    // order) alone poll, the whole lists kept aside; restoreChecks takes
    // them back.
    void skipChecks(const Array<uint32_t>& p_skipped);
    void restoreChecks();
    size_t m_mostSkippedItems = kMostSkippedItems;
    void addChecks(const FlatRecordChecks3D& p_checks);
    void compact();
    bool hasMaterialEntry(const Pair<IDeviceMaterial*, IMaterial*>& p_entry) const;
    void keepLightRecords(const Array<uint32_t>& p_records);
    bool matchesRecords(const Array<UnfoldedElement3DMetadata<float>>& p_records, IGraphicsContext* p_context,
                        const void* p_handler, uint32_t p_shadowMapSize) const;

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
    Array<FlatRecordChecks3D> m_checks;
    FlatRecordItems3D<FlatDraw3D> m_draws;
    FlatRecordItems3D<uint32_t> m_watches;
    FlatRecordItems3D<IUniformBuffer*> m_recordUniforms;
    FlatRecordItems3D<Pair<IDeviceMaterial*, IMaterial*>> m_recordMaterials;
    FlatRecordItems3D<IObject*> m_recordTextures;
    Array<FlatDraw3D> m_pendingDraws;
    Array<IUniformBuffer*> m_pendingUniforms;
    Array<Pair<IObject*, IChangeSignalSource*>> m_pendingWatched;
    Array<uint8_t> m_pendingOwners;
    Array<uint32_t> m_pendingWatches;
    Array<Pair<IDeviceMaterial*, IMaterial*>> m_pendingMaterials;
    Array<IObject*> m_pendingTextures;
    // The records of the capture under way and what they watch and check.
    Array<FlatRecord3D> m_newRecords;
    Array<FlatRecordChecks3D> m_newChecks;
    FlatRecordItems3D<uint32_t> m_newWatches;
    // Every watched object, by slot; the free slots keep their signals.
    Array<FlatWatched3D> m_watched;
    Array<FlatWatchSignal3D> m_watchSignals;
    // The own signals, kSignalChunk a block in slot order, so that a search
    // reads them in sequence; the records hold them with count 0 and never
    // release them to deletion.
    static constexpr uint32_t kSignalChunk = 256;
    Array<ObjectChangeSignal*> m_signalChunks;
    Array<uint32_t> m_freeWatched;
    HashMap<IObject*, uint32_t> m_watchedSlots;
    Array<uint32_t> m_leaving;
    // The draws' uniforms, the materials and textures, polled every frame.
    Array<IUniformBuffer*> m_uniforms;
    Array<Pair<IDeviceMaterial*, IMaterial*>> m_materials;
    // By material; a material met with another device material is checked
    // once per pair.
    HashSet<IObject*> m_materialSet;
    Array<IObject*> m_textures;
    HashSet<IObject*> m_textureSet;
    bool m_checksStale;
    // Set by findChanged: an object holding polled state raised.
    bool m_polledRaised;
    // A pass through the elements that captured nothing since the last
    // capture (its raises never taken as seen).
    bool m_uncapturedPass;
    // The polled lists are without the skipped records' objects; the whole
    // lists are kept in m_kept*.
    bool m_checksSkipped;
    Array<IUniformBuffer*> m_keptUniforms;
    Array<Pair<IDeviceMaterial*, IMaterial*>> m_keptMaterials;
    Array<IObject*> m_keptTextures;
    Array<IUniformBuffer*> m_skippedUniforms;
    Array<Pair<IDeviceMaterial*, IMaterial*>> m_skippedMaterials;
    Array<IObject*> m_skippedTextures;
    ObjectCasts<IChangeSignalSource> m_sourceCasts;
    // The records to redo this frame, those redone and their objects.
    Array<uint32_t> m_changed;
    Array<uint32_t> m_redone;
    Array<uint32_t> m_redoneWatched;
    uint32_t m_redoFrame;
    uint64_t m_redoneRecords;
    uint64_t m_captures;
    Array<uint32_t> m_pendingLights;
    size_t m_pendingScanned;
    size_t m_pendingRecords;
    bool m_lightScanPending;
    Array<uint32_t> m_lightRecords;
    Array<uint32_t> m_mergedLights;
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
