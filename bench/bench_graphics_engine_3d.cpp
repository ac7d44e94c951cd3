// The 3D graphics engine on the tests' recording device (calls not logged,
// command buffers reused):
// - one frame of a level-sized float scene: 2,000 mesh elements of one
//   slice each (a 24-vertex box), 50 materials of 4 image-texture nodes
//   over 200 textures, 8 lights and a light volume; the geometry engine's
//   records are built once, each iteration is beginIteration,
//   renderSceneLayer and endIteration;
// - next to it the plain peer: the same layer begun with the same
//   environment and the same 2,000 cmdDraw3DVertexBuffer calls from a
//   vector of pre-resolved pointers;
// - updateVertexBuffer of a 10,000-vertex slice with 20 changed runs of 5
//   vertices (one upload per run, or with update mode 1 one upload
//   spanning them), next to a full rebuild (new vertex and index buffers)
//   of the same slice; "bytes" counts what goes to the device per call.
#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_element_3d_records.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine_3d.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_mesh_graphics_attribute.h"
#include "vek_common/materials/vek_i_texture_graphics_attribute.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_i_light_volume_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_engine/vek_engine_initialize.h"
#include "vek_graphics/context/vek_test_recording_graphics_device.h"
#include "vek_graphics/engines/vek_graphics_engine_3d.h"
#include "vek_graphics/engines/vek_test_mesh_elements.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace vek;

constexpr int kMeshes = 2000;
constexpr int kMaterials = 50;
constexpr int kTexturesPerMaterial = 4;
constexpr int kLights = 8;
constexpr uint32_t kSliceVertices = 10000;
constexpr int kChangedRuns = 20;

// The engine module (and the graphics module below it) once per process,
// only errors logged (and nowhere).
void setUpEngine()
{
    static bool s_done = false;
    if (s_done) {
        return;
    }
    s_done = true;
    ApplicationData* data = new ApplicationData(1, 0);
    data->setLogDirectory(String("/dev/null/"));
    vek_setApplicationData(data);
    vek_setLogLevel(LOG_LEVEL_ERROR);
    data->m_engineInitialize = &engineInitialize;
    if (data->engineInitialize() != 1) {
        std::fprintf(stderr, "engine initialisation failed\n");
        std::exit(1);
    }
}

