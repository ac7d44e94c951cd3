#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/app/vek_version.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_i_sorted_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_array_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_sorted_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/config/vek_i_config_parser.h"
#include "vek_common/config/vek_i_settings_handler.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/documents/vek_i_json_parser.h"
#include "vek_common/documents/vek_i_json_writer.h"
#include "vek_common/documents/vek_i_xml_parser.h"
#include "vek_common/documents/vek_i_xml_writer.h"
#include "vek_common/editor/vek_i_editor.h"
#include "vek_common/io/vek_i_binary_reader.h"
#include "vek_common/io/vek_i_binary_writer.h"
#include "vek_common/io/vek_i_file_stream.h"
#include "vek_common/io/vek_i_input_stream_file.h"
#include "vek_common/io/vek_i_input_stream_memory.h"
#include "vek_common/io/vek_i_io_stream_file.h"
#include "vek_common/io/vek_i_io_stream_join.h"
#include "vek_common/io/vek_i_io_stream_memory.h"
#include "vek_common/io/vek_i_output_stream_file.h"
#include "vek_common/io/vek_i_output_stream_memory.h"
#include "vek_common/io/vek_i_reader.h"
#include "vek_common/io/vek_i_text_writer.h"
#include "vek_common/io/vek_i_writer.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/parsing/vek_i_lexer.h"
#include "vek_common/parsing/vek_i_text_parser.h"
#include "vek_common/plugins/vek_i_plugin_module.h"
#include "vek_common/plugins/vek_i_plugin_modules_handler.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/transport/vek_i_agent_description.h"
#include "vek_common/transport/vek_i_certificates_handler.h"
#include "vek_common/transport/vek_i_client_transport.h"
#include "vek_common/transport/vek_i_server_transport.h"
#include "vek_common/transport/vek_i_transport.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/storage/vek_i_compressed_object.h"
#include "vek_common/storage/vek_i_compression_info.h"
#include "vek_common/storage/vek_i_data_format_info.h"
#include "vek_common/storage/vek_i_deferred_file_object.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_common/storage/vek_i_zip_compression_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/vek_core_factory_table.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_test_core_setup.h"

