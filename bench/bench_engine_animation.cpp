// The engine's node sampler over 100 animation nodes, each with position,
// rotation and scale tracks of 64 keys (linear segments), sampled at times
// that advance by a frame (16 ms) every call and wrap at the clip's end.
// Next to it the plain peer: the same keys in std::vector, the same binary
// search, a lerp, GLM's slerp and the same Euler extraction (the engine's
// quaternion matrix and angle extraction). Also the Euler extraction alone
// for 100 quaternions, its share of a node's sampling. Counter: the time a node.
#include <cmath>
#include <type_traits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "vek_bench_engine_setup.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/engine/vek_animation_node_sampling.h"
#include "vek_engine/vek_engine_initialize.h"

namespace {

using namespace vek;

constexpr int kNodes = 100;
constexpr int kKeys = 64;
constexpr double kKeyStep = 40.0;
constexpr double kDuration = kKeyStep * (kKeys - 1);
constexpr double kFrame = 16.0;

uint32_t nextRandom(uint32_t& p_state)
{
    p_state = p_state * 1664525u + 1013904223u;
    return p_state >> 8;
}

float randomUnit(uint32_t& p_state)
{
    return static_cast<float>(nextRandom(p_state) % 2001) / 1000.0f - 1.0f;
}

glm::quat randomQuaternion(uint32_t& p_state)
{
    return glm::normalize(glm::quat(randomUnit(p_state), randomUnit(p_state), randomUnit(p_state), randomUnit(p_state)) +
                          glm::quat(0.05f, 0.0f, 0.0f, 0.0f));
}

struct PeerNode {
    std::vector<double> m_positionTimes;
    std::vector<glm::vec3> m_positions;
    std::vector<double> m_rotationTimes;
    std::vector<glm::quat> m_rotations;
    std::vector<double> m_scaleTimes;
    std::vector<glm::vec3> m_scales;
};

struct AnimationBench {
    static AnimationBench& get()
    {
        static AnimationBench s_bench;
        return s_bench;
    }

    AnimationBench()
    {
        vek_bench::setUpEngine();
        uint32_t random = 20240611u;
        for (int n = 0; n < kNodes; ++n) {
            IAnimationNode<float>* node = vek_createObject<IAnimationNode<float>>();
            PeerNode peer;
            Array<AnimationPositionKey<float>>& positions = node->getMutablePositionKeys();
            Array<AnimationRotationKey<float>>& rotations = node->getMutableRotationKeys();
            Array<AnimationScaleKey<float>>& scales = node->getMutableScaleKeys();
            positions.resize(kKeys);
            rotations.resize(kKeys);
            scales.resize(kKeys);
            for (int k = 0; k < kKeys; ++k) {
                const double time = kKeyStep * k;
                const glm::vec3 position(randomUnit(random) * 10, randomUnit(random) * 10, randomUnit(random) * 10);
                const glm::quat rotation = randomQuaternion(random);
                const glm::vec3 scale(1.0f + randomUnit(random) * 0.5f);
                positions.getData()[k].time = time;
                positions.getData()[k].value = Vector3<float>(position.x, position.y, position.z);
                rotations.getData()[k].time = time;
                rotations.getData()[k].value = Vector4<float>(rotation.x, rotation.y, rotation.z, rotation.w);
                scales.getData()[k].time = time;
                scales.getData()[k].value = Vector3<float>(scale.x, scale.y, scale.z);
                peer.m_positionTimes.push_back(time);
                peer.m_positions.push_back(position);
                peer.m_rotationTimes.push_back(time);
                peer.m_rotations.push_back(rotation);
                peer.m_scaleTimes.push_back(time);
                peer.m_scales.push_back(scale);
            }
            m_nodes.push_back(node);
            m_peers.push_back(peer);
        }
        m_transforms.resize(kNodes);
        m_peerTransforms.resize(kNodes);
    }
    ~AnimationBench()
    {
        for (IAnimationNode<float>* node : m_nodes) {
            node->release();
        }
    }

