// Class GUIDs of the core module's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_CORE_CLASS_GUIDS lists them once; the constants and
// VEK_CORE_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_CORE_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_CORE_H

#include "vek_common/guids/vek_class_guid_lists.h"

// Each row hands X a bare constant name and its GUID text, so one list can expand into different
// code. The VEK_OBJECT_CLASS_GUID row, for example, first defines that constant and then becomes
// the table row {"VEK_OBJECT_CLASS_GUID", VEK_OBJECT_CLASS_GUID_TEXT, VEK_OBJECT_CLASS_GUID}. The
// rows form one logical line: each but the last must end in its backslash, and a // comment inside
// would swallow the rows after it. No comma or semicolon belongs between rows, since the macro
// passed as X supplies its own. The Object text is repeated below for VEK_RAW_FORMAT_GUID, so the
// two literals must stay equal.
#define VEK_CORE_CLASS_GUIDS(X)                                                                   \
    X(VEK_EDITOR_CLASS_GUID,                              "d5358aa7-0916-48d6-b053-921356477478") \
    X(VEK_OBJECT_CLASS_GUID,                              "98880ce6-8e7d-4d88-89a8-8a97997c03b1") \
    X(VEK_DEFERRED_FILE_OBJECT_CLASS_GUID,                "a03b5026-7714-4049-a21b-f4d78362fd25") \
    X(VEK_DATA_FORMAT_INFO_CLASS_GUID,                    "7f849d33-5751-42e5-9bad-c274629a89b0") \
    X(VEK_NATIVE_FORMAT_INFO_CLASS_GUID,                  "8fb966fc-c151-4269-b544-738bc877e5ec") \
    X(VEK_COMPRESSION_INFO_CLASS_GUID,                    "ec790a5c-5313-4441-a3d7-786e2b3beaa2") \
    X(VEK_LZ4_COMPRESSION_INFO_CLASS_GUID,                "9f0809ca-0ecd-4897-83e1-588af18477f4") \
    X(VEK_ZIP_COMPRESSION_INFO_CLASS_GUID,                "d3605c49-dab5-4c91-83c4-9ceef6435737") \
    X(VEK_COMPRESSED_OBJECT_CLASS_GUID,                   "83582bd1-560c-4772-b68e-12b81a8d53cf") \
    X(VEK_ARRAY_OF_OBJECTS_CLASS_GUID,                    "deb9249f-e9df-4cd1-9c2e-48be739b95ea") \
    X(VEK_TREE_NODE_ARRAY_OF_OBJECTS_CLASS_GUID,          "51b37966-523c-4ac5-a8ea-aa76d7e47a24") \
    X(VEK_LIST_OF_OBJECTS_CLASS_GUID,                     "5deface1-0c16-47c9-b72a-cb416064089a") \
    X(VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,           "9600cb99-eb09-4501-a973-2b4acdc28ff7") \
    X(VEK_HASH_MAP_OF_OBJECTS_CLASS_GUID,                 "764de12e-a712-4ddd-98d9-2e1a820519ef") \
    X(VEK_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID,       "6ac0eccb-eb2c-432c-bdac-a5c574e132ac") \
    X(VEK_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID,           "76021e17-68bb-4663-b464-61b82a43c039") \
    X(VEK_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID, "0213bc85-0409-4c20-85d5-a287d37fd787") \
    X(VEK_SORTED_MAP_OF_OBJECTS_CLASS_GUID,               "1d9404f5-76a2-4e79-bfbb-234107d2651a") \
    X(VEK_TREE_NODE_SORTED_MAP_OF_OBJECTS_CLASS_GUID,     "bcfeed37-92e7-4678-b7e5-1037146bb01d") \
    X(VEK_TRANSPORT_CLASS_GUID,                           "7e589c0c-39de-411b-844d-736bad9cd0fa") \
    X(VEK_SERVER_TRANSPORT_CLASS_GUID,                    "eea26fc3-6bd6-41da-a9c7-77d1025baafc") \
    X(VEK_CLIENT_TRANSPORT_CLASS_GUID,                    "74c53d3e-9726-4fdb-9c30-696ae904780f") \
    X(VEK_CERTIFICATES_HANDLER_CLASS_GUID,                "5206e2a3-a3fe-4d65-a945-74b7e4d89749") \
    X(VEK_AGENT_DESCRIPTION_CLASS_GUID,                   "f5c50bd1-07da-49c9-9e28-c2fd2ca38f39") \
    X(VEK_FILE_STREAM_CLASS_GUID,                         "569f0e90-5b61-435f-9c14-c023fb6284b9") \
    X(VEK_INPUT_STREAM_FILE_CLASS_GUID,                   "17b2252d-a7bf-42c7-8c26-29d29359f655") \
    X(VEK_OUTPUT_STREAM_FILE_CLASS_GUID,                  "613b9bd1-229d-4139-a21b-7daa0b3af5d3") \
    X(VEK_IO_STREAM_FILE_CLASS_GUID,                      "a579f95a-b7fd-4410-a6f1-de3fbb3a7bb1") \
    X(VEK_JSON_PARSER_CLASS_GUID,                         "52476996-0760-42f7-9233-25654d5b3e95") \
    X(VEK_JSON_WRITER_CLASS_GUID,                         "db2bd667-3b09-47a2-a901-285733c5aad2") \
    X(VEK_INPUT_STREAM_MEMORY_CLASS_GUID,                 "1528a7d5-1371-4f32-986f-1b21de73f7d5") \
    X(VEK_OUTPUT_STREAM_MEMORY_CLASS_GUID,                "870fbe69-517c-4cbc-acba-c207c59c09b6") \
    X(VEK_MEMORY_STREAM_CLASS_GUID,                       "fd6991b9-589b-4729-915f-a8760c4dc9df") \
    X(VEK_IO_STREAM_MEMORY_CLASS_GUID,                    "49fc60c0-7906-4a36-8ded-57f72ce0b3a0") \
    X(VEK_LEXER_CLASS_GUID,                               "dce04e41-fc22-4f9c-949b-ea34d07c4201") \
    X(VEK_READER_CLASS_GUID,                              "15f0277b-2a34-47eb-b669-f428421cdb47") \
    X(VEK_BINARY_READER_CLASS_GUID,                       "078362bd-46b5-4060-aa2f-028b8b40fe73") \
    X(VEK_TEXT_PARSER_CLASS_GUID,                         "425330fb-e9a9-4d3b-9835-6e2c525b74e2") \
    X(VEK_CONFIG_PARSER_CLASS_GUID,                       "4978fd17-a3c6-46be-bd88-e65027572f30") \
    X(VEK_SETTINGS_HANDLER_CLASS_GUID,                    "58d3052e-a480-48c0-b124-9b7dec9d1ed9") \
    X(VEK_SERIALIZER_CLASS_GUID,                          "aba150e1-f34f-4119-a0e1-386ec3795386") \
    X(VEK_DESERIALIZER_CLASS_GUID,                        "41cd34a3-79f9-43dd-b29f-4812c7d7576e") \
    X(VEK_JSON_SERIALIZER_CLASS_GUID,                     "a7a5c50b-f4e1-4c83-a08b-e8aee9b1fe54") \
    X(VEK_JSON_DESERIALIZER_CLASS_GUID,                   "6917ccc3-8096-45f1-9ab8-ffd7ba540ffb") \
    X(VEK_RAW_DESERIALIZER_CLASS_GUID,                    "f42e03ab-4811-4cf9-8526-31a5c1cad71b") \
    X(VEK_RAW_SERIALIZER_CLASS_GUID,                      "916b5dd2-3bec-45de-ac73-5ae0f55b8f2c") \
    X(VEK_VBF_DESERIALIZER_CLASS_GUID,                    "01f798cc-d432-4d89-a6ba-c9a7bd4ce2bf") \
    X(VEK_VBF_SERIALIZER_CLASS_GUID,                      "cab05351-91f0-434c-936e-1c0f042b2e6a") \
    X(VEK_XML_SERIALIZER_CLASS_GUID,                      "0d2cf99e-da99-444c-96fe-86b22cce99aa") \
    X(VEK_XML_DESERIALIZER_CLASS_GUID,                    "15632f54-a604-4486-9f30-100da28f19d1") \
    X(VEK_WRITER_CLASS_GUID,                              "057e7e70-5f55-4bb3-b1ee-9db3373d2fd4") \
    X(VEK_BINARY_WRITER_CLASS_GUID,                       "46e96f97-5183-429a-b874-bfc2c0987d16") \
    X(VEK_TEXT_WRITER_CLASS_GUID,                         "a4d6c01f-6f92-4ccd-b30c-eef5a2ba3d75") \
    X(VEK_XML_PARSER_CLASS_GUID,                          "34b06e35-893b-42db-98c5-45fef36456b2") \
    X(VEK_XML_WRITER_CLASS_GUID,                          "b63db42e-eaa9-4ebd-96a9-f04a67f568ef") \
    X(VEK_RESOURCE_CLASS_GUID,                            "bfc48a4f-d9d0-435c-9cd8-9da61b6f36d1") \
    X(VEK_DYNAMIC_RESOURCE_CLASS_GUID,                    "26c976e3-3ede-4094-8dd1-423c51894bff") \
    X(VEK_RESOURCES_CATEGORY_CLASS_GUID,                  "99fb8de3-288b-4ac7-8461-eeb287195b27") \
    X(VEK_RESOURCES_PACK_CLASS_GUID,                      "00153802-13ce-4a53-9a05-a37966d7d47b") \
    X(VEK_PLUGIN_MODULE_CLASS_GUID,                       "d455c815-3c90-4884-aced-45a36b9d3c36") \
    X(VEK_PLUGIN_MODULES_HANDLER_CLASS_GUID,              "615bb565-60d4-49d6-9587-fcb8f78045ed")

