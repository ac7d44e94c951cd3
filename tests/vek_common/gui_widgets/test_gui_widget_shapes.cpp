// The shape of the 40 GUI interfaces against their table rows, at compile
// time: the number of operations each adds, the place of its private-part
// accessor, the one-byte and two-byte argument places, the operations ahead
// of init_This, the inherited operations declared again (each overriding a
// base operation of the same signature, no added one doing so), the step
// members' signatures and the named operations' types; at run time the class
// GUIDs and the private parts' operation tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "vek_common/gui_widgets/vek_test_gui_widget_expectations.h"

#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/elements/vek_i_view_item.h"
#include "vek_common/gui_widgets/vek_gui_widget_table.h"
#include "vek_common/gui_widgets/vek_gui_widgets.h"
#include "vek_common/guids/vek_guid.h"

namespace test_gui_widget_shapes {

using namespace vek;
using namespace vek_test_gui_widgets;

namespace {

// What a row checks of one operation: its name, the places (bit p for the
// p-th integer or pointer argument, up to the fifth) of its one-byte and
// two-byte unsigned arguments, and whether it hands out a private part.
struct OperationFacts {
    std::string_view m_name;
    // Bit 0 stays clear in both masks because places count from 1, so a mask of 2 means that the
    // first integer or pointer argument is narrow.
    uint32_t m_bytes = 0;
    uint32_t m_shorts = 0;
    bool m_accessor = false;
};

// Declared without a body, so anything but a function type such as void(int) is a compile error
// rather than an empty set of facts.
template <typename Signature>
struct SignatureFacts;

template <typename R, typename... P>
struct SignatureFacts<R(P...)> {
    // Floating-point arguments are not integer or pointer arguments.
    static constexpr uint32_t placesOf(const bool* p_narrow)
    {
        // The trailing false keeps the array from having zero length when the signature takes no
        // arguments. The loop stops at sizeof...(P), so that extra entry is not read.
        constexpr bool floating[] = {std::is_floating_point_v<std::remove_cvref_t<P>>..., false};
        uint32_t mask = 0;
        uint32_t place = 0;
        for (size_t i = 0; i < sizeof...(P); ++i) {
            if (floating[i]) {
                continue;
            }
            // Counted before the test, so places start at 1, and a skipped floating-point argument
            // uses up no place. For (float, unsigned char, int*, unsigned char) the places are
            // none, 1, 2 and 3, and bytes() gives 2 + 8 = 10.
            ++place;
            // Places past the fifth are still counted but leave no bit, which matches the range 1
            // to 5 that bytesWhereTheRowPutsThem compares.
            if (place <= 5 && p_narrow[i]) {
                mask |= 1u << place;
            }
        }
        return mask;
    }
    static constexpr uint32_t bytes()
    {
        // The comparison is with the exact type, so an unsigned char& is not a one-byte argument,
        // though it still takes up a place of its own in placesOf. The last entry is there for
        // signatures without arguments.
        constexpr bool narrow[] = {std::is_same_v<P, unsigned char> || std::is_same_v<P, const unsigned char>...,
                                   false};
        return placesOf(narrow);
    }
    static constexpr uint32_t shorts()
    {
        constexpr bool narrow[] = {std::is_same_v<P, unsigned short> || std::is_same_v<P, const unsigned short>...,
                                   false};
        return placesOf(narrow);
    }
    static constexpr bool accessor()
    {
        // One level of pointer is removed, so the result must point directly at a class derived
        // from PartSteps, or at PartSteps itself. An operation that returns such a class by
        // reference does not count as an accessor.
        if constexpr (std::is_pointer_v<R>) {
            return std::is_base_of_v<PartSteps, std::remove_pointer_t<R>>;
        } else {
            return false;
        }
    }
};

// Writing p_ret next to p_params forms a function type, which is what SignatureFacts takes apart.
// The trailing comma lets an operation list expand straight into an array initializer, closed by
// the caller's sentinel.
#define VEK_TEST_OPERATION_FACTS(p_ret, p_name, p_params, p_args, p_qual)                              \
    OperationFacts{#p_name, SignatureFacts<p_ret p_params>::bytes(), SignatureFacts<p_ret p_params>::shorts(), \
                   SignatureFacts<p_ret p_params>::accessor()},
#define VEK_TEST_OPERATION_NAME(p_ret, p_name, p_params, p_args, p_qual) std::string_view(#p_name),
// Gives the same name whatever the type and suffix are, so that name can occur several times in
// one list. That is why positions are looked up with lastIndexOf and not by the first match.
#define VEK_TEST_OPERATION_NAME_ASPECT_SETTER(p_type, p_suffix) std::string_view("setAspectVariableValue"),
// An operation list expanded with this after a literal 0 becomes 0 +1 +1 and so on, a constant
// equal to its length. An empty list leaves the plain 0.
#define VEK_TEST_COUNT_ONE(p_ret, p_name, p_params, p_args, p_qual) +1

// The base interfaces' names the redeclared sets take by position.
constexpr std::string_view kInstanceNames[] = {VEK_I_INSTANCE_ELEMENT_2D_OPERATIONS(VEK_TEST_OPERATION_NAME)};
constexpr std::string_view kItemNames[] = {VEK_I_VIEW_ITEM_OPERATIONS(VEK_TEST_OPERATION_NAME)};
constexpr std::string_view kColumnNames[] = {VEK_I_VIEW_COLUMN_OPERATIONS(VEK_TEST_OPERATION_NAME)};
// redeclaredNames picks from this list by fixed index, so inserting or moving an operation of the
// text box changes which names are picked.
constexpr std::string_view kTextBoxNames[] = {VEK_I_TEXT_BOX_WIDGET_OPERATIONS(VEK_TEST_OPERATION_NAME)};

// Returns N when the name is not in the list. In constant evaluation, indexing the list with that
// value or one beyond it is rejected by the compiler, so a renamed operation stops the build where
// the names are picked.
template <size_t N>
constexpr size_t lastIndexOf(const std::string_view (&p_names)[N], std::string_view p_name)
{
    size_t found = N;
    for (size_t i = 0; i < N; ++i) {
        if (p_names[i] == p_name) {
            found = i;
        }
    }
    return found;
}

// The names a row's redeclared sets stand for, in any order.
struct NameSet {
    // Filled without a bounds check at run time, but in constant evaluation a 41st name is a
    // compile error. The ten flags together would add 51 names, so a row may combine flags only
    // while their sum stays within 40.
    std::string_view m_names[40];
    size_t m_size = 0;

