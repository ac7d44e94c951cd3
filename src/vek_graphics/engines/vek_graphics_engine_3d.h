// The 3D graphics engine: each frame the current 3D scene's unfolded
// records become one 3D rendering layer (environment, light volume, lights
// with shadow views), and its primitives and meshes become draw commands.
#ifndef VEK_GRAPHICS_ENGINES_VEK_GRAPHICS_ENGINE_3D_H
#define VEK_GRAPHICS_ENGINES_VEK_GRAPHICS_ENGINE_3D_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine_3d.h"
#include "vek_common/materials/vek_i_mesh_graphics_attribute.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_common/shapes/vek_i_bone_binding_3d.h"
#include "vek_common/shapes/vek_i_mesh_slice_3d.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"
#include "vek_graphics/engines/vek_graphics_engine.h"
#include "vek_graphics/engines/vek_graphics_engine_3d_flat_records.h"

#include <cstdint>

namespace vek {

class IUniformBuffer;
template <typename T>
class IScene3D;
template <typename T>
class IMeshElement3D;

class GraphicsEngine3D : public GraphicsEngine, public virtual IGraphicsEngine3D {
public:
    // The mesh slice built for one primitive shape element, kept while the
    // element is drawn every iteration. Holds one reference on each pointer.
    struct PrimitiveDrawData {
        IShapeElement3D<float>* m_shapeElement = nullptr;
        IMeshSlice3D<float>* m_meshSlice = nullptr;
        // The device material the slice's vertex buffer was built for.
        IDeviceMaterial* m_deviceMaterial = nullptr;
        uint64_t m_shapeStamp = 0;
        uint8_t m_used = 0;
    };

    GraphicsEngine3D();
    ~GraphicsEngine3D() override;
    GraphicsEngine3D(const GraphicsEngine3D&) = delete;
    GraphicsEngine3D& operator=(const GraphicsEngine3D&) = delete;

    VEK_OBJECT_IDENTITY(GraphicsEngine3D)
    VEK_I_GRAPHICS_ENGINE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The engine's caches hold device resources of the context and scene:
    // a new one drops them first.
    void setGraphicsContext(IGraphicsContext* p_context) override;
    void setCurrentScene(IObject* p_scene) override;
    // No primitive used yet.
    bool_t beginIteration() override;
    // Drops the primitives the iteration did not draw, then the base's sweeps.
    void endIteration() override;

    // The full form: p_clearDepthBuffer clears the whole layer's depth first.
    IDraw3DRenderingLayer* renderSceneLayer(int64_t p_time, bool_t p_clearDepthBuffer, bool_t p_addDefaultLight,
                                            Array<SceneLightStatus3D>* p_lightStatuses);

    // One unfolded record's element as draw commands of the open layer.
    // p_parentInstance is not used.
    void drawElement(IElement3D<float>* p_element, const UnfoldedElement3DMetadata<float>& p_record,
                     IElement3D<float>* p_parentInstance);
    void drawPrimitiveElement(IShapeElement3D<float>* p_element, const UnfoldedElement3DMetadata<float>& p_record);
    // Appends the bone matrices of p_node's subtree in pre-order; 0 when a
    // node has no world matrix.
    bool_t collectBoneMatrices(IElement3D<float>* p_node, const Matrix4x4<float>& p_meshWorldInverse,
                               const HashMap<GUID_t, const IBoneBinding3D<float>*>& p_bindings,
                               Array<Matrix4x4<float>>& p_matrices,
                               const HashMap<const IElement3D<float>*, Matrix4x4<float>>* p_instancePoses);
    // The attribute to draw a skinned slice with (one reference), or null.
    IMaterialGraphicsAttribute* getSkinnedMaterialAttribute(IMeshGraphicsAttribute* p_attribute);
    // Forgets the skinned variant of a changed device material.
    void dropChangedSkinnedMaterial(IDeviceMaterial* p_deviceMaterial);
    // The whole hull as p_slice with normals, texture coordinates (planar,
    // or by longitude and latitude for a sphere), tangents and bitangents;
    // the hull's face normals are recomputed.
    bool_t buildPrimitiveMeshSlice(IMeshSlice3D<float>* p_slice, PolygonHull3D<float>& p_hull,
                                   bool_t p_sphere);
    // The slice's device vertex and index buffers in the layout the
    // attribute's material asks for; 0 when the context failed a buffer.
    bool_t updateVertexBuffer(const PolygonHull3D<float>& p_hull, IMeshSlice3D<float>* p_slice,
                              IMeshGraphicsAttribute* p_attribute);
    // Appends the light's shadow views to the environment; 0 when none.
    bool_t computeShadowViews(const Draw3DLight& p_light, const GraphicsEngine3DSettings& p_settings,
                              Draw3DEnvironment& p_environment);
    // The view matrix of a shadow camera at p_eye looking along -p_direction.
    static Matrix4x4<float> lightLookAt(const Vector3<float>& p_eye, const Vector3<float>& p_direction);

    void purgeCaches();

    GraphicsEngine3DSettings m_settings;
    // The casts of every drawn element and slice.
    ObjectCasts<IShapeElement3D<float>> m_shapeCasts;
    ObjectCasts<IMeshElement3D<float>> m_meshCasts;
    ObjectCasts<IMeshSlice3D<float>> m_sliceCasts;
    ObjectCasts<IMeshGraphicsAttribute> m_meshAttributeCasts;
    HashMap<IShapeElement3D<float>*, PrimitiveDrawData*> m_primitiveDrawData;
    // Keys and values hold one reference each.
    HashMap<IDeviceMaterial*, IDeviceMaterial*> m_skinnedDeviceMaterials;
    // What the float scene's records drew on the last pass through their
    // elements; walked instead while current.
    FlatDrawRecords3D m_flatRecords;
    // Set by the tests only: 0 draws every record through its element.
    bool_t m_flatDrawRecords;

private:
    template <typename T>
    IDraw3DRenderingLayer* renderScene(IScene3D<T>* p_scene, Draw3DEnvironment& p_environment,
                                       bool_t p_clearDepthBuffer, bool_t p_addDefaultLight,
                                       Array<SceneLightStatus3D>* p_lightStatuses);
    template <typename T>
    void collectLights(const UnfoldedScene3DData<T>& p_data, Draw3DEnvironment& p_environment,
                       Array<SceneLightStatus3D>* p_lightStatuses);
    void drawMeshElement(IElement3D<float>* p_element, const UnfoldedElement3DMetadata<float>& p_record);
    // The records a light walk goes over first while the flat records are
    // current, else null; a walk over every record starts a light scan.
    const Array<uint32_t>* flatLightRecords(const UnfoldedScene3DData<float>& p_data);
    const Array<uint32_t>* flatLightRecords(const UnfoldedScene3DData<double>& p_data);
    bool beginFlatLightScan(const UnfoldedScene3DData<float>& p_data);
    bool beginFlatLightScan(const UnfoldedScene3DData<double>& p_data);
    // While capturing: the attribute's resolved state, watched and checked
    // every frame; false when the record cannot be drawn flat.
    bool captureAttribute(IMeshGraphicsAttribute* p_attribute, IUniformBuffer** p_uniforms);
    // True when no checked material or texture changed (the checked
    // materials are then marked as the elements' pass marks them).
    bool flatMaterialsCurrent();
    void drawFlatRecords(const Array<UnfoldedElement3DMetadata<float>>& p_records);

    GraphicsEngine3DReserved* m_reservedGraphicsEngine3D;
};

}  // namespace vek

#endif
