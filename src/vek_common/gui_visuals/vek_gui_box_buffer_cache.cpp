/*
 * Keeps device path buffers for boxes, tabs and checkers so that a repeated request with equal
 * geometry gets the existing buffer. A request is normalised, turned into a key of floats and
 * looked up in a hash map; on a miss an outline is built, converted to the form the device takes
 * and given to the graphics context. The entries also form a list ordered by last use, whose tail
 * is dropped above the capacity. A generation number advances with every change of context or
 * device and every invalidation, and is compared around the calls into the context, so that a
 * buffer from an earlier generation is not handed out.
 */
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/geometry/vek_box_region2d.h"
#include "vek_common/gui_visuals/vek_gui_box_outline.h"
#include "vek_common/gui_visuals/vek_gui_box_tab_checker.h"
#include "vek_common/gui_visuals/vek_gui_path_flattening.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace vek {

// The state behind the cache. Map and list hold the same entries, which this class allocates and
// deletes. Nothing here locks, so two threads must not use one cache at once; calls coming back
// from inside a release or from the context are expected, which is why the order of steps below
// matters.
class GuiBoxBufferCacheData {
public:
    // The key is stored here as well as in the map, because eviction starts from the list and
    // needs it to remove the map's entry. A new entry has both links null.
    struct Entry {
        GuiBoxBufferKey m_key;
        // One reference, the entry's.
        IDevicePathBuffer* m_buffer;
        // The next more recent entry.
        Entry* m_previous;
        // The next less recent entry.
        Entry* m_next;
    };

    typedef HashMapBase<GuiBoxBufferKey, Entry*, GuiBoxBufferKeyHash, EqualTo<GuiBoxBufferKey>> EntryMap;

    explicit GuiBoxBufferCacheData(uint64_t p_capacity)
        : m_context(nullptr),
          m_device(nullptr),
          m_mostRecent(nullptr),
          m_leastRecent(nullptr),
          m_capacity(p_capacity),
          m_generation(1),
          m_busy(0)
    {
    }

    // Map and list are emptied first, so that a release reaching back into
    // the cache finds it empty (and busy).
    void clearEntries()
    {
        // A nested call has nothing left to do, since the outer one has already detached the list.
        if (m_busy) {
            return;
        }
        m_busy = 1;
        // From here the old list is reachable only through this local, while the members already
        // describe an empty cache.
        Entry* entry = m_mostRecent;
        m_mostRecent = nullptr;
        m_leastRecent = nullptr;
        m_entries.clear();
        while (entry != nullptr) {
            // The link and the buffer are read before the entry is deleted. The release comes
            // after that, when no entry refers to the buffer any more.
            Entry* next = entry->m_next;
            IDevicePathBuffer* buffer = entry->m_buffer;
            delete entry;
            if (buffer != nullptr) {
                buffer->release();
            }
            entry = next;
        }
        m_busy = 0;
    }

    void advanceGeneration()
    {
        // The counter is unsigned and wraps to 0 after its largest value; 0 is skipped, so it is
        // never a current generation.
        ++m_generation;
        if (m_generation == 0) {
            m_generation = 1;
        }
        clearEntries();
    }

    void refreshDevice()
    {
        // Without a context the device counts as null, so a device still held would be dropped
        // along with its buffers.
        IGraphicsDevice* current = m_context != nullptr ? m_context->getDevice(0) : nullptr;
        if (current == m_device) {
            return;
        }
        // The cache takes a reference of its own on the new device before replacing the old one.
        if (current != nullptr) {
            current->addRef();
        }
        // The old device is released only after advanceGeneration has let go of the buffers made
        // with it, so it stays alive while they are released.
        IGraphicsDevice* old = m_device;
        m_device = current;
        advanceGeneration();
        if (old != nullptr) {
            old->release();
        }
    }

