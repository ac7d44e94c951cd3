// Strings made from wrapped text.
#include "vek_common/text/vek_wrapped_string.h"

namespace vek {

String::String(const WrappedString& p_text) : String()
{
    assign(p_text.getData(), p_text.getLength());
}

}  // namespace vek
