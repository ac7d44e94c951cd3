// How a cell value of a view column may be edited: the kind of value, the
// required flag, the number range, the length limit, the choices and the
// editor's template. A plain record the column holds and hands out whole.
#ifndef VEK_COMMON_ELEMENTS_VEK_VIEW_COLUMN_EDIT_RULES_H
#define VEK_COMMON_ELEMENTS_VEK_VIEW_COLUMN_EDIT_RULES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/project/vek_project_enums.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

namespace vek {

// No virtual operations; copied member by member: the choices into a
// buffer of their own, the template's GUID but not its resolved object. The
// column stores each member under its own name as a key of its own.
struct ViewColumnEditRules {
    // NONE makes the column read-only.
    ViewColumnEditKindEnum editKind = VEK_VIEW_COLUMN_EDIT_KIND_NONE;
    // An empty or blank text is refused.
    bool_t editRequired = 0;
    // A number must lie within [editMinimum, editMaximum]; the limits are
    // doubles for both element types.
    bool_t editLimitRange = 0;
    double editMinimum = 0.0;
    double editMaximum = 100.0;
    // The longest text in UTF-8 code points; 0 is no limit.
    uint32_t editMaxCharacters = 0;
    // The values of a CHOICE column, separated by "|" or line breaks.
    String editChoices;
    // The editor's template, by GUID; no part of validation.
    ObjectGUIDReference editTemplate;
};

}  // namespace vek

#endif
