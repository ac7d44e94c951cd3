// What the 3D engines do with a scene's unfolded data in every frame and
// physics sub-step: empty it (one release per pointer of each record, the
// records' storage freed), append 10,000 records (three addRef each) and
// walk them by pointer and count; next to a std::vector of the same
// records with the same reference calls, once freeing its storage per round
// as the scene does and once keeping it. And 100 instance poses of 50
// entries each pushed and cleared, next to a std::list of
// std::unordered_map.
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "vek_bench_core_setup.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/instances/vek_instance_element_3d.h"
#include "vek_project/scenes/vek_scene_3d.h"
#include "vek_project/vek_project_initialize.h"

namespace {

using namespace vek;

constexpr uint32_t kRecords = 10000;
constexpr uint32_t kElements = 64;
constexpr uint32_t kPoses = 100;
constexpr uint32_t kPoseEntries = 50;

// The objects the records point to, made once.
struct UnfoldingObjects {
    UnfoldingObjects()
    {
        vek_bench::setUpCore();
        for (uint32_t index = 0; index < kElements; ++index) {
            m_elements.push_back(new Element3D<float>());
        }
        m_parent = new Element3D<float>();
        m_instance = new InstanceElement3D<float>();
    }

    std::vector<Element3D<float>*> m_elements;
    Element3D<float>* m_parent;
    InstanceElement3D<float>* m_instance;
};

UnfoldingObjects& objects()
{
    static UnfoldingObjects* s_objects = new UnfoldingObjects();
    return *s_objects;
}

// Record p_index as the geometry engine makes it: its three references
// taken.
UnfoldedElement3DMetadata<float> madeRecord(const UnfoldingObjects& p_objects, uint32_t p_index)
{
    UnfoldedElement3DMetadata<float> record;
    record.m_instance = p_objects.m_instance;
    record.m_element = p_objects.m_elements[p_index % kElements];
    record.m_parent = p_objects.m_parent;
    record.m_matrix.v[12] = static_cast<float>(p_index);
    record.m_visible = 1;
    record.m_instance->addRef();
    record.m_element->addRef();
    record.m_parent->addRef();
    return record;
}

// What a reader takes of each record.
float walk(const UnfoldedElement3DMetadata<float>* p_records, size_t p_count)
{
    float sum = 0;
    for (size_t index = 0; index < p_count; ++index) {
        if (p_records[index].m_kind <= 1 && p_records[index].m_visible) {
            sum += p_records[index].m_matrix.v[12];
        }
    }
    return sum;
}

void releaseRecords(std::vector<UnfoldedElement3DMetadata<float>>& p_records)
{
    for (const UnfoldedElement3DMetadata<float>& record : p_records) {
        record.m_instance->release();
        record.m_element->release();
        record.m_parent->release();
    }
    p_records.clear();
}

void BM_SceneUnfoldingRound(benchmark::State& p_state)
{
    UnfoldingObjects& made = objects();
    Scene3D<float>* scene = new Scene3D<float>();
    IScene3DReserved<float>* part = scene->getScene3DReserved();
    UnfoldedScene3DData<float>& data = part->getMutableUnfoldedData();
    for (auto _ : p_state) {
        part->clearUnfoldedData();
        for (uint32_t index = 0; index < kRecords; ++index) {
            data.m_elements.pushBack(madeRecord(made, index));
        }
        benchmark::DoNotOptimize(walk(data.m_elements.getData(), data.m_elements.getSize()));
    }
    scene->release();
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations()) * kRecords);
}
BENCHMARK(BM_SceneUnfoldingRound)->Unit(benchmark::kMicrosecond);

void BM_SceneUnfoldingClearOnly(benchmark::State& p_state)
{
    UnfoldingObjects& made = objects();
    Scene3D<float>* scene = new Scene3D<float>();
    IScene3DReserved<float>* part = scene->getScene3DReserved();
    UnfoldedScene3DData<float>& data = part->getMutableUnfoldedData();
    for (auto _ : p_state) {
        p_state.PauseTiming();
        for (uint32_t index = 0; index < kRecords; ++index) {
            data.m_elements.pushBack(madeRecord(made, index));
        }
        p_state.ResumeTiming();
        part->clearUnfoldedData();
    }
    scene->release();
}
BENCHMARK(BM_SceneUnfoldingClearOnly)->Unit(benchmark::kMicrosecond);

// p_free: the storage goes at every round, as the scene's clearing does.
void peerVectorRound(benchmark::State& p_state, bool p_free)
{
    UnfoldingObjects& made = objects();
    std::vector<UnfoldedElement3DMetadata<float>> records;
    for (auto _ : p_state) {
        releaseRecords(records);
        if (p_free) {
            records.shrink_to_fit();
        }
        for (uint32_t index = 0; index < kRecords; ++index) {
            records.push_back(madeRecord(made, index));
        }
        benchmark::DoNotOptimize(walk(records.data(), records.size()));
    }
    releaseRecords(records);
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations()) * kRecords);
}

void BM_PeerVectorRoundFreeing(benchmark::State& p_state)
{
    peerVectorRound(p_state, true);
}
BENCHMARK(BM_PeerVectorRoundFreeing)->Unit(benchmark::kMicrosecond);

void BM_PeerVectorRoundKeeping(benchmark::State& p_state)
{
    peerVectorRound(p_state, false);
}
BENCHMARK(BM_PeerVectorRoundKeeping)->Unit(benchmark::kMicrosecond);

void BM_ScenePosesRound(benchmark::State& p_state)
{
    UnfoldingObjects& made = objects();
    List<InstancePose3D<float>> poses;
    Matrix4x4<float> matrix;
    for (auto _ : p_state) {
        for (uint32_t pose = 0; pose < kPoses; ++pose) {
            poses.pushBack(InstancePose3D<float>());
            InstancePose3D<float>& last = poses.back();
            for (uint32_t entry = 0; entry < kPoseEntries; ++entry) {
                matrix.v[12] = static_cast<float>(entry);
                last.m_matrices.insert(made.m_elements[entry % kElements], matrix);
            }
        }
        benchmark::DoNotOptimize(poses.back().m_matrices.getSize());
        poses.clear();
    }
}
BENCHMARK(BM_ScenePosesRound)->Unit(benchmark::kMicrosecond);

void BM_PeerListOfMapsRound(benchmark::State& p_state)
{
    UnfoldingObjects& made = objects();
    std::list<std::unordered_map<const IElement3D<float>*, Matrix4x4<float>>> poses;
    Matrix4x4<float> matrix;
    for (auto _ : p_state) {
        for (uint32_t pose = 0; pose < kPoses; ++pose) {
            poses.emplace_back();
            auto& last = poses.back();
            for (uint32_t entry = 0; entry < kPoseEntries; ++entry) {
                matrix.v[12] = static_cast<float>(entry);
                last.emplace(made.m_elements[entry % kElements], matrix);
            }
        }
        benchmark::DoNotOptimize(poses.back().size());
        poses.clear();
    }
}
BENCHMARK(BM_PeerListOfMapsRound)->Unit(benchmark::kMicrosecond);

}  // namespace
