// The flat-colour material, the colour attribute cache and the built-in
// shapes of GUI item visuals.
#include "vek_common/gui_visuals/vek_gui_item_render_resources.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/gui/vek_gui_glyph.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"

namespace {

// The disclosure signs and the check mark as closed polygons in the 10 by 10
// box, y down: x, y pairs.
const float kResourcesRightTriangle[] = {2, 1, 8, 5, 2, 9};
const float kResourcesDownTriangle[] = {1, 2, 9, 2, 5, 8};
const float kResourcesPlus[] = {4, 1, 6, 1, 6, 4, 9, 4, 9, 6, 6, 6, 6, 9, 4, 9, 4, 6, 1, 6, 1, 4, 4, 4};
const float kResourcesMinus[] = {1, 4, 9, 4, 9, 6, 1, 6};
const float kResourcesCheckMark[] = {0, 5, 1.5f, 3.5f, 4, 6, 8.5f, 0, 10, 1.5f, 4, 10};

// The count is in points, so the array behind m_points holds twice as many floats: the plus sign
// has 24 floats and a count of 12.
struct ResourcesPolygon {
    const float* m_points;
    uint32_t m_count;
};

// By slot, 0 to 4.
const ResourcesPolygon kResourcesPolygons[] = {
    {kResourcesRightTriangle, 3}, {kResourcesDownTriangle, 3}, {kResourcesPlus, 12},
    {kResourcesMinus, 4},         {kResourcesCheckMark, 6},
};

// The two forms of one glyph. m_selected stays null where a glyph has a single form, and
// getGlyphPathBuffer must not choose it there, because getSlot builds a String from the chosen
// pointer without testing it.
struct ResourcesGlyphPaths {
    const char* m_plain;
    const char* m_selected;
};

// SVG path data by glyph value, used as written.
const ResourcesGlyphPaths kResourcesGlyphPaths[vek::GuiItemRenderResources2D::kGlyphCount] = {
    {nullptr, nullptr},  // NONE
    // CHECK
    {"M 1 1 H 9 V 9 H 1 Z   M 2 2 V 8 H 8 V 2 Z",
     "M 1 1 H 9 V 9 H 1 Z   M 2.1 5 L 4 7.1 L 8.3 2.9 L 7.4 2 L 4 5.5 L 3 4.1 Z"},
    // RADIO
    {"M 5 0 A 5 5 0 1 1 5 10 A 5 5 0 1 1 5 0 Z   M 5 1.2 A 3.8 3.8 0 1 0 5 8.8 A 3.8 3.8 0 1 "
     "0 5 1.2 Z",
     "M 5 0 A 5 5 0 1 1 5 10 A 5 5 0 1 1 5 0 Z   M 5 1.2 A 3.8 3.8 0 1 0 5 8.8 A 3.8 3.8 0 1 "
     "0 5 1.2 Z   M 5 2.8 A 2.2 2.2 0 1 1 5 7.2 A 2.2 2.2 0 1 1 5 2.8 Z"},
    // LEFT
    {"M 6.8 1 L 2.8 5 L 6.8 9 L 7.8 8 L 4.8 5 L 7.8 2 Z", nullptr},
    // RIGHT
    {"M 3.2 1 L 7.2 5 L 3.2 9 L 2.2 8 L 5.2 5 L 2.2 2 Z", nullptr},
    // UP
    {"M 1 6.8 L 5 2.8 L 9 6.8 L 8 7.8 L 5 4.8 L 2 7.8 Z", nullptr},
    // DOWN
    {"M 1 3.2 L 5 7.2 L 9 3.2 L 8 2.2 L 5 5.2 L 2 2.2 Z", nullptr},
    // MINIMIZE
    {"M 1 7 H 9 V 8.3 H 1 Z", nullptr},
    // MAXIMIZE
    {"M 1 1 H 9 V 9 H 1 Z   M 2.2 2.2 V 7.8 H 7.8 V 2.2 Z", nullptr},
    // RESTORE
    {"M 3 1 H 9 V 7 H 8 V 2 H 3 Z   M 1 3 H 7 V 9 H 1 Z   M 2.2 4.2 V 7.8 H 5.8 V 4.2 Z", nullptr},
    // CLOSE
    {"M 2 1 L 5 4 L 8 1 L 9 2 L 6 5 L 9 8 L 8 9 L 5 6 L 2 9 L 1 8 L 4 5 L 1 2 Z", nullptr},
    // HELP
    {"M 2 3 C 2 0 8 0 8 3 C 8 4.5 5.6 4.5 5.6 6 H 4.4 C 4.4 3.5 6.6 4.1 6.6 3 C 6.6 1.6 3.4 "
     "1.6 3.4 3 Z   M 4.3 7 H 5.7 V 8.5 H 4.3 Z", nullptr},
    // VISIBLE
    {"M 0 5 Q 5 -1 10 5 Q 5 11 0 5 Z M 1.5 5 Q 5 9 8.5 5 Q 5 1 1.5 5 Z M 5 3 A 2 2 0 1 1 5 7 "
     "A 2 2 0 1 1 5 3 Z", nullptr},
    // HIDDEN
    {"M 0 5 Q 5 -1 10 5 L 9 5.8 Q 5 1 1.5 5 Q 3 7 4.5 7 L 3.5 8 Q 1.5 7 0 5 Z M 1 0 L 10 9 L "
     "9 10 L 0 1 Z", nullptr},
    // LOCKED
    {"M 1 4 H 2 V 3 A 3 3 0 0 1 8 3 V 4 H 9 V 10 H 1 Z M 3.4 4 H 6.6 V 3 A 1.6 1.6 0 0 0 3.4 "
     "3 Z M 4.4 6 H 5.6 V 8 H 4.4 Z", nullptr},
    // UNLOCKED
    {"M 1 4 H 5 V 3 A 3 3 0 0 1 11 3 H 9.6 A 1.6 1.6 0 0 0 6.4 3 V 4 H 9 V 10 H 1 Z M 2.4 5.4 "
     "V 8.6 H 7.6 V 5.4 Z", nullptr},

};

// The member pointer picks the counter to raise, so one helper serves all three; a null record is
// skipped.
void vek_countResources(uint64_t vek::GuiRenderCounters::*p_counter, vek::GuiRenderCounters* p_counters)
{
    if (p_counters != nullptr) {
        ++(p_counters->*p_counter);
    }
}

}  // namespace