namespace test_core_initialize {

using namespace vek;
using namespace vek_test;

// Slots sit in the order of the core classes; a sample of the landmarks.
static_assert(VEK_CORE_SLOT_OBJECT == 0 && VEK_CORE_SLOT_EDITOR == 1 && VEK_CORE_SLOT_COMPRESSED_OBJECT == 8);
static_assert(VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_INT32 == 13 && VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_GUID == 21);
static_assert(VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_INT32 == 25 && VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_GUID == 66);
static_assert(VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_OBJECT_PTR == 80 && VEK_CORE_SLOT_TRANSPORT == 81);
static_assert(VEK_CORE_SLOT_INPUT_STREAM == 86 && VEK_CORE_SLOT_IO_STREAM_JOIN == 89 && VEK_CORE_SLOT_LEXER == 98);
static_assert(VEK_CORE_SLOT_PLUGIN_MODULES_HANDLER == 116 && VEK_CORE_SLOT_JSON_SERIALIZER == 117);
static_assert(VEK_CORE_SLOT_XML_DESERIALIZER == 124 && VEK_CORE_SLOT_COUNT == 125);
static_assert(CoreFactoryTable::kSlotCount == VEK_CORE_SLOT_COUNT);

namespace {

typedef IObject* (*CreateObjectFunction)();

bool contains(const std::string& p_text, const std::string& p_part)
{
    return p_text.find(p_part) != std::string::npos;
}

size_t countOf(const std::string& p_text, const std::string& p_part)
{
    size_t count = 0;
    for (size_t at = p_text.find(p_part); at != std::string::npos; at = p_text.find(p_part, at + 1)) {
        ++count;
    }
    return count;
}

size_t countCoreDeinitializers(ApplicationData* p_data)
{
    size_t count = 0;
    for (auto it = p_data->m_deinitializeFunctions.begin(); it != p_data->m_deinitializeFunctions.end(); ++it) {
        count += *it == &coreDeinitialize ? 1 : 0;
    }
    return count;
}

// Nothing of the core module has reached the application data.
void expectNothingRegistered(ApplicationData* p_data)
{
    EXPECT_TRUE(p_data->m_objectAllocatorsByName.isEmpty());
    EXPECT_TRUE(p_data->m_objectAllocatorsByGUIDAndTypeName.isEmpty());
    EXPECT_TRUE(p_data->m_fileExtensionSerializers.isEmpty());
    EXPECT_EQ(countCoreDeinitializers(p_data), 0u);
    EXPECT_EQ(p_data->m_core->getEntry<CreateObjectFunction>(VEK_CORE_SLOT_OBJECT), nullptr);
}

}  // namespace

TEST(CoreInitializeTest, InitialisesTheModule)
{
    CoreSetup setup(true);
    EXPECT_EQ(vek_getApplicationData(), setup.get());
    EXPECT_EQ(setup->m_commonState, 1);
    EXPECT_EQ(setup->m_coreState, 1);

    EXPECT_NE(setup->m_objectAllocatorsByName.find(String("Object")), setup->m_objectAllocatorsByName.end());
    EXPECT_NE(setup->m_objectAllocatorsByGUIDAndTypeName.find(Pair<GUID_t, String>(VEK_OBJECT_CLASS_GUID, String())),
              setup->m_objectAllocatorsByGUIDAndTypeName.end());

    std::vector<std::pair<std::string, std::string>> extensions;
    for (auto it = setup->m_fileExtensionSerializers.begin(); it != setup->m_fileExtensionSerializers.end(); ++it) {
        extensions.emplace_back(it->m_first.getData(), it->m_second.getData());
    }
    EXPECT_EQ(extensions, (std::vector<std::pair<std::string, std::string>>{
                              {"raw", "raw"}, {"vbf", "vbf"}, {"xml", "xml"}, {"json", "json"}}));

    ASSERT_FALSE(setup->m_deinitializeFunctions.isEmpty());
    EXPECT_EQ(setup->m_deinitializeFunctions.front(), &coreDeinitialize);
    EXPECT_EQ(countCoreDeinitializers(setup.get()), 1u);

    // Only the classes that are built have their slot filled.
    CreateObjectFunction create = setup->m_core->getEntry<CreateObjectFunction>(VEK_CORE_SLOT_OBJECT);
    ASSERT_NE(create, nullptr);
    IObject* object = create();
    EXPECT_STREQ(object->getClassName().getData(), "Object");
    EXPECT_EQ(object->getReferenceCount(), 0u);
    object->release();
    // Every filled slot creates an object of its class through its interface,
    // owned by the caller; every filled slot is listed here. The four stream
    // bases keep Object's identity.
    uint32_t checked = 1;
    auto check = [&](auto* p_interface, uint32_t p_slot, const char* p_className) {
        typedef std::remove_pointer_t<decltype(p_interface)> Interface;
        Interface* (*slotCreate)() = setup->m_core->getEntry<Interface* (*)()>(p_slot);
        ASSERT_NE(slotCreate, nullptr) << p_className;
        Interface* slotObject = slotCreate();
        ASSERT_NE(slotObject, nullptr) << p_className;
        EXPECT_EQ(slotObject->getReferenceCount(), 0u) << p_className;
        EXPECT_STREQ(slotObject->getClassName().getData(), p_className);
        EXPECT_NE(setup->m_objectAllocatorsByName.find(slotObject->getClassName()),
                  setup->m_objectAllocatorsByName.end())
            << p_className;
        slotObject->release();
        ++checked;
    };
#define VEK_TEST_SLOT(p_interface, p_slot, p_name) check(static_cast<p_interface*>(nullptr), p_slot, p_name)
    VEK_TEST_SLOT(IEditor, VEK_CORE_SLOT_EDITOR, "Editor");
    VEK_TEST_SLOT(IDeferredFileObject, VEK_CORE_SLOT_DEFERRED_FILE_OBJECT, "DeferredFileObject");
    VEK_TEST_SLOT(IDataFormatInfo, VEK_CORE_SLOT_DATA_FORMAT_INFO, "DataFormatInfo");
    VEK_TEST_SLOT(INativeFormatInfo, VEK_CORE_SLOT_NATIVE_FORMAT_INFO, "NativeFormatInfo");
    VEK_TEST_SLOT(ICompressionInfo, VEK_CORE_SLOT_COMPRESSION_INFO, "CompressionInfo");
    VEK_TEST_SLOT(ILz4CompressionInfo, VEK_CORE_SLOT_LZ4_COMPRESSION_INFO, "Lz4CompressionInfo");
    VEK_TEST_SLOT(IZipCompressionInfo, VEK_CORE_SLOT_ZIP_COMPRESSION_INFO, "ZipCompressionInfo");
    VEK_TEST_SLOT(ICompressedObject, VEK_CORE_SLOT_COMPRESSED_OBJECT, "CompressedObject");
    VEK_TEST_SLOT(IArrayOfObjects, VEK_CORE_SLOT_ARRAY_OF_OBJECTS, "ArrayOfObjects");
    VEK_TEST_SLOT(ITreeNodeArrayOfObjects, VEK_CORE_SLOT_TREE_NODE_ARRAY_OF_OBJECTS, "TreeNodeArrayOfObjects");
    VEK_TEST_SLOT(IListOfObjects, VEK_CORE_SLOT_LIST_OF_OBJECTS, "ListOfObjects");
    VEK_TEST_SLOT(ITreeNodeListOfObjects, VEK_CORE_SLOT_TREE_NODE_LIST_OF_OBJECTS, "TreeNodeListOfObjects");
    VEK_TEST_SLOT(IInputStream, VEK_CORE_SLOT_INPUT_STREAM, "Object");
    VEK_TEST_SLOT(IOutputStream, VEK_CORE_SLOT_OUTPUT_STREAM, "Object");
    VEK_TEST_SLOT(IIOStream, VEK_CORE_SLOT_IO_STREAM, "Object");
    VEK_TEST_SLOT(IIOStreamJoin, VEK_CORE_SLOT_IO_STREAM_JOIN, "Object");
    VEK_TEST_SLOT(IFileStream, VEK_CORE_SLOT_FILE_STREAM, "FileStream");
    VEK_TEST_SLOT(IInputStreamFile, VEK_CORE_SLOT_INPUT_STREAM_FILE, "InputStreamFile");
    VEK_TEST_SLOT(IOutputStreamFile, VEK_CORE_SLOT_OUTPUT_STREAM_FILE, "OutputStreamFile");
    VEK_TEST_SLOT(IIOStreamFile, VEK_CORE_SLOT_IO_STREAM_FILE, "IOStreamFile");
    VEK_TEST_SLOT(IMemoryStream, VEK_CORE_SLOT_MEMORY_STREAM, "MemoryStream");
    VEK_TEST_SLOT(IInputStreamMemory, VEK_CORE_SLOT_INPUT_STREAM_MEMORY, "InputStreamMemory");
    VEK_TEST_SLOT(IOutputStreamMemory, VEK_CORE_SLOT_OUTPUT_STREAM_MEMORY, "OutputStreamMemory");
    VEK_TEST_SLOT(IIOStreamMemory, VEK_CORE_SLOT_IO_STREAM_MEMORY, "IOStreamMemory");
    VEK_TEST_SLOT(ILexer, VEK_CORE_SLOT_LEXER, "Lexer");
    VEK_TEST_SLOT(IReader, VEK_CORE_SLOT_READER, "Reader");
    VEK_TEST_SLOT(IBinaryReader, VEK_CORE_SLOT_BINARY_READER, "BinaryReader");
    VEK_TEST_SLOT(ITextParser, VEK_CORE_SLOT_TEXT_PARSER, "TextParser");
    VEK_TEST_SLOT(IWriter, VEK_CORE_SLOT_WRITER, "Writer");
    VEK_TEST_SLOT(IBinaryWriter, VEK_CORE_SLOT_BINARY_WRITER, "BinaryWriter");
    VEK_TEST_SLOT(ITextWriter, VEK_CORE_SLOT_TEXT_WRITER, "TextWriter");
    VEK_TEST_SLOT(IConfigParser, VEK_CORE_SLOT_CONFIG_PARSER, "ConfigParser");
    VEK_TEST_SLOT(ISettingsHandler, VEK_CORE_SLOT_SETTINGS_HANDLER, "SettingsHandler");
    VEK_TEST_SLOT(IJsonParser, VEK_CORE_SLOT_JSON_PARSER, "JsonParser");
    VEK_TEST_SLOT(IJsonWriter, VEK_CORE_SLOT_JSON_WRITER, "JsonWriter");
    VEK_TEST_SLOT(IXmlParser, VEK_CORE_SLOT_XML_PARSER, "XmlParser");
    VEK_TEST_SLOT(IXmlWriter, VEK_CORE_SLOT_XML_WRITER, "XmlWriter");
    VEK_TEST_SLOT(IResource, VEK_CORE_SLOT_RESOURCE, "Resource");
    VEK_TEST_SLOT(IDynamicResource, VEK_CORE_SLOT_DYNAMIC_RESOURCE, "DynamicResource");
    VEK_TEST_SLOT(IResourcesCategory, VEK_CORE_SLOT_RESOURCES_CATEGORY, "ResourcesCategory");
    VEK_TEST_SLOT(IResourcesPack, VEK_CORE_SLOT_RESOURCES_PACK, "ResourcesPack");
    VEK_TEST_SLOT(IPluginModule, VEK_CORE_SLOT_PLUGIN_MODULE, "PluginModule");
    VEK_TEST_SLOT(IPluginModulesHandler, VEK_CORE_SLOT_PLUGIN_MODULES_HANDLER, "PluginModulesHandler");
    VEK_TEST_SLOT(ITransport, VEK_CORE_SLOT_TRANSPORT, "Transport");
    VEK_TEST_SLOT(IServerTransport, VEK_CORE_SLOT_SERVER_TRANSPORT, "ServerTransport");
    VEK_TEST_SLOT(IClientTransport, VEK_CORE_SLOT_CLIENT_TRANSPORT, "ClientTransport");
    VEK_TEST_SLOT(ICertificatesHandler, VEK_CORE_SLOT_CERTIFICATES_HANDLER, "CertificatesHandler");
    VEK_TEST_SLOT(IAgentDescription, VEK_CORE_SLOT_AGENT_DESCRIPTION, "AgentDescription");
    VEK_TEST_SLOT(ISerializer, VEK_CORE_SLOT_RAW_SERIALIZER, "RawSerializer");
    VEK_TEST_SLOT(IDeserializer, VEK_CORE_SLOT_RAW_DESERIALIZER, "RawDeserializer");
    VEK_TEST_SLOT(ISerializer, VEK_CORE_SLOT_VBF_SERIALIZER, "VbfSerializer");
    VEK_TEST_SLOT(IDeserializer, VEK_CORE_SLOT_VBF_DESERIALIZER, "VbfDeserializer");
    VEK_TEST_SLOT(ISerializer, VEK_CORE_SLOT_XML_SERIALIZER, "XmlSerializer");
    VEK_TEST_SLOT(IDeserializer, VEK_CORE_SLOT_XML_DESERIALIZER, "XmlDeserializer");
    VEK_TEST_SLOT(ISerializer, VEK_CORE_SLOT_JSON_SERIALIZER, "JsonSerializer");
    VEK_TEST_SLOT(IDeserializer, VEK_CORE_SLOT_JSON_DESERIALIZER, "JsonDeserializer");
#define VEK_TEST_HASH_MAP_SLOT(p_key, p_token, p_form, p_typeName, p_variableType)                   \
    VEK_TEST_SLOT(IHashMapOfObjects<p_key>, VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_##p_token, \
                  "HashMapOfObjects{" p_form "}");
    VEK_OBJECT_MAP_KEY_TABLE(VEK_TEST_HASH_MAP_SLOT)
#undef VEK_TEST_HASH_MAP_SLOT
#define VEK_TEST_HASH_MULTI_MAP_SLOT(p_key, p_token, p_form, p_typeName, p_variableType)          \
    VEK_TEST_SLOT(IHashMultiMapOfObjects<p_key>, VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_##p_token, \
                  "HashMultiMapOfObjects{" p_form "}");
    VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_TEST_HASH_MULTI_MAP_SLOT)
#undef VEK_TEST_HASH_MULTI_MAP_SLOT
#define VEK_TEST_TREE_NODE_HASH_MAP_SLOT(p_key, p_token, p_form, p_typeName, p_variableType)                 \
    VEK_TEST_SLOT(ITreeNodeHashMapOfObjects<p_key>, VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_##p_token, \
                  "TreeNodeHashMapOfObjects{" p_form "}");
    VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_TEST_TREE_NODE_HASH_MAP_SLOT)
