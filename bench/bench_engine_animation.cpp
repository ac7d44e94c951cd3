// The engine's node sampler over 100 animation nodes, each with position,
// rotation and scale tracks of 64 keys (linear segments), sampled at times
// that advance by a frame (16 ms) every call and wrap at the clip's end.
// Next to it the plain peer: the same keys in std::vector, the same binary
// search, a lerp, GLM's slerp and the same Euler extraction (the engine's
// quaternion matrix and angle extraction). Also the Euler extraction alone
// for 100 quaternions, its share of a node's sampling, next to a plain
// closed form of the same angles (atan2 of the matrix entries, the cosines
// and sines taken from them). Counter: the time a node.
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
// 63 segments of 40 ms make 2520 ms, the time of the last key.
constexpr double kDuration = kKeyStep * (kKeys - 1);
constexpr double kFrame = 16.0;

// A linear congruential generator whose product wraps at 32 bits. The low 8 bits are dropped
// because they repeat with short periods. The state belongs to the caller, so a fixed seed gives
// the same keys in each run.
uint32_t nextRandom(uint32_t& p_state)
{
    p_state = p_state * 1664525u + 1013904223u;
    return p_state >> 8;
}

float randomUnit(uint32_t& p_state)
{
    // Values from -1 to 1 in steps of 0.001: a remainder of 500 gives -0.5.
    return static_cast<float>(nextRandom(p_state) % 2001) / 1000.0f - 1.0f;
}

glm::quat randomQuaternion(uint32_t& p_state)
{
    // The constructor takes w first, so 0.05 is added to w before normalizing. Four zero draws
    // then become the identity instead of a quaternion of length zero.
    return glm::normalize(glm::quat(randomUnit(p_state), randomUnit(p_state), randomUnit(p_state), randomUnit(p_state)) +
                          glm::quat(0.05f, 0.0f, 0.0f, 0.0f));
}

// Each track is a pair of arrays of equal length, where time i belongs to value i. Keeping the
// times apart lets the search read them without loading the values.
struct PeerNode {
    std::vector<double> m_positionTimes;
    std::vector<glm::vec3> m_positions;
    std::vector<double> m_rotationTimes;
    std::vector<glm::quat> m_rotations;
    std::vector<double> m_scaleTimes;
    std::vector<glm::vec3> m_scales;
};

struct AnimationBench {
    // Built on first use and shared by all benchmarks here, so whichever of them runs first pays
    // for the set-up outside its timed loop and all work on the same keys.
    static AnimationBench& get()
    {
        static AnimationBench s_bench;
        return s_bench;
    }

    AnimationBench()
    {
        // The engine is set up before the first node is created through it.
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
                // Stored as x, y, z, w, while GLM's constructor takes w first. eulerOf passes the
                // same order to the matrix.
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
        // The bench holds the nodes it created as plain pointers and has to release each one.
        for (IAnimationNode<float>* node : m_nodes) {
            node->release();
        }
    }

    // Entry n of m_nodes and of m_peers hold the same keys, which is what makes the two sampler
    // rows comparable.
    std::vector<IAnimationNode<float>*> m_nodes;
    std::vector<PeerNode> m_peers;
    std::vector<Transform3D<float>> m_transforms;
    std::vector<Transform3D<float>> m_peerTransforms;
};

double nextTime(double& p_time)
{
    // A lap is 157.5 frames, so the first wrap turns 2528 into 8 and the second lap samples
    // halfway between the times of the first. Time 2520 itself is kept and hits the last key.
    p_time += kFrame;
    if (p_time > kDuration) {
        p_time -= kDuration;
    }
    return p_time;
}

// The first index whose time is not below p_time, as the engine searches.
size_t peerSearch(const std::vector<double>& p_times, double p_time)
{
    // Keys before lo are known to be earlier than p_time. The list must be sorted and not empty,
    // as the middle key is read before any check. For time 100 among keys 40 apart, hi halves from
    // 64 down to 4, key 2 (80) moves lo to 3, and key 3 (120) ends the search with 3. A time past
    // the last key returns the size.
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
            // Nothing is left between lo and mid, so lo is the answer. Without this exit hi would
            // be set to the same value again and the loop would not end.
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
    // Times before the first key or past the last take the end key's value, and an exact hit
    // returns its key without blending. The first test also keeps lo - 1 below from wrapping.
    if (lo == 0 || lo == p_times.size() || p_times[lo] == p_time) {
        return p_values[lo < p_times.size() ? lo : p_times.size() - 1];
    }
    // The share of the way between the two keys around the time: 100 between 80 and 120 gives 0.5.
    const float h = static_cast<float>((p_time - p_times[lo - 1]) / (p_times[lo] - p_times[lo - 1]));
    // Chosen at compile time, so vectors do not need a slerp nor quaternions a lerp.
    if constexpr (std::is_same_v<V, glm::quat>) {
        return glm::slerp(p_values[lo - 1], p_values[lo], h);
    } else {
        return p_values[lo] * h + p_values[lo - 1] * (1.0f - h);
    }
}

// The engine's quaternion matrix and its Euler angles.
Vector3<float> eulerOf(const glm::quat& p_rotation)
{
    // The plain sampler uses the engine's own extraction, so the gap between the two sampler rows
    // comes from the search, the blending and the access to the keys.
    Matrix4x4<float> matrix;
    matrix.setRotation(Vector4<float>(p_rotation.x, p_rotation.y, p_rotation.z, p_rotation.w));
    Vector3<float> angles;
    matrix.getRotationAngles(angles);
    return angles;
}

