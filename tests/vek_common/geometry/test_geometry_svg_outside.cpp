// SVG path data checked against outside readers: our commands, resolved to
// absolute segments here, against svg.path's and svgelements' segments of
// the same texts; then rsvg-convert renders each text and our absolute
// re-emission of it, which must give the same pixels.
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_test_svg_path_texts.h"
#include "vek_test_built_files.h"
#include "vek_test_temporary_trees.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace test_geometry_svg_outside {

namespace {

using namespace vek;
using namespace vek_test;

const char* const kPython = "/usr/bin/python3";
const int kSkipStatus = 77;

// A resolved coordinate and a bound of its error from the rounding of the
// numbers it was built from (0 for double).
struct Coordinate {
    double m_value;
    double m_error;
};

// One absolute segment in the outside readers' layout: M x y; L and Z
// sx sy ex ey; C sx sy c1x c1y c2x c2y ex ey; Q sx sy cx cy ex ey;
// A sx sy rx ry rotation large sweep ex ey.
struct Segment {
    char m_kind;
    std::vector<Coordinate> m_values;
};

// Our commands to absolute segments: anchor 5 adds the coordinate of the
// point where the command starts, close returns to the subpath start, the
// smooth commands reflect the previous control point of their kind.
template <typename T>
class Resolver {
public:
    // p_acrossDegrees: S after Q or T and T after C or S reflect the
    // previous curve's last control point too (svgelements does).
    explicit Resolver(bool p_acrossDegrees = false) : m_acrossDegrees(p_acrossDegrees) {}

    std::vector<Segment> resolve(Path2D<T>& p_path)
    {
        std::vector<Segment> segments;
        uint32_t previousKind = 0;
        for (Path2DCommand<T>* command : *p_path.getCommands()) {
            const uint32_t kind = command->getCommandType();
            switch (kind) {
            case VEK_PATH2D_COMMAND_MOVE_TO:
                m_current = point(static_cast<MoveToPath2DCommand<T>*>(command)->position);
                m_start = m_current;
                segments.push_back({'M', {m_current.m_x, m_current.m_y}});
                break;
            case VEK_PATH2D_COMMAND_LINE_TO:
                segments.push_back(line('L', point(static_cast<LineToPath2DCommand<T>*>(command)->position)));
                break;
            case VEK_PATH2D_COMMAND_CURVE_TO: {
                CurveToPath2DCommand<T>* curve = static_cast<CurveToPath2DCommand<T>*>(command);
                segments.push_back(cubic(point(curve->p1), point(curve->p2), point(curve->p3)));
                break;
            }
            case VEK_PATH2D_COMMAND_SMOOTH: {
                SmoothPath2DCommand<T>* smooth = static_cast<SmoothPath2DCommand<T>*>(command);
                const bool reflect = previousKind == VEK_PATH2D_COMMAND_CURVE_TO ||
                                     previousKind == VEK_PATH2D_COMMAND_SMOOTH ||
                                     (m_acrossDegrees && isQuadratic(previousKind));
                segments.push_back(cubic(reflect ? reflection() : m_current, point(smooth->p2), point(smooth->p3)));
                break;
            }
            case VEK_PATH2D_COMMAND_QUAD_CURVE_TO: {
                QuadCurveToPath2DCommand<T>* quad = static_cast<QuadCurveToPath2DCommand<T>*>(command);
                segments.push_back(quadratic(point(quad->p1), point(quad->p2)));
                break;
            }
            case VEK_PATH2D_COMMAND_QUAD_SMOOTH: {
                const bool reflect = isQuadratic(previousKind) ||
                                     (m_acrossDegrees && (previousKind == VEK_PATH2D_COMMAND_CURVE_TO ||
                                                          previousKind == VEK_PATH2D_COMMAND_SMOOTH));
                segments.push_back(quadratic(reflect ? reflection() : m_current,
                                             point(static_cast<QuadSmoothPath2DCommand<T>*>(command)->p2)));
                break;
            }
            case VEK_PATH2D_COMMAND_ARC: {
                ArcPath2DCommand<T>* arc = static_cast<ArcPath2DCommand<T>*>(command);
                const Point end = point(arc->endArc);
                segments.push_back({'A',
                                    {m_current.m_x, m_current.m_y, number(arc->radius.x), number(arc->radius.y),
                                     number(arc->rotation), {arc->largeArc ? 1.0 : 0.0, 0},
                                     {arc->clockwise ? 1.0 : 0.0, 0}, end.m_x, end.m_y}});
                m_current = end;
                break;
            }
            case VEK_PATH2D_COMMAND_CLOSE:
                segments.push_back(line('Z', m_start));
                break;
            default:
                ADD_FAILURE() << "a command of kind " << kind;
                break;
            }
            previousKind = kind;
        }
        return segments;
    }

private:
    struct Point {
        Coordinate m_x;
        Coordinate m_y;
    };

