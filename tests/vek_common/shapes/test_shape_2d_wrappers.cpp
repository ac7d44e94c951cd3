// The wrappers of the 2D drawing elements (the shape element and its seven
// kinds, the line, rect, client-area, framed-rect, text and docking layout
// elements) over recording doubles put into their project factory entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/elements/vek_test_element_doubles.h"
#include "vek_common/shapes/vek_test_shape_2d_doubles.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

namespace test_shape_2d_wrappers {

using namespace vek;
using namespace vek_test;
using namespace vek_test_elements;
using namespace vek_test_shapes;

namespace {

#define VEK_TEST_2D_INTERFACES(X)                        \
    X(ShapeElement2D, SHAPE_ELEMENT_2D)                  \
    X(RectangleElement2D, RECTANGLE_ELEMENT_2D)          \
    X(CircleElement2D, CIRCLE_ELEMENT_2D)                \
    X(EllipseElement2D, ELLIPSE_ELEMENT_2D)              \
    X(ArcElement2D, ARC_ELEMENT_2D)                      \
    X(SplineElement2D, SPLINE_ELEMENT_2D)                \
    X(PathElement2D, PATH_ELEMENT_2D)                    \
    X(GraphElement2D, GRAPH_ELEMENT_2D)                  \
    X(LineElement2D, LINE_ELEMENT_2D)                    \
    X(RectElement2D, RECT_ELEMENT_2D)                    \
    X(ClientAreaElement2D, CLIENT_AREA_ELEMENT_2D)       \
    X(FramedRectElement2D, FRAMED_RECT_ELEMENT_2D)       \
    X(TextElement2D, TEXT_ELEMENT_2D)                    \
    X(DockingLayoutElement2D, DOCKING_LAYOUT_ELEMENT_2D)

// One wrapper instance: its name, its entry, its own level's private-part
// accessor, the forwarding check over its double, and its factory case.
struct WrapperRow {
    std::string m_name;
    uint32_t m_slot;
    std::string m_accessor;
    void (*m_check)(const char*, uint32_t, const std::string&);
    FactoryFunction m_createDouble;
    IObject* (*m_create)();
    bool (*m_isEntryDouble)(IObject*);
};

#define VEK_TEST_WRAPPER_ROW(p_stem, p_type, p_slot)                                                   \
    {"W" #p_stem "<" #p_type ">",                                                                      \
     p_slot,                                                                                           \
     "get" #p_stem "Reserved",                                                                         \
     &checkWrapper<W##p_stem<p_type>, I##p_stem<p_type>, Recording##p_stem<p_type>>,                   \
     reinterpret_cast<FactoryFunction>(&createDouble<Recording##p_stem<p_type>, I##p_stem<p_type>>),   \
     []() -> IObject* { return vek_createObject<I##p_stem<p_type>>(); },                               \
     [](IObject* p_object) { return dynamic_cast<Recording##p_stem<p_type>*>(p_object) != nullptr; }},
#define VEK_TEST_WRAPPER_ROWS(p_stem, p_upper)                                \
    VEK_TEST_WRAPPER_ROW(p_stem, float, VEK_PROJECT_SLOT_##p_upper##_FLOAT)   \
    VEK_TEST_WRAPPER_ROW(p_stem, double, VEK_PROJECT_SLOT_##p_upper##_DOUBLE)

const std::vector<WrapperRow>& wrapperRows()
{
    static const std::vector<WrapperRow> s_rows = {VEK_TEST_2D_INTERFACES(VEK_TEST_WRAPPER_ROWS)};
    return s_rows;
}

#undef VEK_TEST_WRAPPER_ROWS
#undef VEK_TEST_WRAPPER_ROW

}  // namespace

// Every operation of each wrapper (its own, the redeclared ones and those of
// its bases) reaches the implementation with the caller's arguments and
// hands its result back as it came; the step members reach the part of the
// wrapper's own level.
TEST(Shape2DWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    LoggingApplicationData data;
    ASSERT_EQ(28u, wrapperRows().size());
    for (const WrapperRow& row : wrapperRows()) {
        row.m_check(row.m_name.c_str(), row.m_slot, row.m_accessor);
    }
}

// Each interface adds its own operations, its private part's accessor
// last, and the private parts their accessors.
TEST(Shape2DWrapperForwardingTest, OperationListsHaveTheirInterfacesLength)
{
#define VEK_TEST_NAME_OPERATION(p_ret, p_name, p_params, p_args, p_qual) #p_name,
    const struct {
        const char* m_list;
        std::vector<std::string> m_names;
        size_t m_expected;
    } counts[] = {
        {"IShapeElement2D", {VEK_I_SHAPE_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 3},
        {"IRectangleElement2D", {VEK_I_RECTANGLE_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 10},
        {"ICircleElement2D", {VEK_I_CIRCLE_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 6},
        {"IEllipseElement2D", {VEK_I_ELLIPSE_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 6},
        {"IArcElement2D", {VEK_I_ARC_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 6},
        {"ISplineElement2D", {VEK_I_SPLINE_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 6},
        {"IPathElement2D", {VEK_I_PATH_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 6},
        {"IGraphElement2D", {VEK_I_GRAPH_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 6},
        {"ILineElement2D", {VEK_I_LINE_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 8},
        {"IRectElement2D", {VEK_I_RECT_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 4},
        {"IClientAreaElement2D", {VEK_I_CLIENT_AREA_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 4},
        {"IFramedRectElement2D", {VEK_I_FRAMED_RECT_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 16},
        {"ITextElement2D", {VEK_I_TEXT_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 16},
        {"IDockingLayoutElement2D", {VEK_I_DOCKING_LAYOUT_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 10},
    };
    const struct {
        const char* m_part;
        size_t m_size;
        size_t m_expected;
    } parts[] = {
        {"ClientAreaElement2DReserved",
         std::vector<std::string>{VEK_CLIENT_AREA_ELEMENT_2D_RESERVED_OPERATIONS(VEK_TEST_NAME_OPERATION)}.size(), 9},
        {"TextElement2DReserved",
         std::vector<std::string>{VEK_TEXT_ELEMENT_2D_RESERVED_OPERATIONS(VEK_TEST_NAME_OPERATION)}.size(), 32},
        {"DockingLayoutElement2DReserved",
         std::vector<std::string>{VEK_DOCKING_LAYOUT_ELEMENT_2D_RESERVED_OPERATIONS(VEK_TEST_NAME_OPERATION)}.size(),
         12},
    };
#undef VEK_TEST_NAME_OPERATION
    for (const auto& count : counts) {
        SCOPED_TRACE(count.m_list);
        ASSERT_EQ(count.m_expected, count.m_names.size());
        EXPECT_EQ(std::string("get") + (count.m_list + 1) + "Reserved", count.m_names.back());
    }
    for (const auto& part : parts) {
        EXPECT_EQ(part.m_expected, part.m_size) << part.m_part;
    }
}

// Each factory calls its own entry: two calls give two distinct doubles of
// that entry, each of count 0 and released on its own.
TEST(Shape2DFactoriesTest, TwoCallsGiveDistinctObjectsOfCountZero)
{
    LoggingApplicationData data;
    std::vector<FactoryEntryCase> entries;
    for (const WrapperRow& row : wrapperRows()) {
        entries.push_back({row.m_name, row.m_slot, row.m_createDouble, row.m_create, row.m_isEntryDouble});
    }
    checkFactoriesGiveDistinctObjects(entries);
}

}  // namespace test_shape_2d_wrappers