    std::vector<IAnimationNode<float>*> m_nodes;
    std::vector<PeerNode> m_peers;
    std::vector<Transform3D<float>> m_transforms;
    std::vector<Transform3D<float>> m_peerTransforms;
};

double nextTime(double& p_time)
{
    p_time += kFrame;
    if (p_time > kDuration) {
        p_time -= kDuration;
    }
    return p_time;
}

// The first index whose time is not below p_time, as the engine searches.
size_t peerSearch(const std::vector<double>& p_times, double p_time)
{
    size_t lo = 0;
    size_t hi = p_times.size();
    for (;;) {
        const size_t mid = lo + (hi - lo) / 2;
        if (p_time > p_times[mid]) {
            lo = mid + 1;
            if (lo >= hi) {
                break;
            }
        } else {
            if (mid <= lo) {
                break;
            }
            hi = mid;
        }
    }
    return lo;
}

template <typename V>
V peerTrack(const std::vector<double>& p_times, const std::vector<V>& p_values, double p_time)
{
    const size_t lo = peerSearch(p_times, p_time);
    if (lo == 0 || lo == p_times.size() || p_times[lo] == p_time) {
        return p_values[lo < p_times.size() ? lo : p_times.size() - 1];
    }
    const float h = static_cast<float>((p_time - p_times[lo - 1]) / (p_times[lo] - p_times[lo - 1]));
    if constexpr (std::is_same_v<V, glm::quat>) {
        return glm::slerp(p_values[lo - 1], p_values[lo], h);
    } else {
        return p_values[lo] * h + p_values[lo - 1] * (1.0f - h);
    }
}

// The engine's quaternion matrix and its Euler angles.
Vector3<float> eulerOf(const glm::quat& p_rotation)
{
    Matrix4x4<float> matrix;
    matrix.setRotation(Vector4<float>(p_rotation.x, p_rotation.y, p_rotation.z, p_rotation.w));
    Vector3<float> angles;
    matrix.getRotationAngles(angles);
    return angles;
}

void BM_EngineNodeSampler(benchmark::State& p_state)
{
    AnimationBench& bench = AnimationBench::get();
    double time = 0.0;
    for (auto _ : p_state) {
        const double t = nextTime(time);
        for (int n = 0; n < kNodes; ++n) {
            vek_sampleAnimationNode<float>(bench.m_nodes[n], &bench.m_transforms[n], t);
        }
        benchmark::DoNotOptimize(bench.m_transforms.data());
        benchmark::ClobberMemory();
    }
    p_state.counters["per_node"] = benchmark::Counter(static_cast<double>(kNodes),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineNodeSampler);

void BM_PlainNodeSampler(benchmark::State& p_state)
{
    AnimationBench& bench = AnimationBench::get();
    double time = 0.0;
    for (auto _ : p_state) {
        const double t = nextTime(time);
        for (int n = 0; n < kNodes; ++n) {
            const PeerNode& peer = bench.m_peers[n];
            Transform3D<float>& transform = bench.m_peerTransforms[n];
            const glm::vec3 position = peerTrack(peer.m_positionTimes, peer.m_positions, t);
            const glm::vec3 scale = peerTrack(peer.m_scaleTimes, peer.m_scales, t);
            transform.position = Vector3<float>(position.x, position.y, position.z);
            transform.scale = Vector3<float>(scale.x, scale.y, scale.z);
            transform.rotation = eulerOf(peerTrack(peer.m_rotationTimes, peer.m_rotations, t));
        }
        benchmark::DoNotOptimize(bench.m_peerTransforms.data());
        benchmark::ClobberMemory();
    }
    p_state.counters["per_node"] = benchmark::Counter(static_cast<double>(kNodes),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainNodeSampler);

// The Euler extraction alone, for one quaternion per node.
void BM_EulerExtraction(benchmark::State& p_state)
{
    AnimationBench& bench = AnimationBench::get();
    size_t key = 0;
    for (auto _ : p_state) {
        key = (key + 1) % kKeys;
        for (int n = 0; n < kNodes; ++n) {
            bench.m_peerTransforms[n].rotation = eulerOf(bench.m_peers[n].m_rotations[key]);
        }
        benchmark::DoNotOptimize(bench.m_peerTransforms.data());
        benchmark::ClobberMemory();
    }
    p_state.counters["per_node"] = benchmark::Counter(static_cast<double>(kNodes),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_EulerExtraction);

}  // namespace
