// Reference-counted base of the data a task-queue task carries.
#ifndef VEK_COMMON_THREADS_VEK_ASYNC_DATA_H
#define VEK_COMMON_THREADS_VEK_ASYNC_DATA_H

#include "vek_common/base/vek_ref_counted_data.h"

namespace vek {

// Callers derive their task data from it.
class AsyncData : public RefCountedData {
};

}  // namespace vek

#endif
