// The std140 layout of uniform blocks: member placements, block sizes, the
// TRACE lines of entries left out, offsets against glslang's reflection of
// the same block, and the bytes written for each kind of value.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_graphics/device/vek_test_graphics_started.h"
#include "vek_graphics/buffers/vek_test_uniform_blocks.h"
#include "vek_graphics/buffers/vek_std140_uniform_layout.h"

namespace test_std140_uniform_layout {

using namespace vek;
using vek_test::LoggedLine;
using vek_test::UniformDescriptors;
using vek_test::UniformValues;

// An arbitrary caller name. It has to come back unchanged as the function of each traced line.
const char* const kCaller = "bool_t caller()";
// Negative, so it cannot collide with a real offset; this is why expected offsets are long and not
// size_t.
constexpr long kOut = -1;

class Std140UniformLayoutTest : public ::testing::Test {
protected:
    // EXPECT is used since the fatal ASSERT form returns from the function, which a constructor
    // does not permit.
    Std140UniformLayoutTest() : m_generator(vek_createObject<IGLSLGenerator>()) { EXPECT_NE(m_generator, nullptr); }
    ~Std140UniformLayoutTest() override { m_generator->release(); }

    // The layout of p_types, with p_offsets[i] the expected offset of entry i
    // (kOut: left out).
    void expectLayout(const std::vector<VariableTypeEnum>& p_types, const std::vector<long>& p_offsets,
                      size_t p_end, size_t p_blockSize)
    {
        UniformDescriptors descriptors(p_types);
        Std140UniformLayout layout;
        layout.compute(descriptors.m_array, m_generator, kCaller);
        // Stops before the loop, which indexes the offsets and entries by position.
        ASSERT_EQ(p_types.size(), layout.getEntryCount());
        for (size_t i = 0; i < p_types.size(); ++i) {
            const Std140LayoutEntry entry = layout.getEntry(i);
            EXPECT_EQ(p_offsets[i] != kOut, entry.laidOut != 0) << "entry " << i;
            // For an entry left out only the flag is checked; its offset carries no meaning.
            if (p_offsets[i] != kOut) {
                EXPECT_EQ(static_cast<size_t>(p_offsets[i]), entry.offset) << "entry " << i;
            }
        }
        // The end is the first byte after the last member, while the block size also includes the
        // padding behind it.
        EXPECT_EQ(p_end, layout.getEnd());
        EXPECT_EQ(p_blockSize, layout.getBlockSize());
    }

