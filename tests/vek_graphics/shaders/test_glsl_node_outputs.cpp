// Solving recorded material node outputs into GLSL expressions: joining,
// channels of image textures, colour decoding, the depth limit and the
// expansion budget.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "vek_graphics/shaders/vek_test_glsl_setup.h"

namespace test_glsl_node_outputs {

using namespace vek;
using namespace vek_test;

// Each test records outputs for nodes in m_outputs and compares the expression solved from one of
// them. Solving starts at a node, takes its own text or joins the expansions of its inputs by the
// recorded operator, and recurses until it meets plain text, a node without output, or a limit.
// Depth and a budget of expansions bound the work, and a cut-off branch becomes an empty part,
// which then follows the ordinary joining rules. Warnings are counted in the log, which folds
// repeated lines, so markers are written between the runs that are to be counted apart.
class GLSLNodeOutputs : public GLSLSetup {};

TEST_F(GLSLNodeOutputs, OwnTextWithoutOperatorIgnoresItsInputs)
{
    IMaterialNode* input = makeNode(GLSLNodeKind::Scalar);
    IMaterialNode* node = makeNode(GLSLNodeKind::Scalar);
    record(input, "x", 0);
    // Operator 0 means the text stands by itself: "x" from the two inputs must not appear in the
    // result.
    record(node, "u_block.value", 0, {input, input});
    EXPECT_EQ(solve(node), "u_block.value");
    EXPECT_EQ(solve(makeNode(GLSLNodeKind::Scalar)), "") << "a node without output";
}

// One row of the joining table. m_warnings is the number of warnings raised while solving; the
// test turns it into none or one line, because equal lines are folded.
struct JoinCase {
    const char* m_text;
    uint32_t m_operator;
    std::vector<const char*> m_inputs;  // null: an input node without output
    const char* m_expected;
    size_t m_warnings;
};

// Operator 1 writes an argument list after the text, and 2 to 5 write +, -, * and /. Without own
// text, a single remaining operand gives an empty result, as with "" and "x", whereas "g" keeps
// its call and gives "g(a)". An unsupported operator joins with nothing and warns at each
// separator: "a", "", "b", "c" leaves three parts, so two warnings.
const JoinCase kJoinCases[] = {
    {"", 2, {"a", "", "b"}, "(a + b)", 0},
    {"", 2, {"a", nullptr, "b"}, "(a + b)", 0},
    {"f", 1, {}, "f()", 0},
    {"f", 1, {"p", "q"}, "f(p, q)", 0},
    {"f", 1, {"", ""}, "f()", 0},
    {"", 1, {"p", "q"}, "(p, q)", 0},
    {"", 3, {"", "x"}, "", 0},
    {"", 3, {"a", "b"}, "(a - b)", 0},
    {"", 4, {"a", "b", "c"}, "(a * b * c)", 0},
    {"", 5, {"a", "b"}, "(a / b)", 0},
    {"g", 2, {"a"}, "g(a)", 0},
    {"", 9, {"a", "b"}, "(ab)", 1},
    {"", 9, {"a", "", "b", "c"}, "(abc)", 2},
    {"", 7, {"a", "b"}, "(ab)", 1},
    {"", 6, {"a"}, "", 0},
};

TEST_F(GLSLNodeOutputs, AnUnsupportedOperatorWarnsAtEverySeparator)
{
    IMaterialNode* node = makeNode(GLSLNodeKind::Operator);
    IMaterialNode* inputs[5];
    for (IMaterialNode*& input : inputs) {
        input = makeNode(GLSLNodeKind::Scalar);
        record(input, "a", 0);
    }
    // Five parts need four separators, and each one raises the warning.
    record(node, "", 8, {inputs[0], inputs[1], inputs[2], inputs[3], inputs[4]});
    EXPECT_EQ(solve(node), "(aaaaa)");
    // A different line ends the run of equal warnings, so that the repeat count is in the log
    // before it is checked.
    logMarker("after");
    // Four lines: the first, two folded, and the last written again after
    // the count of the folded ones.
    EXPECT_EQ(m_graphics.countInLog("Unsupported operator:8"), 2u);
    EXPECT_EQ(m_graphics.countInLog("... repeated 1 times"), 1u);
}

TEST_F(GLSLNodeOutputs, InputsAreJoinedByTheOperatorSkippingEmptyParts)
{
    for (const JoinCase& c : kJoinCases) {
        SCOPED_TRACE(c.m_expected);
        // Empties the table, so that each row is solved against its own outputs alone.
        vek::vekGLSLReleaseMaterialNodeOutputs(m_outputs);
        IMaterialNode* node = makeNode(GLSLNodeKind::Operator);
        std::vector<IMaterialNode*> inputs;
        for (const char* text : c.m_inputs) {
            // A null text still adds the input node but records nothing for it, which must act
            // like an empty part.
            inputs.push_back(makeNode(GLSLNodeKind::Scalar));
            if (text != nullptr) {
                record(inputs.back(), text, 0);
            }
        }
        MaterialNodeOutput* output = new MaterialNodeOutput();
        // The list has to be created before inputs can be pushed to it in the loop below.
        output->m_inputs = vek_createObject<IListOfObjects>();
        output->m_text = String(c.m_text);
        output->m_operator = c.m_operator;
        for (IMaterialNode* input : inputs) {
            output->m_inputs->pushBack(input);
        }
        // The test does not delete the output after this; the table holds it until its outputs are
        // released at the start of the next row.
        ASSERT_TRUE(m_outputs.insert(node, output));
        const std::string warning = "Unsupported operator:" + std::to_string(c.m_operator);
        // Separates this row from the previous one. Two rows in succession use operator 9, and
        // without a line between them the second warning would be folded into the first and not
        // counted.
        logMarker(c.m_expected);
        // Taken just before solving, since the log still holds the lines of earlier rows with the
        // same operator.
        const size_t before = m_graphics.countInLog(warning);
        EXPECT_EQ(solve(node), c.m_expected);
        // The log folds repeated lines: one line for one warning or more.
        EXPECT_EQ(m_graphics.countInLog(warning) - before, c.m_warnings > 0 ? 1u : 0u);
    }
    EXPECT_EQ(m_graphics.countInLog("budget"), 0u);
}

struct ChannelCase {
    GLSLNodeKind m_kind;
    bool m_decodeColor;
    uint32_t m_inputIndex;
    const char* m_expected;
};

// Indices 1 to 4 select r, g, b and a, for image textures alone; 5 falls back to the whole text.
// Decoding applies at index 0 and nowhere else, so index 2 with decoding still reads "t(false)",
// and so does a scalar node at index 1.
const ChannelCase kChannelCases[] = {
    {GLSLNodeKind::ImageTexture, false, 0, "t(false)"},
    {GLSLNodeKind::ImageTexture, false, 1, "(t(false)).r"},
    {GLSLNodeKind::ImageTexture, false, 2, "(t(false)).g"},
    {GLSLNodeKind::ImageTexture, false, 3, "(t(false)).b"},
    {GLSLNodeKind::ImageTexture, false, 4, "(t(false)).a"},
    {GLSLNodeKind::ImageTexture, false, 5, "t(false)"},
    {GLSLNodeKind::ImageTexture, true, 0, "t(true)"},
    {GLSLNodeKind::ImageTexture, true, 2, "(t(false)).g"},
    {GLSLNodeKind::Scalar, false, 2, "t(false)"},
    {GLSLNodeKind::Scalar, true, 0, "t(true)"},
    {GLSLNodeKind::Scalar, true, 1, "t(false)"},
};

TEST_F(GLSLNodeOutputs, ChannelsOfImageTexturesAndColourDecoding)
{
    for (const ChannelCase& c : kChannelCases) {
        SCOPED_TRACE(c.m_expected);
        IMaterialNode* node = makeNode(c.m_kind);
        // The two texts differ, so the result shows which variant was chosen.
        record(node, "t(false)", 0, {}, {}, "t(true)");
        EXPECT_EQ(solve(node, c.m_decodeColor, c.m_inputIndex), c.m_expected) << c.m_inputIndex;
    }
    // No own text: an image texture's channel index selects nothing, and
    // its inputs are joined as usual.
    IMaterialNode* input = makeNode(GLSLNodeKind::Scalar);
    record(input, "a", 0);
    IMaterialNode* empty = makeNode(GLSLNodeKind::ImageTexture);
    record(empty, "", 2, {input, input});
    EXPECT_EQ(solve(empty, false, 3), "(a + a)");
}

TEST_F(GLSLNodeOutputs, InputIndicesAndDecodingReachTheInputs)
{
    IMaterialNode* texture = makeNode(GLSLNodeKind::ImageTexture);
    record(texture, "t(false)", 0, {}, {}, "t(true)");
    IMaterialNode* call = makeNode(GLSLNodeKind::Operator);
    // One index for three inputs: the first reads channel 2, and the inputs without an index use
    // 0.
    record(call, "f", 1, {texture, texture, texture}, {2});
    EXPECT_EQ(solve(call), "f((t(false)).g, t(false), t(false))");
    // The decoding flag is handed down to the inputs, but the channel read keeps the plain text.
    EXPECT_EQ(solve(call, true), "f((t(false)).g, t(true), t(true))");
}

TEST_F(GLSLNodeOutputs, ASecondRecordingKeepsTheFirstOutput)
{
    IMaterialNode* node = makeNode(GLSLNodeKind::Scalar);
    vekGLSLPushMaterialNodeOutput(m_outputs, node, String("first"));
    // The table keeps one output per node, so this call changes nothing. An output pushed with
    // text alone still has a list of inputs, which is empty and not null, and operator 0.
    vekGLSLPushMaterialNodeOutput(m_outputs, node, String("second"));
    EXPECT_EQ(m_outputs.getSize(), 1u);
    EXPECT_EQ(solve(node), "first");
    ASSERT_NE(m_outputs.find(node), m_outputs.end());
    const MaterialNodeOutput* output = m_outputs.find(node)->m_second;
    ASSERT_NE(output->m_inputs, nullptr);
    EXPECT_EQ(output->m_inputs->getCount(), 0u);
    EXPECT_EQ(output->m_operator, 0u);
}

TEST_F(GLSLNodeOutputs, ExpansionStopsSixtyFourLevelsDown)
{
    std::vector<IMaterialNode*> chain;
    // Seventy calls, more than the 64 levels that are expanded, so the end of the chain is never
    // reached.
    for (int i = 0; i < 70; ++i) {
        chain.push_back(makeNode(GLSLNodeKind::Operator));
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        if (i + 1 < chain.size()) {
            record(chain[i], "f", 1, {chain[i + 1]});
        } else {
            record(chain[i], "f", 1);
        }
    }
    std::string expected;
    // Depths 0 to 63 each write one call. The node at depth 64 gives an empty part, so the
    // innermost call has no argument.
    for (int i = 0; i < 64; ++i) {
        expected += "f(";
    }
    expected += std::string(64, ')');
    EXPECT_EQ(solve(chain[0]), expected);
    // Starting at depth 63 leaves room for one level, and starting at 64 leaves none.
    EXPECT_EQ(m_generator->solveMaterialNodeOutputs(m_outputs, chain[0], 0, 0, 63).getData(), std::string("f()"));
    EXPECT_EQ(m_generator->solveMaterialNodeOutputs(m_outputs, chain[0], 0, 0, 64).getData(), std::string());
}

TEST_F(GLSLNodeOutputs, ASpentBudgetGivesEmptyExpansionsAndOneWarning)
{
    std::vector<IMaterialNode*> chain;
    for (int i = 0; i < 10; ++i) {
        chain.push_back(makeNode(GLSLNodeKind::Operator));
    }
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        record(chain[i], "f", 1, {chain[i + 1]});
    }
    record(chain.back(), "x", 0);
    MaterialNodeExpansionBudget budget;
    // Each expanded node takes one unit: chain[0] to chain[4] use up the five, and chain[5] comes
    // back empty inside the fifth call.
    budget.m_remaining = 5;
    EXPECT_EQ(m_generator->solveMaterialNodeOutputs(m_outputs, chain[0], 0, 0, 0, budget).getData(),
              std::string("f(f(f(f(f()))))"));
    // The count stops at 0 instead of wrapping round, which for an unsigned value would mean a
    // huge new budget.
    EXPECT_EQ(budget.m_remaining, 0u);
    // The budget is shared: a later solve with it gives nothing, silently.
    EXPECT_EQ(m_generator->solveMaterialNodeOutputs(m_outputs, chain[8], 0, 0, 0, budget).getData(), std::string());
    EXPECT_EQ(m_graphics.countInLog("expansion budget"), 1u);
}

