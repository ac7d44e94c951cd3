// What a graphics context holds, read through the class's test friend, and a
// context on its own recording device brought into one of its states with
// the objects that the operations of the state table take.
#ifndef VEK_TEST_GRAPHICS_CONTEXT_STATE_H
#define VEK_TEST_GRAPHICS_CONTEXT_STATE_H

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/geometry/vek_shape2d.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_graphics/context/vek_graphics_context.h"
#include "vek_graphics/context/vek_test_recording_graphics_device.h"

namespace vek {

// Every member of the context but the palette colours and the private part.
struct GraphicsContextStateView {
    // Takes a snapshot of the context's members. The pointers are copied as plain addresses and no
    // reference is taken, so a view can outlive what it points to: compare its pointers, but
    // dereference them only while the objects are known to be alive. The font map is asked for its
    // count only when there is one; without a map the count is 0.
    explicit GraphicsContextStateView(const GraphicsContext& p_context)
        : m_paletteRevision(p_context.m_themePaletteRevision),
          m_initialized(p_context.m_initialized),
          m_frameRendering(p_context.m_frameRendering),
          m_drawable(p_context.m_drawableForRendering),
          m_layer2D(p_context.m_currentDraw2DRenderingLayer),
          m_layer3D(p_context.m_currentDraw3DRenderingLayer),
          m_blendedDraws(p_context.m_blendedMeshDraws.m_size),
          m_fonts(p_context.m_fonts),
          m_fontCount(p_context.m_fonts != nullptr ? p_context.m_fonts->getCount() : 0),
          m_colorMaterial(p_context.m_colorMaterial),
          m_colorDeviceMaterial(p_context.m_colorDeviceMaterial),
          m_device(p_context.m_device),
          m_queries(p_context.m_renderingBarrierQueries.getSize())
    {
        // The initialiser of m_capabilities has already set each entry to false; this loop
        // overwrites all kGraphicsCapabilityCount of them, so the comparison of two views covers
        // the whole table.
        for (uint32_t i = 0; i < kGraphicsCapabilityCount; ++i) {
            m_capabilities[i] = p_context.m_deviceCapabilities[i];
        }
    }

    // The static readers look at the live context at the moment of the call, whereas a view keeps
    // the values from its construction.
    static bool_t isInitialized(const GraphicsContext& p_context) { return p_context.m_initialized; }
    static bool_t isFrameRendering(const GraphicsContext& p_context) { return p_context.m_frameRendering; }
    static IDeviceDrawable* drawable(const GraphicsContext& p_context) { return p_context.m_drawableForRendering; }
    // Hands out the context's own pointer without adding a reference, so the caller must not
    // release it; it can be null.
    static IHashMapOfObjects<String>* fonts(const GraphicsContext& p_context) { return p_context.m_fonts; }
    static IMaterial* colorMaterial(const GraphicsContext& p_context) { return p_context.m_colorMaterial; }
    static IDeviceMaterial* colorDeviceMaterial(const GraphicsContext& p_context)
    {
        return p_context.m_colorDeviceMaterial;
    }
    static uint64_t queryCount(const GraphicsContext& p_context)
    {
        return p_context.m_renderingBarrierQueries.getSize();
    }

    // Compares member by member, pointers by address and collections by their size alone.
    // Exchanging one font for another in the same map leaves m_fonts and m_fontCount as they were,
    // so the two views still compare equal.
    bool operator==(const GraphicsContextStateView&) const = default;

    uint64_t m_paletteRevision;
    bool_t m_initialized;
    bool_t m_frameRendering;
    IDeviceDrawable* m_drawable;
    IDraw2DRenderingLayer* m_layer2D;
    IDraw3DRenderingLayer* m_layer3D;
    size_t m_blendedDraws;
    IHashMapOfObjects<String>* m_fonts;
    // 0 both for a missing map and for an empty one; m_fonts tells the two apart.
    uint64_t m_fontCount;
    IMaterial* m_colorMaterial;
    IDeviceMaterial* m_colorDeviceMaterial;
    IGraphicsDevice* m_device;
    uint64_t m_queries;
    std::array<bool_t, kGraphicsCapabilityCount> m_capabilities{};
};

}  // namespace vek

