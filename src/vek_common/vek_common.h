// The common module's whole public interface.
#ifndef VEK_COMMON_VEK_COMMON_H
#define VEK_COMMON_VEK_COMMON_H

#include "vek_common/vek_types.h"
#include "vek_common/vek_memory.h"
#include "vek_common/vek_log.h"
#include "vek_common/vek_atomic.h"
#include "vek_common/vek_ref_counted_data.h"
#include "vek_common/vek_application_data.h"

#endif
