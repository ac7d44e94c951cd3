// The core module's whole public interface.
#ifndef VEK_CORE_VEK_CORE_H
#define VEK_CORE_VEK_CORE_H

#include "vek_common/vek_common.h"

#include "vek_core/vek_object.h"
#include "vek_core/vek_serializer.h"
#include "vek_core/vek_deserializer.h"
#include "vek_core/vek_core_factory_table.h"
#include "vek_core/vek_core_initialize.h"

#endif