    // Moves the entry to the head; a new entry (not linked) is pushed there.
    void touchEntry(Entry* p_entry)
    {
        // This is more than a shortcut: the head's m_previous is null just like a new entry's, so
        // without the test it would be pushed in front of itself and the list would become a loop.
        if (p_entry == m_mostRecent) {
            return;
        }
        // Past the head test, a null m_previous means the entry is not linked yet. Touching C in
        // the list A, B, C makes B the tail here, and the steps below give C, A, B.
        if (p_entry->m_previous != nullptr) {
            p_entry->m_previous->m_next = p_entry->m_next;
            if (p_entry->m_next != nullptr) {
                p_entry->m_next->m_previous = p_entry->m_previous;
            } else {
                m_leastRecent = p_entry->m_previous;
            }
        }
        p_entry->m_previous = nullptr;
        p_entry->m_next = m_mostRecent;
        if (m_mostRecent != nullptr) {
            m_mostRecent->m_previous = p_entry;
        }
        m_mostRecent = p_entry;
        // True only when the list was empty: the entry is then both head and tail.
        if (m_leastRecent == nullptr) {
            m_leastRecent = p_entry;
        }
    }

    // Drops entries from the tail until the map is within capacity. With capacity 2 and the list
    // C, B, A, entry A goes and B becomes the tail.
    void trimToCapacity()
    {
        while (m_entries.getSize() > m_capacity && m_leastRecent != nullptr) {
            Entry* entry = m_leastRecent;
            m_leastRecent = entry->m_previous;
            if (m_leastRecent != nullptr) {
                m_leastRecent->m_next = nullptr;
            } else {
                m_mostRecent = nullptr;
            }
            // The key is read from the entry, so the removal has to come before the delete.
            m_entries.remove(entry->m_key);
            IDevicePathBuffer* buffer = entry->m_buffer;
            delete entry;
            ++m_statistics.evicted;
            // The release comes last, when map, list and counter agree again, because it may reach
            // back into the cache. The loop condition then reads the members afresh.
            if (buffer != nullptr) {
                buffer->release();
            }
        }
    }

    // Context and device are counted references, taken in setGraphicsContext and refreshDevice.
    IGraphicsContext* m_context;
    IGraphicsDevice* m_device;
    EntryMap m_entries;
    Entry* m_mostRecent;
    Entry* m_leastRecent;
    // Counts entries, not bytes. With 0, buffers are made for each request but not kept.
    uint64_t m_capacity;
    uint64_t m_generation;
    // Set while entries are being cleared and from the destructor on; requests made meanwhile
    // return 0.
    bool_t m_busy;
    // entries is only filled in snapshots.
    GuiBoxBufferCacheStatistics m_statistics;
};

}  // namespace vek