    bool m_acrossDegrees;
    Point m_current{{0, 0}, {0, 0}};
    Point m_start{{0, 0}, {0, 0}};
    Point m_control{{0, 0}, {0, 0}};

    static bool isQuadratic(uint32_t p_kind)
    {
        return p_kind == VEK_PATH2D_COMMAND_QUAD_CURVE_TO || p_kind == VEK_PATH2D_COMMAND_QUAD_SMOOTH;
    }
    // A float number is within half a unit of its last place of the text.
    static Coordinate number(T p_value)
    {
        const double value = static_cast<double>(p_value);
        return {value, sizeof(T) == sizeof(float) ? std::fabs(value) * std::ldexp(1.0, -23) : 0.0};
    }
    Coordinate coordinate(T p_value, uint8_t p_anchor, const Coordinate& p_start)
    {
        const Coordinate plain = number(p_value);
        if (p_anchor == 0) {
            return plain;
        }
        EXPECT_EQ(p_anchor, 5);
        return {p_start.m_value + plain.m_value, p_start.m_error + plain.m_error};
    }
    Point point(const ExtVector2<T>& p_point)
    {
        return {coordinate(p_point.x, p_point.xAnchor, m_current.m_x),
                coordinate(p_point.y, p_point.yAnchor, m_current.m_y)};
    }
    static Coordinate reflect(const Coordinate& p_about, const Coordinate& p_control)
    {
        return {2 * p_about.m_value - p_control.m_value, 2 * p_about.m_error + p_control.m_error};
    }
    Point reflection() const
    {
        return {reflect(m_current.m_x, m_control.m_x), reflect(m_current.m_y, m_control.m_y)};
    }
    Segment line(char p_kind, const Point& p_end)
    {
        Segment segment{p_kind, {m_current.m_x, m_current.m_y, p_end.m_x, p_end.m_y}};
        m_current = p_end;
        return segment;
    }
    Segment cubic(const Point& p_c1, const Point& p_c2, const Point& p_end)
    {
        Segment segment{'C', {m_current.m_x, m_current.m_y, p_c1.m_x, p_c1.m_y, p_c2.m_x, p_c2.m_y, p_end.m_x,
                              p_end.m_y}};
        m_control = p_c2;
        m_current = p_end;
        return segment;
    }
    Segment quadratic(const Point& p_control, const Point& p_end)
    {
        Segment segment{'Q', {m_current.m_x, m_current.m_y, p_control.m_x, p_control.m_y, p_end.m_x, p_end.m_y}};
        m_control = p_control;
        m_current = p_end;
        return segment;
    }
};

template <typename T>
std::vector<Segment> resolve(const std::string& p_text, bool p_acrossDegrees = false)
{
    Path2D<T> path;
    path.pushBackSVGPath(String(p_text.c_str()));
    return Resolver<T>(p_acrossDegrees).resolve(path);
}

// An outside segment: its kind and numbers, or kind 'e' for a rejected text.
struct OutsideSegment {
    char m_kind;
    std::vector<double> m_values;
    std::string m_line;
};

// Per reader ('P' svg.path, 'E' svgelements), per text: its segments.
typedef std::map<char, std::map<size_t, std::vector<OutsideSegment>>> OutsideSegments;

using vek_test::TemporaryDirectory;

// The script beside the test program; its output and exit status.
bool runScript(const std::string& p_arguments, std::string& p_output, int& p_status)
{
    if (access(kPython, X_OK) != 0) {
        p_output = std::string("skip: ") + kPython + " cannot be run";
        p_status = kSkipStatus;
        return true;
    }
    const std::string command = std::string(kPython) + " '" + getBuiltFile(VEK_TEST_SVG_OUTSIDE_SCRIPT) + "' " +
                                p_arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        p_output.append(buffer, count);
    }
    const int status = pclose(pipe);
    p_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

OutsideSegments parseOutside(const std::string& p_output)
{
    OutsideSegments result;
    std::istringstream lines(p_output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        char reader = 0;
        size_t index = 0;
        std::string kind;
        // Other lines (warnings of the readers) are not segments.
        if (!(fields >> reader >> index >> kind) || (reader != 'P' && reader != 'E')) {
            continue;
        }
        OutsideSegment segment{kind == "error" ? 'e' : kind[0], {}, line};
        double value;
        while (segment.m_kind != 'e' && fields >> value) {
            segment.m_values.push_back(value);
        }
        result[reader][index].push_back(segment);
    }
    return result;
}

std::string describe(const std::vector<Segment>& p_segments)
{
    std::ostringstream text;
    text.precision(17);
    for (const Segment& segment : p_segments) {
        text << "\n  " << segment.m_kind;
        for (const Coordinate& value : segment.m_values) {
            text << ' ' << value.m_value;
        }
    }
    return text.str();
}

std::string describe(const std::vector<OutsideSegment>& p_segments)
{
    std::string text;
    for (const OutsideSegment& segment : p_segments) {
        text += "\n  " + segment.m_line;
    }
    return text;
}

bool near(const Coordinate& p_ours, double p_theirs, double p_tolerance)
{
    return std::fabs(p_ours.m_value - p_theirs) <= p_tolerance + p_ours.m_error;
}

bool sameValues(const Segment& p_ours, const OutsideSegment& p_theirs, double p_tolerance)
{
    if (p_ours.m_values.size() != p_theirs.m_values.size()) {
        return false;
    }
    for (size_t v = 0; v < p_ours.m_values.size(); ++v) {
        if (!near(p_ours.m_values[v], p_theirs.m_values[v], p_tolerance)) {
            return false;
        }
    }
    return true;
}

// svg.path: every number of every segment.
bool sameAsSvgPath(const std::vector<Segment>& p_ours, const std::vector<OutsideSegment>& p_theirs,
                   double p_tolerance)
{
    if (p_ours.size() != p_theirs.size()) {
        return false;
    }
    for (size_t i = 0; i < p_ours.size(); ++i) {
        const Segment& ours = p_ours[i];
        const OutsideSegment& theirs = p_theirs[i];
        if (ours.m_kind != theirs.m_kind || !sameValues(ours, theirs, p_tolerance)) {
            return false;
        }
    }
    return true;
}

// svgelements keeps an arc as its end points and centre parametrisation:
// the end points must match, and the sign and size of its sweep angle must
// agree with the flags when the arc is a proper one.
bool sameAsSvgElements(const std::vector<Segment>& p_ours, const std::vector<OutsideSegment>& p_theirs,
                       double p_tolerance)
{
    if (p_ours.size() != p_theirs.size()) {
        return false;
    }
    for (size_t i = 0; i < p_ours.size(); ++i) {
        const Segment& ours = p_ours[i];
        const OutsideSegment& theirs = p_theirs[i];
        if (ours.m_kind != theirs.m_kind) {
            return false;
        }
        if (ours.m_kind != 'A') {
            if (!sameValues(ours, theirs, p_tolerance)) {
                return false;
            }
            continue;
        }
        if (theirs.m_values.size() != 5) {
            return false;
        }
        const size_t mine[4] = {0, 1, 7, 8};
        for (size_t v = 0; v < 4; ++v) {
            if (!near(ours.m_values[mine[v]], theirs.m_values[v], p_tolerance)) {
                return false;
            }
        }
        // A half ellipse (radii grown to fit) has no larger arc.
        const double sweep = theirs.m_values[4];
        const bool proper = ours.m_values[2].m_value > 0 && ours.m_values[3].m_value > 0 && std::fabs(sweep) > 1e-6;
        const bool large = ours.m_values[5].m_value == 1;
        if (proper && ((sweep > 0) != (ours.m_values[6].m_value == 1) ||
                       (std::fabs(std::fabs(sweep) - M_PI) > 1e-6 && (std::fabs(sweep) > M_PI) != large))) {
            return false;
        }
    }
    return true;
}

// The texts: the icon texts of the GUI's item visuals, spellings that the
// generator does not write (signs, whitespace, implicit line-tos, smooth
// curves after curves of the other degree, a close between relative
// commands, degenerate arcs), and seeded generated paths that SVG itself
// accepts, in each spelling. p_decimals adds paths with decimals that are
// not exact in binary. (svg.path takes no form feed as whitespace.)
std::vector<std::string> outsideTexts(bool p_decimals)
{
    std::vector<std::string> texts = {
        "M 1 1 H 9 V 9 H 1 Z   M 2 2 V 8 H 8 V 2 Z",
        "M 0 5 Q 5 -1 10 5 Q 5 11 0 5 Z M 1.5 5 Q 5 9 8.5 5 Q 5 1 1.5 5 Z M 5 3 A 2 2 0 1 1 5 7 A 2 2 0 1 1 5 3 Z",
        "M+10+20L\t30\r\n40 50,60",
        "M1e+2-1E+1l.5.5.5.5",
        "M0,0a10,10,0,1,1,20,0a10 10 0 0020 0",
        "M 1 2 h 3 4 v 5 6 H 1 2 V 3 4 z m 1 1 z l 2 2",
        "M 0 0 C 1 2 3 4 5 6 S 7 8 9 10 T 11 12 Q 1 2 3 4 T 5 6 T 7 8 S 1 1 2 2",
        "M0 0 10 10 20 0 m 5 5 10 10 z m 1 1 l 2 2 Z t 3 3 s 1 1 2 2",
        "M 5 5 A 0 3 0 0 1 10 10 A 3 3 0 1 0 10 10 a 1 1 30 0 1 -0 0",
        "M-0-0-.5-0.25e1",
    };
    std::mt19937 random(20261218);
    GeneratorOptions options;
    options.m_startWithMove = true;
    options.m_unsignedRadii = true;
    for (int round = 0; round < 300; ++round) {
        // A third of the paths with decimals that float rounds.
        options.m_decimals = round % 3 == 2;
        const std::vector<GeneratedCommand> commands = generate(random, options);
        if (options.m_decimals && !p_decimals) {
            continue;
        }
        for (Spelling spelling : {SPACED, COMMAS, COMPACT}) {
            texts.push_back(spell(commands, spelling));
        }
    }
    return texts;
}

bool writeFile(const std::string& p_path, const std::string& p_content)
{
    std::ofstream file(p_path, std::ios::binary);
    file << p_content;
    return static_cast<bool>(file);
}

// Starts the script; a skip status skips the test with the script's reason.
#define VEK_RUN_OUTSIDE_SCRIPT(arguments, output)                                                   \
    do {                                                                                            \
        int status_ = 0;                                                                            \
        ASSERT_TRUE(runScript(arguments, output, status_)) << "cannot start " << kPython;           \
        if (status_ == kSkipStatus) {                                                               \
            GTEST_SKIP() << output;                                                                 \
        }                                                                                           \
        ASSERT_EQ(status_, 0) << output;                                                            \
    } while (0)

}  // namespace

