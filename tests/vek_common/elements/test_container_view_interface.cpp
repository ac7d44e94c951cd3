// The container view wrapper over a recording double put into its project
// factory entries: every operation forwarded unchanged, the step members
// reaching the part of their own level, the operation list's length and
// order, its factories' objects, and the assertion lines of misuse.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "vek_common/elements/vek_test_container_view_doubles.h"
#include "vek_common/elements/vek_test_element_doubles.h"
#include "vek_common/elements/vek_test_project_wrappers.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_common/elements/vek_w_container_view_element_2d.h"

namespace test_container_view_interface {

using namespace vek;
using namespace vek_test;
using namespace vek_test_elements;

#define VEK_TEST_COUNT_OPERATION(p_ret, p_name, p_params, p_args, p_qual) +1
static_assert(0 VEK_I_CONTAINER_VIEW_ELEMENT_2D_OPERATIONS(VEK_TEST_COUNT_OPERATION) == 118);
static_assert(0 VEK_I_CONTAINER_VIEW_ELEMENT_2D_REDECLARED_OPERATIONS(VEK_TEST_COUNT_OPERATION) == 17);
#undef VEK_TEST_COUNT_OPERATION

// Both instances: the wrapper forwards every operation (it is not
// abstract), writes with four arguments, and the operations whose types the
// interface fixes have them with the instance's T.
template <typename T>
constexpr bool isContainerViewInstance()
{
    typedef IContainerViewElement2D<T> I;
    typedef WContainerViewElement2D<T> W;
    return std::is_abstract_v<I> && !std::is_abstract_v<W> && std::is_base_of_v<WElement2D<T>, W> &&
           std::is_same_v<decltype(&W::writeSerialized_Backwards),
                          bool_t (W::*)(ISerializer*, bool_t, bool_t, bool_t&)> &&
           std::is_same_v<decltype(std::declval<const I&>().getMarginLeft()), const T&> &&
           std::is_same_v<decltype(std::declval<I&>().getMarginLeft()), T&> &&
           std::is_same_v<decltype(std::declval<const I&>().getOffsetPosition()), const Vector2<T>&> &&
           std::is_same_v<decltype(std::declval<const I&>().getColumns()), IListOfObjects*> &&
           std::is_same_v<decltype(std::declval<I&>().getUnfoldedElements(0)), IHashMapOfObjects<GUID_t>*> &&
           std::is_same_v<decltype(std::declval<I&>().getContainerViewElement2DReserved()),
                          ContainerViewElement2DReserved<T>*>;
}
static_assert(isContainerViewInstance<float>());
static_assert(isContainerViewInstance<double>());

// Every operation of the wrapper (its own, the redeclared ones and those of
// its bases) reaches the implementation with the caller's arguments (the
// add-reference and sharing flags included) and hands its result back as
// it came; a const call reaches the const overload of a reference pair.
// The step members reach the part through the container view's accessor.
TEST(ContainerViewWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    LoggingApplicationData data;
    checkWrapper<WContainerViewElement2D<float>, IContainerViewElement2D<float>,
                 RecordingContainerViewElement2D<float>>("WContainerViewElement2D<float>",
                                                         VEK_PROJECT_SLOT_CONTAINER_VIEW_ELEMENT_2D_FLOAT,
                                                         "getContainerViewElement2DReserved");
    checkWrapper<WContainerViewElement2D<double>, IContainerViewElement2D<double>,
                 RecordingContainerViewElement2D<double>>("WContainerViewElement2D<double>",
                                                          VEK_PROJECT_SLOT_CONTAINER_VIEW_ELEMENT_2D_DOUBLE,
                                                          "getContainerViewElement2DReserved");
}

// The list's operations stand where the interface puts them, and the
// forwarding table calls each of them besides those of the levels below.
TEST(ContainerViewWrapperForwardingTest, TheOperationsStandInTheirOrder)
{
#define VEK_TEST_NAME_OPERATION(p_ret, p_name, p_params, p_args, p_qual) #p_name " " #p_qual,
    const std::vector<std::string> names = {VEK_I_CONTAINER_VIEW_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)};
#undef VEK_TEST_NAME_OPERATION
    ASSERT_EQ(118u, names.size());
    const struct {
        size_t m_index;
        const char* m_name;
    } positions[] = {{0, "getColumns const"},
                     {3, "releaseColumns "},
                     {4, "getViewItems const"},
                     {8, "findViewItemByNameAndIndex const"},
                     {10, "getMarginLeft const"},
                     {11, "getMarginLeft "},
                     {12, "setMarginLeft "},
                     {21, "setMarginBottom "},
                     {22, "getOffsetPosition const"},
                     {25, "isMarginNewline const"},
                     {27, "getMaxHorizontalSpace const"},
                     {30, "getItemTextColor const"},
                     {33, "getItemTextFont const"},
                     {36, "getItemBackgroundColor const"},
                     {44, "setItemBackgroundType "},
                     {45, "getItemOutOfFocusTextColor const"},
                     {57, "getItemMouseOnTextColor const"},
                     {71, "setItemSelectedTextColor "},
                     {81, "getItemSelectedOutOfFocusTextColor const"},
                     {93, "getItemSelectedMouseOnTextColor const"},
                     {104, "setItemSelectedMouseOnBackgroundType "},
                     {105, "getMaxHeightInRows const"},
                     {107, "isIrregularItems const"},
                     {109, "getViewMode const"},
                     {111, "getTreeViewMode const"},
                     {113, "getUnfoldedViewItems "},
                     {114, "unfoldViewItems "},
                     {115, "getUnfoldedElements "},
                     {116, "unfoldElementsOnScreen "},
                     {117, "getContainerViewElement2DReserved "}};
    for (const auto& position : positions) {
        EXPECT_EQ(position.m_name, names[position.m_index]) << position.m_index;
    }