namespace {

using vek::GuiBoxBufferKey;

// Held as a double so that a sum of two floats can be compared with it without first overflowing.
const double kBoxCacheLargestFloat = static_cast<double>(std::numeric_limits<float>::max());

// Both zeros as +0.
float boxCacheFoldZero(float p_value) { return p_value == 0.0f ? 0.0f : p_value; }

// Accepts finite affine transforms only. The offsets v[6] and v[7] must be finite too, but do not
// enter the key, so requests that differ only in them share a buffer.
bool boxCacheIsUsableTransform(const vek::Matrix3x3<float>& p_transform)
{
    for (uint32_t i = 0; i < 9; ++i) {
        if (!std::isfinite(p_transform.v[i])) {
            return false;
        }
    }
    return p_transform.v[2] == 0.0f && p_transform.v[5] == 0.0f && p_transform.v[8] == 1.0f;
}

template <typename T>
void boxCacheReleaseCounted(T* p_object)
{
    if (p_object != nullptr) {
        p_object->release();
    }
}

void boxCacheReleaseBuffer(vek::IDevicePathBuffer* p_buffer) { boxCacheReleaseCounted(p_buffer); }

// The in/out buffer of a request with nothing to draw.
void boxCacheSetNoBuffer(vek::IDevicePathBuffer** p_buffer)
{
    // The caller's pointer must be null or hold a counted buffer, since the reference it brought
    // in is given up here.
    boxCacheReleaseBuffer(*p_buffer);
    *p_buffer = nullptr;
}

// The key of a request once its form and inner box are known.
struct BoxCacheRequest {
    vek::RectSize<float> m_size;
    vek::GuiCorners m_radii;
    vek::GuiEdges m_widths;
    // Whether a border was asked for; m_hasInner says whether an inner box could be computed for
    // it.
    bool_t m_border;
    bool_t m_hasInner;
    vek::GuiBoxGeometryFormEnum m_form;
    vek::GuiBoxShapeKindEnum m_kind;
    float m_cellSize;
    GuiBoxBufferKey m_key;
};

// Normalization keeps a -0 it is given (max(-0, 0) is -0): every value goes
// in with its zero as +0, so that equal keys hash alike.
void boxCacheBuildKey(BoxCacheRequest& p_request, const vek::Matrix3x3<float>& p_transform)
{
    float* key = p_request.m_key.m_values;
    // Slots that a form or kind does not use stay 0, so two requests with the same shape do not
    // differ in leftover values.
    std::memset(key, 0, sizeof(p_request.m_key));
    key[0] = boxCacheFoldZero(p_request.m_size.width);
    key[1] = boxCacheFoldZero(p_request.m_size.height);
    key[2] = boxCacheFoldZero(p_request.m_radii.topLeft);
    key[3] = boxCacheFoldZero(p_request.m_radii.topRight);
    key[4] = boxCacheFoldZero(p_request.m_radii.bottomRight);
    key[5] = boxCacheFoldZero(p_request.m_radii.bottomLeft);
    p_request.m_hasInner = 0;
    // The widths enter the key only through the inner rectangle and radii derived from them. A box
    // border without an inner box keeps kHasInner at 0 and so shares its key with the filled box,
    // which is also the outline built for it.
    if (p_request.m_border) {
        vek::Rect<float> inner;
        vek::Vector2<float> innerRadii[4];
        if (vek_computeGuiBoxInnerBox(p_request.m_size, p_request.m_radii, p_request.m_widths, inner, innerRadii)) {
            key[GuiBoxBufferKey::kInnerRect + 0] = boxCacheFoldZero(inner.x);
            key[GuiBoxBufferKey::kInnerRect + 1] = boxCacheFoldZero(inner.y);
            key[GuiBoxBufferKey::kInnerRect + 2] = boxCacheFoldZero(inner.width);
            key[GuiBoxBufferKey::kInnerRect + 3] = boxCacheFoldZero(inner.height);
            for (uint32_t corner = 0; corner < 4; ++corner) {
                key[GuiBoxBufferKey::kInnerRadii + 2 * corner] = boxCacheFoldZero(innerRadii[corner].x);
                key[GuiBoxBufferKey::kInnerRadii + 2 * corner + 1] = boxCacheFoldZero(innerRadii[corner].y);
            }
            key[GuiBoxBufferKey::kHasInner] = 1.0f;
            p_request.m_hasInner = 1;
        }
    }
    // Form and kind are part of the key because a box and a tab of equal size and radii, or a
    // region and a flattened path, need different buffers.
    key[GuiBoxBufferKey::kForm] = static_cast<float>(p_request.m_form);
    key[GuiBoxBufferKey::kKind] = static_cast<float>(p_request.m_kind);
    if (p_request.m_kind == vek::VEK_GUI_BOX_SHAPE_CHECKER) {
        key[GuiBoxBufferKey::kCellSize] = boxCacheFoldZero(p_request.m_cellSize);
    }
    // Only a flattened path depends on the transform, through its scale, rotation and shear. A
    // scale of 2 fills the slots with 2, 0, 0, 2 and gets another entry than a scale of 1 with 1,
    // 0, 0, 1; the other forms are reused under any transform.
    if (p_request.m_form == vek::VEK_GUI_BOX_FORM_FLATTENED) {
        key[GuiBoxBufferKey::kTransform + 0] = boxCacheFoldZero(p_transform.v[0]);
        key[GuiBoxBufferKey::kTransform + 1] = boxCacheFoldZero(p_transform.v[1]);
        key[GuiBoxBufferKey::kTransform + 2] = boxCacheFoldZero(p_transform.v[3]);
        key[GuiBoxBufferKey::kTransform + 3] = boxCacheFoldZero(p_transform.v[4]);
    }
}

// The outline of a request: the shapes' border or outline path (owned by
// p_shapes), or a new tab or checker path put in p_ownedOutline.
vek::Path2D<float>* boxCacheMakeOutline(const BoxCacheRequest& p_request, vek::GuiBoxShapes& p_shapes,
                                        vek::Path2D<float>*& p_ownedOutline)
{
    switch (p_request.m_kind) {
    case vek::VEK_GUI_BOX_SHAPE_BOX: {
        // Widths stay 0 unless there is an inner box, so a fill and a border without an opening
        // are built the same way. buildNormalized relies on the size and radii having been
        // normalised by acquireBuffer.
        vek::GuiEdges widths = vek::vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f);
        if (p_request.m_hasInner) {
            widths = p_request.m_widths;
        }
        p_shapes.buildNormalized(p_request.m_size, p_request.m_radii, widths);
        return p_request.m_hasInner ? p_shapes.getBorderPath() : p_shapes.getOutlinePath();
    }
    case vek::VEK_GUI_BOX_SHAPE_TAB:
        // The tab builder takes a single width, the top one, and 0 for a filled tab.
        p_ownedOutline = vek_buildGuiTabPath(p_request.m_size, p_request.m_radii,
                                             p_request.m_border ? p_request.m_widths.top : 0.0f);
        return p_ownedOutline;
    case vek::VEK_GUI_BOX_SHAPE_CHECKER:
        p_ownedOutline = vek_buildGuiCheckerPath(p_request.m_size, p_request.m_cellSize);
        return p_ownedOutline;
    }
    return nullptr;
}