TEST(SVGPathOutside, SegmentsMatchSvgPathAndSvgElements)
{
    const std::vector<std::string> texts = outsideTexts(true);
    TemporaryDirectory directory("vek_svg");
    ASSERT_TRUE(directory.made());
    std::string all;
    for (const std::string& text : texts) {
        all += text + '\0';
    }
    const std::string file = directory.directory() + "texts.txt";
    ASSERT_TRUE(writeFile(file, all));
    std::string output;
    VEK_RUN_OUTSIDE_SCRIPT("segments '" + file + "'", output);
    OutsideSegments outside = parseOutside(output);

    for (size_t index = 0; index < texts.size(); ++index) {
        SCOPED_TRACE(texts[index]);
        const std::vector<Segment> ours = resolve<double>(texts[index]);
        const std::vector<Segment> oursFloat = resolve<float>(texts[index]);
        // svgelements reflects the control point of a curve of the other
        // degree too (S after Q, T after C), where SVG, svg.path and
        // rsvg-convert take the start point: it is compared under its rule.
        const std::vector<Segment> oursAcross = resolve<double>(texts[index], true);
        const std::vector<Segment> oursFloatAcross = resolve<float>(texts[index], true);
        const std::vector<OutsideSegment>& svgPath = outside['P'][index];
        const std::vector<OutsideSegment>& svgElements = outside['E'][index];
        EXPECT_TRUE(sameAsSvgPath(ours, svgPath, 1e-9)) << "ours:" << describe(ours) << "\nsvg.path:"
                                                       << describe(svgPath);
        EXPECT_TRUE(sameAsSvgElements(oursAcross, svgElements, 1e-9))
            << "ours:" << describe(oursAcross) << "\nsvgelements:" << describe(svgElements);
        // Float: within the rounding of the numbers each value comes from.
        EXPECT_TRUE(sameAsSvgPath(oursFloat, svgPath, 1e-9)) << "ours (float):" << describe(oursFloat)
                                                            << "\nsvg.path:" << describe(svgPath);
        EXPECT_TRUE(sameAsSvgElements(oursFloatAcross, svgElements, 1e-9))
            << "ours (float):" << describe(oursFloatAcross) << "\nsvgelements:" << describe(svgElements);
    }
}

