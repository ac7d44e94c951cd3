#include "vek_common/vek_application_data.h"

namespace {

vek::ApplicationData* g_applicationData = nullptr;

}  // namespace

vek::ApplicationData* vek_getApplicationData()
{
    return g_applicationData;
}
