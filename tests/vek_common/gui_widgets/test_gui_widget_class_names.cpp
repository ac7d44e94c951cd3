// The class names of the 77 GUI implementation classes: each function
// answers its class's name ("ScrollClientAreaWidget{double}"), the same
// String object on every call, a different one for every class.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vek_common/gui_widgets/vek_test_gui_widget_expectations.h"

#include "vek_common/gui_widgets/vek_gui_class_names.h"
#include "vek_common/gui_widgets/vek_gui_widget_table.h"
#include "vek_common/gui_widgets/vek_gui_widgets.h"

namespace test_gui_widget_class_names {

using namespace vek;
using namespace vek_test_gui_widgets;

namespace {

// The expected text is paired with a plain function pointer, which the lambdas below convert to
// because they capture nothing.
struct ClassNameCase {
    std::string m_expected;
    const String& (*m_name)();
};

// The classes by the interface each implements: the name comes from the
// rows, the function from the interface's type.
std::vector<ClassNameCase> classNameCases()
{
    std::vector<ClassNameCase> cases;
// The null pointer only selects the overload by its static type. The remaining macro parameters
// are there to match the columns of the table.
#define VEK_TEST_PLAIN_NAME(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write) \
    cases.push_back({std::string(findRow(#p_stem)->m_stem),                                \
                     [] () -> const String& { return vek_getGuiClassName(static_cast<const I##p_stem*>(nullptr)); }});
// Each template row adds two cases, since the float and double instances are separate classes with
// names of their own.
#define VEK_TEST_TEMPLATE_NAMES(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write)                    \
    cases.push_back({std::string(findRow(#p_stem)->m_stem) + "{float}", [] () -> const String& {                 \
                         return vek_getGuiClassName(static_cast<const I##p_stem<float>*>(nullptr));               \
                     }});                                                                                          \
    cases.push_back({std::string(findRow(#p_stem)->m_stem) + "{double}", [] () -> const String& {                \
                         return vek_getGuiClassName(static_cast<const I##p_stem<double>*>(nullptr));              \
                     }});
    // Three plain classes and 37 templates in two instances each make 3 + 2 * 37 = 77 cases.
    VEK_GUI_ENGINE_TABLE(VEK_TEST_PLAIN_NAME)
    VEK_GUI_WIDGET_TEMPLATE_TABLE(VEK_TEST_TEMPLATE_NAMES)
#undef VEK_TEST_PLAIN_NAME
#undef VEK_TEST_TEMPLATE_NAMES
    return cases;
}

}  // namespace

TEST(GuiWidgetClassNameTest, EveryClassHasItsNameInOneStringObject)
{
    const std::vector<ClassNameCase> cases = classNameCases();
    ASSERT_EQ(77u, cases.size());
    // Addresses are collected rather than texts, so two classes sharing one String object would
    // leave fewer than 77 entries.
    std::set<const String*> objects;
    for (const ClassNameCase& nameCase : cases) {
        SCOPED_TRACE(nameCase.m_expected);
        const String& first = nameCase.m_name();
        EXPECT_EQ(nameCase.m_expected, first.getData());
        // Comparing addresses shows that the second call returns the same object, which equal text
        // alone would not prove.
        EXPECT_EQ(&first, &nameCase.m_name());
        objects.insert(&first);
    }
    EXPECT_EQ(77u, objects.size());
}

// The generated list of names is the same 77.
TEST(GuiWidgetClassNameTest, TheNameListHoldsTheSameClasses)
{
    // Sets make the comparison independent of the order of the two tables, and a name found on one
    // side alone fails it.
    std::set<std::string> expected;
    for (const ClassNameCase& nameCase : classNameCases()) {
        expected.insert(nameCase.m_expected);
    }
    std::set<std::string> listed;
#define VEK_TEST_LISTED_NAME(p_interface, p_name) listed.insert(p_name);
    VEK_GUI_CLASS_NAMES(VEK_TEST_LISTED_NAME)
#undef VEK_TEST_LISTED_NAME
    EXPECT_EQ(expected, listed);
    // This name is written out in full, so the spelling with braces is also checked against a
    // literal that comes from neither table.
    EXPECT_EQ("ScrollClientAreaWidget{double}",
              std::string(vek_getGuiClassName(static_cast<const IScrollClientAreaWidget<double>*>(nullptr)).getData()));
}

}  // namespace test_gui_widget_class_names
