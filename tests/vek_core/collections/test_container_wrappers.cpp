#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_w_array_of_objects.h"
#include "vek_common/collections/vek_w_list_of_objects.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_test_owned.h"

namespace test_container_wrappers {

using namespace vek;
using namespace vek_test;

class ContainerWrappersTest : public testing::Test {
protected:
    ContainerWrappersTest() : m_setup(true), m_before(TestCounted::tally()) { registerTestCountedClass(); }
    ~ContainerWrappersTest() override { EXPECT_EQ(TestCounted::tally().m_live, m_before.m_live); }

    CoreSetup m_setup;
    CountedTally m_before;
};

// A wrapper given as the source of a copy, or as the other list of a swap,
// stands for the container it holds; a wrapper of the destination itself
// changes nothing.
TEST_F(ContainerWrappersTest, WrappersStandForTheirContainers)
{
    Owned<TestCounted> a(new TestCounted(1)), b(new TestCounted(2));

    Owned<WArrayOfObjects> arrayWrapper(new WArrayOfObjects());
    arrayWrapper->initObjectInterface();
    IArrayOfObjects* wrappedArray = arrayWrapper->m_interfaceArrayOfObjects;
    arrayWrapper->pushBack(a.get());
    Owned<IArrayOfObjects> array(vek_createObject<IArrayOfObjects>());
    array->copy(arrayWrapper.get(), 0);
    ASSERT_EQ(array->getSize(), 1u);
    EXPECT_EQ(array->get(0), a.get());
    array->copyFromSameClass(arrayWrapper.get());
    ASSERT_EQ(array->getSize(), 1u);
    EXPECT_NE(array->get(0), a.get());
    EXPECT_EQ(array->copy(static_cast<IObject*>(arrayWrapper.get())), 1);
    EXPECT_NE(array->get(0), a.get());
    wrappedArray->copy(arrayWrapper.get(), 1);
    EXPECT_EQ(wrappedArray->get(0), a.get());
    EXPECT_EQ(a->references(), 2u);

    Owned<WListOfObjects> listWrapper(new WListOfObjects());
    listWrapper->initObjectInterface();
    IListOfObjects* wrappedList = listWrapper->m_interfaceListOfObjects;
    listWrapper->pushBack(a.get());
    Owned<IListOfObjects> list(vek_createObject<IListOfObjects>());
    list->pushBack(b.get());
    list->swap(listWrapper.get());
    EXPECT_EQ(list->front(), a.get());
    EXPECT_EQ(listWrapper->front(), b.get());
    list->copy(listWrapper.get(), 0);
    EXPECT_EQ(list->front(), b.get());
    wrappedList->copy(listWrapper.get(), 1);
    EXPECT_EQ(wrappedList->front(), b.get());
    EXPECT_EQ(b->references(), 3u);
    EXPECT_EQ(a->references(), 2u);
}

// A source of another class is refused with a warning and changes nothing.
TEST_F(ContainerWrappersTest, SourcesOfAnotherClassChangeNothing)
{
    Owned<TestCounted> a(new TestCounted(1));
    Owned<IArrayOfObjects> array(vek_createObject<IArrayOfObjects>());
    Owned<IListOfObjects> list(vek_createObject<IListOfObjects>());
    array->pushBack(a.get());
    list->pushBack(a.get());
    array->copyFromSameClass(list.get());
    array->copyFromSameClass(nullptr);
    list->copyFromSameClass(array.get());
    EXPECT_EQ(array->getSize(), 1u);
    EXPECT_EQ(list->getCount(), 1u);
    EXPECT_EQ(array->copy(static_cast<IObject*>(list.get())), 0);
    EXPECT_EQ(a->references(), 3u);
    const std::string log = m_setup.logText();
    for (const char* line : {"Unable to copy from an object of class ListOfObjects: not an ArrayOfObjects",
                             "Unable to copy from an object of class NULL: not an ArrayOfObjects",
                             "Unable to copy from an object of class ArrayOfObjects: not a ListOfObjects"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

}  // namespace test_container_wrappers
