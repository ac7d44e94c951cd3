// The 3D graphics engine on the tests' recording device (calls not logged,
// command buffers reused):
// - one frame of a level-sized float scene: 500, 2,000 (the level) or 8,000
//   mesh elements of one slice each (a 24-vertex box), 50 materials of 4
//   image-texture nodes over 200 textures, 8 lights and a light volume; the
//   geometry engine's records are built once, each iteration is
//   beginIteration, renderSceneLayer and endIteration; the same with one
//   mesh's hull and slices handed out before each frame;
// - next to it the plain peer: the same layer begun with the same
//   environment and the same cmdDraw3DVertexBuffer calls from a vector of
//   pre-resolved pointers, without bounds or, as the engine passes them
//   while shadows are on, with each element's bounding box;
// - updateVertexBuffer of a 2,500, 10,000 or 40,000-vertex slice with 20
//   changed runs of 5 vertices (one upload per run, or with update mode 1
//   one upload spanning them), next to a full rebuild (new vertex and index
//   buffers) of the same slice; "bytes" counts what goes to the device per
//   call;
// - next to each the plain peer: the slice's points, vertices, quads and
//   texture coordinates in std::vectors, the triangle indices and the
//   interleaved vertices built in std::vectors the same way, the same
//   uploads through the same context; its uploads are checked once against
//   the engine's, byte for byte.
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
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_i_light_volume_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_engine/vek_engine_initialize.h"
#include "vek_graphics/context/vek_test_recording_graphics_device.h"
#include "vek_graphics/engines/vek_graphics_engine_3d.h"
#include "vek_graphics/engines/vek_test_mesh_elements.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace vek;

// The level's size; the frame runs at a quarter and four times it too.
constexpr int kMeshes = 2000;
constexpr int kMaterials = 50;
constexpr int kTexturesPerMaterial = 4;
constexpr int kLights = 8;
// The slice of the update benchmarks; a quarter and four times it too.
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
    explicit BenchLevel(int p_meshes = kMeshes) : m_meshes(p_meshes)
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
        for (int index = 0; index < p_meshes; ++index) {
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

    int m_meshes;
    vek_test::RecordingGraphicsDevice* m_device;
    IGraphicsContext* m_context;
    IResourcesHandler* m_handler;
    IScene3D<float>* m_scene;
    IGeometryEngine3D* m_geometry;
    IGraphicsEngine3D* m_engine;
};

// The first mesh element of the level's records, or null.
IMeshElement3D<float>* firstMesh(BenchLevel& p_level)
{
    const UnfoldedScene3DData<float>& data = p_level.m_scene->getScene3DReserved()->getUnfoldedData();
    for (size_t index = 0; index < data.m_elements.getSize(); ++index) {
        IMeshElement3D<float>* mesh = dynamic_cast<IMeshElement3D<float>*>(
            const_cast<Array<UnfoldedElement3DMetadata<float>>&>(data.m_elements).getData()[index].m_element);
        if (mesh != nullptr) {
            return mesh;
        }
    }
    return nullptr;
}

// Argument: the mesh elements.
void BM_RenderSceneLayer(benchmark::State& p_state)
{
    BenchLevel level(static_cast<int>(p_state.range(0)));
    // The first frame builds every buffer and device material.
    if (!level.frame(0) || !level.frame(1)) {
        p_state.SkipWithError("the engine drew no layer");
        return;
    }
    int64_t time = 2;
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(level.frame(time++));
    }
    p_state.SetItemsProcessed(p_state.iterations() * level.m_meshes);
}
BENCHMARK(BM_RenderSceneLayer)->Arg(kMeshes / 4)->Arg(kMeshes)->Arg(kMeshes * 4)->Unit(benchmark::kMicrosecond);