TEST_F(GLSLNodeOutputs, SharedAndCyclicGraphsEndFast)
{
    // Every level uses the next one twice: 2^64 expansions without a budget.
    std::vector<IMaterialNode*> levels;
    for (int i = 0; i < 64; ++i) {
        levels.push_back(makeNode(GLSLNodeKind::Operator));
    }
    // The last level sits at depth 63, still within the depth limit, so the budget has to stop
    // this expansion.
    for (size_t i = 0; i + 1 < levels.size(); ++i) {
        record(levels[i], "", 2, {levels[i + 1], levels[i + 1]});
    }
    record(levels.back(), "x", 0);
    IMaterialNode* cycle = makeNode(GLSLNodeKind::Operator);
    // With itself as both operands the node doubles the work at every depth, so the depth limit
    // alone would not end this quickly either.
    record(cycle, "", 2, {cycle, cycle});

    const auto start = std::chrono::steady_clock::now();
    const std::string shared = solve(levels[0]);
    // Keeps the warnings of the two solves from being folded into one line, as the last check
    // expects two.
    logMarker("between");
    const std::string cyclic = solve(cycle);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A generous bound: it tells a bounded expansion from an exponential one and does not measure
    // speed.
    EXPECT_LT(seconds, 5.0);
    // Once the budget is spent the second operand of every open level is
    // empty, and a one-operand sum is empty itself.
    EXPECT_EQ(shared, "");
    EXPECT_EQ(cyclic, "") << "a cycle bottoms out in empty parts";
    EXPECT_EQ(m_graphics.countInLog("expansion budget"), 2u) << "one warning per budget";
}

}  // namespace test_glsl_node_outputs
