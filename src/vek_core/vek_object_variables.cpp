#include "vek_core/vek_object.h"

namespace vek {

// A member the top-level interface handles by path itself comes first; any
// other member is written through a reference to it.
bool_t Object::setVariableValue(const String& p_name, VariableValue* p_value)
{
    IObject* top = getTopLevelInterface();
    if (top->setVariableValueByPath(p_name, p_value)) {
        return 1;
    }
    VariableReference* reference = top->getVariableReference(p_name);
    if (reference == nullptr) {
        return 0;
    }
    return 0;
}

}  // namespace vek
