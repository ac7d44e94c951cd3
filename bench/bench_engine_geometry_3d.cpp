// The 3D geometry engine's updateTransforms over a level-sized float scene:
// a grid stage's graphics aspect, rooms of 40 elements (a room, 6 groups, 32
// props and an instance; one prop in about six rooms is a light) and one
// instance of a 20-element template per room, walked with a pose each. The
// argument is the number of rooms: 10, 50 (the level: 2,000 elements, 8
// lights, 3,001 draw records a call) and 200. Next to it the plain peer: a
// pre-order walk over a std::vector of the same transforms in the engine's
// record order (parent indices), computing the same world matrices with the
// same matrix operations and appending the same records with the same
// reference calls (the previous call's records released first, as the
// scene's clearing does). Also the whole frame (begin, update, end) and the
// clearing alone, each beside its plain peer. The reading peers (update and
// frame) do the plain work after asking every node's element, through its
// interfaces, for what the engine must read of it each frame (no element
// tells of a change to its transform or flags) and writing back what the
// engine writes (the effective flags, world matrices and update flags of
// the elements outside poses). Counters: records and poses a
// call, and the heap allocations a call (every malloc, calloc and realloc of
// the process is counted).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "vek_bench_allocation_counter.h"
#include "vek_bench_engine_setup.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_element_3d_records.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_engine/vek_engine_initialize.h"


