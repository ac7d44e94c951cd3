// The String containers that vek_string.h declares as compiled here.
#include "vek_common/text/vek_string.h"

namespace vek {

template class Array<String>;
template class List<String>;

}  // namespace vek
