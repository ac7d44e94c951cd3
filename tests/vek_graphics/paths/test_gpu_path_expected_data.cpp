// The data every scene builds, bit for bit, against digests kept from the
// build as first written (the same under gcc and clang): the path data
// (rectangles, sizes, capacities, every segment and contour field) and both
// shader record arrays.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "vek_graphics/paths/vek_gpu_path_shader_data.h"
#include "vek_graphics/paths/vek_gpu_path_shapes.h"
#include "vek_graphics/paths/vek_test_gpu_path_scenes.h"

namespace test_gpu_path_expected_data {

using namespace vek;

namespace {

// FNV-1a over the bytes given.
class Digest {
public:
    // Carries on from the current value, so two calls give the same digest as one call over the
    // joined bytes. Boundaries between fields leave no trace of their own.
    void add(const void* p_bytes, size_t p_count)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(p_bytes);
        for (size_t i = 0; i < p_count; ++i) {
            m_value = (m_value ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    // Digests the object's bytes as they lie in memory, so T must have no padding, whose contents
    // are not fixed.
    template <typename T>
    void addValue(const T& p_value)
    {
        add(&p_value, sizeof(T));
    }
    template <typename T>
    void addArray(const Array<T>& p_array)
    {
        // The length goes in ahead of the elements, which keeps neighbouring arrays apart in the
        // byte stream. The cast fixes its width at eight bytes.
        addValue(static_cast<uint64_t>(p_array.getSize()));
        addValue(static_cast<uint64_t>(p_array.getCapacity()));
        addValue(p_array.getStorageMode());
        if (p_array.getSize() != 0) {
            add(p_array.m_data, p_array.getSize() * sizeof(T));
        }
    }
    uint64_t value() const { return m_value; }

private:
    // The start is not zero, because leading zero bytes would then leave no mark: (0 ^ 0) times
    // the factor stays 0.
    uint64_t m_value = 0xcbf29ce484222325ull;
};

// Builds both stages into new arrays and digests the results. The record build runs even when the
// path build fails, so a failing scene has a kept value too.
uint64_t digestOf(Shape2D<float>* p_shape)
{
    GPUPathData data;
    Array<GPUPathContourShaderData> contours;
    Array<GPUPathSegmentShaderData> segments;
    const bool_t built = extern_buildGPUPathDataFromShape2D(p_shape, vek_test::gpuPathSceneReference(), data);
    const bool_t records = extern_buildGPUPathShaderData(data, contours, segments);
    Digest digest;
    // The order of these calls is part of every kept digest: moving, adding or dropping one
    // changes all the values in the table below.
    digest.addValue(built);
    digest.addValue(records);
    digest.addValue(data.referenceRect);
    digest.addValue(data.bounds);
    digest.addValue(data.shapeType);
    digest.addArray(data.segments);
    digest.addValue(static_cast<uint64_t>(data.contours.getSize()));
    digest.addValue(static_cast<uint64_t>(data.contours.getCapacity()));
    // Field by field: three padding bytes follow the closed flag.
    for (size_t i = 0; i < data.contours.getSize(); ++i) {
        const GPUPathContour& contour = data.contours.m_data[i];
        digest.addValue(contour.firstSegment);
        digest.addValue(contour.segmentsCount);
        digest.addValue(contour.closed);
        digest.addValue(contour.startPoint);
        digest.addValue(contour.endPoint);
        digest.addValue(contour.bounds);
    }
    digest.addArray(contours);
    digest.addArray(segments);
    return digest.value();
}

}  // namespace

TEST(GPUPathExpectedData, EverySceneBuildsItsKeptData)
{
    const std::map<std::string, uint64_t> expected = {
        {"open lines", 0x736255ba6d28e168ull},
        {"closed and open subpaths", 0x2c1d84f4ce101bc3ull},
        {"quadratics", 0x4fa4780d50993509ull},
        {"cubics", 0x41dc1ad55dce9de7ull},
        {"arcs of every flag pair", 0x0f97f7b53e839e2bull},
        {"degenerate arcs", 0xa68c4ccb65dabb84ull},
        {"arc after a close", 0xbe5c456e9bf288a8ull},
        {"moves only", 0x1357a27e99044154ull},
        {"empty path", 0xf30b45b07def4935ull},
        {"600 random commands", 0x6d3c526f7da83a1aull},
        {"12 random commands", 0xece9838f28e85415ull},
        {"circle", 0x705e91b81f724492ull},
        {"ellipse", 0xd4ae8dac9ca636efull},
        {"rectangle", 0x63c415cc6568b10dull},
        {"rounded rectangle", 0x72deca31e86813a4ull},
        {"triangle", 0x044fc2bdb55e2b76ull},
        {"one-point polygon", 0x392e4ab68efaf11bull},
        {"closed arc", 0xe61c09deae7c567bull},
        {"arc over the pieces' cap", 0xfa0499e64417ae39ull},
        {"box region", 0x2dac275e6417430eull},
        {"no shape", 0x78a43ba695ba5f0cull},
    };
    vek_test::Scenes scenes;
    // Equal counts, together with the lookup of each name below, mean that no kept entry goes
    // unused as long as the scene names differ.
    ASSERT_EQ(scenes.list.size(), expected.size());
    for (const auto& [name, shape] : scenes.list) {
        SCOPED_TRACE(name);
        const uint64_t digest = digestOf(shape);
        const auto found = expected.find(name);
        // This has to stop the test for an unknown name, since the next line reads through the
        // iterator.
        ASSERT_NE(found, expected.end());
        // On a mismatch the new digest is printed in hex, the form the table uses.
        EXPECT_EQ(found->second, digest) << std::hex << "0x" << digest;
    }
}

}  // namespace test_gpu_path_expected_data
