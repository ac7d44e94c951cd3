// What the aspect tests share: the project module started, descriptors
// with their paths, aspects with their keys, and multi-aspect elements of
// the four kinds with layer children of their dimension.
#ifndef VEK_TEST_ASPECT_SETUP_H
#define VEK_TEST_ASPECT_SETUP_H

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/aspects/vek_element_aspect.h"
#include "vek_project/aspects/vek_multi_aspect_element_2d.h"
#include "vek_project/aspects/vek_multi_aspect_element_3d.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/elements/vek_test_element_setup.h"
#include "vek_test_owned.h"

namespace vek_test {

// The element kind of a multi-aspect element: its layer children, its
// interface and its number type.
template <class E>
struct MultiAspectKind;

template <typename T>
struct MultiAspectKind<vek::MultiAspectElement2D<T>> {
    typedef vek::Element2D<T> Child;
    typedef vek::IMultiAspectElement2D<T> Interface;
    typedef T Number;
    static constexpr bool kTwoD = true;
};

template <typename T>
struct MultiAspectKind<vek::MultiAspectElement3D<T>> {
    typedef vek::Element3D<T> Child;
    typedef vek::IMultiAspectElement3D<T> Interface;
    typedef T Number;
    static constexpr bool kTwoD = false;
};

typedef testing::Types<vek::MultiAspectElement2D<float>, vek::MultiAspectElement2D<double>,
                       vek::MultiAspectElement3D<float>, vek::MultiAspectElement3D<double>>
    MultiAspectKinds;

// A new descriptor (count 0) of p_type with the propagation paths.
inline vek::VariableDescriptor* newDescriptor(const char* p_name, vek::VariableTypeEnum p_type,
                                              std::initializer_list<const char*> p_paths = {},
                                              bool_t p_temporary = 0)
{
    vek::VariableDescriptor* descriptor =
        new vek::VariableDescriptor(p_type, vek::VEK_VARIABLE_CATEGORY_SCALAR, p_temporary);
    descriptor->setName(vek::String(p_name));
    for (const char* path : p_paths) {
        descriptor->addPropagationPath(vek::String(path));
    }
    return descriptor;
}

// A new aspect (count 0) with the keys and layers.
inline vek::ElementAspect* newAspect(const char* p_action, const char* p_state = "Normal",
                                     const char* p_feature = "Normal", std::initializer_list<GUID_t> p_layers = {})
{
    vek::ElementAspect* aspect = new vek::ElementAspect();
    aspect->setAction(vek::String(p_action));
    aspect->setState(vek::String(p_state));
    aspect->setFeature(vek::String(p_feature));
    for (const GUID_t& guid : p_layers) {
        aspect->addElementLayer(guid);
    }
    return aspect;
}

// Adds a new child of p_class to p_parent (which holds it) with the name
// and index; its GUID is made.
template <class C>
C* addChildOf(vek::IElement* p_parent, const char* p_name, uint32_t p_index = 0)
{
    C* child = new C();
    child->setName(vek::String(p_name));
    child->setIndex(p_index);
    child->getGUID();
    EXPECT_EQ(1, p_parent->pushBack(child));
    child->release();
    return child;
}

// Names of the objects in a list, in order.
inline std::vector<std::string> listNames(vek::IListOfObjects* p_list)
{
    std::vector<std::string> names;
    for (vek::IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
        names.push_back(elementName(*it));
    }
    return names;
}

// The double held by a variable of the aspect, or -1.
inline double aspectDouble(vek::IElementAspect* p_aspect, const char* p_name)
{
    vek::AspectVariableMap* variables = p_aspect->getAspectVariables(0);
    if (variables == nullptr) {
        return -1;
    }
    vek::AspectVariableMap::iterator it = variables->find(vek::String(p_name));
    if (it == variables->end() || it->m_second->getValue() == nullptr) {
        return -1;
    }
    return it->m_second->getValue()->getValueDouble();
}

// The variables' names of the aspect, in order.
inline std::vector<std::string> variableNames(vek::IElementAspect* p_aspect)
{
    std::vector<std::string> names;
    vek::AspectVariableMap* variables = p_aspect->getAspectVariables(0);
    if (variables != nullptr) {
        for (vek::AspectVariableMap::iterator it = variables->begin(); it != variables->end(); ++it) {
            names.push_back(it->m_first.getData());
        }
    }
    return names;
}

}  // namespace vek_test

#endif
