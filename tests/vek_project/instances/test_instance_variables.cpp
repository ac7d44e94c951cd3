// Aspect variables and feedback values of instances of both dimensions,
// driven by the engines' pass: storing and applying by the template's
// declarations, values before and after unfolding, shared content, volatile
// names, the typed setters, and reading back (and resetting) members.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_project/instances/vek_test_instance_doubles.h"
#include "vek_project/instances/vek_test_instance_pass.h"

namespace test_instance_variables {

using namespace vek;
using namespace vek_test;

// A template whose content is a probe "root" with a probe child "leaf", in
// a "Templates" category, and an instance that refers to it.
template <class K>
struct InstanceScene {
    // The probe derives from the content type of the kind under test and exposes its members
    // (m_color, m_text, m_flag and so on), so a test can look directly at what a variable wrote.
    typedef InstanceProbe<typename K::Content> Probe;

    // Sets up everything short of a pass: the instance ends up with a reference but no unfolded
    // aspect, and a test calls pass() when it wants one. Declarations a test adds itself, such as
    // "v" further down, go in before that call.
    InstanceScene()
        : m_templates(newTemplatesCategory()), m_template(new typename K::Template()),
          m_instance(new typename K::Instance())
    {
        Probe* root = new Probe();
        root->setName(String("root"));
        Probe* leaf = new Probe();
        leaf->setName(String("leaf"));
        EXPECT_EQ(1, root->pushBack(leaf));
        // The parent holds its own reference after pushBack, so the creating one is given up here;
        // root is treated the same way after setContent.
        leaf->release();
        m_template->setContent(root);
        root->release();
        // Two paths, one to the root and one to its child, let a single value show that a variable
        // is written to each place it names.
        declareVariable(m_template.get(), "tint", VEK_VARIABLE_COLOR_RGBA_FLOAT, {"color", "nodes[leaf].color"});
        declareVariable(m_template.get(), "caption", VEK_VARIABLE_STRING, {"text"});
        declareVariable(m_template.get(), "armed", VEK_VARIABLE_BOOL, {"flag"});
        declareVariable(m_template.get(), "pose", VEK_VARIABLE_MATRIX4x4_FLOAT, {"matrix"});
        declareVariable(m_template.get(), "id", VEK_VARIABLE_GUID, {"guid"});
        declareVariable(m_template.get(), "thing", VEK_VARIABLE_OBJECT_REFERENCE, {"object"});
        declareVariable(m_template.get(), "gui", VEK_VARIABLE_GUI_COLOR, {"gui"});
        // The first path names a child that does not exist while the second is valid, which lets
        // the feedback test tell "first path only" from "first path that works".
        declareVariable(m_template.get(), "second", VEK_VARIABLE_STRING, {"nodes[none].text", "text"});
        EXPECT_EQ(1, m_templates->pushBackResource(m_template.get()));
        // The reference carries a GUID and a null object, so the instance cannot reach the
        // template by itself; it has to be looked up in the category handed to the pass.
        ObjectGUIDReference reference(nullptr, m_template->getGUID());
        m_instance->setReference(reference);
    }

    // Call it again after marking the template changed to get a new unfolding. Pointers taken from
    // root() or leaf() before that may belong to the replaced copy, so fetch them anew.
    void pass() { runInstancePass<K>(m_instance.get(), m_templates.get()); }
    // Null until a pass has unfolded the instance. For an instance that is not molded this is the
    // template's own content, the same pointer as content(); otherwise it is a copy.
    Probe* root() const { return dynamic_cast<Probe*>(m_instance->getUnfoldedAspect()); }
    Probe* leaf() const { return dynamic_cast<Probe*>(childNamed(m_instance->getUnfoldedAspect(), "leaf")); }
    // The original that copies are made from. Tests compare it with root() to see whether a write
    // went to the copy or leaked into the template.
    Probe* content() const { return dynamic_cast<Probe*>(m_template->getContent(0)); }

