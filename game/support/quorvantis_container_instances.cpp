/*
 * Holds the instantiation definitions for the header's extern templates, so that their code is
 * emitted here.
 */
#include "game/support/quorvantis_container_instances.h"

template class std::vector<quorvantis::MenuEntry>;
template class std::vector<quorvantis::Resolution>;

namespace vek {
template class HashMapBase<String, MonitorDisplay, Hash<String>, EqualTo<String>>;
template class HashMap<String, MonitorDisplay>;
}  // namespace vek