namespace vek {

GuiItemRenderResources2D::GuiItemRenderResources2D(IGraphicsContext* p_context)
    : m_context(nullptr), m_device(nullptr), m_material(nullptr), m_deviceMaterial(nullptr), m_pathBuffers()
{
    VEK_ASSERT(p_context != NULL);
    vek_replaceCountedReference(m_context, p_context);
    // The device is held beside the context because each device object made later is compared with
    // it before being kept.
    vek_replaceCountedReference(m_device, p_context->getDevice(0));
    VEK_ASSERT(m_device != NULL);
}

GuiItemRenderResources2D::~GuiItemRenderResources2D()
{
    // The map stores plain pointers, so the cache's reference on each attribute is given back by
    // hand here, and the entries themselves are dropped at the end.
    for (ColorCache::iterator it = m_colorCache.begin(); it != m_colorCache.end(); ++it) {
        it->m_second->release();
    }
    for (IDevicePathBuffer*& pathBuffer : m_pathBuffers) {
        vek_releaseCountedReference(pathBuffer);
    }
    vek_releaseCountedReference(m_deviceMaterial);
    vek_releaseCountedReference(m_material);
    vek_releaseCountedReference(m_device);
    vek_releaseCountedReference(m_context);
    m_colorCache.clear();
}

bool_t GuiItemRenderResources2D::prepareMaterial()
{
    // m_material and m_deviceMaterial are set together as the last step, so a device material here
    // means there is a material too. getColorAttribute relies on that when it reads the material's
    // GUID and descriptor.
    if (m_deviceMaterial != nullptr) {
        return 1;
    }
    IMaterial* material = vek_createObject<IMaterial>();
    if (material == nullptr) {
        return 0;
    }
    IColorRGBAMaterialNode* node = vek_createObject<IColorRGBAMaterialNode>();
    if (node == nullptr) {
        material->release();
        return 0;
    }
    MaterialInput<ColorRGBA<float>>& value = node->getMutableValue();
    // The colour comes from uniform buffer 0 instead of being fixed in the node, so this one
    // material serves every colour and each attribute brings its own buffer.
    value.inputType = VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER;
    value.inputIndex = 0;
    material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);

    IBaseColorMaterialStage* baseColor = material->getMutableBaseColorStage(0);
    // The stage input names the node by the same GUID under which it was just put into the node
    // map.
    baseColor->getMutableInput().setObjectAndOutput(node, node->getGUID(), 0);
    baseColor->setEnabled(1);