namespace vek_test {

// NO_LAYER is what the scene's common steps leave behind, so no branch of its constructor names
// it; the other three values each add steps.
enum class ContextState { NOT_INITIALIZED, IDLE, IN_FRAME, NO_LAYER };

// The switch has no default, which lets a compiler warn when a new state is added without a name;
// the return after it serves values outside the enumeration.
inline const char* contextStateName(ContextState p_state)
{
    switch (p_state) {
    case ContextState::NOT_INITIALIZED:
        return "not initialised";
    case ContextState::IDLE:
        return "idle";
    case ContextState::IN_FRAME:
        return "in a frame";
    case ContextState::NO_LAYER:
        return "no current layer";
    }
    return "";
}

// A context on a device of its own with an offscreen drawable selected and
// one recorded and ended layer of each kind. Not initialised: initialised
// once, then deinitialised. Idle: initialised, a 2D and a 3D layer being
// recorded. In a frame: idle, then a frame begun. No current layer:
// initialised, nothing being recorded. The device's log starts empty.
class GraphicsContextScene {
public:
    // Each state goes through the same steps up to makeResources, and only then do the states
    // part. The checks are EXPECT, which records a failure and carries on, so after a failed step
    // the later ones still run.
    explicit GraphicsContextScene(ContextState p_state)
        : m_device(new RecordingGraphicsDevice()),
          m_context(new vek::GraphicsContext()),
          m_drawable(nullptr),
          m_recorded2D(nullptr),
          m_recorded3D(nullptr),
          m_current2D(nullptr),
          m_current3D(nullptr)
    {
        m_context->setDevice(m_device);
        // Made and selected before initialize, so the context has a drawable from the start in
        // each state. The scene keeps the pointer and gives up its reference in the destructor.
        m_drawable = m_context->createOffscreenDrawable(64, 32, vek::VEK_PIXEL_FORMAT_RGBA_32);
        EXPECT_TRUE(m_context->setDrawableForRendering(m_drawable));
        EXPECT_TRUE(m_context->initialize(nullptr, vek::GraphicsDeviceSettings()));
        // The returned pointer is kept past the end call, which is how a test gets a finished
        // layer. The 2D layer is ended before the 3D one begins.
        m_recorded2D = m_context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
        m_context->endDraw2DRenderingLayer();
        m_recorded3D = m_context->beginDraw3DRenderingLayer(nullptr, vek::Draw3DEnvironment());
        m_context->endDraw3DRenderingLayer();
        // Done before the deinitialise below, so a test of the uninitialised state still has real
        // objects to pass as arguments.
        makeResources();
        if (p_state == ContextState::NOT_INITIALIZED) {
            EXPECT_TRUE(m_context->deinitialize());
        }
        // Both layers are left open. In the other two states m_current2D and m_current3D stay
        // null.
        if (p_state == ContextState::IDLE || p_state == ContextState::IN_FRAME) {
            m_current2D = m_context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
            m_current3D = m_context->beginDraw3DRenderingLayer(nullptr, vek::Draw3DEnvironment());
        }
        // The frame begins last, with both layers already open, and the scene does not end it
        // itself.
        if (p_state == ContextState::IN_FRAME) {
            EXPECT_TRUE(m_context->beginFrameRendering(vek::ColorRGBA<float>(), 1.0f));
        }
        // Drops the calls made while building the scene, makeResources included, so that a test
        // counts only what its own operations cause.
        m_device->clearCalls();
    }

    // The context goes first, while the scene's references still hold the layers and the drawable
    // it may point to. The device goes last, after the resources it made.
    ~GraphicsContextScene()
    {
        m_context->release();
        vek::vek_releaseCountedReference(m_current2D);
        vek::vek_releaseCountedReference(m_current3D);
        vek::vek_releaseCountedReference(m_recorded2D);
        vek::vek_releaseCountedReference(m_recorded3D);
        vek::vek_releaseCountedReference(m_drawable);
        vek::vek_releaseCountedReference(m_image);
        vek::vek_releaseCountedReference(m_imageTexture);
        vek::vek_releaseCountedReference(m_deviceTexture);
        vek::vek_releaseCountedReference(m_material);
        vek::vek_releaseCountedReference(m_deviceMaterial);
        vek::vek_releaseCountedReference(m_pathBuffer);
        vek::vek_releaseCountedReference(m_vertexBuffer);
        vek::vek_releaseCountedReference(m_indexBuffer);
        vek::vek_releaseCountedReference(m_uniformBuffer);
        vek::vek_releaseCountedReference(m_descriptor);
        vek::vek_releaseCountedReference(m_deviceUniformBuffer);
        vek::vek_releaseCountedReference(m_storageBuffer);
        m_device->release();
    }

