// Device path buffers of recently drawn GUI boxes, tabs and checker patterns,
// keyed by everything that shapes their geometry. Least recently used
// entries go beyond the capacity; a change of the graphics context or of its
// device drops them all (the generation advances).
#ifndef VEK_COMMON_GUI_VISUALS_VEK_GUI_BOX_BUFFER_CACHE_H
#define VEK_COMMON_GUI_VISUALS_VEK_GUI_BOX_BUFFER_CACHE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/math/vek_matrix3x3.h"

#include <cstdint>

namespace vek {

class IDevicePathBuffer;
class IGraphicsContext;

// Shape kinds (key index 24).
enum GuiBoxShapeKindEnum : uint32_t {
    VEK_GUI_BOX_SHAPE_BOX = 0,
    VEK_GUI_BOX_SHAPE_TAB = 1,
    VEK_GUI_BOX_SHAPE_CHECKER = 2,
};

// What the context is given (key index 19): the outline with its curves,
// the box's region, or the outline flattened through the caller's transform.
enum GuiBoxGeometryFormEnum : uint32_t {
    VEK_GUI_BOX_FORM_PATH = 0,
    VEK_GUI_BOX_FORM_REGION = 1,
    VEK_GUI_BOX_FORM_FLATTENED = 2,
};

// 25 floats, 0 where they do not apply:
// 0, 1 normalized width and height; 2 to 5 normalized radii (topLeft,
// topRight, bottomRight, bottomLeft); 6 to 9 the inner rectangle x, y, w, h
// of a border request with an inner box (the checker's cell size at 6);
// 10 to 17 the four inner radius vectors, x then y; 18 1.0 with an inner
// box; 19 the form; 20 to 23 transform elements m0, m1, m3, m4 (flattened
// form only); 24 the shape kind. A key never holds -0 (every zero is
// stored as +0), so equal keys hash alike.
struct GuiBoxBufferKey {
    static constexpr uint32_t kCount = 25;
    static constexpr uint32_t kInnerRect = 6;
    static constexpr uint32_t kCellSize = 6;
    static constexpr uint32_t kInnerRadii = 10;
    static constexpr uint32_t kHasInner = 18;
    static constexpr uint32_t kForm = 19;
    static constexpr uint32_t kTransform = 20;
    static constexpr uint32_t kKind = 24;

    float m_values[kCount];
};

static_assert(sizeof(GuiBoxBufferKey) == 100, "the key is hashed over its 100 bytes");

// h = h * 101 + byte over the key's 100 bytes as stored (unsigned, 32 bits).
struct GuiBoxBufferKeyHash {
    uint32_t operator()(const GuiBoxBufferKey& p_key) const { return vek_hashBytes(&p_key, sizeof(p_key)); }
};

// Equal when all 25 floats compare equal as floats (a NaN equals nothing).
// The first 24 are counted without early exit, so that the loop runs on
// vectors; then the last.
template <>
struct EqualTo<GuiBoxBufferKey> {
    bool operator()(const GuiBoxBufferKey& p_left, const GuiBoxBufferKey& p_right) const
    {
        const uint32_t last = GuiBoxBufferKey::kCount - 1;
        uint32_t same = 0;
        for (uint32_t i = 0; i < last; ++i) {
            same += p_left.m_values[i] == p_right.m_values[i] ? 1u : 0u;
        }
        return same == last && p_left.m_values[last] == p_right.m_values[last];
    }
};

struct GuiBoxBufferCacheStatistics {
    // Requests answered from an entry.
    uint64_t hits = 0;
    // Requests that found no entry (counted before building).
    uint64_t misses = 0;
    // Buffers made and accepted.
    uint64_t created = 0;
    // Entries dropped for capacity.
    uint64_t evicted = 0;
    // Requests answered with no geometry.
    uint64_t skipped = 0;
    // In a snapshot, the entries at that moment.
    uint64_t entries = 0;
};

class GuiBoxBufferCacheData;

// No lock: used from the one thread that draws. Holds one reference to its
// context, one to the context's device and one per entry to its buffer.
//
// The requests: on true *p_buffer holds a buffer with one reference for the
// caller, or null when there is nothing to draw (a zero width or height, a
// border request without border, a checker of more than 65,536 cells), and
// the buffer it held before is released; on false it is left as it was.
// They fail on non-finite parameters, a transform that is not finite and
// affine, no context or device, a buffer the context does not make or makes
// for another device, and when the generation changes while they run (also
// on a hit); they fail at once while entries are being cleared.
class GuiBoxBufferCache {
public:
    static constexpr float kFlatteningTolerance = 0.25f;
    static constexpr uint32_t kDirectPathDeviceKind = 10;

    // Empty: no context, generation 1, statistics zero.
    explicit GuiBoxBufferCache(uint64_t p_capacity);
    // Advances the generation (clearing the entries) and releases the device
    // and then the context.
    ~GuiBoxBufferCache();
    GuiBoxBufferCache(const GuiBoxBufferCache&) = delete;
    GuiBoxBufferCache& operator=(const GuiBoxBufferCache&) = delete;

    // Holds p_context (or none), drops every entry and adopts the context's
    // device.
    void setGraphicsContext(IGraphicsContext* p_context);
    // No reference added.
    IGraphicsContext* getGraphicsContext() const;
    // Advances the generation (clearing the entries), then synchronizes the
    // device.
    void invalidate();
    // Adopts the context's current device when it changed (which advances
    // the generation); returns the generation.
    uint64_t synchronizeDevice();
    // Stores p_capacity and evicts least recent entries down to it; 0 keeps
    // none.
    void setCapacity(uint64_t p_capacity);
    uint64_t getCapacity() const;
    GuiBoxBufferCacheStatistics getStatistics() const;
    void resetStatistics();

    // The whole box (p_border false) or its border band, as a region when
    // p_region is set (and the device takes regions), else flattened.
    bool_t getBoxBuffer(const RectSize<float>& p_size, const GuiCorners& p_radii, const GuiEdges& p_widths,
                        bool_t p_border, bool_t p_region, const Matrix3x3<float>& p_transform,
                        IDevicePathBuffer** p_buffer);
    bool_t getTabBuffer(const RectSize<float>& p_size, const GuiCorners& p_radii, const Matrix3x3<float>& p_transform,
                        IDevicePathBuffer** p_buffer);
    // The tab's band of width p_width along its left, top and right sides.
    bool_t getTabBorderBuffer(const RectSize<float>& p_size, const GuiCorners& p_radii,
                              const Matrix3x3<float>& p_transform, IDevicePathBuffer** p_buffer, float p_width);
    // Cells of side p_cellSize whose row plus column is even.
    bool_t getCheckerBuffer(const RectSize<float>& p_size, const Matrix3x3<float>& p_transform,
                            IDevicePathBuffer** p_buffer, float p_cellSize);

private:
    bool_t acquireBuffer(const RectSize<float>& p_size, const GuiCorners& p_radii, const GuiEdges& p_widths,
                         bool_t p_border, bool_t p_region, float p_cellSize, const Matrix3x3<float>& p_transform,
                         IDevicePathBuffer** p_buffer, GuiBoxShapeKindEnum p_kind);

    GuiBoxBufferCacheData* m_data;
};

}  // namespace vek

#endif
