// Slots of the core module's factory table (the application data's m_core).
#ifndef VEK_COMMON_APP_VEK_CORE_FACTORY_SLOTS_H
#define VEK_COMMON_APP_VEK_CORE_FACTORY_SLOTS_H

#include "vek_common/base/vek_types.h"

namespace vek {

// Slot k holds the create function of one core class, typed as a function
// without arguments that returns the interface named beside it. The core
// module fills the table when it is initialised; a slot stays null while its
// class is not part of the build. The serializer slots are read by no
// factory function: serializers are created by class name.
enum CoreFactorySlot : uint32_t {
    // The values are written out because they are positions in a table that is filled in one place
    // and read in another: both sides must agree on them. C++ accepts two enumerators with the
    // same value, so a number repeated by mistake compiles and makes two classes share one slot.
    VEK_CORE_SLOT_OBJECT = 0,                                     // IObject
    VEK_CORE_SLOT_EDITOR = 1,                                     // IEditor
    VEK_CORE_SLOT_DEFERRED_FILE_OBJECT = 2,                       // IDeferredFileObject
    // The format descriptions come in a general and a native form, each with its own slot and
    // interface, so one cannot be requested through the other's number.
    VEK_CORE_SLOT_DATA_FORMAT_INFO = 3,                           // IDataFormatInfo
    VEK_CORE_SLOT_NATIVE_FORMAT_INFO = 4,                         // INativeFormatInfo
    // The general compression description comes first, followed by one slot for each specific
    // method, LZ4 and ZIP.
    VEK_CORE_SLOT_COMPRESSION_INFO = 5,                           // ICompressionInfo
    VEK_CORE_SLOT_LZ4_COMPRESSION_INFO = 6,                       // ILz4CompressionInfo
    VEK_CORE_SLOT_ZIP_COMPRESSION_INFO = 7,                       // IZipCompressionInfo
    VEK_CORE_SLOT_COMPRESSED_OBJECT = 8,                          // ICompressedObject
    // Arrays and lists each take two neighbouring slots, the plain container first and its tree
    // node form next: 9 and 10, then 11 and 12.
    VEK_CORE_SLOT_ARRAY_OF_OBJECTS = 9,                           // IArrayOfObjects
    VEK_CORE_SLOT_TREE_NODE_ARRAY_OF_OBJECTS = 10,                // ITreeNodeArrayOfObjects
    VEK_CORE_SLOT_LIST_OF_OBJECTS = 11,                           // IListOfObjects
    VEK_CORE_SLOT_TREE_NODE_LIST_OF_OBJECTS = 12,                 // ITreeNodeListOfObjects
    // The keyed containers start here and run to slot 80 in six blocks, one slot per key type. A
    // template has no single create function, so each instantiation needs its own. This block has
    // 12 keys, slots 13 to 24, in an order that the other blocks repeat.
    VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_INT32 = 13,                 // IHashMapOfObjects<int>
    // INT64 stands for long and UINT64 for unsigned long. In C++ long long is a distinct type even
    // where it has the same size, so it would not match these interfaces.
    VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_INT64 = 14,                 // IHashMapOfObjects<long>
    VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_UINT32 = 15,                // IHashMapOfObjects<unsigned int>
    VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_UINT64 = 16,                // IHashMapOfObjects<unsigned long>
    VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_FLOAT = 17,                 // IHashMapOfObjects<float>
    VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_DOUBLE = 18,                // IHashMapOfObjects<double>
    VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_STRING = 19,                // IHashMapOfObjects<String>
    VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_WRAPPED_STRING = 20,        // IHashMapOfObjects<WrappedString>
    // GUID keys exist only in the plain hash map and plain sorted map blocks. The other four
    // blocks have 11 keys instead of 12.
    VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_GUID = 21,                  // IHashMapOfObjects<GUID_t>
    // The pointer keys are separate instantiations from the value keys: String* here is a
    // different interface from String in slot 19.
    VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_UINT8_PTR = 22,             // IHashMapOfObjects<unsigned char*>
    VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_STRING_PTR = 23,            // IHashMapOfObjects<String*>
    VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_OBJECT_PTR = 24,            // IHashMapOfObjects<IObject*>
    // Slots 25 to 35 hold the tree node hash maps. The distance from the plain hash map of the
    // same key is 12 up to the wrapped string (20 to 32), but 11 from the unsigned char pointer on
    // (22 to 33), because the GUID key is left out. One fixed offset therefore does not convert
    // between the two blocks.
    VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_INT32 = 25,       // ITreeNodeHashMapOfObjects<int>
    VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_INT64 = 26,       // ITreeNodeHashMapOfObjects<long>
    VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_UINT32 = 27,      // ITreeNodeHashMapOfObjects<unsigned int>
    VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_UINT64 = 28,      // ITreeNodeHashMapOfObjects<unsigned long>
    VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_FLOAT = 29,       // ITreeNodeHashMapOfObjects<float>
    VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_DOUBLE = 30,      // ITreeNodeHashMapOfObjects<double>
    VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_STRING = 31,      // ITreeNodeHashMapOfObjects<String>
    VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_WRAPPED_STRING = 32, // ITreeNodeHashMapOfObjects<WrappedString>
    VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_UINT8_PTR = 33,   // ITreeNodeHashMapOfObjects<unsigned char*>
    VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_STRING_PTR = 34,  // ITreeNodeHashMapOfObjects<String*>
    VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_OBJECT_PTR = 35,  // ITreeNodeHashMapOfObjects<IObject*>
    // Slots 36 to 46 hold the multi maps. They have the same 11 keys as the tree node hash maps,
    // so the same key lies exactly 11 slots further on: int is 25 there and 36 here.
    VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_INT32 = 36,           // IHashMultiMapOfObjects<int>
    VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_INT64 = 37,           // IHashMultiMapOfObjects<long>
    VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_UINT32 = 38,          // IHashMultiMapOfObjects<unsigned int>
    VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_UINT64 = 39,          // IHashMultiMapOfObjects<unsigned long>
    VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_FLOAT = 40,           // IHashMultiMapOfObjects<float>
    VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_DOUBLE = 41,          // IHashMultiMapOfObjects<double>
    VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_STRING = 42,          // IHashMultiMapOfObjects<String>
    VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_WRAPPED_STRING = 43,  // IHashMultiMapOfObjects<WrappedString>
    VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_UINT8_PTR = 44,       // IHashMultiMapOfObjects<unsigned char*>
    VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_STRING_PTR = 45,      // IHashMultiMapOfObjects<String*>
    VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_OBJECT_PTR = 46,      // IHashMultiMapOfObjects<IObject*>
    // Slots 47 to 57 hold the tree node multi maps, again 11 after their plain form: the String
    // key is 42 there and 53 here.
    VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_INT32 = 47, // ITreeNodeHashMultiMapOfObjects<int>
    VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_INT64 = 48, // ITreeNodeHashMultiMapOfObjects<long>
    VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_UINT32 = 49, // ITreeNodeHashMultiMapOfObjects<unsigned int>
    VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_UINT64 = 50, // ITreeNodeHashMultiMapOfObjects<unsigned long>
    VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_FLOAT = 51, // ITreeNodeHashMultiMapOfObjects<float>
    VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_DOUBLE = 52, // ITreeNodeHashMultiMapOfObjects<double>
    VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_STRING = 53, // ITreeNodeHashMultiMapOfObjects<String>
    VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_WRAPPED_STRING = 54, // ITreeNodeHashMultiMapOfObjects<WrappedString>
    VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_UINT8_PTR = 55, // ITreeNodeHashMultiMapOfObjects<unsigned char*>
    VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_STRING_PTR = 56, // ITreeNodeHashMultiMapOfObjects<String*>
    VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_OBJECT_PTR = 57, // ITreeNodeHashMultiMapOfObjects<IObject*>
    // Slots 58 to 69 hold the sorted maps. This block includes the GUID key and so matches the
    // plain hash maps key for key at a distance of 45: int is 13 and 58, IObject* is 24 and 69.
    VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_INT32 = 58,               // ISortedMapOfObjects<int>
    VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_INT64 = 59,               // ISortedMapOfObjects<long>
    VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_UINT32 = 60,              // ISortedMapOfObjects<unsigned int>
    VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_UINT64 = 61,              // ISortedMapOfObjects<unsigned long>
    VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_FLOAT = 62,               // ISortedMapOfObjects<float>
    VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_DOUBLE = 63,              // ISortedMapOfObjects<double>
    VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_STRING = 64,              // ISortedMapOfObjects<String>
    VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_WRAPPED_STRING = 65,      // ISortedMapOfObjects<WrappedString>
    VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_GUID = 66,                // ISortedMapOfObjects<GUID_t>
    VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_UINT8_PTR = 67,           // ISortedMapOfObjects<unsigned char*>
    VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_STRING_PTR = 68,          // ISortedMapOfObjects<String*>
    VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_OBJECT_PTR = 69,          // ISortedMapOfObjects<IObject*>
    // Slots 70 to 80 hold the tree node sorted maps, the last keyed block. As with the hash maps,
    // the missing GUID key changes the distance to the plain form, from 12 (65 to 77) to 11 (67 to
    // 78).
    VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_INT32 = 70,     // ITreeNodeSortedMapOfObjects<int>
    VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_INT64 = 71,     // ITreeNodeSortedMapOfObjects<long>
    VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_UINT32 = 72,    // ITreeNodeSortedMapOfObjects<unsigned int>
    VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_UINT64 = 73,    // ITreeNodeSortedMapOfObjects<unsigned long>
    VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_FLOAT = 74,     // ITreeNodeSortedMapOfObjects<float>
    VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_DOUBLE = 75,    // ITreeNodeSortedMapOfObjects<double>
    VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_STRING = 76,    // ITreeNodeSortedMapOfObjects<String>
    VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_WRAPPED_STRING = 77, // ITreeNodeSortedMapOfObjects<WrappedString>
    VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_UINT8_PTR = 78, // ITreeNodeSortedMapOfObjects<unsigned char*>
    VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_STRING_PTR = 79, // ITreeNodeSortedMapOfObjects<String*>
    VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_OBJECT_PTR = 80, // ITreeNodeSortedMapOfObjects<IObject*>
    // From here on each slot stands for a class of its own and no longer for one instantiation of
    // a template. The general transport is followed by its server and client forms.
    VEK_CORE_SLOT_TRANSPORT = 81,                                 // ITransport
    VEK_CORE_SLOT_SERVER_TRANSPORT = 82,                          // IServerTransport
    VEK_CORE_SLOT_CLIENT_TRANSPORT = 83,                          // IClientTransport
    VEK_CORE_SLOT_CERTIFICATES_HANDLER = 84,                      // ICertificatesHandler
    VEK_CORE_SLOT_AGENT_DESCRIPTION = 85,                         // IAgentDescription
    // The stream slots repeat one order: input, output, then both. The general streams are 86 to
    // 88, the file streams 91 to 93 and the memory streams 95 to 97, so input is 86, 91 and 95.
    VEK_CORE_SLOT_INPUT_STREAM = 86,                              // IInputStream
    VEK_CORE_SLOT_OUTPUT_STREAM = 87,                             // IOutputStream
    VEK_CORE_SLOT_IO_STREAM = 88,                                 // IIOStream
    VEK_CORE_SLOT_IO_STREAM_JOIN = 89,                            // IIOStreamJoin
    // The general file stream precedes its three directions, as the general memory stream in slot
    // 94 does for its own.
    VEK_CORE_SLOT_FILE_STREAM = 90,                               // IFileStream
    VEK_CORE_SLOT_INPUT_STREAM_FILE = 91,                         // IInputStreamFile
    VEK_CORE_SLOT_OUTPUT_STREAM_FILE = 92,                        // IOutputStreamFile
    VEK_CORE_SLOT_IO_STREAM_FILE = 93,                            // IIOStreamFile
    VEK_CORE_SLOT_MEMORY_STREAM = 94,                             // IMemoryStream
    VEK_CORE_SLOT_INPUT_STREAM_MEMORY = 95,                       // IInputStreamMemory
    VEK_CORE_SLOT_OUTPUT_STREAM_MEMORY = 96,                      // IOutputStreamMemory
    VEK_CORE_SLOT_IO_STREAM_MEMORY = 97,                          // IIOStreamMemory
    VEK_CORE_SLOT_LEXER = 98,                                     // ILexer
    // Readers and writers mirror each other three slots apart: general 99 and 102, binary 100 and
    // 103, text 101 and 104. The text reading side is called a parser.
    VEK_CORE_SLOT_READER = 99,                                    // IReader
    VEK_CORE_SLOT_BINARY_READER = 100,                            // IBinaryReader
    VEK_CORE_SLOT_TEXT_PARSER = 101,                              // ITextParser
    VEK_CORE_SLOT_WRITER = 102,                                   // IWriter
    VEK_CORE_SLOT_BINARY_WRITER = 103,                            // IBinaryWriter
    VEK_CORE_SLOT_TEXT_WRITER = 104,                              // ITextWriter
    // The configuration parser has no writer slot beside it, unlike JSON and XML below, where the
    // parser is directly followed by its writer.
    VEK_CORE_SLOT_CONFIG_PARSER = 105,                            // IConfigParser
    VEK_CORE_SLOT_SETTINGS_HANDLER = 106,                         // ISettingsHandler
    VEK_CORE_SLOT_JSON_PARSER = 107,                              // IJsonParser
    VEK_CORE_SLOT_JSON_WRITER = 108,                              // IJsonWriter
    VEK_CORE_SLOT_XML_PARSER = 109,                               // IXmlParser
    VEK_CORE_SLOT_XML_WRITER = 110,                               // IXmlWriter
    VEK_CORE_SLOT_RESOURCE = 111,                                 // IResource
    VEK_CORE_SLOT_DYNAMIC_RESOURCE = 112,                         // IDynamicResource
    VEK_CORE_SLOT_RESOURCES_CATEGORY = 113,                       // IResourcesCategory
    VEK_CORE_SLOT_RESOURCES_PACK = 114,                           // IResourcesPack
    VEK_CORE_SLOT_PLUGIN_MODULE = 115,                            // IPluginModule
    VEK_CORE_SLOT_PLUGIN_MODULES_HANDLER = 116,                   // IPluginModulesHandler
    // Four formats follow, each as a serializer and then its deserializer. The four serializer
    // slots share the interface ISerializer and the four others IDeserializer, so the type of the
    // create function does not tell the formats apart: only the slot number does.
    VEK_CORE_SLOT_JSON_SERIALIZER = 117,                          // ISerializer
    VEK_CORE_SLOT_JSON_DESERIALIZER = 118,                        // IDeserializer
    VEK_CORE_SLOT_RAW_SERIALIZER = 119,                           // ISerializer
    VEK_CORE_SLOT_RAW_DESERIALIZER = 120,                         // IDeserializer
    VEK_CORE_SLOT_VBF_SERIALIZER = 121,                           // ISerializer
    VEK_CORE_SLOT_VBF_DESERIALIZER = 122,                         // IDeserializer
    VEK_CORE_SLOT_XML_SERIALIZER = 123,                           // ISerializer
    VEK_CORE_SLOT_XML_DESERIALIZER = 124,                         // IDeserializer
    // One more than the last slot, 124, which makes it the number of entries a table needs to hold
    // them all. It is a written number and does not follow the list: a slot added as 125 requires
    // 126 here, or the new slot would lie outside a table of this size.
    VEK_CORE_SLOT_COUNT = 125
};

}  // namespace vek

#endif
