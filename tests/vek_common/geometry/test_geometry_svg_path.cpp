// SVG path data into path commands: the table of spellings, and a seeded
// generator whose paths read the same written spaced, with commas and
// compact.
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_test_svg_path_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace test_geometry_svg_path {

namespace {

using namespace vek;

// The shortest text that reads back as the same T.
template <typename T>
std::string number(T p_value)
{
    // A float is widened to double for printing, so 0.1f is held as 0.10000000149. Six digits give
    // "0.1", which narrows back to 0.1f and is returned at once. "%g" drops trailing zeros, so 10
    // prints as "10".
    char buffer[64];
    for (int precision = 6; precision < 17; ++precision) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", precision, static_cast<double>(p_value));
        // The comparison is made in T, not in double. That lets float and double produce the same
        // short text, and one table of expected strings can serve both.
        if (static_cast<T>(std::strtod(buffer, nullptr)) == p_value) {
            return buffer;
        }
    }
    // Seventeen significant digits are enough for a finite double to read back unchanged, so this
    // last form needs no check.
    std::snprintf(buffer, sizeof(buffer), "%.17g", static_cast<double>(p_value));
    return buffer;
}

template <typename T>
std::string describe(const ExtVector2<T>& p_point)
{
    // The numbers after the semicolon are the anchors of x and y: 0 for an absolute coordinate, 5
    // for one relative to the point where the command starts. std::to_string takes the anchors as
    // integers, so they print as digits and not as characters.
    return "(" + number(p_point.x) + "," + number(p_point.y) + ";" + std::to_string(p_point.xAnchor) + "," +
           std::to_string(p_point.yAnchor) + ")";
}

// One text per command: "M(10,20;0,0)", "A[5,5 r30 1 0](5,10;0,0)".
template <typename T>
std::vector<std::string> describe(Path2D<T>& p_path)
{
    std::vector<std::string> result;
    // The texts keep the order of the list, so comparing two results also compares the order of
    // the commands.
    for (Path2DCommand<T>* command : *p_path.getCommands()) {
        // Each static_cast below relies on the command type naming the real class of the object. A
        // new kind needs its own case here with the matching cast.
        switch (command->getCommandType()) {
        case VEK_PATH2D_COMMAND_MOVE_TO:
            result.push_back("M" + describe(static_cast<MoveToPath2DCommand<T>*>(command)->position));
            break;
        case VEK_PATH2D_COMMAND_LINE_TO:
            result.push_back("L" + describe(static_cast<LineToPath2DCommand<T>*>(command)->position));
            break;
        case VEK_PATH2D_COMMAND_CURVE_TO: {
            CurveToPath2DCommand<T>* curve = static_cast<CurveToPath2DCommand<T>*>(command);
            result.push_back("C" + describe(curve->p1) + describe(curve->p2) + describe(curve->p3));
            break;
        }
        case VEK_PATH2D_COMMAND_SMOOTH: {
            // A smooth curve stores only its second control point and its end. The first control
            // point depends on the previous command, so it has no place in the text.
            SmoothPath2DCommand<T>* smooth = static_cast<SmoothPath2DCommand<T>*>(command);
            result.push_back("S" + describe(smooth->p2) + describe(smooth->p3));
            break;
        }
        case VEK_PATH2D_COMMAND_QUAD_CURVE_TO: {
            QuadCurveToPath2DCommand<T>* quad = static_cast<QuadCurveToPath2DCommand<T>*>(command);
            result.push_back("Q" + describe(quad->p1) + describe(quad->p2));
            break;
        }
        case VEK_PATH2D_COMMAND_QUAD_SMOOTH:
            result.push_back("T" + describe(static_cast<QuadSmoothPath2DCommand<T>*>(command)->p2));
            break;
        case VEK_PATH2D_COMMAND_ARC: {
            ArcPath2DCommand<T>* arc = static_cast<ArcPath2DCommand<T>*>(command);
            // The radii and the rotation are plain numbers without anchors; only the end point
            // goes through the point overload and shows them.
            result.push_back("A[" + number(arc->radius.x) + "," + number(arc->radius.y) + " r" +
                             number(arc->rotation) + " " + std::to_string(arc->largeArc) + " " +
                             std::to_string(arc->clockwise) + "]" + describe(arc->endArc));
            break;
        }
        case VEK_PATH2D_COMMAND_CLOSE:
            result.push_back("Z");
            break;
        default:
            // An unknown kind still takes up one entry, so a comparison fails at its position and
            // the count of commands stays right.
            result.push_back("?");
            break;
        }
    }
    return result;
}

template <typename T>
std::vector<std::string> parse(const std::string& p_text)
{
    Path2D<T> path;
    path.pushBackSVGPath(String(p_text.c_str()));
    return describe(path);
}

struct Case {
    const char* m_text;
    std::vector<std::string> m_commands;
};

}  // namespace

