// Access to the process's one application data object.
#ifndef VEK_COMMON_VEK_APPLICATION_DATA_H
#define VEK_COMMON_VEK_APPLICATION_DATA_H

namespace vek {
class ApplicationData;
}

// The process's application data, or null while none exists.
vek::ApplicationData* vek_getApplicationData();

#endif
