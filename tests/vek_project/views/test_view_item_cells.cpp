// The view item's cell map, its aspect variables against a real 2D
// template, the hand-over to instance elements, and its GUID references.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/views/vek_test_refusing_instance.h"
#include "vek_project/views/vek_test_view_columns.h"
#include "vek_project/views/vek_test_view_items.h"

namespace test_view_item_cells {

using namespace vek;
using namespace vek_test;

template <typename T>
class ViewItemCellsTest : public testing::Test {
protected:
    // Outlives the objects a test body owns, since the fixture is destroyed after the body has
    // returned.
    InstanceSetup m_setup;
};

typedef testing::Types<float, double> ItemTypes;
TYPED_TEST_SUITE(ViewItemCellsTest, ItemTypes);

// Gives a fresh GUID per call, which lets the tests tell templates and images apart by GUID alone.
GUID_t newGUID()
{
    GUID_t guid;
    vek_generateGUID(guid);
    return guid;
}

// Lets the item's size follow its content, so that a size report bumps.
template <typename T>
void followContentWidth(IViewItem<T>* p_item)
{
    // Works on a copy and sets it back whole, so the other boundary fields keep their values.
    ItemBoundary<T> boundary = p_item->getItemBoundary();
    boundary.addContentWidth = 1;
    p_item->setItemBoundary(boundary);
}

// The own cell's widget template and images.
template <typename T>
void setCellResources(IViewItem<T>* p_item, const GUID_t& p_widgetTemplate,
                      std::initializer_list<std::pair<GUID_t, uint32_t>> p_images)
{
    // Appends to the images the cell already has and does not replace them: a second call on an
    // item with two images puts its first new one at index 2. A zero GUID as widget template names
    // no template.
    ViewCellData data = p_item->getCellData();
    data.widgetTemplate.setGUID(p_widgetTemplate);
    for (const std::pair<GUID_t, uint32_t>& image : p_images) {
        data.images.pushBack(ResourceID(image.first, image.second));
    }
    p_item->setCellData(data);
}

// The GUIDs collected under p_category.
uint64_t countUnder(HashMultiSet<String, GUID_t>& p_references, const char* p_category)
{
    // A category that was never collected counts as 0, the same as an empty one.
    HashMultiSet<String, GUID_t>::iterator it = p_references.find(String(p_category));
    return it == p_references.end() ? 0 : it->m_values.getSize();
}

bool holds(HashMultiSet<String, GUID_t>& p_references, const char* p_category, const GUID_t& p_guid)
{
    // Also false when the whole category is absent, so a negative check says more next to a count
    // of that category.
    HashMultiSet<String, GUID_t>::iterator it = p_references.find(String(p_category));
    return it != p_references.end() && it->m_values.contains(p_guid);
}

TYPED_TEST(ViewItemCellsTest, TheCellMapBumpsTheLayoutListWhenMadeAndGivenUp)
{
    typedef TypeParam T;
    Owned<IViewItem<T>> item(newViewItem<T>("row"));
    // Counts from here on. Taking the bumps also resets them, so each check covers the steps since
    // the one before; the first number is for size reports and the third for the layout list.
    ItemSignals<T> signals(item.get());
    EXPECT_EQ(nullptr, item->getCells());
    // Giving up a map that was never made is allowed and bumps nothing.
    item->releaseCells();
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());

    // Made while locked: the bump is a direct one and still goes out.
    reservedOf(item.get())->lockLayoutChanges(1);
    // Makes the map on first use. With 0 the caller gets no reference of its own, so the count of
    // zero below is the item's alone.
    IHashMapOfObjects<String>* cells = item->getMutableCells(0);
    reservedOf(item.get())->lockLayoutChanges(0);
    ASSERT_NE(nullptr, cells);
    EXPECT_EQ(cells, item->getCells());
    EXPECT_EQ(0u, cells->getReferenceCount());
    EXPECT_EQ((SignalBumps{0, 0, 1}), signals.take());