TEST(SVGPathData, Table)
{
    // H and V become line-tos whose missing coordinate is a relative 0: "H 9" gives (9,0;0,5), x
    // absolute and y unchanged. Arc flags are one digit each, so "1110 10" splits into 1, 1, 10
    // and 10. A set that ends early adds nothing, while the complete sets before it stay.
    const std::vector<Case> cases = {
        {"M 10 20 30 40", {"M(10,20;0,0)", "L(30,40;0,0)"}},
        {"m 10 20 30 40", {"M(10,20;5,5)", "L(30,40;5,5)"}},
        {"m 10 20 l 5 -5", {"M(10,20;5,5)", "L(5,-5;5,5)"}},
        {"M 1 1 H 9 V 9 H 1 Z", {"M(1,1;0,0)", "L(9,0;0,5)", "L(0,9;5,0)", "L(1,0;0,5)", "Z"}},
        {"h 4 v -2", {"L(4,0;5,5)", "L(0,-2;5,5)"}},
        {"C 2 0 8 0 8 3 4 5 6 7 8 9", {"C(2,0;0,0)(8,0;0,0)(8,3;0,0)", "C(4,5;0,0)(6,7;0,0)(8,9;0,0)"}},
        {"c 1 2 3 4 5 6", {"C(1,2;5,5)(3,4;5,5)(5,6;5,5)"}},
        {"Q 5 -1 10 5 T 0 5", {"Q(5,-1;0,0)(10,5;0,0)", "T(0,5;0,0)"}},
        {"q 1 2 3 4 t 5 6", {"Q(1,2;5,5)(3,4;5,5)", "T(5,6;5,5)"}},
        {"S 1 2 3 4", {"S(1,2;0,0)(3,4;0,0)"}},
        {"s 1 2 3 4", {"S(1,2;5,5)(3,4;5,5)"}},
        {"A 5 5 0 1 1 5 10", {"A[5,5 r0 1 1](5,10;0,0)"}},
        {"A 5 5 30 2 0 5 10", {"A[5,5 r30 0 0](5,10;0,0)"}},
        {"a 3 3 0 0 1 8 3", {"A[3,3 r0 0 1](8,3;5,5)"}},
        {"a5 5 0 1110 10", {"A[5,5 r0 1 1](10,10;5,5)"}},
        {"a5,5,0,1,0,10,10", {"A[5,5 r0 1 0](10,10;5,5)"}},
        {"M 10-20", {"M(10,-20;0,0)"}},
        {"M 10 -20", {"M(10,-20;0,0)"}},
        {"M 10 - 20", {"M(10,-20;0,0)"}},
        {"M-10-20", {"M(-10,-20;0,0)"}},
        {"M 10,-20", {"M(10,-20;0,0)"}},
        {"M 1e-2 5", {"M(0.01,5;0,0)"}},
        {"M 1E2 5", {"M(100,5;0,0)"}},
        {"M .5 .5", {"M(0.5,0.5;0,0)"}},
        {"M 1.5.5", {"M(1.5,0.5;0,0)"}},
        {"M10,20L30,40Z", {"M(10,20;0,0)", "L(30,40;0,0)", "Z"}},
        {"M 10 20L 30 40", {"M(10,20;0,0)", "L(30,40;0,0)"}},
        {"M +10 20 L 1 2", {"M(10,20;0,0)", "L(1,2;0,0)"}},
        {"M\t10\t20", {"M(10,20;0,0)"}},
        {"M\f10\r\n20", {"M(10,20;0,0)"}},
        {"M 10 20 L 30", {"M(10,20;0,0)"}},
        {"Z 10 20 L 1 2", {"Z", "L(1,2;0,0)"}},
        {"10 20 L 1 2", {"L(1,2;0,0)"}},
        {"zZ", {"Z", "Z"}},
        // Text the grammar rejects: the set being read is dropped and the
        // scan goes on at the next command letter.
        {"M 10,,20 L 1 2", {"L(1,2;0,0)"}},
        {"M 10 # 20 L 1 2", {"L(1,2;0,0)"}},
        {"M ,10 20 L 1 2", {"L(1,2;0,0)"}},
        {"M 1 2 3 x 4 L 5 6", {"M(1,2;0,0)", "L(5,6;0,0)"}},
        {"M 1e 2", {}},
        {"M 1 2 . L 3 4", {"M(1,2;0,0)", "L(3,4;0,0)"}},
        {"M 0x10 5", {}},
        {"M 1 2 \xc3\xa9 L 3 4", {"M(1,2;0,0)", "L(3,4;0,0)"}},
        {"", {}},
        {" \n\r\t ", {}},
        {"M 1 2   \n", {"M(1,2;0,0)"}},
    };
    for (const Case& entry : cases) {
        // The entries differ only in their text, so the trace is what tells which one failed.
        SCOPED_TRACE(entry.m_text);
        EXPECT_EQ(parse<double>(entry.m_text), entry.m_commands);
        EXPECT_EQ(parse<float>(entry.m_text), entry.m_commands);
    }
}

