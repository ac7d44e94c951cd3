// Class GUIDs of the language module's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_LANGUAGE_CLASS_GUIDS lists them once; the constants and
// VEK_LANGUAGE_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LANGUAGE_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LANGUAGE_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_LANGUAGE_CLASS_GUIDS(X)                                                          \
    X(VEK_PROGRAM_COMPILER_CLASS_GUID,               "7c66b59f-2eee-4886-bd7c-234cc392d569") \
    X(VEK_EXECUTABLE_PROGRAM_COMPILER_CLASS_GUID,    "892ac1cd-02a9-4685-b4d0-0c949e6b5c63") \
    X(VEK_EXECUTOR_CLASS_GUID,                       "e9f7e759-6240-4984-9abc-76f42e59a3b1") \
    X(VEK_AST_EXECUTOR_CLASS_GUID,                   "5420b664-1634-49c4-9fb3-2e336ff80d2c") \
    X(VEK_RUNTIME_AST_EXECUTOR_CLASS_GUID,           "274ebafe-e0cc-4f92-8e14-1652b70f7661") \
    X(VEK_PROGRAM_EXECUTOR_CLASS_GUID,               "2e61c933-4d0b-446e-90a4-58b3d0b002c6") \
    X(VEK_EXECUTABLE_PROGRAM_LAUNCHER_CLASS_GUID,    "a8d2f26f-5f4f-49d9-8fff-32521e60c5aa") \
    X(VEK_PROGRAM_BINARY_PARSER_CLASS_GUID,          "7492e8ef-d4ba-4bd9-9d1e-02f778e57104") \
    X(VEK_PROGRAM_TEXT_PARSER_CLASS_GUID,            "254e0f62-b78e-4e9a-80aa-97ea1e035267") \
    X(VEK_EXECUTABLE_PROGRAM_TEXT_PARSER_CLASS_GUID, "451258a8-810d-490e-9dfb-2ff94179de74") \
    X(VEK_ANSI_C_PARSER_CLASS_GUID,                  "6fa9a6c2-b01a-4f51-a4a6-6353b9dcb2ec") \
    X(VEK_PROGRAM_CLASS_GUID,                        "ab728fa9-8816-4835-9d7b-f77cee72828f") \
    X(VEK_BINARY_PROGRAM_CLASS_GUID,                 "372179e7-a5e2-4942-be79-20b17ce43e26") \
    X(VEK_TEXT_PROGRAM_CLASS_GUID,                   "5bbb7100-aafc-4068-a353-433a20a87440") \
    X(VEK_EXECUTABLE_BINARY_PROGRAM_CLASS_GUID,      "2123918e-6b38-4d83-92a6-b8029b76b407") \
    X(VEK_EXECUTABLE_TEXT_PROGRAM_CLASS_GUID,        "e07466b9-537c-4aef-8862-e695bee315d7") \
    X(VEK_SHADER_BINARY_PROGRAM_CLASS_GUID,          "12370dc4-dda9-42b8-b345-1a03878d6c56") \
    X(VEK_SHADER_TEXT_PROGRAM_CLASS_GUID,            "fd8c1b7f-1ac2-4506-a274-dcb08fd22c30") \
    X(VEK_SHADER_PROGRAM_COMPILER_CLASS_GUID,        "b1447ada-0007-4f9e-9825-066ebbfc1174") \
    X(VEK_PROGRAM_BINARY_WRITER_CLASS_GUID,          "2a0beecf-efba-4b96-bf43-1e474ed3b2b0") \
    X(VEK_PROGRAM_TEXT_WRITER_CLASS_GUID,            "4a10cfcb-401c-4489-9752-f72828c613d4")

VEK_LANGUAGE_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_LANGUAGE_CLASS_GUID_TABLE, VEK_LANGUAGE_CLASS_GUIDS);

#endif