// A box of 6 faces (24 vertices, 12 triangles) around the origin.
PolygonHull3D<float> boxHull()
{
    PolygonHull3D<float> hull;
    for (int corner = 0; corner < 8; ++corner) {
        hull.points.pushBack(Vector3<float>((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                            (corner & 4) ? 0.5f : -0.5f));
    }
    const uint32_t faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    for (const auto& face : faces) {
        PolyQuad3D<float> quad;
        for (int k = 0; k < 4; ++k) {
            quad.indices[k] = face[k];
        }
        hull.quads.pushBack(quad);
    }
    return hull;
}

// The level: a context on a recording device, the handler with its
// categories, the scene built and its records made by the geometry engine.
class BenchLevel {
public:
    BenchLevel()
    {
        setUpEngine();
        m_device = new vek_test::RecordingGraphicsDevice();
        m_device->m_logCalls = false;
        m_device->m_buffer3DMode = vek_test::RecordingGraphicsDevice::BUFFER_REUSE;
        m_context = vek_createObject<IGraphicsContext>();
        m_context->setDevice(m_device);
        if (!m_context->initialize(nullptr, GraphicsDeviceSettings())) {
            std::fprintf(stderr, "the context did not initialise\n");
            std::exit(1);
        }
        m_handler = vek_createObject<IResourcesHandler>();
        IResourcesPack* pack = vek_createObject<IResourcesPack>();
        IResourcesCategory* textures = addCategory(pack, "Textures");
        IResourcesCategory* materials = addCategory(pack, "Materials");
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        pack->release();

        std::vector<IMaterial*> levelMaterials;
        for (int index = 0; index < kMaterials; ++index) {
            IMaterial* material = vek_createObject<IMaterial>();
            for (int slot = 0; slot < kTexturesPerMaterial; ++slot) {
                IImageTexture2D* texture = vek_createObject<IImageTexture2D>();
                textures->pushBackResource(texture);
                texture->release();
                IImageTexture2DMaterialNode* node = vek_createObject<IImageTexture2DMaterialNode>();
                node->getMutableTexture().staticValue.setGUID(texture->getGUID());
                material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
                node->release();
            }
            materials->pushBackResource(material);
            material->release();
            levelMaterials.push_back(material);
        }

        m_scene = vek_createObject<IScene3D<float>>();
        IElement3D<float>* space = m_scene->getMutableSpace(0);
        const PolygonHull3D<float> hull = boxHull();
        for (int index = 0; index < kMeshes; ++index) {
            IMeshGraphicsAttribute* attribute = vek_createObject<IMeshGraphicsAttribute>();
            GUIDReference<IMaterial> reference;
            reference.setGUID(levelMaterials[size_t(index % kMaterials)]->getGUID());
            attribute->setMaterial(reference);
            IMeshElement3D<float>* mesh = vek_test::newMeshElement(hull, attribute);
            attribute->release();
            mesh->getMutableTransform().position =
                Vector3<float>(float(index % 50) * 2.0f, 0.0f, -float(index / 50) * 2.0f);
            space->pushBack(mesh);
            mesh->release();
        }
        for (int index = 0; index < kLights; ++index) {
            IElement3D<float>* element = vek_createObject<IElement3D<float>>();
            ElementLight3D light;
            light.type = VEK_LIGHT_TYPE_POINT;
            light.range = 20.0f;
            light.castShadows = index < 2 ? 1 : 0;
            element->setLight(&light);
            element->getMutableTransform().position = Vector3<float>(float(index) * 12.0f, 4.0f, -40.0f);
            space->pushBack(element);
            element->release();
        }
        ILightVolumeSceneEnvironmentPart3D<float>* volume =
            vek_createObject<ILightVolumeSceneEnvironmentPart3D<float>>();
        ITextureGraphicsAttribute* volumeTexture = vek_createObject<ITextureGraphicsAttribute>();
        IImageTexture2D* texture = vek_createObject<IImageTexture2D>();
        textures->pushBackResource(texture);
        texture->release();
        GUIDReference<ITexture> textureReference;
        textureReference.setGUID(texture->getGUID());
        volumeTexture->setTexture(textureReference);
        volume->setTextureAttribute(volumeTexture);
        volumeTexture->release();
        m_scene->getMutableEnvironmentParts(0)->pushBack(volume);
        volume->release();

        m_geometry = vek_createObject<IGeometryEngine3D>();
        m_geometry->setResourcesHandler(m_handler);
        m_geometry->setCurrentScene(m_scene);
        Matrix4x4<double> projection;
        projection.setPerspective(60.0, 1.5, 0.1, 500.0);
        m_geometry->setProjectionMatrix(projection);
        m_geometry->beginIteration();
        m_geometry->updateTransforms(0.016);
        m_geometry->endIteration();

        m_engine = vek_createObject<IGraphicsEngine3D>();
        m_engine->setGraphicsContext(m_context);
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_scene);
    }
    ~BenchLevel()
    {
        m_engine->release();
        m_geometry->release();
        m_scene->release();
        m_handler->release();
        m_context->release();
        m_device->release();
    }
    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

    // One graphics engine frame; false when it drew nothing.
    bool frame(int64_t p_time)
    {
        if (!m_engine->beginIteration()) {
            return false;
        }
        IDraw3DRenderingLayer* layer = m_engine->renderSceneLayer(p_time);
        m_engine->endIteration();
        if (layer == nullptr) {
            return false;
        }
        layer->release();
        return true;
    }

    static IResourcesCategory* addCategory(IResourcesPack* p_pack, const char* p_name)
    {
        IResourcesCategory* category = vek_createObject<IResourcesCategory>();
        category->setName(String(p_name));
        p_pack->insertCategory(category);
        category->release();
        return category;
    }

    vek_test::RecordingGraphicsDevice* m_device;
    IGraphicsContext* m_context;
    IResourcesHandler* m_handler;
    IScene3D<float>* m_scene;
    IGeometryEngine3D* m_geometry;
    IGraphicsEngine3D* m_engine;
};

