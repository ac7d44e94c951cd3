// The public wrapper of IJsonWriter.
#ifndef VEK_COMMON_DOCUMENTS_VEK_W_JSON_WRITER_H
#define VEK_COMMON_DOCUMENTS_VEK_W_JSON_WRITER_H

#include "vek_common/documents/vek_i_json_writer.h"
#include "vek_common/io/vek_parser_wrapper_members.h"
#include "vek_common/io/vek_w_text_writer.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WJsonWriter : public WTextWriter, public virtual IJsonWriter {
    VEK_WRAPPER_CLASS(WJsonWriter, IJsonWriter, JsonWriter)

    VEK_I_JSON_WRITER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_IMPLEMENTATION_COPY_STEP
};

}  // namespace vek

#endif