namespace {

using namespace vek;

constexpr int kGroupsPerRoom = 6;
constexpr int kPropsPerRoom = 32;
constexpr int kTemplateElements = 20;
// 8 lights in the level of 50 rooms, as many per room at the other sizes.
constexpr int kLevelRooms = 50;
constexpr int kLevelLights = 8;

uint32_t nextLevelRandom(uint32_t& p_state)
{
    p_state = p_state * 1664525u + 1013904223u;
    return p_state >> 8;
}

template <class I = IElement3D<float>>
I* addLevelChild(IElement* p_parent, uint32_t& p_random)
{
    I* child = vek_createObject<I>();
    Transform3D<float>& transform = child->getMutableTransform();
    transform.position = Vector3<float>(static_cast<float>(nextLevelRandom(p_random) % 64) - 32.0f, 0.5f,
                                        static_cast<float>(nextLevelRandom(p_random) % 64) - 32.0f);
    transform.rotation = Vector3<float>(0.0f, static_cast<float>(nextLevelRandom(p_random) % 360), 0.0f);
    transform.scale = Vector3<float>(1.0f, 1.0f + static_cast<float>(nextLevelRandom(p_random) % 4) * 0.25f, 1.0f);
    child->setParentTransform(nextLevelRandom(p_random) % 8 != 0);
    p_parent->pushBack(child);
    child->release();
    return child;
}

// p_count elements below p_root (which is not counted), p_fanOut children
// per element, filled breadth first.
void addLevelTree(IElement3D<float>* p_root, int p_count, int p_fanOut, uint32_t& p_random,
                  std::vector<IElement3D<float>*>* p_added)
{
    std::vector<IElement3D<float>*> parents = {p_root};
    int count = 0;
    for (size_t next = 0; count < p_count && next < parents.size(); ++next) {
        for (int index = 0; index < p_fanOut && count < p_count; ++index, ++count) {
            IElement3D<float>* child = addLevelChild(parents[next], p_random);
            parents.push_back(child);
            if (p_added != nullptr) {
                p_added->push_back(child);
            }
        }
    }
}

// The peer's record of one element, in the engine's record order.
struct LevelPeerNode {
    Transform3D<float> m_transform;
    IElement3D<float>* m_element;
    IElement3D<float>* m_parent;
    IInstanceElement3D<float>* m_instance;
    InstancePose3D<float>* m_pose;
    int32_t m_parentIndex;
    bool m_parentTransform;
    bool m_visible;
    bool m_hLoop;
    bool m_vLoop;
    bool m_clearDepthBuffer;
};

// The peer's resource entry of a template: the root its instances show and
// whether this frame used it.
struct LevelPeerTemplate {
    const IElement3D<float>* m_content;
    bool m_used;
};

// An instance node outside poses: the GUID it refers to and the root a
// frame's beginning re-links it to.
struct LevelPeerInstance {
    size_t m_node;
    GUID_t m_reference;
    const IElement3D<float>* m_root;
};

// The flags a node passes on.
struct LevelPeerState {
    Matrix4x4<float> m_world;
    bool m_visible;
    bool m_hLoop;
    bool m_vLoop;
    bool m_clearDepthBuffer;
};

class LevelScene {
public:
    explicit LevelScene(int p_rooms)
    {
        vek_bench::setUpEngine();
        uint32_t random = 2024;
        m_handler = vek_createObject<IResourcesHandler>();
        IResourcesPack* pack = vek_createObject<IResourcesPack>();
        IResourcesCategory* templates = vek_createObject<IResourcesCategory>();
        templates->setName(String("Templates"));
        pack->insertCategory(templates);
        templates->release();
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        pack->release();
        IElement3D<float>* content = vek_createObject<IElement3D<float>>();
        addLevelTree(content, kTemplateElements - 1, 4, random, nullptr);
        ITemplate3D<float>* shared = vek_createObject<ITemplate3D<float>>();
        shared->setContent(content);
        content->release();
        templates->pushBackResource(shared);
        shared->release();

        m_scene = vek_createObject<IScene3D<float>>();
        IGridSceneStage3D<float>* stage = vek_createObject<IGridSceneStage3D<float>>();
        stage->getMutableGraphicsAspect(0);
        m_scene->getMutableStages(0)->pushBack(stage);
        stage->release();
        IElement3D<float>* space = m_scene->getMutableSpace(0);
        const int lightCount = p_rooms * kLevelLights / kLevelRooms > 0 ? p_rooms * kLevelLights / kLevelRooms : 1;
        const int lightStride = p_rooms / lightCount;
        int lights = 0;
        for (int room = 0; room < p_rooms; ++room) {
            IElement3D<float>* roomElement = addLevelChild(space, random);
            std::vector<IElement3D<float>*> props;
            addLevelTree(roomElement, kGroupsPerRoom + kPropsPerRoom, kGroupsPerRoom, random, &props);
            if (room % lightStride == 0 && lights < lightCount) {
                ElementLight3D light;
                light.type = VEK_LIGHT_TYPE_POINT;
                light.range = 12.0f;
                props.back()->setLight(&light);
                ++lights;
            }
            IInstanceElement3D<float>* instance = addLevelChild<IInstanceElement3D<float>>(roomElement, random);
            instance->setMoldedAspect(0);
            ObjectGUIDReference reference;
            reference.setGUID(shared->getGUID());
            instance->setReference(reference);
        }

        m_engine = vek_createObject<IGeometryEngine3D>();
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_scene);
        m_engine->setViewport(Rect<double>(0, 0, 1280, 720));
        Matrix4x4<double> projection;
        projection.setPerspective(45.0, 1280.0 / 720.0, 0.1, 1000.0);
        m_engine->setProjectionMatrix(projection);
        // The first frame links the instances and builds the draw orders.
        if (m_engine->beginIteration() != 1 || m_engine->updateTransforms(0.016) != 1) {
            std::fprintf(stderr, "the level scene does not update\n");
            std::exit(1);
        }
        m_engine->endIteration();
        buildPeer();
        m_peerTemplates.push_back(LevelPeerTemplate{content, false});
        m_peerTemplateIndex[shared->getGUID()] = 0;
        for (size_t index = 0; index < m_peer.size(); ++index) {
            const LevelPeerNode& node = m_peer[index];
            if (node.m_pose == nullptr &&
                node.m_element->findClassGUID(IInstanceElement3D<float>::getClassGUIDStatic())) {
                m_peerInstances.push_back(LevelPeerInstance{index, shared->getGUID(), nullptr});
            }
        }
        m_peerUpdated.assign(m_peer.size(), 0);
    }

    // One scene per size, built on first use and kept for the process.
    static LevelScene& get(int p_rooms)
    {
        static std::map<int, std::unique_ptr<LevelScene>>* s_scenes = new std::map<int, std::unique_ptr<LevelScene>>();
        std::unique_ptr<LevelScene>& scene = (*s_scenes)[p_rooms];
        if (scene == nullptr) {
            scene = std::make_unique<LevelScene>(p_rooms);
        }
        return *scene;
    }

