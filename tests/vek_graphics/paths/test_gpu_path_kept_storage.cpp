// Builds that keep the caller's buffers against builds into freed arrays:
// every scene built after every other one (and into arrays in other storage
// modes) gives the same values, sizes, capacities and array states.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vek_graphics/paths/vek_gpu_path_shader_data.h"
#include "vek_graphics/paths/vek_gpu_path_shapes.h"
#include "vek_graphics/paths/vek_gpu_path_storage.h"
#include "vek_graphics/paths/vek_test_gpu_path_scenes.h"

namespace test_gpu_path_kept_storage {

using namespace vek;

namespace {

typedef Vector2<float> V;

using vek_test::Scenes;

const Rect<float>& kReference = vek_test::gpuPathSceneReference();

// Sets the keeping switch for one scope, then turns it back on.
class KeepStorage {
public:
    explicit KeepStorage(bool_t p_keep) { vekGPUPathSetKeepStorage(p_keep); }
    ~KeepStorage() { vekGPUPathSetKeepStorage(1); }
};

struct Built {
    bool_t m_data = 0;
    bool_t m_records = 0;
    GPUPathData m_path;
    Array<GPUPathContourShaderData> m_contours;
    Array<GPUPathSegmentShaderData> m_segments;
};

void build(Shape2D<float>* p_shape, Built& p_built)
{
    p_built.m_data = extern_buildGPUPathDataFromShape2D(p_shape, kReference, p_built.m_path);
    p_built.m_records = extern_buildGPUPathShaderData(p_built.m_path, p_built.m_contours, p_built.m_segments);
}

template <typename T>
void expectSameState(const Array<T>& p_expected, const Array<T>& p_actual, const char* p_name)
{
    SCOPED_TRACE(p_name);
    EXPECT_EQ(p_expected.getSize(), p_actual.getSize());
    EXPECT_EQ(p_expected.getCapacity(), p_actual.getCapacity());
    EXPECT_EQ(p_expected.getStorageMode(), p_actual.getStorageMode());
    EXPECT_EQ(p_expected.getGrowthPolicy(), p_actual.getGrowthPolicy());
    EXPECT_EQ(p_expected.m_allocator, p_actual.m_allocator);
    EXPECT_EQ(p_expected.m_data == nullptr, p_actual.m_data == nullptr);
}

// Records without padding compare as bytes.
template <typename T>
void expectSameBytes(const Array<T>& p_expected, const Array<T>& p_actual, const char* p_name)
{
    expectSameState(p_expected, p_actual, p_name);
    if (p_expected.getSize() == p_actual.getSize() && p_expected.getSize() != 0) {
        EXPECT_EQ(0, std::memcmp(p_expected.m_data, p_actual.m_data, p_expected.getSize() * sizeof(T))) << p_name;
    }
}

void expectSameRect(const Rect<float>& p_expected, const Rect<float>& p_actual)
{
    EXPECT_EQ(0, std::memcmp(&p_expected, &p_actual, sizeof(Rect<float>)));
}

void expectSameBuild(const Built& p_expected, const Built& p_actual)
{
    EXPECT_EQ(p_expected.m_data, p_actual.m_data);
    EXPECT_EQ(p_expected.m_records, p_actual.m_records);
    expectSameRect(p_expected.m_path.referenceRect, p_actual.m_path.referenceRect);
    expectSameRect(p_expected.m_path.bounds, p_actual.m_path.bounds);
    EXPECT_EQ(p_expected.m_path.shapeType, p_actual.m_path.shapeType);
    expectSameBytes(p_expected.m_path.segments, p_actual.m_path.segments, "segments");
    expectSameState(p_expected.m_path.contours, p_actual.m_path.contours, "contours");
    if (p_expected.m_path.contours.getSize() == p_actual.m_path.contours.getSize()) {
        // Three padding bytes follow the closed flag: field by field.
        for (size_t i = 0; i < p_expected.m_path.contours.getSize(); ++i) {
            const GPUPathContour& expected = p_expected.m_path.contours.m_data[i];
            const GPUPathContour& actual = p_actual.m_path.contours.m_data[i];
            SCOPED_TRACE("contour " + std::to_string(i));
            EXPECT_EQ(expected.firstSegment, actual.firstSegment);
            EXPECT_EQ(expected.segmentsCount, actual.segmentsCount);
            EXPECT_EQ(expected.closed, actual.closed);
            EXPECT_EQ(0, std::memcmp(&expected.startPoint, &actual.startPoint, sizeof(V)));
            EXPECT_EQ(0, std::memcmp(&expected.endPoint, &actual.endPoint, sizeof(V)));
            expectSameRect(expected.bounds, actual.bounds);
        }
    }
    expectSameBytes(p_expected.m_contours, p_actual.m_contours, "contour records");
    expectSameBytes(p_expected.m_segments, p_actual.m_segments, "segment records");
}

// What a build into freed arrays gives.
void buildFresh(Shape2D<float>* p_shape, Built& p_built)
{
    KeepStorage fresh(0);
    build(p_shape, p_built);
}

}  // namespace

// Every scene into fresh arrays, then into the arrays of every other scene
// (a shape changed between frames, bigger, smaller, emptied or failing):
// the same as the build that frees the arrays first.
TEST(GPUPathKeptStorage, ABuildOverAnotherSceneEqualsOneIntoFreedArrays)
{
    Scenes scenes;
    for (const auto& [name, shape] : scenes.list) {
        SCOPED_TRACE(name);
        Built expected;
        buildFresh(shape, expected);
        {
            SCOPED_TRACE("into new arrays");
            Built built;
            build(shape, built);
            expectSameBuild(expected, built);
        }
        for (const auto& [previousName, previous] : scenes.list) {
            SCOPED_TRACE("after " + previousName);
            Built built;
            build(previous, built);
            build(shape, built);
            expectSameBuild(expected, built);
            // Built again over itself.
            build(shape, built);
            expectSameBuild(expected, built);
        }
    }
}

// Arrays in another storage mode, growth policy or allocator, or over an
// outside buffer, end in the state a freed array does.
TEST(GPUPathKeptStorage, ArraysInOtherStatesEndAsFreedOnes)
{
    Scenes scenes;
    GPUPathSegment outsideSegments[4];
    GPUPathSegmentShaderData outsideRecords[4];
    for (const auto& [name, shape] : scenes.list) {
        SCOPED_TRACE(name);
        Built expected;
        buildFresh(shape, expected);
        for (int state = 0; state < 3; ++state) {
            SCOPED_TRACE("state " + std::to_string(state));
            Built built;
            build(&scenes.many, built);
            if (state == 0) {
                ASSERT_TRUE(built.m_path.segments.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO));
                ASSERT_TRUE(built.m_contours.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO));
            } else if (state == 1) {
                ASSERT_TRUE(built.m_path.contours.setStorageMode(ARRAY_STORAGE_FITTED, 16));
                ASSERT_TRUE(built.m_segments.setStorageMode(ARRAY_STORAGE_FITTED, 16));
            } else {
                built.m_path.segments.attachExternal(outsideSegments, 4);
                built.m_segments.attachExternal(outsideRecords, 4);
            }
            build(shape, built);
            expectSameBuild(expected, built);
        }
    }
}

}  // namespace test_gpu_path_kept_storage