    // The map exists by now, so the same one comes back without a bump; the 1 adds a reference for
    // the caller, which makes the count 1.
    EXPECT_EQ(cells, item->getMutableCells(1));
    EXPECT_EQ(1u, cells->getReferenceCount());
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());

    // The caller's reference keeps the map alive after the item lets go.
    item->releaseCells();
    EXPECT_EQ(nullptr, item->getCells());
    EXPECT_EQ(0u, cells->getReferenceCount());
    EXPECT_EQ((SignalBumps{0, 0, 1}), signals.take());
    // The last reference: the map ends here and must not be used below.
    cells->release();
    item->releaseCells();
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());
}

// Every typed setter makes a value of its own type, named as asked, that a
// declaration of that type in the aspect template accepts; the constant
// object is not shared, the other one is.
TYPED_TEST(ViewItemCellsTest, EachTypedSetterStoresItsType)
{
    typedef TypeParam T;
    // Starts without declarations; the macro below adds one just before it sets the value of that
    // name.
    Owned<Template2D<T>> declaring(new Template2D<T>());
    Owned<IViewItem<T>> item(newViewItem<T>("row"));
    bindRelocated(item->getAspectTemplate(), declaring.get());
    // Numbers the names "v0", "v1" and so on, so that no two types meet in one variable and the
    // final value is the count of types tried.
    uint32_t index = 0;
    std::vector<std::pair<std::string, bool_t>> shared;
// The type to expect is not written down but read from a probe made by the matching creation
// function, and the name is then declared with it. The value is a value-initialised local, null
// for pointer types. Stripping const and reference leaves the const behind a pointer alone, so
// "const IObject*" and "IObject*" still reach different setters. The asserts return from the whole
// test, since the macro expands in its body.
#define VEK_TEST_TYPED_SETTER(p_type, p_suffix)                                                                    \
    {                                                                                                            \
        const String name(("v" + std::to_string(index++)).c_str());                                              \
        std::remove_cv_t<std::remove_reference_t<p_type>> value{};                                                \
        VariableValue* probe = vek_createAspectSetterValue(name, value, &vek_createVariableValue##p_suffix);      \
        const VariableTypeEnum type = probe->getType();                                                          \
        probe->release();                                                                                        \
        declareVariable(declaring.get(), name.getData(), type, {});                                              \
        EXPECT_EQ(1, item->setAspectVariableValue(name, value)) << #p_suffix;                                    \
        AspectVariableMap* variables = item->getAspectVariables(0);                                              \
        ASSERT_NE(nullptr, variables) << #p_suffix;                                                              \
        AspectVariableMap::iterator found = variables->find(name);                                               \
        ASSERT_NE(variables->end(), found) << #p_suffix;                                                         \
        const VariableValue* stored = found->m_second->getValue();                                               \
        ASSERT_NE(nullptr, stored) << #p_suffix;                                                                 \
        EXPECT_EQ(type, stored->getType()) << #p_suffix;                                                         \
        EXPECT_STREQ(name.getData(), stored->getName().getData()) << #p_suffix;                                  \
        EXPECT_NE(nullptr, found->m_second->getVariableDescriptor()) << #p_suffix;                               \
        if (type == VEK_VARIABLE_OBJECT_REFERENCE) {                                                             \
            shared.push_back({#p_type, stored->isObjectShared()});                                               \
        }                                                                                                        \
    }
    // Expands the block above once for every type in the list.
    VEK_ASPECT_VALUE_TYPES(VEK_TEST_TYPED_SETTER)
#undef VEK_TEST_TYPED_SETTER
    EXPECT_EQ(64u, index);
    // As many variables as names: no setter was refused or wrote into the variable of another.
    EXPECT_EQ(64u, item->getAspectVariables(0)->getSize());
    // The pairs stand in the order of the type list, so moving these two entries there changes
    // this expectation.
    EXPECT_EQ((std::vector<std::pair<std::string, bool_t>>{{"const IObject*", 0}, {"IObject*", 1}}), shared);

    declareVariable(declaring.get(), "small", VEK_VARIABLE_UINT8, {});
    // The explicit type matters: a plain 7 is an int and would not ask for the uint8_t setter.
    EXPECT_EQ(1, item->setAspectVariableValue(String("small"), uint8_t(7)));
    const VariableValue* small = item->getAspectVariables(0)->find(String("small"))->m_second->getValue();
    // Pins the number behind the enumerator, so that a renumbering of the types is noticed here.
    EXPECT_EQ(3, static_cast<int>(small->getType()));
    EXPECT_STREQ("small", small->getName().getData());
    EXPECT_EQ(7u, small->getValueUInt8());
}

// Has the same names as the enum in the column tests; the enclosing namespaces keep the two apart.
enum TemplateState { PENDING, UNRESOLVED, NOT_2D, BOUND };

// Each row: a new item whose aspect template is in the row's state, and a
// value the caller still holds one reference to besides the one handed in.
// The size report comes first, refused or not, when the size follows the
// content.
TYPED_TEST(ViewItemCellsTest, RefusedValuesAreReleasedAfterTheSizeReport)
{
    typedef TypeParam T;
    Owned<Template2D<T>> declaring(newColumnTemplate<T>());
    // Has the same "caption" as a 2D template could have, so that row differs by the dimension and
    // not by the declaration.
    Owned<Template3D<T>> spatial(new Template3D<T>());
    declareVariable(spatial.get(), "caption", VEK_VARIABLE_STRING, {"text"});
    const struct {
        const char* m_label;
        TemplateState m_state;
        const char* m_name;
        bool m_double;
        // The last two rows differ in this alone. Both are refused for the type, yet one expects a
        // size bump and the other none, which ties the bump to the boundary and not to the
        // refusal.
        bool m_followsContent;
    } rows[] = {
        {"relocation pending", PENDING, "caption", false, true},
        {"no template object", UNRESOLVED, "caption", false, true},
        {"3D template", NOT_2D, "caption", false, true},
        {"undeclared name", BOUND, "missing", false, true},
        {"wrong type", BOUND, "caption", true, true},
        {"wrong type, fixed size", BOUND, "caption", true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_label);
        Owned<IViewItem<T>> item(newViewItem<T>("row"));
        if (row.m_followsContent) {
            // Done before the signals are attached, so that changing the boundary is not counted
            // as a bump.
            followContentWidth(item.get());
        }
        ObjectGUIDReference& reference = item->getAspectTemplate();
        switch (row.m_state) {
        case PENDING:
            // The same template as in the bound rows, but set without the relocation step;
            // "caption" would be a known name in it.
            reference.setObject(declaring.get(), declaring->getGUID());
            break;
        case UNRESOLVED:
            reference.setGUID(declaring->getGUID());
            // Cleared so that the row stands for a reference that is no longer pending and still
            // has no object.
            reference.setGUIDSet(0);
            break;
        case NOT_2D:
            bindRelocated(reference, spatial.get());
            break;
        case BOUND:
            bindRelocated(reference, declaring.get());
            break;
        }
        // Attached after the template is in place, so the bumps taken below come from the setter
        // call.
        ItemSignals<T> signals(item.get());
        item->setChanged(0);
        VariableValue* value = row.m_double ? vek_createVariableValueDouble(String(row.m_name), 1.5)
                                            : vek_createVariableValueString(String(row.m_name), String("x"));
        // Keeps the value readable after the refusal: the count is 1 here, 0 once the item has
        // released its reference, and the release below ends it.
        value->addRef();
        EXPECT_EQ(0, item->setAspectVariableValue(String(row.m_name), value));
        EXPECT_EQ(0u, value->getReferenceCount());
        value->release();
        EXPECT_EQ(nullptr, item->getAspectVariables(0));
        // A refused value must not mark the item, even in the rows where the size report went out.
        EXPECT_EQ(0, item->isChanged());
        // For "undeclared name" this expects {1, 0, 0}, for the fixed size row {0, 0, 0}.
        EXPECT_EQ((SignalBumps{row.m_followsContent ? 1u : 0u, 0, 0}), signals.take());
    }
    Owned<IViewItem<T>> item(newViewItem<T>("row"));
    followContentWidth(item.get());
    bindRelocated(item->getAspectTemplate(), declaring.get());
    ItemSignals<T> signals(item.get());
    // Null is refused like the other values and, as the bump below shows, after the size report
    // too. The cast selects the overload for value objects.
    EXPECT_EQ(0, item->setAspectVariableValue(String("caption"), static_cast<VariableValue*>(nullptr)));
    EXPECT_EQ(nullptr, item->getAspectVariables(0));
    EXPECT_EQ((SignalBumps{1, 0, 0}), signals.take());
}

// Through the public wrapper: an accepted value marks the wrapper once; a
// second value of a name stays in the same variable, the first released.
TYPED_TEST(ViewItemCellsTest, AcceptedValuesMarkTheTopLevelInterface)
{
    typedef TypeParam T;
    Owned<Template2D<T>> declaring(newColumnTemplate<T>());
    Owned<MarkCountingItemWrapper<T>> wrapper(new MarkCountingItemWrapper<T>());
    wrapper->initObjectInterface();
    bindRelocated(wrapper->getAspectTemplate(), declaring.get());
    // The wrapper keeps its default boundary, unlike the items of the test before, so accepted
    // values are expected to bump nothing.
    ItemSignals<T> signals(wrapper.get());
    VariableValue* first = vek_createVariableValueString(String("caption"), String("One"));
    // Lets the test watch the first value: 1 while the item holds it as well, 0 after "Two" has
    // taken its place.
    first->addRef();
    EXPECT_EQ(1, wrapper->setAspectVariableValue(String("caption"), first));
    EXPECT_EQ(1, wrapper->m_marks);
    EXPECT_EQ(1u, first->getReferenceCount());
    AspectVariableMap* variables = wrapper->getAspectVariables(0);
    ASSERT_NE(nullptr, variables);
    // Kept to compare after the second value. The column makes a new variable for a name it
    // already has; the item must keep this one.
    AspectVariable* variable = variables->find(String("caption"))->m_second;

    EXPECT_EQ(1, wrapper->setAspectVariableValue(String("caption"), String("Two")));
    EXPECT_EQ(1, wrapper->setAspectVariableValue(String("weight"), 0.5));
    // One mark for "One" and one each for "Two" and "weight": replacing a value marks just as
    // adding one does.
    EXPECT_EQ(3, wrapper->m_marks);
    EXPECT_EQ(0u, first->getReferenceCount());
    first->release();
    EXPECT_EQ(variable, variables->find(String("caption"))->m_second);
    EXPECT_EQ((std::vector<std::string>{"caption=Two", "weight=0.500000"}), aspectEntries(variables));
    // The variable points to the template's own descriptor, not to a copy of it.
    EXPECT_EQ(declaring->getVariableDescriptors()->find(String("caption"))->m_second,
              variable->getVariableDescriptor());
    // The template was there when the signals came: no size or tree report
    // for it, and the size does not follow the content.
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());

    // A reference for the caller; a clear leaves the item without a map.
    EXPECT_EQ(variables, wrapper->getAspectVariables(1));
    EXPECT_EQ(1u, variables->getReferenceCount());
    // Empties the map as well as letting go of it: the caller's reference keeps the object alive,
    // but its size is 0 afterwards.
    wrapper->clear();
    EXPECT_EQ(nullptr, wrapper->getAspectVariables(0));
    EXPECT_EQ(0u, variables->getSize());
    variables->release();
    // Asking for a reference makes no new map when there is none, unlike the call for the mutable
    // cells.
    EXPECT_EQ(nullptr, wrapper->getAspectVariables(1));
}

TYPED_TEST(ViewItemCellsTest, ChangedItemsHandTheirVariablesToInstanceElements)
{
    typedef TypeParam T;
    Owned<Template2D<T>> declaring(newColumnTemplate<T>());
    Owned<IViewItem<T>> item(newViewItem<T>("row"));
    bindRelocated(item->getAspectTemplate(), declaring.get());
    // Asserted, since the rest of the test reads the map that these two calls make.
    ASSERT_EQ(1, item->setAspectVariableValue(String("caption"), String("Total")));
    ASSERT_EQ(1, item->setAspectVariableValue(String("tooltip"), String("Sum")));
    AspectVariableMap* variables = item->getAspectVariables(0);
    // Skipped: a variable without a value.
    variables->insert(String("empty"), new AspectVariable());
    // Set last and explicitly, so the hand-over does not depend on what the setters above did to
    // the mark.
    item->setChanged(1);

    Owned<InstanceElement2D<T>> instance(new InstanceElement2D<T>());
    bindRelocated(instance->getMutableReference(), declaring.get());
    EXPECT_EQ(1, item->copyAspectVariablesToInstanceElement(instance.get()));
    EXPECT_EQ((std::vector<std::string>{"caption=Total", "tooltip=Sum"}),
              aspectEntries(instance->getAspectVariables(0)));

    // A refusal makes the answer false; the later variables still go.
    Owned<RefusingInstance<T>> refusing(new RefusingInstance<T>());
    // Refuses the first variable in the map, so that "tooltip" in the recorded names proves the
    // loop did not stop there.
    refusing->m_refused = "caption";
    EXPECT_EQ(0, item->copyAspectVariablesToInstanceElement(refusing.get()));
    EXPECT_EQ((std::vector<std::string>{"caption", "tooltip"}), refusing->m_names);
    // The item's reference plus the first instance's.
    EXPECT_EQ(1u, variables->find(String("caption"))->m_second->getValue()->getReferenceCount());

    // Not changed, not an instance element, or no variables: nothing to do.
    refusing->m_names.clear();
    item->setChanged(0);
    EXPECT_EQ(1, item->copyAspectVariablesToInstanceElement(refusing.get()));
    EXPECT_TRUE(refusing->m_names.empty());
    item->setChanged(1);
    Owned<Element2D<T>> plain(new Element2D<T>());
    EXPECT_EQ(1, item->copyAspectVariablesToInstanceElement(plain.get()));
    Owned<IViewItem<T>> bare(newViewItem<T>("bare"));
    // The mark rules out the unchanged case, which leaves the missing map as the reason that
    // nothing is offered.
    bare->setChanged(1);
    EXPECT_EQ(1, bare->copyAspectVariablesToInstanceElement(refusing.get()));
    EXPECT_TRUE(refusing->m_names.empty());
}

TYPED_TEST(ViewItemCellsTest, EachCallMakesANewInstanceElement)
{
    typedef TypeParam T;
    Owned<IViewItem<T>> item(newViewItem<T>("row"));
    // Both elements stay owned while they are compared, so the second can't reuse the address of
    // the first.
    Owned<IElement2D<T>> first(item->createInstanceElementToMatchItem());
    Owned<IElement2D<T>> second(item->createInstanceElementToMatchItem());
    ASSERT_NE(nullptr, first.get());
    ASSERT_NE(nullptr, second.get());
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(1, first->findClassGUID(VEK_INSTANCE_ELEMENT_2D_CLASS_GUID));
    // Checks the C++ type besides the class GUID, as the two are separate answers.
    EXPECT_NE(nullptr, dynamic_cast<IInstanceElement2D<T>*>(first.get()));
    // An element the item has just made must be accepted by its own preparation.
    EXPECT_EQ(1, item->prepareInstanceElement(first.get()));
}

// An item with both templates named, two images (one of them zero), a
// secondary template and a cell "B" with an image of its own.
template <typename T>
struct ReferringItem {
    ReferringItem()
        : m_aspectTemplate(newGUID()),
          m_widgetTemplate(newGUID()),
          m_image(newGUID()),
          m_cellImage(newGUID()),
          m_secondary(newGUID()),
          m_item(newViewItem<T>("row")),
          m_cell(newViewItem<T>("cell"))
    {
        // Sets a GUID without an object, so collecting has to work from the GUID alone.
        m_item->getAspectTemplate().setGUID(m_aspectTemplate);
        // The zero image has a sub-data id of its own, 3, so the replacement test can see that the
        // entry is still there untouched.
        setCellResources(m_item.get(), m_widgetTemplate, {{m_image, 5}, {GUID_t{}, 3}});
        ObjectGUIDReference secondary;
        secondary.setGUID(m_secondary);
        reservedOf(m_item.get())->setSecondaryTemplate(secondary);
        // The column name is the same as the key under which the cell is put into the map below.
        m_cell->setColumn(String("B"));
        setCellResources(m_cell.get(), GUID_t{}, {{m_cellImage, 1}});
        // An EXPECT and not an ASSERT, because a fatal assertion returns and can't be used in a
        // constructor.
        EXPECT_EQ(1, m_item->getMutableCells(0)->pushBack(String("B"), m_cell.get(), nullptr));
    }

    // Members are initialised in this order, whatever the constructor's list says; keep the two
    // alike.
    GUID_t m_aspectTemplate;
    GUID_t m_widgetTemplate;
    GUID_t m_image;
    GUID_t m_cellImage;
    GUID_t m_secondary;
    Owned<IViewItem<T>> m_item;
    // Kept beside the map so that tests can look at the cell directly. It is the object in the
    // map, so a deep replacement shows up here.
    Owned<IViewItem<T>> m_cell;
};

TYPED_TEST(ViewItemCellsTest, ResourceReferencesOfTheItemAndOfItsCellsWhenDeep)
{
    typedef TypeParam T;
    ReferringItem<T> fixture;
    HashMultiSet<String, GUID_t> shallow;
    // The 0 leaves out the cells, so the image of "B" is not expected below.
    fixture.m_item->collectResourceGUIDReferences(0, shallow);
    EXPECT_EQ(2u, countUnder(shallow, "Templates"));
    EXPECT_TRUE(holds(shallow, "Templates", fixture.m_aspectTemplate));
    EXPECT_TRUE(holds(shallow, "Templates", fixture.m_widgetTemplate));
    // The item has two images, but the zero GUID is not collected.
    EXPECT_EQ(1u, countUnder(shallow, "Textures"));
    EXPECT_TRUE(holds(shallow, "Textures", fixture.m_image));
    // Two categories, "Templates" and "Textures": nothing was collected under a third name.
    EXPECT_EQ(2u, shallow.getSize());

    HashMultiSet<String, GUID_t> deep;
    fixture.m_item->collectResourceGUIDReferences(1, deep);
    // Still 2, because the cell names no template: its widget template is zero and its aspect
    // template was never set.
    EXPECT_EQ(2u, countUnder(deep, "Templates"));
    // The item's image and the one of cell "B".
    EXPECT_EQ(2u, countUnder(deep, "Textures"));
    EXPECT_TRUE(holds(deep, "Textures", fixture.m_cellImage));
    // Going deep adds the cells but not the secondary template.
    EXPECT_FALSE(holds(deep, "Templates", fixture.m_secondary));

    // The item's own GUIDs only: no template or image.
    List<GUID_t> guids;
    // Asks for the deep answer, so the cell's image is covered by the comparison as well.
    fixture.m_item->collectGUIDsWhereAvailable(1, guids);
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        for (const GUID_t& resource : {fixture.m_aspectTemplate, fixture.m_widgetTemplate, fixture.m_image,
                                       fixture.m_cellImage, fixture.m_secondary}) {
            EXPECT_NE(resource, *it);
        }
    }
}

// Mapped GUIDs are taken over with the templates' objects and the images'
// sub-data ids kept; zero and unmapped GUIDs stay. Nothing is marked or
// bumped.
TYPED_TEST(ViewItemCellsTest, GUIDReplacementKeepsObjectsAndSubDataIds)
{
    typedef TypeParam T;
    ReferringItem<T> fixture;
    IViewItem<T>* item = fixture.m_item.get();
    Owned<Template2D<T>> bound(new Template2D<T>());
    // Bound under the fixture's GUID, which is a key of the replacement map, so the GUID must
    // change while the object stays.
    item->getAspectTemplate().setObject(bound.get(), fixture.m_aspectTemplate);
    // Cleared so that the check below shows the replacement setting the flag again.
    item->getAspectTemplate().setGUIDSet(0);
    const GUID_t unmapped = newGUID();
    // Names the same widget template and appends a third image, so the list holds the mapped, the
    // zero and the unmapped one, in that order.
    setCellResources(item, fixture.m_widgetTemplate, {{unmapped, 2}});
    ItemSignals<T> signals(item);
    // Clears the mark left by the preparation; with the signals attached just before, the checks
    // below see the replacement alone.
    item->setChanged(0);

    HashMap<GUID_t, GUID_t> guids;
    const GUID_t aspectTemplate = newGUID();
    const GUID_t widgetTemplate = newGUID();
    const GUID_t image = newGUID();
    const GUID_t cellImage = newGUID();
    guids.insert(fixture.m_aspectTemplate, aspectTemplate);
    guids.insert(fixture.m_widgetTemplate, widgetTemplate);
    guids.insert(fixture.m_image, image);
    guids.insert(fixture.m_cellImage, cellImage);
    // The secondary template and the zero GUID have entries too, so if they stay it is by rule and
    // not because the map lacks them.
    guids.insert(fixture.m_secondary, newGUID());
    guids.insert(GUID_t{}, newGUID());
    // The 0 keeps to the item itself, although the map already has an entry for the cell's image.
    item->replaceGUIDsWhereAvailable(0, guids);

    EXPECT_EQ(aspectTemplate, item->getAspectTemplate().getGUID());
    EXPECT_EQ(1, item->getAspectTemplate().isGUIDSet());
    EXPECT_EQ(bound.get(), item->getAspectTemplate().getObject());
    const ViewCellData& data = item->getCellData();
    EXPECT_EQ(widgetTemplate, data.widgetTemplate.getGUID());
    ASSERT_EQ(3u, data.images.getSize());
    // Index 0 changes its GUID and keeps 5, index 1 keeps the zero GUID and 3, and index 2 keeps
    // the unmapped GUID.
    EXPECT_EQ(image, data.images.m_data[0].m_guid);
    EXPECT_EQ(5u, data.images.m_data[0].m_subDataID);
    EXPECT_EQ(GUID_t{}, data.images.m_data[1].m_guid);
    EXPECT_EQ(3u, data.images.m_data[1].m_subDataID);
    EXPECT_EQ(unmapped, data.images.m_data[2].m_guid);
    EXPECT_EQ(fixture.m_secondary, reservedOf(item)->getSecondaryTemplate().getGUID());
    // The cell's image is mapped but not yet replaced, as the cells were left out.
    EXPECT_EQ(fixture.m_cellImage, fixture.m_cell->getCellData().images.m_data[0].m_guid);
    EXPECT_EQ(0, item->isChanged());
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());

    // The second pass goes deep over an item already replaced. Its new GUIDs are not keys of the
    // map, so they stay, and what changes is the image of the cell.
    item->replaceGUIDsWhereAvailable(1, guids);
    EXPECT_EQ(cellImage, fixture.m_cell->getCellData().images.m_data[0].m_guid);
    EXPECT_EQ(1u, fixture.m_cell->getCellData().images.m_data[0].m_subDataID);
    EXPECT_EQ(aspectTemplate, item->getAspectTemplate().getGUID());
    // Replacing inside a cell must not mark or bump the item that holds it either.
    EXPECT_EQ(0, item->isChanged());
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());
}

}  // namespace test_view_item_cells
