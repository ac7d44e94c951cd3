#include "vek_common/documents/vek_w_json_writer.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WJsonWriter, WTextWriter, IJsonWriter, JsonWriter, interfaceJsonWriter)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WJsonWriter, IJsonWriter, m_interfaceJsonWriter, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_JSON_WRITER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WJsonWriter, m_interfaceJsonWriter->getJsonWriterReserved())
VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(WJsonWriter, m_interfaceJsonWriter->getJsonWriterReserved())

}  // namespace vek
