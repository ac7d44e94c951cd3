/*
 * Expands the header's class list into one vek_getClassName overload per entry, each holding its
 * own function-local String made from the stringized class name.
 */
#include "vek_common/graphics_values/vek_graphics_class_names.h"

#define VEK_DEFINE_GRAPHICS_CLASS_NAME(p_class)                 \
    const vek::String& vek_getClassName(const vek::p_class*) \
    {                                                        \
        static const vek::String s_name(#p_class);           \
        return s_name;                                       \
    }
VEK_GRAPHICS_CLASS_NAMES(VEK_DEFINE_GRAPHICS_CLASS_NAME)
#undef VEK_DEFINE_GRAPHICS_CLASS_NAME
