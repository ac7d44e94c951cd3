#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_core/object/vek_object.h"

namespace vek {

// A member the top-level interface handles by path itself comes first; any
// other member is written through a reference to it, with the conversions
// the member's type allows. The caller keeps the value.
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
    bool_t assigned = p_value != nullptr ? p_value->assignToReference(reference) : 0;
    delete reference;
    return assigned;
}

}  // namespace vek