    const UnfoldedScene3DData<float>& data() { return m_scene->getScene3DReserved()->getUnfoldedData(); }

    IResourcesHandler* m_handler;
    IScene3D<float>* m_scene;
    IGeometryEngine3D* m_engine;
    std::vector<LevelPeerNode> m_peer;
    std::vector<InstancePose3D<float>> m_peerPoses;
    // The peer's templates, their index by GUID, its instance nodes and the
    // flag a frame's end sets on each node drawn outside poses.
    std::vector<LevelPeerTemplate> m_peerTemplates;
    std::map<GUID_t, size_t> m_peerTemplateIndex;
    std::vector<LevelPeerInstance> m_peerInstances;
    std::vector<uint8_t> m_peerUpdated;

private:
    // The peer's nodes from the engine's records: a node's parent is the
    // last node of its parent element in the same pose, else outside poses.
    void buildPeer()
    {
        const UnfoldedScene3DData<float>& unfolded = data();
        const UnfoldedElement3DMetadata<float>* records =
            const_cast<Array<UnfoldedElement3DMetadata<float>>&>(unfolded.m_elements).getData();
        const size_t count = unfolded.m_elements.getSize();
        std::map<std::pair<const IElement3D<float>*, const void*>, int32_t> nodes;
        std::map<const void*, size_t> poses;
        for (size_t index = 0; index < count; ++index) {
            if (records[index].m_pose != nullptr) {
                poses.emplace(records[index].m_pose, poses.size());
            }
        }
        m_peerPoses.resize(poses.size());
        m_peer.reserve(count);
        for (size_t index = 0; index < count; ++index) {
            const UnfoldedElement3DMetadata<float>& record = records[index];
            LevelPeerNode node;
            node.m_transform = record.m_element->getTransform();
            node.m_element = record.m_element;
            node.m_parent = record.m_parent;
            node.m_instance = record.m_instance;
            node.m_pose = record.m_pose != nullptr ? &m_peerPoses[poses[record.m_pose]] : nullptr;
            node.m_parentIndex = -1;
            if (record.m_parent != nullptr) {
                auto found = nodes.find(std::make_pair(record.m_parent, static_cast<const void*>(record.m_pose)));
                if (found == nodes.end()) {
                    found = nodes.find(std::make_pair(record.m_parent, static_cast<const void*>(nullptr)));
                }
                node.m_parentIndex = found != nodes.end() ? found->second : -1;
            }
            node.m_parentTransform = record.m_element->isParentTransform() != 0;
            node.m_visible = record.m_element->isVisible(0) != 0;
            node.m_hLoop = record.m_element->getHLoop() != 0;
            node.m_vLoop = record.m_element->getVLoop() != 0;
            node.m_clearDepthBuffer = record.m_element->isClearDepthBuffer() != 0;
            nodes[std::make_pair(record.m_element, static_cast<const void*>(record.m_pose))] =
                static_cast<int32_t>(m_peer.size());
            m_peer.push_back(node);
        }
    }
};

Matrix4x4<float> peerLocalMatrix(const Transform3D<float>& p_transform)
{
    Matrix4x4<float> matrix = p_transform.baseMatrix;
    matrix.translate(p_transform.position);
    matrix.rotate(p_transform.rotation);
    matrix.scale(p_transform.scale);
    return matrix;
}

void releasePeerRecords(std::vector<UnfoldedElement3DMetadata<float>>& p_records)
{
    for (const UnfoldedElement3DMetadata<float>& record : p_records) {
        if (record.m_instance != nullptr) {
            record.m_instance->release();
        }
        record.m_element->release();
        if (record.m_parent != nullptr) {
            record.m_parent->release();
        }
    }
    p_records.clear();
}

