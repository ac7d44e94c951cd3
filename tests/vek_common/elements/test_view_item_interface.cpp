// The view item wrapper over recording doubles put into its project factory
// entries: every operation forwarded unchanged, each typed aspect setter
// reaching its own overload (whose value is built as the implementations
// build it), the step members reaching the item's part, the operation list,
// the factories' objects, the assertion lines of misuse, and the cell
// record.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "vek_common/elements/vek_test_project_wrappers.h"
#include "vek_common/elements/vek_test_view_item_doubles.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/elements/vek_view_cell_data.h"
#include "vek_common/elements/vek_w_view_item.h"
#include "vek_common/project/vek_aspect_value_creation.h"
#include "vek_common/values/vek_variable_value.h"

namespace test_view_item_interface {

using namespace vek;
using namespace vek_test;
using namespace vek_test_elements;

namespace {

// What the general setter received from a typed one.
struct BuiltValue {
    VariableTypeEnum m_type;
    bool_t m_shared;
    std::string m_name;

    bool operator==(const BuiltValue& p_other) const
    {
        return m_type == p_other.m_type && m_shared == p_other.m_shared && m_name == p_other.m_name;
    }
};

std::vector<BuiltValue>& builtValues()
{
    static std::vector<BuiltValue> s_values;
    return s_values;
}

// An item whose typed setters build their value as the implementations do
// and whose general setter notes it, releases it and answers 2.
template <typename T>
class BuildingViewItem : public RecordingViewItem<T> {
public:
#define VEK_TEST_BUILDING_SETTER(p_type, p_suffix)                                                     \
    bool_t setAspectVariableValue(const String& p_name, p_type p_value) override                       \
    {                                                                                                  \
        return setAspectVariableValue(                                                                 \
            p_name, vek_createAspectSetterValue(p_name, p_value, &vek_createVariableValue##p_suffix)); \
    }
    VEK_ASPECT_VALUE_TYPES(VEK_TEST_BUILDING_SETTER)
#undef VEK_TEST_BUILDING_SETTER

    bool_t setAspectVariableValue(const String&, VariableValue* p_value) override
    {
        builtValues().push_back({p_value->getType(), p_value->isObjectShared(), p_value->getName().getData()});
        p_value->release();
        return 2;
    }
};

// The value types of the typed setters, in their order.
const std::vector<VariableTypeEnum> kSetterTypes = {
    VEK_VARIABLE_BOOL,
    VEK_VARIABLE_UINT8,
    VEK_VARIABLE_INT8,
    VEK_VARIABLE_UINT16,
    VEK_VARIABLE_INT16,
    VEK_VARIABLE_UINT32,
    VEK_VARIABLE_INT32,
    VEK_VARIABLE_UINT64,
    VEK_VARIABLE_INT64,
    VEK_VARIABLE_FLOAT,
    VEK_VARIABLE_DOUBLE,
    VEK_VARIABLE_STRING,
    VEK_VARIABLE_VECTOR2_INT32,
    VEK_VARIABLE_VECTOR2_INT64,
    VEK_VARIABLE_VECTOR2_FLOAT,
    VEK_VARIABLE_VECTOR3_FLOAT,
    VEK_VARIABLE_VECTOR4_FLOAT,
    VEK_VARIABLE_VECTOR2_DOUBLE,
    VEK_VARIABLE_VECTOR3_DOUBLE,
    VEK_VARIABLE_VECTOR4_DOUBLE,
    VEK_VARIABLE_MATRIX3x3_FLOAT,
    VEK_VARIABLE_MATRIX4x4_FLOAT,
    VEK_VARIABLE_MATRIX3x3_DOUBLE,
    VEK_VARIABLE_MATRIX4x4_DOUBLE,
    VEK_VARIABLE_EXT_POSITION_X_FLOAT,
    VEK_VARIABLE_EXT_POSITION_X_DOUBLE,
    VEK_VARIABLE_EXT_POSITION_Y_FLOAT,
    VEK_VARIABLE_EXT_POSITION_Y_DOUBLE,
    VEK_VARIABLE_EXT_POSITION_Z_FLOAT,
    VEK_VARIABLE_EXT_POSITION_Z_DOUBLE,
    VEK_VARIABLE_EXT_DIMENSION_WIDTH_FLOAT,
    VEK_VARIABLE_EXT_DIMENSION_WIDTH_DOUBLE,
    VEK_VARIABLE_EXT_DIMENSION_HEIGHT_FLOAT,
    VEK_VARIABLE_EXT_DIMENSION_HEIGHT_DOUBLE,
    VEK_VARIABLE_EXT_DIMENSION_DEPTH_FLOAT,
    VEK_VARIABLE_EXT_DIMENSION_DEPTH_DOUBLE,
    VEK_VARIABLE_EXT_VECTOR2_INT32,
    VEK_VARIABLE_EXT_VECTOR2_INT64,
    VEK_VARIABLE_EXT_VECTOR2_FLOAT,
    VEK_VARIABLE_EXT_VECTOR3_FLOAT,
    VEK_VARIABLE_EXT_VECTOR2_DOUBLE,
    VEK_VARIABLE_EXT_VECTOR3_DOUBLE,
    VEK_VARIABLE_RECT_INT32,
    VEK_VARIABLE_RECT_INT64,
    VEK_VARIABLE_RECT_FLOAT,
    VEK_VARIABLE_RECT_DOUBLE,
    VEK_VARIABLE_BOX_FLOAT,
    VEK_VARIABLE_BOX_DOUBLE,
    VEK_VARIABLE_EXT_RECT_INT32,
    VEK_VARIABLE_EXT_RECT_INT64,
    VEK_VARIABLE_EXT_RECT_FLOAT,
    VEK_VARIABLE_EXT_RECT_DOUBLE,
    VEK_VARIABLE_EXT_BOX_FLOAT,
    VEK_VARIABLE_EXT_BOX_DOUBLE,
    VEK_VARIABLE_COLOR_RGB_FLOAT,
    VEK_VARIABLE_COLOR_RGB_DOUBLE,
    VEK_VARIABLE_COLOR_RGBA_FLOAT,
    VEK_VARIABLE_GUI_COLOR,
    VEK_VARIABLE_COLOR_RGBA_DOUBLE,
    VEK_VARIABLE_GUID,
    VEK_VARIABLE_STRING_REFERENCE,
    VEK_VARIABLE_OBJECT_REFERENCE,
    VEK_VARIABLE_OBJECT_REFERENCE,
    VEK_VARIABLE_GUID_OBJECT_REFERENCE,
};

// Calls every typed setter of the wrapper over a building item with a
// value-initialised value; each answer must be the general setter's.
template <typename T>
void checkTypedSettersBuildTheirValues()
{
    SCOPED_TRACE(sizeof(T) == sizeof(float) ? "float" : "double");
    const uint32_t slot =
        sizeof(T) == sizeof(float) ? VEK_PROJECT_SLOT_VIEW_ITEM_FLOAT : VEK_PROJECT_SLOT_VIEW_ITEM_DOUBLE;
    LinkedWrapper<WViewItem<T>, IViewItem<T>, BuildingViewItem<T>> item(slot);
    IViewItem<T>* target = item.m_wrapper;
    const String name("progress");
    builtValues().clear();
    std::vector<bool_t> answers;
#define VEK_TEST_CALL_SETTER(p_type, p_suffix)                                               \
    {                                                                                        \
        std::remove_cvref_t<p_type> value{};                                                 \
        answers.push_back(target->setAspectVariableValue(name, static_cast<p_type>(value))); \
    }
    VEK_ASPECT_VALUE_TYPES(VEK_TEST_CALL_SETTER)
#undef VEK_TEST_CALL_SETTER
    std::vector<BuiltValue> expected;
    for (VariableTypeEnum type : kSetterTypes) {
        expected.push_back({type, 1, "progress"});
    }
    // The constant object's value does not share it.
    expected[61].m_shared = 0;
    EXPECT_EQ(expected, builtValues());
    EXPECT_EQ(std::vector<bool_t>(64, 2), answers);
}

#define VEK_TEST_NAME_OPERATION(p_ret, p_name, p_params, p_args, p_qual) #p_name,
#define VEK_TEST_NAME_OPERATION_ASPECT_SETTER(p_type, p_suffix) "setAspectVariableValue " #p_type,
constexpr const char* kOperations[] = {VEK_I_VIEW_ITEM_OPERATIONS(VEK_TEST_NAME_OPERATION)};
constexpr const char* kRedeclared[] = {VEK_I_VIEW_ITEM_REDECLARED_OPERATIONS(VEK_TEST_NAME_OPERATION)};
#undef VEK_TEST_NAME_OPERATION_ASPECT_SETTER
#undef VEK_TEST_NAME_OPERATION

constexpr bool isOperation(size_t p_index, std::string_view p_name)
{
    return std::string_view(kOperations[p_index]) == p_name;
}

// The item's 112 operations, the typed setters between the map getter and
// the general setter, the private-part getter last; the 16 object
// operations and three tree-node operations it declares again.
static_assert(std::size(kOperations) == 112);
static_assert(isOperation(0, "findByNameAndIndex"));
static_assert(isOperation(26, "getAspectVariables"));
static_assert(isOperation(27, "setAspectVariableValue bool"));
static_assert(isOperation(90, "setAspectVariableValue const ObjectGUIDReference&"));
static_assert(isOperation(91, "setAspectVariableValue"));
static_assert(isOperation(92, "getSelectedAspectFeature"));
static_assert(isOperation(101, "getLevel"));
static_assert(isOperation(104, "prepareInstanceElement"));
static_assert(isOperation(111, "getViewItemReserved"));
static_assert(std::size(kRedeclared) == 16 + 3);

// The two instances differ only where T stands: the cell record and its
// progress are the same in both.
template <typename T>
constexpr bool onlyTDiffers()
{
    typedef IViewItem<T> I;
    return std::is_same_v<decltype(&I::getMutableItemBoundary), ItemBoundary<T>& (I::*)()> &&
           std::is_same_v<decltype(&I::findByNameAndIndex), I* (I::*)(const String&, uint32_t, bool_t) const> &&
           std::is_same_v<decltype(&I::createInstanceElementToMatchItem), IElement2D<T>* (I::*)()> &&
           std::is_same_v<decltype(&I::prepareInstanceElement), bool_t (I::*)(IElement2D<T>*)> &&
           std::is_same_v<decltype(&I::getViewItemReserved), ViewItemReserved<T>* (I::*)()> &&
           std::is_same_v<decltype(&I::getCellData), const ViewCellData& (I::*)() const> &&
           std::is_same_v<decltype(&I::getFont), const FontDescription& (I::*)() const>;
}
static_assert(onlyTDiffers<float>() && onlyTDiffers<double>());
static_assert(std::is_same_v<decltype(ViewCellData::progress), float>);

}  // namespace

// Every operation of the wrapper (its own, the redeclared ones and those of
// the tree node) reaches the implementation with the caller's arguments,
// the add-reference flags included, and hands its result back as it came;
// the step members reach the item's part, the write with its fifth flag.
TEST(ViewItemWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    LoggingApplicationData data;
    checkWrapper<WViewItem<float>, IViewItem<float>, RecordingViewItem<float>>(
        "WViewItem<float>", VEK_PROJECT_SLOT_VIEW_ITEM_FLOAT, "getViewItemReserved");
    checkWrapper<WViewItem<double>, IViewItem<double>, RecordingViewItem<double>>(
        "WViewItem<double>", VEK_PROJECT_SLOT_VIEW_ITEM_DOUBLE, "getViewItemReserved");
}

// The typed setters hand NaN payloads, -0 and the narrow integers' extremes
// to the implementation bit for bit, each through its own overload.
TEST(ViewItemWrapperForwardingTest, TypedSettersPassExtremeValuesUnchanged)
{
    LoggingApplicationData data;
    LinkedWrapper<WViewItem<float>, IViewItem<float>, RecordingViewItem<float>> itemFloat(
        VEK_PROJECT_SLOT_VIEW_ITEM_FLOAT);
    LinkedWrapper<WViewItem<double>, IViewItem<double>, RecordingViewItem<double>> itemDouble(
        VEK_PROJECT_SLOT_VIEW_ITEM_DOUBLE);
    IViewItem<float>* targetFloat = itemFloat.m_wrapper;
    IViewItem<double>* targetDouble = itemDouble.m_wrapper;
    const String name("level");
    auto expect = [&](const std::string& p_type, const void* p_bytes, size_t p_size) {
        return "setAspectVariableValue " + p_type + "(" + addressText(&name) + "," + hexOfBytes(p_bytes, p_size) + ")";
    };
    uint64_t payloadBits = 0x7FF8000000000123ull;
    double payloadNaN;
    std::memcpy(&payloadNaN, &payloadBits, sizeof payloadNaN);
    uint32_t floatBits = 0xFFC00123u;
    float floatNaN;
    std::memcpy(&floatNaN, &floatBits, sizeof floatNaN);
    for (double value : {payloadNaN, -0.0}) {
        forwardedCalls().clear();
        EXPECT_EQ(cannedResult<bool_t>(), targetDouble->setAspectVariableValue(name, value));
        EXPECT_EQ(forwardedCalls(), std::vector<std::string>{expect("double", &value, sizeof value)});
    }
    for (float value : {floatNaN, -0.0f}) {
        forwardedCalls().clear();
        EXPECT_EQ(cannedResult<bool_t>(), targetFloat->setAspectVariableValue(name, value));
        EXPECT_EQ(forwardedCalls(), std::vector<std::string>{expect("float", &value, sizeof value)});
    }
    const int8_t lowest8 = std::numeric_limits<int8_t>::min();
    const int16_t lowest16 = std::numeric_limits<int16_t>::min();
    const int16_t highest16 = std::numeric_limits<int16_t>::max();
    // A C++ bool takes the Bool overload; a bool_t, being uint8_t, the UInt8
    // one, with a byte that is neither 0 nor 1 as it is.
    const bool flag = true;
    const bool_t byte = 2;
    forwardedCalls().clear();
    targetFloat->setAspectVariableValue(name, lowest8);
    targetDouble->setAspectVariableValue(name, lowest16);
    targetFloat->setAspectVariableValue(name, highest16);
    targetDouble->setAspectVariableValue(name, flag);
    targetFloat->setAspectVariableValue(name, byte);
    EXPECT_EQ(forwardedCalls(),
              (std::vector<std::string>{expect("int8_t", &lowest8, 1), expect("int16_t", &lowest16, 2),
                                        expect("int16_t", &highest16, 2), expect("bool", &flag, 1),
                                        expect("uint8_t", &byte, 1)}));
    // The constant object goes to the cloning overload, the other to the
    // sharing one.
    IObject* object = itemDouble.m_wrapper;
    const IObject* constObject = object;
    forwardedCalls().clear();
    targetDouble->setAspectVariableValue(name, constObject);
    targetDouble->setAspectVariableValue(name, object);
    EXPECT_EQ(forwardedCalls(), (std::vector<std::string>{expect("const IObject*", &object, sizeof object),
                                                          expect("IObject*", &object, sizeof object)}));
}

// Each typed setter, as the implementations write it, makes a value of its
// own type under the caller's name, shared but for the constant object, and
// answers what the general setter answers.
TEST(ViewItemWrapperForwardingTest, TypedSettersBuildValuesOfTheirTypes)
{
    LoggingApplicationData data;
    ASSERT_EQ(64u, kSetterTypes.size());
    checkTypedSettersBuildTheirValues<float>();
    checkTypedSettersBuildTheirValues<double>();
}

// A copy from the wrapper itself reaches no part.
TEST(ViewItemWrapperStepsTest, ACopyFromItselfChangesNothing)
{
    LoggingApplicationData data;
    LinkedWrapper<WViewItem<float>, IViewItem<float>, RecordingViewItem<float>> itemFloat(
        VEK_PROJECT_SLOT_VIEW_ITEM_FLOAT);
    LinkedWrapper<WViewItem<double>, IViewItem<double>, RecordingViewItem<double>> itemDouble(
        VEK_PROJECT_SLOT_VIEW_ITEM_DOUBLE);
    forwardedCalls().clear();
    itemFloat.m_wrapper->copy_Backwards(itemFloat.m_wrapper);
    itemDouble.m_wrapper->copy_Backwards(itemDouble.m_wrapper);
    EXPECT_TRUE(forwardedCalls().empty());
}

// Each factory calls its own entry: two calls give two distinct doubles of
// that entry, each of count 0 and released on its own.
TEST(ViewItemFactoriesTest, TwoCallsGiveDistinctObjectsOfCountZero)
{
    LoggingApplicationData data;
    checkFactoriesGiveDistinctObjects({
        VEK_TEST_FACTORY_ENTRY(IViewItem<float>, RecordingViewItem<float>, VEK_PROJECT_SLOT_VIEW_ITEM_FLOAT),
        VEK_TEST_FACTORY_ENTRY(IViewItem<double>, RecordingViewItem<double>, VEK_PROJECT_SLOT_VIEW_ITEM_DOUBLE),
    });
}

// Misuse ends the process (status 1) with the assertion line under the
// member's signature: no implementation to link (an empty factory entry), a
// null copy source.
TEST(ViewItemWrapperDeathTest, MisuseEndsTheProcessWithItsAssertionLine)
{
    expectMisusesEndTheProcess({
        {[] { WViewItem<float>().initObjectInterface(); }, attachFailurePattern("ViewItem", "float")},
        {[] { WViewItem<double>().initObjectInterface(); }, attachFailurePattern("ViewItem", "double")},
        {[] { WViewItem<float>().copy_Backwards(nullptr); }, copyFailurePattern("ViewItem", "float")},
        {[] { WViewItem<double>().copy_Backwards(nullptr); }, copyFailurePattern("ViewItem", "double")},
    });
}

// A new record is a text cell showing its text, unchecked, without glyph,
// images or widget template.
TEST(ViewCellDataTest, ANewRecordIsAPlainTextCell)
{
    const ViewCellData data;
    EXPECT_EQ(VEK_VIEW_CELL_KIND_TEXT, data.kind);
    const float zero = 0.0f;
    EXPECT_EQ(0, std::memcmp(&zero, &data.progress, sizeof zero));
    EXPECT_EQ(0, data.checked);
    EXPECT_EQ(1, data.showText);
    EXPECT_EQ(VEK_GUI_GLYPH_NONE, data.glyph);
    EXPECT_EQ(0u, data.images.getSize());
    EXPECT_EQ(GUID_t{}, data.widgetTemplate.getGUID());
    EXPECT_EQ(nullptr, data.widgetTemplate.getObject());
}

// A copy (constructed or assigned) has every value of its source, its own
// images and a widget template with the source's GUID but not its object;
// changing one record leaves the other as it was.
TEST(ViewCellDataTest, ACopyIsIndependentOfItsSource)
{
    RecordingTreeNode widget;
    ViewCellData source;
    source.kind = VEK_VIEW_CELL_KIND_ICON_STRIP;
    source.progress = 0.75f;
    source.checked = 2;
    source.showText = 0;
    source.glyph = VEK_GUI_GLYPH_UNLOCKED;
    source.images.pushBack(ResourceID(makeGUID(1, 1), 3));
    source.images.pushBack(ResourceID(makeGUID(2, 2), VEK_SUB_DATA_ID_NONE));
    source.widgetTemplate.setObject(&widget, makeGUID(9, 9));
    ASSERT_EQ(1u, widget.getReferenceCount());

    ViewCellData constructed(source);
    ViewCellData assigned;
    assigned.images.pushBack(ResourceID(makeGUID(7, 7), 0));
    assigned = source;
    for (ViewCellData* copy : {&constructed, &assigned}) {
        EXPECT_EQ(VEK_VIEW_CELL_KIND_ICON_STRIP, copy->kind);
        EXPECT_EQ(0.75f, copy->progress);
        EXPECT_EQ(2, copy->checked);
        EXPECT_EQ(0, copy->showText);
        EXPECT_EQ(VEK_GUI_GLYPH_UNLOCKED, copy->glyph);
        ASSERT_EQ(2u, copy->images.getSize());
        EXPECT_NE(source.images.getData(), copy->images.getData());
        EXPECT_EQ(makeGUID(1, 1), copy->images.getData()[0].m_guid);
        EXPECT_EQ(3u, copy->images.getData()[0].m_subDataID);
        EXPECT_EQ(makeGUID(2, 2), copy->images.getData()[1].m_guid);
        EXPECT_EQ(VEK_SUB_DATA_ID_NONE, copy->images.getData()[1].m_subDataID);
        EXPECT_EQ(makeGUID(9, 9), copy->widgetTemplate.getGUID());
        EXPECT_EQ(nullptr, copy->widgetTemplate.getObject());
    }
    EXPECT_EQ(1u, widget.getReferenceCount());

    constructed.images.getData()[0].m_subDataID = 4;
    constructed.images.pushBack(ResourceID(makeGUID(3, 3), 5));
    constructed.widgetTemplate.setGUID(makeGUID(8, 8));
    source.images.getData()[1].m_guid = makeGUID(6, 6);
    source.widgetTemplate.clear();
    EXPECT_EQ(0u, widget.getReferenceCount());
    ASSERT_EQ(2u, source.images.getSize());
    EXPECT_EQ(3u, source.images.getData()[0].m_subDataID);
    ASSERT_EQ(2u, assigned.images.getSize());
    EXPECT_EQ(makeGUID(2, 2), assigned.images.getData()[1].m_guid);
    EXPECT_EQ(makeGUID(9, 9), assigned.widgetTemplate.getGUID());
    EXPECT_EQ(makeGUID(8, 8), constructed.widgetTemplate.getGUID());
}

// Assigning a record to itself keeps every value, the images included.
TEST(ViewCellDataTest, SelfAssignmentKeepsTheValues)
{
    ViewCellData data;
    data.kind = VEK_VIEW_CELL_KIND_WIDGET;
    data.progress = -0.5f;
    data.glyph = VEK_GUI_GLYPH_CLOSE;
    data.images.pushBack(ResourceID(makeGUID(4, 4), 1));
    data.widgetTemplate.setGUID(makeGUID(5, 5));
    ViewCellData& alias = data;
    data = alias;
    EXPECT_EQ(VEK_VIEW_CELL_KIND_WIDGET, data.kind);
    EXPECT_EQ(-0.5f, data.progress);
    EXPECT_EQ(VEK_GUI_GLYPH_CLOSE, data.glyph);
    ASSERT_EQ(1u, data.images.getSize());
    EXPECT_EQ(makeGUID(4, 4), data.images.getData()[0].m_guid);
    EXPECT_EQ(1u, data.images.getData()[0].m_subDataID);
    EXPECT_EQ(makeGUID(5, 5), data.widgetTemplate.getGUID());
}

}  // namespace test_view_item_interface