// A miss: the outline, the shape the context is given, the buffer it makes
// (accepted only for the same generation, context and device) and its entry.
// The result carries a reference for the caller; null on failure. The
// shapes go with the function.
vek::IDevicePathBuffer* boxCacheMakeBuffer(vek::GuiBoxBufferCacheData& p_data, const BoxCacheRequest& p_request,
                                           const vek::Matrix3x3<float>& p_transform, uint32_t p_deviceKind)
{
    using namespace vek;
    // For a box the outline and regions belong to this object, so it has to live until the context
    // has made the buffer.
    GuiBoxShapes shapes;
    Path2D<float>* ownedOutline = nullptr;
    Path2D<float>* outline = boxCacheMakeOutline(p_request, shapes, ownedOutline);
    // Nothing needs releasing here: a tab or checker outline that is null is the same pointer as
    // ownedOutline.
    if (outline == nullptr) {
        return nullptr;
    }
    Path2D<float>* flattened = nullptr;
    BoxRegion2D* checkerRegion = nullptr;
    Shape2D<float>* shape = outline;
    if (p_request.m_form == VEK_GUI_BOX_FORM_FLATTENED) {
        flattened = vek_flattenPath2D(outline, Rect<float>(0.0f, 0.0f, 0.0f, 0.0f), p_transform,
                                      GuiBoxBufferCache::kFlatteningTolerance);
        if (flattened == nullptr) {
            // Only a tab or checker outline is released; for a box this pointer is null and the
            // path goes with shapes.
            boxCacheReleaseCounted(ownedOutline);
            return nullptr;
        }
        shape = flattened;
    } else if (p_request.m_form == VEK_GUI_BOX_FORM_REGION) {
        // Only getBoxBuffer can ask for a region, so ownedOutline is null in this branch and the
        // early return leaks nothing.
        shape = p_request.m_hasInner ? shapes.getBorderRegion() : shapes.getFillRegion();
        if (shape == nullptr) {
            return nullptr;
        }
    }
    // Checkers arrive in path form on every device; where the device does not take paths directly,
    // the path is wrapped in a region with the full bounds and the cell size. The device kind need
    // not be in the key, because a change of device empties the cache.
    if (p_request.m_kind == VEK_GUI_BOX_SHAPE_CHECKER && p_deviceKind != GuiBoxBufferCache::kDirectPathDeviceKind) {
        const Rect<float> bounds(0.0f, 0.0f, p_request.m_size.width, p_request.m_size.height);
        checkerRegion = new BoxRegion2D(outline, bounds, nullptr, nullptr, nullptr, p_request.m_cellSize);
        shape = checkerRegion;
    }

    IGraphicsContext* context = p_data.m_context;
    IGraphicsDevice* device = p_data.m_device;
    // The call below may come back into the cache and replace its context or device. These
    // references keep both alive, so the pointers remain valid for the comparison afterwards.
    context->addRef();
    device->addRef();
    const uint64_t buildGeneration = p_data.m_generation;
    IDevicePathBuffer* made = context->createDevicePathBufferFromShape2D(shape, Rect<float>(0.0f, 0.0f, 0.0f, 0.0f));
    // The temporary shapes are released whether or not a buffer was made.
    boxCacheReleaseCounted(checkerRegion);
    boxCacheReleaseCounted(flattened);
    boxCacheReleaseCounted(ownedOutline);

    // Picks up a device change that happened during the call, so that the generation compared next
    // is current.
    p_data.refreshDevice();
    // The generation catches an invalidation or change of device, the second test a swapped
    // context, and the last a buffer that belongs to another device than the one the request began
    // with.
    if (made != nullptr && (p_data.m_generation != buildGeneration || p_data.m_context != context ||
                            made->getMutableGraphicsDevice(0) != device)) {
        made->release();
        made = nullptr;
    }
    device->release();
    context->release();
    if (made == nullptr) {
        return nullptr;
    }

    ++p_data.m_statistics.created;
    // Without caching, the reference from creation passes straight to the caller.
    if (p_data.m_capacity == 0) {
        return made;
    }
    // The entry takes over the reference from creation; the caller gets a second one further down.
    GuiBoxBufferCacheData::Entry* entry = new GuiBoxBufferCacheData::Entry{p_request.m_key, made, nullptr, nullptr};
    GuiBoxBufferCacheData::Entry** present = nullptr;
    if (p_data.m_entries.insert(p_request.m_key, entry, &present)) {
        p_data.touchEntry(entry);
        // Taken before trimming, so the caller's buffer survives even if a release there reaches
        // back and clears the cache. With capacity 2 and two entries present, the insert makes
        // three and the trim drops the least recent.
        made->addRef();
        p_data.trimToCapacity();
        return made;
    }
    // Made meanwhile by a request from inside the context: the present
    // entry's buffer is handed out.
    delete entry;
    // The present entry's buffer gets the caller's reference before made is released, since that
    // release could reach back and remove the entry.
    IDevicePathBuffer* result = (*present)->m_buffer;
    result->addRef();
    p_data.touchEntry(*present);
    made->release();
    return result;
}

}  // namespace

