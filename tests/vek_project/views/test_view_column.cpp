// The view column of both number types: defaults, the width
// limits, which setters mark the column (itself, or the wrapper it is
// presented through), the edit rules and the validation of edited texts,
// member paths, the GUID walks, copies and clones.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/elements/vek_w_view_column.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_project/views/vek_test_view_columns.h"

namespace test_view_column {

using namespace vek;
using namespace vek_test;

// gtest builds a new fixture object for each test, so m_setup is constructed before the body runs
// and destroyed after the body's locals, the Owned columns among them, are gone.
template <typename T>
class ViewColumnTest : public testing::Test {
protected:
    InstanceSetup m_setup;
};

// The tests run once per type here. Expected widths are written as T(...) so that one literal
// serves both, and the whole numbers used are exact in float as well.
typedef testing::Types<float, double> ColumnTypes;
TYPED_TEST_SUITE(ViewColumnTest, ColumnTypes);

// The tables further down take these values as their starting state (name "Unnamed", widths 24,
// 200 and 65536, left alignment), so a changed default has to be followed there too.
TYPED_TEST(ViewColumnTest, ANewColumnHasTheDefaults)
{
    typedef TypeParam T;
    Owned<IViewColumn<T>> column(newViewColumn<T>());
    ASSERT_NE(nullptr, column.get());
    // This is read after Owned has taken the pointer, so neither the creation nor the Owned holder
    // adds a reference.
    EXPECT_EQ(0u, column->getReferenceCount());
    EXPECT_EQ("ViewColumn{" + std::string(columnTypeWord<T>()) + "}", column->getClassName().getData());

    EXPECT_STREQ("Unnamed", column->getName().getData());
    EXPECT_EQ(T(200), column->getWidth());
    EXPECT_EQ(T(24), column->getMinWidth());
    EXPECT_EQ(T(65536), column->getMaxWidth());
    const ViewColumnEditRules& rules = column->getEditRules();
    EXPECT_EQ(VEK_VIEW_COLUMN_EDIT_KIND_NONE, rules.editKind);
    EXPECT_EQ(0, rules.editRequired);
    EXPECT_EQ(0, rules.editLimitRange);
    EXPECT_EQ(0.0, rules.editMinimum);
    EXPECT_EQ(100.0, rules.editMaximum);
    EXPECT_EQ(0u, rules.editMaxCharacters);
    EXPECT_TRUE(rules.editChoices.isEmpty());
    EXPECT_EQ(GUID_t{}, rules.editTemplate.getGUID());
    EXPECT_EQ(1, column->isSortable());
    EXPECT_EQ(VEK_VIEW_COLUMN_SORT_TYPE_CONTENT, column->getSortType());
    EXPECT_EQ(1, column->isResizable());
    EXPECT_EQ(VEK_VIEW_COLUMN_ALIGNMENT_LEFT, column->getAlignment());
    EXPECT_EQ(1, column->isVisible());
    EXPECT_EQ(0, column->isHidden());
    // A column without variables has no map at all rather than an empty one, so callers must check
    // for null before they walk it.
    EXPECT_EQ(nullptr, column->getAspectVariables(1));
    EXPECT_EQ(GUID_t{}, column->getAspectTemplate().getGUID());
    EXPECT_EQ(nullptr, column->getAspectTemplate().getObject());
}

enum WidthSetter { SET_WIDTH, SET_MIN_WIDTH, SET_MAX_WIDTH };

// Each row starts from a new column (24 <= 200 <= 65536), with the maximum
// first lowered to m_presetMax when that is not 0.
TYPED_TEST(ViewColumnTest, WidthsStayWithinTheLimits)
{
    typedef TypeParam T;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN, negative values and values above 65536 are refused: nothing moves and nothing is
    // marked. Other values are accepted and the three widths are brought into line. A width is
    // held between the limits, so 10 becomes 24. A limit pushes the width: with the maximum at
    // 250, a minimum of 300 raises both the maximum and the width to 300. A maximum of 10 stops at
    // the minimum, 24. Setting the present width again does not mark, while setting a present
    // limit again does.
    const struct {
        const char* m_label;
        double m_presetMax;
        WidthSetter m_setter;
        double m_value;
        double m_min, m_width, m_max;
        bool m_marks;
    } rows[] = {
        {"width -1", 0, SET_WIDTH, -1, 24, 200, 65536, false},
        {"width NaN", 0, SET_WIDTH, nan, 24, 200, 65536, false},
        {"width 65537", 0, SET_WIDTH, 65537, 24, 200, 65536, false},
        {"width 65536", 0, SET_WIDTH, 65536, 24, 65536, 65536, true},
        {"width 10", 0, SET_WIDTH, 10, 24, 24, 65536, true},
        {"width unchanged", 0, SET_WIDTH, 200, 24, 200, 65536, false},
        {"width above max", 250, SET_WIDTH, 300, 24, 250, 250, true},
        {"min -1", 0, SET_MIN_WIDTH, -1, 24, 200, 65536, false},
        {"min NaN", 0, SET_MIN_WIDTH, nan, 24, 200, 65536, false},
        {"min 65537", 0, SET_MIN_WIDTH, 65537, 24, 200, 65536, false},
        {"min unchanged", 0, SET_MIN_WIDTH, 24, 24, 200, 65536, true},
        {"min above width", 0, SET_MIN_WIDTH, 250, 250, 250, 65536, true},
        {"min over max", 250, SET_MIN_WIDTH, 300, 300, 300, 300, true},
        {"min 65536", 0, SET_MIN_WIDTH, 65536, 65536, 65536, 65536, true},
        {"max -1", 0, SET_MAX_WIDTH, -1, 24, 200, 65536, false},
        {"max NaN", 0, SET_MAX_WIDTH, nan, 24, 200, 65536, false},
        {"max 65537", 0, SET_MAX_WIDTH, 65537, 24, 200, 65536, false},
        {"max unchanged", 0, SET_MAX_WIDTH, 65536, 24, 200, 65536, true},
        {"max below width", 0, SET_MAX_WIDTH, 100, 24, 100, 100, true},
        {"max under min", 0, SET_MAX_WIDTH, 10, 24, 24, 24, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_label);
        Owned<IViewColumn<T>> column(newViewColumn<T>());
        // This has to come before the flag is lowered, because setMaxWidth marks the column itself
        // and would hide whether the tested setter did.
        if (row.m_presetMax != 0) {
            column->setMaxWidth(T(row.m_presetMax));
        }
        column->setChanged(0);
        // 65536 and 65537 are both exact in float, so the rows on either side of the upper limit
        // stay distinct for both types.
        const T value = T(row.m_value);
        switch (row.m_setter) {
        case SET_WIDTH:
            column->setWidth(value);
            break;
        case SET_MIN_WIDTH:
            column->setMinWidth(value);
            break;
        case SET_MAX_WIDTH:
            column->setMaxWidth(value);
            break;
        }
        // All three widths are checked whichever setter ran, since setting a limit can move the
        // width and the opposite limit.
        EXPECT_EQ(T(row.m_min), column->getMinWidth());
        EXPECT_EQ(T(row.m_width), column->getWidth());
        EXPECT_EQ(T(row.m_max), column->getMaxWidth());
        EXPECT_EQ(row.m_marks, column->isChanged() != 0);
    }
}

// Each row runs on a new column whose changed flag was lowered.
TYPED_TEST(ViewColumnTest, SettersMarkTheColumnUnlessNothingIsDone)
{
    typedef TypeParam T;
    typedef IViewColumn<T> C;
    // Two rows' lambdas capture this by reference, so it must outlive the table and hold its value
    // before the loop runs them.
    GUID_t other;
    vek_generateGUID(other);
    // Not every setter compares with the present value. The same name or the same aspect template
    // is dropped without a mark, but the flags and the edit rules mark even when nothing differs.
    // The two enumerations also part ways on an unknown value: after sort type 7 the column reads
    // CONTENT and is marked, after alignment 7 it reads LEFT and is not. m_holds checks the state
    // that m_change leaves behind.
    const struct {
        const char* m_label;
        std::function<void(C*)> m_change;
        bool m_marks;
        std::function<bool(C*)> m_holds;
    } rows[] = {
        {"same name", [](C* c) { c->setName(String("Unnamed")); }, false,
         [](C* c) { return c->getName() == String("Unnamed"); }},
        {"new name", [](C* c) { c->setName(String("Price")); }, true,
         [](C* c) { return c->getName() == String("Price"); }},
        {"same visible", [](C* c) { c->setVisible(1); }, true, [](C* c) { return c->isVisible() == 1; }},
        {"same hidden", [](C* c) { c->setHidden(0); }, true, [](C* c) { return c->isHidden() == 0; }},
        {"same sortable", [](C* c) { c->setSortable(1); }, true, [](C* c) { return c->isSortable() == 1; }},
        {"same resizable", [](C* c) { c->setResizable(1); }, true, [](C* c) { return c->isResizable() == 1; }},
        {"sort type 7", [](C* c) { c->setSortType(ViewColumnSortTypeEnum(7)); }, true,
         [](C* c) { return c->getSortType() == VEK_VIEW_COLUMN_SORT_TYPE_CONTENT; }},
        {"sort type TEXT", [](C* c) { c->setSortType(VEK_VIEW_COLUMN_SORT_TYPE_TEXT); }, true,
         [](C* c) { return c->getSortType() == VEK_VIEW_COLUMN_SORT_TYPE_TEXT; }},
        {"alignment 7", [](C* c) { c->setAlignment(ViewColumnAlignmentEnum(7)); }, false,
         [](C* c) { return c->getAlignment() == VEK_VIEW_COLUMN_ALIGNMENT_LEFT; }},
        {"alignment RIGHT", [](C* c) { c->setAlignment(VEK_VIEW_COLUMN_ALIGNMENT_RIGHT); }, true,
         [](C* c) { return c->getAlignment() == VEK_VIEW_COLUMN_ALIGNMENT_RIGHT; }},
        {"same edit rules", [](C* c) { c->setEditRules(ViewColumnEditRules()); }, true,
         [](C* c) { return c->getEditRules().editKind == VEK_VIEW_COLUMN_EDIT_KIND_NONE; }},
        {"same aspect template", [](C* c) { c->setAspectTemplate(ObjectGUIDReference()); }, false,
         [](C* c) { return c->getAspectTemplate().getGUID() == GUID_t{}; }},
        {"new aspect template", [&other](C* c) { c->setAspectTemplate(ObjectGUIDReference(nullptr, other)); }, true,
         [&other](C* c) { return c->getAspectTemplate().getGUID() == other; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_label);
        // A new column per row keeps the "same" rows honest, as they count on the default still
        // being in place.
        Owned<C> column(newViewColumn<T>());
        column->setChanged(0);
        row.m_change(column.get());
        EXPECT_EQ(row.m_marks, column->isChanged() != 0);
        EXPECT_TRUE(row.m_holds(column.get()));
    }
}

// Counts the marks the column behind it gives.
template <typename T>
class MarkCountingWrapper : public WViewColumn<T> {
public:
    // Only raising the flag is counted; lowering it adds 0. The call goes on to the base so that
    // isChanged still answers as it would without the counter.
    void setChanged(bool_t p_changed) override
    {
        m_marks += p_changed ? 1 : 0;
        WViewColumn<T>::setChanged(p_changed);
    }
    int m_marks = 0;
};

// When a column is presented through a wrapper, its setters must report to the wrapper and not
// just to the inner column, or the object that others hold would look unchanged.
TYPED_TEST(ViewColumnTest, AColumnBehindAWrapperMarksTheWrapper)
{
    typedef TypeParam T;
    Owned<MarkCountingWrapper<T>> wrapper(new MarkCountingWrapper<T>());
    // The inner column is expected to exist once this call returns, so it precedes every use of
    // m_interfaceViewColumn.
    wrapper->initObjectInterface();
    ASSERT_NE(nullptr, wrapper->m_interfaceViewColumn);
    // The inner column names the wrapper as its top-level interface. The cast brings both sides to
    // IObject pointers, since a base subobject may have a different address from the whole object.
    EXPECT_EQ(static_cast<IObject*>(wrapper.get()), wrapper->m_interfaceViewColumn->getTopLevelInterface());
    wrapper->setChanged(0);
    // Setting up the wrapper may already have raised the flag, so the count starts again from zero
    // here.
    wrapper->m_marks = 0;
    wrapper->setName(String("Price"));
    wrapper->setWidth(T(300));
    wrapper->setEditRules(ViewColumnEditRules());
    // One mark for each of the three setters: a new name, a width that differs from 200, and edit
    // rules, which mark in any case. A setter that marked twice would push the count above 3.
    EXPECT_EQ(3, wrapper->m_marks);
    EXPECT_EQ(1, wrapper->isChanged());
    // The wrapper's setter has to reach the inner column; a name kept in the wrapper alone would
    // fail here.
    EXPECT_STREQ("Price", wrapper->m_interfaceViewColumn->getName().getData());
}

TYPED_TEST(ViewColumnTest, SetEditRulesTurnsLineBreaksIntoLineFeedsAndUnknownKindsIntoNone)
{
    typedef TypeParam T;
    Owned<IViewColumn<T>> column(newViewColumn<T>());
    GUID_t editor;
    vek_generateGUID(editor);
    ViewColumnEditRules rules;
    // 9 is no known kind. It is cast in so that the setter has something to turn into NONE.
    rules.editKind = ViewColumnEditKindEnum(9);
    rules.editRequired = 1;
    rules.editLimitRange = 1;
    rules.editMinimum = -3;
    rules.editMaximum = 7;
    rules.editMaxCharacters = 5;
    // Both forms of break are in this text. The run CR CR LF collapses into one line feed, and the
    // lone CR before c becomes one as well, which gives three choices with no empty one between
    // them.
    rules.editChoices = String("a\r\r\nb\rc");
    rules.editTemplate.setGUID(editor);
    column->setChanged(0);
    column->setEditRules(rules);
    EXPECT_EQ(1, column->isChanged());
    const ViewColumnEditRules& stored = column->getEditRules();
    EXPECT_STREQ("a\nb\nc", stored.editChoices.getData());
    EXPECT_EQ(VEK_VIEW_COLUMN_EDIT_KIND_NONE, stored.editKind);
    // Falling back to NONE affects the kind alone. The limits, the character count and the
    // editor's template are kept as they were given.
    EXPECT_EQ(1, stored.editRequired);
    EXPECT_EQ(1, stored.editLimitRange);
    EXPECT_EQ(-3.0, stored.editMinimum);
    EXPECT_EQ(7.0, stored.editMaximum);
    EXPECT_EQ(5u, stored.editMaxCharacters);
    EXPECT_EQ(editor, stored.editTemplate.getGUID());
    // The caller's record is left alone.
    EXPECT_STREQ("a\r\r\nb\rc", rules.editChoices.getData());
}

// One set of edit rules in a form that can be written in braces: kind, required, range on,
// minimum, maximum, character limit, choices. The editor's template is left out because no row
// depends on it.
struct Rules {
    ViewColumnEditKindEnum m_kind;
    bool_t m_required;
    bool_t m_limitRange;
    double m_minimum, m_maximum;
    uint32_t m_maxCharacters;
    const char* m_choices;
};

// The rules are put into the column's record directly, past setEditRules,
// so that a choices text keeps its CR.
TYPED_TEST(ViewColumnTest, EditedTextsAreCheckedAgainstTheRules)
{
    typedef TypeParam T;
    // With kind NONE the answer is the read-only message whatever the text is, an empty one
    // included.
    const Rules none{VEK_VIEW_COLUMN_EDIT_KIND_NONE, 0, 0, 0, 100, 0, ""};
    // The limit counts characters, not bytes: three euro signs take nine bytes in UTF-8 and still
    // pass. Spaces and line feeds count too, so four spaces or "a", two line feeds and "b" are one
    // too many.
    const Rules text3{VEK_VIEW_COLUMN_EDIT_KIND_TEXT, 0, 0, 0, 100, 3, ""};
    // A character limit of 0 means no limit, as the three blank characters accepted under these
    // rules show.
    const Rules text{VEK_VIEW_COLUMN_EDIT_KIND_TEXT, 0, 0, 0, 100, 0, ""};
    // Spaces, tabs, CR and LF make a text blank, and a blank text fails when a value is required.
    // A form feed is not among them, so it passes as required text and is refused as a number.
    const Rules textRequired{VEK_VIEW_COLUMN_EDIT_KIND_TEXT, 1, 0, 0, 100, 0, ""};
    // Blanks around a number are ignored, but the rest must be one whole number: " 42 ", "0x1p3"
    // and "1e3" pass, while "12abc" and "1 2" do not. Infinities, NaN and values too large for a
    // double, such as 1e999, are refused as not finite.
    const Rules number{VEK_VIEW_COLUMN_EDIT_KIND_NUMBER, 0, 0, 0, 100, 0, ""};
    const Rules numberRequired{VEK_VIEW_COLUMN_EDIT_KIND_NUMBER, 1, 0, 0, 100, 0, ""};
    // Both ends of the range are allowed. A text that is no number gets the finite-number message
    // even here, so the range is only judged once a number has been read.
    const Rules percent{VEK_VIEW_COLUMN_EDIT_KIND_NUMBER, 0, 1, 0, 100, 0, ""};
    // With the minimum above the maximum no number fits, not even 5, which equals one of the
    // limits. The message gives the two limits in the order in which they are stored.
    const Rules inverted{VEK_VIEW_COLUMN_EDIT_KIND_NUMBER, 0, 1, 5, 1, 0, ""};
    // Choices are parted by a bar or by a line break, and the CR of a break belongs to no choice,
    // which is why "Green" is found and "Green" with a CR is not. The comparison is exact: "red"
    // and " Red" are both refused.
    const Rules colours{VEK_VIEW_COLUMN_EDIT_KIND_CHOICE, 0, 0, 0, 100, 0, "Red|Green\r\nBlue"};
    // The closing bar leaves an empty piece at the end. It must not count as a choice that would
    // satisfy the required rule, so the empty text is still answered with "A value is required".
    const Rules coloursRequired{VEK_VIEW_COLUMN_EDIT_KIND_CHOICE, 1, 0, 0, 100, 0, "Red|Green\r\nBlue|"};
    const char* const readOnly = "This column is read-only";
    const char* const atMost3 = "Use at most 3 characters";
    const char* const required = "A value is required";
    const char* const finite = "Enter a finite number";
    const char* const fromList = "Choose a value from the list";
    // m_rules refers to the named sets above instead of copying them. The messages are compared in
    // full, so a change of wording has to be made here as well.
    const struct {
        const Rules& m_rules;
        const char* m_text;
        const char* m_message;  // null: accepted
    } rows[] = {
        {none, "", readOnly},
        {none, "abc", readOnly},
        {text3, "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", nullptr},
        {text3, "abcd", atMost3},
        {text3, "    ", atMost3},
        {text3, "a\n\nb", atMost3},
        {text, "", nullptr},
        {text, "  \t", nullptr},
        {number, "  \t", nullptr},
        {colours, "", nullptr},
        {textRequired, "", required},
        {textRequired, " \t\r\n", required},
        {numberRequired, "  \t", required},
        {coloursRequired, "", required},
        {textRequired, "\f", nullptr},
        {number, "\f", finite},
        {number, " 42 ", nullptr},
        {number, "0x1p3", nullptr},
        {number, "1e3", nullptr},
        {number, "-1e300", nullptr},
        {number, "12abc", finite},
        {number, "1 2", finite},
        {number, "abc", finite},
        {number, "inf", finite},
        {number, "-inf", finite},
        {number, "nan", finite},
        {number, "1e999", finite},
        {percent, "100", nullptr},
        {percent, "0", nullptr},
        {percent, "100.5", "Enter a number between 0 and 100"},
        {percent, "abc", finite},
        {inverted, "3", "Enter a number between 5 and 1"},
        {inverted, "5", "Enter a number between 5 and 1"},
        {colours, "Red", nullptr},
        {colours, "Green", nullptr},
        {colours, "Blue", nullptr},
        {colours, "red", fromList},
        {colours, " Red", fromList},
        {colours, "Green\r", fromList},
        {coloursRequired, "Blue", nullptr},
    };
    Owned<IViewColumn<T>> column(newViewColumn<T>());
    // getEditRules returns a reference to the stored record, so what is written here is what
    // validateEditValue reads. One column can serve all rows because each row overwrites every
    // field that the table varies.
    ViewColumnEditRules& record = const_cast<ViewColumnEditRules&>(column->getEditRules());
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(row.m_rules.m_kind) + " text \"" + row.m_text + "\"");
        record.editKind = row.m_rules.m_kind;
        record.editRequired = row.m_rules.m_required;
        record.editLimitRange = row.m_rules.m_limitRange;
        record.editMinimum = row.m_rules.m_minimum;
        record.editMaximum = row.m_rules.m_maximum;
        record.editMaxCharacters = row.m_rules.m_maxCharacters;
        record.editChoices = String(row.m_rules.m_choices);
        // The old text shows that the message is always written: an accepted value must leave it
        // empty, not as the caller passed it.
        String message("stale");
        const bool_t accepted = column->validateEditValue(String(row.m_text), message);
        EXPECT_EQ(row.m_message == nullptr, accepted != 0);
        EXPECT_STREQ(row.m_message != nullptr ? row.m_message : "", message.getData());
    }
}

