// The device objects GUI item visuals draw flat-coloured vector shapes with,
// for one graphics context: the flat-colour material, a first-in first-out
// cache of colour attributes, and the path buffers of the built-in shapes
// (disclosure signs, check mark, glyphs). Everything is made on first request
// and kept until the object goes; only the colour cache evicts.
#ifndef VEK_COMMON_GUI_VISUALS_VEK_GUI_ITEM_RENDER_RESOURCES_H
#define VEK_COMMON_GUI_VISUALS_VEK_GUI_ITEM_RENDER_RESOURCES_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/graphics/vek_color.h"

#include <cstdint>

namespace vek {

class IDeviceMaterial;
class IDevicePathBuffer;
class IDrawingAttribute;
class IGraphicsContext;
class IGraphicsDevice;
class IMaterial;

// A colour as a cache key: r, g, b, a with both signed zeros stored as +0,
// so -0 and +0 hash alike. Equal when every component compares equal as a
// float: a key with a NaN equals no key, itself included. Hashed by the
// container's fold over the 16 bytes.
struct GuiItemColorKey {
    float r;
    float g;
    float b;
    float a;

    GuiItemColorKey() : r(0.0f), g(0.0f), b(0.0f), a(0.0f) {}
    explicit GuiItemColorKey(const ColorRGBA<float>& p_color)
        : r(foldZero(p_color.r)), g(foldZero(p_color.g)), b(foldZero(p_color.b)), a(foldZero(p_color.a))
    {
    }

    bool operator==(const GuiItemColorKey& p_other) const
    {
        return r == p_other.r && g == p_other.g && b == p_other.b && a == p_other.a;
    }

    static float foldZero(float p_value) { return p_value == 0.0f ? 0.0f : p_value; }
};

static_assert(sizeof(GuiItemColorKey) == 16, "the key is hashed over its four floats");

// What the getters made or found, kept by the caller; each getter adds to
// one counter (a null record counts nothing).
struct GuiRenderCounters {
    uint64_t attributesCreated = 0;
    uint64_t colorCacheHits = 0;
    uint64_t pathBuffersCreated = 0;
};

// Reference counted (count 0 for its creator); the last release destroys it.
// No lock: one thread at a time, the one drawing with the context.
class GuiItemRenderResources2D : public RefCountedData {
public:
    typedef HashMap<GuiItemColorKey, IDrawingAttribute*> ColorCache;

    static constexpr uint32_t kPathBufferSlotCount = 37;
    static constexpr uint64_t kColorCacheCapacity = 64;
    // Slots: 0 to 3 the disclosure signs (collapsed or expanded, plus 2 for
    // the plus-minus form), 4 the check mark, 5 + 2g glyph g plain and
    // 6 + 2g glyph g selected (CHECK and RADIO only); 5 and 6 stay empty.
    static constexpr uint32_t kCheckMarkSlot = 4;
    static constexpr uint32_t kGlyphCount = 16;

    // For a context with a device; holds one reference on the context and
    // one on its device.
    explicit GuiItemRenderResources2D(IGraphicsContext* p_context);

    GuiItemRenderResources2D(const GuiItemRenderResources2D&) = delete;
    GuiItemRenderResources2D& operator=(const GuiItemRenderResources2D&) = delete;

    // Builds the flat-colour material and its device material once; false
    // (nothing kept, the next call tries again) when the context gives no
    // device material or one of another device.
    bool_t prepareMaterial();

    // The getters return a new reference for the caller, or null.

    // The attribute filling with p_color: cached (a hit), or made with its
    // own device uniform buffer holding the colour as given and cached,
    // evicting the oldest entry past 64.
    IDrawingAttribute* getColorAttribute(const ColorRGBA<float>& p_color, GuiRenderCounters* p_counters);
    IDevicePathBuffer* getDisclosurePathBuffer(bool_t p_expanded, bool_t p_plusMinus, GuiRenderCounters* p_counters);
    IDevicePathBuffer* getCheckMarkPathBuffer(GuiRenderCounters* p_counters);
    // Null for glyph 0 and above 15; p_selected counts for CHECK and RADIO only.
    IDevicePathBuffer* getGlyphPathBuffer(uint32_t p_glyph, bool_t p_selected, GuiRenderCounters* p_counters);

    // Held objects, no reference added.
    IGraphicsContext* getContext() const { return m_context; }
    IGraphicsDevice* getDevice() const { return m_device; }
    IMaterial* getMaterial() const { return m_material; }
    IDeviceMaterial* getDeviceMaterial() const { return m_deviceMaterial; }
    const ColorCache& getColorCache() const { return m_colorCache; }
    IDevicePathBuffer* getPathBufferSlot(uint32_t p_slot) const
    {
        return p_slot < kPathBufferSlotCount ? m_pathBuffers[p_slot] : nullptr;
    }

protected:
    // Releases the cached attributes (oldest first), the path buffers (slot
    // 0 up), the device material, material, device and context.
    ~GuiItemRenderResources2D() override;

private:
    IDevicePathBuffer* getSlot(uint32_t p_slot, GuiRenderCounters* p_counters);

    IGraphicsContext* m_context;
    IGraphicsDevice* m_device;
    IMaterial* m_material;
    IDeviceMaterial* m_deviceMaterial;
    IDevicePathBuffer* m_pathBuffers[kPathBufferSlotCount];
    // Every value holds one reference, this object's.
    ColorCache m_colorCache;
};

}  // namespace vek

#endif
