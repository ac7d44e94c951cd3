/*
 * Keeps, for each unfolded 3D record, the draws of its last pass and the objects they depend on,
 * so that a later frame can repeat them without walking the elements. A capture runs beginCapture,
 * then beginRecord and endRecord around each record, then endCapture. Watched objects report
 * changes through one shared signal and one signal per slot, while uniforms, materials and
 * textures are polled. isDrawable decides whether the frame can be repeated and lists the changed
 * records; beginRedo and endRedo capture those again, and endRedoFrame settles the counts and
 * lists.
 */
#include "vek_graphics/engines/vek_graphics_engine_3d_flat_records.h"

#include "vek_common/object/vek_i_object.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"

#include <algorithm>
#include <new>

namespace vek {

namespace {

template <typename T>
bool sameItem(const T& p_a, const T& p_b)
{
    return p_a == p_b;
}

// Pairs match only when both pointers do, so one material under two device materials counts as two
// items.
bool sameItem(const Pair<IDeviceMaterial*, IMaterial*>& p_a, const Pair<IDeviceMaterial*, IMaterial*>& p_b)
{
    return p_a.m_first == p_b.m_first && p_a.m_second == p_b.m_second;
}

// Compares by position: the same items in another order count as different. Two empty lists are
// the same, wherever the range starts.
template <typename T>
bool sameItems(const FlatRecordItems3D<T>& p_items, const FlatRange3D& p_range, const Array<T>& p_new)
{
    if (p_range.m_count != p_new.getSize()) {
        return false;
    }
    for (size_t index = 0; index < p_new.getSize(); ++index) {
        if (!sameItem(p_items.m_items.m_data[p_range.m_first + index], p_new.m_data[index])) {
            return false;
        }
    }
    return true;
}

// The items again in record order, without the ranges left behind.
template <typename T, typename RangeOf>
void compactItems(FlatRecordItems3D<T>& p_items, size_t p_records, RangeOf p_rangeOf)
{
    if (!p_items.wasted()) {
        return;
    }
    Array<T> items;
    for (size_t record = 0; record < p_records; ++record) {
        // The range comes back by reference and is moved in place. Ranges starting at 5 with 2
        // items and at 0 with 3 items become 0 with 2 and 2 with 3.
        FlatRange3D& range = p_rangeOf(record);
        const uint32_t first = static_cast<uint32_t>(items.getSize());
        for (uint32_t k = 0; k < range.m_count; ++k) {
            items.pushBack(p_items.m_items.m_data[range.m_first + k]);
        }
        range.m_first = first;
    }
    p_items.m_items.swap(items);
    p_items.m_unused = 0;
}

}  // namespace

// m_lastCaptureUsed starts true so that the first capture is not counted as following an unused
// one. m_redoFrame starts at 1 because 0 is the mark that endRedoFrame resets slots to.
FlatDrawRecords3D::FlatDrawRecords3D()
    : m_signal(new ObjectChangeSignal()),
      m_seenCount(0),
      m_current(false),
      m_capturing(false),
      m_recordRefused(false),
      m_context(nullptr),
      m_handler(nullptr),
      m_shadowMapSize(0),
      m_checksStale(false),
      m_polledRaised(false),
      m_uncapturedPass(false),
      m_checksSkipped(false),
      m_redoFrame(1),
      m_redoneRecords(0),
      m_captures(0),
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

// The sources must let go of m_signal before its reference is released, so clear comes first.
FlatDrawRecords3D::~FlatDrawRecords3D()
{
    clear();
    m_signal->release();
}

// Unregisters every object at once, whatever its record count. The signals were built in place
// inside raw chunks, so each is destroyed by hand before the chunks are freed.
void FlatDrawRecords3D::withdraw()
{
    for (size_t slot = 0; slot < m_watched.getSize(); ++slot) {
        FlatWatched3D& watched = m_watched.m_data[slot];
        ObjectChangeSignal* signal = m_watchSignals.m_data[slot].m_signal;
        // A slot without an object is a free one: countOut has already removed its signals and
        // released its object. Its own signal still exists and is destroyed below.
        if (watched.m_object != nullptr) {
            watched.m_source->removeChangeSignal(m_signal);
            watched.m_source->removeChangeSignal(signal);
            watched.m_object->release();
        }
        signal->~ObjectChangeSignal();
    }
    for (size_t chunk = 0; chunk < m_signalChunks.getSize(); ++chunk) {
        ::operator delete(static_cast<void*>(m_signalChunks.m_data[chunk]));
    }
    m_signalChunks.clear();
    m_watched.clear();
    m_watchSignals.clear();
    m_freeWatched.clear();
    m_watchedSlots.clear();
    m_watches.clear();
    m_leaving.clear();
}

// Leaves m_records, m_checks and the watches alone, because endRecord compares the new capture
// with them. The draw ranges in the old records point to nothing after this, and m_current set to
// false keeps them from being used.
void FlatDrawRecords3D::clearFrame()
{
    m_draws.clear();
    m_recordUniforms.clear();
    m_recordMaterials.clear();
    m_recordTextures.clear();
    m_uniforms.clear();
    m_materials.clear();
    m_materialSet.clear();
    m_textures.clear();
    m_textureSet.clear();
    m_checksStale = false;
    m_checksSkipped = false;
    m_keptUniforms.clear();
    m_keptMaterials.clear();
    m_keptTextures.clear();
    m_changed.clear();
    m_current = false;
    m_lightsCurrent = false;
    m_lightRecords.clear();
}

void FlatDrawRecords3D::clear()
{
    withdraw();
    m_records.clear();
    m_checks.clear();
    clearFrame();
    m_capturing = false;
    m_lightScanPending = false;
    m_unusedCaptures = 0;
    m_pausedFrames = 0;
    m_pauseLength = kPausedFrames;
    m_lastCaptureUsed = true;
    m_uncapturedPass = false;
    m_checkedData = nullptr;
}

// Says whether this pass should be captured, and pauses capturing when too many captures went
// unused. The call that starts a pause returns false as well: with a pause length of 4, five calls
// in a row return false and the sixth returns true.
bool FlatDrawRecords3D::startsCapture()
{
    if (m_pausedFrames != 0) {
        --m_pausedFrames;
        m_uncapturedPass = true;
        return false;
    }
    if (!m_lastCaptureUsed && ++m_unusedCaptures >= kUnusedCapturesBeforePause) {
        m_unusedCaptures = 0;
        m_pausedFrames = m_pauseLength;
        // Each pause doubles the length of the next until kLongestPause is reached; only clear
        // sets it back to kPausedFrames in this file.
        m_pauseLength = m_pauseLength < kLongestPause ? m_pauseLength * 2 : kLongestPause;
        // Without this, the first call after the pause would count the same unused capture again.
        m_lastCaptureUsed = true;
        m_uncapturedPass = true;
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
    m_newChecks.clear();
    m_newWatches.clear();
    m_leaving.clear();
    clearFrame();
    // Each record names itself again through noteWatcher. A watcher left from the last capture
    // could be an index that now belongs to another record, or make an object look shared.
    for (size_t slot = 0; slot < m_watched.getSize(); ++slot) {
        m_watched.m_data[slot].m_record = FlatWatched3D::kNoRecord;
    }
    m_capturing = true;
}

// Starts the pending lists that watch, checkMaterial and checkTexture fill until endRecord or
// endRedo takes them. The drawn and posed values must be worked out as in matchesRecords, or the
// record would never match.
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
    m_pendingOwners.clear();
    m_pendingMaterials.clear();
    m_pendingTextures.clear();
}

void FlatDrawRecords3D::watch(IObject* p_object, bool p_ownsPolled)
{
    IChangeSignalSource* source = m_sourceCasts.cast(p_object);
    // Slots are found by address, so an object must be given by its top-level interface; through
    // another interface it could get a second slot. A refusal only sets the flag, and the lists
    // gathered so far are dropped when the record ends.
    if (source == nullptr || p_object->getTopLevelInterface() != p_object) {
        m_recordRefused = true;
        return;
    }
    m_pendingWatched.pushBack(Pair<IObject*, IChangeSignalSource*>(p_object, source));
    m_pendingOwners.pushBack(p_ownsPolled ? 1 : 0);
}

void FlatDrawRecords3D::checkMaterial(IDeviceMaterial* p_device, IMaterial* p_material)
{
    m_pendingMaterials.pushBack(Pair<IDeviceMaterial*, IMaterial*>(p_device, p_material));
}

void FlatDrawRecords3D::checkTexture(IObject* p_texture)
{
    m_pendingTextures.pushBack(p_texture);
}

// A linear search, which addChecks reaches only when the material is already in the set, usually
// with another device material.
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

// Compares the watched objects by address and position. An address cannot have passed to a new
// object, because each registered slot holds a reference to its object.
bool FlatDrawRecords3D::sameWatches(const FlatRecordChecks3D& p_checks) const
{
    if (p_checks.m_watches.m_count != m_pendingWatched.getSize()) {
        return false;
    }
    for (size_t k = 0; k < m_pendingWatched.getSize(); ++k) {
        const uint32_t slot = m_watches.m_items.m_data[p_checks.m_watches.m_first + k];
        if (m_watched.m_data[slot].m_object != m_pendingWatched.m_data[k].m_first) {
            return false;
        }
    }
    return true;
}

// Registers the pending objects and writes their slots to m_pendingWatches in the same order,
// which sameWatches relies on. An object listed twice by one record is counted twice, and leave
// later queues its slot twice, so the count still comes out at zero.
void FlatDrawRecords3D::countIn()
{
    for (size_t k = 0; k < m_pendingWatched.getSize(); ++k) {
        const Pair<IObject*, IChangeSignalSource*>& entry = m_pendingWatched.m_data[k];
        auto it = m_watchedSlots.find(entry.m_first);
        if (it != m_watchedSlots.end()) {
            ++m_watched.m_data[it->m_second].m_records;
            // The mark only adds up: once one watcher named the object as an owner of polled
            // items, it stays so until the slot is given to another object.
            m_watched.m_data[it->m_second].m_ownsPolled |= m_pendingOwners.m_data[k];
            m_pendingWatches.pushBack(it->m_second);
            continue;
        }
        uint32_t slot;
        if (!m_freeWatched.isEmpty()) {
            slot = m_freeWatched.popBack();
        } else {
            slot = static_cast<uint32_t>(m_watched.getSize());
            m_watched.pushBack(FlatWatched3D());
            // Sources keep pointers to these signals, so they live in chunks that do not move when
            // the arrays grow. With kSignalChunk at 64, slot 130 would be place 2 of chunk 2, and
            // slot 128 would have allocated that chunk.
            if (slot % kSignalChunk == 0) {
                m_signalChunks.pushBack(
                    static_cast<ObjectChangeSignal*>(::operator new(sizeof(ObjectChangeSignal) * kSignalChunk)));
            }
            FlatWatchSignal3D fresh;
            ObjectChangeSignal* place = m_signalChunks.m_data[slot / kSignalChunk] + slot % kSignalChunk;
            fresh.m_signal = new (place) ObjectChangeSignal();
            m_watchSignals.pushBack(fresh);
        }
        // Taken only after the arrays have grown, since pushBack may move them. A reused slot
        // arrives here with the signal it already had.
        FlatWatched3D& watched = m_watched.m_data[slot];
        FlatWatchSignal3D& own = m_watchSignals.m_data[slot];
        watched.m_object = entry.m_first;
        watched.m_source = entry.m_second;
        watched.m_records = 1;
        watched.m_record = FlatWatched3D::kNoRecord;
        watched.m_ownsPolled = m_pendingOwners.m_data[k];
        entry.m_first->addRef();
        entry.m_second->addChangeSignal(m_signal);
        entry.m_second->addChangeSignal(own.m_signal);
        // Raises counted while the slot had an earlier object must not make the new one look
        // changed.
        own.m_seen = own.m_signal->m_changeCount;
        m_watchedSlots.insert(entry.m_first, slot);
        m_pendingWatches.pushBack(slot);
    }
}

// Only queues the slots; countOut lowers the counts later. It must read the old range before that
// range is replaced or its list swapped away.
void FlatDrawRecords3D::leave(const FlatRecordChecks3D& p_checks)
{
    for (uint32_t k = 0; k < p_checks.m_watches.m_count; ++k) {
        m_leaving.pushBack(m_watches.m_items.m_data[p_checks.m_watches.m_first + k]);
    }
}

// Counted out after every record was counted in: an object that moved
// between records stays registered.
void FlatDrawRecords3D::countOut()
{
    for (size_t index = 0; index < m_leaving.getSize(); ++index) {
        const uint32_t slot = m_leaving.m_data[index];
        FlatWatched3D& watched = m_watched.m_data[slot];
        if (--watched.m_records != 0) {
            continue;
        }
        IObject* object = watched.m_object;
        FlatWatchSignal3D& own = m_watchSignals.m_data[slot];
        watched.m_source->removeChangeSignal(m_signal);
        watched.m_source->removeChangeSignal(own.m_signal);
        // findChanged walks free slots too, so a free slot must not keep an unseen raise.
        own.m_seen = own.m_signal->m_changeCount;
        m_watchedSlots.remove(object);
        watched.m_object = nullptr;
        watched.m_source = nullptr;
        watched.m_record = FlatWatched3D::kNoRecord;
        m_freeWatched.pushBack(slot);
        // The release comes last because it may destroy the object, and the map and the source are
        // still used above.
        object->release();
    }
    m_leaving.clear();
}

// Adds one flat record's polled objects to the lists for the whole frame. Textures and material
// pairs are added once; uniforms are added as they come, so shared ones may be polled more than
// once.
void FlatDrawRecords3D::addChecks(const FlatRecordChecks3D& p_checks)
{
    for (uint32_t k = 0; k < p_checks.m_uniforms.m_count; ++k) {
        m_uniforms.pushBack(m_recordUniforms.m_items.m_data[p_checks.m_uniforms.m_first + k]);
    }
    for (uint32_t k = 0; k < p_checks.m_materials.m_count; ++k) {
        const Pair<IDeviceMaterial*, IMaterial*>& entry =
            m_recordMaterials.m_items.m_data[p_checks.m_materials.m_first + k];
        const size_t last = m_materials.getSize();
        if (last > 0 && m_materials.m_data[last - 1].m_first == entry.m_first &&
            m_materials.m_data[last - 1].m_second == entry.m_second) {
            continue;
        }
        // The material's address alone is the set's key.
        IObject* materialKey = static_cast<IObject*>(static_cast<void*>(entry.m_second));
        // A new material goes straight in, and only a known one needs the search. With the pairs
        // (D1, M), (D2, M), (D1, M), the first two are added and the third is found in the list.
        if (m_materialSet.pushBack(materialKey) || !hasMaterialEntry(entry)) {
            m_materials.pushBack(entry);
        }
    }
    for (uint32_t k = 0; k < p_checks.m_textures.m_count; ++k) {
        IObject* texture = m_recordTextures.m_items.m_data[p_checks.m_textures.m_first + k];
        if (m_textureSet.pushBack(texture)) {
            m_textures.pushBack(texture);
        }
    }
}

// Builds the polled lists from the flat records' own ranges, leaving out the records in p_skipped,
// which must be ascending for the single cursor. Without p_skipped every flat record is included.
void FlatDrawRecords3D::rebuildChecks(const Array<uint32_t>* p_skipped)
{
    m_checksSkipped = false;
    m_uniforms.clear();
    m_materials.clear();
    m_materialSet.clear();
    m_textures.clear();
    m_textureSet.clear();
    const size_t skippedCount = p_skipped != nullptr ? p_skipped->getSize() : 0;
    size_t nextSkipped = 0;
    for (size_t index = 0; index < m_records.getSize(); ++index) {
        if (nextSkipped < skippedCount && p_skipped->m_data[nextSkipped] == index) {
            ++nextSkipped;
            continue;
        }
        if (m_records.m_data[index].m_flat != 0) {
            addChecks(m_checks.m_data[index]);
        }
    }
    m_checksStale = false;
}

namespace {

template <typename T>
bool containsItem(const Array<T>& p_items, const T& p_item)
{
    for (size_t index = 0; index < p_items.getSize(); ++index) {
        if (sameItem(p_items.m_data[index], p_item)) {
            return true;
        }
    }
    return false;
}

// p_items without its entries in p_skipped.
template <typename T>
void keepUnskipped(Array<T>& p_items, Array<T>& p_kept, const Array<T>& p_skipped)
{
    // The swap keeps the full list in p_kept, from which restoreChecks brings it back. p_items is
    // then filled with what remains to be polled.
    p_kept.swap(p_items);
    p_items.clear();
    for (size_t index = 0; index < p_kept.getSize(); ++index) {
        if (p_skipped.isEmpty() || !containsItem(p_skipped, p_kept.m_data[index])) {
            p_items.pushBack(p_kept.m_data[index]);
        }
    }
}

// Takes out of p_skipped the items of p_range that are in it.
template <typename T>
void keepPolled(const FlatRecordItems3D<T>& p_items, const FlatRange3D& p_range, Array<T>& p_skipped)
{
    for (uint32_t k = 0; k < p_range.m_count && !p_skipped.isEmpty(); ++k) {
        const T& item = p_items.m_items.m_data[p_range.m_first + k];
        for (size_t index = 0; index < p_skipped.getSize(); ++index) {
            if (sameItem(p_skipped.m_data[index], item)) {
                // The order of p_skipped does not matter, so the last item fills the gap. addItems
                // lets no item in twice, so the search can stop at the first match.
                p_skipped.m_data[index] = p_skipped.m_data[p_skipped.getSize() - 1];
                p_skipped.popBack();
                break;
            }
        }
    }
}

// Adds each item once, which keepPolled needs: it takes out a single match per item.
template <typename T>
void addItems(const FlatRecordItems3D<T>& p_items, const FlatRange3D& p_range, Array<T>& p_to)
{
    for (uint32_t k = 0; k < p_range.m_count; ++k) {
        const T& item = p_items.m_items.m_data[p_range.m_first + k];
        if (!containsItem(p_to, item)) {
            p_to.pushBack(item);
        }
    }
}

}  // namespace

// The objects only the skipped records poll are found by comparing with
// every other flat record's; past m_mostSkippedItems the lists are built
// again without the skipped records.
void FlatDrawRecords3D::skipChecks(const Array<uint32_t>& p_skipped)
{
    m_skippedUniforms.clear();
    m_skippedMaterials.clear();
    m_skippedTextures.clear();
    for (size_t index = 0; index < p_skipped.getSize(); ++index) {
        const uint32_t record = p_skipped.m_data[index];
        if (m_records.m_data[record].m_flat == 0) {
            continue;
        }
        const FlatRecordChecks3D& checks = m_checks.m_data[record];
        // The sum is tested before anything is added and counts repeated items in full, so it is
        // an upper bound. With 10 items gathered and a record holding 3 uniforms, 2 materials and
        // 4 textures, 19 is compared with the limit.
        if (m_skippedUniforms.getSize() + m_skippedMaterials.getSize() + m_skippedTextures.getSize() +
                checks.m_uniforms.m_count + checks.m_materials.m_count + checks.m_textures.m_count >
            m_mostSkippedItems) {
            rebuildChecks(&p_skipped);
            // Set after rebuildChecks, which clears it. The lists now lack the skipped records and
            // there is no kept copy, so endRedoFrame has to build them in full.
            m_checksStale = true;
            return;
        }
        addItems(m_recordUniforms, checks.m_uniforms, m_skippedUniforms);
        addItems(m_recordMaterials, checks.m_materials, m_skippedMaterials);
        addItems(m_recordTextures, checks.m_textures, m_skippedTextures);
    }
    // What another flat record polls stays polled.
    size_t nextSkipped = 0;
    for (size_t index = 0; index < m_records.getSize(); ++index) {
        // Once every gathered item has turned out to be polled by another record, nothing is left
        // to skip and the lists can stay whole.
        if (m_skippedUniforms.isEmpty() && m_skippedMaterials.isEmpty() && m_skippedTextures.isEmpty()) {
            return;
        }
        if (nextSkipped < p_skipped.getSize() && p_skipped.m_data[nextSkipped] == index) {
            ++nextSkipped;
            continue;
        }
        if (m_records.m_data[index].m_flat == 0) {
            continue;
        }
        const FlatRecordChecks3D& checks = m_checks.m_data[index];
        keepPolled(m_recordUniforms, checks.m_uniforms, m_skippedUniforms);
        keepPolled(m_recordMaterials, checks.m_materials, m_skippedMaterials);
        keepPolled(m_recordTextures, checks.m_textures, m_skippedTextures);
    }
    if (m_skippedUniforms.isEmpty() && m_skippedMaterials.isEmpty() && m_skippedTextures.isEmpty()) {
        return;
    }
    keepUnskipped(m_uniforms, m_keptUniforms, m_skippedUniforms);
    keepUnskipped(m_materials, m_keptMaterials, m_skippedMaterials);
    keepUnskipped(m_textures, m_keptTextures, m_skippedTextures);
    m_checksSkipped = true;
}

// Swaps the full lists back after skipChecks shortened them. isDrawable calls it before each new
// decision, so lists shortened for a frame that was then not drawn flat do not carry over.
void FlatDrawRecords3D::restoreChecks()
{
    if (!m_checksSkipped) {
        return;
    }
    m_uniforms.swap(m_keptUniforms);
    m_materials.swap(m_keptMaterials);
    m_textures.swap(m_keptTextures);
    m_keptUniforms.clear();
    m_keptMaterials.clear();
    m_keptTextures.clear();
    m_checksSkipped = false;
}

// Files the pending record at the next index and reuses the slots of the record that had this
// index before if the watched objects are the same. A refused record keeps no watches, draws or
// polls, but is still stored so that the indices stay in step.
void FlatDrawRecords3D::endRecord()
{
    const size_t index = m_newRecords.getSize();
    const FlatRecordChecks3D* before = index < m_checks.getSize() ? &m_checks.m_data[index] : nullptr;
    if (m_recordRefused) {
        m_pendingWatched.clear();
        m_pendingOwners.clear();
    }
    m_pendingWatches.clear();
    if (before != nullptr && sameWatches(*before)) {
        for (uint32_t k = 0; k < before->m_watches.m_count; ++k) {
            m_pendingWatches.pushBack(m_watches.m_items.m_data[before->m_watches.m_first + k]);
        }
    } else {
        countIn();
        // The old objects are only queued here. A later record may still count them in, and the
        // old lists stay readable until endCapture swaps them.
        if (before != nullptr) {
            leave(*before);
        }
    }
    for (size_t k = 0; k < m_pendingWatches.getSize(); ++k) {
        noteWatcher(m_pendingWatches.m_data[k], index);
    }
    FlatRecordChecks3D checks;
    m_newWatches.append(checks.m_watches, m_pendingWatches);
    if (!m_recordRefused) {
        m_record.m_flat = 1;
        m_draws.append(m_record.m_draws, m_pendingDraws);
        m_recordUniforms.append(checks.m_uniforms, m_pendingUniforms);
        m_recordMaterials.append(checks.m_materials, m_pendingMaterials);
        m_recordTextures.append(checks.m_textures, m_pendingTextures);
        addChecks(checks);
    }
    m_newRecords.pushBack(m_record);
    m_newChecks.pushBack(checks);
}

void FlatDrawRecords3D::endCapture(IGraphicsContext* p_context, const void* p_handler, uint32_t p_shadowMapSize)
{
    // Records past the end of the new capture have no successor to compare with. If the last
    // capture had 10 records and this one has 8, the objects of records 8 and 9 are queued here.
    for (size_t index = m_newRecords.getSize(); index < m_checks.getSize(); ++index) {
        leave(m_checks.m_data[index]);
    }
    countOut();
    m_records.swap(m_newRecords);
    m_checks.swap(m_newChecks);
    m_watches.m_items.swap(m_newWatches.m_items);
    m_watches.m_unused = 0;
    m_newRecords.clear();
    m_newChecks.clear();
    m_newWatches.clear();
    // Raises during the pass belong to what was just captured, so every slot's count and the
    // shared count are taken as seen together.
    for (size_t slot = 0; slot < m_watchSignals.getSize(); ++slot) {
        FlatWatchSignal3D& own = m_watchSignals.m_data[slot];
        own.m_seen = own.m_signal->m_changeCount;
    }
    m_capturing = false;
    m_uncapturedPass = false;
    m_current = true;
    m_context = p_context;
    m_handler = p_handler;
    m_shadowMapSize = p_shadowMapSize;
    m_seenCount = m_signal->m_changeCount;
    ++m_captures;
}

// p_records is the number of records the scan belongs to; finishLights drops the scan if the
// captured records differ in number.
void FlatDrawRecords3D::beginLightScan(size_t p_records)
{
    m_pendingLights.clear();
    m_pendingScanned = 0;
    m_pendingRecords = p_records;
    m_lightScanPending = true;
}

// Turns the pending scan into the list of records the light walk must visit: those with a light
// and those that are not flat. With 5 scanned, lights at 1 and 4 and record 2 not flat, the list
// is 1, 2, 4. The single cursor needs m_pendingLights in ascending order.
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

// A record redone may have a light now, or no longer be flat: the light
// walk goes over it from then on.
void FlatDrawRecords3D::keepLightRecords(const Array<uint32_t>& p_records)
{
    if (!m_lightsCurrent || p_records.isEmpty()) {
        return;
    }
    m_mergedLights.clear();
    size_t known = 0;
    for (size_t index = 0; index < p_records.getSize(); ++index) {
        const uint32_t record = p_records.m_data[index];
        // Records from m_lightsScanned on are not covered by the list, and since p_records is
        // ascending, none after this one is either.
        if (record >= m_lightsScanned) {
            break;
        }
        // A merge of two ascending lists that keeps one copy of each index. Light records 1, 4, 7
        // and redone records 4, 5 give 1, 4, 5, 7.
        while (known < m_lightRecords.getSize() && m_lightRecords.m_data[known] < record) {
            m_mergedLights.pushBack(m_lightRecords.m_data[known++]);
        }
        if (known < m_lightRecords.getSize() && m_lightRecords.m_data[known] == record) {
            ++known;
        }
        m_mergedLights.pushBack(record);
    }
    while (known < m_lightRecords.getSize()) {
        m_mergedLights.pushBack(m_lightRecords.m_data[known++]);
    }
    m_lightRecords.swap(m_mergedLights);
}

// Compares the setting and the shape of the records, not their matrices or visibility, and then
// polls the uniforms. The uniforms are read through plain pointers, so those whose owner raised
// must have been skipped beforehand.
bool FlatDrawRecords3D::matchesRecords(const Array<UnfoldedElement3DMetadata<float>>& p_records,
                                       IGraphicsContext* p_context, const void* p_handler,
                                       uint32_t p_shadowMapSize) const
{
    if (!m_current || p_context != m_context || p_handler != m_handler || p_shadowMapSize != m_shadowMapSize ||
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

// The strict test: a single raise since the last settled frame makes it false. isDrawable accepts
// raises and has the affected records redone.
bool FlatDrawRecords3D::isCurrent(const Array<UnfoldedElement3DMetadata<float>>& p_records,
                                  IGraphicsContext* p_context, const void* p_handler, uint32_t p_shadowMapSize) const
{
    return m_current && m_signal->m_changeCount == m_seenCount &&
           matchesRecords(p_records, p_context, p_handler, p_shadowMapSize);
}

// On true, m_changed holds the ascending records to redo; on false it is empty. m_seenCount is not
// moved here, so the raises stay unseen until endRedoFrame or a new capture settles them.
bool FlatDrawRecords3D::isDrawable(const Array<UnfoldedElement3DMetadata<float>>& p_records,
                                   IGraphicsContext* p_context, const void* p_handler, uint32_t p_shadowMapSize)
{
    m_changed.clear();
    restoreChecks();
    if (!m_current) {
        return false;
    }
    // A raised attribute may have let go of what the polls read: the polls
    // read the other records' objects only, those records redone through
    // their elements. After a pass that captured nothing, every attribute
    // drawn has raised: the frame goes through the elements.
    if (m_signal->m_changeCount != m_seenCount) {
        findChanged();
        if (m_polledRaised) {
            if (m_uncapturedPass) {
                m_changed.clear();
                return false;
            }
            skipChecks(m_changed);
        }
    }
    // This must come after skipChecks, because it polls the uniforms left in the list.
    if (!matchesRecords(p_records, p_context, p_handler, p_shadowMapSize)) {
        m_changed.clear();
        return false;
    }
    keepLightRecords(m_changed);
    return true;
}

// The objects' own signals first, in slot order: each changed object with
// one watching record names it; an object that more records may watch
// sends the search through every record's objects.
void FlatDrawRecords3D::findChanged()
{
    m_polledRaised = false;
    const FlatWatchSignal3D* signals = m_watchSignals.m_data;
    const size_t slots = m_watchSignals.getSize();
    const size_t count = m_records.getSize();
    bool shared = false;
    for (size_t slot = 0; slot < slots; ++slot) {
        if (signals[slot].m_signal->m_changeCount == signals[slot].m_seen) {
            continue;
        }
        m_polledRaised = m_polledRaised || m_watched.m_data[slot].m_ownsPolled != 0;
        const uint32_t record = m_watched.m_data[slot].m_record;
        // kNoRecord and kSharedRecord have to lie above every real index for this test, so both
        // send the search through all records.
        if (record < count) {
            m_changed.pushBack(record);
        } else {
            shared = true;
        }
    }
    if (!shared) {
        uint32_t* changed = m_changed.m_data;
        // Slots do not follow record order, and several objects may name one record. Records 7, 2,
        // 7 are sorted to 2, 7, 7 and cut to 2, 7, the ascending order the later cursors need.
        std::sort(changed, changed + m_changed.getSize());
        m_changed.setSizeWithinCapacity(
            static_cast<size_t>(std::unique(changed, changed + m_changed.getSize()) - changed));
        return;
    }
    // What was gathered so far is dropped, since the full walk finds those records again. It goes
    // in record order and stops at a record's first raised object, so the result is ascending
    // without repeats.
    m_changed.clear();
    const FlatRecordChecks3D* checks = m_checks.m_data;
    const uint32_t* watches = m_watches.m_items.m_data;
    for (size_t index = 0; index < count; ++index) {
        const FlatRange3D& range = checks[index].m_watches;
        for (uint32_t k = 0; k < range.m_count; ++k) {
            const FlatWatchSignal3D& own = signals[watches[range.m_first + k]];
            if (own.m_signal->m_changeCount != own.m_seen) {
                m_changed.pushBack(static_cast<uint32_t>(index));
                break;
            }
        }
    }
}

// Remembers the only watching record, or that there may be several: records 3 and then 8 make the
// slot shared, while 3 twice leaves it at 3. A redo never narrows a shared slot again, which costs
// a longer search but misses no record.
void FlatDrawRecords3D::noteWatcher(uint32_t p_slot, size_t p_record)
{
    uint32_t& record = m_watched.m_data[p_slot].m_record;
    if (record == FlatWatched3D::kNoRecord) {
        record = static_cast<uint32_t>(p_record);
    } else if (record != p_record) {
        record = FlatWatched3D::kSharedRecord;
    }
}

void FlatDrawRecords3D::beginRedo(const UnfoldedElement3DMetadata<float>& p_record)
{
    beginRecord(p_record);
    m_capturing = true;
}

// Stores a redone record at its old index and replaces only the lists that differ. Registration
// ends with countOut in endRedoFrame, so an object moving between two redone records stays
// registered.
void FlatDrawRecords3D::endRedo(size_t p_index)
{
    m_capturing = false;
    FlatRecordChecks3D& checks = m_checks.m_data[p_index];
    if (m_recordRefused) {
        m_pendingWatched.clear();
        m_pendingOwners.clear();
        m_pendingDraws.clear();
        m_pendingUniforms.clear();
        m_pendingMaterials.clear();
        m_pendingTextures.clear();
    }
    m_pendingWatches.clear();
    if (sameWatches(checks)) {
        for (uint32_t k = 0; k < checks.m_watches.m_count; ++k) {
            m_pendingWatches.pushBack(m_watches.m_items.m_data[checks.m_watches.m_first + k]);
        }
    } else {
        countIn();
        // leave reads the old range, so it must run before replace gives that range up.
        leave(checks);
        m_watches.replace(checks.m_watches, m_pendingWatches);
    }
    m_record.m_flat = m_recordRefused ? 0 : 1;
    // The old range is carried over so that replace knows which draws it takes the place of.
    m_record.m_draws = m_records.m_data[p_index].m_draws;
    m_draws.replace(m_record.m_draws, m_pendingDraws);
    // The frame's polled lists are rebuilt only when this record's share changed. A switch between
    // flat and not flat counts too, since only flat records add to those lists.
    if (!sameItems(m_recordUniforms, checks.m_uniforms, m_pendingUniforms) ||
        !sameItems(m_recordMaterials, checks.m_materials, m_pendingMaterials) ||
        !sameItems(m_recordTextures, checks.m_textures, m_pendingTextures) ||
        m_records.m_data[p_index].m_flat != m_record.m_flat) {
        m_recordUniforms.replace(checks.m_uniforms, m_pendingUniforms);
        m_recordMaterials.replace(checks.m_materials, m_pendingMaterials);
        m_recordTextures.replace(checks.m_textures, m_pendingTextures);
        m_checksStale = true;
    }
    m_records.m_data[p_index] = m_record;
    m_redone.pushBack(static_cast<uint32_t>(p_index));
    ++m_redoneRecords;
    for (size_t k = 0; k < m_pendingWatches.getSize(); ++k) {
        noteWatcher(m_pendingWatches.m_data[k], p_index);
        FlatWatched3D& watched = m_watched.m_data[m_pendingWatches.m_data[k]];
        // The mark lists each slot once per frame, however many redone records watch it; otherwise
        // endRedoFrame would add its raises twice.
        if (watched.m_mark != m_redoFrame) {
            watched.m_mark = m_redoFrame;
            m_redoneWatched.pushBack(m_pendingWatches.m_data[k]);
        }
    }
}

// Raises while the records were redone are taken as seen, as a capture
// takes those of its pass: when the raises since the last frame all went
// to the redone records' objects (and those given up), only theirs are
// counted; else every object's.
void FlatDrawRecords3D::endRedoFrame()
{
    // The polled lists first: the uniforms of an object given up go with it.
    if (m_checksStale) {
        rebuildChecks();
    } else {
        restoreChecks();
    }
    uint64_t raised = 0;
    for (size_t index = 0; index < m_redoneWatched.getSize(); ++index) {
        const FlatWatchSignal3D& own = m_watchSignals.m_data[m_redoneWatched.m_data[index]];
        raised += own.m_signal->m_changeCount - own.m_seen;
    }
    // Objects being given up may have raised as well. Their raises are added before countOut,
    // which takes them as seen and would lose them from the sum.
    for (size_t index = 0; index < m_leaving.getSize(); ++index) {
        const uint32_t slot = m_leaving.m_data[index];
        FlatWatched3D& watched = m_watched.m_data[slot];
        if (watched.m_mark != m_redoFrame) {
            watched.m_mark = m_redoFrame;
            const FlatWatchSignal3D& own = m_watchSignals.m_data[slot];
            raised += own.m_signal->m_changeCount - own.m_seen;
        }
    }
    countOut();
    // Each raise counts on the shared signal and on the object's own. If the shared count went
    // from 40 to 43 and the redone objects raised 2 and 1, nothing else raised and only their
    // slots need updating. A sum of 2 would mean another object raised, so every slot is brought
    // up to date.
    if (raised == m_signal->m_changeCount - m_seenCount) {
        for (size_t index = 0; index < m_redoneWatched.getSize(); ++index) {
            FlatWatchSignal3D& own = m_watchSignals.m_data[m_redoneWatched.m_data[index]];
            own.m_seen = own.m_signal->m_changeCount;
        }
    } else {
        for (size_t slot = 0; slot < m_watchSignals.getSize(); ++slot) {
            FlatWatchSignal3D& own = m_watchSignals.m_data[slot];
            own.m_seen = own.m_signal->m_changeCount;
        }
    }
    m_seenCount = m_signal->m_changeCount;
    keepLightRecords(m_redone);
    compact();
    m_redone.clear();
    m_redoneWatched.clear();
    m_changed.clear();
    // When the counter wraps to 0, the marks are cleared and counting starts again at 1, so a mark
    // from long ago cannot pass for one of the current frame.
    if (++m_redoFrame == 0) {
        for (size_t slot = 0; slot < m_watched.getSize(); ++slot) {
            m_watched.m_data[slot].m_mark = 0;
        }
        m_redoFrame = 1;
    }
}

// Closes the gaps that replaced ranges leave, each list by itself and only when it counts as
// wasted. The draw ranges live in the records and the others in the checks, and both are updated
// in place. It moves items, so pointers into these lists must not be held across it.
void FlatDrawRecords3D::compact()
{
    const size_t count = m_records.getSize();
    FlatRecord3D* records = m_records.m_data;
    FlatRecordChecks3D* checks = m_checks.m_data;
    compactItems(m_draws, count, [&](size_t p_index) -> FlatRange3D& { return records[p_index].m_draws; });
    compactItems(m_watches, count, [&](size_t p_index) -> FlatRange3D& { return checks[p_index].m_watches; });
    compactItems(m_recordUniforms, count, [&](size_t p_index) -> FlatRange3D& { return checks[p_index].m_uniforms; });
    compactItems(m_recordMaterials, count,
                 [&](size_t p_index) -> FlatRange3D& { return checks[p_index].m_materials; });
    compactItems(m_recordTextures, count, [&](size_t p_index) -> FlatRange3D& { return checks[p_index].m_textures; });
}

}  // namespace vek
