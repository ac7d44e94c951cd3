// VariablePath: parsing path texts into selecting steps and a member path.
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_variable_path {

namespace {

using vek::String;
using vek::VariablePath;

// Copies exactly getLength() characters and does not look for a terminator, so a text holding a
// zero byte still compares over its full length.
std::string text(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// path / nextPath / name / arguments / firstArgument / first / last
struct ExpectedStep {
    const char* path;
    const char* nextPath;
    const char* name;
    const char* arguments;
    const char* firstArgument;
    // The tables use -2 where a step has no index at that end: "a,7" gives 7 for both ends,
    // "a,3.." gives 3 and -2, "a,..5" gives -2 and 5, and a bare "a" gives -2 twice.
    int32_t first;
    int32_t last;
};

void expectSteps(const VariablePath& p_path, const std::vector<ExpectedStep>& p_expected)
{
    // The sizes must match before the loop uses the expected positions to index m_data. A failed
    // ASSERT returns from this helper only, so the calling test goes on with its next case.
    ASSERT_EQ(p_path.getSteps().getSize(), p_expected.size());
    for (size_t i = 0; i < p_expected.size(); ++i) {
        SCOPED_TRACE(i);
        const VariablePath::Step& step = p_path.getSteps().m_data[i];
        const ExpectedStep& expected = p_expected[i];
        EXPECT_EQ(text(step.m_path), expected.path);
        EXPECT_EQ(text(step.m_nextPath), expected.nextPath);
        EXPECT_EQ(text(step.m_name), expected.name);
        EXPECT_EQ(text(step.m_arguments), expected.arguments);
        EXPECT_EQ(text(step.m_firstArgument), expected.firstArgument);
        EXPECT_EQ(step.m_firstIndex, expected.first);
        EXPECT_EQ(step.m_lastIndex, expected.last);
    }
}

TEST(VariablePath, ParsesSelectingStepsAndTheMemberPath)
{
    struct Case {
        const char* text;
        std::vector<ExpectedStep> steps;
    };
    // A step selects only when its bracket closes and a dot follows: "nodes[a]" stays one plain
    // member path, while "nodes[a]." selects with nothing left to follow. Brackets nest, so
    // "a[1],2" splits into "a[1]" and 2. An empty selection ends the parse, and "nodes[].v" gives
    // no step for "v". An index that is no number reads as 0. One too large for 32 bits wraps:
    // 99999999999 less 23 times 4294967296 is 1215752191.
    const std::vector<Case> cases = {
        {"", {}},
        {"position.x", {{"position.x", "x", "", "", "", -2, -2}}},
        {"a.b.c.d", {{"a.b.c.d", "b.c.d", "", "", "", -2, -2}}},
        {"nodes[door,0..3].position.x",
         {{"nodes[door,0..3].position.x", "position.x", "nodes", "door,0..3", "door", 0, 3},
          {"position.x", "x", "", "", "", -2, -2}}},
        {"nodes[a,2].nodes[b].color",
         {{"nodes[a,2].nodes[b].color", "nodes[b].color", "nodes", "a,2", "a", 2, 2},
          {"nodes[b].color", "color", "nodes", "b", "b", -2, -2},
          {"color", "", "", "", "", -2, -2}}},
        {"nodes[a]", {{"nodes[a]", "", "", "", "", -2, -2}}},
        {"nodes[a].", {{"nodes[a].", "", "nodes", "a", "a", -2, -2}}},
        {"nodes[a,..5].v", {{"nodes[a,..5].v", "v", "nodes", "a,..5", "a", -2, 5}, {"v", "", "", "", "", -2, -2}}},
        {"nodes[].v", {{"nodes[].v", "v", "", "", "", -2, -2}}},
        {"nodes[a.b,1].v", {{"nodes[a.b,1].v", "v", "nodes", "a.b,1", "a.b", 1, 1}, {"v", "", "", "", "", -2, -2}}},
        {"nodes[a[1],2].v",
         {{"nodes[a[1],2].v", "v", "nodes", "a[1],2", "a[1]", 2, 2}, {"v", "", "", "", "", -2, -2}}},
        {"nodes[a.v", {{"nodes[a.v", "", "", "", "", -2, -2}}},
        {"n[a,3..].v", {{"n[a,3..].v", "v", "n", "a,3..", "a", 3, -2}, {"v", "", "", "", "", -2, -2}}},
        {"n[a,..].v", {{"n[a,..].v", "v", "n", "a,..", "a", -2, -2}, {"v", "", "", "", "", -2, -2}}},
        {"n[a,7].v", {{"n[a,7].v", "v", "n", "a,7", "a", 7, 7}, {"v", "", "", "", "", -2, -2}}},
        {"n[a,x].v", {{"n[a,x].v", "v", "n", "a,x", "a", 0, 0}, {"v", "", "", "", "", -2, -2}}},
        {"n[a,].v", {{"n[a,].v", "v", "n", "a,", "a", -2, -2}, {"v", "", "", "", "", -2, -2}}},
        {"n[a, -4 ..99999999999].v",
         {{"n[a, -4 ..99999999999].v", "v", "n", "a, -4 ..99999999999", "a", -4, 1215752191},
          {"v", "", "", "", "", -2, -2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VariablePath path{String(c.text)};
        expectSteps(path, c.steps);
    }
}

TEST(VariablePath, CloneParsesTheSameTextAgain)
{
    VariablePath* path = new VariablePath(String("nodes[a,1].x"));
    VariablePath* copy = path->clone();
    EXPECT_NE(copy, path);
    EXPECT_EQ(copy->getReferenceCount(), 0u);
    // The original is released before the copy is read, so the copy's texts must not depend on the
    // original still being there.
    path->release();
    expectSteps(*copy, {{"nodes[a,1].x", "x", "nodes", "a,1", "a", 1, 1}, {"x", "", "", "", "", -2, -2}});
    copy->release();

    // An empty path has no steps, and its clone must come out just as empty.
    VariablePath* empty = new VariablePath(String());
    VariablePath* emptyCopy = empty->clone();
    EXPECT_EQ(emptyCopy->getSteps().getSize(), 0u);
    empty->release();
    emptyCopy->release();
}

TEST(VariablePath, StepStorageGrowsToPowersOfTwo)
{
    // A single step already reports room for 2. Two selecting steps and the final member path make
    // 3, which needs the next power, 4.
    VariablePath one{String("v")};
    EXPECT_EQ(one.getSteps().getCapacity(), 2u);
    VariablePath three{String("n[a].n[b].v")};
    EXPECT_EQ(three.getSteps().getSize(), 3u);
    EXPECT_EQ(three.getSteps().getCapacity(), 4u);
}

}  // namespace

}  // namespace test_variable_path
