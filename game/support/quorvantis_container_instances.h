// Container instances of the game's record types, compiled once in the game
// library.
#ifndef GAME_SUPPORT_QUORVANTIS_CONTAINER_INSTANCES_H
#define GAME_SUPPORT_QUORVANTIS_CONTAINER_INSTANCES_H

#include "game/support/quorvantis_menu_entry.h"
#include "game/support/quorvantis_resolution.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/system/vek_monitor_display.h"
#include "vek_common/text/vek_string.h"

#include <vector>

// The menu model's entries and the display controller's resolutions.
extern template class std::vector<quorvantis::MenuEntry>;
extern template class std::vector<quorvantis::Resolution>;

// The monitor maps the display controller reads (the GUID-to-GUID map of
// the pickup placement is the framework's own instance).
namespace vek {
extern template class HashMapBase<String, MonitorDisplay, Hash<String>, EqualTo<String>>;
extern template class HashMap<String, MonitorDisplay>;
}  // namespace vek

#endif
