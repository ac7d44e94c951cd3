// The project value records: defaults, clear and assignment, member paths,
// the passes and declarations they give a serializer, and the aspect
// variable's descriptor and value rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/project/vek_animation_keys.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/project/vek_grid_stage_block.h"
#include "vek_common/project/vek_item_attribute.h"
#include "vek_common/project/vek_item_boundary.h"
#include "vek_common/project/vek_mesh_records.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_common/vek_test_value_serializer.h"

namespace test_project_records {

using namespace vek;
using vek_test::ArrayRecordingSerializer;

// Stands for a member whose address the test cannot take (only the code is checked).
const void* const kPrivateMember = &kPrivateMember;

// A path and where it must lead: the member's address and code, or null.
struct PathCase {
    // When m_address is null the lookup must give no reference, and m_type is not looked at; those
    // rows carry VEK_VARIABLE_NONE.
    const char* m_path;
    const void* m_address;
    VariableTypeEnum m_type;
};

// Looks up each path on the live record and compares type code and address, so a reference to a
// copy of the member would fail. Each lookup hands out an object of its own, which is deleted here
// on both branches.
template <typename R>
void checkPaths(R& p_record, const std::vector<PathCase>& p_cases)
{
    for (const PathCase& c : p_cases) {
        VariableReference* reference = p_record.getVariableReferenceByPath(String(c.m_path));
        if (c.m_address == nullptr) {
            EXPECT_EQ(nullptr, reference) << c.m_path;
            // Needed for the case where the check above has failed and a reference did come back;
            // deleting null does nothing.
            delete reference;
            continue;
        }
        // A failed ASSERT leaves only this helper: the remaining paths are skipped, but the
        // calling test goes on.
        ASSERT_NE(nullptr, reference) << c.m_path;
        EXPECT_EQ(c.m_type, reference->getType()) << c.m_path;
        // kPrivateMember holds its own address, which no member of a record can have, so it cannot
        // be mistaken for a real expectation.
        if (c.m_address != kPrivateMember) {
            EXPECT_EQ(c.m_address, reference->getValuePointer()) << c.m_path;
        }
        delete reference;
    }
}

// The calls of one pass of writeSerialized_This (first pass or second pass
// of a text encoding, or the header pass).
template <typename R>
std::vector<std::string> passCalls(const R& p_record, bool p_binary, bool_t p_firstPass, bool_t p_header)
{
    // The recorder notes each call as a line of text instead of producing output, so tests can
    // compare the exact order of calls. p_binary decides which kind of encoding it claims to be.
    ArrayRecordingSerializer recorder(p_binary);
    bool_t flag = 0;
    EXPECT_TRUE(p_record.writeSerialized_This(&recorder, p_firstPass, p_header, flag));
    return recorder.m_calls;
}

// Goes through writeSerialized, which chooses the passes itself. With a text recorder the result
// is the first pass followed by the second, with a binary one a single pass, and with p_header set
// the declarations.
template <typename R>
std::vector<std::string> allCalls(const R& p_record, bool p_binary, bool_t p_header = 0)
{
    ArrayRecordingSerializer recorder(p_binary);
    bool_t flag = 0;
    EXPECT_TRUE(p_record.writeSerialized(&recorder, p_header, flag));
    return recorder.m_calls;
}

// An empty fixture that only carries the element type. Each TYPED_TEST below is built and run
// twice, for float and for double.
template <typename T>
class ProjectRecords : public testing::Test {};
typedef testing::Types<float, double> ElementTypes;
TYPED_TEST_SUITE(ProjectRecords, ElementTypes);

// The type code expected for a plain number member of the instance under test. Anything but float
// counts as double, which is enough for the two types in ElementTypes.
template <typename T>
constexpr VariableTypeEnum numberCode()
{
    return std::is_same_v<T, float> ? VEK_VARIABLE_FLOAT : VEK_VARIABLE_DOUBLE;
}

// The one place that spells out the defaults. It is used for a new record and for a cleared one,
// so that the constructor and clear cannot drift apart unnoticed.
template <typename T>
void expectDefaultBoundary(const ItemBoundary<T>& p_record)
{
    EXPECT_TRUE(p_record.fixedSize == RectSize<T>());
    // These members are unsigned bytes, so the sum can be 0 only if each of them is 0.
    EXPECT_EQ(0, p_record.fitColumnWidth + p_record.fitRowHeight + p_record.addContentWidth +
                     p_record.addContentHeight + p_record.hPlacement + p_record.vPlacement);
    for (T value : {p_record.marginLeft, p_record.marginRight, p_record.marginTop, p_record.marginBottom,
                    p_record.minWidth, p_record.minHeight}) {
        EXPECT_EQ(T(0), value);
    }
    // The upper limits start at 65536, not at 0, so clear has to set values and cannot just zero
    // the record.
    EXPECT_EQ(T(65536), p_record.maxWidth);
    EXPECT_EQ(T(65536), p_record.maxHeight);
}

TYPED_TEST(ProjectRecords, ItemBoundaryValueRules)
{
    typedef TypeParam T;
    ItemBoundary<T> record;
    expectDefaultBoundary(record);
    // Starts from values that differ from the defaults in the size, the flags and the numbers, so
    // a member group forgotten by copy or clear would show up.
    ItemBoundary<T> changed(RectSize<T>(3, 4), 1, 1, 0, 1, 2, 1, 1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_TRUE(changed != record);
    ItemBoundary<T> copy(changed);
    EXPECT_TRUE(copy == changed);
    // Assignment to itself, through a reference, must leave the record whole; an operator that
    // cleared its target first would lose the source as well.
    ItemBoundary<T>& self = copy;
    copy = self;
    EXPECT_TRUE(copy == changed);
    copy.clear();
    expectDefaultBoundary(copy);
    EXPECT_TRUE(copy == record);
    // Numbers compare as numbers.
    copy.marginTop = std::numeric_limits<T>::quiet_NaN();
    // NaN is unequal to itself, so even an exact copy must compare as different. A comparison of
    // raw bytes would call the two equal.
    ItemBoundary<T> nanCopy(copy);
    EXPECT_FALSE(nanCopy == copy);
    EXPECT_TRUE(nanCopy != copy);
    // The opposite case: -0.0 and 0.0 have different bits but are equal as numbers, so the record
    // equals the default one again.
    copy.marginTop = T(-0.0);
    EXPECT_TRUE(copy == record);
    EXPECT_EQ(std::string(std::is_same_v<T, float> ? "ItemBoundary{float}" : "ItemBoundary{double}"),
              ItemBoundary<T>::getTypeName().getData());
}

TYPED_TEST(ProjectRecords, ItemBoundaryPaths)
{
    typedef TypeParam T;
    ItemBoundary<T> r;
    const VariableTypeEnum sizeCode = std::is_same_v<T, float> ? VEK_VARIABLE_RECT_SIZE_FLOAT
                                                               : VEK_VARIABLE_RECT_SIZE_DOUBLE;
    // A path may name the size as a whole or one of its members. It must fail for an unknown
    // member ("fixedSize.depth"), for anything after a plain number or byte ("marginLeft.x"), for
    // other letter case and for empty text.
    checkPaths(r, {
                      {"fixedSize", &r.fixedSize, sizeCode},
                      {"fixedSize.width", &r.fixedSize.width, numberCode<T>()},
                      {"fixedSize.height", &r.fixedSize.height, numberCode<T>()},
                      {"fixedSize.depth", nullptr, VEK_VARIABLE_NONE},
                      {"fitColumnWidth", &r.fitColumnWidth, VEK_VARIABLE_UINT8},
                      {"fitRowHeight", &r.fitRowHeight, VEK_VARIABLE_UINT8},
                      {"addContentWidth", &r.addContentWidth, VEK_VARIABLE_UINT8},
                      {"addContentHeight", &r.addContentHeight, VEK_VARIABLE_UINT8},
                      {"hPlacement", &r.hPlacement, VEK_VARIABLE_UINT8},
                      {"vPlacement", &r.vPlacement, VEK_VARIABLE_UINT8},
                      {"marginLeft", &r.marginLeft, numberCode<T>()},
                      {"marginRight", &r.marginRight, numberCode<T>()},
                      {"marginTop", &r.marginTop, numberCode<T>()},
                      {"marginBottom", &r.marginBottom, numberCode<T>()},
                      {"minWidth", &r.minWidth, numberCode<T>()},
                      {"maxWidth", &r.maxWidth, numberCode<T>()},
                      {"minHeight", &r.minHeight, numberCode<T>()},
                      {"maxHeight", &r.maxHeight, numberCode<T>()},
                      {"marginLeft.x", nullptr, VEK_VARIABLE_NONE},
                      {"hPlacement.x", nullptr, VEK_VARIABLE_NONE},
                      {"MarginLeft", nullptr, VEK_VARIABLE_NONE},
                      {"", nullptr, VEK_VARIABLE_NONE},
                  });
}

TYPED_TEST(ProjectRecords, ItemBoundaryPasses)
{
    typedef TypeParam T;
    const std::string word = std::is_same_v<T, float> ? "Float" : "Double";
    const std::string type = std::is_same_v<T, float> ? "RectSize{float}" : "RectSize{double}";
    ItemBoundary<T> record;
    // Placement 2 has the name CENTER, so text encodings write the name instead of the number.
    record.hPlacement = 2;
    record.vPlacement = 5;  // no name: written as the number
    // The first pass of a text encoding holds the 14 plain members as attributes. The nested
    // fixedSize waits for the second pass, although it comes first in the record.
    const std::vector<std::string> first = {
        "writeSingleBooleanVariable fitColumnWidth=0 attr", "writeSingleBooleanVariable fitRowHeight=0 attr",
        "writeSingleBooleanVariable addContentWidth=0 attr", "writeSingleBooleanVariable addContentHeight=0 attr",
        "writeSingleUInt8Variable hPlacement=CENTER attr", "writeSingleUInt8Variable vPlacement=5 attr",
        "writeSingle" + word + "Variable marginLeft=0 attr", "writeSingle" + word + "Variable marginRight=0 attr",
        "writeSingle" + word + "Variable marginTop=0 attr", "writeSingle" + word + "Variable marginBottom=0 attr",
        "writeSingle" + word + "Variable minWidth=0 attr", "writeSingle" + word + "Variable maxWidth=65536 attr",
        "writeSingle" + word + "Variable minHeight=0 attr", "writeSingle" + word + "Variable maxHeight=65536 attr"};
    const std::vector<std::string> second = {
        "beginWriteSingleVariable fixedSize", "writeSingle" + word + "Variable fixedSize.width=0 attr",
        "writeSingle" + word + "Variable fixedSize.height=0 attr", "endWriteSingleVariable"};
    // First pass, then second: 14 + 4 = 18 calls in all.
    std::vector<std::string> text = first;
    text.insert(text.end(), second.begin(), second.end());
    EXPECT_EQ(text, allCalls(record, false));
    // A binary encoding: one pass, fixedSize first, placements as numbers.
    std::vector<std::string> binary = second;
    binary.insert(binary.end(), first.begin(), first.end());
    // Index 8 is hPlacement: four calls for fixedSize, then four booleans. vPlacement needs no
    // such change, because 5 has no name and is a number in the text form too.
    binary[8] = "writeSingleUInt8Variable hPlacement=2 attr";
    EXPECT_EQ(binary, allCalls(record, true));
    const std::vector<std::string> header = allCalls(record, true, 1);
    // 19 is four calls for the nested structure (begin, width, height, end), one for fixedSize
    // itself and 14 for the plain members. The structure must come first, since the declaration at
    // index 4 refers to it by name.
    ASSERT_EQ(19u, header.size());
    EXPECT_EQ("beginWriteHeaderStructure " + type, header[0]);
    EXPECT_EQ("endWriteHeaderStructure", header[3]);
    EXPECT_EQ("writeHeaderSingleVariable fixedSize 254 0 " + type, header[4]);
    EXPECT_EQ("writeHeaderSingleBooleanVariable fitColumnWidth", header[5]);
    EXPECT_EQ("writeHeaderSingleUInt8Variable hPlacement", header[9]);
    EXPECT_EQ("writeHeaderSingle" + word + "Variable maxHeight", header[18]);
}

TEST(ItemAttribute, DefaultsPathsAndAccessors)
{
    ItemAttribute attribute;
    EXPECT_EQ(std::string("ItemAttribute"), attribute.getTypeName().getData());
    EXPECT_EQ(std::string("Sans"), attribute.getTextFont().family.getData());
    EXPECT_EQ(VEK_SUB_DATA_ID_NONE, attribute.getBackgroundSubImageID());
    EXPECT_EQ(VEK_SUB_DATA_ID_NONE, attribute.getIconSubImageID());
    EXPECT_EQ(0, attribute.getBackgroundType());
    // 7 is outside the named types 0 to 3. The setter must keep it as it is, neither refusing it
    // nor limiting it to the range.
    attribute.setBackgroundType(7);
    EXPECT_EQ(7, attribute.getBackgroundType());
    ItemAttribute& a = attribute;
    // The colours can be reached whole or by component. The font and the two image ids give no
    // reference as a whole, only through their members. The two types ignore whatever follows the
    // dot, so "backgroundType.anything" leads to the type itself, unlike the plain members of the
    // other records. A mere beginning of a name, such as "icon", is not enough.
    checkPaths(a, {
                      {"textColor", &a.getTextColor(), VEK_VARIABLE_COLOR_RGBA_FLOAT},
                      {"textColor.r", &a.getTextColor().r, VEK_VARIABLE_FLOAT},
                      {"backgroundColor.a", &a.getBackgroundColor().a, VEK_VARIABLE_FLOAT},
                      {"iconColor", &a.getIconColor(), VEK_VARIABLE_COLOR_RGBA_FLOAT},
                      {"textColor.q", nullptr, VEK_VARIABLE_NONE},
                      {"textFont", nullptr, VEK_VARIABLE_NONE},
                      {"textFont.size", &a.getTextFont().size, VEK_VARIABLE_FLOAT},
                      {"backgroundImageID", nullptr, VEK_VARIABLE_NONE},
                      {"iconImageID", nullptr, VEK_VARIABLE_NONE},
                      {"iconImageID.subDataID", kPrivateMember, VEK_VARIABLE_UINT32},
                      {"backgroundType", kPrivateMember, VEK_VARIABLE_INT32},
                      {"backgroundType.anything", kPrivateMember, VEK_VARIABLE_INT32},
                      {"iconType", kPrivateMember, VEK_VARIABLE_INT32},
                      {"icon", nullptr, VEK_VARIABLE_NONE},
                  });
    // The private members, through the values their references reach.
    a.setIconSubImageID(9);
    VariableReference* subImage = a.getVariableReferenceByPath(String("iconImageID.subDataID"));
    ASSERT_NE(nullptr, subImage);
    // The pointer is untyped, so the cast has to match the code expected for this path above,
    // VEK_VARIABLE_UINT32. A copy made earlier would not show the 9 that was just set.
    EXPECT_EQ(9u, *static_cast<uint32_t*>(subImage->getValuePointer()));
    delete subImage;
    VariableReference* type = a.getVariableReferenceByPath(String("backgroundType.x"));
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(VEK_VARIABLE_INT32, type->getType());
    // The 7 set at the start of the test: the reference reaches the live member although the path
    // carries an extra part. It is a 32-bit integer here, while the serializer writes the type as
    // 8 bits.
    EXPECT_EQ(7, *static_cast<int32_t*>(type->getValuePointer()));
    delete type;
}

TEST(ItemAttribute, CopyClearAndClone)
{
    ItemAttribute attribute;
    attribute.setTextColor(ColorRGBA<float>(1, 0.5f, 0.25f, 1));
    attribute.getTextFont().bold = 1;
    attribute.setBackgroundImageGUID(GUID_t{{1, 2, 3}});
    attribute.setIconSubImageID(9);
    attribute.setIconType(VEK_ITEM_BACKGROUND_TYPE_COLOR_IMAGE);
    ItemAttribute& self = attribute;
    // Self-assignment must keep the font, the GUID and the types; the loop below checks the
    // original as well as the clone.
    attribute = self;
    ItemAttribute* clone = attribute.clone();
    // A new object counts 0 although its creator holds it, so the single release further down
    // gives up the clone.
    EXPECT_EQ(0u, clone->getReferenceCount());
    for (const ItemAttribute* item : {static_cast<const ItemAttribute*>(&attribute), static_cast<const ItemAttribute*>(clone)}) {
        EXPECT_EQ(0.5f, item->getTextColor().g);
        EXPECT_EQ(1, item->getTextFont().bold);
        EXPECT_TRUE(item->getBackgroundImageGUID() == (GUID_t{{1, 2, 3}}));
        EXPECT_EQ(9u, item->getIconSubImageID());
        EXPECT_EQ(3, item->getIconType());
    }
    clone->release();
    attribute.clear();
    // Clearing goes back to the defaults, not to zero throughout: the sub-image id returns to
    // VEK_SUB_DATA_ID_NONE.
    EXPECT_EQ(0.0f, attribute.getTextColor().g);
    EXPECT_EQ(0, attribute.getTextFont().bold);
    EXPECT_TRUE(attribute.getBackgroundImageGUID() == GUID_t{});
    EXPECT_EQ(VEK_SUB_DATA_ID_NONE, attribute.getIconSubImageID());
    EXPECT_EQ(0, attribute.getIconType());
}

TEST(ItemAttribute, ResourceGUIDs)
{
    const GUID_t first = {{1}};
    const GUID_t second = {{2}};
    const GUID_t third = {{3}};
    ItemAttribute attribute;
    HashMultiSet<String, GUID_t> references;
    // With both GUIDs still zero nothing is added, not even an empty "Textures" group.
    attribute.collectResourceGUIDReferences(0, references);
    EXPECT_TRUE(references.isEmpty());
    attribute.setBackgroundImageGUID(first);
    attribute.setIconImageGUID(second);
    attribute.collectResourceGUIDReferences(1, references);
    // The map is counted by key: there is one key, and its set holds both GUIDs. The size of 2
    // shows that background and icon share the group.
    ASSERT_EQ(1u, references.getSize());
    EXPECT_EQ(std::string("Textures"), references.begin()->m_key.getData());
    EXPECT_EQ(2u, references.front()->getSize());

    // A zero GUID is never looked up (even when the map has it), an unknown
    // one is kept, and the sub-data ids stay.
    attribute.setBackgroundSubImageID(4);
    HashMap<GUID_t, GUID_t> map;
    map.insert(GUID_t{}, third);
    map.insert(second, third);
    // The background holds {1}, which the map does not have, and keeps it. The icon holds {2} and
    // is changed to {3}.
    attribute.replaceGUIDsWhereAvailable(0, map);
    EXPECT_TRUE(attribute.getBackgroundImageGUID() == first);
    EXPECT_TRUE(attribute.getIconImageGUID() == third);
    EXPECT_EQ(4u, attribute.getBackgroundSubImageID());
    // Now the background is zero, and the map does have an entry for the zero GUID. If it were
    // looked up, the background would turn into {3}.
    attribute.setBackgroundImageGUID(GUID_t{});
    attribute.replaceGUIDsWhereAvailable(0, map);
    EXPECT_TRUE(attribute.getBackgroundImageGUID() == GUID_t{});
    List<GUID_t> guids;
    // The list stays empty although the icon still holds {3}: these GUIDs are reported through
    // collectResourceGUIDReferences only.
    attribute.collectGUIDsWhereAvailable(1, guids);
    EXPECT_TRUE(guids.isEmpty());
}

TEST(ItemAttribute, PassesAndDeclarations)
{
    ItemAttribute attribute;
    // One type with a name and one without, to see both forms in the text encoding: IMAGE as a
    // word, 7 as a number.
    attribute.setBackgroundType(VEK_ITEM_BACKGROUND_TYPE_IMAGE);
    attribute.setIconType(7);
    // Nothing in a text encoding's first pass.
    EXPECT_TRUE(passCalls(attribute, false, 1, 0).empty());
    const std::vector<std::string> second = passCalls(attribute, false, 0, 0);
    std::vector<std::string> opened;
    for (const std::string& call : second) {
        // rfind with position 0 tests whether the call begins with the given text. Keeping only
        // the calls that open a nested member or write a type leaves one line per member, in the
        // order they are written.
        if (call.rfind("beginWriteSingleVariable ", 0) == 0 || call.rfind("writeSingleUInt8Variable", 0) == 0) {
            opened.push_back(call);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"beginWriteSingleVariable textColor", "beginWriteSingleVariable textFont",
                                        "beginWriteSingleVariable backgroundColor",
                                        "beginWriteSingleVariable backgroundImageID",
                                        "writeSingleUInt8Variable backgroundType=IMAGE",
                                        "beginWriteSingleVariable iconColor", "beginWriteSingleVariable iconImageID",
                                        "writeSingleUInt8Variable iconType=7"}),
              opened);
    // Binary: the same members once, the types as numbers.
    std::vector<std::string> binary = allCalls(attribute, true);
    // Both encodings make the same number of calls, because nothing is held back for a separate
    // pass; only the spelling of the named type differs.
    EXPECT_EQ(second.size(), binary.size());
    EXPECT_NE(binary.end(), std::find(binary.begin(), binary.end(), "writeSingleUInt8Variable backgroundType=2"));
    // Declarations: a structure per nested type (once each, as the recording
    // serializer always answers true), the two types as 8-bit fields.
    std::vector<std::string> fields;
    for (const std::string& call : allCalls(attribute, true, 1)) {
        if (call.rfind("writeHeaderSingleVariable", 0) == 0 || call.rfind("writeHeaderSingleUInt8", 0) == 0) {
            // Calls with a dot in their text are left out, which keeps the list to fields that
            // stand without a path.
            if (call.find('.') == std::string::npos) {
                fields.push_back(call);
            }
        }
    }
    EXPECT_EQ((std::vector<std::string>{"writeHeaderSingleVariable textColor 254 0 ColorRGBA{float}",
                                        "writeHeaderSingleVariable textFont 254 0 FontDescription",
                                        "writeHeaderSingleVariable backgroundColor 254 0 ColorRGBA{float}",
                                        "writeHeaderSingleVariable backgroundImageID 254 0 ResourceID",
                                        "writeHeaderSingleUInt8Variable backgroundType",
                                        "writeHeaderSingleVariable iconColor 254 0 ColorRGBA{float}",
                                        "writeHeaderSingleVariable iconImageID 254 0 ResourceID",
                                        "writeHeaderSingleUInt8Variable iconType"}),
              fields);
    // A failing nested write ends its variable and the write.
    ArrayRecordingSerializer failing(true);
    // Calls are counted from 0. Call 0 opens textColor and call 1, the first write inside it,
    // fails, so the opened variable must still be closed and nothing may follow.
    failing.m_failAt = 1;
    bool_t flag = 0;
    EXPECT_FALSE(attribute.writeSerialized(&failing, 0, flag));
    EXPECT_EQ("endWriteSingleVariable", failing.m_calls.back());
}

// The caller holds the new descriptor and has to release it, even after giving it to a variable,
// because the variable adds a reference of its own.
VariableDescriptor* newDescriptor(VariableTypeEnum p_type)
{
    return new VariableDescriptor(p_type, VEK_VARIABLE_CATEGORY_SCALAR, 0);
}

TEST(AspectVariable, DescriptorAndValueRules)
{
    AspectVariable variable;
    EXPECT_EQ(std::string("AspectVariable"), variable.getTypeName().getData());
    // A refused value stays with the caller. That is why this object can be offered again further
    // down, once a descriptor is set.
    VariableValue* value = new VariableValue(VEK_VARIABLE_INT32);
    // Without a descriptor, and for null, the value is refused.
    EXPECT_FALSE(variable.setValue(value));
    EXPECT_FALSE(variable.setValue(nullptr));
    VariableDescriptor* descriptor = newDescriptor(VEK_VARIABLE_INT32);
    EXPECT_TRUE(variable.setVariableDescriptor(descriptor));
    // Setting the same descriptor twice must not add a second reference. The count is 1 for the
    // variable alone; the creator's own hold is not part of it.
    EXPECT_TRUE(variable.setVariableDescriptor(descriptor));
    EXPECT_EQ(1u, descriptor->getReferenceCount());
    EXPECT_FALSE(variable.setValue(nullptr));
    VariableValue* wrong = new VariableValue(VEK_VARIABLE_FLOAT);
    // The value's type must match the descriptor's: a float is refused where the descriptor says
    // 32-bit integer, and no value is stored.
    EXPECT_FALSE(variable.setValue(wrong));
    EXPECT_EQ(nullptr, variable.getValue());
    // The variable did not take this one over, so the test has to release it.
    wrong->release();
    EXPECT_TRUE(variable.setValue(value));
    value->addRef();  // the variable took the creator's reference; this one is the test's
    VariableValue* next = new VariableValue(VEK_VARIABLE_INT32);
    // The count of value goes from 0 when new to 1 with the test's addRef, and back to 0 when next
    // takes its place.
    EXPECT_TRUE(variable.setValue(next));
    EXPECT_EQ(0u, value->getReferenceCount());  // the variable gave its reference up
    value->release();
    EXPECT_EQ(next, variable.getValue());
    // setVariableDescriptor(null) is accepted.
    EXPECT_TRUE(variable.setVariableDescriptor(nullptr));
    EXPECT_EQ(nullptr, variable.getVariableDescriptor());
    // Only the creator's hold is left, and the release below gives it up.
    EXPECT_EQ(0u, descriptor->getReferenceCount());
    descriptor->release();
}

TEST(AspectVariable, CopiesShareTheDescriptorAndCloneTheValue)
{
    AspectVariable variable;
    variable.setName(String("speed"));
    VariableDescriptor* descriptor = newDescriptor(VEK_VARIABLE_INT32);
    variable.setVariableDescriptor(descriptor);
    VariableValue* value = new VariableValue(VEK_VARIABLE_INT32);
    value->setValueInt32(5);
    ASSERT_TRUE(variable.setValue(value));
    AspectVariable& self = variable;
    // Self-assignment must keep the very same value object. Releasing it before copying would
    // leave the variable with a dead pointer, and cloning it would change the address checked
    // next.
    variable = self;
    EXPECT_EQ(value, variable.getValue());
    AspectVariable copy(variable);
    AspectVariable* clone = variable.clone();
    // The copy constructor and clone follow one rule: the descriptor is the same object, the value
    // is another object with equal contents.
    for (AspectVariable* other : {&copy, clone}) {
        EXPECT_EQ(std::string("speed"), other->getName().getData());
        EXPECT_EQ(descriptor, other->getVariableDescriptor());
        ASSERT_NE(nullptr, other->getValue());
        EXPECT_NE(value, other->getValue());
        EXPECT_EQ(5, other->getValue()->getValueInt32());
    }
    EXPECT_EQ(3u, descriptor->getReferenceCount());  // one each for the three variables
    // Shows that the clone is independent: writing 6 through the copy leaves the original at 5.
    copy.getValue()->setValueInt32(6);
    EXPECT_EQ(5, value->getValueInt32());
    clone->release();
    copy.clear();
    EXPECT_EQ(nullptr, copy.getValue());
    EXPECT_TRUE(copy.getName().isEmpty());
    // Releasing the clone takes the count from 3 to 2 and clearing the copy from 2 to 1. What
    // remains is the reference of variable.
    EXPECT_EQ(1u, descriptor->getReferenceCount());
    descriptor->release();  // the variable keeps its own reference

    AspectVariable& v = variable;
    // "value" gives no reference even though a value is set, and the name must match exactly, with
    // nothing after it.
    checkPaths(v, {{"value", nullptr, VEK_VARIABLE_NONE}, {"name.x", nullptr, VEK_VARIABLE_NONE},
                   {"names", nullptr, VEK_VARIABLE_NONE}});
    VariableReference* name = v.getVariableReferenceByPath(String("name"));
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(VEK_VARIABLE_STRING, name->getType());
    EXPECT_EQ(&v.getName(), name->getValuePointer());
    delete name;
}

TEST(AspectVariable, PassesAndDeclarations)
{
    AspectVariable variable;
    variable.setName(String("n"));
    // Without a value: text encodings write the name only, binary ones an
    // empty typed variable.
    EXPECT_EQ((std::vector<std::string>{"writeSingleStringVariable name=n attr"}), allCalls(variable, false));
    EXPECT_EQ((std::vector<std::string>{"writeSingleStringVariable name=n attr",
                                        "beginWriteUnknownSingleVariable value ", "endWriteSingleVariable"}),
              allCalls(variable, true));
    // The declaration of value does not depend on one being present: the field is declared with
    // the type VariableValue either way, here without the structure before it.
    EXPECT_EQ((std::vector<std::string>{"writeHeaderSingleStringVariable name",
                                        "writeHeaderSingleVariable value 254 0 VariableValue"}),
              allCalls(variable, true, 1));
    VariableDescriptor* descriptor = newDescriptor(VEK_VARIABLE_INT32);
    variable.setVariableDescriptor(descriptor);
    // The new value is handed over for good; on success the variable owns it and the test must not
    // release it.
    ASSERT_TRUE(variable.setValue(new VariableValue(VEK_VARIABLE_INT32)));
    const std::vector<std::string> text = allCalls(variable, false);
    // Guards the index accesses below. The calls between the opening and the closing one are the
    // value's own and are not fixed by this test.
    ASSERT_LE(3u, text.size());
    EXPECT_EQ("writeSingleStringVariable name=n attr", text[0]);
    EXPECT_EQ("beginWriteUnknownSingleVariable value VariableValue", text[1]);
    EXPECT_EQ("endWriteSingleVariable", text.back());
    const std::vector<std::string> header = allCalls(variable, true, 1);
    // Index 0 is the name. With a value set, the structure of VariableValue is declared before the
    // field that uses it, which comes last.
    EXPECT_EQ("beginWriteHeaderStructure VariableValue", header[1]);
    EXPECT_EQ("writeHeaderSingleVariable value 254 0 VariableValue", header.back());
    descriptor->release();
}

TYPED_TEST(ProjectRecords, AnimationKeysAndBoneWeights)
{
    typedef TypeParam T;
    AnimationRotationKey<T> rotation;
    // All four components start at 0, the last one included, so a new key does not hold a unit
    // rotation.
    EXPECT_EQ(0.0, rotation.time);
    EXPECT_TRUE(rotation.value == Vector4<T>(0, 0, 0, 0));
    rotation.time = 1.5;
    rotation.value = Vector4<T>(1, 2, 3, 4);
    // Self-assignment again; the copy made afterwards shows that time and value survived it.
    AnimationRotationKey<T>& self = rotation;
    rotation = self;
    AnimationRotationKey<T> copy(rotation);
    EXPECT_EQ(1.5, copy.time);
    EXPECT_TRUE(copy.value == Vector4<T>(1, 2, 3, 4));
    copy.clear();
    EXPECT_EQ(0.0, copy.time);
    EXPECT_TRUE(copy.value == Vector4<T>(0, 0, 0, 0));

    AnimationPositionKey<T> position;
    const VariableTypeEnum vector3 = std::is_same_v<T, float> ? VEK_VARIABLE_VECTOR3_FLOAT : VEK_VARIABLE_VECTOR3_DOUBLE;
    const VariableTypeEnum vector4 = std::is_same_v<T, float> ? VEK_VARIABLE_VECTOR4_FLOAT : VEK_VARIABLE_VECTOR4_DOUBLE;
    // Position values have three components, so "value.w" must fail here, while the same path on
    // the rotation key below leads to the fourth component.
    checkPaths(position, {{"time", &position.time, VEK_VARIABLE_DOUBLE},
                          {"value", &position.value, vector3},
                          {"value.z", &position.value.z, numberCode<T>()},
                          {"value.w", nullptr, VEK_VARIABLE_NONE},
                          {"time.x", nullptr, VEK_VARIABLE_NONE},
                          {"times", nullptr, VEK_VARIABLE_NONE}});
    checkPaths(rotation, {{"value", &rotation.value, vector4}, {"value.w", &rotation.value.w, numberCode<T>()}});
    AnimationScaleKey<T> scale;
    checkPaths(scale, {{"value", &scale.value, vector3}});

    // The time stays double in the float instance, in the first pass.
    position.time = 0.1;
    const std::string word = std::is_same_v<T, float> ? "Float" : "Double";
    const std::string vectorType = std::is_same_v<T, float> ? "Vector3{float}" : "Vector3{double}";
    // 17 significant digits are enough to tell any two doubles apart. Had the time passed through
    // a float, it would read 0.10000000149011612 instead.
    EXPECT_EQ((std::vector<std::string>{"writeSingleDoubleVariable time=0.10000000000000001 attr"}),
              passCalls(position, false, 1, 0));
    // The nested value belongs to the second pass, and its components carry the full path, such as
    // value.x.
    EXPECT_EQ((std::vector<std::string>{"beginWriteSingleVariable value",
                                        "writeSingle" + word + "Variable value.x=0 attr",
                                        "writeSingle" + word + "Variable value.y=0 attr",
                                        "writeSingle" + word + "Variable value.z=0 attr", "endWriteSingleVariable"}),
              passCalls(position, false, 0, 0));
    const std::vector<std::string> header = allCalls(position, true, 1);
    // The time is declared as double in both instances; only the vector structure that follows
    // depends on the element type.
    EXPECT_EQ("writeHeaderSingleDoubleVariable time", header.front());
    EXPECT_EQ("beginWriteHeaderStructure " + vectorType, header[1]);
    EXPECT_EQ("writeHeaderSingleVariable value 254 0 " + vectorType, header.back());
    EXPECT_EQ(std::string(std::is_same_v<T, float> ? "AnimationScaleKey{float}" : "AnimationScaleKey{double}"),
              AnimationScaleKey<T>::getTypeName().getData());

    BoneWeight<T> weight;
    weight.weight = T(0.5);
    weight.pointIndex = 7;
    checkPaths(weight, {{"weight", &weight.weight, numberCode<T>()},
                        {"pointIndex", &weight.pointIndex, VEK_VARIABLE_UINT32},
                        {"pointIndex.x", nullptr, VEK_VARIABLE_NONE}});
    // Both members are single numbers, so the first pass writes the whole record and the second
    // has nothing left to do.
    EXPECT_EQ((std::vector<std::string>{"writeSingle" + word + "Variable weight=0.5 attr",
                                        "writeSingleUInt32Variable pointIndex=7 attr"}),
              passCalls(weight, false, 1, 0));
    EXPECT_TRUE(passCalls(weight, false, 0, 0).empty());
    BoneWeight<T> weightCopy(weight);
    weightCopy.clear();
    EXPECT_EQ(T(0), weightCopy.weight);
    EXPECT_EQ(0u, weightCopy.pointIndex);
}

TYPED_TEST(ProjectRecords, MeshTrianglesAndQuads)
{
    typedef TypeParam T;
    MeshTriangle3D<T> triangle;
    MeshQuad3D<T> quad;
    // Without an index the path leads to the first element, even with text after a dot, but
    // "indices[2].x" is refused. An index must be digits only and below 3. 4294967298 is 2^32 + 2
    // and would pass as 2 if it were cut to 32 bits; in the same way 4294967296 would pass as 0.
    checkPaths(triangle, {{"indices", &triangle.indices[0], VEK_VARIABLE_UINT32},
                          {"indices.anything", &triangle.indices[0], VEK_VARIABLE_UINT32},
                          {"indices[0]", &triangle.indices[0], VEK_VARIABLE_UINT32},
                          {"indices[2]", &triangle.indices[2], VEK_VARIABLE_UINT32},
                          {"indices[3]", nullptr, VEK_VARIABLE_NONE},
                          {"indices[-1]", nullptr, VEK_VARIABLE_NONE},
                          {"indices[2].x", nullptr, VEK_VARIABLE_NONE},
                          {"indices[4294967298]", nullptr, VEK_VARIABLE_NONE},
                          {"indices[4294967296]", nullptr, VEK_VARIABLE_NONE},
                          {"indices[ 1]", nullptr, VEK_VARIABLE_NONE},
                          {"indices[1x]", nullptr, VEK_VARIABLE_NONE},
                          {"polygonIndex", &triangle.polygonIndex, VEK_VARIABLE_UINT32},
                          {"polygonIndex.x", nullptr, VEK_VARIABLE_NONE}});
    // A quad has four indices, so 3 is valid here and 4 is the first refused. 4294967299 is 2^32 +
    // 3 and would wrap to the valid index 3.
    checkPaths(quad, {{"indices[3]", &quad.indices[3], VEK_VARIABLE_UINT32},
                      {"indices[4]", nullptr, VEK_VARIABLE_NONE},
                      {"indices[4294967299]", nullptr, VEK_VARIABLE_NONE}});
    quad.indices[3] = 9;
    quad.polygonIndex = 2;
    EXPECT_EQ((std::vector<std::string>{"writeSingleUInt32Variable polygonIndex=2 attr"}),
              passCalls(quad, false, 1, 0));
    // The array waits for the second pass of a text encoding. In the single binary pass it comes
    // before polygonIndex, so the order of the two members is reversed between the encodings.
    EXPECT_EQ((std::vector<std::string>{"writeMultipleUInt32Variables indices 4/4"}), passCalls(quad, false, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"writeMultipleUInt32Variables indices 4/4",
                                        "writeSingleUInt32Variable polygonIndex=2 attr"}),
              allCalls(quad, true));
    // The declared count comes from the record: 3 for a triangle, where the quad above writes 4.
    EXPECT_EQ((std::vector<std::string>{"writeHeaderMultipleUInt32Variables indices 3",
                                        "writeHeaderSingleUInt32Variable polygonIndex"}),
              allCalls(triangle, true, 1));
    MeshQuad3D<T> copy(quad);
    EXPECT_EQ(9u, copy.indices[3]);
    copy.clear();
    EXPECT_EQ(0u, copy.indices[3]);
    EXPECT_EQ(0u, copy.polygonIndex);
}

