// The four scene bases alike: the initial and cleared state, the
// name in the four encodings, copies, truncated input and the assertions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_test_owned.h"

namespace test_scene_bases {

using namespace vek;
using namespace vek_test;

// Left without a definition, so a class added to the type list without its own specialization
// fails to compile as soon as a test uses its traits.
template <class C>
struct BaseTraits;

template <>
struct BaseTraits<SceneLevel> {
    static constexpr const char* s_name = "SceneLevel";
    // The parameter type of the class's copy_Backwards, as the assertion's log line spells it.
    static constexpr const char* s_copySource = "SceneLevel";
    // The getters have different names, but each result converts to SerializablePartSteps, so a
    // typed test can call copy_This in one way for all four classes.
    static SerializablePartSteps* reserved(SceneLevel* p_object) { return p_object->getSceneLevelReserved(); }
};

template <>
struct BaseTraits<Scene> {
    static constexpr const char* s_name = "Scene";
    static constexpr const char* s_copySource = "Scene";
    static SerializablePartSteps* reserved(Scene* p_object) { return p_object->getSceneReserved(); }
};

template <>
struct BaseTraits<SceneStage> {
    static constexpr const char* s_name = "SceneStage";
    static constexpr const char* s_copySource = "SceneStage";
    static SerializablePartSteps* reserved(SceneStage* p_object) { return p_object->getSceneStageReserved(); }
};

template <>
struct BaseTraits<SceneEnvironmentPart> {
    static constexpr const char* s_name = "SceneEnvironmentPart";
    // Here the copy source is the interface and not the class itself, which is why the traits keep
    // this name apart from s_name.
    static constexpr const char* s_copySource = "ISceneEnvironmentPart";
    static SerializablePartSteps* reserved(SceneEnvironmentPart* p_object)
    {
        return p_object->getSceneEnvironmentPartReserved();
    }
};


const char* const s_encodings[] = {"raw", "vbf", "xml", "json"};

template <class C>
class SceneBaseTest : public testing::Test {
protected:
    SceneSetup m_setup;
};

// Both typed suites in this file use this list, so a class added here gets the state and encoding
// tests as well as the death tests.
typedef testing::Types<SceneLevel, Scene, SceneStage, SceneEnvironmentPart> SceneBaseTypes;
TYPED_TEST_SUITE(SceneBaseTest, SceneBaseTypes);

// What the classes answer is in the module's identity table.
TYPED_TEST(SceneBaseTest, StartsEmpty)
{
    Owned<TypeParam> object(new TypeParam());
    // The count is 0 while the object is held, so Owned adds no reference of its own.
    EXPECT_EQ(0u, object->getReferenceCount());
    EXPECT_TRUE(object->getName().isEmpty());
    EXPECT_EQ(nullptr, object->getEmbeddedResourcesPack());
    // Releasing a pack that is not there does nothing.
    object->releaseEmbeddedResourcesPack();
    EXPECT_EQ(nullptr, object->getEmbeddedResourcesPack());
}

TYPED_TEST(SceneBaseTest, NameComesBackFromEveryEncoding)
{
    // The names cover the empty string, a space, characters that XML or JSON must escape, and
    // UTF-8 beyond ASCII. The last literal is split because b and e are hex digits and would
    // otherwise be read as part of the \xBC escape.
    for (const char* name : {"", "Level 1", "<a & \"b\">", "\xC3\xBC" "ber"}) {
        Owned<TypeParam> object(new TypeParam());
        object->setName(String(name));
        for (const char* encoding : s_encodings) {
            SCOPED_TRACE(std::string(encoding) + " " + name);
            // Each encoding is read into a new object, so a name left over from an earlier round
            // cannot hide a failed read.
            Owned<TypeParam> read(loadedAs<TypeParam>(savedText(object.get(), encoding), encoding));
            ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
            EXPECT_STREQ(name, read->getName().getData());
            EXPECT_EQ(nullptr, read->getEmbeddedResourcesPack());
        }
    }
}

TYPED_TEST(SceneBaseTest, ClonesAndCopiesAreIndependent)
{
    Owned<TypeParam> object(new TypeParam());
    object->setName(String("first"));
    Owned<IObject> cloned(object->clone());
    // The cast only looks at the clone; cloned keeps the ownership.
    TypeParam* clone = dynamic_cast<TypeParam*>(cloned.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(object.get(), clone);
    EXPECT_EQ(0u, clone->getReferenceCount());
    EXPECT_STREQ("first", clone->getName().getData());
    EXPECT_EQ(nullptr, clone->getEmbeddedResourcesPack());
    // Changing one name and reading the other shows that the two objects do not share it.
    clone->setName(String("second"));
    EXPECT_STREQ("first", object->getName().getData());

    // Copying through IObject replaces the name.
    EXPECT_EQ(1, object->copy(clone));
    EXPECT_STREQ("second", object->getName().getData());

    // Copying from itself, through the object or its private part, keeps it.
    object->copyFromSameClass(object.get());
    EXPECT_STREQ("second", object->getName().getData());
    // The private part is reached through the traits and has to cope with its own object as the
    // source, just as the public call above does.
    BaseTraits<TypeParam>::reserved(object.get())->copy_This(object.get());
    EXPECT_STREQ("second", object->getName().getData());

    object->clear();
    EXPECT_TRUE(object->getName().isEmpty());
    EXPECT_EQ(nullptr, object->getEmbeddedResourcesPack());
    // The object had copied this name from the clone, so clearing it must leave the clone's name
    // alone.
    EXPECT_STREQ("second", clone->getName().getData());
}

// A copy between two different bases is refused and changes nothing.
TEST(SceneBasesTest, CopiesBetweenDifferentBasesAreRefused)
{
    // This is a plain TEST without a fixture, so the setup is a local. Declared first, it is
    // destroyed after the four objects.
    SceneSetup setup;
    Owned<SceneLevel> level(new SceneLevel());
    Owned<Scene> scene(new Scene());
    Owned<SceneStage> stage(new SceneStage());
    Owned<SceneEnvironmentPart> environment(new SceneEnvironmentPart());
    level->setName(String("level"));
    scene->setName(String("scene"));
    stage->setName(String("stage"));
    environment->setName(String("environment"));
    IObject* const objects[] = {level.get(), scene.get(), stage.get(), environment.get()};
    // Runs through 4 * 3 = 12 ordered pairs, so each two classes are tried in both directions.
    for (IObject* target : objects) {
        for (IObject* source : objects) {
            if (target != source) {
                SCOPED_TRACE(std::string(source->getClassName().getData()) + " to " + target->getClassName().getData());
                EXPECT_EQ(0, target->copy(source));
            }
        }
    }
    // Checked after all the pairs, so a refused copy that still altered its target would show
    // here.
    EXPECT_STREQ("level", level->getName().getData());
    EXPECT_STREQ("scene", scene->getName().getData());
    EXPECT_STREQ("stage", stage->getName().getData());
    EXPECT_STREQ("environment", environment->getName().getData());
}

// Every truncation of a stored object fails cleanly or gives an object.
TYPED_TEST(SceneBaseTest, TruncatedBinaryInputNeverCrashes)
{
    Owned<TypeParam> object(new TypeParam());
    object->setName(String("truncated"));
    for (const char* encoding : {"raw", "vbf"}) {
        SCOPED_TRACE(encoding);
        const std::string bytes = savedText(object.get(), encoding);
        ASSERT_FALSE(bytes.empty());
        // Lengths run from 0 to one byte short of the whole, so the complete input is not among
        // them.
        for (size_t size = 0; size < bytes.size(); ++size) {
            // The result is deliberately not checked, as null and an object are both accepted;
            // Owned disposes of whatever came back before the next length.
            Owned<TypeParam> read(loadedAs<TypeParam>(bytes.substr(0, size), encoding));
        }
    }
}

// Has no setup member, unlike the fixture above: each statement builds its own inside the child
// process that is expected to exit.
template <class C>
class SceneBaseDeathTest : public testing::Test {
};

TYPED_TEST_SUITE(SceneBaseDeathTest, SceneBaseTypes);

TYPED_TEST(SceneBaseDeathTest, ANullCopySourceEndsTheProcess)
{
    // A regular expression, hence the escaped brackets and star. The optional space allows for
    // compilers that print "const vek::Scene *" and those that print "const vek::Scene*".
    const std::string expected = std::string("void vek::") + BaseTraits<TypeParam>::s_name +
                                 "::copy_Backwards\\(const vek::" + BaseTraits<TypeParam>::s_copySource +
                                 " ?\\*\\).*assert\\(p_src != NULL\\)";
    // The statement runs in a child process. GoogleTest matches only what the child writes to
    // stderr, so dup2 first sends stdout there too. The child must exit with code 1; ending by a
    // signal would fail the test.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            SceneSetup setup(false);
            TypeParam object;
            object.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), expected);
}

// Without application data nothing can make the pack.
TYPED_TEST(SceneBaseDeathTest, APackThatCannotBeMadeEndsTheProcess)
{
    // Without application data the log line carries no signature.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            SceneSetup setup(false);
            TypeParam object;
            vek_setApplicationData(nullptr);
            object.getMutableEmbeddedResourcesPack(0);
        },
        testing::ExitedWithCode(1), "assert\\(m_embeddedResourcesPack != NULL\\)");
}

}  // namespace test_scene_bases
