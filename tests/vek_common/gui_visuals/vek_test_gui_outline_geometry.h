// Reading GUI outlines back in tests: their commands as plain rows, the area
// they enclose once flattened, and checks that every cubic follows the
// circle or ellipse quarter it stands for.
#ifndef VEK_TEST_GUI_OUTLINE_GEOMETRY_H
#define VEK_TEST_GUI_OUTLINE_GEOMETRY_H

#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/gui_visuals/vek_gui_path_flattening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vek_test_gui_outlines {

// One command with its points resolved as absolute (anchors must be 0).
struct CommandRow {
    uint32_t kind;
    uint32_t pointCount;
    double x[3];
    double y[3];
};

inline void addCommandPoint(CommandRow& p_row, const vek::ExtVector2<float>& p_point)
{
    EXPECT_EQ(p_point.xAnchor, 0);
    EXPECT_EQ(p_point.yAnchor, 0);
    p_row.x[p_row.pointCount] = p_point.x;
    p_row.y[p_row.pointCount] = p_point.y;
    ++p_row.pointCount;
}

inline std::vector<CommandRow> listCommands(const vek::Path2D<float>& p_path)
{
    std::vector<CommandRow> rows;
    for (const vek::Path2DCommand<float>* command : *p_path.getCommands()) {
        CommandRow row{command->getCommandType(), 0, {0, 0, 0}, {0, 0, 0}};
        if (const auto* move = dynamic_cast<const vek::MoveToPath2DCommand<float>*>(command)) {
            addCommandPoint(row, move->position);
        } else if (const auto* line = dynamic_cast<const vek::LineToPath2DCommand<float>*>(command)) {
            addCommandPoint(row, line->position);
        } else if (const auto* cubic = dynamic_cast<const vek::CurveToPath2DCommand<float>*>(command)) {
            addCommandPoint(row, cubic->p1);
            addCommandPoint(row, cubic->p2);
            addCommandPoint(row, cubic->p3);
        }
        rows.push_back(row);
    }
    return rows;
}

inline uint32_t countKind(const std::vector<CommandRow>& p_rows, uint32_t p_kind)
{
    uint32_t count = 0;
    for (const CommandRow& row : p_rows) {
        count += row.kind == p_kind ? 1 : 0;
    }
    return count;
}

// The polygon outline of p_path flattened at p_tolerance (no transform):
// the summed shoelace area of its subpaths, positive when clockwise on
// screen, and the bounds of its vertices. False when it cannot be flattened
// or holds anything but closed subpaths of lines.
struct FlattenedOutline {
    bool ok;
    double area;
    uint32_t subpaths;
    double minX, minY, maxX, maxY;
};

inline FlattenedOutline flattenOutline(const vek::Path2D<float>& p_path, float p_tolerance)
{
    FlattenedOutline result{false, 0, 0, 1e30, 1e30, -1e30, -1e30};
    vek::Path2D<float>* flat =
        vek_flattenPath2D(&p_path, vek::Rect<float>(0, 0, 0, 0), vek::Matrix3x3<float>(), p_tolerance);
    if (flat == nullptr) {
        return result;
    }
    const std::vector<CommandRow> rows = listCommands(*flat);
    flat->release();
    std::vector<CommandRow> subpath;
    bool ok = true;
    for (const CommandRow& row : rows) {
        if (row.kind == vek::VEK_PATH2D_COMMAND_MOVE_TO) {
            ok = ok && subpath.empty();
            subpath.assign(1, row);
        } else if (row.kind == vek::VEK_PATH2D_COMMAND_LINE_TO) {
            ok = ok && !subpath.empty();
            subpath.push_back(row);
        } else if (row.kind == vek::VEK_PATH2D_COMMAND_CLOSE && !subpath.empty()) {
            for (size_t k = 0; k < subpath.size(); ++k) {
                const CommandRow& a = subpath[k];
                const CommandRow& b = subpath[(k + 1) % subpath.size()];
                result.area += 0.5 * (a.x[0] * b.y[0] - b.x[0] * a.y[0]);
                result.minX = std::min(result.minX, a.x[0]);
                result.minY = std::min(result.minY, a.y[0]);
                result.maxX = std::max(result.maxX, a.x[0]);
                result.maxY = std::max(result.maxY, a.y[0]);
            }
            ++result.subpaths;
            subpath.clear();
        } else {
            ok = false;
        }
    }
    result.ok = ok && subpath.empty();
    return result;
}