    // Repeated names are kept on purpose as separate entries, because sameNames compares how often
    // a name occurs and not just whether it does.
    constexpr void add(std::string_view p_name) { m_names[m_size++] = p_name; }
    template <size_t N>
    constexpr void add(const std::string_view (&p_names)[N])
    {
        for (std::string_view name : p_names) {
            add(name);
        }
    }
};

// The order within these arrays does not matter, as sameNames ignores it. What counts is that a
// name is present as many times as the interface declares it again.
constexpr std::string_view kObjectSetNames[] = {
    "copyFromSameClass", "clone", "clear", "getClassName", "getTypeName", "getTypeVariableType", "getTypeSize",
    "getClassGUID", "findClassGUID", "queryInterface", "collectResourceGUIDReferences", "collectGUIDsWhereAvailable",
    "replaceGUIDsWhereAvailable", "readSerialized", "writeSerialized"};
constexpr std::string_view kEngineNames[] = {
    "getClassName", "getClassGUID", "findClassGUID", "queryInterface", "collectResourceGUIDReferences",
    "collectGUIDsWhereAvailable", "replaceGUIDsWhereAvailable"};
constexpr std::string_view kPathNames[] = {"getVariableReferenceByPath", "setVariableValueByPath"};

constexpr std::string_view kCopyCloneClearNames[] = {"copyFromSameClass", "clone", "clear"};
constexpr std::string_view kReadWriteNames[] = {"readSerialized", "writeSerialized"};

// The flags are tested independently and their names added up. Two flags with a name in common,
// such as kObjectSet and kEngineSeven with getClassName, would ask for that name twice, so such a
// pair fits no interface that declares it once.
constexpr NameSet redeclaredNames(uint32_t p_sets)
{
    NameSet set;
    if (p_sets & kObjectSet) {
        set.add(kObjectSetNames);
    }
    if (p_sets & kPathPair) {
        set.add(kPathNames);
    }
    if (p_sets & kWidgetPair) {
        constexpr auto& names = kInstanceNames;
        // The first of the pair is found by position: it is the operation right after the last
        // setAspectVariableValue overload in the instance element's list. An operation inserted
        // between the two would be picked instead.
        set.add(names[lastIndexOf(names, "setAspectVariableValue") + 1]);
        set.add("updateUnfoldedAspect");
    }
    if (p_sets & kItemPair) {
        constexpr auto& names = kItemNames;
        // Making the index constexpr does the lookup at compile time. The pair is this operation
        // and its direct successor in the view item's list, so the two must stay neighbours there.
        constexpr size_t at = lastIndexOf(names, "createInstanceElementToMatchItem");
        set.add(names[at]);
        set.add(names[at + 1]);
    }
    if (p_sets & kColumnPair) {
        constexpr auto& names = kColumnNames;
        // The same name is looked up again in the column's own list, because its position and its
        // successor there need not be those of the view item's list.
        constexpr size_t at = lastIndexOf(names, "createInstanceElementToMatchItem");
        set.add(names[at]);
        set.add(names[at + 1]);
    }
    if (p_sets & kEnabledSetter) {
        set.add("setEnabled");
    }
    if (p_sets & kItemFont) {
        constexpr auto& names = kItemNames;
        constexpr size_t at = lastIndexOf(names, "copyAspectVariablesToInstanceElement");
        // Starts at 1, so copyAspectVariablesToInstanceElement serves only as the landmark and is
        // not itself added. The five operations that follow it are.
        for (size_t i = 1; i <= 5; ++i) {
            set.add(names[at + i]);
        }
    }
    if (p_sets & kTextBoxThree) {
        constexpr auto& names = kTextBoxNames;
        // Indexes count from 0, so these are the 56th, 58th and 60th operations that the text box
        // adds. They are base operations for an interface that declares them again.
        set.add(names[55]);
        set.add(names[57]);
        set.add(names[59]);
    }
    if (p_sets & kEngineSeven) {
        set.add(kEngineNames);
    }
    // This amounts to the object set without getTypeName, getTypeVariableType and getTypeSize: 3 +
    // 7 + 2 = 12 names instead of 15.
    if (p_sets & kSkinSet) {
        set.add(kCopyCloneClearNames);
        set.add(kEngineNames);
        set.add(kReadWriteNames);
    }
    return set;
}

// Compares the two lists as multisets. Once the totals agree, finding the same number of
// occurrences for each declared name leaves no room for an extra expected one. For example,
// declared {a, a, b} against expected {a, b, b} fails at a, with 2 against 1. An interface that
// redeclares nothing has N equal to 1 and matches an empty set.
template <size_t N>
constexpr bool sameNames(const std::string_view (&p_declared)[N], const NameSet& p_expected)
{
    // The list ends in an empty sentinel.
    if (N - 1 != p_expected.m_size) {
        return false;
    }
    for (size_t i = 0; i + 1 < N; ++i) {
        size_t inList = 0;
        size_t inSet = 0;
        for (size_t j = 0; j + 1 < N; ++j) {
            // The comparison yields a bool that adds 0 or 1. The name at i also meets itself here,
            // so inList is at least 1, and a name the set lacks is refused with 1 against 0.
            inList += p_declared[j] == p_declared[i];
        }
        for (size_t j = 0; j < p_expected.m_size; ++j) {
            inSet += p_expected.m_names[j] == p_declared[i];
        }
        if (inList != inSet) {
            return false;
        }
    }
    return true;
}

template <size_t N>
constexpr bool sameCount(const OperationFacts (&)[N], const InterfaceRow& p_row)
{
    // One is taken off for the empty OperationFacts that ends the array. The sentinel also keeps
    // the array legal for an interface that adds no operations.
    return N - 1 == p_row.m_added;
}

template <size_t N>
constexpr bool accessorAtItsPlace(const OperationFacts (&p_added)[N], const InterfaceRow& p_row)
{
    for (size_t i = 0; i + 1 < N; ++i) {
        // The row counts operations from 1. The test works both ways: it refuses an accessor
        // anywhere else as well as an ordinary operation at the row's place. A row value of 0
        // matches no operation, so it demands that there be no accessor at all.
        if (p_added[i].m_accessor != (i + 1 == p_row.m_accessor)) {
            return false;
        }
    }
    return true;
}

template <size_t N>
constexpr bool bytesWhereTheRowPutsThem(const OperationFacts (&p_added)[N], const InterfaceRow& p_row)
{
    for (size_t i = 0; i + 1 < N; ++i) {
        for (uint32_t place = 1; place <= 5; ++place) {
            // Reads back the bit that placesOf set. With m_bytes equal to 10, places 1 and 3 are
            // declared as one-byte and places 2, 4 and 5 are not.
            const bool declared = (p_added[i].m_bytes >> place) & 1;
            // Both the operation number and the place are passed counting from 1, hence i + 1. An
            // inequality in either direction fails, so a byte the row does not know of is caught
            // as well as one it expects in vain.
            if (declared != takesByte(p_row, static_cast<uint32_t>(i + 1), place)) {
                return false;
            }
        }
    }
    return true;
}

// Only the text box's 2nd operation takes a two-byte value, as its 1st.
template <size_t N>
constexpr bool shortsWhereTheRowPutsThem(const OperationFacts (&p_added)[N], const InterfaceRow& p_row)
{
    for (size_t i = 0; i + 1 < N; ++i) {
        // The index counts from 0, so 1 is the second operation. The mask 2u compared below is the
        // bit of place 1, and 0u asks that no two-byte argument stand in the first five places.
        const bool textBoxSecond = p_row.m_stem == "TextBoxWidget" && i == 1;
        if (p_added[i].m_shorts != (textBoxSecond ? 2u : 0u)) {
            return false;
        }
    }
    return true;
}

// The shape of p_stem's interface, checked against its row; T is void for
// the plain interfaces. Base is the base interface.
#define VEK_TEST_SHAPE_BODY(p_stem, p_list, p_ahead_list)                                                         \
    static constexpr const InterfaceRow* kRow = findRow(#p_stem);                                                \
    static_assert(kRow != nullptr, #p_stem " has a row");                                                        \
    static constexpr OperationFacts kAdded[] = {VEK_I_##p_list##_OPERATIONS(VEK_TEST_OPERATION_FACTS){}};        \
    static constexpr std::string_view kRedeclared[] = {                                                          \
        VEK_I_##p_list##_REDECLARED_OPERATIONS(VEK_TEST_OPERATION_NAME) std::string_view()};                     \
    static_assert(sameCount(kAdded, *kRow), #p_stem ": the number of added operations");                        \
    static_assert(accessorAtItsPlace(kAdded, *kRow), #p_stem ": the private-part accessor's place");            \
    static_assert(bytesWhereTheRowPutsThem(kAdded, *kRow), #p_stem ": the one-byte arguments");                 \
    static_assert(shortsWhereTheRowPutsThem(kAdded, *kRow), #p_stem ": the two-byte argument");                 \
    static_assert(sameNames(kRedeclared, redeclaredNames(kRow->m_redeclared)), #p_stem ": the redeclared sets"); \
    static_assert(0 p_ahead_list(VEK_TEST_COUNT_ONE) == kRow->m_ahead, #p_stem ": the operations ahead");        \
    /* A redeclared operation overrides one of the base of the same */                                          \
    /* signature; an added one overrides none. */                                                                \
    static constexpr bool kRedeclaredOverride[] = {VEK_I_##p_list##_REDECLARED_OPERATIONS(VEK_TEST_IN_BASE) true}; \
    static constexpr bool kAddedInBase[] = {VEK_I_##p_list##_OPERATIONS(VEK_TEST_IN_BASE) false};                 \
    static_assert(allOf(kRedeclaredOverride), #p_stem ": a redeclared operation the base does not have");       \
    static_assert(noneOf(kAddedInBase), #p_stem ": an added operation overriding one of the base");

// Yields true when &Base::p_name can be taken as a member of exactly this signature, const
// qualifier included, and false otherwise. With overloads, the signature selects the matching one.
// Base has to be a template parameter: only then does a failed lookup turn into false instead of a
// hard error. VEK_TEST_SHAPE_BODY can name this macro earlier because the name is expanded only
// where the body is used.
#define VEK_TEST_IN_BASE(p_ret, p_name, p_params, p_args, p_qual) \
    requires { acceptMember<p_ret p_params p_qual>(&Base::p_name); },

// Takes a member of signature Signature of whichever class declares it.
template <typename Signature, typename C>
void acceptMember(Signature C::*);

// The shape body closes its array with true for this check and with false for noneOf, so the
// sentinel never changes the answer and an empty operation list passes both.
template <size_t N>
constexpr bool allOf(const bool (&p_values)[N])
{
    for (bool value : p_values) {
        if (!value) {
            return false;
        }
    }
    return true;
}

template <size_t N>
constexpr bool noneOf(const bool (&p_values)[N])
{
    for (bool value : p_values) {
        if (value) {
            return false;
        }
    }
    return true;
}

// The static assertions are evaluated when the class is instantiated, so the two explicit
// instantiations are what runs the checks for float and double. Without them a table row would
// compile unchecked. No object of the struct is needed.
#define VEK_TEST_TEMPLATE_SHAPE(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write) \
    template <typename T, typename Base = I##p_base<T>>                                          \
    struct Shape##p_stem : I##p_stem<T> {                                                      \
        VEK_TEST_SHAPE_BODY(p_stem, p_list, VEK_##p_list##_RESERVED_AHEAD_OPERATIONS)           \
    };                                                                                         \
    template struct Shape##p_stem<float>;                                                      \
    template struct Shape##p_stem<double>;

// The plain interfaces: a template only so that the base checks are
// substitutions. The engines have no part.
#define VEK_TEST_NO_AHEAD(X)
// Passing VEK_TEST_NO_AHEAD reduces the count of operations ahead to the bare 0, so each row of
// this table must have m_ahead equal to 0. The base is passed as an explicit argument to keep the
// requires expressions dependent.
#define VEK_TEST_PLAIN_SHAPE(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write) \
    template <typename Base>                                                                  \
    struct Shape##p_stem : I##p_stem {                                                       \
        VEK_TEST_SHAPE_BODY(p_stem, p_list, VEK_TEST_NO_AHEAD)                                \
    };                                                                                       \
    template struct Shape##p_stem<I##p_base>;

// Each expansion defines and instantiates one shape per row, so this is where a mismatch between
// an interface and its row stops the build, with the stem in the message.
VEK_GUI_ENGINE_TABLE(VEK_TEST_PLAIN_SHAPE)
VEK_GUI_WIDGET_TEMPLATE_TABLE(VEK_TEST_TEMPLATE_SHAPE)

// Every row stands for a generated interface, and the other way round.
#define VEK_TEST_COUNT_ROW(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write) +1
static_assert(std::size(kInterfaceRows) == 40);
// Counts the rows of the two generated tables, while the assertion before it counts the hand-kept
// rows. Equal totals, together with the shape body's demand that findRow succeed for each
// generated stem, rule out a leftover row as long as the stems differ.
static_assert(0 VEK_GUI_ENGINE_TABLE(VEK_TEST_COUNT_ROW) VEK_GUI_WIDGET_TEMPLATE_TABLE(VEK_TEST_COUNT_ROW) == 40);

// The step members: the items write with a fifth argument; the engines
// have none.
template <class W>
constexpr uint32_t writeArguments()
{
    // The cast names the full signature, so it compiles only if the wrapper has a
    // writeSerialized_Backwards with these parameters. The longer form is tried first and would
    // win if both existed. When neither fits, the answer is 0, which the engines' assertion relies
    // on.
    if constexpr (requires { static_cast<bool_t (W::*)(ISerializer*, bool_t, bool_t, bool_t&, bool_t)>(
                                 &W::writeSerialized_Backwards); }) {
        return 5;
    } else if constexpr (requires { static_cast<bool_t (W::*)(ISerializer*, bool_t, bool_t, bool_t&)>(
                                        &W::writeSerialized_Backwards); }) {
        return 4;
    } else {
        return 0;
    }
}

template <class W>
constexpr bool hasSteps()
{
    // The calls alone would also accept steps inherited from the base's wrapper. The final
    // comparison does not: the type of &W::copy_Backwards names the class that declares it, so
    // each wrapper must declare its own copy step, taking a source of its own type.
    return requires(W* p_wrapper, const W* p_source, IDeserializer* p_deserializer) {
        { p_wrapper->init_Backwards() } -> std::same_as<void>;
        { p_wrapper->release_Backwards() } -> std::same_as<void>;
        { p_wrapper->copy_Backwards(p_source) } -> std::same_as<void>;
        { p_wrapper->readSerialized_Backwards(p_deserializer) } -> std::same_as<bool_t>;
    } && std::is_same_v<decltype(&W::copy_Backwards), void (W::*)(const W*)>;
}

// The row is found by stem during compilation, and both instances must agree with its
// m_writeArguments, so a wrapper whose write step changes its parameter list needs its row changed
// with it.
#define VEK_TEST_TEMPLATE_STEPS(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write)          \
    static_assert(hasSteps<W##p_stem<float>>() && hasSteps<W##p_stem<double>>(), "W" #p_stem " steps"); \
    static_assert(writeArguments<W##p_stem<float>>() == findRow(#p_stem)->m_writeArguments &&            \
                      writeArguments<W##p_stem<double>>() == findRow(#p_stem)->m_writeArguments,         \
                  "W" #p_stem " write arguments");
VEK_GUI_WIDGET_TEMPLATE_TABLE(VEK_TEST_TEMPLATE_STEPS)
static_assert(hasSteps<WGuiSkin>() && writeArguments<WGuiSkin>() == 4);
template <class W>
constexpr bool hasInitStep()
{
    // Asks for one step alone. For the engines a failing hasSteps would prove less, since it
    // already fails when any one of the steps is absent.
    return requires(W* p_wrapper) { p_wrapper->init_Backwards(); };
}
static_assert(!hasInitStep<WGuiEngine>() && !hasInitStep<WScreenGuiEngine>());
static_assert(writeArguments<WGuiEngine>() == 0 && writeArguments<WScreenGuiEngine>() == 0);

// Each wrapper derives from its base's wrapper, the engines' too.
#define VEK_TEST_TEMPLATE_BASES(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write) \
    static_assert(std::is_base_of_v<W##p_base<float>, W##p_stem<float>> &&                      \
                  std::is_base_of_v<I##p_stem<double>, W##p_stem<double>>);
// The wrapper's base is checked with float and the interface with double, one instance for each
// relation, since both come from the same template.
VEK_GUI_WIDGET_TEMPLATE_TABLE(VEK_TEST_TEMPLATE_BASES)
static_assert(std::is_base_of_v<WGuiEngine, WScreenGuiEngine> && std::is_base_of_v<WObject, WGuiSkin>);

// The named operations' types, as other code calls them.
template <typename T>
constexpr bool namedOperationsHaveTheirTypes()
{
    typedef IListViewWidget<T> L;
    typedef IListItem<T> Item;
    typedef IListColumn2D<T> Column;
    typedef IExpressionNodeViewWidget<T> Nodes;
    // A member pointer's type includes the declaring class, result and const qualifier, so these
    // comparisons also fail if an operation moves to a base interface. Item's getFont goes through
    // a static_cast that selects the const form by its signature; there the check is that the cast
    // compiles.
    return std::is_same_v<decltype(&L::getViewQuery), const ListViewQuery* (L::*)() const> &&
           std::is_same_v<decltype(&L::getViewQueryState), const void* (L::*)() const> &&
           std::is_same_v<decltype(&L::getCompareFunction),
                          int (*(L::*)() const)(IViewItem<T>*, IViewItem<T>*, const String*, void*)> &&
           std::is_same_v<decltype(&L::getFilterFunction),
                          bool_t (*(L::*)() const)(IViewItem<T>*, const String*, void*)> &&
           std::is_same_v<decltype(&L::getFunctionContext), void* (L::*)(bool_t) const> &&
           std::is_same_v<decltype(&Item::getText), const String& (Item::*)() const> &&
           std::is_same_v<decltype(&Item::getTextColor), const GuiColor& (Item::*)() const> &&
           std::is_same_v<decltype(&Item::isCustomFont), bool_t (Item::*)() const> &&
           std::is_same_v<decltype(&Item::isCustomTextColor), bool_t (Item::*)() const> &&
           std::is_same_v<decltype(&Item::getSize), const RectSize<T>& (Item::*)() const> &&
           std::is_same_v<decltype(&Item::getIconSize), const RectSize<T>& (Item::*)() const> &&
           std::is_same_v<decltype(&Item::getIconColor), const GuiColor& (Item::*)() const> &&
           std::is_same_v<decltype(&Item::getIconImage), ResourceID (Item::*)(uint32_t) const> &&
           std::is_same_v<decltype(static_cast<const FontDescription& (Item::*)() const>(&Item::getFont)),
                          const FontDescription& (Item::*)() const> &&
           std::is_same_v<decltype(&Column::getText), const String& (Column::*)() const> &&
           std::is_same_v<decltype(&Column::getFont), const FontDescription& (Column::*)() const> &&
           std::is_same_v<decltype(&Column::getTextColor), const GuiColor& (Column::*)() const> &&
           std::is_same_v<decltype(&Column::getIconSize), const RectSize<T>& (Column::*)() const> &&
           std::is_same_v<decltype(&Column::getIconColor), const GuiColor& (Column::*)() const> &&
           std::is_same_v<decltype(&Column::getIconImage), ResourceID (Column::*)(uint32_t) const> &&
           std::is_same_v<decltype(&ITableWidget<T>::hasSeparators), bool_t (ITableWidget<T>::*)() const> &&
           std::is_same_v<decltype(&IButtonWidget<T>::setChecked), void (IButtonWidget<T>::*)(bool_t)> &&
           std::is_same_v<decltype(&IButtonWidget<T>::isChecked), bool_t (IButtonWidget<T>::*)() const> &&
           std::is_same_v<decltype(&IButtonWidget<T>::isPressed), bool_t (IButtonWidget<T>::*)() const> &&
           std::is_same_v<decltype(&IComboBoxWidget<T>::setText), void (IComboBoxWidget<T>::*)(const String&)> &&
           std::is_same_v<decltype(&ITextBoxWidget<T>::getText), const String* (ITextBoxWidget<T>::*)() const> &&
           std::is_same_v<decltype(&ITextBoxWidget<T>::setText), void (ITextBoxWidget<T>::*)(const String&)> &&
           std::is_same_v<decltype(&IWidget<T>::needsRefresh), bool_t (IWidget<T>::*)() const> &&
           std::is_same_v<decltype(&Nodes::getExpressionGraph), const GuiExpressionGraph& (Nodes::*)() const> &&
           std::is_same_v<decltype(&Nodes::getExpressionSelection),
                          const GuiExpressionSelection& (Nodes::*)() const> &&
           std::is_same_v<decltype(&Nodes::getViewOffset), GuiExpressionViewOffset (Nodes::*)() const> &&
           std::is_same_v<decltype(&Nodes::getZoom), float (Nodes::*)() const>;
}
static_assert(namedOperationsHaveTheirTypes<float>() && namedOperationsHaveTheirTypes<double>());

// The named operations stand where the closing note puts them: the button's
// check setter is its 64th (its only one-byte slot), the list view's
// context getter one of the one-byte-first slots, the four reads of the
// expression view near the end in their order, the by-value one 9th.
constexpr std::string_view kListViewNames[] = {VEK_I_LIST_VIEW_WIDGET_OPERATIONS(VEK_TEST_OPERATION_NAME)};
constexpr std::string_view kButtonNames[] = {VEK_I_BUTTON_WIDGET_OPERATIONS(VEK_TEST_OPERATION_NAME)};
constexpr std::string_view kNodeViewNames[] = {
    VEK_I_EXPRESSION_NODE_VIEW_WIDGET_OPERATIONS(VEK_TEST_OPERATION_NAME)};
static_assert(kButtonNames[63] == "setChecked");
// lastIndexOf counts from 0 and takesByte from 1, hence the + 1. The last argument asks about the
// first place, where getFunctionContext takes its flag.
static_assert(takesByte(*findRow("ListViewWidget"), lastIndexOf(kListViewNames, "getFunctionContext") + 1, 1));
static_assert(lastIndexOf(kNodeViewNames, "getViewOffset") == 8);
static_assert(lastIndexOf(kNodeViewNames, "getExpressionGraph") <
                  lastIndexOf(kNodeViewNames, "getExpressionSelection") &&
              lastIndexOf(kNodeViewNames, "getExpressionSelection") <
                  lastIndexOf(kNodeViewNames, "getViewOffset") &&
              lastIndexOf(kNodeViewNames, "getViewOffset") < lastIndexOf(kNodeViewNames, "getZoom"));

// The index in its class's operation table of a virtual member p_member
// (the Itanium C++ ABI's member function pointer: 1 + the byte offset).
template <typename M>
size_t tableIndex(M p_member)
{
    // Mirrors the two words of a member function pointer. The size assertion below stops the build
    // where the representation has another size, before the copy could read or leave bytes that do
    // not belong to it.
    struct {
        uintptr_t m_pointer;
        ptrdiff_t m_adjustment;
    } raw;
    static_assert(sizeof raw == sizeof p_member);
    std::memcpy(&raw, &p_member, sizeof raw);
    // A virtual member in slot 3 with 8-byte pointers is stored as 1 + 24 = 25: 25 % 8 is 1, and
    // (25 - 1) / 8 gives back 3. The expectation does not end the function, so after a failure the
    // number returned still goes into the caller's comparisons.
    EXPECT_EQ(1u, raw.m_pointer % sizeof(void*)) << "not a virtual member";
    return (raw.m_pointer - 1) / sizeof(void*);
}

// A part's five steps stand together, in order, after destroy and the
// row's operations ahead.
template <class Part>
void checkPartTable(const std::string& p_name, uint32_t p_ahead)
{
    SCOPED_TRACE(p_name);
    // Taking the members' addresses is enough to learn their slots, so no part has to be created.
    // With destroy in slot 1 and two operations ahead, init_This must be in slot 4 and
    // writeSerialized_This in slot 8.
    const size_t destroy = tableIndex(&Part::destroy);
    const size_t init = tableIndex(&Part::init_This);
    EXPECT_EQ(destroy + 1 + p_ahead, init);
    EXPECT_EQ(init + 1, tableIndex(&Part::release_This));
    EXPECT_EQ(init + 2, tableIndex(&Part::copy_This));
    EXPECT_EQ(init + 3, tableIndex(&Part::readSerialized_This));
    EXPECT_EQ(init + 4, tableIndex(&Part::writeSerialized_This));
}

}  // namespace

// Each interface's class GUID is its row's: the float and double
// instances share it.
TEST(GuiWidgetShapeTest, EveryInterfaceHasTheClassGUIDOfItsRow)
{
    // The row is dereferenced without a null check. That holds because the shape assertions
    // already require a row for each stem in the two tables used here.
    auto expect = [](std::string_view p_stem, const GUID_t& p_guid) {
        SCOPED_TRACE(std::string(p_stem));
        EXPECT_EQ(std::string(findRow(p_stem)->m_guid), vek_convertGUIDToString(p_guid).getData());
    };
// The expansion calls the local lambda expect, so it works only inside this test and after the
// lambda. Both instances are compared with the same row, which is how a GUID differing between
// float and double would show up.
#define VEK_TEST_EXPECT_GUID(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write) \
    expect(#p_stem, I##p_stem<float>::getClassGUIDStatic());                                 \
    expect(#p_stem, I##p_stem<double>::getClassGUIDStatic());
#define VEK_TEST_EXPECT_PLAIN_GUID(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write) \
    expect(#p_stem, I##p_stem::getClassGUIDStatic());
    VEK_GUI_ENGINE_TABLE(VEK_TEST_EXPECT_PLAIN_GUID)
    VEK_GUI_WIDGET_TEMPLATE_TABLE(VEK_TEST_EXPECT_GUID)
#undef VEK_TEST_EXPECT_GUID
#undef VEK_TEST_EXPECT_PLAIN_GUID
}

// In every private part the steps follow the operations ahead of them.
TEST(GuiWidgetShapeTest, PrivatePartsHaveTheirStepsAfterTheOperationsAhead)
{
// Pastes the stem into the part's class name and takes the row's count of operations ahead, the
// same value the shape assertions compare with the part's operation list at compile time. Here it
// is held against the slots the compiler actually assigned.
#define VEK_TEST_CHECK_PART(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write) \
    checkPartTable<p_stem##Reserved<float>>(#p_stem "Reserved<float>", findRow(#p_stem)->m_ahead);  \
    checkPartTable<p_stem##Reserved<double>>(#p_stem "Reserved<double>", findRow(#p_stem)->m_ahead);
    // Covers the template parts only. The skin's part is not a template, so it is checked by the
    // separate call that follows.
    VEK_GUI_WIDGET_TEMPLATE_TABLE(VEK_TEST_CHECK_PART)
#undef VEK_TEST_CHECK_PART
    checkPartTable<GuiSkinReserved>("GuiSkinReserved", findRow("GuiSkin")->m_ahead);
}

#undef VEK_TEST_OPERATION_FACTS
#undef VEK_TEST_OPERATION_NAME
#undef VEK_TEST_OPERATION_NAME_ASPECT_SETTER
#undef VEK_TEST_COUNT_ONE
#undef VEK_TEST_SHAPE_BODY
#undef VEK_TEST_IN_BASE
#undef VEK_TEST_TEMPLATE_SHAPE
#undef VEK_TEST_NO_AHEAD
#undef VEK_TEST_PLAIN_SHAPE
#undef VEK_TEST_COUNT_ROW
#undef VEK_TEST_TEMPLATE_STEPS
#undef VEK_TEST_TEMPLATE_BASES

}  // namespace test_gui_widget_shapes