TYPED_TEST(ViewColumnTest, PathsReachTheStoredMembers)
{
    typedef TypeParam T;
    // The widths are stored in the column's number type, so the type of their references follows
    // T.
    const VariableTypeEnum widthType = sizeof(T) == sizeof(float) ? VEK_VARIABLE_FLOAT : VEK_VARIABLE_DOUBLE;
    Owned<IViewColumn<T>> column(newViewColumn<T>());
    IViewColumn<T>* c = column.get();
    // The flags are not all stored alike: sortable and resizable are BOOL, visible and hidden are
    // UINT8. Enumerations appear as UINT32. Where an address is given, the reference must point at
    // the member itself and not at a copy.
    const struct {
        const char* m_path;
        VariableTypeEnum m_type;
        const void* m_member;  // checked when not null
    } found[] = {
        {"width", widthType, &c->getWidth()},
        {"minWidth", widthType, nullptr},
        {"maxWidth", widthType, nullptr},
        {"sortable", VEK_VARIABLE_BOOL, nullptr},
        {"sortType", VEK_VARIABLE_UINT32, nullptr},
        {"resizable", VEK_VARIABLE_BOOL, nullptr},
        {"alignment", VEK_VARIABLE_UINT32, nullptr},
        {"name", VEK_VARIABLE_STRING, &c->getName()},
        {"visible", VEK_VARIABLE_UINT8, nullptr},
        {"hidden", VEK_VARIABLE_UINT8, nullptr},
    };
    for (const auto& row : found) {
        SCOPED_TRACE(row.m_path);
        // The caller owns the returned reference and deletes it. A path that leads nowhere gives
        // null.
        VariableReference* reference = c->getVariableReferenceByPath(String(row.m_path));
        ASSERT_NE(nullptr, reference);
        EXPECT_EQ(row.m_type, reference->getType());
        if (row.m_member != nullptr) {
            EXPECT_EQ(row.m_member, reference->getValuePointer());
        }
        delete reference;
    }
    // Through the references the members change.
    VariableReference* minWidth = c->getVariableReferenceByPath(String("minWidth"));
    VariableReference* hidden = c->getVariableReferenceByPath(String("hidden"));
    ASSERT_NE(nullptr, minWidth);
    ASSERT_NE(nullptr, hidden);
    // For a float column this reference is of type FLOAT and still takes a double.
    EXPECT_EQ(1, minWidth->changeValueDouble(30));
    EXPECT_EQ(1, hidden->changeValueUInt8(1));
    EXPECT_EQ(T(30), c->getMinWidth());
    EXPECT_EQ(1, c->isHidden());
    delete minWidth;
    delete hidden;

    // Three kinds of path lead nowhere: the empty one, one that goes on below a plain value, and
    // the names editKind and aspectTemplate, which are keys of the stored form but not member
    // paths.
    for (const char* path : {"", "name.x", "visible.y", "hidden.z.w", "editKind", "width.x", "aspectTemplate"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(nullptr, c->getVariableReferenceByPath(String(path)));
    }
}

TYPED_TEST(ViewColumnTest, PathSettersTakeOnlyTheirTypesAndRanges)
{
    typedef TypeParam T;
    // The value's own name plays no part here; the path alone picks the member.
    const String n("v");
    // Types are matched strictly: widths take float or double, so an int32 of 120 is refused
    // although it lies in range. Out-of-range widths return 0, while an alignment of 9 returns 1
    // and leaves LEFT. Accepted limits still pull the width along: a minimum of 250 lifts it from
    // 200 to 250. The name can be reached by a reference but not set by this call.
    const struct {
        const char* m_path;
        VariableValue* m_value;
        bool_t m_accepted;
        double m_width, m_min;
        ViewColumnAlignmentEnum m_alignment;
        bool_t m_resizable;
    } rows[] = {
        {"width", vek_createVariableValueInt32(n, 120), 0, 200, 24, VEK_VIEW_COLUMN_ALIGNMENT_LEFT, 1},
        {"width", vek_createVariableValueFloat(n, 70000.0f), 0, 200, 24, VEK_VIEW_COLUMN_ALIGNMENT_LEFT, 1},
        {"width", vek_createVariableValueDouble(n, -1.0), 0, 200, 24, VEK_VIEW_COLUMN_ALIGNMENT_LEFT, 1},
        {"width", vek_createVariableValueDouble(n, 120.0), 1, 120, 24, VEK_VIEW_COLUMN_ALIGNMENT_LEFT, 1},
        {"width", vek_createVariableValueFloat(n, 65536.0f), 1, 65536, 24, VEK_VIEW_COLUMN_ALIGNMENT_LEFT, 1},
        {"minWidth", vek_createVariableValueFloat(n, 250.0f), 1, 250, 250, VEK_VIEW_COLUMN_ALIGNMENT_LEFT, 1},
        {"maxWidth", vek_createVariableValueDouble(n, 100.0), 1, 100, 24, VEK_VIEW_COLUMN_ALIGNMENT_LEFT, 1},
        {"maxWidth", vek_createVariableValueUInt32(n, 100), 0, 200, 24, VEK_VIEW_COLUMN_ALIGNMENT_LEFT, 1},
        {"resizable", vek_createVariableValueBool(n, 0), 1, 200, 24, VEK_VIEW_COLUMN_ALIGNMENT_LEFT, 0},
        {"resizable", vek_createVariableValueUInt32(n, 0), 0, 200, 24, VEK_VIEW_COLUMN_ALIGNMENT_LEFT, 1},
        {"alignment", vek_createVariableValueUInt32(n, 2), 1, 200, 24, VEK_VIEW_COLUMN_ALIGNMENT_CENTER, 1},
        {"alignment", vek_createVariableValueUInt32(n, 9), 1, 200, 24, VEK_VIEW_COLUMN_ALIGNMENT_LEFT, 1},
        {"alignment", vek_createVariableValueInt32(n, 1), 0, 200, 24, VEK_VIEW_COLUMN_ALIGNMENT_LEFT, 1},
        {"name", vek_createVariableValueString(n, String("x")), 0, 200, 24, VEK_VIEW_COLUMN_ALIGNMENT_LEFT, 1},
        {"width", nullptr, 0, 200, 24, VEK_VIEW_COLUMN_ALIGNMENT_LEFT, 1},
    };
    // The values were created while the table was built, one for each row that has one, so each is
    // used once and released at the end of its own turn.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.m_path) + " " +
                     (row.m_value != nullptr ? std::to_string(static_cast<int>(row.m_value->getType())) : "null"));
        Owned<IViewColumn<T>> column(newViewColumn<T>());
        column->setChanged(0);
        EXPECT_EQ(row.m_accepted, column->setVariableValueByPath(String(row.m_path), row.m_value));
        EXPECT_EQ(T(row.m_width), column->getWidth());
        EXPECT_EQ(T(row.m_min), column->getMinWidth());
        EXPECT_EQ(row.m_alignment, column->getAlignment());
        EXPECT_EQ(row.m_resizable, column->isResizable());
        EXPECT_STREQ("Unnamed", column->getName().getData());
        // A refused value must not mark the column. For accepted rows the flag is left unchecked.
        if (!row.m_accepted) {
            EXPECT_EQ(0, column->isChanged());
        }
        if (row.m_value != nullptr) {
            // The value stays the caller's.
            EXPECT_EQ(0u, row.m_value->getReferenceCount());
            row.m_value->release();
        }
    }
}