// A quarter of an ellipse (a circle when rx = ry) a corner or flare follows.
struct Arc {
    double cx, cy, rx, ry;
};

// Area a box of p_w x p_h loses at a corner of radius vector (rx, ry).
inline double cornerCut(double p_rx, double p_ry)
{
    return (1.0 - M_PI / 4.0) * p_rx * p_ry;
}

// How far a flattened area may stray from the exact one: a cubic quarter
// circle encloses about 2.2e-4 more than its quarter disc, flattening at
// 0.001 a little less; the slack allows 3e-4 of every listed quarter.
inline double areaSlack(const std::vector<Arc>& p_arcs)
{
    double slack = 0.01;
    for (const Arc& arc : p_arcs) {
        slack += 3e-4 * (M_PI / 4.0) * arc.rx * arc.ry;
    }
    return slack;
}

// Largest relative radial error of the cubic p0..p3 against p_arc, sampled.
inline double arcError(const double* p_x, const double* p_y, const Arc& p_arc)
{
    double worst = 0;
    for (uint32_t k = 0; k <= 64; ++k) {
        const double t = k / 64.0;
        const double s = 1 - t;
        const double x = s * s * s * p_x[0] + 3 * s * s * t * p_x[1] + 3 * s * t * t * p_x[2] + t * t * t * p_x[3];
        const double y = s * s * s * p_y[0] + 3 * s * s * t * p_y[1] + 3 * s * t * t * p_y[2] + t * t * t * p_y[3];
        const double dx = (x - p_arc.cx) / p_arc.rx;
        const double dy = (y - p_arc.cy) / p_arc.ry;
        worst = std::max(worst, std::fabs(std::sqrt(dx * dx + dy * dy) - 1.0));
    }
    return worst;
}

// Every cubic of p_path follows one of p_arcs within p_relative (a cubic of
// radius 0, all four points equal, follows none and passes); the count of
// cubics goes to p_cubics.
inline ::testing::AssertionResult cubicsFollowArcs(const vek::Path2D<float>& p_path, const std::vector<Arc>& p_arcs,
                                                   double p_relative, uint32_t& p_cubics)
{
    p_cubics = 0;
    const std::vector<CommandRow> rows = listCommands(p_path);
    double currentX = 0;
    double currentY = 0;
    for (size_t index = 0; index < rows.size(); ++index) {
        const CommandRow& row = rows[index];
        if (row.kind == vek::VEK_PATH2D_COMMAND_CURVE_TO) {
            const double x[4] = {currentX, row.x[0], row.x[1], row.x[2]};
            const double y[4] = {currentY, row.y[0], row.y[1], row.y[2]};
            ++p_cubics;
            if (x[0] == x[1] && x[1] == x[2] && x[2] == x[3] && y[0] == y[1] && y[1] == y[2] && y[2] == y[3]) {
                continue;
            }
            double best = 1e30;
            for (const Arc& arc : p_arcs) {
                best = std::min(best, arcError(x, y, arc));
            }
            if (!(best < p_relative)) {
                return ::testing::AssertionFailure() << "cubic " << index << " from (" << x[0] << ", " << y[0]
                                                     << ") to (" << x[3] << ", " << y[3]
                                                     << ") misses every arc; nearest relative error " << best;
            }
        }
        if (row.pointCount > 0) {
            currentX = row.x[row.pointCount - 1];
            currentY = row.y[row.pointCount - 1];
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vek_test_gui_outlines

#endif
