#include "vek_common/editor/vek_w_editor.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WEditor, WObject, IEditor, Editor, editor)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                   \
    VEK_DEFINE_WRAPPER_FORWARDER(WEditor, IEditor, m_interfaceEditor, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_EDITOR_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WEditor, m_interfaceEditor->getEditorReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WEditor, m_interfaceEditor->getEditorReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WEditor, m_interfaceEditor->getEditorReserved())

}  // namespace vek
