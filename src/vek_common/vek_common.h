// The common module's whole public interface.
#ifndef VEK_COMMON_VEK_COMMON_H
#define VEK_COMMON_VEK_COMMON_H

#include "vek_common/vek_types.h"
#include "vek_common/vek_memory.h"
#include "vek_common/vek_log.h"
#include "vek_common/vek_registry_key.h"
#include "vek_common/vek_atomic.h"
#include "vek_common/vek_ref_counted_data.h"
#include "vek_common/vek_application_data.h"
#include "vek_common/vek_threading.h"
#include "vek_common/vek_string.h"
#include "vek_common/vek_wrapped_string.h"
#include "vek_common/vek_double_text.h"
#include "vek_common/vek_base64.h"
#include "vek_common/vek_text_escaping.h"
#include "vek_common/vek_list.h"
#include "vek_common/vek_array.h"
#include "vek_common/vek_pair.h"
#include "vek_common/vek_hash.h"
#include "vek_common/vek_hash_map.h"
#include "vek_common/vek_hash_set.h"
#include "vek_common/vek_hash_multi_map.h"
#include "vek_common/vek_hash_multi_set.h"
#include "vek_common/vek_sorted_map.h"
#include "vek_common/vek_tree_node_array.h"
#include "vek_common/vek_tree_node_list.h"
#include "vek_common/vek_tree_node_hash_map.h"
#include "vek_common/vek_tree_node_hash_multi_map.h"

#endif
