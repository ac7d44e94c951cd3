// What the template tests share: the core and project modules started, a
// template filled with two descriptors and a content of two elements, and
// the checks that another template holds the same.
#ifndef VEK_TEST_TEMPLATE_FIXTURE_H
#define VEK_TEST_TEMPLATE_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_project/attributes/vek_test_attribute_setup.h"
#include "vek_project/elements/vek_element.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_project/templates/vek_template.h"
#include "vek_project/templates/vek_template_2d.h"
#include "vek_project/templates/vek_template_3d.h"
#include "vek_test_owned.h"

namespace vek_test {

// The caller owns the returned descriptor and has to release it once a template holds it.
inline vek::VariableDescriptor* makeTemplateDescriptor(const char* p_name, vek::VariableTypeEnum p_type,
                                                       bool_t p_temporary, const char* p_path)
{
    vek::VariableDescriptor* descriptor =
        new vek::VariableDescriptor(p_type, vek::VEK_VARIABLE_CATEGORY_SCALAR, p_temporary);
    descriptor->setName(vek::String(p_name));
    // Null means no propagation path. "label" is made that way and "speed" with one path, so the
    // comparison meets both an empty and a filled list.
    if (p_path != nullptr) {
        descriptor->addPropagationPath(vek::String(p_path));
    }
    return descriptor;
}

// Compatible class GUID set, item class GUID zero; descriptors "speed" and
// "label" (temporary) in that order; content "root" with one child "leaf".
inline void fillTemplate(vek::Template* p_template)
{
    p_template->setName(vek::String("crate"));
    // The same class as the content below, so its GUID appears more than once in a stored text;
    // the stream edits rely on this field coming before the content.
    p_template->setCompatibleClassGUID(VEK_ELEMENT_CLASS_GUID);
    // The path names the content's child "leaf", which is created further down.
    vek::VariableDescriptor* speed =
        makeTemplateDescriptor("speed", vek::VEK_VARIABLE_FLOAT, 0, "nodes[leaf].index");
    vek::VariableDescriptor* label = makeTemplateDescriptor("label", vek::VEK_VARIABLE_STRING, 1, nullptr);
    EXPECT_EQ(1, p_template->insertVariableDescriptor(speed));
    EXPECT_EQ(1, p_template->insertVariableDescriptor(label));
    // The template has its own hold after the insertion, so these releases give up only the
    // creator's and leave the template as sole holder.
    speed->release();
    label->release();
    vek::Element* root = new vek::Element();
    vek::Element* leaf = new vek::Element();
    // The three GUIDs are asked for before anything is saved, since expectSameTemplate later
    // compares those of the template and of the root with the ones read back.
    p_template->getGUID();
    root->getGUID();
    leaf->getGUID();
    root->setName(vek::String("root"));
    leaf->setName(vek::String("leaf"));
    EXPECT_EQ(1, root->pushBack(leaf));
    leaf->release();
    p_template->setContent(root);
    root->release();
}

inline uint64_t childCount(vek::IElement* p_element)
{
    vek::IListOfObjects* nodes = p_element->getNodes();
    // An element may have no node list at all, which counts as no children.
    return nodes != nullptr ? nodes->getCount() : 0;
}

// The descriptors of p_actual equal p_expected's, in order, as other objects.
inline void expectSameDescriptors(vek::Template* p_expected, vek::Template* p_actual)
{
    const vek::VariableDescriptorMap* expected = p_expected->getVariableDescriptors();
    const vek::VariableDescriptorMap* actual = p_actual->getVariableDescriptors();
    // The loop below tests only the expected iterator for its end and advances the other along
    // with it, so unequal sizes must stop the function here.
    ASSERT_EQ(expected->getSize(), actual->getSize());
    vek::VariableDescriptorMap::const_iterator a = actual->begin();
    for (vek::VariableDescriptorMap::const_iterator e = expected->begin(); e != expected->end(); ++e, ++a) {
        SCOPED_TRACE(e->m_first.getData());
        EXPECT_EQ(e->m_first, a->m_first);
        ASSERT_NE(nullptr, a->m_second);
        EXPECT_NE(e->m_second, a->m_second);
        // The map holds the descriptor and its count is still 0, so nothing from the read has kept
        // a further reference.
        EXPECT_EQ(0u, a->m_second->getReferenceCount());
        EXPECT_EQ(e->m_second->getName(), a->m_second->getName());
        EXPECT_EQ(e->m_second->getType(), a->m_second->getType());
        EXPECT_EQ(e->m_second->getCategory(), a->m_second->getCategory());
        EXPECT_EQ(e->m_second->isTemporary(), a->m_second->isTemporary());
        // Equal sizes make it enough to test one list for emptiness before front() is called on
        // both. Comparing the first path covers everything, as fillTemplate gives a descriptor at
        // most one.
        ASSERT_EQ(e->m_second->getPropagationPaths().getSize(), a->m_second->getPropagationPaths().getSize());
        if (!e->m_second->getPropagationPaths().isEmpty()) {
            EXPECT_EQ(e->m_second->getPropagationPaths().front(), a->m_second->getPropagationPaths().front());
        }
    }
}

// p_actual holds what p_expected holds, in objects of its own; its content
// is flagged as template source.
inline void expectSameTemplate(vek::Template* p_expected, vek::Template* p_actual)
{
    EXPECT_EQ(p_expected->getGUID(), p_actual->getGUID());
    EXPECT_EQ(p_expected->getCompatibleClassGUID(), p_actual->getCompatibleClassGUID());
    EXPECT_EQ(p_expected->getCompatibleItemClassGUID(), p_actual->getCompatibleItemClassGUID());
    // An ASSERT that fails in there returns from that helper only, so the content is still
    // compared below.
    expectSameDescriptors(p_expected, p_actual);
    vek::IElement* expected = p_expected->getContent(0);
    vek::IElement* actual = p_actual->getContent(0);
    // Passes only if both are null or neither is, so the single null test that follows covers the
    // two pointers.
    ASSERT_EQ(expected == nullptr, actual == nullptr);
    if (expected == nullptr) {
        return;
    }
    EXPECT_NE(expected, actual);
    EXPECT_EQ(0u, actual->getReferenceCount());
    EXPECT_EQ(1, actual->isTemplateSource());
    EXPECT_EQ(expected->getGUID(), actual->getGUID());
    EXPECT_EQ(expected->getName(), actual->getName());
    // Compares the number of direct children, not their names or GUIDs.
    EXPECT_EQ(childCount(expected), childCount(actual));
}

}  // namespace vek_test

#endif