#undef VEK_TEST_TREE_NODE_HASH_MAP_SLOT
#define VEK_TEST_TREE_NODE_HASH_MULTI_MAP_SLOT(p_key, p_token, p_form, p_typeName, p_variableType) \
    VEK_TEST_SLOT(ITreeNodeHashMultiMapOfObjects<p_key>,                                          \
                  VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_##p_token,                    \
                  "TreeNodeHashMultiMapOfObjects{" p_form "}");
    VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_TEST_TREE_NODE_HASH_MULTI_MAP_SLOT)
#undef VEK_TEST_TREE_NODE_HASH_MULTI_MAP_SLOT
#define VEK_TEST_SORTED_MAP_SLOT(p_key, p_token, p_form, p_typeName, p_variableType)                 \
    VEK_TEST_SLOT(ISortedMapOfObjects<p_key>, VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_##p_token, \
                  "SortedMapOfObjects{" p_form "}");
    VEK_OBJECT_MAP_KEY_TABLE(VEK_TEST_SORTED_MAP_SLOT)
#undef VEK_TEST_SORTED_MAP_SLOT
#define VEK_TEST_TREE_NODE_SORTED_MAP_SLOT(p_key, p_token, p_form, p_typeName, p_variableType)                   \
    VEK_TEST_SLOT(ITreeNodeSortedMapOfObjects<p_key>, VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_##p_token, \
                  "TreeNodeSortedMapOfObjects{" p_form "}");
    VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_TEST_TREE_NODE_SORTED_MAP_SLOT)
