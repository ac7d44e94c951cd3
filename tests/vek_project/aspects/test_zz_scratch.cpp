/*
 * Prints a root element's node count, the pointer a lookup by name finds beside that of the added
 * child, and each node's address, class name and class lookup result, for reading by eye rather
 * than comparison.
 */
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
    Owned<Element2D<float>> root(new Element2D<float>());
    Element2D<float>* c = addChildOf<Element2D<float>>(root.get(), "lamp1", 1);
    std::cout << "count " << root->getNodes()->getCount() << " found " << root->findByNameAndIndex(String("lamp1"), 1, 0) << " " << c << "\n";
    IListOfObjects* l = root->getNodes();
    for (auto it = l->begin(); it != l->end(); ++it) std::cout << (*it) << " " << (*it)->getClassName().getData() << " elem " << (*it)->findClassGUID(VEK_ELEMENT_CLASS_GUID) << "\n";
}
}
