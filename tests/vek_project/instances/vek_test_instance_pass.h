// What the instance tests share: the project module started, templates in a
// "Templates" category, and the pass the scene update engines make over the
// instance elements of a tree under an unfold budget (relocate the reference
// through the category, unfold, update the variables, remember the template
// in 3D), or a walk that holds none.
#ifndef VEK_TEST_INSTANCE_PASS_H
#define VEK_TEST_INSTANCE_PASS_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_project/instances/vek_instance_element_2d.h"
#include "vek_project/instances/vek_instance_element_3d.h"
#include "vek_project/instances/vek_unfold_budget.h"
#include "vek_project/templates/vek_template_2d.h"
#include "vek_project/templates/vek_template_3d.h"
#include "vek_project/vek_project_initialize.h"
#include "vek_test_owned.h"

namespace vek_test {

class InstanceSetup {
public:
    explicit InstanceSetup(bool p_logToFile = true) : m_core(false, p_logToFile)
    {
        m_core->m_projectInitialize = &vek::projectInitialize;
        EXPECT_EQ(1, m_core->projectInitialize());
    }
    std::string logText() const { return m_core.logText(); }

private:
    CoreSetup m_core;
};

// The types of one dimension: the instance class and its interfaces, the
// template class and the element class of its content.
template <typename T>
struct Instance2DKind {
    typedef T Number;
    typedef vek::InstanceElement2D<T> Instance;
    typedef vek::IInstanceElement2D<T> IInstance;
    typedef vek::IElement2D<T> IContent;
    typedef vek::Element2D<T> Content;
    typedef vek::Template2D<T> Template;
    typedef vek::ITemplate2D<T> ITemplate;
    static constexpr bool kIs3D = false;
};

template <typename T>
struct Instance3DKind {
    typedef T Number;
    typedef vek::InstanceElement3D<T> Instance;
    typedef vek::IInstanceElement3D<T> IInstance;
    typedef vek::IElement3D<T> IContent;
    typedef vek::Element3D<T> Content;
    typedef vek::Template3D<T> Template;
    typedef vek::ITemplate3D<T> ITemplate;
    static constexpr bool kIs3D = true;
};

// The engines' pass over one instance.
template <class I, class P, class E>
void passOverInstance(I* p_instance, vek::IResourcesCategory* p_templates, bool p_is3D)
{
    vek::ObjectGUIDReference& reference = p_instance->getMutableReference();
    const bool_t relocate = reference.isGUIDSet();
    if (relocate || reference.getObject() == nullptr) {
        vek::IResource* found = p_templates->findResource(0, reference.getGUID());
        const GUID_t guid = reference.getGUID();
        reference.setObject(found, guid);
        reference.setGUIDSet(0);
    }
    P* templateObject = dynamic_cast<P*>(reference.getObject());
    if (templateObject == nullptr) {
        if (relocate) {
            p_instance->setUnfoldedAspect(nullptr);
        }
        return;
    }
    bool unfold = p_instance->getUnfoldedAspect() == nullptr || templateObject->isChanged();
    vek::IInstanceElement3D<float>* as3DFloat = dynamic_cast<vek::IInstanceElement3D<float>*>(p_instance);
    vek::IInstanceElement3D<double>* as3DDouble = dynamic_cast<vek::IInstanceElement3D<double>*>(p_instance);
    if (p_is3D) {
        if (as3DFloat != nullptr) {
            auto* t = dynamic_cast<vek::ITemplate3D<float>*>(templateObject);
            unfold = unfold || !as3DFloat->getInstanceElement3DReserved()->isUpToDateWithTemplate(t);
        } else if (as3DDouble != nullptr) {
            auto* t = dynamic_cast<vek::ITemplate3D<double>*>(templateObject);
            unfold = unfold || !as3DDouble->getInstanceElement3DReserved()->isUpToDateWithTemplate(t);
        }
    }
    if (!unfold) {
        return;
    }
    p_instance->setUnfoldedAspect(dynamic_cast<E*>(templateObject->getContent(0)));
    p_instance->updateUnfoldedAspect();
    if (as3DFloat != nullptr) {
        as3DFloat->getInstanceElement3DReserved()->rememberTemplate(
            dynamic_cast<vek::ITemplate3D<float>*>(templateObject));
    } else if (as3DDouble != nullptr) {
        as3DDouble->getInstanceElement3DReserved()->rememberTemplate(
            dynamic_cast<vek::ITemplate3D<double>*>(templateObject));
    }
}

// Visits p_node, its children and the unfolded aspects of instances under
// it, passing over every instance of the kind; counts the instances met.
// p_budget bounds the visit: a pass that never ends uses it up.
template <class K>
void passOverTree(vek::IObject* p_node, vek::IResourcesCategory* p_templates, int& p_instances, int& p_budget)
{
    if (p_node == nullptr || --p_budget < 0) {
        return;
    }
    typename K::IInstance* instance = dynamic_cast<typename K::IInstance*>(p_node);
    if (instance != nullptr) {
        ++p_instances;
        passOverInstance<typename K::IInstance, typename K::ITemplate, typename K::IContent>(instance, p_templates,
                                                                                            K::kIs3D);
        passOverTree<K>(instance->getUnfoldedAspect(), p_templates, p_instances, p_budget);
    }
    vek::IElement* element = dynamic_cast<vek::IElement*>(p_node);
    vek::IListOfObjects* children = element != nullptr ? element->getNodes() : nullptr;
    if (children == nullptr) {
        return;
    }
    for (vek::IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        passOverTree<K>(*it, p_templates, p_instances, p_budget);
    }
}

// A walk over the tree of p_root as the 3D geometry engine makes one,
// holding no pass: each unfolding draws from the budget of the top-level
// unfolding it lies under. The number of instances met; fails the test when
// the walk does not end within p_budget visits.
template <class K>
int runInstanceWalk(vek::IObject* p_root, vek::IResourcesCategory* p_templates, int p_budget = 10000)
{
    int instances = 0;
    int budget = p_budget;
    passOverTree<K>(p_root, p_templates, instances, budget);
    EXPECT_GE(budget, 0) << "the walk did not end";
    return instances;
}

// One pass over the tree of p_root, under an unfold budget of p_elements as
// the engines hold one; the number of instances met. Fails the test when the
// pass does not end within p_budget visits.
template <class K>
int runInstancePass(vek::IObject* p_root, vek::IResourcesCategory* p_templates, int p_budget = 10000,
                    uint32_t p_elements = vek::VEK_MAX_UNFOLDED_ELEMENTS_PER_PASS)
{
    vek::UnfoldBudget pass(p_elements);
    EXPECT_TRUE(pass.isOutermost());
    return runInstanceWalk<K>(p_root, p_templates, p_budget);
}

// The elements below p_node that lie in unfolded aspects (p_inside: p_node
// itself does).
template <class K>
size_t unfoldedElements(vek::IObject* p_node, bool p_inside)
{
    if (p_node == nullptr) {
        return 0;
    }
    size_t count = p_inside ? 1 : 0;
    typename K::IInstance* instance = dynamic_cast<typename K::IInstance*>(p_node);
    if (instance != nullptr) {
        count += unfoldedElements<K>(instance->getUnfoldedAspect(), true);
    }
    vek::IElement* element = dynamic_cast<vek::IElement*>(p_node);
    vek::IListOfObjects* children = element != nullptr ? element->getNodes() : nullptr;
    if (children != nullptr) {
        for (vek::IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
            count += unfoldedElements<K>(*it, p_inside);
        }
    }
    return count;
}

// How often p_part occurs in p_text.
inline size_t countOf(const std::string& p_text, const std::string& p_part)
{
    size_t count = 0;
    for (size_t at = p_text.find(p_part); at != std::string::npos; at = p_text.find(p_part, at + 1)) {
        ++count;
    }
    return count;
}

// A "Templates" category (count 0, owned by the caller).
inline vek::IResourcesCategory* newTemplatesCategory()
{
    vek::IResourcesCategory* category = vek_createObject<vek::IResourcesCategory>();
    EXPECT_NE(nullptr, category);
    category->setName(vek::String("Templates"));
    return category;
}

inline vek::VariableDescriptor* newInstanceDescriptor(const char* p_name, vek::VariableTypeEnum p_type,
                                                      std::initializer_list<const char*> p_paths,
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

// Gives p_template the descriptor (the template holds it).
template <class P>
void declareVariable(P* p_template, const char* p_name, vek::VariableTypeEnum p_type,
                     std::initializer_list<const char*> p_paths, bool_t p_temporary = 0)
{
    vek::VariableDescriptor* descriptor = newInstanceDescriptor(p_name, p_type, p_paths, p_temporary);
    EXPECT_EQ(1, p_template->insertVariableDescriptor(descriptor));
    descriptor->release();
}

// The element named p_name among p_parent's children, or null.
inline vek::IElement* childNamed(vek::IElement* p_parent, const char* p_name)
{
    vek::IListOfObjects* children = p_parent != nullptr ? p_parent->getNodes() : nullptr;
    if (children == nullptr) {
        return nullptr;
    }
    for (vek::IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        vek::IElement* child = dynamic_cast<vek::IElement*>(*it);
        if (child != nullptr && child->getName() == vek::String(p_name)) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace vek_test

#endif