    // Members are destroyed in reverse order, so the instance goes first, then the test's hold on
    // the template, then the category.
    Owned<IResourcesCategory> m_templates;
    Owned<typename K::Template> m_template;
    Owned<typename K::Instance> m_instance;
};

template <class K>
class InstanceVariablesTest : public testing::Test {
protected:
    // Tests reach it as this->m_setup: the fixture is a template, so its members are not found by
    // plain name inside a typed test.
    InstanceSetup m_setup;
};

typedef testing::Types<Instance2DKind<float>, Instance2DKind<double>, Instance3DKind<float>, Instance3DKind<double>>
    InstanceKinds;
TYPED_TEST_SUITE(InstanceVariablesTest, InstanceKinds);

// Returns a value with one reference more than a setter takes, so the test can still look at it
// after the call. Counts start at 0 for a single holder: the value is created at 0 and leaves here
// at 1. The red component tells one value from another.
VariableValue* heldTint(float p_red)
{
    VariableValue* value = vek_createVariableValueColorRGBAFloat(String("tint"), ColorRGBA<float>(p_red, 0.5f, 0, 1));
    value->addRef();
    return value;
}

// Without a relocated template there are no declarations to check a value against, so both setting
// and reading feedback must fail without storing anything.
TYPED_TEST(InstanceVariablesTest, RefusedUntilTheTemplateIsRelocated)
{
    InstanceScene<TypeParam> scene;
    VariableValue* value = heldTint(1);
    EXPECT_EQ(0, scene.m_instance->setAspectVariableValue(String("tint"), value));
    // The setter takes over one reference even when it refuses: the count drops from 1 to 0,
    // leaving the test as the single holder.
    EXPECT_EQ(0u, value->getReferenceCount());
    EXPECT_EQ(nullptr, scene.m_instance->getAspectVariables(0));

    scene.pass();
    ASSERT_NE(nullptr, scene.root());
    // A new reference waits for the next pass again.
    ObjectGUIDReference same(nullptr, scene.m_template->getGUID());
    // The GUID is the one already resolved, yet setting it counts as a new reference: the earlier
    // relocation no longer holds.
    scene.m_instance->setReference(same);
    // The first call used up the spare reference. Without another one the second refusal would
    // destroy the value before its count is read.
    value->addRef();
    EXPECT_EQ(0, scene.m_instance->setAspectVariableValue(String("tint"), value));
    EXPECT_EQ(0u, value->getReferenceCount());
    EXPECT_EQ(nullptr, scene.m_instance->getFeedbackValue(String("caption"), 0));
    value->release();
}

TYPED_TEST(InstanceVariablesTest, StoresAndAppliesValuesOfTheDeclaredType)
{
    InstanceScene<TypeParam> scene;
    scene.pass();
    ASSERT_NE(nullptr, scene.root());
    ASSERT_NE(nullptr, scene.leaf());

    VariableValue* first = heldTint(0.25f);
    EXPECT_EQ(1, scene.m_instance->setAspectVariableValue(String("tint"), first));
    // Both declared paths receive the color, while the template's content keeps its default
    // because the pass unfolded a copy.
    EXPECT_EQ(0.25f, scene.root()->m_color.r);
    EXPECT_EQ(0.25f, scene.leaf()->m_color.r);
    EXPECT_EQ(ColorRGBA<float>(), scene.content()->m_color);

    VariableValue* second = heldTint(0.75f);
    EXPECT_EQ(1, scene.m_instance->setAspectVariableValue(String("tint"), second));
    // While stored, the first value had a count of 1, for the map and the test. Replacing it drops
    // the map's reference, which leaves 0.
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(0.75f, scene.leaf()->m_color.r);
    // The argument 0 asks for a borrowed pointer, which must not be released. The map has one
    // entry here since both colors went under the same name.
    AspectVariableMap* variables = scene.m_instance->getAspectVariables(0);
    ASSERT_NE(nullptr, variables);
    EXPECT_EQ(1u, variables->getSize());
    first->release();

    // Another type, or a name the template does not declare, changes nothing.
    const struct {
        const char* m_name;
        VariableValue* m_value;
    } refused[] = {
        {"tint", vek_createVariableValueColorRGBFloat(String("tint"), ColorRGB<float>(0, 0, 0))},
        {"undeclared", vek_createVariableValueColorRGBAFloat(String("undeclared"), ColorRGBA<float>())},
    };
    // These values were created without a spare reference, so each refused call consumes the last
    // one; the pointers in the table must not be used afterwards.
    for (const auto& row : refused) {
        EXPECT_EQ(0, scene.m_instance->setAspectVariableValue(String(row.m_name), row.m_value));
    }
    EXPECT_EQ(0.75f, scene.leaf()->m_color.r);
    EXPECT_EQ(1u, variables->getSize());
    // The map holds the very object that was passed in, not a copy of it.
    EXPECT_EQ(second, variables->find(String("tint"))->m_second->getValue());
    second->release();

    // A map kept beyond a clear is left empty.
    EXPECT_EQ(variables, scene.m_instance->getAspectVariables(1));
    scene.m_instance->clear();
    EXPECT_EQ(nullptr, scene.m_instance->getAspectVariables(0));
    EXPECT_TRUE(variables->isEmpty());
    variables->release();
}

TYPED_TEST(InstanceVariablesTest, StoredValuesShowInEveryNewCopy)
{
    InstanceScene<TypeParam> scene;
    // Turned off before the first pass, so that the pass shows the template's content itself
    // instead of a copy.
    scene.m_instance->setMoldedAspect(0);
    scene.pass();
    ASSERT_EQ(scene.content(), scene.root());
    // Shared content is never written to.
    EXPECT_EQ(1, scene.m_instance->setAspectVariableValue(String("caption"), String("shared")));
    EXPECT_TRUE(scene.content()->m_text.isEmpty());

    scene.m_instance->setMoldedAspect(1);
    // Marking the template changed makes the next pass unfold again, this time into a copy because
    // the instance is molded now.
    scene.m_template->setChanged(1);
    scene.pass();
    ASSERT_NE(scene.content(), scene.root());
    EXPECT_EQ(String("shared"), scene.root()->m_text);

    // The content changed: the next copy shows the stored value again.
    scene.content()->m_text = String("plain");
    scene.m_template->setChanged(1);
    scene.pass();
    // The copy starts out with "plain" from the content; the stored value is applied over it, and
    // the content itself keeps "plain".
    EXPECT_EQ(String("shared"), scene.root()->m_text);
    EXPECT_EQ(String("plain"), scene.content()->m_text);
}

// Presents the instance with "caption" as a volatile variable.
template <class Instance>
class VolatileCaptionInstance : public Instance {
public:
    // Asked by name, so the other variables of the same instance are still stored in the ordinary
    // way.
    bool_t isVolatileAspectVariable(const String& p_name) override { return p_name == String("caption"); }
};

TYPED_TEST(InstanceVariablesTest, VolatileValuesAreAppliedButNotStored)
{
    InstanceScene<TypeParam> scene;
    // Replacing the instance also discards the reference that the scene's constructor gave to the
    // old one, so it has to be set again before the pass.
    scene.m_instance.reset(new VolatileCaptionInstance<typename TypeParam::Instance>());
    ObjectGUIDReference reference(nullptr, scene.m_template->getGUID());
    scene.m_instance->setReference(reference);
    scene.pass();
    ASSERT_NE(nullptr, scene.root());
    EXPECT_EQ(1, scene.m_instance->setAspectVariableValue(String("caption"), String("now")));
    EXPECT_EQ(String("now"), scene.root()->m_text);
    EXPECT_EQ(nullptr, scene.m_instance->getAspectVariables(0));

    // With no aspect to write to and no storing of volatile values, the setter still reports 1 and
    // "later" is kept nowhere: success does not mean the value will show up in a later copy.
    scene.m_instance->setUnfoldedAspect(nullptr);
    EXPECT_EQ(1, scene.m_instance->setAspectVariableValue(String("caption"), String("later")));
    EXPECT_EQ(nullptr, scene.m_instance->getAspectVariables(0));
}

// Stored values are applied through the descriptors the template has at the time of the update,
// not those it had when the value was set.
TYPED_TEST(InstanceVariablesTest, UpdateFollowsTheTemplatesDeclarations)
{
    InstanceScene<TypeParam> scene;
    scene.pass();
    EXPECT_EQ(1, scene.m_instance->setAspectVariableValue(String("caption"), String("kept")));
    EXPECT_EQ(1, scene.m_instance->setAspectVariableValue(String("armed"), true));
    // A variable without a name keeps its own descriptor.
    AspectVariableMap* variables = scene.m_instance->getAspectVariables(0);
    ASSERT_NE(nullptr, variables);
    AspectVariable* unnamed = new AspectVariable();
    VariableDescriptor* own = newInstanceDescriptor("", VEK_VARIABLE_STRING, {"nodes[leaf].text"});
    unnamed->setVariableDescriptor(own);
    // The variable keeps its own reference to the descriptor. The value and the variable itself
    // are handed over below and are not released by the test.
    own->release();
    EXPECT_EQ(1, unnamed->setValue(vek_createVariableValueString(String(""), String("unnamed"))));
    variables->insert(String(""), unnamed);

    // Removed after "armed" was stored, so the instance holds a value whose declaration is gone.
    EXPECT_EQ(1, scene.m_template->removeVariableDescriptor(String("armed")));
    // For a molded instance, passing the content makes a new copy. The flag written to the earlier
    // copy is therefore gone, and only the update could bring it back.
    scene.m_instance->setUnfoldedAspect(scene.content());
    scene.m_instance->updateUnfoldedAspect();
    // "caption" is still declared and is applied, "armed" is not and its flag stays 0, and the
    // added variable reaches the leaf through its own path.
    EXPECT_EQ(String("kept"), scene.root()->m_text);
    EXPECT_EQ(0, scene.root()->m_flag);
    EXPECT_EQ(String("unnamed"), scene.leaf()->m_text);

    // Shared content, or a reference without a template, is left alone.
    scene.m_instance->setMoldedAspect(0);
    // The same call as above, but unmolded: the content is now the aspect itself, so an update
    // that wrote "kept" would alter the template.
    scene.m_instance->setUnfoldedAspect(scene.content());
    scene.m_instance->updateUnfoldedAspect();
    EXPECT_TRUE(scene.content()->m_text.isEmpty());
}

TYPED_TEST(InstanceVariablesTest, ObjectsAreClonedOrShared)
{
    InstanceScene<TypeParam> scene;
    scene.pass();
    Owned<typename TypeParam::Content> object(new typename TypeParam::Content());
    // Constness picks the overload: a pointer to const makes the setter clone the object, a plain
    // pointer makes it share the object.
    const IObject* cloned = object.get();
    EXPECT_EQ(1, scene.m_instance->setAspectVariableValue(String("thing"), cloned));
    ASSERT_NE(nullptr, scene.root()->m_object);
    EXPECT_NE(static_cast<IObject*>(object.get()), scene.root()->m_object);
    IObject* shared = object.get();
    EXPECT_EQ(1, scene.m_instance->setAspectVariableValue(String("thing"), shared));
    EXPECT_EQ(static_cast<IObject*>(object.get()), scene.root()->m_object);
}

// The second argument of getFeedbackValue asks for a reset of the member after reading. A returned
// value belongs to the caller and has to be released.
TYPED_TEST(InstanceVariablesTest, FeedbackReadsTheFirstPathAndResets)
{
    InstanceScene<TypeParam> scene;
    scene.pass();
    typename InstanceScene<TypeParam>::Probe* root = scene.root();
    ASSERT_NE(nullptr, root);
    // Members are written directly, as content would change them while running, so no stored
    // variable value stands behind what is read back.
    root->m_flag = 1;
    root->m_text = String("said");
    root->m_matrix.v[12] = 5;
    Owned<typename TypeParam::Content> object(new typename TypeParam::Content());
    root->setObject(object.get());

    VariableValue* flag = scene.m_instance->getFeedbackValue(String("armed"), 1);
    ASSERT_NE(nullptr, flag);
    EXPECT_EQ(VEK_VARIABLE_BOOL, flag->getType());
    EXPECT_EQ(String("armed"), flag->getName());
    EXPECT_EQ(1, flag->getValueBool());
    flag->release();
    EXPECT_EQ(0, root->m_flag);
    // Read without a reset this time, which shows that the value delivered now is the cleared one.
    flag = scene.m_instance->getFeedbackValue(String("armed"), 0);
    ASSERT_NE(nullptr, flag);
    EXPECT_EQ(0, flag->getValueBool());
    flag->release();

    VariableValue* matrix = scene.m_instance->getFeedbackValue(String("pose"), 1);
    ASSERT_NE(nullptr, matrix);
    EXPECT_EQ(5.0f, matrix->getValueMatrix4x4Float().v[12]);
    matrix->release();
    EXPECT_EQ(Matrix4x4<float>(), root->m_matrix);

    VariableValue* text = scene.m_instance->getFeedbackValue(String("caption"), 1);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(String("said"), text->getValueString());
    text->release();
    EXPECT_TRUE(root->m_text.isEmpty());

    // Resetting an object member gives up the member's reference.
    EXPECT_EQ(1u, object->getReferenceCount());
    // The count stays at 1 across this call: the returned value takes a reference to the object
    // while the reset gives up the member's. Releasing the value then brings it to 0, the test's
    // own hold.
    VariableValue* thing = scene.m_instance->getFeedbackValue(String("thing"), 1);
    ASSERT_NE(nullptr, thing);
    EXPECT_EQ(static_cast<IObject*>(object.get()), thing->getValueObjectRef());
    EXPECT_EQ(nullptr, root->m_object);
    EXPECT_EQ(1u, object->getReferenceCount());
    thing->release();
    EXPECT_EQ(0u, object->getReferenceCount());

    // The first path addresses nothing: the second is not read.
    EXPECT_EQ(nullptr, scene.m_instance->getFeedbackValue(String("second"), 0));
    EXPECT_EQ(nullptr, scene.m_instance->getFeedbackValue(String("undeclared"), 0));
}

TYPED_TEST(InstanceVariablesTest, FeedbackRefusesUnsupportedMembers)
{
    InstanceScene<TypeParam> scene;
    scene.pass();
    ASSERT_NE(nullptr, scene.root());
    // A nonzero byte makes an unwanted reset visible, since the calls below do ask for one.
    scene.root()->m_guid.m_bytes[0] = 7;
    const struct {
        const char* m_name;
        int m_type;
    } cases[] = {{"id", 75}, {"gui", 82}};
    for (const auto& row : cases) {
        // Null is returned although the variable is declared and its path resolves; here the
        // member's type is the reason, and the log line names it by number.
        EXPECT_EQ(nullptr, scene.m_instance->getFeedbackValue(String(row.m_name), 1));
        const std::string line = "Unsupported variable type:" + std::to_string(row.m_type);
        EXPECT_NE(std::string::npos, this->m_setup.logText().find(line)) << line;
    }
    EXPECT_EQ(7, scene.root()->m_guid.m_bytes[0]);
}

// Each typed setter makes a value of its own type code: the template
// declares "v" with the code and only the matching setter is taken.
template <class I>
struct TypedSetterCase {
    VariableTypeEnum m_type;
    // Wraps setters with differing argument types in one signature so that they fit in one list.
    // Returns what the setter returns: 1 if the value was taken, 0 if refused.
    std::function<bool_t(I*, const String&)> m_set;
};

template <class I>
std::vector<TypedSetterCase<I>> typedSetterCases()
{
    // Static because the lambdas below capture nothing and run after this function has returned.
    // The object is null, so the two object setters are exercised with a null pointer.
    static String s_text("text");
    static Owned<IObject> s_object(nullptr);
// The type of p_value selects the overload, and the expression is evaluated anew on each call. A
// comma outside parentheses in p_value would split the macro's arguments.
#define VEK_TEST_SETTER(p_code, p_value) \
    {p_code, [](I* p_instance, const String& p_name) { return p_instance->setAspectVariableValue(p_name, p_value); }}
    // Casts such as uint8_t(1) matter: a bare 1 is an int and would pick another setter. The
    // object reference code has two rows, one for the const and one for the plain pointer.
    return {
        VEK_TEST_SETTER(VEK_VARIABLE_BOOL, true),
        VEK_TEST_SETTER(VEK_VARIABLE_UINT8, uint8_t(1)),
        VEK_TEST_SETTER(VEK_VARIABLE_INT8, int8_t(1)),
        VEK_TEST_SETTER(VEK_VARIABLE_UINT16, uint16_t(1)),
        VEK_TEST_SETTER(VEK_VARIABLE_INT16, int16_t(1)),
        VEK_TEST_SETTER(VEK_VARIABLE_UINT32, uint32_t(1)),
        VEK_TEST_SETTER(VEK_VARIABLE_INT32, int32_t(1)),
        VEK_TEST_SETTER(VEK_VARIABLE_UINT64, uint64_t(1)),
        VEK_TEST_SETTER(VEK_VARIABLE_INT64, int64_t(1)),
        VEK_TEST_SETTER(VEK_VARIABLE_FLOAT, 1.0f),
        VEK_TEST_SETTER(VEK_VARIABLE_DOUBLE, 1.0),
        VEK_TEST_SETTER(VEK_VARIABLE_STRING, String("s")),
        VEK_TEST_SETTER(VEK_VARIABLE_VECTOR2_INT32, Vector2<int32_t>()),
        VEK_TEST_SETTER(VEK_VARIABLE_VECTOR2_INT64, Vector2<int64_t>()),
        VEK_TEST_SETTER(VEK_VARIABLE_VECTOR2_FLOAT, Vector2<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_VECTOR3_FLOAT, Vector3<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_VECTOR4_FLOAT, Vector4<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_VECTOR2_DOUBLE, Vector2<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_VECTOR3_DOUBLE, Vector3<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_VECTOR4_DOUBLE, Vector4<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_MATRIX3x3_FLOAT, Matrix3x3<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_MATRIX4x4_FLOAT, Matrix4x4<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_MATRIX3x3_DOUBLE, Matrix3x3<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_MATRIX4x4_DOUBLE, Matrix4x4<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_POSITION_X_FLOAT, ExtPositionX<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_POSITION_X_DOUBLE, ExtPositionX<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_POSITION_Y_FLOAT, ExtPositionY<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_POSITION_Y_DOUBLE, ExtPositionY<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_POSITION_Z_FLOAT, ExtPositionZ<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_POSITION_Z_DOUBLE, ExtPositionZ<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_DIMENSION_WIDTH_FLOAT, ExtDimensionWidth<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_DIMENSION_WIDTH_DOUBLE, ExtDimensionWidth<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_DIMENSION_HEIGHT_FLOAT, ExtDimensionHeight<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_DIMENSION_HEIGHT_DOUBLE, ExtDimensionHeight<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_DIMENSION_DEPTH_FLOAT, ExtDimensionDepth<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_DIMENSION_DEPTH_DOUBLE, ExtDimensionDepth<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_VECTOR2_INT32, ExtVector2<int32_t>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_VECTOR2_INT64, ExtVector2<int64_t>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_VECTOR2_FLOAT, ExtVector2<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_VECTOR3_FLOAT, ExtVector3<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_VECTOR2_DOUBLE, ExtVector2<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_VECTOR3_DOUBLE, ExtVector3<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_RECT_INT32, Rect<int32_t>()),
        VEK_TEST_SETTER(VEK_VARIABLE_RECT_INT64, Rect<int64_t>()),
        VEK_TEST_SETTER(VEK_VARIABLE_RECT_FLOAT, Rect<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_RECT_DOUBLE, Rect<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_BOX_FLOAT, Box<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_BOX_DOUBLE, Box<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_RECT_INT32, ExtRect<int32_t>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_RECT_INT64, ExtRect<int64_t>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_RECT_FLOAT, ExtRect<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_RECT_DOUBLE, ExtRect<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_BOX_FLOAT, ExtBox<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_EXT_BOX_DOUBLE, ExtBox<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_COLOR_RGB_FLOAT, ColorRGB<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_COLOR_RGB_DOUBLE, ColorRGB<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_COLOR_RGBA_FLOAT, ColorRGBA<float>()),
        VEK_TEST_SETTER(VEK_VARIABLE_GUI_COLOR, GuiColor()),
        VEK_TEST_SETTER(VEK_VARIABLE_COLOR_RGBA_DOUBLE, ColorRGBA<double>()),
        VEK_TEST_SETTER(VEK_VARIABLE_GUID, GUID_t{}),
        VEK_TEST_SETTER(VEK_VARIABLE_STRING_REFERENCE, &s_text),
        VEK_TEST_SETTER(VEK_VARIABLE_OBJECT_REFERENCE, static_cast<const IObject*>(s_object.get())),
        VEK_TEST_SETTER(VEK_VARIABLE_OBJECT_REFERENCE, static_cast<IObject*>(s_object.get())),
        VEK_TEST_SETTER(VEK_VARIABLE_GUID_OBJECT_REFERENCE, ObjectGUIDReference()),
    };
#undef VEK_TEST_SETTER
}

TYPED_TEST(InstanceVariablesTest, EachTypedSetterMakesItsOwnType)
{
    typedef typename TypeParam::IInstance IInstance;
    const std::vector<TypedSetterCase<IInstance>> cases = typedSetterCases<IInstance>();
    // Guards against a row being dropped by accident; adding a setter means adding its row and
    // raising this number. The 64 rows cover 63 codes, as the object reference appears twice.
    EXPECT_EQ(64u, cases.size());
    // A sample rather than the whole list, including close pairs such as bool and uint8_t, or the
    // GUI color beside the other color types in the rows.
    const VariableTypeEnum declared[] = {VEK_VARIABLE_BOOL, VEK_VARIABLE_UINT8, VEK_VARIABLE_GUI_COLOR,
                                         VEK_VARIABLE_OBJECT_REFERENCE, VEK_VARIABLE_MATRIX3x3_DOUBLE};
    for (VariableTypeEnum type : declared) {
        InstanceScene<TypeParam> scene;
        // Declared before the pass and without paths, so the result depends on the type check
        // alone and no member needs to match the type.
        declareVariable(scene.m_template.get(), "v", type, {});
        scene.pass();
        for (size_t index = 0; index < cases.size(); ++index) {
            SCOPED_TRACE(index);
            // Five declared types against 64 rows make 320 calls for each kind. Six of them are
            // taken: one per type, and two for the object reference, whose const and plain setters
            // make the same type.
            EXPECT_EQ(cases[index].m_type == type ? 1 : 0, cases[index].m_set(scene.m_instance.get(), String("v")));
        }
    }
}

}  // namespace test_instance_variables