namespace {

std::string format(double p_value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof(buffer), "%.17g", p_value);
    return buffer;
}

// Our absolute re-emission: every segment with its resolved points, the
// smooth ones as full curves.
std::string emit(const std::vector<Segment>& p_segments)
{
    std::string text;
    for (const Segment& segment : p_segments) {
        // The start point is implied; the arc's own numbers follow it.
        const size_t first = segment.m_kind == 'M' || segment.m_kind == 'Z' ? 0 : 2;
        text += segment.m_kind;
        if (segment.m_kind != 'Z') {
            for (size_t v = first; v < segment.m_values.size(); ++v) {
                text += ' ' + format(segment.m_values[v].m_value);
            }
        }
        text += ' ';
    }
    return text;
}

// The points of the segments (not the arc's radii, rotation or flags).
void bounds(const std::vector<Segment>& p_segments, double& p_minX, double& p_minY, double& p_maxX, double& p_maxY)
{
    p_minX = p_minY = 0;
    p_maxX = p_maxY = 1;
    bool first = true;
    for (const Segment& segment : p_segments) {
        std::vector<size_t> xs;
        if (segment.m_kind == 'A') {
            xs = {0, 7};
        } else {
            for (size_t v = 0; v + 1 < segment.m_values.size(); v += 2) {
                xs.push_back(v);
            }
        }
        for (size_t v : xs) {
            const double x = segment.m_values[v].m_value;
            const double y = segment.m_values[v + 1].m_value;
            p_minX = first ? x : std::min(p_minX, x);
            p_maxX = first ? x : std::max(p_maxX, x);
            p_minY = first ? y : std::min(p_minY, y);
            p_maxY = first ? y : std::max(p_maxY, y);
            first = false;
        }
    }
}