// The defaults of one edge, used for new blocks and cleared ones alike. The flags are unsigned
// bytes, so their sum is 0 only if each is 0.
template <typename T>
void expectDefaultEdge(const GridStageEdge<T>& p_edge)
{
    EXPECT_EQ(0, p_edge.middle + p_edge.low + p_edge.high + p_edge.switchOn + p_edge.enabled);
    EXPECT_EQ(T(0), p_edge.lowHeight);
    EXPECT_EQ(T(0), p_edge.highHeight);
    // The six ids do not start at 0 but at 0xFFFFFFFE, so a clear that only zeroed the memory
    // would fail here.
    for (uint32_t id : {p_edge.middleCollisionId, p_edge.middleRigidBodyId, p_edge.lowCollisionId,
                        p_edge.lowRigidBodyId, p_edge.highCollisionId, p_edge.highRigidBodyId}) {
        EXPECT_EQ(0xFFFFFFFEu, id);
    }
}

TYPED_TEST(ProjectRecords, GridStageBlockValueRulesAndPaths)
{
    typedef TypeParam T;
    GridStageBlock<T> block;
    EXPECT_EQ(0, block.floor + block.ceil);
    EXPECT_EQ(0xFFFFFFFEu, block.floorCollisionId);
    EXPECT_EQ(0xFFFFFFFEu, block.ceilRigidBodyId);
    for (const GridStageEdge<T>& edge : block.edges) {
        expectDefaultEdge(edge);
    }
    // The changes touch the block itself and two different edges, so that a copy or a clear that
    // handled only the first edge would be noticed.
    block.ceil = 1;
    block.ceilSpeed = 2;
    block.edges[2].lowHeight = 3;
    block.edges[3].switchOn = 1;
    // The values must still be there after self-assignment; the copy checked below is taken from
    // the result.
    GridStageBlock<T>& self = block;
    block = self;
    GridStageBlock<T> copy(block);
    EXPECT_EQ(T(3), copy.edges[2].lowHeight);
    EXPECT_EQ(1, copy.edges[3].switchOn);
    EXPECT_EQ(T(2), copy.ceilSpeed);
    copy.clear();
    EXPECT_EQ(0, copy.ceil);
    EXPECT_EQ(T(0), copy.ceilSpeed);
    for (const GridStageEdge<T>& edge : copy.edges) {
        expectDefaultEdge(edge);
    }

    GridStageBlock<T>& b = block;
    // An edge member needs both an index from 0 to 3 and a member name: "edges", "edges[2]" and
    // "edges.lowHeight" all fail. "edges[3].switchOn" fails as well, although the member exists
    // and is copied. 4294967298 is 2^32 + 2 and must not wrap to edge 2.
    checkPaths(b, {
                      {"floor", &b.floor, VEK_VARIABLE_UINT8},
                      {"floorHeight", &b.floorHeight, numberCode<T>()},
                      {"floorSpeed", &b.floorSpeed, numberCode<T>()},
                      {"floorCollisionId", &b.floorCollisionId, VEK_VARIABLE_UINT32},
                      {"floorRigidBodyId", &b.floorRigidBodyId, VEK_VARIABLE_UINT32},
                      {"ceil", &b.ceil, VEK_VARIABLE_UINT8},
                      {"ceilHeight", &b.ceilHeight, numberCode<T>()},
                      {"ceilSpeed", &b.ceilSpeed, numberCode<T>()},
                      {"ceilCollisionId", &b.ceilCollisionId, VEK_VARIABLE_UINT32},
                      {"ceilRigidBodyId", &b.ceilRigidBodyId, VEK_VARIABLE_UINT32},
                      {"floor.x", nullptr, VEK_VARIABLE_NONE},
                      {"edges", nullptr, VEK_VARIABLE_NONE},
                      {"edges.lowHeight", nullptr, VEK_VARIABLE_NONE},
                      {"edges[2]", nullptr, VEK_VARIABLE_NONE},
                      {"edges[2].lowHeight", &b.edges[2].lowHeight, numberCode<T>()},
                      {"edges[0].middle", &b.edges[0].middle, VEK_VARIABLE_UINT8},
                      {"edges[3].enabled", &b.edges[3].enabled, VEK_VARIABLE_UINT8},
                      {"edges[1].highRigidBodyId", &b.edges[1].highRigidBodyId, VEK_VARIABLE_UINT32},
                      {"edges[3].switchOn", nullptr, VEK_VARIABLE_NONE},
                      {"edges[4].lowHeight", nullptr, VEK_VARIABLE_NONE},
                      {"edges[4294967298].lowHeight", nullptr, VEK_VARIABLE_NONE},
                      {"edges[-1].lowHeight", nullptr, VEK_VARIABLE_NONE},
                      {"edges[2].lowHeight.x", nullptr, VEK_VARIABLE_NONE},
                  });
    // The same member rules asked of an edge directly, without the block's index in front;
    // switchOn has no path here either.
    GridStageEdge<T>& e = block.edges[1];
    checkPaths(e, {
                      {"middle", &e.middle, VEK_VARIABLE_UINT8},
                      {"middleCollisionId", &e.middleCollisionId, VEK_VARIABLE_UINT32},
                      {"middleRigidBodyId", &e.middleRigidBodyId, VEK_VARIABLE_UINT32},
                      {"low", &e.low, VEK_VARIABLE_UINT8},
                      {"lowHeight", &e.lowHeight, numberCode<T>()},
                      {"lowCollisionId", &e.lowCollisionId, VEK_VARIABLE_UINT32},
                      {"lowRigidBodyId", &e.lowRigidBodyId, VEK_VARIABLE_UINT32},
                      {"high", &e.high, VEK_VARIABLE_UINT8},
                      {"highHeight", &e.highHeight, numberCode<T>()},
                      {"highCollisionId", &e.highCollisionId, VEK_VARIABLE_UINT32},
                      {"highRigidBodyId", &e.highRigidBodyId, VEK_VARIABLE_UINT32},
                      {"enabled", &e.enabled, VEK_VARIABLE_UINT8},
                      {"switchOn", nullptr, VEK_VARIABLE_NONE},
                      {"enabled.x", nullptr, VEK_VARIABLE_NONE},
                  });
}