    IUniformBufferDescriptor* descriptor = material->getMutableUniformBufferDescriptor(0);
    descriptor->setName(String("material"));
    descriptor->setTypeName(String("materialUBO"));
    // The name and type of this variable have to agree with the value getColorAttribute inserts,
    // which is also a float RGBA called "color"; change them in both places.
    VariableDescriptor* color = new VariableDescriptor(VEK_VARIABLE_COLOR_RGBA_FLOAT, VEK_VARIABLE_CATEGORY_COLOR, 0);
    color->setName(String("color"));
    descriptor->appendDescriptor(color);
    // The node map keeps the node.
    node->release();

    IDeviceMaterial* deviceMaterial = m_context->createDeviceMaterial(material, nullptr);
    // A device material of another device is refused like a missing one. The members are still
    // null at this point, so a later call starts again from nothing.
    if (deviceMaterial == nullptr || deviceMaterial->getGraphicsDevice(0) != m_device) {
        if (deviceMaterial != nullptr) {
            deviceMaterial->release();
        }
        material->release();
        return 0;
    }
    // The references held since creation pass to the members, so nothing is released on this path.
    m_material = material;
    m_deviceMaterial = deviceMaterial;
    return 1;
}

IDrawingAttribute* GuiItemRenderResources2D::getColorAttribute(const ColorRGBA<float>& p_color,
                                                               GuiRenderCounters* p_counters)
{
    const GuiItemColorKey key(p_color);
    if (!m_colorCache.isEmpty()) {
        ColorCache::iterator found = m_colorCache.find(key);
        if (found != m_colorCache.end()) {
            // A hit leaves the entry at its place in the queue, so even a colour in constant use
            // is evicted in its turn and made again at the next request.
            vek_countResources(&GuiRenderCounters::colorCacheHits, p_counters);
            found->m_second->addRef();
            return found->m_second;
        }
    }
    // The material is needed only on a miss, which puts off building it until the first colour is
    // asked for.
    if (!prepareMaterial()) {
        return nullptr;
    }
    IDrawingAttribute* attribute = vek_createObject<IDrawingAttribute>();
    if (attribute == nullptr) {
        return nullptr;
    }
    attribute->setEnabled(1);
    attribute->setDeviceMaterial(m_deviceMaterial);
    // The material by GUID only.
    attribute->getMutableMaterial().setObject(nullptr, m_material->getGUID());
    VariableValue* value = new VariableValue(VEK_VARIABLE_COLOR_RGBA_FLOAT);
    value->setName("color");
    // The buffer gets the colour as passed, not the folded key. Colours that differ only in the
    // sign of a zero share one entry, which holds whichever was asked for first.
    value->setValueColorRGBAFloat(p_color);
    attribute->insertMaterialUniform(0, value);

    // The uniform list and the descriptor, both at index 0, together give the buffer its contents
    // and layout, so the value has to be inserted before this call.
    IDeviceUniformBuffer* deviceBuffer = m_context->createDeviceUniformBuffer(
        attribute->getMutableMaterialUniforms(0), m_material->getMutableUniformBufferDescriptor(0));
    if (deviceBuffer == nullptr) {
        attribute->release();
        return nullptr;
    }
    if (deviceBuffer->getGraphicsDevice(0) != static_cast<IObject*>(m_device)) {
        deviceBuffer->release();
        attribute->release();
        return nullptr;
    }
    attribute->setDeviceUniformBuffer(deviceBuffer);
    // Only the local reference goes here; the attribute has been given the buffer and uses it from
    // now on.
    deviceBuffer->release();

    IDrawingAttribute** present = nullptr;
    // When the key is already taken, the stored attribute wins: the caller gets a reference to it
    // and the new one is released. No counter is raised on this path.
    if (!m_colorCache.insert(key, attribute, &present)) {
        IDrawingAttribute* kept = *present;
        kept->addRef();
        attribute->release();
        return kept;
    }
    // The reference from creation now belongs to the cache; this second one is the caller's. It
    // also keeps the attribute alive for the caller after a later eviction.
    attribute->addRef();
    vek_countResources(&GuiRenderCounters::attributesCreated, p_counters);
    // Checked after the insertion, so the map briefly holds 65 entries and then loses its first.
    // The entry just added is last in line and cannot be the one removed. A colour with a NaN
    // never hits, so each request for it adds an entry and pushes out an older one.
    if (m_colorCache.getSize() > kColorCacheCapacity) {
        // By position: a key holding a NaN cannot be found by its key.
        IDrawingAttribute* oldest = m_colorCache.front();
        m_colorCache.popFront();
        oldest->release();
    }
    return attribute;
}