void BM_RenderSceneLayer(benchmark::State& p_state)
{
    BenchLevel level;
    // The first frame builds every buffer and device material.
    if (!level.frame(0) || !level.frame(1)) {
        p_state.SkipWithError("the engine drew no layer");
        return;
    }
    int64_t time = 2;
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(level.frame(time++));
    }
    p_state.SetItemsProcessed(p_state.iterations() * kMeshes);
}
BENCHMARK(BM_RenderSceneLayer)->Unit(benchmark::kMicrosecond);

// The draws of the frame with pre-resolved pointers, in a layer begun with
// the environment the engine made.
struct PeerDraw {
    IDeviceVertexBuffer* m_vertexBuffer;
    IDeviceIndexBuffer* m_indexBuffer;
    uint32_t m_indexCount;
    const Matrix4x4<float>* m_transform;
    IMaterialGraphicsAttribute* m_attribute;
};

void BM_PeerDrawLoop(benchmark::State& p_state)
{
    BenchLevel level;
    if (!level.frame(0)) {
        p_state.SkipWithError("the engine drew no layer");
        return;
    }
    // The environment as the engine last began it (lights, shadow views).
    level.m_device->m_logCalls = true;
    level.frame(1);
    level.m_device->m_logCalls = false;
    const Draw3DEnvironment environment = level.m_device->m_lastEnvironment3D;
    std::vector<PeerDraw> draws;
    const UnfoldedScene3DData<float>& data = level.m_scene->getScene3DReserved()->getUnfoldedData();
    for (size_t index = 0; index < data.m_elements.getSize(); ++index) {
        const UnfoldedElement3DMetadata<float>& record =
            const_cast<Array<UnfoldedElement3DMetadata<float>>&>(data.m_elements).getData()[index];
        IMeshElement3D<float>* mesh = dynamic_cast<IMeshElement3D<float>*>(record.m_element);
        if (mesh == nullptr) {
            continue;
        }
        IMeshSlice3D<float>* slice = dynamic_cast<IMeshSlice3D<float>*>(mesh->getSlices()->get(0));
        IDeviceIndexBuffer* indexBuffer = slice->getDeviceIndexBuffer(0);
        draws.push_back({slice->getDeviceVertexBuffer(0), indexBuffer, indexBuffer->getIndexCount(), &record.m_matrix,
                         dynamic_cast<IMaterialGraphicsAttribute*>(mesh->getGraphicsAttribute(0))});
    }
    IGraphicsContext* context = level.m_context;
    for (auto _ : p_state) {
        IDraw3DRenderingLayer* layer = context->beginDraw3DRenderingLayer(nullptr, environment);
        context->cmdDraw3DClearDepthBuffer(Rect<float>(-1.0f, -1.0f, 2.0f, 2.0f), 1.0f);
        for (const PeerDraw& draw : draws) {
            context->cmdDraw3DVertexBuffer(draw.m_vertexBuffer, draw.m_indexBuffer, 0, draw.m_indexCount,
                                           draw.m_transform, draw.m_attribute, nullptr, nullptr, nullptr);
        }
        context->endDraw3DRenderingLayer();
        layer->release();
    }
    p_state.SetItemsProcessed(p_state.iterations() * int64_t(draws.size()));
}
BENCHMARK(BM_PeerDrawLoop)->Unit(benchmark::kMicrosecond);

