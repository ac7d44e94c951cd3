// The program maps of the executable program compiler and the launcher,
// which behave alike.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_language/compilers/vek_program_compilers.h"
#include "vek_language/executors/vek_executors.h"
#include "vek_language/programs/vek_text_programs.h"
#include "vek_language/object/vek_test_language_setup.h"
#include "vek_test_owned.h"

namespace test_program_maps {

using namespace vek;
using namespace vek_test;

namespace {

// Each typed test runs once with the compiler and once with the launcher as T. The shared helpers
// and the module set-up live here, so a test body that creates holders always finds the language
// module started.
template <typename T>
class ProgramMapTest : public testing::Test {
protected:
    // The program comes back with a reference count of 0 and belongs to the caller, which wraps it
    // in Owned. An empty content is enough where a test looks only at names.
    static ExecutableTextProgram* makeProgram(const char* p_name, const char* p_content = "")
    {
        ExecutableTextProgram* program = new ExecutableTextProgram();
        program->setName(String(p_name));
        program->setContent(String(p_content));
        return program;
    }

    // The names in the map's order.
    static std::string namesOf(const T* p_holder)
    {
        // The cast drops const only to call getPrograms. The map is read through a const pointer
        // and is not changed.
        const IHashMapOfObjects<String>* map = const_cast<T*>(p_holder)->getPrograms();
        std::string names;
        // An absent map gives a different text from an empty one, which gives "". The tests can
        // thus tell a dropped map from one without entries.
        if (map == nullptr) {
            return "<none>";
        }
        for (IHashMapOfObjects<String>::const_iterator it = map->begin(); it != map->end(); ++it) {
            // A semicolon follows each name, the last one too, so programs "main" and "tool" give
            // "main;tool;".
            names += std::string(it->m_first.getData()) + ";";
        }
        return names;
    }

