// The public wrapper of IEditor.
#ifndef VEK_COMMON_EDITOR_VEK_W_EDITOR_H
#define VEK_COMMON_EDITOR_VEK_W_EDITOR_H

#include "vek_common/editor/vek_i_editor.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WEditor : public WObject, public virtual IEditor {
    VEK_WRAPPER_CLASS(WEditor, IEditor, Editor)

    VEK_I_EDITOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WEditor)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
