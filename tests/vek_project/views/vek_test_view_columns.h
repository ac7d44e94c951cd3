// What the view column tests share: the column made through the project
// module's factory, a 2D template declaring the columns' variables and
// bound as a relocated aspect template, a column with every field changed,
// and the comparison of two columns field by field.
#ifndef VEK_TEST_VIEW_COLUMNS_H
#define VEK_TEST_VIEW_COLUMNS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/instances/vek_test_instance_pass.h"
#include "vek_test_owned.h"

namespace vek_test {

// "float" or "double": the type name and the class name's parameter.
template <typename T>
const char* columnTypeWord()
{
    return sizeof(T) == sizeof(float) ? "float" : "double";
}

template <typename T>
vek::IViewColumn<T>* newViewColumn()
{
    vek::IViewColumn<T>* column = vek_createObject<vek::IViewColumn<T>>();
    EXPECT_NE(nullptr, column);
    return column;
}

// Points p_reference at p_object as the relocation does: object held, flag
// clear.
inline void bindRelocated(vek::ObjectGUIDReference& p_reference, vek::IObject* p_object)
{
    const GUID_t guid = p_object->getGUID();
    p_reference.setObject(p_object, guid);
    p_reference.setGUIDSet(0);
}

// A 2D template declaring "caption" and "tooltip" (STRING) and "weight"
// (DOUBLE).
template <typename T>
vek::Template2D<T>* newColumnTemplate()
{
    vek::Template2D<T>* templateObject = new vek::Template2D<T>();
    declareVariable(templateObject, "caption", vek::VEK_VARIABLE_STRING, {"text"});
    declareVariable(templateObject, "tooltip", vek::VEK_VARIABLE_STRING, {"tip"});
    declareVariable(templateObject, "weight", vek::VEK_VARIABLE_DOUBLE, {"value"});
    return templateObject;
}

// The column's variables in map order as "name=value" (strings and doubles;
// "name" alone without a value).
inline std::vector<std::string> aspectEntries(const vek::AspectVariableMap* p_variables)
{
    std::vector<std::string> entries;
    if (p_variables == nullptr) {
        return entries;
    }
    for (vek::AspectVariableMap::const_iterator it = p_variables->begin(); it != p_variables->end(); ++it) {
        std::string entry = it->m_first.getData();
        const vek::VariableValue* value = it->m_second != nullptr ? it->m_second->getValue() : nullptr;
        if (value != nullptr && value->getType() == vek::VEK_VARIABLE_STRING) {
            entry += std::string("=") + value->getValueString().getData();
        } else if (value != nullptr && value->getType() == vek::VEK_VARIABLE_DOUBLE) {
            entry += "=" + std::to_string(value->getValueDouble());
        } else if (value != nullptr) {
            entry += "=type " + std::to_string(static_cast<int>(value->getType()));
        }
        entries.push_back(entry);
    }
    return entries;
}

// A column with every field away from its default: both templates named by
// GUID (the aspect template left pending relocation) and the variables
// "caption" = "Total" and "tooltip" = "Sum", stored while the template was
// bound. (Both strings: vbf takes one field set per value structure.)
template <typename T>
struct FixtureColumn {
    FixtureColumn() : m_template(newColumnTemplate<T>()), m_column(newViewColumn<T>())
    {
        vek_generateGUID(m_editTemplate);
        vek::IViewColumn<T>* column = m_column.get();
        column->setName(vek::String("Price"));
        column->setMaxWidth(T(900));
        column->setMinWidth(T(40));
        column->setWidth(T(130.5));
        vek::ViewColumnEditRules rules;
        rules.editKind = vek::VEK_VIEW_COLUMN_EDIT_KIND_CHOICE;
        rules.editRequired = 1;
        rules.editLimitRange = 1;
        rules.editMinimum = -2.5;
        rules.editMaximum = 1e6;
        rules.editMaxCharacters = 12;
        rules.editChoices = vek::String("Red|Green\nBlue");
        rules.editTemplate.setGUID(m_editTemplate);
        column->setEditRules(rules);
        column->setSortable(0);
        column->setSortType(vek::VEK_VIEW_COLUMN_SORT_TYPE_NUMBER);
        column->setResizable(0);
        column->setAlignment(vek::VEK_VIEW_COLUMN_ALIGNMENT_CENTER);
        column->setVisible(0);
        column->setHidden(1);
        bindRelocated(column->getAspectTemplate(), m_template.get());
        EXPECT_EQ(1, column->setAspectVariableValue(vek::String("caption"), vek::String("Total")));
        EXPECT_EQ(1, column->setAspectVariableValue(vek::String("tooltip"), vek::String("Sum")));
        // Let go of the object: a reference by GUID, as stored.
        column->getAspectTemplate().setObject(nullptr, m_template->getGUID());
    }

    GUID_t m_editTemplate;
    Owned<vek::Template2D<T>> m_template;
    Owned<vek::IViewColumn<T>> m_column;
};

// Every stored field of p_actual equals p_expected's; the variables by name
// and value.
template <typename T>
void expectSameColumn(vek::IViewColumn<T>* p_expected, vek::IViewColumn<T>* p_actual)
{
    EXPECT_STREQ(p_expected->getName().getData(), p_actual->getName().getData());
    EXPECT_EQ(p_expected->getWidth(), p_actual->getWidth());
    EXPECT_EQ(p_expected->getMinWidth(), p_actual->getMinWidth());
    EXPECT_EQ(p_expected->getMaxWidth(), p_actual->getMaxWidth());
    const vek::ViewColumnEditRules& expected = p_expected->getEditRules();
    const vek::ViewColumnEditRules& actual = p_actual->getEditRules();
    EXPECT_EQ(expected.editKind, actual.editKind);
    EXPECT_EQ(expected.editRequired, actual.editRequired);
    EXPECT_EQ(expected.editLimitRange, actual.editLimitRange);
    EXPECT_EQ(expected.editMinimum, actual.editMinimum);
    EXPECT_EQ(expected.editMaximum, actual.editMaximum);
    EXPECT_EQ(expected.editMaxCharacters, actual.editMaxCharacters);
    EXPECT_STREQ(expected.editChoices.getData(), actual.editChoices.getData());
    EXPECT_EQ(expected.editTemplate.getGUID(), actual.editTemplate.getGUID());
    EXPECT_EQ(p_expected->isSortable(), p_actual->isSortable());
    EXPECT_EQ(p_expected->getSortType(), p_actual->getSortType());
    EXPECT_EQ(p_expected->isResizable(), p_actual->isResizable());
    EXPECT_EQ(p_expected->getAlignment(), p_actual->getAlignment());
    EXPECT_EQ(p_expected->isVisible(), p_actual->isVisible());
    EXPECT_EQ(p_expected->isHidden(), p_actual->isHidden());
    EXPECT_EQ(p_expected->getAspectTemplate().getGUID(), p_actual->getAspectTemplate().getGUID());
    EXPECT_EQ(aspectEntries(p_expected->getAspectVariables(0)), aspectEntries(p_actual->getAspectVariables(0)));
}

}  // namespace vek_test

#endif
