// Class GUIDs of the framework's public classes, module by module.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_H

#include "vek_common/guids/vek_class_guids_audio.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_engine.h"
#include "vek_common/guids/vek_class_guids_geometry.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/guids/vek_class_guids_gui.h"
#include "vek_common/guids/vek_class_guids_language.h"
#include "vek_common/guids/vek_class_guids_physics.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_common/guids/vek_class_guids_system.h"

#endif