#undef VEK_TEST_TREE_NODE_SORTED_MAP_SLOT
#undef VEK_TEST_SLOT
    uint32_t filled = 0;
    for (uint32_t slot = 0; slot < VEK_CORE_SLOT_COUNT; ++slot) {
        if (setup->m_core->getEntry<CreateObjectFunction>(slot) != nullptr) {
            ++filled;
        }
    }
    EXPECT_EQ(filled, checked);
    EXPECT_FALSE(contains(setup.logText(), " core "));
}

TEST(CoreInitializeTest, ObjectsAreCreatedByNameByGUIDAndByInterface)
{
    CoreSetup setup(true);
    struct Case {
        const char* name;
        IObject* object;
    };
    const Case created[] = {
        {"by name", vek_createObjectFromName(String("Object"))},
        {"by GUID and type name", vek_createObjectFromGUIDAndTypeName(VEK_OBJECT_CLASS_GUID, String())},
        {"by interface", vek_createObject<IObject>()},
    };
    for (const Case& c : created) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.object, nullptr);
        EXPECT_NE(dynamic_cast<Object*>(c.object), nullptr);
        EXPECT_STREQ(c.object->getClassName().getData(), "Object");
        EXPECT_EQ(c.object->getReferenceCount(), 0u);
        EXPECT_EQ(c.object->getTopLevelInterface(), c.object);
        c.object->release();
    }
    EXPECT_EQ(vek_createObjectFromGUIDAndTypeName(VEK_OBJECT_CLASS_GUID, String("int32")), nullptr);
    EXPECT_EQ(vek_createObjectFromName(String("InputStream")), nullptr);
    EXPECT_EQ(vek_createObjectFromName(String("object")), nullptr);
}