// A node's state from its parent's and its own flags and transform (the
// node's, or those read from its element).
template <typename Flags>
void inheritPeerState(const std::vector<LevelPeerState>& p_states, int32_t p_parentIndex, const Flags& p_flags,
                      LevelPeerState& p_state)
{
    const LevelPeerState* parent = p_parentIndex >= 0 ? &p_states[static_cast<size_t>(p_parentIndex)] : nullptr;
    const Matrix4x4<float> local = peerLocalMatrix(p_flags.m_transform);
    p_state.m_world = parent != nullptr && p_flags.m_parentTransform ? parent->m_world * local : local;
    p_state.m_visible = (parent == nullptr || parent->m_visible) && p_flags.m_visible;
    p_state.m_hLoop = (parent != nullptr && parent->m_hLoop) || p_flags.m_hLoop;
    p_state.m_vLoop = (parent != nullptr && parent->m_vLoop) || p_flags.m_vLoop;
    p_state.m_clearDepthBuffer = (parent != nullptr && parent->m_clearDepthBuffer) || p_flags.m_clearDepthBuffer;
}

// The node's record with the state's matrix and flags, holding its objects.
void pushPeerRecord(const LevelPeerNode& p_node, const LevelPeerState& p_state,
                    std::vector<UnfoldedElement3DMetadata<float>>& p_records)
{
    UnfoldedElement3DMetadata<float> record;
    record.m_kind = VEK_UNFOLDED_3D_ELEMENT;
    record.m_instance = p_node.m_instance;
    record.m_element = p_node.m_element;
    record.m_parent = p_node.m_parent;
    record.m_matrix = p_state.m_world;
    record.m_clearDepthBuffer = p_state.m_clearDepthBuffer;
    record.m_visible = p_state.m_visible;
    record.m_pose = p_node.m_pose;
    if (record.m_instance != nullptr) {
        record.m_instance->addRef();
    }
    record.m_element->addRef();
    if (record.m_parent != nullptr) {
        record.m_parent->addRef();
    }
    p_records.push_back(record);
}

// One pass of the peer: the previous records released, then every node's
// inherited flags, world matrix and record.
void peerPass(const std::vector<LevelPeerNode>& p_nodes, std::vector<LevelPeerState>& p_states,
              std::vector<UnfoldedElement3DMetadata<float>>& p_records)
{
    releasePeerRecords(p_records);
    for (size_t index = 0; index < p_nodes.size(); ++index) {
        const LevelPeerNode& node = p_nodes[index];
        LevelPeerState& state = p_states[index];
        inheritPeerState(p_states, node.m_parentIndex, node, state);
        pushPeerRecord(node, state, p_records);
    }
}

// The flags and transform a reading peer asks a node's element for.
struct LevelPeerRead {
    Transform3D<float> m_transform;
    bool m_parentTransform;
    bool m_visible;
    bool m_hLoop;
    bool m_vLoop;
    bool m_clearDepthBuffer;
};

// What the engine's walk asks of every element each frame: its hidden,
// applied hidden, visible, collision, enabled, loop, clear-depth and
// parent-transform flags, its animation status, its transform, its
// shortcut, its draw order and its class.
LevelPeerRead readPeerNode(IElement3D<float>* p_element)
{
    LevelPeerRead read;
    benchmark::DoNotOptimize(p_element->isHidden(0));
    benchmark::DoNotOptimize(p_element->getElementReserved()->isHiddenApplied());
    benchmark::DoNotOptimize(p_element->getAnimationStatus());
    benchmark::DoNotOptimize(p_element->hasCollision());
    benchmark::DoNotOptimize(p_element->isEnabled());
    benchmark::DoNotOptimize(p_element->findByShortcut());
    benchmark::DoNotOptimize(p_element->getUnfoldedDrawOrder());
    benchmark::DoNotOptimize(p_element->findClassGUID(IInstanceElement3D<float>::getClassGUIDStatic()));
    read.m_transform = p_element->getTransform();
    read.m_parentTransform = p_element->isParentTransform() != 0;
    read.m_visible = p_element->isVisible(0) != 0;
    read.m_hLoop = p_element->getHLoop() != 0;
    read.m_vLoop = p_element->getVLoop() != 0;
    read.m_clearDepthBuffer = p_element->isClearDepthBuffer() != 0;
    return read;
}