TEST(SVGPathData, AppendsAfterTheCommandsHeld)
{
    Path2D<float> path;
    // The close stands in the list before any text is read, which shows that reading appends and
    // does not replace.
    path.pushBackClose();
    path.pushBackSVGPath(String("M 1 2"));
    // The second text starts with a relative command after an absolute move. It keeps its anchors
    // of 5 and is not resolved against (1,2).
    path.pushBackSVGPath(String("l 3 4 z"));
    EXPECT_EQ(describe(path), (std::vector<std::string>{"Z", "M(1,2;0,0)", "L(3,4;5,5)", "Z"}));
}

TEST(SVGPathData, FloatRoundsEachNumber)
{
    Path2D<float> path;
    // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218. Rounding to even
    // picks 16777216.
    path.pushBackSVGPath(String("M 0.1 -16777217"));
    const ExtVector2<float>& position = static_cast<MoveToPath2DCommand<float>*>(path.getCommands()->front())->position;
    EXPECT_EQ(position.x, 0.1f);
    EXPECT_EQ(position.y, -16777216.0f);
}

// The icon texts of the GUI's item visuals.
TEST(SVGPathData, IconTexts)
{
    // Each of the two squares gives a move, three lines and a close, so 5 + 5 = 10.
    EXPECT_EQ(parse<float>("M 1 1 H 9 V 9 H 1 Z   M 2 2 V 8 H 8 V 2 Z").size(), 10u);
    const std::vector<std::string> eye = parse<float>(
        "M 0 5 Q 5 -1 10 5 Q 5 11 0 5 Z M 1.5 5 Q 5 9 8.5 5 Q 5 1 1.5 5 Z M 5 3 A 2 2 0 1 1 5 7 A 2 2 0 1 1 5 3 Z");
    // The first two outlines give M Q Q Z each and the pupil M A A Z, 12 in all. Index 9 is
    // therefore the first arc, and the assertion guards that access.
    ASSERT_EQ(eye.size(), 12u);
    EXPECT_EQ(eye[9], "A[2,2 r0 1 1](5,7;0,0)");
}

namespace {

using namespace vek_test;

double parseNumber(const std::string& p_text) { return std::strtod(p_text.c_str(), nullptr); }

}  // namespace