namespace vek {

GuiBoxBufferCache::GuiBoxBufferCache(uint64_t p_capacity) : m_data(new GuiBoxBufferCacheData(p_capacity)) {}

// Entries are cleared first, because clearing does nothing once m_busy is set. After that m_busy
// turns away requests made from inside the last two releases, and the members are already null by
// then.
GuiBoxBufferCache::~GuiBoxBufferCache()
{
    m_data->advanceGeneration();
    m_data->m_busy = 1;
    IGraphicsDevice* device = m_data->m_device;
    IGraphicsContext* context = m_data->m_context;
    m_data->m_device = nullptr;
    m_data->m_context = nullptr;
    if (device != nullptr) {
        device->release();
    }
    if (context != nullptr) {
        context->release();
    }
    delete m_data;
}

void GuiBoxBufferCache::setGraphicsContext(IGraphicsContext* p_context)
{
    // The new context is referenced before the old one is released, so setting the same context
    // again cannot destroy it.
    if (p_context != nullptr) {
        p_context->addRef();
    }
    IGraphicsContext* oldContext = m_data->m_context;
    IGraphicsDevice* oldDevice = m_data->m_device;
    // Setting the device to null makes refreshDevice see any device of the new context as a
    // change. The generation then advances twice, for example from 1 to 3, or once when there is
    // no device.
    m_data->m_context = p_context;
    m_data->m_device = nullptr;
    m_data->advanceGeneration();
    if (p_context != nullptr) {
        m_data->refreshDevice();
    }
    if (oldDevice != nullptr) {
        oldDevice->release();
    }
    if (oldContext != nullptr) {
        oldContext->release();
    }
}

// The pointer is returned without a reference for the caller.
IGraphicsContext* GuiBoxBufferCache::getGraphicsContext() const { return m_data->m_context; }

void GuiBoxBufferCache::invalidate()
{
    // Clears even when the device is unchanged; refreshDevice advances the generation again only
    // if the device differs.
    m_data->advanceGeneration();
    m_data->refreshDevice();
}

// A caller can keep the returned number and compare it later: a different one means that buffers
// obtained before belong to an earlier generation.
uint64_t GuiBoxBufferCache::synchronizeDevice()
{
    m_data->refreshDevice();
    return m_data->m_generation;
}

void GuiBoxBufferCache::setCapacity(uint64_t p_capacity)
{
    m_data->m_capacity = p_capacity;
    // A lower capacity takes effect at once, and 0 evicts every entry. These count as evicted in
    // the statistics.
    m_data->trimToCapacity();
}

uint64_t GuiBoxBufferCache::getCapacity() const { return m_data->m_capacity; }

GuiBoxBufferCacheStatistics GuiBoxBufferCache::getStatistics() const
{
    GuiBoxBufferCacheStatistics statistics = m_data->m_statistics;
    // The number of entries is taken from the map at this moment; the other figures are running
    // counters.
    statistics.entries = m_data->m_entries.getSize();
    return statistics;
}

void GuiBoxBufferCache::resetStatistics() { m_data->m_statistics = GuiBoxBufferCacheStatistics(); }

bool_t GuiBoxBufferCache::getBoxBuffer(const RectSize<float>& p_size, const GuiCorners& p_radii,
                                       const GuiEdges& p_widths, bool_t p_border, bool_t p_region,
                                       const Matrix3x3<float>& p_transform, IDevicePathBuffer** p_buffer)
{
    return acquireBuffer(p_size, p_radii, p_widths, p_border, p_region, 0.0f, p_transform, p_buffer,
                         VEK_GUI_BOX_SHAPE_BOX);
}

bool_t GuiBoxBufferCache::getTabBuffer(const RectSize<float>& p_size, const GuiCorners& p_radii,
                                       const Matrix3x3<float>& p_transform, IDevicePathBuffer** p_buffer)
{
    return acquireBuffer(p_size, p_radii, vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f), 0, 0, 0.0f, p_transform, p_buffer,
                         VEK_GUI_BOX_SHAPE_TAB);
}