// This must come before the table, whose rows use the constants and their _TEXT forms as
// initializers. It takes no semicolon because VEK_DEFINE_CLASS_GUID ends each definition with one,
// while the table macro leaves its semicolon to the line that uses it. vek_class_guids.h includes
// the module headers together, so a constant's name has to be unique across modules, not just in
// this list. A repeated name is a redefinition, but a repeated text compiles, as Object and the
// raw format identifier show with their common value; a new class therefore needs a GUID checked
// against those in use.
VEK_CORE_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_CORE_CLASS_GUID_TABLE, VEK_CORE_CLASS_GUIDS);

// Identifiers that open the framework's binary saves: a raw or vbf save
// begins with the 16 bytes of its identifier in storage order. The raw one
// has the value of the root class GUID (Object).
VEK_DEFINE_GUID_CONSTANT(VEK_RAW_FORMAT_GUID, "98880ce6-8e7d-4d88-89a8-8a97997c03b1");
// Unlike the raw identifier, whose value also stands in the list for Object, this value belongs to
// no class there, and a walk over VEK_CORE_CLASS_GUID_TABLE does not meet it. It marks the format
// and differs from the class GUIDs of the vbf serializer and deserializer. The 36 characters are
// 32 hexadecimal digits and 4 hyphens, which make the 16 bytes. The two identifiers already differ
// in their first group, b136dd6d against 98880ce6, so the opening bytes tell the formats apart.
// With another value here, vbf saves already written would no longer begin with the identifier.
VEK_DEFINE_GUID_CONSTANT(VEK_VBF_FORMAT_GUID, "b136dd6d-3d1d-45e6-81ab-6897c140739b");

#endif