// The identity table of the core classes the other tests use by name: what
// each answers besides itself and the object's GUID; the other rows' GUIDs it
// does not answer.
TEST(CoreInitializeTest, ClassesAnswerTheirIdentities)
{
    CoreSetup setup(true);
    const GUID_t* const dataFormat = &VEK_DATA_FORMAT_INFO_CLASS_GUID;
    const GUID_t* const compression = &VEK_COMPRESSION_INFO_CLASS_GUID;
    expectClassIdentities({
        {"MemoryStream", &VEK_MEMORY_STREAM_CLASS_GUID, "", {}},
        {"InputStreamMemory", &VEK_INPUT_STREAM_MEMORY_CLASS_GUID, "", {}},
        {"OutputStreamMemory", &VEK_OUTPUT_STREAM_MEMORY_CLASS_GUID, "", {}},
        {"IOStreamMemory", &VEK_IO_STREAM_MEMORY_CLASS_GUID, "", {}},
        {"Reader", &VEK_READER_CLASS_GUID, "", {}},
        {"BinaryReader", &VEK_BINARY_READER_CLASS_GUID, "", {&VEK_READER_CLASS_GUID}},
        {"Writer", &VEK_WRITER_CLASS_GUID, "", {}},
        {"BinaryWriter", &VEK_BINARY_WRITER_CLASS_GUID, "", {&VEK_WRITER_CLASS_GUID}},
        {"TextWriter", &VEK_TEXT_WRITER_CLASS_GUID, "", {&VEK_WRITER_CLASS_GUID}},
        {"DataFormatInfo", dataFormat, "", {}},
        {"NativeFormatInfo", &VEK_NATIVE_FORMAT_INFO_CLASS_GUID, "", {dataFormat}},
        {"CompressionInfo", compression, "", {dataFormat}},
        {"Lz4CompressionInfo", &VEK_LZ4_COMPRESSION_INFO_CLASS_GUID, "", {compression, dataFormat}},
        {"ZipCompressionInfo", &VEK_ZIP_COMPRESSION_INFO_CLASS_GUID, "", {compression, dataFormat}},
        {"CompressedObject", &VEK_COMPRESSED_OBJECT_CLASS_GUID, "", {}},
        {"Transport", &VEK_TRANSPORT_CLASS_GUID, "", {}},
        {"ServerTransport", &VEK_SERVER_TRANSPORT_CLASS_GUID, "", {&VEK_TRANSPORT_CLASS_GUID}},
        {"ClientTransport", &VEK_CLIENT_TRANSPORT_CLASS_GUID, "", {&VEK_TRANSPORT_CLASS_GUID}},
        {"CertificatesHandler", &VEK_CERTIFICATES_HANDLER_CLASS_GUID, "", {}},
    });
}

