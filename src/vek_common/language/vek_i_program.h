// A named piece of code held as a String: source text or compiled code.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_PROGRAM_H
#define VEK_COMMON_LANGUAGE_VEK_I_PROGRAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_language.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

// The operations of IProgram, in order (vek_operation_lists.h).
#define VEK_I_PROGRAM_OPERATIONS(X)                                          \
    /* The program's own name, apart from the object name. */               \
    X(const String&, getName, (), (), const)                                 \
    X(void, setName, (const String& p_name), (p_name), )                     \
    /* The whole program text. */                                            \
    X(const String&, getContent, (), (), const)                              \
    X(void, setContent, (const String& p_content), (p_content), )            \
    X(ProgramReserved*, getProgramReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ProgramReserved, Program, SerializablePartSteps)

// Stored as "name" (an attribute in the text encodings) and "content".
// Compilers and launchers key a program by its name.
//
// Other names met for the same operations:
//   getReserved    getProgramReserved
class IProgram : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PROGRAM_CLASS_GUID; }

    VEK_I_PROGRAM_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IProgram)

#endif