IDevicePathBuffer* GuiItemRenderResources2D::getDisclosurePathBuffer(bool_t p_expanded, bool_t p_plusMinus,
                                                                     GuiRenderCounters* p_counters)
{
    // Expanded adds 1 and the plus-minus form adds 2: collapsed gives the right triangle (0) or
    // the plus (2), expanded the down triangle (1) or the minus (3).
    return getSlot((p_expanded ? 1u : 0u) + (p_plusMinus ? 2u : 0u), p_counters);
}

IDevicePathBuffer* GuiItemRenderResources2D::getCheckMarkPathBuffer(GuiRenderCounters* p_counters)
{
    return getSlot(kCheckMarkSlot, p_counters);
}

IDevicePathBuffer* GuiItemRenderResources2D::getGlyphPathBuffer(uint32_t p_glyph, bool_t p_selected,
                                                                GuiRenderCounters* p_counters)
{
    if (p_glyph == VEK_GUI_GLYPH_NONE || p_glyph >= kGlyphCount) {
        return nullptr;
    }
    // Selection is ignored for the other glyphs, whose table rows have no selected path.
    const bool selectedForm = p_selected && (p_glyph == VEK_GUI_GLYPH_CHECK || p_glyph == VEK_GUI_GLYPH_RADIO);
    // Glyph value 1 uses slot 7 plain and 8 selected; the highest glyph, 15, uses slot 35, inside
    // the 37 slots.
    return getSlot(5 + 2 * p_glyph + (selectedForm ? 1u : 0u), p_counters);
}

IDevicePathBuffer* GuiItemRenderResources2D::getSlot(uint32_t p_slot, GuiRenderCounters* p_counters)
{
    VEK_ASSERT(p_slot < kPathBufferSlotCount);
    // A filled slot is not replaced before the destructor runs, so a shape is built at most once
    // per object unless building it fails.
    if (m_pathBuffers[p_slot] != nullptr) {
        m_pathBuffers[p_slot]->addRef();
        return m_pathBuffers[p_slot];
    }
    Path2D<float>* path = new Path2D<float>(vek_makeExtVector2(0.0f, 0.0f), 10.0f, 10.0f);
    if (p_slot <= kCheckMarkSlot) {
        const ResourcesPolygon& polygon = kResourcesPolygons[p_slot];
        // The first point opens the outline and the loop adds the rest from index 1. Slot 0 moves
        // to (2, 1), draws lines to (8, 5) and (2, 9), and the close returns to the start.
        path->pushBackMoveTo(vek_makeExtVector2(polygon.m_points[0], polygon.m_points[1]));
        for (uint32_t i = 1; i < polygon.m_count; ++i) {
            path->pushBackLineTo(vek_makeExtVector2(polygon.m_points[2 * i], polygon.m_points[2 * i + 1]));
        }
        path->pushBackClose();
    } else {
        // Undoes the slot formula of getGlyphPathBuffer: slot 8 gives row (8 - 5) / 2 = 1 and
        // remainder 1, the selected form, while slot 7 gives row 1 and remainder 0, the plain one.
        const ResourcesGlyphPaths& glyph = kResourcesGlyphPaths[(p_slot - 5) / 2];
        path->pushBackSVGPath(String((p_slot - 5) % 2 == 1 ? glyph.m_selected : glyph.m_plain));
    }
    IDevicePathBuffer* pathBuffer = m_context->createDevicePathBufferFromShape2D(path, Rect<float>(0, 0, 0, 0));
    // Released before the result is tested, so the failing return below has no path left to free.
    path->release();
    if (pathBuffer == nullptr) {
        return nullptr;
    }
    // On either failure the slot stays null, and the next request for this shape tries again.
    if (pathBuffer->getMutableGraphicsDevice(0) != m_device) {
        pathBuffer->release();
        return nullptr;
    }
    m_pathBuffers[p_slot] = pathBuffer;
    vek_countResources(&GuiRenderCounters::pathBuffersCreated, p_counters);
    // The slot keeps the reference from creation and the caller gets this one, as on the cached
    // path above.
    pathBuffer->addRef();
    return pathBuffer;
}

}  // namespace vek