TYPED_TEST(ViewColumnTest, GUIDWalksCoverBothTemplates)
{
    typedef TypeParam T;
    Owned<IViewColumn<T>> column(newViewColumn<T>());
    HashMultiSet<String, GUID_t> none;
    // References that hold no GUID add nothing, not even an empty "Templates" entry.
    column->collectResourceGUIDReferences(1, none);
    EXPECT_EQ(0u, none.getSize());
    // A zero GUID is never replaced.
    HashMap<GUID_t, GUID_t> fromZero;
    GUID_t some;
    vek_generateGUID(some);
    fromZero.insert(GUID_t{}, some);
    column->replaceGUIDsWhereAvailable(1, fromZero);
    EXPECT_EQ(GUID_t{}, column->getEditRules().editTemplate.getGUID());
    EXPECT_EQ(GUID_t{}, column->getAspectTemplate().getGUID());

    Owned<Template2D<T>> aspect(newColumnTemplate<T>());
    GUID_t editor, movedEditor, movedAspect;
    vek_generateGUID(editor);
    vek_generateGUID(movedEditor);
    vek_generateGUID(movedAspect);
    // The two references are filled differently on purpose: the editor's template has a GUID only,
    // the aspect template also has its object, so the walks are tried on both states.
    ViewColumnEditRules rules;
    rules.editTemplate.setGUID(editor);
    column->setEditRules(rules);
    bindRelocated(column->getAspectTemplate(), aspect.get());
    HashMultiSet<String, GUID_t> both;
    column->collectResourceGUIDReferences(0, both);
    // The size counts the groups, not the GUIDs: both templates fall under the one key
    // "Templates".
    EXPECT_EQ(1u, both.getSize());
    HashMultiSet<String, GUID_t>::iterator templates = both.find(String("Templates"));
    ASSERT_TRUE(templates != both.end());
    std::vector<GUID_t> guids;
    // The values are gathered in the order of the list, so the comparison below also fixes the
    // order: editor first, then aspect.
    for (auto* value = templates->m_values.m_first; value != nullptr; value = value->m_next) {
        guids.push_back(value->m_key);
    }
    EXPECT_EQ((std::vector<GUID_t>{editor, aspect->getGUID()}), guids);

    HashMap<GUID_t, GUID_t> moves;
    moves.insert(editor, movedEditor);
    moves.insert(aspect->getGUID(), movedAspect);
    // Replacing changes the GUIDs only. The aspect reference takes the new GUID and yet stays
    // bound to the object it had.
    column->replaceGUIDsWhereAvailable(1, moves);
    EXPECT_EQ(movedEditor, column->getEditRules().editTemplate.getGUID());
    EXPECT_EQ(1, column->getEditRules().editTemplate.isGUIDSet());
    EXPECT_EQ(movedAspect, column->getAspectTemplate().getGUID());
    EXPECT_EQ(1, column->getAspectTemplate().isGUIDSet());
    EXPECT_EQ(static_cast<IObject*>(aspect.get()), column->getAspectTemplate().getObject());
}


