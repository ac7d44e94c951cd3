// A new element's state, the hiding rule, the run-time members and clearing.
#include <gtest/gtest.h>

#include "vek_project/elements/vek_test_element_setup.h"

namespace test_element {

using namespace vek;
using namespace vek_test;

TEST(Element, Placeholder)
{
    ElementSetup setup;
}

}  // namespace test_element