TEST(SVGPathData, SpellingsOfGeneratedPathsGiveTheSameCommands)
{
    // The fixed seed repeats the same paths on each run, and the one engine carries on through the
    // rounds so that they differ.
    std::mt19937 random(20261217);
    for (int round = 0; round < 300; ++round) {
        const std::vector<GeneratedCommand> commands = generate(random);
        const std::string spaced = spell(commands, SPACED);
        SCOPED_TRACE(spaced);
        Path2D<double> path;
        path.pushBackSVGPath(String(spaced.c_str()));
        // The texts read back to the same doubles, so equal strings mean equal values, with no
        // tolerance between the spellings. Only the spaced path is compared with the generator's
        // own numbers below.
        const std::vector<std::string> expected = describe(path);
        EXPECT_EQ(parse<double>(spell(commands, COMMAS)), expected) << spell(commands, COMMAS);
        EXPECT_EQ(parse<double>(spell(commands, COMPACT)), expected) << spell(commands, COMPACT);

        // One command per set, each number within rounding of its text.
        size_t sets = 0;
        for (const GeneratedCommand& command : commands) {
            // A command without number sets, such as a close, still yields one path command.
            sets += command.m_sets.empty() ? 1 : command.m_sets.size();
        }
        // This must stop the test on a mismatch, because the loop below advances the iterator by
        // the same count without testing for the end.
        ASSERT_EQ(path.getCommands()->getSize(), sets);
        Path2D<double>::CommandList::iterator it = path.getCommands()->begin();
        for (const GeneratedCommand& command : commands) {
            for (size_t s = 0; s < std::max<size_t>(command.m_sets.size(), 1); ++s, ++it) {
                // Clearing bit 0x20 turns an ASCII letter into its capital: 'm' (0x6D) becomes 'M'
                // (0x4D).
                const char upper = static_cast<char>(command.m_letter & ~0x20);
                uint32_t kind = (*it)->getCommandType();
                // Further sets after a move are implicit line-tos, so "M 1 2 3 4" expects kind 1
                // and then kind 2.
                const uint32_t expectedKind = upper == 'M' ? (s == 0 ? 1 : 2)
                                              : upper == 'L' || upper == 'H' || upper == 'V' ? 2
                                              : upper == 'C' ? 3
                                              : upper == 'S' ? 4
                                              : upper == 'Q' ? 5
                                              : upper == 'T' ? 6
                                              : upper == 'A' ? 7
                                                             : 255;
                // The casts below depend on this kind, so a mismatch has to end the test here.
                ASSERT_EQ(kind, expectedKind);
                if (upper == 'A') {
                    ArcPath2DCommand<double>* arc = static_cast<ArcPath2DCommand<double>*>(*it);
                    // An arc set is ordered rx, ry, rotation, large flag, sweep flag, x, y, so the
                    // rotation is at index 2 and the end y at index 6.
                    EXPECT_NEAR(arc->rotation, parseNumber(command.m_sets[s][2]), 1e-9);
                    EXPECT_EQ(arc->largeArc, command.m_sets[s][3] == "1");
                    EXPECT_EQ(arc->clockwise, command.m_sets[s][4] == "1");
                    EXPECT_NEAR(arc->endArc.y, parseNumber(command.m_sets[s][6]), 1e-9);
                } else if (upper == 'M' || upper == 'L' || upper == 'T') {
                    // The class is chosen by kind and not by letter, since later sets of an M are
                    // line-to objects.
                    const ExtVector2<double> p = kind == 6 ? static_cast<QuadSmoothPath2DCommand<double>*>(*it)->p2
                                                 : kind == 1 ? static_cast<MoveToPath2DCommand<double>*>(*it)->position
                                                             : static_cast<LineToPath2DCommand<double>*>(*it)->position;
                    EXPECT_NEAR(p.x, parseNumber(command.m_sets[s][0]), 1e-9);
                    EXPECT_NEAR(p.y, parseNumber(command.m_sets[s][1]), 1e-9);
                    EXPECT_EQ(p.xAnchor, command.m_letter == upper ? 0 : 5);
                }
            }
        }
    }
}

// Arbitrary bytes, NUL and non-ASCII included, read within the text and
// append whole commands only.
TEST(SVGPathData, ArbitraryBytesAreReadSafely)
{
    static const char kAlphabet[] = "MLHVCSQTAZmlhvcsqtaz0123456789.,+-eE \t\n#x\xc3\xa9";
    std::mt19937 random(7);
    std::uniform_int_distribution<int> lengthOf(0, 40);
    // Both ends are included. The top two values, the literal's terminator and one past it, become
    // NUL below, and the array is not indexed for them.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(kAlphabet)));
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(static_cast<size_t>(lengthOf(random)), ' ');
        for (char& byte : bytes) {
            const int index = pick(random);
            byte = index < static_cast<int>(sizeof(kAlphabet) - 1) ? kAlphabet[index] : '\0';
        }
        String text;
        // The explicit length keeps NUL bytes inside the text; a plain C string would end at the
        // first one.
        text.assign(bytes.data(), bytes.size());
        Path2D<float> path;
        path.pushBackSVGPath(text);
        // Each command uses up at least one byte of its own, a close letter or a digit, so "zz"
        // reaches the limit with two commands from two bytes. An empty text must give none.
        EXPECT_LE(path.getCommands()->getSize(), bytes.size());
    }
}

}  // namespace test_geometry_svg_path
