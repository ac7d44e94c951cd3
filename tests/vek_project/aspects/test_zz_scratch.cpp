#include <gtest/gtest.h>
#include <iostream>
#include "vek_project/aspects/vek_test_aspect_setup.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
namespace test_zz_scratch {
using namespace vek;
using namespace vek_test;
TEST(Scratch, Print)
{
    ElementSetup setup;
    Owned<MultiAspectElement2D<float>> element(new MultiAspectElement2D<float>());
    Element2D<float>* child = addChildOf<Element2D<float>>(element.get(), "lamp");
    VariableDescriptor* d = newDescriptor("speed", VEK_VARIABLE_DOUBLE, {"nodes[lamp].index"});
    element->addVariableDescriptor(d); d->release();
    ElementAspect* a = newAspect("Normal", "Normal", "Normal", {child->getGUID(), GUID_t{}});
    element->pushBackAspect(a);
    a->setAspectVariableValue(String("speed"), 2.0);
    a->release();
    for (const char* e : {"xml", "json"}) std::cout << savedText(element.get(), e) << "\n----\n";
}
}
