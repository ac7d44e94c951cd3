// The geometry tests' start (core and geometry initialised, the log in a
// temporary directory) and path commands as short texts for tables.
#ifndef VEK_TEST_SHAPE_GENERATOR_H
#define VEK_TEST_SHAPE_GENERATOR_H

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "vek_core/vek_test_core_setup.h"
#include "vek_geometry/shapes/vek_shape_generator.h"
#include "vek_geometry/vek_geometry_initialize.h"

namespace vek_test {

// Without a log file (death tests) the log goes to the standard output.
class GeometrySetup : public CoreSetup {
public:
    explicit GeometrySetup(bool p_logToFile = true) : CoreSetup(true, p_logToFile)
    {
        get()->m_geometryInitialize = &vek::geometryInitialize;
        EXPECT_EQ(get()->geometryInitialize(), 1);
    }
};

// Rounded to 4 decimals, without trailing zeros; "0" near zero.
inline std::string numberText(double p_value)
{
    if (std::isnan(p_value)) {
        return "nan";
    }
    if (std::fabs(p_value) < 5e-5) {
        return "0";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", p_value);
    std::string text = buffer;
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

template <typename T>
std::string pointText(const vek::Vector2<T>& p_point)
{
    return numberText(p_point.x) + "," + numberText(p_point.y);
}

// "x,y|xAnchor,yAnchor".
template <typename T>
std::string pointText(const vek::ExtVector2<T>& p_point)
{
    return pointText(p_point.getVector()) + "|" + std::to_string(p_point.xAnchor) + "," +
           std::to_string(p_point.yAnchor);
}

// "M(p)", "L(p)", "C(p1;p2;p3)", "S(p2;p3)", "Q(p1;p2)", "T(p2)",
// "A(rx,ry rot large cw;end)", "Z"; "?" for the base command.
template <typename T>
std::string commandText(const vek::Path2DCommand<T>& p_command)
{
    using namespace vek;
    switch (p_command.getCommandType()) {
    case VEK_PATH2D_COMMAND_MOVE_TO:
        return "M(" + pointText(static_cast<const MoveToPath2DCommand<T>&>(p_command).position) + ")";
    case VEK_PATH2D_COMMAND_LINE_TO:
        return "L(" + pointText(static_cast<const LineToPath2DCommand<T>&>(p_command).position) + ")";
    case VEK_PATH2D_COMMAND_CURVE_TO: {
        const CurveToPath2DCommand<T>& c = static_cast<const CurveToPath2DCommand<T>&>(p_command);
        return "C(" + pointText(c.p1) + ";" + pointText(c.p2) + ";" + pointText(c.p3) + ")";
    }
    case VEK_PATH2D_COMMAND_ARC: {
        const ArcPath2DCommand<T>& a = static_cast<const ArcPath2DCommand<T>&>(p_command);
        return "A(" + pointText(a.radius) + " " + numberText(a.rotation) + " " + std::to_string(a.largeArc) + " " +
               std::to_string(a.clockwise) + ";" + pointText(a.endArc) + ")";
    }
    case VEK_PATH2D_COMMAND_CLOSE:
        return "Z";
    default:
        return "?";
    }
}

template <typename T>
std::vector<std::string> commandTexts(const vek::Path2D<T>& p_path)
{
    std::vector<std::string> texts;
    for (auto it = p_path.getCommands()->begin(); it != p_path.getCommands()->end(); ++it) {
        texts.push_back(commandText(**it));
    }
    return texts;
}

template <typename T>
vek::ExtVector2<T> extPoint(double p_x, double p_y, uint8_t p_xAnchor = 0, uint8_t p_yAnchor = 0)
{
    return vek::ExtVector2<T>(vek::Vector2<T>(static_cast<T>(p_x), static_cast<T>(p_y)), p_xAnchor, p_yAnchor);
}

// Polygons of one test and the list that hands them to the generator; the
// polygons go with the set.
template <typename T>
class PolygonSet {
public:
    PolygonSet() {}
    ~PolygonSet()
    {
        for (auto it = m_list.begin(); it != m_list.end(); ++it) {
            (*it)->release();
        }
    }
    PolygonSet(const PolygonSet&) = delete;
    PolygonSet& operator=(const PolygonSet&) = delete;

    vek::Polygon2D<T>& add(const std::vector<std::array<double, 2>>& p_points)
    {
        vek::Polygon2D<T>* polygon = new vek::Polygon2D<T>();
        for (const std::array<double, 2>& point : p_points) {
            polygon->points.pushBack(vek::Vector2<T>(static_cast<T>(point[0]), static_cast<T>(point[1])));
        }
        m_list.pushBack(polygon);
        return *polygon;
    }

    const vek::List<vek::Polygon2D<T>*>& list() const { return m_list; }

private:
    vek::List<vek::Polygon2D<T>*> m_list;
};

}  // namespace vek_test

#endif