// Major and minor must match; the patch is not compared.
TEST(CoreInitializeTest, ChecksTheFrameworkVersionFirst)
{
    struct Case {
        uint64_t version;
        bool_t result;
        const char* text;
    };
    for (const Case& c : {Case{vek_makeVersion(1, 6, 7), 1, "1.6.7"}, Case{vek_makeVersion(1, 7, 0), 0, "1.7.0"},
                          Case{vek_makeVersion(2, 6, 0), 0, "2.6.0"}}) {
        SCOPED_TRACE(c.text);
        CoreSetup setup(false);
        setup->m_frameworkVersion = c.version;
        EXPECT_EQ(coreInitialize(setup.get()), c.result);
        const std::string line = std::string("Application framework version:") + c.text +
                                 " is incompatible with module framework version:1.6.0. "
                                 "Cannot initialize component module: core";
        EXPECT_EQ(contains(setup.logText(), line), c.result == 0);
        if (c.result == 0) {
            EXPECT_EQ(setup->m_commonState, 0);
            expectNothingRegistered(setup.get());
        }
    }
}

TEST(CoreInitializeTest, TheChainRunsTheInitialiserOnce)
{
    CoreSetup setup(false);
    EXPECT_EQ(setup->coreInitialize(), 0);  // not prepared
    setup->m_coreInitialize = &coreInitialize;
    EXPECT_EQ(setup->coreInitialize(), 1);
    EXPECT_EQ(setup->coreInitialize(), 1);
    EXPECT_EQ(countCoreDeinitializers(setup.get()), 1u);

    CoreSetup failing(false);
    failing->m_frameworkVersion = vek_makeVersion(1, 5, 0);
    failing->m_coreInitialize = &coreInitialize;
    EXPECT_EQ(failing->coreInitialize(), 0);
    EXPECT_EQ(failing->coreInitialize(), 0);
    EXPECT_EQ(failing->m_coreState, 2);
    EXPECT_EQ(countOf(failing.logText(), "is incompatible with module framework version"), 1u);
}