    std::vector<ForwardingCase> elementCases;
    std::vector<ForwardingCase> viewCases;
    RecordingElement2D<double>::collectCases(elementCases);
    RecordingContainerViewElement2D<double>::collectCases(viewCases);
    EXPECT_EQ(elementCases.size() + 17 + 118, viewCases.size());
}

// A copy from the wrapper itself reaches no part; the 2D element level's
// steps, called on the container view wrapper, reach that level's part,
// its write with the fifth flag, while the container view's own write has
// four.
TEST(ContainerViewWrapperStepsTest, EachLevelsStepsReachItsOwnPart)
{
    LoggingApplicationData data;
    LinkedWrapper<WContainerViewElement2D<float>, IContainerViewElement2D<float>,
                  RecordingContainerViewElement2D<float>>
        view(VEK_PROJECT_SLOT_CONTAINER_VIEW_ELEMENT_2D_FLOAT);
    forwardedCalls().clear();
    view.m_wrapper->copy_Backwards(view.m_wrapper);
    EXPECT_TRUE(forwardedCalls().empty());

    forwardedCalls().clear();
    static_cast<WElement2D<float>*>(view.m_wrapper)->init_Backwards();
    EXPECT_EQ(forwardedCalls(), stepCalls("getElement2DReserved", "init_This"));
    ISerializer* serializer = cannedValue<ISerializer*>(2);
    bool_t hasObjectMembers = 0;
    forwardedCalls().clear();
    WElement2D<float>* elementLevel = view.m_wrapper;
    elementLevel->writeSerialized_Backwards(serializer, 0, 1, hasObjectMembers, 2);
    view.m_wrapper->writeSerialized_Backwards(serializer, 0, 1, hasObjectMembers);
    const std::string written =
        "writeSerialized_This(" + addressText(serializer) + ",0,1," + addressText(&hasObjectMembers);
    EXPECT_EQ(forwardedCalls(),
              (std::vector<std::string>{"getElement2DReserved ()", "part." + written + ",2)",
                                        "getContainerViewElement2DReserved ()", "part." + written + ")"}));
}

// Each factory calls its own entry: two calls give two distinct doubles of
// that entry, each of count 0 and released on its own.
TEST(ContainerViewFactoriesTest, TwoCallsGiveDistinctObjectsOfCountZero)
{
    LoggingApplicationData data;
    checkFactoriesGiveDistinctObjects({
        VEK_TEST_FACTORY_ENTRY(IContainerViewElement2D<float>, RecordingContainerViewElement2D<float>,
                               VEK_PROJECT_SLOT_CONTAINER_VIEW_ELEMENT_2D_FLOAT),
        VEK_TEST_FACTORY_ENTRY(IContainerViewElement2D<double>, RecordingContainerViewElement2D<double>,
                               VEK_PROJECT_SLOT_CONTAINER_VIEW_ELEMENT_2D_DOUBLE),
    });
}

// Misuse ends the process (status 1) with the assertion line under the
// member's signature: no implementation to link (an empty factory entry), a
// null copy source.
TEST(ContainerViewWrapperDeathTest, MisuseEndsTheProcessWithItsAssertionLine)
{
    expectMisusesEndTheProcess({
        {[] { WContainerViewElement2D<float>().initObjectInterface(); },
         attachFailurePattern("ContainerViewElement2D", "float")},
        {[] { WContainerViewElement2D<double>().initObjectInterface(); },
         attachFailurePattern("ContainerViewElement2D", "double")},
        {[] { WContainerViewElement2D<float>().copy_Backwards(nullptr); },
         copyFailurePattern("ContainerViewElement2D", "float")},
        {[] { WContainerViewElement2D<double>().copy_Backwards(nullptr); },
         copyFailurePattern("ContainerViewElement2D", "double")},
    });
}

}  // namespace test_container_view_interface