    LanguageSetup m_setup;
};

// A further holder class added here runs through every typed test, provided it has the same
// program methods, clone and copy steps.
typedef testing::Types<ExecutableProgramCompiler, ExecutableProgramLauncher> Holders;
TYPED_TEST_SUITE(ProgramMapTest, Holders);

}  // namespace

TYPED_TEST(ProgramMapTest, ANewHolderHasNoMapAndRefusesBadPrograms)
{
    Owned<TypeParam> holder(new TypeParam());
    // The holder starts with a null map instead of an empty one. Lookup, removal and refused
    // insertions must all cope with that null and must not create the map as a side effect, which
    // the second getPrograms check confirms.
    EXPECT_EQ(holder->getPrograms(), nullptr);
    EXPECT_EQ(holder->getProgram(0, String("any")), nullptr);
    EXPECT_EQ(holder->removeProgram(String("any")), 0);
    EXPECT_EQ(holder->insertProgram(nullptr), 0);
    // A program without a name has no usable key and is refused like a null pointer. The refusal
    // must leave its count at 0, or the holder would keep a reference it never gives back.
    Owned<ExecutableTextProgram> unnamed(new ExecutableTextProgram());
    EXPECT_EQ(holder->insertProgram(unnamed.get()), 0);
    EXPECT_EQ(holder->getPrograms(), nullptr);
    EXPECT_EQ(unnamed->getReferenceCount(), 0u);
}

TYPED_TEST(ProgramMapTest, ANameIsHeldOnceAndTheFirstProgramStays)
{
    Owned<TypeParam> holder(new TypeParam());
    Owned<ExecutableTextProgram> first(this->makeProgram("main", "first"));
    Owned<ExecutableTextProgram> second(this->makeProgram("main", "second"));
    Owned<ExecutableTextProgram> other(this->makeProgram("tool"));
    EXPECT_EQ(holder->insertProgram(first.get()), 1);
    // The key "main" is taken, so the insertion answers 0 and takes no reference. The first
    // program stays in place and is not replaced.
    EXPECT_EQ(holder->insertProgram(second.get()), 0);
    EXPECT_EQ(holder->insertProgram(other.get()), 1);
    // The single reference is the map's own. Owned does not show up in the count, which is why the
    // refused program stays at 0.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 0u);
    // With 0 as first argument the lookup lends the pointer, and the count stays at 1. The caller
    // must not release it.
    EXPECT_EQ(holder->getProgram(0, String("main")), first.get());
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(this->namesOf(holder.get()), "main;tool;");

    // The key stays the name given at insertion.
    other->setName(String("renamed"));
    EXPECT_EQ(holder->getProgram(0, String("tool")), other.get());
    EXPECT_EQ(holder->getProgram(0, String("renamed")), nullptr);

    // With 1 as first argument the lookup adds a reference for the caller, taking the count from 1
    // to 2. The release below gives it back, so that the removal afterwards can bring the count
    // down to 0.
    IProgram* held = holder->getProgram(1, String("main"));
    EXPECT_EQ(held, first.get());
    EXPECT_EQ(first->getReferenceCount(), 2u);
    held->release();

    EXPECT_EQ(holder->removeProgram(String("main")), 1);
    // The count can still be read here because the program outlives its entry in the map.
    EXPECT_EQ(first->getReferenceCount(), 0u);
    EXPECT_EQ(holder->removeProgram(String("main")), 0);
    EXPECT_EQ(holder->removeProgram(String("tool")), 1);
    // Removing the last program drops the map too, so the holder is back at null as when it was
    // new.
    EXPECT_EQ(holder->getPrograms(), nullptr);
    EXPECT_EQ(other->getReferenceCount(), 0u);
}

TYPED_TEST(ProgramMapTest, AMapMadeOnRequestStaysUntilCleared)
{
    Owned<TypeParam> holder(new TypeParam());
    // Asking for the mutable map creates it when there is none. With 0 the pointer is only lent,
    // and the map's count stays at 0 although the holder keeps it.
    IHashMapOfObjects<String>* map = holder->getMutablePrograms(0);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(holder->getPrograms(), map);
    EXPECT_EQ(map->getReferenceCount(), 0u);
    // A removal that finds nothing leaves the empty map in place. Only a removal that takes out
    // the last program drops it, as the test before shows.
    EXPECT_EQ(holder->removeProgram(String("none")), 0);
    EXPECT_EQ(holder->getPrograms(), map);
    // A second request returns the same map instead of a new one. The 1 adds a reference, which
    // the test gives back before clearPrograms drops the map.
    EXPECT_EQ(holder->getMutablePrograms(1), map);
    EXPECT_EQ(map->getReferenceCount(), 1u);
    map->release();
    holder->clearPrograms();
    EXPECT_EQ(holder->getPrograms(), nullptr);

    Owned<ExecutableTextProgram> program(this->makeProgram("kept"));
    EXPECT_EQ(holder->insertProgram(program.get()), 1);
    // The general clear also has to drop the map and the reference it holds on the program, not
    // just the holder's other state.
    holder->clear();
    EXPECT_EQ(holder->getPrograms(), nullptr);
    EXPECT_EQ(program->getReferenceCount(), 0u);
}

TYPED_TEST(ProgramMapTest, ACloneHoldsClonesOfThePrograms)
{
    Owned<TypeParam> holder(new TypeParam());
    Owned<ExecutableTextProgram> a(this->makeProgram("a", "text a"));
    Owned<ExecutableTextProgram> b(this->makeProgram("b", "text b"));
    holder->insertProgram(a.get());
    holder->insertProgram(b.get());
    // The clone comes back as a plain IObject owned by the test. The cast then proves that it has
    // the holder's own class.
    Owned<IObject> cloned(holder->clone());
    TypeParam* clone = dynamic_cast<TypeParam*>(cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(this->namesOf(clone), "a;b;");
    // Neither the map nor the programs are shared. The program "a" in the clone is another object
    // with the same content, and the count of the original stays at 1.
    EXPECT_NE(clone->getPrograms(), holder->getPrograms());
    IProgram* clonedA = clone->getProgram(0, String("a"));
    ASSERT_NE(clonedA, nullptr);
    EXPECT_NE(clonedA, a.get());
    EXPECT_STREQ(clonedA->getContent().getData(), "text a");
    EXPECT_EQ(a->getReferenceCount(), 1u);

    // Removing from the clone must not reach the source, which still lists both names.
    EXPECT_EQ(clone->removeProgram(String("a")), 1);
    EXPECT_EQ(this->namesOf(clone), "b;");
    EXPECT_EQ(this->namesOf(holder.get()), "a;b;");

    // A copy replaces the target's programs.
    Owned<TypeParam> target(new TypeParam());
    Owned<ExecutableTextProgram> c(this->makeProgram("c"));
    // The target starts with a program that the source lacks. After the copy its name is gone and
    // its count is back at 0, so the copy replaces and does not merge.
    target->insertProgram(c.get());
    EXPECT_EQ(target->copy(holder.get()), 1);
    EXPECT_EQ(this->namesOf(target.get()), "a;b;");
    EXPECT_EQ(c->getReferenceCount(), 0u);

    // A copy of a holder without a map has none.
    Owned<TypeParam> empty(new TypeParam());
    EXPECT_EQ(target->copy(empty.get()), 1);
    EXPECT_EQ(target->getPrograms(), nullptr);
}

// The copy step is also run without clearing first (by a wrapper's copy
// step): the programs held before are released, not kept or lost.
TYPED_TEST(ProgramMapTest, TheCopyStepReplacesTheProgramsHeldBefore)
{
    Owned<TypeParam> source(new TypeParam());
    Owned<TypeParam> target(new TypeParam());
    Owned<ExecutableTextProgram> a(this->makeProgram("a"));
    Owned<ExecutableTextProgram> b(this->makeProgram("b"));
    source->insertProgram(a.get());
    target->insertProgram(b.get());
    // The step runs on a target that still holds "b". That reference must be given back, while "a"
    // stays at 1 because the target receives a clone and not the source's program.
    target->copy_Backwards(source.get());
    EXPECT_EQ(this->namesOf(target.get()), "a;");
    EXPECT_EQ(b->getReferenceCount(), 0u);
    EXPECT_EQ(a->getReferenceCount(), 1u);

    // Source and target are the same object here. Releasing the old map before reading the source
    // would lose the programs, so "a" must still be listed afterwards.
    target->copy_Backwards(target.get());
    EXPECT_EQ(this->namesOf(target.get()), "a;");

    Owned<TypeParam> empty(new TypeParam());
    // A source without a map leaves the target with null, not with an empty map.
    target->copy_Backwards(empty.get());
    EXPECT_EQ(target->getPrograms(), nullptr);
}

TYPED_TEST(ProgramMapTest, StoredHoldersComeBackWithoutPrograms)
{
    // The same round trip runs for each format, and the trace names the one that fails.
    for (const char* format : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(format);
        Owned<TypeParam> holder(new TypeParam());
        Owned<ExecutableTextProgram> program(this->makeProgram("main"));
        holder->insertProgram(program.get());
        Array<unsigned char> data;
        // The load below needs the saved bytes, so a failed save ends the test here.
        ASSERT_EQ(vek_saveToData(holder.get(), data, String(format), 0, String("/tmp/")), 1);
        Owned<IObject> loaded(vek_loadFromData(data, String(format), String("/tmp/")));
        TypeParam* read = dynamic_cast<TypeParam*>(loaded.get());
        ASSERT_NE(read, nullptr);
        // The saved holder had the program "main", yet the loaded one has no map at all. Programs
        // are not part of the stored state, so a caller has to insert them again after loading.
        EXPECT_EQ(read->getPrograms(), nullptr);
    }
}

TEST(ProgramMapDeathTest, AMapTheCoreCannotMakeEndsTheProcess)
{
    // The block runs in a child process, so the changed core entry and the exit do not touch the
    // other tests. EXPECT_EXIT matches its pattern against standard error, hence the dup2 that
    // sends standard output there. With the slot for the map's creation set to null, the launcher
    // gets no map, and the assertion ends the process with code 1.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LanguageSetup setup(false);
            typedef IHashMapOfObjects<String>* (*Create)();
            setup->m_core->setEntry(VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_STRING, static_cast<Create>(nullptr));
            ExecutableProgramLauncher launcher;
            launcher.getMutablePrograms(0);
        },
        testing::ExitedWithCode(1), "assert\\(m_programs != NULL\\)");
}

}  // namespace test_program_maps