// The peer's pass over the values its elements give it now; the state of
// the elements outside poses written back to them. The element kAhead
// nodes on is asked for in memory: its first lines, its interface line and
// the lines before that.
void readingPeerPass(const std::vector<LevelPeerNode>& p_nodes, std::vector<LevelPeerState>& p_states,
                     std::vector<UnfoldedElement3DMetadata<float>>& p_records)
{
    constexpr size_t kAhead = 8;
    releasePeerRecords(p_records);
    for (size_t index = 0; index < p_nodes.size(); ++index) {
        if (index + kAhead < p_nodes.size()) {
            const char* ahead = reinterpret_cast<const char*>(p_nodes[index + kAhead].m_element);
            for (int line = 0; line <= 5; ++line) {
                __builtin_prefetch(ahead - 64 * line);
            }
        }
        const LevelPeerNode& node = p_nodes[index];
        const LevelPeerRead read = readPeerNode(node.m_element);
        LevelPeerState& state = p_states[index];
        inheritPeerState(p_states, node.m_parentIndex, read, state);
        if (node.m_pose == nullptr) {
            ElementReserved* reserved = node.m_element->getElementReserved();
            reserved->setEffectiveHiddenApplied(0);
            reserved->setEffectivelyVisible(state.m_visible ? 1 : 0);
            reserved->setEffectiveCollision(1);
            reserved->setEffectivelyEnabled(1);
            reserved->setEffectiveHLoop(state.m_hLoop ? 1 : 0);
            reserved->setEffectiveVLoop(state.m_vLoop ? 1 : 0);
            Element3DReserved<float>* reserved3D = node.m_element->getElement3DReserved();
            reserved3D->setInheritedClearDepthBuffer(state.m_clearDepthBuffer ? 1 : 0);
            reserved3D->setWorldMatrix(state.m_world);
        }
        pushPeerRecord(node, state, p_records);
    }
}

void setLevelCounters(benchmark::State& p_state, uint64_t p_allocations, const UnfoldedScene3DData<float>& p_data)
{
    p_state.counters["records"] = static_cast<double>(p_data.m_elements.getSize());
    p_state.counters["poses"] = static_cast<double>(p_data.m_instancePoses.getSize());
    p_state.counters["allocationsPerCall"] =
        static_cast<double>(p_allocations) / static_cast<double>(p_state.iterations());
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations() * p_data.m_elements.getSize()));
}

// A plain frame's beginning: each instance node re-linked to the root of
// the template its GUID names (none when the GUID names no template), the
// template marked used.
void peerBegin(LevelScene& p_level)
{
    for (LevelPeerInstance& instance : p_level.m_peerInstances) {
        auto found = p_level.m_peerTemplateIndex.find(instance.m_reference);
        if (found == p_level.m_peerTemplateIndex.end()) {
            instance.m_root = nullptr;
            continue;
        }
        LevelPeerTemplate& shown = p_level.m_peerTemplates[found->second];
        instance.m_root = shown.m_content;
        shown.m_used = true;
    }
}

// A plain frame's end: the nodes drawn outside poses flagged (one record a
// node, in node order), the templates no instance used dropped and the
// marks reset.
void peerEnd(LevelScene& p_level, const std::vector<UnfoldedElement3DMetadata<float>>& p_records)
{
    for (size_t index = 0; index < p_records.size(); ++index) {
        if (p_records[index].m_kind == VEK_UNFOLDED_3D_ELEMENT && p_records[index].m_pose == nullptr) {
            p_level.m_peerUpdated[index] = 1;
        }
    }
    for (LevelPeerTemplate& shown : p_level.m_peerTemplates) {
        if (!shown.m_used) {
            shown.m_content = nullptr;
        }
        shown.m_used = false;
    }
}

void setPeerCounters(benchmark::State& p_state, uint64_t p_allocations, size_t p_records)
{
    p_state.counters["records"] = static_cast<double>(p_records);
    p_state.counters["allocationsPerCall"] =
        static_cast<double>(p_allocations) / static_cast<double>(p_state.iterations());
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations() * p_records));
}

int roomsOf(const benchmark::State& p_state)
{
    return static_cast<int>(p_state.range(0));
}

// Rooms: a tenth of a level's load, the level, four levels.
void levelSizes(benchmark::internal::Benchmark* p_benchmark)
{
    p_benchmark->ArgName("rooms")->Arg(10)->Arg(kLevelRooms)->Arg(4 * kLevelRooms);
}

