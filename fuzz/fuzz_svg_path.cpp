// SVG path data from arbitrary bytes into a float and a double path. Both
// read the same commands (the float one holds each number of the double one
// rounded to float); there are at most as many commands as bytes; and our
// own spelling of the double path's commands reads back as the same
// commands, their numbers within 1e-12 of their size. The text lies in a String's exactly sized buffer so that the
// sanitizer sees any read past it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_basics.h"
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/text/vek_string.h"

namespace {

using vek_fuzz::check;

// A command as its kind and its numbers: points as x, y and the anchors;
// the arc's radius, rotation and flags.
template <typename T>
std::vector<double> flatten(vek::Path2DCommand<T>* p_command)
{
    using namespace vek;
    std::vector<double> values{static_cast<double>(p_command->getCommandType())};
    auto add = [&values](const ExtVector2<T>& p_point) {
        values.insert(values.end(), {static_cast<double>(p_point.x), static_cast<double>(p_point.y),
                                     static_cast<double>(p_point.xAnchor), static_cast<double>(p_point.yAnchor)});
    };
    switch (p_command->getCommandType()) {
    case VEK_PATH2D_COMMAND_MOVE_TO:
        add(static_cast<MoveToPath2DCommand<T>*>(p_command)->position);
        break;
    case VEK_PATH2D_COMMAND_LINE_TO:
        add(static_cast<LineToPath2DCommand<T>*>(p_command)->position);
        break;
    case VEK_PATH2D_COMMAND_CURVE_TO: {
        CurveToPath2DCommand<T>* curve = static_cast<CurveToPath2DCommand<T>*>(p_command);
        add(curve->p1);
        add(curve->p2);
        add(curve->p3);
        break;
    }
    case VEK_PATH2D_COMMAND_SMOOTH: {
        SmoothPath2DCommand<T>* smooth = static_cast<SmoothPath2DCommand<T>*>(p_command);
        add(smooth->p2);
        add(smooth->p3);
        break;
    }
    case VEK_PATH2D_COMMAND_QUAD_CURVE_TO: {
        QuadCurveToPath2DCommand<T>* quad = static_cast<QuadCurveToPath2DCommand<T>*>(p_command);
        add(quad->p1);
        add(quad->p2);
        break;
    }
    case VEK_PATH2D_COMMAND_QUAD_SMOOTH:
        add(static_cast<QuadSmoothPath2DCommand<T>*>(p_command)->p2);
        break;
    case VEK_PATH2D_COMMAND_ARC: {
        ArcPath2DCommand<T>* arc = static_cast<ArcPath2DCommand<T>*>(p_command);
        values.insert(values.end(), {static_cast<double>(arc->radius.x), static_cast<double>(arc->radius.y),
                                     static_cast<double>(arc->rotation), arc->largeArc ? 1.0 : 0.0,
                                     arc->clockwise ? 1.0 : 0.0});
        add(arc->endArc);
        break;
    }
    case VEK_PATH2D_COMMAND_CLOSE:
        break;
    default:
        check(false);
    }
    return values;
}

template <typename T>
std::vector<std::vector<double>> flatten(vek::Path2D<T>& p_path)
{
    std::vector<std::vector<double>> result;
    for (vek::Path2DCommand<T>* command : *p_path.getCommands()) {
        result.push_back(flatten(command));
    }
    return result;
}

bool same(double p_a, double p_b) { return p_a == p_b || (std::isnan(p_a) && std::isnan(p_b)); }

std::string number(double p_value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof(buffer), "%.17g", p_value);
    return buffer;
}

// One letter per command; the anchors choose the letter: (0, 0) upper case,
// (5, 5) lower case, a LineTo (0, 5) is an H, (5, 0) a V.
std::string spell(const std::vector<std::vector<double>>& p_commands)
{
    std::string text;
    for (const std::vector<double>& command : p_commands) {
        const int kind = static_cast<int>(command[0]);
        if (kind == vek::VEK_PATH2D_COMMAND_CLOSE) {
            text += "Z ";
            continue;
        }
        // The anchors of the last point say whether the command is relative.
        bool relative = command[command.size() - 2] == 5;
        static const char kLetters[] = "?MLCSQTA";
        char letter = kLetters[kind];
        std::vector<double> numbers;
        if (kind == vek::VEK_PATH2D_COMMAND_LINE_TO && command[3] != command[4]) {
            letter = command[3] == 0 ? 'H' : 'V';
            relative = false;
            numbers.push_back(letter == 'H' ? command[1] : command[2]);
        } else if (kind == vek::VEK_PATH2D_COMMAND_ARC) {
            numbers.assign(command.begin() + 1, command.begin() + 6);
            numbers.push_back(command[6]);
            numbers.push_back(command[7]);
        } else {
            for (size_t at = 1; at < command.size(); at += 4) {
                numbers.push_back(command[at]);
                numbers.push_back(command[at + 1]);
            }
        }
        text += relative ? static_cast<char>(letter - 'A' + 'a') : letter;
        for (double value : numbers) {
            text += " " + number(value);
        }
        text += " ";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietLog s_log;
    vek::String text;
    text.assign(reinterpret_cast<const char*>(p_data), p_size);

    vek::Path2D<double> path;
    path.pushBackSVGPath(text);
    vek::Path2D<float> floatPath;
    floatPath.pushBackSVGPath(text);
    check(path.getCommands()->getSize() <= p_size);

    const std::vector<std::vector<double>> commands = flatten(path);
    const std::vector<std::vector<double>> floatCommands = flatten(floatPath);
    check(commands.size() == floatCommands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        check(commands[i].size() == floatCommands[i].size());
        for (size_t v = 0; v < commands[i].size(); ++v) {
            check(same(static_cast<float>(commands[i][v]), floatCommands[i][v]));
        }
    }

    // Only numbers of a moderate size read back (the number parser is not
    // correctly rounded, and the ends of the range may overflow or lose
    // their digits); they read back within 1e-12 of their size.
    for (const std::vector<double>& command : commands) {
        for (double value : command) {
            if (!std::isfinite(value) || std::fabs(value) > 1e300 || (value != 0 && std::fabs(value) < 1e-290)) {
                return 0;
            }
        }
    }
    const std::string spelled = spell(commands);
    vek::Path2D<double> again;
    again.pushBackSVGPath(vek::String(spelled.c_str()));
    const std::vector<std::vector<double>> read = flatten(again);
    check(read.size() == commands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        check(read[i].size() == commands[i].size());
        for (size_t v = 0; v < commands[i].size(); ++v) {
            check(std::fabs(read[i][v] - commands[i][v]) <= 1e-12 * std::fabs(commands[i][v]));
        }
    }
    return 0;
}