// A 10,000-vertex strip of quads with normals and two texture coordinate
// channels in the default layout, its buffers built once.
class BenchSlice {
public:
    BenchSlice() : m_level()
    {
        m_engine = dynamic_cast<GraphicsEngine3D*>(m_level.m_engine);
        for (uint32_t index = 0; index < kSliceVertices; ++index) {
            m_hull.points.pushBack(Vector3<float>(float(index / 2), float(index % 2), 0.0f));
        }
        m_slice = vek_createObject<IMeshSlice3D<float>>();
        m_slice->setNumberOfVertices(kSliceVertices);
        for (uint32_t index = 0; index < kSliceVertices; ++index) {
            m_slice->getMutableVertices()[index] = index;
        }
        Array<MeshQuad3D<float>> quads;
        for (uint32_t index = 0; index + 3 < kSliceVertices; index += 2) {
            MeshQuad3D<float> quad;
            quad.indices[0] = index;
            quad.indices[1] = index + 2;
            quad.indices[2] = index + 3;
            quad.indices[3] = index + 1;
            quads.pushBack(quad);
        }
        m_slice->setQuads(quads);
        m_slice->enableTexCoords(0);
        m_slice->enableTexCoords(1);
        m_material = vek_createObject<IMaterial>();
        m_attribute = vek_createObject<IMeshGraphicsAttribute>();
        m_attribute->getMutableMaterial().setObject(m_material, m_material->getGUID());
        m_engine->updateVertexBuffer(m_hull, m_slice, m_attribute);
        m_level.m_device->m_logCalls = true;
    }
    ~BenchSlice()
    {
        m_attribute->release();
        m_material->release();
        m_slice->release();
    }

    // The bytes the last call sent to the device.
    double sentBytes() const
    {
        double bytes = 0.0;
        for (const vek_test::RecordedCall& call : m_level.m_device->m_calls) {
            bytes += call.m_count;
        }
        return bytes;
    }

    BenchLevel m_level;
    GraphicsEngine3D* m_engine;
    PolygonHull3D<float> m_hull;
    IMeshSlice3D<float>* m_slice;
    IMaterial* m_material;
    IMeshGraphicsAttribute* m_attribute;
};

// Argument: the slice's update mode (0: one upload per run, 1: one upload
// spanning the runs).
void BM_UpdateVertexBufferRuns(benchmark::State& p_state)
{
    BenchSlice bench;
    bench.m_slice->setUpdateRangesMode(static_cast<uint32_t>(p_state.range(0)));
    double bytes = 0.0;
    double uploads = 0.0;
    for (auto _ : p_state) {
        bench.m_level.m_device->clearCalls();
        MeshSliceChangedRanges* runs = bench.m_slice->getMutableVerticesChangedRanges();
        for (int run = 0; run < kChangedRuns; ++run) {
            runs->pushBack(Pair<uint32_t, uint32_t>(uint32_t(run) * (kSliceVertices / kChangedRuns), 5));
        }
        bench.m_slice->setVertexBufferChanged(1);
        benchmark::DoNotOptimize(bench.m_engine->updateVertexBuffer(bench.m_hull, bench.m_slice, bench.m_attribute));
        bytes = bench.sentBytes();
        uploads = static_cast<double>(bench.m_level.m_device->m_calls.size());
    }
    p_state.counters["bytes"] = bytes;
    p_state.counters["uploads"] = uploads;
}
BENCHMARK(BM_UpdateVertexBufferRuns)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UpdateVertexBufferFullRebuild(benchmark::State& p_state)
{
    BenchSlice bench;
    double bytes = 0.0;
    for (auto _ : p_state) {
        bench.m_level.m_device->clearCalls();
        bench.m_slice->setDeviceVertexBuffer(nullptr);
        bench.m_slice->setDeviceIndexBuffer(nullptr);
        benchmark::DoNotOptimize(bench.m_engine->updateVertexBuffer(bench.m_hull, bench.m_slice, bench.m_attribute));
        bytes = bench.sentBytes();
    }
    p_state.counters["bytes"] = bytes;
}
BENCHMARK(BM_UpdateVertexBufferFullRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