void BM_EngineUpdateTransforms(benchmark::State& p_state)
{
    LevelScene& level = LevelScene::get(roomsOf(p_state));
    level.m_engine->beginIteration();
    const uint64_t before = s_allocations;
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(level.m_engine->updateTransforms(0.016));
    }
    const uint64_t allocations = s_allocations - before;
    level.m_engine->endIteration();
    setLevelCounters(p_state, allocations, level.data());
}
BENCHMARK(BM_EngineUpdateTransforms)->Apply(levelSizes)->Unit(benchmark::kMicrosecond);

void BM_EngineUpdateTransformsPeer(benchmark::State& p_state)
{
    LevelScene& level = LevelScene::get(roomsOf(p_state));
    std::vector<LevelPeerState> states(level.m_peer.size());
    std::vector<UnfoldedElement3DMetadata<float>> records;
    const uint64_t before = s_allocations;
    for (auto _ : p_state) {
        peerPass(level.m_peer, states, records);
        benchmark::DoNotOptimize(records.data());
    }
    setPeerCounters(p_state, s_allocations - before, records.size());
    releasePeerRecords(records);
}
BENCHMARK(BM_EngineUpdateTransformsPeer)->Apply(levelSizes)->Unit(benchmark::kMicrosecond);

void BM_EngineUpdateTransformsReadingPeer(benchmark::State& p_state)
{
    LevelScene& level = LevelScene::get(roomsOf(p_state));
    std::vector<LevelPeerState> states(level.m_peer.size());
    std::vector<UnfoldedElement3DMetadata<float>> records;
    const uint64_t before = s_allocations;
    for (auto _ : p_state) {
        readingPeerPass(level.m_peer, states, records);
        benchmark::DoNotOptimize(records.data());
    }
    setPeerCounters(p_state, s_allocations - before, records.size());
    releasePeerRecords(records);
}
BENCHMARK(BM_EngineUpdateTransformsReadingPeer)->Apply(levelSizes)->Unit(benchmark::kMicrosecond);

// A whole frame: instance re-linking, the update and the end (the drawn
// elements flagged, the templates swept).
void BM_EngineFrame(benchmark::State& p_state)
{
    LevelScene& level = LevelScene::get(roomsOf(p_state));
    const uint64_t before = s_allocations;
    for (auto _ : p_state) {
        level.m_engine->beginIteration();
        level.m_engine->updateTransforms(0.016);
        level.m_engine->endIteration();
    }
    setLevelCounters(p_state, s_allocations - before, level.data());
}
BENCHMARK(BM_EngineFrame)->Apply(levelSizes)->Unit(benchmark::kMicrosecond);

// A whole frame after p_state.range(1) rooms had one group moved (set
// transforms, a step back and forth; the rooms in turn): the kept walks of
// the other rooms are copied, the moved rooms walked again.
void BM_EngineFrameMoving(benchmark::State& p_state)
{
    LevelScene& level = LevelScene::get(roomsOf(p_state));
    const int moved = static_cast<int>(p_state.range(1));
    std::vector<IElement3D<float>*> groups;
    IListOfObjects* rooms = level.m_scene->getMutableSpace(0)->getNodes();
    for (IListOfObjects::iterator it = rooms->begin(); it != rooms->end(); ++it) {
        IElement3D<float>* room = dynamic_cast<IElement3D<float>*>(*it);
        groups.push_back(dynamic_cast<IElement3D<float>*>(*room->getNodes()->begin()));
    }
    size_t next = 0;
    float step = 0.5f;
    const uint64_t before = s_allocations;
    for (auto _ : p_state) {
        for (int index = 0; index < moved; ++index) {
            IElement3D<float>* group = groups[next];
            next = (next + 1) % groups.size();
            Transform3D<float> transform = group->getTransform();
            transform.position.x += step;
            group->setTransform(transform);
        }
        step = -step;
        level.m_engine->beginIteration();
        level.m_engine->updateTransforms(0.016);
        level.m_engine->endIteration();
    }
    setLevelCounters(p_state, s_allocations - before, level.data());
}
BENCHMARK(BM_EngineFrameMoving)
    ->ArgNames({"rooms", "moved"})
    ->Args({kLevelRooms, 1})
    ->Args({kLevelRooms, kLevelRooms})
    ->Unit(benchmark::kMicrosecond);