TYPED_TEST(ProjectRecords, GridStageBlockPasses)
{
    typedef TypeParam T;
    const std::string edgeType = std::is_same_v<T, float> ? "GridStageEdge{float}" : "GridStageEdge{double}";
    GridStageBlock<T> block;
    const std::vector<std::string> first = passCalls(block, false, 1, 0);
    // Five members each for floor and ceiling. They are single values, so all ten belong to the
    // first pass.
    ASSERT_EQ(10u, first.size());
    EXPECT_EQ("writeSingleBooleanVariable floor=0 attr", first[0]);
    // 4294967294 is 0xFFFFFFFE, the default id, written as an unsigned decimal number.
    EXPECT_EQ("writeSingleUInt32Variable ceilRigidBodyId=4294967294 attr", first[9]);
    const std::vector<std::string> second = passCalls(block, false, 0, 0);
    // Two calls open and close the array, and each of the four edges takes 15: its opening, 13
    // fields and its closing, 62 in all.
    ASSERT_EQ(2u + 4u * 15u, second.size());
    EXPECT_EQ("beginWriteMultipleVariables edges 4 254", second.front());
    // Edge 2 begins at 1 + 2 * 15 = 31: one call for the array and 15 for each edge before it. Its
    // first field is at 32, its last at 44 and its closing call at 45.
    EXPECT_EQ("beginWriteSingleVariableItem 2", second[1 + 2 * 15]);
    EXPECT_EQ("writeSingleBooleanVariable edges.2.middle=0 attr", second[2 + 2 * 15]);
    EXPECT_EQ("writeSingleBooleanVariable edges.2.enabled=0 attr", second[14 + 2 * 15]);
    EXPECT_EQ("endWriteSingleVariableItem", second[15 + 2 * 15]);
    EXPECT_EQ("endWriteMultipleVariables", second.back());
    // The binary pass makes the same 10 + 62 = 72 calls in one go.
    EXPECT_EQ(10u + second.size(), allCalls(block, true).size());
    // Declarations: the ten fields, then the edge structure (declared four
    // times, as the recording serializer always asks for it), then the array.
    const std::vector<std::string> header = allCalls(block, true, 1);
    ASSERT_EQ(10u + 4u * 15u + 1u, header.size());
    // Index 10 follows the ten fields, counted from 0. The structure's first field is then at 11
    // and middleCollisionId at 12.
    EXPECT_EQ("beginWriteHeaderStructure " + edgeType, header[10]);
    EXPECT_EQ("writeHeaderSingleUInt32Variable middleCollisionId", header[12]);
    EXPECT_EQ("writeHeaderSingleVariable edges 253 254 " + edgeType, header.back());
    // A failing item ends the array; a failing edge its item and the array.
    for (int failAt : {1, 2}) {
        ArrayRecordingSerializer failing(false);
        // The first pass makes calls 0 to 9 and call 10 opens the array. With failAt 1, call 11
        // fails, the opening of item 0; with failAt 2, call 12 fails, the first field inside that
        // item.
        failing.m_failAt = static_cast<int>(first.size()) + failAt;
        bool_t flag = 0;
        EXPECT_FALSE(block.writeSerialized(&failing, 0, flag));
        EXPECT_EQ("endWriteMultipleVariables", failing.m_calls.back());
        // An item whose opening failed must not be closed, so its opening is the last call before
        // the array's end. An item that did open gets its closing call first.
        EXPECT_EQ(failAt == 2 ? "endWriteSingleVariableItem" : "beginWriteSingleVariableItem 0",
                  failing.m_calls[failing.m_calls.size() - 2]);
    }
}

}  // namespace test_project_records