bool_t GuiBoxBufferCache::getTabBorderBuffer(const RectSize<float>& p_size, const GuiCorners& p_radii,
                                             const Matrix3x3<float>& p_transform, IDevicePathBuffer** p_buffer,
                                             float p_width)
{
    // With p_width 0 all four widths are 0, which acquireBuffer treats as a border with nothing to
    // draw.
    return acquireBuffer(p_size, p_radii, vek_setFloat4(p_width, p_width, p_width, 0.0f), 1, 0, 0.0f, p_transform,
                         p_buffer, VEK_GUI_BOX_SHAPE_TAB);
}

bool_t GuiBoxBufferCache::getCheckerBuffer(const RectSize<float>& p_size, const Matrix3x3<float>& p_transform,
                                           IDevicePathBuffer** p_buffer, float p_cellSize)
{
    if (p_buffer == nullptr) {
        VEK_LOG_ERROR("The argument buffer is NULL. Unable to get a checker buffer");
        return 0;
    }
    // These tests come before the cell count because it uses the raw size and divides by the cell
    // size. The busy test is needed here too, or the too-many-cells path would report success
    // during clearing.
    if (!std::isfinite(p_cellSize) || !(p_cellSize > 0.0f) || !std::isfinite(p_size.width) ||
        !std::isfinite(p_size.height) || !boxCacheIsUsableTransform(p_transform) || m_data->m_busy) {
        return 0;
    }
    m_data->refreshDevice();
    // Counted in double, with a negative size as 0. A size of 100 by 50 with cells of 16 gives 7
    // columns and 4 rows, thus 28 cells.
    const double columns = std::ceil(std::max(static_cast<double>(p_size.width), 0.0) / p_cellSize);
    const double rows = std::ceil(std::max(static_cast<double>(p_size.height), 0.0) / p_cellSize);
    // Too many cells is a success without a buffer, not a failure: the caller's pointer becomes
    // null.
    if (columns * rows > static_cast<double>(kGuiCheckerMaxCells)) {
        boxCacheSetNoBuffer(p_buffer);
        ++m_data->m_statistics.skipped;
        return 1;
    }
    const GuiCorners noRadii = vek_setFloat4B(0.0f, 0.0f, 0.0f, 0.0f);
    return acquireBuffer(p_size, noRadii, vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f), 0, 0, p_cellSize, p_transform,
                         p_buffer, VEK_GUI_BOX_SHAPE_CHECKER);
}