// The copies have all the fields and their own variables; the aspect
// template comes by GUID. A variable without a value is not copied.
TYPED_TEST(ViewColumnTest, CopiesAndClonesCarryEveryField)
{
    typedef TypeParam T;
    FixtureColumn<T> fixture;
    IViewColumn<T>* source = fixture.m_column.get();
    // This is the column's own map, so the insertion below changes the source itself.
    AspectVariableMap* variables = source->getAspectVariables(0);
    ASSERT_NE(nullptr, variables);
    variables->insert(String("empty"), new AspectVariable());

    Owned<IObject> cloned(source->clone());
    IViewColumn<T>* clone = dynamic_cast<IViewColumn<T>*>(cloned.get());
    ASSERT_NE(nullptr, clone);
    Owned<IViewColumn<T>> copied(newViewColumn<T>());
    // A name other than the default shows that copy overwrites what the target held before.
    copied->setName(String("Before"));
    EXPECT_EQ(1, copied->copy(source));
    for (IViewColumn<T>* copy : {clone, copied.get()}) {
        EXPECT_EQ((std::vector<std::string>{"caption=Total", "tooltip=Sum"}),
                  aspectEntries(copy->getAspectVariables(0)));
        // Everything else as in the source once its extra variable is gone.
        EXPECT_NE(variables, copy->getAspectVariables(0));
        AspectVariableMap* own = copy->getAspectVariables(0);
        ASSERT_NE(nullptr, own);
        // The value objects must differ as well as the maps; with shared ones, an edit in a copy
        // would show up in the source.
        EXPECT_NE(variables->find(String("caption"))->m_second->getValue(),
                  own->find(String("caption"))->m_second->getValue());
        EXPECT_EQ(fixture.m_template->getGUID(), copy->getAspectTemplate().getGUID());
    }
    // The extra variable is released while its entry can still be reached through the iterator,
    // and only then is the entry removed. It has to go, since the copies never had it and the
    // comparisons below would fail.
    AspectVariableMap::iterator empty = variables->find(String("empty"));
    empty->m_second->release();
    variables->remove(String("empty"));
    expectSameColumn<T>(source, clone);
    expectSameColumn<T>(source, copied.get());
}