// The application data becomes process-wide before common is asked for, and
// nothing is registered when common fails.
TEST(CoreInitializeTest, StopsWhenCommonFails)
{
    ApplicationData* data = new ApplicationData(1, 0);
    data->setLogDirectory(String("/dev/null/"));
    data->m_commonState = 2;
    testing::internal::CaptureStdout();
    EXPECT_EQ(coreInitialize(data), 0);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(vek_getApplicationData(), data);
    EXPECT_TRUE(contains(output, "Unable to initialize component module dependency: common")) << output;
    expectNothingRegistered(data);
    vek_setApplicationData(nullptr);
}

TEST(CoreInitializeTest, WithoutApplicationData)
{
    ASSERT_EQ(vek_getApplicationData(), nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(coreInitialize(nullptr), 0);
    coreDeinitialize();
    registerCoreClasses();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(contains(output, "Application data is NULL, cannot initialize component module: core")) << output;
    EXPECT_TRUE(contains(output, "Application data is NULL, cannot deinitialize module: core")) << output;
    EXPECT_TRUE(contains(output, "Application data is NULL, cannot create object from name Object")) << output;
}

// Called directly a second time, every step runs again: the registries keep
// their first entries and the deinitialiser goes in front a second time.
TEST(CoreInitializeTest, ADirectSecondCallRepeatsTheSteps)
{
    CoreSetup setup(true);
    const uint64_t names = setup->m_objectAllocatorsByName.getSize();
    const uint64_t pairs = setup->m_objectAllocatorsByGUIDAndTypeName.getSize();
    EXPECT_EQ(coreInitialize(setup.get()), 1);
    EXPECT_EQ(setup->m_objectAllocatorsByName.getSize(), names);
    EXPECT_EQ(setup->m_objectAllocatorsByGUIDAndTypeName.getSize(), pairs);
    EXPECT_EQ(setup->m_fileExtensionSerializers.getSize(), 4u);
    EXPECT_EQ(countCoreDeinitializers(setup.get()), 2u);
    EXPECT_NE(setup->m_core->getEntry<CreateObjectFunction>(VEK_CORE_SLOT_OBJECT), nullptr);
}

TEST(CoreInitializeTest, DeinitialiserLeavesTheRegistrations)
{
    CoreSetup setup(true);
    const uint64_t names = setup->m_objectAllocatorsByName.getSize();
    coreDeinitialize();
    EXPECT_EQ(setup->m_objectAllocatorsByName.getSize(), names);
    EXPECT_EQ(setup->m_fileExtensionSerializers.getSize(), 4u);
    EXPECT_NE(setup->m_core->getEntry<CreateObjectFunction>(VEK_CORE_SLOT_OBJECT), nullptr);
    EXPECT_FALSE(contains(setup.logText(), "cannot deinitialize"));
}

TEST(CoreInitializeDeathTest, AMissingFactoryTableEndsTheProcess)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            [[maybe_unused]] static CoreFactoryTable* s_table = setup->m_core;  // kept reachable
            setup->m_core = nullptr;
            coreInitialize(setup.get());
        },
        testing::ExitedWithCode(1), "assert\\(p_appData->m_core != NULL\\)");
}

}  // namespace test_core_initialize