// As BM_RenderSceneLayer, with the first mesh's hull and slices handed out
// before every frame (as the level's stage mesh is), nothing in them changed.
void BM_RenderSceneLayerStageHandedOut(benchmark::State& p_state)
{
    BenchLevel level(static_cast<int>(p_state.range(0)));
    if (!level.frame(0) || !level.frame(1)) {
        p_state.SkipWithError("the engine drew no layer");
        return;
    }
    IMeshElement3D<float>* stage = firstMesh(level);
    if (stage == nullptr) {
        p_state.SkipWithError("no mesh element");
        return;
    }
    int64_t time = 2;
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(stage->getMutablePolygonHull3D(0, 1));
        benchmark::DoNotOptimize(stage->getMutableSlices(0));
        benchmark::DoNotOptimize(level.frame(time++));
    }
    p_state.SetItemsProcessed(p_state.iterations() * level.m_meshes);
}
BENCHMARK(BM_RenderSceneLayerStageHandedOut)
    ->Arg(kMeshes / 4)
    ->Arg(kMeshes)
    ->Arg(kMeshes * 4)
    ->Unit(benchmark::kMicrosecond);

// As BM_RenderSceneLayer, with a colour uniform of the first mesh's
// attribute set before every frame (as a flashing enemy's is).
void BM_RenderSceneLayerColourSet(benchmark::State& p_state)
{
    BenchLevel level(static_cast<int>(p_state.range(0)));
    IMeshElement3D<float>* mesh = firstMesh(level);
    IMaterialGraphicsAttribute* attribute =
        mesh != nullptr ? dynamic_cast<IMaterialGraphicsAttribute*>(mesh->getGraphicsAttribute(0)) : nullptr;
    if (attribute == nullptr) {
        p_state.SkipWithError("no mesh attribute");
        return;
    }
    attribute->insertMaterialUniform(
        0, vek_createVariableValueColorRGBAFloat(String("tint"), ColorRGBA<float>(1.0f, 1.0f, 1.0f, 1.0f)));
    if (!level.frame(0) || !level.frame(1)) {
        p_state.SkipWithError("the engine drew no layer");
        return;
    }
    int64_t time = 2;
    float shade = 0.0f;
    for (auto _ : p_state) {
        shade = shade < 1.0f ? shade + 1.0f / 64.0f : 0.0f;
        attribute->getMaterialUniform(0)->setValueColorRGBAFloat(ColorRGBA<float>(shade, 0.25f, 0.5f, 1.0f));
        benchmark::DoNotOptimize(level.frame(time++));
    }
    p_state.SetItemsProcessed(p_state.iterations() * level.m_meshes);
}
BENCHMARK(BM_RenderSceneLayerColourSet)
    ->Arg(kMeshes / 4)
    ->Arg(kMeshes)
    ->Arg(kMeshes * 4)
    ->Unit(benchmark::kMicrosecond);

// The draws of the frame with pre-resolved pointers, in a layer begun with
// the environment the engine made.
struct PeerDraw {
    IDeviceVertexBuffer* m_vertexBuffer;
    IDeviceIndexBuffer* m_indexBuffer;
    uint32_t m_indexCount;
    const Matrix4x4<float>* m_transform;
    IMaterialGraphicsAttribute* m_attribute;
    const Box<float>* m_bounds;
};

// p_bounds: each draw with its element's bounding box, as the engine passes
// them while shadows are on (the device reads them).
void peerDrawLoop(benchmark::State& p_state, bool p_bounds)
{
    BenchLevel level(static_cast<int>(p_state.range(0)));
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
        const Box<float>* bounds = nullptr;
        if (p_bounds) {
            mesh->updateBoundingBox();
            bounds = &mesh->getBoundingBox();
        }
        draws.push_back({slice->getDeviceVertexBuffer(0), indexBuffer, indexBuffer->getIndexCount(), &record.m_matrix,
                         dynamic_cast<IMaterialGraphicsAttribute*>(mesh->getGraphicsAttribute(0)), bounds});
    }
    IGraphicsContext* context = level.m_context;
    for (auto _ : p_state) {
        IDraw3DRenderingLayer* layer = context->beginDraw3DRenderingLayer(nullptr, environment);
        context->cmdDraw3DClearDepthBuffer(Rect<float>(-1.0f, -1.0f, 2.0f, 2.0f), 1.0f);
        for (const PeerDraw& draw : draws) {
            context->cmdDraw3DVertexBuffer(draw.m_vertexBuffer, draw.m_indexBuffer, 0, draw.m_indexCount,
                                           draw.m_transform, draw.m_attribute, nullptr, nullptr, draw.m_bounds);
        }
        context->endDraw3DRenderingLayer();
        layer->release();
    }
    p_state.SetItemsProcessed(p_state.iterations() * int64_t(draws.size()));
}

