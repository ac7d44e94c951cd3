// The engine's cast table gives what dynamic_cast gives, the first time
// and from the table: elements of both number types and of several
// classes, objects that are no elements, and null.
#include <gtest/gtest.h>

#include <vector>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/shapes/vek_i_polygon_hull_element_3d.h"
#include "vek_engine/geometry3d/vek_element_casts_3d.h"
#include "vek_engine/resources/vek_test_engine_setup.h"

namespace test_element_casts {

using namespace vek;
using namespace vek_test;

template <typename T>
void expectCastsLikeDynamicCast(const std::vector<IObject*>& p_objects)
{
    ElementCasts3D<T> casts;
    for (int round = 0; round < 2; ++round) {
        for (size_t index = 0; index < p_objects.size(); ++index) {
            EXPECT_EQ(dynamic_cast<IElement3D<T>*>(p_objects[index]), casts.cast(p_objects[index]))
                << "object " << index << ", round " << round;
        }
    }
    EXPECT_EQ(nullptr, casts.cast(nullptr));
}

TEST(ElementCastsTest, TableGivesTheDynamicCast)
{
    EngineSetup setup;
    std::vector<IObject*> objects = {
        vek_createObject<IElement3D<float>>(),           vek_createObject<IElement3D<double>>(),
        vek_createObject<IInstanceElement3D<float>>(),   vek_createObject<IInstanceElement3D<double>>(),
        vek_createObject<IPolygonHullElement3D<float>>(), vek_createObject<IListOfObjects>(),
        vek_createObject<IElement3D<float>>(),
    };
    for (IObject* object : objects) {
        ASSERT_NE(nullptr, object);
    }
    expectCastsLikeDynamicCast<float>(objects);
    expectCastsLikeDynamicCast<double>(objects);
    for (IObject* object : objects) {
        object->release();
    }
}

}  // namespace test_element_casts
