/*
 * Defines the vek_getVariableTypeName overloads by expanding two macros over the header's class
 * lists. A class added to a list there gets both its declaration and its definition, with no code
 * to add here.
 */
#include "vek_common/project/vek_project_type_names.h"

// Each name is built from its literal on the first call (guarded one-time
// initialisation) and kept until the process ends.
#define VEK_PROJECT_DEFINE_PLAIN_TYPE_NAME(p_class)                  \
    const vek::String& vek_getVariableTypeName(const vek::p_class*) \
    {                                                                \
        static const vek::String s_name(#p_class);                   \
        return s_name;                                               \
    }
// The # operator turns the argument into a literal that joins the one beside it: ViewItem gives
// "ViewItem{float}" and "ViewItem{double}". Renaming a class in a list therefore changes the
// returned name too.
#define VEK_PROJECT_DEFINE_INSTANCE_TYPE_NAMES(p_class)                     \
    const vek::String& vek_getVariableTypeName(const vek::p_class<float>*)  \
    {                                                                       \
        static const vek::String s_name(#p_class "{float}");                \
        return s_name;                                                      \
    }                                                                       \
    const vek::String& vek_getVariableTypeName(const vek::p_class<double>*) \
    {                                                                       \
        static const vek::String s_name(#p_class "{double}");               \
        return s_name;                                                      \
    }

VEK_PROJECT_PLAIN_TYPE_NAMES(VEK_PROJECT_DEFINE_PLAIN_TYPE_NAME)
VEK_PROJECT_RECORD_TYPE_NAMES(VEK_PROJECT_DEFINE_INSTANCE_TYPE_NAMES)
VEK_PROJECT_TEMPLATE_TYPE_NAMES(VEK_PROJECT_DEFINE_INSTANCE_TYPE_NAMES)