// The common path of all requests. On 0 the caller's pointer is left as it was; on 1 its old
// buffer has been released and replaced by a counted one, or by null when there is nothing to
// draw.
bool_t GuiBoxBufferCache::acquireBuffer(const RectSize<float>& p_size, const GuiCorners& p_radii,
                                        const GuiEdges& p_widths, bool_t p_border, bool_t p_region, float p_cellSize,
                                        const Matrix3x3<float>& p_transform, IDevicePathBuffer** p_buffer,
                                        GuiBoxShapeKindEnum p_kind)
{
    GuiBoxBufferCacheData& data = *m_data;
    if (p_buffer == nullptr) {
        VEK_LOG_ERROR("The argument buffer is NULL. Unable to get a box buffer");
        return 0;
    }
    if (data.m_busy) {
        return 0;
    }
    data.refreshDevice();
    // Taken after the refresh, so only a change during this request makes it differ at the end.
    const uint64_t startGeneration = data.m_generation;

    BoxCacheRequest request;
    if (!vek_normalizeGuiBoxParameters(p_size, p_radii, p_widths, request.m_size, request.m_radii,
                                       request.m_widths)) {
        return 0;
    }
    // Added in double, because the float sum could already have become infinite.
    if (p_kind == VEK_GUI_BOX_SHAPE_TAB &&
        static_cast<double>(request.m_size.width) + static_cast<double>(request.m_radii.bottomRight) >
            kBoxCacheLargestFloat) {
        return 0;
    }
    if (!boxCacheIsUsableTransform(p_transform)) {
        return 0;
    }
    const GuiEdges& widths = request.m_widths;
    // Tested before the context and device, so an empty shape succeeds even when neither is set.
    if (request.m_size.width == 0.0f || request.m_size.height == 0.0f ||
        (p_border && widths.left == 0.0f && widths.top == 0.0f && widths.right == 0.0f && widths.bottom == 0.0f)) {
        boxCacheSetNoBuffer(p_buffer);
        ++data.m_statistics.skipped;
        return 1;
    }
    IGraphicsContext* context = data.m_context;
    IGraphicsDevice* device = data.m_device;
    if (context == nullptr || device == nullptr) {
        return 0;
    }
    const uint32_t deviceKind = static_cast<uint32_t>(device->getGraphicsDeviceType());
    // A device that takes paths directly gets the outline as it is, whatever p_region says. Others
    // get a region or a flattened path; a checker is wrapped later, in boxCacheMakeBuffer.
    if (p_kind == VEK_GUI_BOX_SHAPE_CHECKER || deviceKind == kDirectPathDeviceKind) {
        request.m_form = VEK_GUI_BOX_FORM_PATH;
    } else {
        request.m_form = p_region ? VEK_GUI_BOX_FORM_REGION : VEK_GUI_BOX_FORM_FLATTENED;
    }
    request.m_border = p_border;
    request.m_kind = p_kind;
    request.m_cellSize = p_cellSize;
    // Reads form, border, kind and cell size, so all of them must be set before this call.
    boxCacheBuildKey(request, p_transform);

    IDevicePathBuffer* result = nullptr;
    GuiBoxBufferCacheData::EntryMap::iterator found = data.m_entries.find(request.m_key);
    if (found != data.m_entries.end()) {
        GuiBoxBufferCacheData::Entry* entry = found->m_second;
        data.touchEntry(entry);
        result = entry->m_buffer;
        // The entry keeps its own reference; this one is for the caller.
        result->addRef();
        ++data.m_statistics.hits;
    } else {
        // Counted before building, so a request that then fails is a miss without a created
        // buffer.
        ++data.m_statistics.misses;
        result = boxCacheMakeBuffer(data, request, p_transform, deviceKind);
        if (result == nullptr) {
            return 0;
        }
    }
    // The cache was invalidated or its device changed while the request ran, for instance from a
    // release during trimming. The buffer is given back and the caller keeps its old one.
    if (data.m_generation != startGeneration) {
        result->release();
        return 0;
    }
    // The new reference is already held, so a caller passing in the very buffer it gets back does
    // not lose it here.
    boxCacheReleaseBuffer(*p_buffer);
    *p_buffer = result;
    return 1;
}

}  // namespace vek
