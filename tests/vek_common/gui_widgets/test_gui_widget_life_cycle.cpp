// The GUI wrappers' life cycle over recording implementations registered
// under chosen keys: a second initObjectInterface leaves the registry alone,
// the implementation knows the wrapper as its outermost object, a key for
// one instance serves only that instance; the records and function pointers
// of the list view and the by-value offset come back as the implementation
// gave them, inherited operations through derived wrappers; and misuse ends
// the process with status 1 and its exact assertion line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "vek_common/elements/vek_test_project_wrappers.h"
#include "vek_common/gui_widgets/vek_test_gui_widget_doubles.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

#include "vek_common/gui_widgets/vek_gui_widget_table.h"
#include "vek_common/gui_widgets/vek_gui_widgets.h"
#include "vek_common/object/vek_registries.h"

namespace test_gui_widget_life_cycle {

using namespace vek;
using namespace vek_test;
using namespace vek_test_gui_widgets;

namespace {

// How often the registry created an implementation.
int& creations()
{
    static int s_creations = 0;
    return s_creations;
}

template <class D>
IObject* countingAllocate()
{
    ++creations();
    return new D();
}

// A button that keeps the top-level interface it is given.
template <typename T>
class TopLevelButton : public RecordingButtonWidget<T> {
public:
    void setTopLevelInterface(IObject* p_object) override { m_topLevel = p_object; }
    IObject* getTopLevelInterface() const override { return m_topLevel; }

    IObject* m_topLevel = nullptr;
};

// D registered under I's class GUID and p_typeName while it lives.
template <class I, class D>
class Registered {
public:
    explicit Registered(const char* p_typeName)
        : m_typeName(p_typeName), m_saved(swapAllocator(I::getClassGUIDStatic(), &countingAllocate<D>, p_typeName))
    {
    }
    ~Registered() { swapAllocator(I::getClassGUIDStatic(), m_saved, m_typeName); }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

private:
    const char* m_typeName;
    ObjectAllocatorFunction m_saved;
};

// The list view's reads answer what the test gave them.
int compareByName(IViewItem<float>*, IViewItem<float>*, const String*, void*)
{
    return -3;
}

bool_t filterByText(IViewItem<float>*, const String*, void*)
{
    return 1;
}

class QueryNodeView : public RecordingExpressionNodeViewWidget<float> {
public:
    const ListViewQuery* getViewQuery() const override { return m_query; }
    ListViewCompareFunction<float> getCompareFunction() const override { return m_compare; }
    ListViewFilterFunction<float> getFilterFunction() const override { return m_filter; }
    void* getFunctionContext(bool_t p_filter) const override { return p_filter == 1 ? m_filterContext : nullptr; }
    GuiExpressionViewOffset getViewOffset() const override { return m_offset; }

    static QueryNodeView*& last()
    {
        static QueryNodeView* s_last = nullptr;
        return s_last;
    }
    QueryNodeView() { last() = this; }

