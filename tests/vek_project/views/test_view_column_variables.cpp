// The view column's aspect variables: which values its aspect template
// takes (refused ones released), a second value of a name replacing the
// first, and the hand-over to instance elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/views/vek_test_refusing_instance.h"
#include "vek_project/views/vek_test_view_columns.h"

namespace test_view_column_variables {

using namespace vek;
using namespace vek_test;

template <typename T>
class ViewColumnVariablesTest : public testing::Test {
protected:
    // Built before a test body runs and destroyed after it, so the objects a body owns are gone
    // before the setup ends.
    InstanceSetup m_setup;
};

// Every test below runs twice, once for each coordinate type.
typedef testing::Types<float, double> ColumnTypes;
TYPED_TEST_SUITE(ViewColumnVariablesTest, ColumnTypes);

// Picks how a row prepares the aspect template reference. PENDING and BOUND use the same template
// and differ only in going through bindRelocated or not.
enum TemplateState { PENDING, UNRESOLVED, NOT_2D, BOUND };

// Each row: a new column whose aspect template is in the row's state, and a
// value the caller still holds one reference to besides the one handed in.
TYPED_TEST(ViewColumnVariablesTest, RefusedValuesAreReleased)
{
    typedef TypeParam T;
    Owned<Template2D<T>> declaring(newColumnTemplate<T>());
    // Declares "caption" as a string too, so the 3D row can be refused for the kind of template
    // and not for an unknown name or a wrong type.
    Owned<Template3D<T>> spatial(new Template3D<T>());
    declareVariable(spatial.get(), "caption", VEK_VARIABLE_STRING, {"text"});
    const struct {
        const char* m_label;
        TemplateState m_state;
        const char* m_name;
        // Makes the value a double, 1.5, under a name that takes strings; the other rows hand in
        // the string "x".
        bool m_double;
    } rows[] = {
        {"relocation pending", PENDING, "caption", false},
        {"no template object", UNRESOLVED, "caption", false},
        {"3D template", NOT_2D, "caption", false},
        {"undeclared name", BOUND, "missing", false},
        {"wrong type", BOUND, "caption", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_label);
        // A new column for each row, so the check for a missing map can't be upset by an earlier
        // row.
        Owned<IViewColumn<T>> column(newViewColumn<T>());
        ObjectGUIDReference& reference = column->getAspectTemplate();
        switch (row.m_state) {
        case PENDING:
            reference.setObject(declaring.get(), declaring->getGUID());
            break;
        case UNRESOLVED:
            // Gives the GUID but no object, then clears the flag, so what is left to refuse for is
            // the missing object and not a pending relocation.
            reference.setGUID(declaring->getGUID());
            reference.setGUIDSet(0);
            break;
        case NOT_2D:
            bindRelocated(reference, spatial.get());
            break;
        case BOUND:
            bindRelocated(reference, declaring.get());
            break;
        }
        VariableValue* value = row.m_double ? vek_createVariableValueDouble(String(row.m_name), 1.5)
                                            : vek_createVariableValueString(String(row.m_name), String("x"));
        // Counts are zero for a sole owner: this makes it 1, the refusal drops it back to 0, and
        // the value is still alive to be asked. Without it the refusal would destroy the value
        // before the check below reads it.
        value->addRef();
        EXPECT_EQ(0, column->setAspectVariableValue(String(row.m_name), value));
        EXPECT_EQ(0u, value->getReferenceCount());
        EXPECT_EQ(nullptr, column->getAspectVariables(0));
        value->release();
    }
    Owned<IViewColumn<T>> column(newViewColumn<T>());
    bindRelocated(column->getAspectTemplate(), declaring.get());
    // The template is bound and the name declared, so the null value is the sole reason to refuse.
    // The cast selects the overload that takes a value object.
    EXPECT_EQ(0, column->setAspectVariableValue(String("caption"), static_cast<VariableValue*>(nullptr)));
    EXPECT_EQ(nullptr, column->getAspectVariables(0));
}

TYPED_TEST(ViewColumnVariablesTest, ASecondValueOfANameReplacesTheFirst)
{
    typedef TypeParam T;
    Owned<Template2D<T>> declaring(newColumnTemplate<T>());
    Owned<IViewColumn<T>> column(newViewColumn<T>());
    bindRelocated(column->getAspectTemplate(), declaring.get());
    // Starts from an unmarked column, so the check of isChanged further down covers the setter
    // calls in between.
    column->setChanged(0);
    VariableValue* first = vek_createVariableValueString(String("caption"), String("One"));
    // The count of the first value goes 0, 1 here, stays 1 while the column owns the other
    // reference, and is 0 once "Two" has replaced it.
    first->addRef();
    EXPECT_EQ(1, column->setAspectVariableValue(String("caption"), first));
    EXPECT_EQ(1u, first->getReferenceCount());
    EXPECT_EQ(1, column->setAspectVariableValue(String("caption"), String("Two")));
    EXPECT_EQ(1, column->setAspectVariableValue(String("weight"), 0.5));
    EXPECT_EQ(0u, first->getReferenceCount());
    first->release();
    // "caption" still comes first because it was replaced before "weight" was added. That is why a
    // third value is needed to show the move to the end.
    EXPECT_EQ((std::vector<std::string>{"caption=Two", "weight=0.500000"}),
              aspectEntries(column->getAspectVariables(0)));
    // A replaced variable is a new one, at the end of the map.
    EXPECT_EQ(1, column->setAspectVariableValue(String("caption"), String("Three")));
    EXPECT_EQ((std::vector<std::string>{"weight=0.500000", "caption=Three"}),
              aspectEntries(column->getAspectVariables(0)));
    // The variables take the template's declarations; storing them marks
    // nothing.
    AspectVariableMap* variables = column->getAspectVariables(0);
    EXPECT_NE(nullptr, variables->find(String("caption"))->m_second->getVariableDescriptor());
    EXPECT_EQ(0, column->isChanged());

    // A reference for the caller; a clear leaves the column without a map.
    EXPECT_EQ(variables, column->getAspectVariables(1));
    // One reference is the column's and one the caller's. After the clear the caller's is the
    // last, and the release below ends the map.
    EXPECT_EQ(1u, variables->getReferenceCount());
    column->clear();
    EXPECT_EQ(nullptr, column->getAspectVariables(0));
    variables->release();
}

TYPED_TEST(ViewColumnVariablesTest, ChangedColumnsHandTheirVariablesToInstanceElements)
{
    typedef TypeParam T;
    FixtureColumn<T> fixture;
    IViewColumn<T>* column = fixture.m_column.get();
    // This is the column's own map, without a reference for the caller, so the insertion below
    // changes what the column hands over.
    AspectVariableMap* variables = column->getAspectVariables(0);
    ASSERT_NE(nullptr, variables);
    // Skipped: a variable without a value.
    variables->insert(String("empty"), new AspectVariable());
    column->setChanged(1);

    Owned<InstanceElement2D<T>> instance(new InstanceElement2D<T>());
    bindRelocated(instance->getMutableReference(), fixture.m_template.get());
    EXPECT_EQ(1, column->copyAspectVariablesToInstanceElement(instance.get()));
    EXPECT_EQ((std::vector<std::string>{"caption=Total", "tooltip=Sum"}),
              aspectEntries(instance->getAspectVariables(0)));

    // A refusal makes the answer false; the later variables still go.
    Owned<RefusingInstance<T>> refusing(new RefusingInstance<T>());
    // "caption" comes before "tooltip" in the map, so refusing it shows that the loop goes on
    // after a failure. The instance records the names it is offered, refused ones included.
    refusing->m_refused = "caption";
    EXPECT_EQ(0, column->copyAspectVariablesToInstanceElement(refusing.get()));
    EXPECT_EQ((std::vector<std::string>{"caption", "tooltip"}), refusing->m_names);
    // Looks for a leak: a reference left behind by the refused hand-over would make the count 2
    // and not 1.
    VariableValue* caption = variables->find(String("caption"))->m_second->getValue();
    ASSERT_NE(nullptr, caption);
    // The column's reference plus the instance's.
    EXPECT_EQ(1u, caption->getReferenceCount());

    // Not changed, or no instance element: nothing to do.
    refusing->m_names.clear();
    column->setChanged(0);
    EXPECT_EQ(1, column->copyAspectVariablesToInstanceElement(refusing.get()));
    EXPECT_TRUE(refusing->m_names.empty());
    column->setChanged(1);
    Owned<Element2D<T>> plain(new Element2D<T>());
    EXPECT_EQ(1, column->copyAspectVariablesToInstanceElement(plain.get()));
    Owned<IViewColumn<T>> bare(newViewColumn<T>());
    // Marked as changed, so the missing variables are what leaves nothing to do, and the answer is
    // still true.
    bare->setChanged(1);
    EXPECT_EQ(1, bare->copyAspectVariablesToInstanceElement(refusing.get()));
    EXPECT_TRUE(refusing->m_names.empty());
}

TYPED_TEST(ViewColumnVariablesTest, AnInstanceElementMadeForTheColumnHead)
{
    typedef TypeParam T;
    Owned<IViewColumn<T>> column(newViewColumn<T>());
    // The caller gets the sole reference, hence the count of zero below, and Owned gives it up at
    // the end.
    Owned<IElement2D<T>> made(column->createInstanceElementToMatchItem());
    ASSERT_NE(nullptr, made.get());
    EXPECT_EQ(0u, made->getReferenceCount());
    EXPECT_EQ(1, made->findClassGUID(VEK_INSTANCE_ELEMENT_2D_CLASS_GUID));
    EXPECT_EQ(1, column->prepareInstanceElement(made.get()));
}

}  // namespace test_view_column_variables