const int kCell = 40;
const int kColumns = 25;

// A grid of one cell per path, each drawn filled and stroked into a view of
// the resolved path's points.
std::string gridFile(const std::vector<std::string>& p_paths, const std::vector<std::vector<Segment>>& p_segments)
{
    const int rows = static_cast<int>((p_paths.size() + kColumns - 1) / kColumns);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kColumns * kCell) +
                      "\" height=\"" + std::to_string(rows * kCell) + "\">\n<rect width=\"100%\" height=\"100%\" " +
                      "fill=\"white\"/>\n";
    for (size_t i = 0; i < p_paths.size(); ++i) {
        double minX, minY, maxX, maxY;
        bounds(p_segments[i], minX, minY, maxX, maxY);
        const double size = std::max(std::max(maxX - minX, maxY - minY), 1.0) * 1.1;
        svg += "<svg x=\"" + std::to_string((i % kColumns) * kCell) + "\" y=\"" +
               std::to_string((i / kColumns) * kCell) + "\" width=\"" + std::to_string(kCell) + "\" height=\"" +
               std::to_string(kCell) + "\" viewBox=\"" + format(minX - size * 0.05) + " " +
               format(minY - size * 0.05) + " " + format(size) + " " + format(size) + "\">" +
               "<path fill=\"#3050c0\" fill-opacity=\"0.7\" stroke=\"black\" stroke-width=\"" + format(size / 60) +
               "\" d=\"" + p_paths[i] + "\"/></svg>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace

// Only texts whose numbers are exact in binary: the number parser is not
// correctly rounded ("0.410" reads one unit of the last place above 0.41),
// and such a unit can change the pixels of a thin arc.
TEST(SVGPathOutside, RsvgRendersTextsAndOurReEmissionAlike)
{
    const std::vector<std::string> texts = outsideTexts(false);
    std::vector<std::vector<Segment>> segments;
    std::vector<std::string> emitted;
    for (const std::string& text : texts) {
        segments.push_back(resolve<double>(text));
        emitted.push_back(emit(segments.back()));
    }
    TemporaryDirectory directory("vek_svg");
    ASSERT_TRUE(directory.made());
    const std::string original = directory.directory() + "original.svg";
    const std::string ours = directory.directory() + "ours.svg";
    ASSERT_TRUE(writeFile(original, gridFile(texts, segments)));
    ASSERT_TRUE(writeFile(ours, gridFile(emitted, segments)));
    std::string output;
    VEK_RUN_OUTSIDE_SCRIPT("render '" + original + "' '" + ours + "' " + std::to_string(kCell), output);
    ASSERT_NE(output.find("done"), std::string::npos) << output;
    std::istringstream lines(output);
    std::string word;
    size_t cell = 0;
    while (lines >> word) {
        if (word == "cell" && lines >> cell) {
            ASSERT_LT(cell, texts.size());
            ADD_FAILURE() << "rsvg-convert draws differently:\n  text:    " << texts[cell] << "\n  ours:    "
                          << emitted[cell];
        } else if (word == "size") {
            ADD_FAILURE() << output;
        }
    }
}

}  // namespace test_geometry_svg_outside
