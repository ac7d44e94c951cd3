// The class names of the array and list kinds, each built by its first
// caller while any other waits.
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_array_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/text/vek_string.h"

namespace vek {

#define VEK_DEFINE_COLLECTION_CLASS_NAME(p_class)  \
    const String& I##p_class::getClassNameStatic() \
    {                                              \
        static const String s_className(#p_class); \
        return s_className;                        \
    }
VEK_DEFINE_COLLECTION_CLASS_NAME(ArrayOfObjects)
VEK_DEFINE_COLLECTION_CLASS_NAME(TreeNodeArrayOfObjects)
VEK_DEFINE_COLLECTION_CLASS_NAME(ListOfObjects)
VEK_DEFINE_COLLECTION_CLASS_NAME(TreeNodeListOfObjects)
#undef VEK_DEFINE_COLLECTION_CLASS_NAME

}  // namespace vek