// The plain frame: the instance nodes re-linked, the peer's pass, the drawn
// nodes flagged and the templates swept.
void BM_EngineFramePeer(benchmark::State& p_state)
{
    LevelScene& level = LevelScene::get(roomsOf(p_state));
    std::vector<LevelPeerState> states(level.m_peer.size());
    std::vector<UnfoldedElement3DMetadata<float>> records;
    const uint64_t before = s_allocations;
    for (auto _ : p_state) {
        peerBegin(level);
        peerPass(level.m_peer, states, records);
        peerEnd(level, records);
        benchmark::DoNotOptimize(records.data());
    }
    setPeerCounters(p_state, s_allocations - before, records.size());
    releasePeerRecords(records);
}
BENCHMARK(BM_EngineFramePeer)->Apply(levelSizes)->Unit(benchmark::kMicrosecond);

// The plain frame over what the elements give each frame: every element
// outside poses asked whether it is hidden and an instance (the frame's
// beginning finds the instances so), the instances re-linked, the reading
// pass, the update flag of each element drawn outside poses set on it.
void BM_EngineFrameReadingPeer(benchmark::State& p_state)
{
    LevelScene& level = LevelScene::get(roomsOf(p_state));
    std::vector<LevelPeerState> states(level.m_peer.size());
    std::vector<UnfoldedElement3DMetadata<float>> records;
    const uint64_t before = s_allocations;
    for (auto _ : p_state) {
        for (const LevelPeerNode& node : level.m_peer) {
            if (node.m_pose == nullptr) {
                benchmark::DoNotOptimize(node.m_element->isHidden(0));
                benchmark::DoNotOptimize(
                    node.m_element->findClassGUID(IInstanceElement3D<float>::getClassGUIDStatic()));
            }
        }
        peerBegin(level);
        readingPeerPass(level.m_peer, states, records);
        peerEnd(level, records);
        for (const UnfoldedElement3DMetadata<float>& record : records) {
            if (record.m_kind == VEK_UNFOLDED_3D_ELEMENT && record.m_pose == nullptr) {
                record.m_element->setUpdateFlag(1);
            }
        }
        benchmark::DoNotOptimize(records.data());
    }
    setPeerCounters(p_state, s_allocations - before, records.size());
    releasePeerRecords(records);
}
BENCHMARK(BM_EngineFrameReadingPeer)->Apply(levelSizes)->Unit(benchmark::kMicrosecond);

// The share of the update that empties the previous frame's data: every
// record's references given back (3,001 records in the level), the record
// array and the poses (one a room) freed.
void BM_EngineSceneDataClear(benchmark::State& p_state)
{
    LevelScene& level = LevelScene::get(roomsOf(p_state));
    level.m_engine->beginIteration();
    for (auto _ : p_state) {
        p_state.PauseTiming();
        level.m_engine->updateTransforms(0.016);
        p_state.ResumeTiming();
        level.m_scene->getScene3DReserved()->clearUnfoldedData();
    }
    level.m_engine->endIteration();
}
BENCHMARK(BM_EngineSceneDataClear)->Apply(levelSizes)->Unit(benchmark::kMicrosecond);

// The plain clearing: the peer's records' references given back and its
// record vector emptied (its buffer kept, as the peer's pass reuses it).
void BM_EngineSceneDataClearPeer(benchmark::State& p_state)
{
    LevelScene& level = LevelScene::get(roomsOf(p_state));
    std::vector<LevelPeerState> states(level.m_peer.size());
    std::vector<UnfoldedElement3DMetadata<float>> records;
    for (auto _ : p_state) {
        p_state.PauseTiming();
        peerPass(level.m_peer, states, records);
        p_state.ResumeTiming();
        releasePeerRecords(records);
    }
}
BENCHMARK(BM_EngineSceneDataClearPeer)->Apply(levelSizes)->Unit(benchmark::kMicrosecond);

}  // namespace