    GraphicsContextScene(const GraphicsContextScene&) = delete;
    GraphicsContextScene& operator=(const GraphicsContextScene&) = delete;

    vek::GraphicsContext& context() const { return *m_context; }
    RecordingGraphicsDevice& device() const { return *m_device; }
    // Each call takes a new snapshot: take one before an operation and one after, and compare them
    // to see whether the state changed.
    vek::GraphicsContextStateView view() const { return vek::GraphicsContextStateView(*m_context); }

    RecordingGraphicsDevice* m_device;
    vek::GraphicsContext* m_context;
    vek::IDeviceDrawable* m_drawable;
    vek::IDraw2DRenderingLayer* m_recorded2D;
    vek::IDraw3DRenderingLayer* m_recorded3D;
    vek::IDraw2DRenderingLayer* m_current2D;
    vek::IDraw3DRenderingLayer* m_current3D;
    // Objects for the operations' arguments: system objects, and device
    // resources made by the device directly.
    vek::IImage* m_image = nullptr;
    vek::IImageTexture2D* m_imageTexture = nullptr;
    vek::IDeviceImageTexture2D* m_deviceTexture = nullptr;
    vek::IMaterial* m_material = nullptr;
    vek::IDeviceMaterial* m_deviceMaterial = nullptr;
    vek::IDevicePathBuffer* m_pathBuffer = nullptr;
    vek::IDeviceVertexBuffer* m_vertexBuffer = nullptr;
    vek::IDeviceIndexBuffer* m_indexBuffer = nullptr;
    vek::IUniformBuffer* m_uniformBuffer = nullptr;
    vek::IUniformBufferDescriptor* m_descriptor = nullptr;
    vek::IDeviceUniformBuffer* m_deviceUniformBuffer = nullptr;
    vek::IDeviceStorageBuffer* m_storageBuffer = nullptr;
    // Its address is passed to the device, so it is a member and not a local of makeResources: it
    // stays valid as long as the scene.
    vek::Shape2D<float> m_shape;
    vek::VertexAttributesMap m_attributes;
    // Shared by the vertex, index and storage buffers. It must stay an array, since sizeof gives
    // their byte size: 64 bytes, which as 16-bit indices is 32 zeros.
    uint8_t m_data[64] = {};

private:
    // The system objects come first because the device calls below take them as arguments. No
    // result is checked here.
    void makeResources()
    {
        m_image = vek_createObject<vek::IImage>();
        m_imageTexture = vek_createObject<vek::IImageTexture2D>();
        m_material = vek_createObject<vek::IMaterial>();
        m_uniformBuffer = vek_createObject<vek::IUniformBuffer>();
        m_descriptor = vek_createObject<vek::IUniformBufferDescriptor>();
        // The 4 x 4 size is given by the arguments; nothing here sets a size on m_image.
        m_deviceTexture = m_device->createDeviceImageTexture2DFromImage(4, 4, vek::VEK_PIXEL_FORMAT_RGBA_32, m_image);
        m_deviceMaterial = m_device->createDeviceMaterial(m_material, nullptr);
        m_pathBuffer = m_device->createDevicePathBufferFromShape2D(&m_shape, vek::Rect<float>(0, 0, 8, 8));
        m_vertexBuffer = m_device->createDeviceVertexBuffer(m_attributes, sizeof(m_data), m_data);
        m_indexBuffer = m_device->createDeviceIndexBuffer(vek::VEK_VARIABLE_UINT16, sizeof(m_data), m_data);
        m_deviceUniformBuffer = m_device->createDeviceUniformBuffer(m_uniformBuffer, m_descriptor);
        m_storageBuffer = m_device->createDeviceStorageBuffer(sizeof(m_data), m_data);
    }
};

}  // namespace vek_test

#endif