    // Declared before the generator, so graphics is started before the generator is created. The
    // destructor body releases the generator before this member is destroyed.
    vek_test::GraphicsStarted m_started;
    IGLSLGenerator* m_generator;
};

TEST(Std140Placement, FollowsTheShaderTypes)
{
    struct Case {
        VariableTypeEnum m_type;
        bool m_placed;
        uint32_t m_alignment;
        uint32_t m_size;
    };
    // Alignment and size can differ: a vec3 of floats aligns to 16 but takes 12, leaving 4 bytes
    // that a following float may use. The 3x3 float matrix takes 48 because each of its three
    // columns fills 16 bytes.
    const Case cases[] = {
        {VEK_VARIABLE_BOOL, true, 4, 4},
        {VEK_VARIABLE_INT32, true, 4, 4},
        {VEK_VARIABLE_UINT32, true, 4, 4},
        {VEK_VARIABLE_FLOAT, true, 4, 4},
        {VEK_VARIABLE_DOUBLE, true, 8, 8},
        {VEK_VARIABLE_VECTOR2_UINT32, true, 8, 8},
        {VEK_VARIABLE_VECTOR2_INT32, true, 8, 8},
        {VEK_VARIABLE_VECTOR2_FLOAT, true, 8, 8},
        {VEK_VARIABLE_VECTOR2_DOUBLE, true, 16, 16},
        {VEK_VARIABLE_VECTOR3_UINT32, true, 16, 12},
        {VEK_VARIABLE_VECTOR3_INT32, true, 16, 12},
        {VEK_VARIABLE_VECTOR3_FLOAT, true, 16, 12},
        {VEK_VARIABLE_COLOR_RGB_FLOAT, true, 16, 12},
        {VEK_VARIABLE_VECTOR3_DOUBLE, true, 32, 24},
        {VEK_VARIABLE_COLOR_RGB_DOUBLE, true, 32, 24},
        {VEK_VARIABLE_VECTOR4_UINT32, true, 16, 16},
        {VEK_VARIABLE_VECTOR4_INT32, true, 16, 16},
        {VEK_VARIABLE_VECTOR4_FLOAT, true, 16, 16},
        {VEK_VARIABLE_COLOR_RGBA_FLOAT, true, 16, 16},
        {VEK_VARIABLE_VECTOR4_DOUBLE, true, 32, 32},
        {VEK_VARIABLE_COLOR_RGBA_DOUBLE, true, 32, 32},
        {VEK_VARIABLE_MATRIX3x3_FLOAT, true, 16, 48},
        {VEK_VARIABLE_MATRIX4x4_FLOAT, true, 16, 64},
        {VEK_VARIABLE_MATRIX3x3_DOUBLE, false, 0, 0},
        {VEK_VARIABLE_MATRIX4x4_DOUBLE, false, 0, 0},
        {VEK_VARIABLE_INT64, false, 0, 0},
        {VEK_VARIABLE_STRING, false, 0, 0},
        {VEK_VARIABLE_NONE, false, 0, 0},
    };
    for (const Case& item : cases) {
        Std140Placement placement;
        // A marker no type uses as alignment. It must survive when a type has no placement, which
        // shows that a failed call leaves the alignment alone.
        placement.alignment = 99;
        EXPECT_EQ(item.m_placed, vek_getStd140Placement(item.m_type, placement) != 0) << item.m_type;
        EXPECT_EQ(item.m_placed ? item.m_alignment : 99u, placement.alignment) << item.m_type;
        EXPECT_EQ(item.m_size, placement.size) << item.m_type;
    }
}

TEST_F(Std140UniformLayoutTest, PlacesMembersAndPadsTheBlock)
{
    const VariableTypeEnum n = VEK_VARIABLE_NONE;
    struct Case {
        const char* m_name;
        std::vector<VariableTypeEnum> m_types;
        std::vector<long> m_offsets;
        size_t m_end;
        size_t m_blockSize;
    };
    // In the first case the float ends at 4, the vec3 moves up to 16 and ends at 28, and the last
    // float fits at 28, giving 32. Entries left out take no room, so a float after a double 4x4
    // matrix sits at 4. The end is rounded up to the largest member alignment, but at least to 16:
    // a lone bool goes from 4 to 16, and a block with a dvec4 from 68 to 96. With nothing laid out
    // the size is 0.
    const Case cases[] = {
        {"float vec3 float", {VEK_VARIABLE_FLOAT, VEK_VARIABLE_VECTOR3_FLOAT, VEK_VARIABLE_FLOAT}, {0, 16, 28}, 32, 32},
        {"vec3 vec3", {VEK_VARIABLE_VECTOR3_FLOAT, VEK_VARIABLE_VECTOR3_FLOAT}, {0, 16}, 28, 32},
        {"bool alone", {VEK_VARIABLE_BOOL}, {0}, 4, 16},
        {"double dvec3", {VEK_VARIABLE_DOUBLE, VEK_VARIABLE_VECTOR3_DOUBLE}, {0, 32}, 56, 64},
        {"mat3", {VEK_VARIABLE_MATRIX3x3_FLOAT}, {0}, 48, 48},
        {"dmat4 left out",
         {VEK_VARIABLE_FLOAT, VEK_VARIABLE_MATRIX4x4_DOUBLE, VEK_VARIABLE_FLOAT},
         {0, kOut, 4},
         8,
         16},
        {"uvec3 after float", {VEK_VARIABLE_FLOAT, VEK_VARIABLE_VECTOR3_UINT32}, {0, 16}, 28, 32},
        {"null entries", {n, VEK_VARIABLE_VECTOR2_FLOAT, n, VEK_VARIABLE_FLOAT}, {kOut, 0, kOut, 8}, 12, 16},
        {"all null", {n, n, n}, {kOut, kOut, kOut}, 0, 0},
        {"empty", {}, {}, 0, 0},
        {"dvec4 after float pads to 32",
         {VEK_VARIABLE_FLOAT, VEK_VARIABLE_COLOR_RGBA_DOUBLE, VEK_VARIABLE_FLOAT},
         {0, 32, 64},
         68,
         96},
        {"mat4 after vec2", {VEK_VARIABLE_VECTOR2_INT32, VEK_VARIABLE_MATRIX4x4_FLOAT}, {0, 16}, 80, 80},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        expectLayout(item.m_types, item.m_offsets, item.m_end, item.m_blockSize);
    }
}

TEST_F(Std140UniformLayoutTest, EntriesLeftOutAreTracedUnderTheCaller)
{
    UniformDescriptors descriptors({VEK_VARIABLE_NONE, VEK_VARIABLE_MATRIX4x4_DOUBLE, VEK_VARIABLE_FLOAT});
    Std140UniformLayout layout;
    // The capture has to exist before compute runs, as that call writes the lines examined here.
    vek_test::LogCapture capture;
    layout.compute(descriptors.m_array, m_generator, kCaller);
    // Lines from compute begin with step 1, those from write with step 2. The bracketed number is
    // the index in the descriptor array, counting null entries too.
    const std::vector<std::string> expected = {"step 1: Skip null uniform descriptor[0]",
                                               "step 1: No valid shader compatible variable type for value[1]"};
    // The exact count also shows that the float, which is laid out, produces no line.
    ASSERT_EQ(expected.size(), vek_test::loggedLines().size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const LoggedLine& line = vek_test::loggedLines()[i];
        EXPECT_EQ(expected[i], line.m_message);
        EXPECT_EQ("graphics", line.m_module);
        EXPECT_EQ(kCaller, line.m_function);
        EXPECT_EQ(5, line.m_level);
        EXPECT_EQ(0, line.m_echo);
    }
    // The float is the third entry but the first one placed, so it starts at 0.
    EXPECT_EQ(0u, layout.getEntry(2).offset);
    // Index 7 is past the three entries. Such a request yields an entry marked as not laid out.
    EXPECT_EQ(0, layout.getEntry(7).laidOut);
}

TEST_F(Std140UniformLayoutTest, OffsetsAgreeWithGlslangReflection)
{
    // Without the external tool there is nothing to compare with, so the test reports itself as
    // skipped and does not fail.
    if (!vek_test::glslangValidatorAvailable()) {
        GTEST_SKIP() << "glslangValidator (package glslang-tools) is not installed: layouts not compared";
    }
    const std::vector<VariableTypeEnum> all = vek_test::uniformBlockTypes();
    std::vector<std::vector<VariableTypeEnum>> blocks;
    blocks.push_back(all);
    // The reversed order puts different neighbours together and so produces other alignment gaps.
    blocks.emplace_back(all.rbegin(), all.rend());
    // Short mixed blocks, the same on every run.
    std::mt19937 random(451);
    for (int block = 0; block < 40; ++block) {
        std::vector<VariableTypeEnum> types;
        // Gives 1 to 9 members, so no block is empty. The plain remainder keeps the blocks equal
        // across standard libraries, since the output of mt19937 is fixed by the standard while
        // that of the distribution classes is not.
        const size_t count = 1 + random() % 9;
        for (size_t i = 0; i < count; ++i) {
            types.push_back(all[random() % all.size()]);
        }
        blocks.push_back(types);
    }
    // All 42 blocks are reflected in one call, and the result at index k belongs to block k.
    const std::vector<vek_test::GlslangBlockReflection> reflections =
        vek_test::reflectUniformBlocks(m_generator, blocks);
    for (size_t k = 0; k < blocks.size(); ++k) {
        SCOPED_TRACE("Block" + std::to_string(k));
        const std::vector<VariableTypeEnum>& types = blocks[k];
        const vek_test::GlslangBlockReflection& reflection = reflections[k];
        // On failure the tool's own output is shown and the test ends, as the offsets would be of
        // no use.
        ASSERT_TRUE(reflection.m_ran) << reflection.m_output;
        UniformDescriptors descriptors(types);
        Std140UniformLayout layout;
        layout.compute(descriptors.m_array, m_generator, kCaller);
        for (size_t i = 0; i < types.size(); ++i) {
            EXPECT_EQ(reflection.m_offsets[i], static_cast<long>(layout.getEntry(i).offset))
                << "member m" << i;
        }
        // The reflected size is compared with the end and not with the block size, because it does
        // not include the trailing padding.
        EXPECT_EQ(reflection.m_size, static_cast<long>(layout.getEnd()));
        EXPECT_EQ(0u, layout.getBlockSize() % 16);
        EXPECT_GE(layout.getBlockSize(), layout.getEnd());
        // Padding must stay below one alignment step. An end of 28 with alignment 16 gives 32, so
        // 4 bytes are added, and a size of 48 would be rejected.
        EXPECT_LT(layout.getBlockSize() - layout.getEnd(), layout.getBlockAlignment());
    }
}

// Reads a T at p_offset of p_block.
template <typename T>
T readAt(const std::vector<uint8_t>& p_block, size_t p_offset)
{
    T value;
    std::memcpy(&value, p_block.data() + p_offset, sizeof(T));
    return value;
}

TEST_F(Std140UniformLayoutTest, WritesEachValueAtItsOffset)
{
    // float 0, vec3 16, mat3 32, bool 80, uvec3 96, double 112, int 120,
    // ivec2 128, mat4 144, vec3 colour 208, dvec3 224; end 248, size 256.
    UniformDescriptors descriptors(
        {VEK_VARIABLE_FLOAT, VEK_VARIABLE_VECTOR3_FLOAT, VEK_VARIABLE_MATRIX3x3_FLOAT, VEK_VARIABLE_BOOL,
         VEK_VARIABLE_VECTOR3_UINT32, VEK_VARIABLE_DOUBLE, VEK_VARIABLE_INT32, VEK_VARIABLE_VECTOR2_INT32,
         VEK_VARIABLE_MATRIX4x4_FLOAT, VEK_VARIABLE_COLOR_RGB_FLOAT, VEK_VARIABLE_VECTOR3_DOUBLE});
    // Values are matched to descriptors by position, so they have to be added in the same order as
    // the list above.
    UniformValues values;
    values.add(VEK_VARIABLE_FLOAT)->setValueFloat(1.5f);
    values.add(VEK_VARIABLE_VECTOR3_FLOAT)->setValueVector3Float(Vector3<float>(2, 3, 4));
    Matrix3x3<float> matrix3;
    for (int i = 0; i < 9; ++i) {
        matrix3.v[i] = 10.0f + i;
    }
    values.add(VEK_VARIABLE_MATRIX3x3_FLOAT)->setValueMatrix3x3Float(matrix3);
    // Any nonzero bool has to reach the shader as 1, so 7 is used here and 1 is expected at offset
    // 80.
    values.add(VEK_VARIABLE_BOOL)->setValueBool(7);
    // No value is set for this one, and the 12 bytes from offset 96 are expected to be zero.
    values.add(VEK_VARIABLE_VECTOR3_UINT32);
    values.add(VEK_VARIABLE_DOUBLE)->setValueDouble(-2.25);
    values.add(VEK_VARIABLE_INT32)->setValueInt32(-7);
    values.add(VEK_VARIABLE_VECTOR2_INT32)->setValueVector2Int32(Vector2<int32_t>(5, -6));
    Matrix4x4<float> matrix4;
    for (int i = 0; i < 16; ++i) {
        matrix4.v[i] = 100.0f + i;
    }
    values.add(VEK_VARIABLE_MATRIX4x4_FLOAT)->setValueMatrix4x4Float(matrix4);
    values.add(VEK_VARIABLE_COLOR_RGB_FLOAT)->setValueColorRGBFloat(ColorRGB<float>(0.25f, 0.5f, 0.75f));
    values.add(VEK_VARIABLE_VECTOR3_DOUBLE)->setValueVector3Double(Vector3<double>(1e300, -1.0, 0.5));

    Std140UniformLayout layout;
    layout.compute(descriptors.m_array, m_generator, kCaller);
    ASSERT_EQ(256u, layout.getBlockSize());
    // Sixteen extra bytes of 0xEE follow the block as a guard; a write running past the end would
    // change them.
    std::vector<uint8_t> block(layout.getBlockSize() + 16, 0xEE);
    // Only the block itself is cleared. Gaps between members then read as zero unless write
    // touches them.
    std::memset(block.data(), 0, layout.getBlockSize());
    layout.write(descriptors.m_array, values.m_array, m_generator, kCaller, block.data());

    std::vector<uint8_t> expected(block.size(), 0);
    auto put = [&expected](size_t p_offset, const void* p_bytes, size_t p_count) {
        std::memcpy(expected.data() + p_offset, p_bytes, p_count);
    };
    const float f = 1.5f;
    put(0, &f, 4);
    const float v3[] = {2, 3, 4};
    put(16, v3, 12);
    for (int column = 0; column < 3; ++column) {
        // The matrix stores nine floats without gaps, but each column starts on a 16-byte step.
        // Column 1 therefore copies elements 3 to 5 to offset 48, and bytes 60 to 63 stay zero.
        put(32 + 16 * column, &matrix3.v[3 * column], 12);
    }
    const uint32_t one = 1;
    put(80, &one, 4);
    const double d = -2.25;
    put(112, &d, 8);
    const int32_t i32 = -7;
    put(120, &i32, 4);
    const int32_t iv2[] = {5, -6};
    put(128, iv2, 8);
    // Columns of four floats fill their 16 bytes exactly, so this matrix can be copied in one
    // piece.
    put(144, matrix4.v, 64);
    const float rgb[] = {0.25f, 0.5f, 0.75f};
    put(208, rgb, 12);
    const double dv3[] = {1e300, -1.0, 0.5};
    put(224, dv3, 24);
    std::memset(expected.data() + 256, 0xEE, 16);
    // Comparing whole buffers covers the gaps, the tail from 248 to 256 and the guard as well as
    // the values.
    EXPECT_EQ(expected, block);
}

TEST_F(Std140UniformLayoutTest, ValuesThatCannotBeWrittenLeaveTheirBytes)
{
    // Six descriptors face only five values. The last float has no value, so its bytes at 36 must
    // keep what they held.
    UniformDescriptors descriptors({VEK_VARIABLE_FLOAT, VEK_VARIABLE_VECTOR4_FLOAT, VEK_VARIABLE_NONE,
                                    VEK_VARIABLE_MATRIX4x4_DOUBLE, VEK_VARIABLE_FLOAT, VEK_VARIABLE_FLOAT});
    UniformValues values;
    // The one value whose type matches a placed descriptor, and so the only one that may reach the
    // block.
    values.add(VEK_VARIABLE_FLOAT)->setValueFloat(3.0f);
    values.add(VEK_VARIABLE_NONE);
    values.add(VEK_VARIABLE_FLOAT);
    values.add(VEK_VARIABLE_MATRIX4x4_DOUBLE);
    // A 128-byte value behind a 4-byte member.
    values.add(VEK_VARIABLE_MATRIX4x4_DOUBLE);
    Std140UniformLayout layout;
    layout.compute(descriptors.m_array, m_generator, kCaller);
    // float 0, vec4 16, float 32, float 36.
    ASSERT_EQ(48u, layout.getBlockSize());
    std::vector<uint8_t> block(layout.getBlockSize(), 0);
    // Capturing starts after compute, which traces lines of its own for entries 2 and 3. Only
    // those from write are counted.
    vek_test::LogCapture capture;
    // The fifth value is the dangerous one: 128 bytes starting at offset 32 would run far beyond
    // the 48-byte block if the types were not compared first.
    layout.write(descriptors.m_array, values.m_array, m_generator, kCaller, block.data());

    std::vector<uint8_t> expected(block.size(), 0);
    const float three = 3.0f;
    std::memcpy(expected.data(), &three, 4);
    EXPECT_EQ(expected, block);
    // Skipped entries are traced at level 5, while a value whose type differs from its descriptor
    // is reported at level 2. That message prints both types as numbers, so renumbering the enum
    // changes the expected text.
    const std::vector<std::pair<int, std::string>> lines = {
        {5, "step 2: Skip null uniform value[1]"},
        {5, "step 2: Skip null uniform descriptor[2]"},
        {5, "step 2: No valid shader compatible variable type for value[3]"},
        {2, "Uniform value[4] has variable type 34, its descriptor 10. The value is left out"},
    };
    // Four lines and no more: neither the float that was written nor the descriptor without a
    // value is reported.
    ASSERT_EQ(lines.size(), vek_test::loggedLines().size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].first, vek_test::loggedLines()[i].m_level);
        EXPECT_EQ(lines[i].second, vek_test::loggedLines()[i].m_message);
        EXPECT_EQ(kCaller, vek_test::loggedLines()[i].m_function);
    }
}

}  // namespace test_std140_uniform_layout