void BM_PeerDrawLoop(benchmark::State& p_state)
{
    peerDrawLoop(p_state, false);
}
BENCHMARK(BM_PeerDrawLoop)->Arg(kMeshes / 4)->Arg(kMeshes)->Arg(kMeshes * 4)->Unit(benchmark::kMicrosecond);

void BM_PeerDrawLoopWithBounds(benchmark::State& p_state)
{
    peerDrawLoop(p_state, true);
}
BENCHMARK(BM_PeerDrawLoopWithBounds)->Arg(kMeshes / 4)->Arg(kMeshes)->Arg(kMeshes * 4)->Unit(benchmark::kMicrosecond);

// A strip of quads with normals and two texture coordinate channels in the
// default layout, its buffers built once.
class BenchSlice {
public:
    explicit BenchSlice(uint32_t p_vertices) : m_level(), m_vertices(p_vertices)
    {
        m_engine = dynamic_cast<GraphicsEngine3D*>(m_level.m_engine);
        for (uint32_t index = 0; index < p_vertices; ++index) {
            m_hull.points.pushBack(Vector3<float>(float(index / 2), float(index % 2), 0.0f));
        }
        m_slice = vek_createObject<IMeshSlice3D<float>>();
        m_slice->setNumberOfVertices(p_vertices);
        for (uint32_t index = 0; index < p_vertices; ++index) {
            m_slice->getMutableVertices()[index] = index;
        }
        Array<MeshQuad3D<float>> quads;
        for (uint32_t index = 0; index + 3 < p_vertices; index += 2) {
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
        for (uint32_t channel = 0; channel < 2; ++channel) {
            Vector4<float>* coordinates = m_slice->getMutableTexCoords(channel);
            for (uint32_t index = 0; index < p_vertices; ++index) {
                coordinates[index] = Vector4<float>(float(index / 2) * 0.5f, float(index % 2) + float(channel), 0.0f,
                                                    0.0f);
            }
        }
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

    // The slice's changed runs: 20 of 5 vertices, evenly spread.
    void markRuns()
    {
        MeshSliceChangedRanges* runs = m_slice->getMutableVerticesChangedRanges();
        for (int run = 0; run < kChangedRuns; ++run) {
            runs->pushBack(Pair<uint32_t, uint32_t>(uint32_t(run) * (m_vertices / kChangedRuns), 5));
        }
        m_slice->setVertexBufferChanged(1);
    }

    BenchLevel m_level;
    uint32_t m_vertices;
    GraphicsEngine3D* m_engine;
    PolygonHull3D<float> m_hull;
    IMeshSlice3D<float>* m_slice;
    IMaterial* m_material;
    IMeshGraphicsAttribute* m_attribute;
};

// Argument: the slice's update mode (0: one upload per run, 1: one upload
// spanning the runs), then its vertices.
void BM_UpdateVertexBufferRuns(benchmark::State& p_state)
{
    BenchSlice bench(static_cast<uint32_t>(p_state.range(1)));
    bench.m_slice->setUpdateRangesMode(static_cast<uint32_t>(p_state.range(0)));
    double bytes = 0.0;
    double uploads = 0.0;
    for (auto _ : p_state) {
        bench.m_level.m_device->clearCalls();
        bench.markRuns();
        benchmark::DoNotOptimize(bench.m_engine->updateVertexBuffer(bench.m_hull, bench.m_slice, bench.m_attribute));
        bytes = bench.sentBytes();
        uploads = static_cast<double>(bench.m_level.m_device->m_calls.size());
    }
    p_state.counters["bytes"] = bytes;
    p_state.counters["uploads"] = uploads;
}

void BM_UpdateVertexBufferFullRebuild(benchmark::State& p_state)
{
    BenchSlice bench(static_cast<uint32_t>(p_state.range(0)));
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

// The plain peer of the slice updates: the slice's channels in vectors, a
// vertex of 28 bytes (position, then the first two texture coordinates'
// u and v), the same uploads through the same context.
class PeerSlice {
public:
    static constexpr uint32_t kStride = 28;

    explicit PeerSlice(BenchSlice& p_bench) : m_updateMode(0), m_context(p_bench.m_level.m_context)
    {
        const uint32_t count = p_bench.m_slice->getNumberOfVertices();
        for (size_t index = 0; index < p_bench.m_hull.points.getSize(); ++index) {
            const Vector3<float>& point = p_bench.m_hull.points.m_data[index];
            m_points.push_back({point.x, point.y, point.z});
        }
        m_vertices.assign(p_bench.m_slice->getVertices(), p_bench.m_slice->getVertices() + count);
        const Array<MeshQuad3D<float>>& quads = p_bench.m_slice->getQuads();
        for (size_t index = 0; index < quads.getSize(); ++index) {
            const uint32_t* face = quads.m_data[index].indices;
            m_quads.push_back({face[0], face[1], face[2], face[3]});
        }
        for (uint32_t channel = 0; channel < 2; ++channel) {
            const Vector4<float>* coordinates = p_bench.m_slice->getTexCoords(channel);
            for (uint32_t index = 0; index < count; ++index) {
                m_texCoords[channel].push_back({coordinates[index].x, coordinates[index].y});
            }
        }
        m_vertexBuffer = p_bench.m_slice->getDeviceVertexBuffer(0);
        m_vertexBuffer->addRef();
        m_indexBuffer = p_bench.m_slice->getDeviceIndexBuffer(0);
        m_indexBuffer->addRef();
        // The engine's layout for a material that names none.
        m_attributes.set(VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION,
                         VertexAttributeInfo(0, VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 1, 0, 12));
        m_attributes.set(VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, VertexAttributeInfo(1, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1,
                                                                                    VEK_VARIABLE_VECTOR2_FLOAT, 1, 12, 8));
        m_attributes.set(VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2, VertexAttributeInfo(2, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2,
                                                                                    VEK_VARIABLE_VECTOR2_FLOAT, 1, 20, 8));
    }
    ~PeerSlice()
    {
        m_vertexBuffer->release();
        m_indexBuffer->release();
    }
    PeerSlice(const PeerSlice&) = delete;
    PeerSlice& operator=(const PeerSlice&) = delete;

    // The changed runs uploaded into the vertex buffer.
    bool updateRuns()
    {
        std::vector<Run> runs;
        for (int run = 0; run < kChangedRuns; ++run) {
            runs.push_back({uint32_t(run) * (uint32_t(m_vertices.size()) / kChangedRuns), 5});
        }
        const std::vector<uint32_t> indices = buildIndices();
        if (indices.empty()) {
            return false;
        }
        std::vector<uint8_t> data = buildVertices();
        // Byte ranges of the position runs, touching ones merged.
        std::vector<Run> ranges;
        const uint64_t total = data.size();
        for (const Run& run : runs) {
            if (run.m_count == 0 || run.m_first >= m_vertices.size()) {
                continue;
            }
            const uint32_t count = std::min<uint32_t>(run.m_count, uint32_t(m_vertices.size()) - run.m_first);
            const uint64_t start = uint64_t(run.m_first) * kStride;
            const uint64_t end = std::min<uint64_t>(uint64_t(run.m_first + count - 1) * kStride + 12, total);
            if (end <= start) {
                continue;
            }
            bool merged = false;
            for (Run& range : ranges) {
                if (range.m_first <= end && start <= range.m_first + range.m_count) {
                    const uint64_t low = std::min<uint64_t>(range.m_first, start);
                    const uint64_t high = std::max<uint64_t>(range.m_first + range.m_count, end);
                    range = {low, high - low};
                    merged = true;
                    break;
                }
            }
            if (!merged) {
                ranges.push_back({start, end - start});
            }
        }
        if (m_updateMode == 1 && ranges.size() >= 2) {
            uint64_t low = ranges[0].m_first;
            uint64_t high = low + ranges[0].m_count;
            for (const Run& range : ranges) {
                low = std::min(low, range.m_first);
                high = std::max(high, range.m_first + range.m_count);
            }
            return m_context->updateDeviceVertexBufferSubData(m_vertexBuffer, size_t(low), size_t(high - low),
                                                              data.data() + low) != 0;
        }
        for (const Run& range : ranges) {
            if (!m_context->updateDeviceVertexBufferSubData(m_vertexBuffer, size_t(range.m_first),
                                                            size_t(range.m_count), data.data() + range.m_first)) {
                return false;
            }
        }
        return true;
    }

    // New vertex and index buffers in place of the held ones.
    bool rebuild()
    {
        std::vector<uint32_t> indices = buildIndices();
        std::vector<uint8_t> data = buildVertices();
        m_vertexBuffer->release();
        m_indexBuffer->release();
        m_vertexBuffer = m_context->createDeviceVertexBuffer(m_attributes, data.size(), data.data());
        m_indexBuffer =
            m_context->createDeviceIndexBuffer(VEK_VARIABLE_UINT32, indices.size() * sizeof(uint32_t), indices.data());
        return m_vertexBuffer != nullptr && m_indexBuffer != nullptr;
    }

    uint32_t m_updateMode;

private:
    struct Run {
        uint64_t m_first;
        uint64_t m_count;
    };
    struct Point {
        float x, y, z;
    };
    struct TexCoord {
        float u, v;
    };

    // Two triangles per quad whose vertices are all in the slice.
    std::vector<uint32_t> buildIndices() const
    {
        std::vector<uint32_t> indices;
        const uint32_t count = uint32_t(m_vertices.size());
        for (const std::array<uint32_t, 4>& face : m_quads) {
            if (face[0] >= count || face[1] >= count || face[2] >= count || face[3] >= count) {
                continue;
            }
            indices.insert(indices.end(), {face[0], face[1], face[2], face[2], face[3], face[0]});
        }
        return indices;
    }

    // The interleaved vertices; a vertex past the points at the origin.
    std::vector<uint8_t> buildVertices() const
    {
        std::vector<uint8_t> data(m_vertices.size() * kStride, 0);
        for (size_t index = 0; index < m_vertices.size(); ++index) {
            uint8_t* vertex = data.data() + index * kStride;
            const Point point = m_vertices[index] < m_points.size() ? m_points[m_vertices[index]] : Point{0, 0, 0};
            std::memcpy(vertex, &point, 12);
            std::memcpy(vertex + 12, &m_texCoords[0][index], 8);
            std::memcpy(vertex + 20, &m_texCoords[1][index], 8);
        }
        return data;
    }

    IGraphicsContext* m_context;
    std::vector<Point> m_points;
    std::vector<uint32_t> m_vertices;
    std::vector<std::array<uint32_t, 4>> m_quads;
    std::vector<TexCoord> m_texCoords[2];
    IDeviceVertexBuffer* m_vertexBuffer;
    IDeviceIndexBuffer* m_indexBuffer;
    VertexAttributesMap m_attributes;
};

// The device calls of one update, with their bytes.
std::vector<vek_test::RecordedCall> recordedUpdate(BenchSlice& p_bench, const std::function<bool()>& p_update)
{
    vek_test::RecordingGraphicsDevice* device = p_bench.m_level.m_device;
    device->clearCalls();
    device->m_keepBytes = true;
    const bool done = p_update();
    device->m_keepBytes = false;
    std::vector<vek_test::RecordedCall> calls = device->m_calls;
    device->clearCalls();
    return done ? calls : std::vector<vek_test::RecordedCall>();
}

// Whether the peer's update sends what the engine's sends.
bool sameUploads(const std::vector<vek_test::RecordedCall>& p_engine, const std::vector<vek_test::RecordedCall>& p_peer)
{
    if (p_engine.empty() || p_engine.size() != p_peer.size()) {
        return false;
    }
    for (size_t index = 0; index < p_engine.size(); ++index) {
        const vek_test::RecordedCall& a = p_engine[index];
        const vek_test::RecordedCall& b = p_peer[index];
        if (std::strcmp(a.m_name, b.m_name) != 0 || a.m_first != b.m_first || a.m_count != b.m_count ||
            a.m_bytes != b.m_bytes) {
            return false;
        }
    }
    return true;
}

// Argument: the update mode, then the slice's vertices.
void BM_UpdateVertexBufferRunsPeer(benchmark::State& p_state)
{
    BenchSlice bench(static_cast<uint32_t>(p_state.range(1)));
    bench.m_slice->setUpdateRangesMode(static_cast<uint32_t>(p_state.range(0)));
    PeerSlice peer(bench);
    peer.m_updateMode = static_cast<uint32_t>(p_state.range(0));
    const auto engine = recordedUpdate(bench, [&] {
        bench.markRuns();
        return bench.m_engine->updateVertexBuffer(bench.m_hull, bench.m_slice, bench.m_attribute) != 0;
    });
    if (!sameUploads(engine, recordedUpdate(bench, [&] { return peer.updateRuns(); }))) {
        p_state.SkipWithError("the peer's uploads are not the engine's");
        return;
    }
    double bytes = 0.0;
    double uploads = 0.0;
    for (auto _ : p_state) {
        bench.m_level.m_device->clearCalls();
        benchmark::DoNotOptimize(peer.updateRuns());
        bytes = bench.sentBytes();
        uploads = static_cast<double>(bench.m_level.m_device->m_calls.size());
    }
    p_state.counters["bytes"] = bytes;
    p_state.counters["uploads"] = uploads;
}

void BM_UpdateVertexBufferFullRebuildPeer(benchmark::State& p_state)
{
    BenchSlice bench(static_cast<uint32_t>(p_state.range(0)));
    PeerSlice peer(bench);
    const auto engine = recordedUpdate(bench, [&] {
        bench.m_slice->setDeviceVertexBuffer(nullptr);
        bench.m_slice->setDeviceIndexBuffer(nullptr);
        return bench.m_engine->updateVertexBuffer(bench.m_hull, bench.m_slice, bench.m_attribute) != 0;
    });
    if (!sameUploads(engine, recordedUpdate(bench, [&] { return peer.rebuild(); }))) {
        p_state.SkipWithError("the peer's uploads are not the engine's");
        return;
    }
    double bytes = 0.0;
    for (auto _ : p_state) {
        bench.m_level.m_device->clearCalls();
        benchmark::DoNotOptimize(peer.rebuild());
        bytes = bench.sentBytes();
    }
    p_state.counters["bytes"] = bytes;
}

constexpr int64_t kSliceSizes[] = {kSliceVertices / 4, kSliceVertices, kSliceVertices * 4};

BENCHMARK(BM_UpdateVertexBufferRuns)
    ->ArgsProduct({{0, 1}, {kSliceSizes[0], kSliceSizes[1], kSliceSizes[2]}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateVertexBufferRunsPeer)
    ->ArgsProduct({{0, 1}, {kSliceSizes[0], kSliceSizes[1], kSliceSizes[2]}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateVertexBufferFullRebuild)
    ->Arg(kSliceSizes[0])
    ->Arg(kSliceSizes[1])
    ->Arg(kSliceSizes[2])
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateVertexBufferFullRebuildPeer)
    ->Arg(kSliceSizes[0])
    ->Arg(kSliceSizes[1])
    ->Arg(kSliceSizes[2])
    ->Unit(benchmark::kMicrosecond);

}  // namespace
