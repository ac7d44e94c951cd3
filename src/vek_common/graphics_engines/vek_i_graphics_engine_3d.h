// The 3D graphics engine: turns the current 3D scene into one 3D rendering
// layer of the graphics context per frame, with its environment, light
// volume, lights and shadow views, and draws the scene's primitives and
// meshes into it.
#ifndef VEK_COMMON_GRAPHICS_ENGINES_VEK_I_GRAPHICS_ENGINE_3D_H
#define VEK_COMMON_GRAPHICS_ENGINES_VEK_I_GRAPHICS_ENGINE_3D_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"

#include <cstdint>

namespace vek {

// How the engine asks for shadows. shadowMapSize is the edge of one shadow
// view in texels (0: no shadows; others are clamped to 64..2048 in the
// environment); shadowCascadeCount and shadowDistance shape the cascades of
// directional lights.
struct GraphicsEngine3DSettings {
    uint32_t shadowMapSize = 1024;
    uint32_t shadowFilterMode = 1;
    uint32_t shadowCascadeCount = 1;
    float shadowDistance = 60.0f;
    uint8_t shadowsEnabled = 1;
};

// One visible light element of a rendered scene: where it is, whether it
// went into the layer's lights and how many shadow views it added.
struct SceneLightStatus3D {
    GUID_t elementGUID = GUID_t();
    Vector3<float> position;
    Vector3<float> direction;
    uint8_t active = 0;
    uint32_t shadowViewCount = 0;
};

class GraphicsEngine3D;

// The 3D engine's private part: its engine and nothing else.
class GraphicsEngine3DReserved : public PartSteps {
public:
    explicit GraphicsEngine3DReserved(GraphicsEngine3D* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    GraphicsEngine3D* m_object;
};

}  // namespace vek

// The operations of IGraphicsEngine3D after IGraphicsEngine's, in order
// (the private-part getter is the third). The layers returned belong to the
// caller (one reference), null on failure (logged under "graphics").
#define VEK_I_GRAPHICS_ENGINE_3D_OPERATIONS(X)                                                                   \
    /* No depth clear, no default light, no light statuses. p_time: nanoseconds since start. */               \
    X(IDraw3DRenderingLayer*, renderSceneLayer, (int64_t p_time), (p_time), )                                  \
    /* Draws the current scene's elements into the 3D layer open on the context. */                           \
    X(bool_t, drawScene, (), (), )                                                                             \
    X(GraphicsEngine3DReserved*, getGraphicsEngine3DReserved, (), (), )                                        \
    X(const GraphicsEngine3DSettings*, getSettings, (), (), )                                                  \
    /* Takes effect at the next layer. */                                                                     \
    X(void, setSettings, (const GraphicsEngine3DSettings& p_settings), (p_settings), )                         \
    /* With a depth clear of the whole layer; p_addDefaultLight adds a head light to a scene without light     \
       elements; p_lightStatuses (may be null) gets one entry per visible light element. */                    \
    X(IDraw3DRenderingLayer*, renderSceneLayer,                                                                \
      (int64_t p_time, bool_t p_addDefaultLight, Array<SceneLightStatus3D> * p_lightStatuses),                 \
      (p_time, p_addDefaultLight, p_lightStatuses), )

namespace vek {

// Class name "GraphicsEngine3D", empty type name.
//
// Other names met for the same operations:
//   getGraphicsEngine3DReserved    getReserved
class IGraphicsEngine3D : public virtual IGraphicsEngine {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_GRAPHICS_ENGINE_3D_CLASS_GUID; }

    virtual ~IGraphicsEngine3D() = 0;

    VEK_I_GRAPHICS_ENGINE_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IGraphicsEngine3D::~IGraphicsEngine3D()
{
}

}  // namespace vek

template <>
inline vek::IGraphicsEngine3D* vek_createObject<vek::IGraphicsEngine3D>()
{
    return vek_createGraphicsObjectFromSlot<vek::IGraphicsEngine3D>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_GRAPHICS_ENGINE_3D, "GraphicsEngine3D");
}

#endif