void BM_EngineNodeSampler(benchmark::State& p_state)
{
    AnimationBench& bench = AnimationBench::get();
    // Both sampler benchmarks start their own clock at 0 and so run through the same sequence of
    // times.
    double time = 0.0;
    for (auto _ : p_state) {
        const double t = nextTime(time);
        for (int n = 0; n < kNodes; ++n) {
            vek_sampleAnimationNode<float>(bench.m_nodes[n], &bench.m_transforms[n], t);
        }
        benchmark::DoNotOptimize(bench.m_transforms.data());
        // Makes the compiler treat the written transforms as read, so the stores are not dropped.
        benchmark::ClobberMemory();
    }
    // The rate counts 100 nodes per iteration, and inverting it gives seconds a node: an iteration
    // of 5 us shows as 50 ns.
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
        // Goes through all 64 keys in turn, so the cost is averaged over many different rotations.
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

// The same angles in plain code: the z angle of the matrix's first column,
// the y angle of that column turned back about z, the x angle of the third
// column turned back about both; each in [0, 360) as the engine gives them.
float plainDegrees(float p_y, float p_x)
{
    // atan2 gives -180 to 180, and negative angles move up a full turn: -90 becomes 270.
    const float angle = std::atan2(p_y, p_x) * (180.0f / 3.14159265358979f);
    return angle < 0.0f ? angle + 360.0f : angle;
}

Vector3<float> plainEulerOf(const glm::quat& p_q)
{
    const float x = p_q.x, y = p_q.y, z = p_q.z, w = p_q.w;
    const float m0 = 1.0f - 2.0f * (y * y + z * z);
    const float m1 = 2.0f * (x * y - z * w);
    const float m2 = 2.0f * (x * z + y * w);
    const float m8 = 2.0f * (x * z - y * w);
    const float m9 = 2.0f * (y * z + x * w);
    const float m10 = 1.0f - 2.0f * (x * x + y * y);
    // The length of the pair (m0, m1). Dividing by it gives the cosine and sine of the z angle
    // without a trigonometric call. If it is zero the angle counts as 0, which avoids the
    // division.
    const float r = std::sqrt(m0 * m0 + m1 * m1);
    const float length = std::sqrt(r * r + m2 * m2);
    const float cz = r > 0.0f ? m0 / r : 1.0f;
    const float sz = r > 0.0f ? m1 / r : 0.0f;
    const float cy = length > 0.0f ? r / length : 1.0f;
    const float sy = length > 0.0f ? m2 / length : 0.0f;
    // bx and by are the third column's first two entries turned back about z; bz then turns bx and
    // m10 back about y. The order cannot be swapped, as bz needs bx.
    const float bx = m8 * cz + m9 * sz;
    const float by = m9 * cz - m8 * sz;
    const float bz = m10 * cy - bx * sy;
    // With the arguments as (bz, by) a zero x angle reads 90, which the subtraction removes: the
    // identity gives atan2(1, 0) = 90 and so 0 for x. After this shift x lies between -90 and 270
    // and y is zero or negative, so comparisons have to be made modulo 360.
    return Vector3<float>(plainDegrees(bz, by) - 90.0f, -plainDegrees(m2, r), plainDegrees(m1, m0));
}

// The largest difference in degrees (modulo 360) between the plain angles
// and the engine's over every key.
float plainEulerError(const AnimationBench& p_bench)
{
    float worst = 0.0f;
    for (const PeerNode& peer : p_bench.m_peers) {
        for (const glm::quat& rotation : peer.m_rotations) {
            const Vector3<float> engine = eulerOf(rotation);
            const Vector3<float> plain = plainEulerOf(rotation);
            for (const float difference : {engine.x - plain.x, engine.y - plain.y, engine.z - plain.z}) {
                // Angles that differ by a full turn count as equal: 359.5 against -0.5 differ by
                // 360, which wraps to 0.
                const float wrapped = std::fabs(std::remainder(difference, 360.0f));
                worst = wrapped > worst ? wrapped : worst;
            }
        }
    }
    return worst;
}

void BM_PlainEulerExtraction(benchmark::State& p_state)
{
    AnimationBench& bench = AnimationBench::get();
    // All 6400 keys are compared before timing, and more than 0.01 degrees of difference skips the
    // row, since a faster formula with other angles would prove nothing.
    const float error = plainEulerError(bench);
    if (error > 0.01f) {
        char message[96];
        std::snprintf(message, sizeof(message), "plain angles differ by %g degrees", static_cast<double>(error));
        p_state.SkipWithError(message);
        return;
    }
    size_t key = 0;
    for (auto _ : p_state) {
        key = (key + 1) % kKeys;
        for (int n = 0; n < kNodes; ++n) {
            bench.m_peerTransforms[n].rotation = plainEulerOf(bench.m_peers[n].m_rotations[key]);
        }
        benchmark::DoNotOptimize(bench.m_peerTransforms.data());
        benchmark::ClobberMemory();
    }
    p_state.counters["per_node"] = benchmark::Counter(static_cast<double>(kNodes),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainEulerExtraction);

}  // namespace