// A clear lets go of the variables and both templates.
TYPED_TEST(ViewColumnTest, AClearedColumnIsNew)
{
    typedef TypeParam T;
    FixtureColumn<T> fixture;
    IViewColumn<T>* column = fixture.m_column.get();
    bindRelocated(column->getAspectTemplate(), fixture.m_template.get());
    // The count is taken after the binding, so it includes the reference held by the column, and
    // clear must give back exactly that one.
    const uint32_t held = fixture.m_template->getReferenceCount();
    column->clear();
    EXPECT_EQ(held - 1, fixture.m_template->getReferenceCount());
    Owned<IViewColumn<T>> plain(newViewColumn<T>());
    // Comparing with a new column covers the remaining fields, so a field that clear forgets shows
    // up here.
    expectSameColumn<T>(plain.get(), column);
    EXPECT_EQ(nullptr, column->getAspectVariables(0));
    EXPECT_EQ(nullptr, column->getAspectTemplate().getObject());
}

TYPED_TEST(ViewColumnTest, ACopyFromItselfChangesNothing)
{
    typedef TypeParam T;
    FixtureColumn<T> fixture;
    IViewColumn<T>* column = fixture.m_column.get();
    Owned<IObject> before(column->clone());
    AspectVariableMap* variables = column->getAspectVariables(0);
    // A copy that emptied its target before reading the source would lose everything here, as both
    // are the same object. The unchanged map pointer shows that the variables were not rebuilt,
    // and the clone taken beforehand holds the state to compare with.
    column->copy(column);
    EXPECT_EQ(variables, column->getAspectVariables(0));
    expectSameColumn<T>(dynamic_cast<IViewColumn<T>*>(before.get()), column);
}

}  // namespace test_view_column