    const ListViewQuery* m_query = nullptr;
    ListViewCompareFunction<float> m_compare = nullptr;
    ListViewFilterFunction<float> m_filter = nullptr;
    void* m_filterContext = nullptr;
    GuiExpressionViewOffset m_offset;
};

std::string escaped(const std::string& p_text)
{
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(p_text, special, R"(\$&)");
}

// The exact line of a failed assertion in member p_member of the wrapper
// W<p_stem> (p_type empty for a plain class), as the compiler names the
// member: gcc as "void vek::WX<T>::m() [with T = float]", clang as
// "void vek::WX<float>::m() [T = float]".
std::string memberSignature(const std::string& p_stem, const std::string& p_type, const std::string& p_member,
                            bool p_copy)
{
    const std::string wrapper = "W" + p_stem;
    if (p_type.empty()) {
#if defined(__clang__)
        const std::string source = "const vek::" + wrapper + " *";
#else
        const std::string source = "const vek::" + wrapper + "*";
#endif
        return "void vek::" + wrapper + "::" + p_member + "(" + (p_copy ? source : "") + ")";
    }
#if defined(__clang__)
    return "void vek::" + wrapper + "<" + p_type + ">::" + p_member + "(" +
           (p_copy ? "const " + wrapper + "<T> *" : "") + ") [T = " + p_type + "]";
#else
    return "void vek::" + wrapper + "<T>::" + p_member + "(" + (p_copy ? "const vek::" + wrapper + "<T>*" : "") +
           ") [with T = " + p_type + "]";
#endif
}

std::string assertionLine(const std::string& p_signature, const std::string& p_condition)
{
    return "ERROR common " + escaped(p_signature) + " - assert\\(" + escaped(p_condition) + "\\)\n";
}

std::string attachLine(const std::string& p_stem, const std::string& p_type)
{
    return assertionLine(memberSignature(p_stem, p_type, "initObjectInterface", false),
                         "interface" + p_stem + " != NULL");
}

std::string copyLine(const std::string& p_stem, const std::string& p_type)
{
    return assertionLine(memberSignature(p_stem, p_type, "copy_Backwards", true), "p_src != NULL");
}

// In a process of its own: the float button gets its implementation
// (status 3 if not), the double one must end the process (status 4 if not).
void initialiseBothButtons()
{
    dup2(2, 1);
    useConsoleApplicationData();
    Registered<IButtonWidget<float>, RecordingButtonWidget<float>> registered("float");
    WButtonWidget<float>* button = new WButtonWidget<float>();
    button->initObjectInterface();
    if (button->m_interfaceObject == nullptr) {
        _exit(3);
    }
    button->release();
    WButtonWidget<double>().initObjectInterface();
    _exit(4);
}

}  // namespace

// A second initObjectInterface keeps the implementation without asking the
// registry again; the implementation's outermost object is the wrapper.
TEST(GuiWidgetLifeCycleTest, ASecondInitialisationKeepsTheImplementation)
{
    LoggingApplicationData data;
    Registered<IButtonWidget<float>, TopLevelButton<float>> registered("float");
    creations() = 0;
    WButtonWidget<float>* button = new WButtonWidget<float>();
    EXPECT_EQ(nullptr, button->m_interfaceObject);
    button->initObjectInterface();
    ASSERT_EQ(1, creations());
    IObject* implementation = button->m_interfaceObject;
    ASSERT_NE(nullptr, dynamic_cast<TopLevelButton<float>*>(implementation));
    EXPECT_EQ(static_cast<IObject*>(button), implementation->getTopLevelInterface());
    button->initObjectInterface();
    EXPECT_EQ(1, creations());
    EXPECT_EQ(implementation, button->m_interfaceObject);
    button->release();
}

// A key under "float" alone: the float instance initialises, the double
// one ends the process with its own assertion line.
TEST(GuiWidgetLifeCycleDeathTest, AFloatKeyServesOnlyTheFloatInstance)
{
    EXPECT_EXIT(initialiseBothButtons(), testing::ExitedWithCode(1), attachLine("ButtonWidget", "double"));
}

// The list view's query record and its function pointers come back as the
// implementation gave them, through the expression node view's wrapper;
// the by-value offset field for field.
TEST(GuiWidgetLifeCycleTest, ListViewReadsComeBackAsGiven)
{
    LoggingApplicationData data;
    Registered<IExpressionNodeViewWidget<float>, QueryNodeView> registered("float");
    WExpressionNodeViewWidget<float>* view = new WExpressionNodeViewWidget<float>();
    view->initObjectInterface();
    QueryNodeView* implementation = QueryNodeView::last();
    ASSERT_EQ(static_cast<IObject*>(implementation), view->m_interfaceObject);

    EXPECT_EQ(nullptr, view->getViewQuery());
    EXPECT_EQ(nullptr, view->getCompareFunction());
    EXPECT_EQ(nullptr, view->getFilterFunction());
    EXPECT_EQ(nullptr, view->getFunctionContext(1));

    ListViewQuery query;
    query.m_sortColumn = String("name");
    query.m_filterColumn = String("kind");
    query.m_filterText = String("wid");
    query.m_sortOrder = 0xFFFFFFFFu;
    query.m_caseSensitive = 1;
    int context = 0;
    implementation->m_query = &query;
    implementation->m_compare = &compareByName;
    implementation->m_filter = &filterByText;
    implementation->m_filterContext = &context;
    implementation->m_offset.m_x = -0.0f;
    implementation->m_offset.m_y = 1.0e-40f;

    const ListViewQuery* got = view->getViewQuery();
    ASSERT_EQ(&query, got);
    EXPECT_STREQ("name", got->m_sortColumn.getData());
    EXPECT_STREQ("kind", got->m_filterColumn.getData());
    EXPECT_STREQ("wid", got->m_filterText.getData());
    EXPECT_EQ(0xFFFFFFFFu, got->m_sortOrder);
    EXPECT_EQ(1, got->m_caseSensitive);
    EXPECT_EQ(&compareByName, view->getCompareFunction());
    EXPECT_EQ(&filterByText, view->getFilterFunction());
    EXPECT_EQ(-3, view->getCompareFunction()(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(static_cast<void*>(&context), view->getFunctionContext(1));
    EXPECT_EQ(nullptr, view->getFunctionContext(0));
    const GuiExpressionViewOffset offset = view->getViewOffset();
    EXPECT_EQ(0, std::memcmp(&implementation->m_offset, &offset, sizeof offset));
    view->release();
}

// An operation of a base wrapper called through a derived one, by the
// derived wrapper's own type, reaches the implementation's operation: the
// widget's accessor through the progress bar, the text box's two-byte
// operation through the number box, the list item's image through the menu
// item, the list view's query through the expression node view.
TEST(GuiWidgetLifeCycleTest, BaseOperationsReachTheImplementationThroughDerivedWrappers)
{
    LoggingApplicationData data;
    {
        Registered<IProgressBarWidget<double>, RecordingProgressBarWidget<double>> registered("double");
        WProgressBarWidget<double>* bar = new WProgressBarWidget<double>();
        bar->initObjectInterface();
        forwardedCalls().clear();
        EXPECT_EQ(cannedResult<WidgetReserved<double>*>(), bar->getWidgetReserved());
        EXPECT_EQ(std::vector<std::string>{"getWidgetReserved ()"}, forwardedCalls());
        bar->release();
    }
    {
        Registered<INumberBoxWidget<float>, RecordingNumberBoxWidget<float>> registered("float");
        WNumberBoxWidget<float>* box = new WNumberBoxWidget<float>();
        box->initObjectInterface();
        forwardedCalls().clear();
        EXPECT_EQ(cannedResult<uint64_t>(), box->textBoxWidgetOperation2(65535));
        EXPECT_EQ(std::vector<std::string>{"textBoxWidgetOperation2 (ffff)"}, forwardedCalls());
        box->release();
    }
    {
        Registered<IMenuItem<double>, RecordingMenuItem<double>> registered("double");
        WMenuItem<double>* item = new WMenuItem<double>();
        item->initObjectInterface();
        forwardedCalls().clear();
        const ResourceID image = item->getIconImage(9);
        EXPECT_EQ(std::vector<std::string>{"getIconImage const(09000000)"}, forwardedCalls());
        EXPECT_TRUE(sameResult<ResourceID>(cannedResult<ResourceID>(), image));
        item->release();
    }
    {
        Registered<IExpressionNodeViewWidget<double>, RecordingExpressionNodeViewWidget<double>> registered("double");
        WExpressionNodeViewWidget<double>* view = new WExpressionNodeViewWidget<double>();
        view->initObjectInterface();
        forwardedCalls().clear();
        EXPECT_EQ(cannedResult<const ListViewQuery*>(), view->getViewQuery());
        EXPECT_EQ(std::vector<std::string>{"getViewQuery const()"}, forwardedCalls());
        view->release();
    }
}

// Without an implementation under its key, initObjectInterface of every
// wrapper ends the process with its own line (two tests: each death runs
// the program anew).
TEST(GuiWidgetLifeCycleDeathTest, InitialisingAPlainOrFloatWrapperWithoutAnImplementationEndsTheProcess)
{
    std::vector<Misuse> misuses = {
        {[] { WGuiEngine().initObjectInterface(); }, attachLine("GuiEngine", "")},
        {[] { WScreenGuiEngine().initObjectInterface(); }, attachLine("ScreenGuiEngine", "")},
        {[] { WGuiSkin().initObjectInterface(); }, attachLine("GuiSkin", "")},
    };
#define VEK_TEST_ATTACH_MISUSE(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write) \
    misuses.push_back({[] { W##p_stem<float>().initObjectInterface(); }, attachLine(#p_stem, "float")});
    VEK_GUI_WIDGET_TEMPLATE_TABLE(VEK_TEST_ATTACH_MISUSE)
#undef VEK_TEST_ATTACH_MISUSE
    ASSERT_EQ(3u + 37u, misuses.size());
    expectMisusesEndTheProcess(misuses);
}

TEST(GuiWidgetLifeCycleDeathTest, InitialisingADoubleWrapperWithoutAnImplementationEndsTheProcess)
{
    std::vector<Misuse> misuses;
#define VEK_TEST_ATTACH_MISUSE(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write) \
    misuses.push_back({[] { W##p_stem<double>().initObjectInterface(); }, attachLine(#p_stem, "double")});
    VEK_GUI_WIDGET_TEMPLATE_TABLE(VEK_TEST_ATTACH_MISUSE)
#undef VEK_TEST_ATTACH_MISUSE
    ASSERT_EQ(37u, misuses.size());
    expectMisusesEndTheProcess(misuses);
}

// A null copy source ends the process before either implementation is
// touched (the skin and a widget, an item, a column and the page of both
// families of lines); destroying a wrapper never initialised ends it
// through the object wrapper's assertion.
TEST(GuiWidgetLifeCycleDeathTest, ANullCopySourceAndAnUnboundWrapperEndTheProcess)
{
    const std::string unbound = assertionLine("virtual vek::WObject::~WObject()", "m_interfaceObject != NULL");
    expectMisusesEndTheProcess({
        {[] { WGuiSkin().copy_Backwards(nullptr); }, copyLine("GuiSkin", "")},
        {[] { WButtonWidget<float>().copy_Backwards(nullptr); }, copyLine("ButtonWidget", "float")},
        {[] { WButtonWidget<double>().copy_Backwards(nullptr); }, copyLine("ButtonWidget", "double")},
        {[] { WMenuItem<float>().copy_Backwards(nullptr); }, copyLine("MenuItem", "float")},
        {[] { WListColumn2D<double>().copy_Backwards(nullptr); }, copyLine("ListColumn2D", "double")},
        {[] { WGuiPage<float>().copy_Backwards(nullptr); }, copyLine("GuiPage", "float")},
        {[] { delete new WGuiEngine(); }, unbound},
        {[] { delete new WGuiSkin(); }, unbound},
        {[] { delete new WButtonWidget<float>(); }, unbound},
        {[] { delete new WListColumn2D<double>(); }, unbound},
    });
}

}  // namespace test_gui_widget_life_cycle
