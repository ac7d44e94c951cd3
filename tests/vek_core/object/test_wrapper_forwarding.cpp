#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/collections/vek_w_array_of_objects.h"
#include "vek_common/collections/vek_w_hash_map_of_objects.h"
#include "vek_common/collections/vek_w_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_w_list_of_objects.h"
#include "vek_common/collections/vek_w_sorted_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_array_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_hash_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_list_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_sorted_map_of_objects.h"
#include "vek_common/config/vek_w_config_parser.h"
#include "vek_common/config/vek_w_settings_handler.h"
#include "vek_common/documents/vek_w_json_parser.h"
#include "vek_common/documents/vek_w_json_writer.h"
#include "vek_common/documents/vek_w_xml_parser.h"
#include "vek_common/documents/vek_w_xml_writer.h"
#include "vek_common/editor/vek_w_editor.h"
#include "vek_common/io/vek_w_binary_reader.h"
#include "vek_common/io/vek_w_binary_writer.h"
#include "vek_common/io/vek_w_file_stream.h"
#include "vek_common/io/vek_w_input_stream_file.h"
#include "vek_common/io/vek_w_input_stream_memory.h"
#include "vek_common/io/vek_w_io_stream_file.h"
#include "vek_common/io/vek_w_io_stream_join.h"
#include "vek_common/io/vek_w_io_stream_memory.h"
#include "vek_common/io/vek_w_memory_stream.h"
#include "vek_common/io/vek_w_output_stream_file.h"
#include "vek_common/io/vek_w_output_stream_memory.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/parsing/vek_w_lexer.h"
#include "vek_common/plugins/vek_w_plugin_module.h"
#include "vek_common/plugins/vek_w_plugin_modules_handler.h"
#include "vek_common/resources/vek_w_dynamic_resource.h"
#include "vek_common/resources/vek_w_resources_category.h"
#include "vek_common/resources/vek_w_resources_pack.h"
#include "vek_common/storage/vek_w_compressed_object.h"
#include "vek_common/storage/vek_w_deferred_file_object.h"
#include "vek_common/storage/vek_w_lz4_compression_info.h"
#include "vek_common/storage/vek_w_native_format_info.h"
#include "vek_common/storage/vek_w_zip_compression_info.h"
#include "vek_common/transport/vek_w_agent_description.h"
#include "vek_common/transport/vek_w_certificates_handler.h"
#include "vek_common/transport/vek_w_client_transport.h"
#include "vek_common/transport/vek_w_server_transport.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/parsing/vek_literal_type_descriptor.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_wrapper_forwarding {

using namespace vek;
using namespace vek_test;

namespace {

VEK_TEST_RECORDING_DOUBLE(RecordingDataFormatInfo, RecordingObject, IDataFormatInfo, VEK_I_DATA_FORMAT_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingNativeFormatInfo, RecordingDataFormatInfo, INativeFormatInfo,
                          VEK_I_NATIVE_FORMAT_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingResource, RecordingObject, IResource, VEK_I_RESOURCE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDynamicResource, RecordingResource, IDynamicResource,
                          VEK_I_DYNAMIC_RESOURCE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingResourcesCategory, RecordingObject, IResourcesCategory,
                          VEK_I_RESOURCES_CATEGORY_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingResourcesPack, RecordingObject, IResourcesPack, VEK_I_RESOURCES_PACK_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTransport, RecordingObject, ITransport, VEK_I_TRANSPORT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingServerTransport, RecordingTransport, IServerTransport,
                          VEK_I_SERVER_TRANSPORT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingClientTransport, RecordingTransport, IClientTransport,
                          VEK_I_CLIENT_TRANSPORT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingCertificatesHandler, RecordingObject, ICertificatesHandler,
                          VEK_I_CERTIFICATES_HANDLER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingAgentDescription, RecordingObject, IAgentDescription,
                          VEK_I_AGENT_DESCRIPTION_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingFileStream, RecordingObject, IFileStream, VEK_I_FILE_STREAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingMemoryStream, RecordingObject, IMemoryStream, VEK_I_MEMORY_STREAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingInputStream, RecordingObject, IInputStream, VEK_I_INPUT_STREAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingInputStreamFile, RecordingInputStream, IInputStreamFile,
                          VEK_I_INPUT_STREAM_FILE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingInputStreamMemory, RecordingInputStream, IInputStreamMemory,
                          VEK_I_INPUT_STREAM_MEMORY_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingOutputStream, RecordingObject, IOutputStream, VEK_I_OUTPUT_STREAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingOutputStreamFile, RecordingOutputStream, IOutputStreamFile,
                          VEK_I_OUTPUT_STREAM_FILE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingOutputStreamMemory, RecordingOutputStream, IOutputStreamMemory,
                          VEK_I_OUTPUT_STREAM_MEMORY_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingIOStream, RecordingObject, IIOStream, VEK_I_IO_STREAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingIOStreamFile, RecordingIOStream, IIOStreamFile, VEK_I_IO_STREAM_FILE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingIOStreamMemory, RecordingIOStream, IIOStreamMemory,
                          VEK_I_IO_STREAM_MEMORY_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingIOStreamJoin, RecordingIOStream, IIOStreamJoin, VEK_I_IO_STREAM_JOIN_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingCompressionInfo, RecordingDataFormatInfo, ICompressionInfo,
                          VEK_I_COMPRESSION_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingLz4CompressionInfo, RecordingCompressionInfo, ILz4CompressionInfo,
                          VEK_I_LZ4_COMPRESSION_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingZipCompressionInfo, RecordingCompressionInfo, IZipCompressionInfo,
                          VEK_I_ZIP_COMPRESSION_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDeferredFileObject, RecordingObject, IDeferredFileObject,
                          VEK_I_DEFERRED_FILE_OBJECT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingCompressedObject, RecordingObject, ICompressedObject,
                          VEK_I_COMPRESSED_OBJECT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingEditor, RecordingObject, IEditor, VEK_I_EDITOR_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingPluginModule, RecordingObject, IPluginModule, VEK_I_PLUGIN_MODULE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingPluginModulesHandler, RecordingObject, IPluginModulesHandler,
                          VEK_I_PLUGIN_MODULES_HANDLER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingLexer, RecordingObject, ILexer, VEK_I_LEXER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingReader, RecordingObject, IReader, VEK_I_READER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingBinaryReader, RecordingReader, IBinaryReader, VEK_I_BINARY_READER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTextParser, RecordingReader, ITextParser, VEK_I_TEXT_PARSER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingConfigParser, RecordingTextParser, IConfigParser, VEK_I_CONFIG_PARSER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingJsonParser, RecordingTextParser, IJsonParser, VEK_I_JSON_PARSER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingXmlParser, RecordingTextParser, IXmlParser, VEK_I_XML_PARSER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingSettingsHandler, RecordingObject, ISettingsHandler,
                          VEK_I_SETTINGS_HANDLER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingWriter, RecordingObject, IWriter, VEK_I_WRITER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingBinaryWriter, RecordingWriter, IBinaryWriter, VEK_I_BINARY_WRITER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTextWriter, RecordingWriter, ITextWriter, VEK_I_TEXT_WRITER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingJsonWriter, RecordingTextWriter, IJsonWriter, VEK_I_JSON_WRITER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingXmlWriter, RecordingTextWriter, IXmlWriter, VEK_I_XML_WRITER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingArrayOfObjects, RecordingObject, IArrayOfObjects, VEK_I_ARRAY_OF_OBJECTS_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingListOfObjects, RecordingObject, IListOfObjects, VEK_I_LIST_OF_OBJECTS_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTreeNodeArrayOfObjects, RecordingObject, ITreeNodeArrayOfObjects,
                          VEK_I_TREE_NODE_ARRAY_OF_OBJECTS_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTreeNodeListOfObjects, RecordingObject, ITreeNodeListOfObjects,
                          VEK_I_TREE_NODE_LIST_OF_OBJECTS_OPERATIONS)

// The parts of the keyed maps with steps of their own.
template <typename K>
class RecordingHashMapPart : public RecordingContainerPart<HashMapOfObjectsReserved<K>> {
public:
    void addChangeSignal(ObjectChangeSignal* p_signal) override
    {
        forwardedCalls().push_back("part.addChangeSignal(" + addressText(p_signal) + ")");
    }
    void removeChangeSignal(ObjectChangeSignal* p_signal) override
    {
        forwardedCalls().push_back("part.removeChangeSignal(" + addressText(p_signal) + ")");
    }
};

template <typename K>
class RecordingTreeNodeSortedMapPart : public RecordingContainerPart<TreeNodeSortedMapOfObjectsReserved<K>> {
public:
    bool_t insert(const K& p_key, ITreeNodeSortedMapOfObjects<K>* p_node) override
    {
        forwardedCalls().push_back("part.insert(" + addressText(&p_key) + "," + addressText(p_node) + ")");
        return 2;
    }
};

}  // namespace

}  // namespace test_wrapper_forwarding

template <typename K>
struct vek_test::RecordingPartOf<vek::HashMapOfObjectsReserved<K>> {
    typedef test_wrapper_forwarding::RecordingHashMapPart<K> Type;
};

template <typename K>
struct vek_test::RecordingPartOf<vek::TreeNodeSortedMapOfObjectsReserved<K>> {
    typedef test_wrapper_forwarding::RecordingTreeNodeSortedMapPart<K> Type;
};

namespace test_wrapper_forwarding {

namespace {

#define VEK_TEST_MAP_ITERATORS                                \
    typedef typename Interface::iterator iterator;            \
    typedef typename Interface::const_iterator const_iterator;

VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingHashMapOfObjects, IHashMapOfObjects, VEK_I_HASH_MAP_OF_OBJECTS_OPERATIONS,
                                   VEK_TEST_MAP_ITERATORS)
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingHashMultiMapOfObjects, IHashMultiMapOfObjects,
                                   VEK_I_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS, VEK_TEST_MAP_ITERATORS)
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingSortedMapOfObjects, ISortedMapOfObjects,
                                   VEK_I_SORTED_MAP_OF_OBJECTS_OPERATIONS, VEK_TEST_MAP_ITERATORS)
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingTreeNodeHashMapOfObjects, ITreeNodeHashMapOfObjects,
                                   VEK_I_TREE_NODE_HASH_MAP_OF_OBJECTS_OPERATIONS, )
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingTreeNodeHashMultiMapOfObjects, ITreeNodeHashMultiMapOfObjects,
                                   VEK_I_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS, )
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingTreeNodeSortedMapOfObjects, ITreeNodeSortedMapOfObjects,
                                   VEK_I_TREE_NODE_SORTED_MAP_OF_OBJECTS_OPERATIONS, )

// The tree-node list wrapper is built only as the base of other classes.
class TreeNodeListWrapper : public WTreeNodeListOfObjects {
public:
    TreeNodeListWrapper() {}
};

// A factory slot's creator: it returns the slot's interface.
template <class D, class I>
I* createDouble()
{
    return new D();
}

// The log lines of a step member that reaches its part through p_accessor.
std::vector<std::string> stepCalls(const std::string& p_accessor, const std::string& p_step)
{
    return {p_accessor + " ()", "part." + p_step};
}

// The key type of a tree-node sorted map wrapper, whose insertion step is a
// member too; void for other wrappers.
template <class W>
struct TreeNodeSortedMapKey {
    typedef void Type;
};
template <typename K>
struct TreeNodeSortedMapKey<WTreeNodeSortedMapOfObjects<K>> {
    typedef K Type;
};

// Runs every step member W has and checks that each asks the implementation
// for the part through p_accessor and runs the matching step with its
// arguments unchanged: the source's implementation, not the source wrapper.
template <class W>
void checkSteps(W* p_wrapper, W* p_source, const std::string& p_accessor)
{
    if constexpr (requires { p_wrapper->init_Backwards(); }) {
        forwardedCalls().clear();
        p_wrapper->init_Backwards();
        EXPECT_EQ(forwardedCalls(), stepCalls(p_accessor, "init_This"));
        forwardedCalls().clear();
        p_wrapper->release_Backwards();
        EXPECT_EQ(forwardedCalls(), stepCalls(p_accessor, "release_This"));
    }
    if constexpr (requires(const IObject* p_implementation) { p_wrapper->copy_Backwards(p_implementation); }) {
        // The reading and writing wrappers are handed the source implementation.
        forwardedCalls().clear();
        p_wrapper->copy_Backwards(static_cast<const IObject*>(p_source->m_interfaceObject));
        EXPECT_EQ(forwardedCalls(),
                  stepCalls(p_accessor, "copy_This(" + addressText(p_source->m_interfaceObject) + ")"));
    } else if constexpr (requires { p_wrapper->copy_Backwards(p_source); }) {
        forwardedCalls().clear();
        p_wrapper->copy_Backwards(p_source);
        EXPECT_EQ(forwardedCalls(),
                  stepCalls(p_accessor, "copy_This(" + addressText(p_source->m_interfaceObject) + ")"));
    }
    if constexpr (requires { p_wrapper->copy_Backwards(p_source, bool_t(2)); }) {
        forwardedCalls().clear();
        p_wrapper->copy_Backwards(p_source, 2);
        EXPECT_EQ(forwardedCalls(),
                  stepCalls(p_accessor, "copy_This(" + addressText(p_source->m_interfaceObject) + ",2)"));
    }
    if constexpr (requires { p_wrapper->readSerialized_Backwards(nullptr); }) {
        IDeserializer* deserializer = cannedValue<IDeserializer*>(1);
        forwardedCalls().clear();
        EXPECT_EQ(p_wrapper->readSerialized_Backwards(deserializer), 2);
        EXPECT_EQ(forwardedCalls(), stepCalls(p_accessor, "readSerialized_This(" + addressText(deserializer) + ")"));
    }
    if constexpr (requires(bool_t& p_flag) { p_wrapper->writeSerialized_Backwards(nullptr, 0, 0, p_flag); }) {
        ISerializer* serializer = cannedValue<ISerializer*>(2);
        bool_t hasObjectMembers = 0;
        forwardedCalls().clear();
        EXPECT_EQ(p_wrapper->writeSerialized_Backwards(serializer, 2, 0xFF, hasObjectMembers), 3);
        EXPECT_EQ(forwardedCalls(),
                  stepCalls(p_accessor, "writeSerialized_This(" + addressText(serializer) + ",2,255," +
                                            addressText(&hasObjectMembers) + ")"));
    }
    if constexpr (!std::is_void_v<typename TreeNodeSortedMapKey<W>::Type>) {
        typedef typename TreeNodeSortedMapKey<W>::Type K;
        const K key = cannedValue<K>(3);
        ITreeNodeSortedMapOfObjects<K>* node = p_source;
        forwardedCalls().clear();
        EXPECT_EQ(p_wrapper->insert_Backwards(key, node), 2);
        EXPECT_EQ(forwardedCalls(),
                  stepCalls(p_accessor, "insert(" + addressText(&key) + "," + addressText(node) + ")"));
    }
    if constexpr (requires(bool_t& p_flag) { p_wrapper->writeSerialized_Backwards(nullptr, 0, 0, p_flag, 0); }) {
        ISerializer* serializer = cannedValue<ISerializer*>(2);
        bool_t hasObjectMembers = 0;
        forwardedCalls().clear();
        EXPECT_EQ(p_wrapper->writeSerialized_Backwards(serializer, 2, 0xFF, hasObjectMembers, 2), 3);
        EXPECT_EQ(forwardedCalls(),
                  stepCalls(p_accessor, "writeSerialized_This(" + addressText(serializer) + ",2,255," +
                                            addressText(&hasObjectMembers) + ",2)"));
    }
}

// One wrapper class over a recording double put into its factory slot.
struct WrapperFamily {
    const char* m_name;
    uint32_t m_slot;
    std::function<void(CoreSetup&, const WrapperFamily&)> m_check;
};

// Attaches a W (and a second one as a copy source) to doubles, checks the
// wrapper's bookkeeping, every forwarded operation and the step members.
template <class W, class I, class D>
void checkWrapper(CoreSetup& p_setup, const WrapperFamily& p_family, const std::string& p_accessor)
{
    typedef I* (*Create)();
    Create saved = p_setup->m_core->getEntry<Create>(p_family.m_slot);
    p_setup->m_core->setEntry(p_family.m_slot, &createDouble<D, I>);

    W* wrapper = new W();
    W* source = new W();
    EXPECT_EQ(wrapper->m_interfaceObject, nullptr);
    forwardedCalls().clear();
    wrapper->initObjectInterface();
    source->initObjectInterface();
    IObject* implementation = wrapper->m_interfaceObject;
    ASSERT_NE(implementation, nullptr);
    IObject* wrapperObject = wrapper;
    IObject* sourceObject = source;
    const std::vector<std::string> attached = {
        "setTopLevelInterface (" + hexOfBytes(&wrapperObject, sizeof wrapperObject) + ")",
        "setTopLevelInterface (" + hexOfBytes(&sourceObject, sizeof sourceObject) + ")"};
    EXPECT_EQ(forwardedCalls(), attached);
    forwardedCalls().clear();
    wrapper->initObjectInterface();
    EXPECT_EQ(wrapper->m_interfaceObject, implementation);
    EXPECT_TRUE(forwardedCalls().empty());

    std::vector<ForwardingCase> cases;
    D::collectCases(cases);
    for (const ForwardingCase& forwardingCase : cases) {
        SCOPED_TRACE(std::string(p_family.m_name) + "::" + forwardingCase.m_name);
        forwardingCase.m_call(wrapper);
    }
    checkSteps<W>(wrapper, source, p_accessor);

    // The implementation's count is not the wrapper's.
    implementation->addRef();
    EXPECT_EQ(wrapper->getReferenceCount(), 0u);
    implementation->release();
    delete source;
    delete wrapper;
    p_setup->m_core->setEntry(p_family.m_slot, saved);
}

// W over I in slot p_slot, attached to doubles D; its steps reach the part
// through p_accessor.
template <class W, class I, class D>
WrapperFamily family(const char* p_name, uint32_t p_slot, const char* p_accessor)
{
    return {p_name, p_slot, [p_accessor](CoreSetup& p_setup, const WrapperFamily& p_family) {
                checkWrapper<W, I, D>(p_setup, p_family, p_accessor);
            }};
}

const std::vector<WrapperFamily>& families()
{
    static const std::vector<WrapperFamily> s_families = {
        family<WObject, IObject, RecordingObject>("WObject", VEK_CORE_SLOT_OBJECT, ""),
        family<WDataFormatInfo, IDataFormatInfo, RecordingDataFormatInfo>(
            "WDataFormatInfo", VEK_CORE_SLOT_DATA_FORMAT_INFO, "getDataFormatInfoReserved"),
        family<WNativeFormatInfo, INativeFormatInfo, RecordingNativeFormatInfo>(
            "WNativeFormatInfo", VEK_CORE_SLOT_NATIVE_FORMAT_INFO, "getNativeFormatInfoReserved"),
        family<WResource, IResource, RecordingResource>("WResource", VEK_CORE_SLOT_RESOURCE, "getResourceReserved"),
        family<WDynamicResource, IDynamicResource, RecordingDynamicResource>(
            "WDynamicResource", VEK_CORE_SLOT_DYNAMIC_RESOURCE, "getDynamicResourceReserved"),
        family<WResourcesCategory, IResourcesCategory, RecordingResourcesCategory>(
            "WResourcesCategory", VEK_CORE_SLOT_RESOURCES_CATEGORY, "getResourcesCategoryReserved"),
        family<WResourcesPack, IResourcesPack, RecordingResourcesPack>(
            "WResourcesPack", VEK_CORE_SLOT_RESOURCES_PACK, "getResourcesPackReserved"),
        family<WTransport, ITransport, RecordingTransport>("WTransport", VEK_CORE_SLOT_TRANSPORT,
                                                           "getTransportReserved"),
        family<WServerTransport, IServerTransport, RecordingServerTransport>(
            "WServerTransport", VEK_CORE_SLOT_SERVER_TRANSPORT, "getServerTransportReserved"),
        family<WClientTransport, IClientTransport, RecordingClientTransport>(
            "WClientTransport", VEK_CORE_SLOT_CLIENT_TRANSPORT, "getClientTransportReserved"),
        family<WCertificatesHandler, ICertificatesHandler, RecordingCertificatesHandler>(
            "WCertificatesHandler", VEK_CORE_SLOT_CERTIFICATES_HANDLER, "getCertificatesHandlerReserved"),
        family<WAgentDescription, IAgentDescription, RecordingAgentDescription>(
            "WAgentDescription", VEK_CORE_SLOT_AGENT_DESCRIPTION, "getAgentDescriptionReserved"),
        family<WFileStream, IFileStream, RecordingFileStream>("WFileStream", VEK_CORE_SLOT_FILE_STREAM,
                                                              "getFileStreamReserved"),
        family<WMemoryStream, IMemoryStream, RecordingMemoryStream>("WMemoryStream", VEK_CORE_SLOT_MEMORY_STREAM,
                                                                    "getMemoryStreamReserved"),
        family<WInputStream, IInputStream, RecordingInputStream>("WInputStream", VEK_CORE_SLOT_INPUT_STREAM, ""),
        family<WInputStreamFile, IInputStreamFile, RecordingInputStreamFile>(
            "WInputStreamFile", VEK_CORE_SLOT_INPUT_STREAM_FILE, "getInputStreamFileReserved"),
        family<WInputStreamMemory, IInputStreamMemory, RecordingInputStreamMemory>(
            "WInputStreamMemory", VEK_CORE_SLOT_INPUT_STREAM_MEMORY, "getInputStreamMemoryReserved"),
        family<WOutputStream, IOutputStream, RecordingOutputStream>("WOutputStream", VEK_CORE_SLOT_OUTPUT_STREAM, ""),
        family<WOutputStreamFile, IOutputStreamFile, RecordingOutputStreamFile>(
            "WOutputStreamFile", VEK_CORE_SLOT_OUTPUT_STREAM_FILE, "getOutputStreamFileReserved"),
        family<WOutputStreamMemory, IOutputStreamMemory, RecordingOutputStreamMemory>(
            "WOutputStreamMemory", VEK_CORE_SLOT_OUTPUT_STREAM_MEMORY, "getOutputStreamMemoryReserved"),
        family<WIOStream, IIOStream, RecordingIOStream>("WIOStream", VEK_CORE_SLOT_IO_STREAM, "getIOStreamReserved"),
        family<WIOStreamFile, IIOStreamFile, RecordingIOStreamFile>("WIOStreamFile", VEK_CORE_SLOT_IO_STREAM_FILE,
                                                                    "getIOStreamFileReserved"),
        family<WIOStreamMemory, IIOStreamMemory, RecordingIOStreamMemory>(
            "WIOStreamMemory", VEK_CORE_SLOT_IO_STREAM_MEMORY, "getIOStreamMemoryReserved"),
        // The join has no part steps of its own: WIOStream's members reach IIOStream's.
        family<WIOStreamJoin, IIOStreamJoin, RecordingIOStreamJoin>("WIOStreamJoin", VEK_CORE_SLOT_IO_STREAM_JOIN,
                                                                    "getIOStreamReserved"),
        family<WCompressionInfo, ICompressionInfo, RecordingCompressionInfo>(
            "WCompressionInfo", VEK_CORE_SLOT_COMPRESSION_INFO, "getCompressionInfoReserved"),
        family<WLz4CompressionInfo, ILz4CompressionInfo, RecordingLz4CompressionInfo>(
            "WLz4CompressionInfo", VEK_CORE_SLOT_LZ4_COMPRESSION_INFO, "getLz4CompressionInfoReserved"),
        family<WZipCompressionInfo, IZipCompressionInfo, RecordingZipCompressionInfo>(
            "WZipCompressionInfo", VEK_CORE_SLOT_ZIP_COMPRESSION_INFO, "getZipCompressionInfoReserved"),
        family<WDeferredFileObject, IDeferredFileObject, RecordingDeferredFileObject>(
            "WDeferredFileObject", VEK_CORE_SLOT_DEFERRED_FILE_OBJECT, "getDeferredFileObjectReserved"),
        family<WCompressedObject, ICompressedObject, RecordingCompressedObject>(
            "WCompressedObject", VEK_CORE_SLOT_COMPRESSED_OBJECT, "getCompressedObjectReserved"),
        family<WEditor, IEditor, RecordingEditor>("WEditor", VEK_CORE_SLOT_EDITOR, "getEditorReserved"),
        family<WPluginModule, IPluginModule, RecordingPluginModule>("WPluginModule", VEK_CORE_SLOT_PLUGIN_MODULE,
                                                                    "getPluginModuleReserved"),
        family<WPluginModulesHandler, IPluginModulesHandler, RecordingPluginModulesHandler>(
            "WPluginModulesHandler", VEK_CORE_SLOT_PLUGIN_MODULES_HANDLER, "getPluginModulesHandlerReserved"),
        family<WLexer, ILexer, RecordingLexer>("WLexer", VEK_CORE_SLOT_LEXER, "getLexerReserved"),
        family<WReader, IReader, RecordingReader>("WReader", VEK_CORE_SLOT_READER, "getReaderReserved"),
        family<WBinaryReader, IBinaryReader, RecordingBinaryReader>("WBinaryReader", VEK_CORE_SLOT_BINARY_READER,
                                                                    "getBinaryReaderReserved"),
        family<WTextParser, ITextParser, RecordingTextParser>("WTextParser", VEK_CORE_SLOT_TEXT_PARSER,
                                                              "getTextParserReserved"),
        family<WConfigParser, IConfigParser, RecordingConfigParser>("WConfigParser", VEK_CORE_SLOT_CONFIG_PARSER,
                                                                    "getConfigParserReserved"),
        family<WJsonParser, IJsonParser, RecordingJsonParser>("WJsonParser", VEK_CORE_SLOT_JSON_PARSER,
                                                              "getJsonParserReserved"),
        family<WXmlParser, IXmlParser, RecordingXmlParser>("WXmlParser", VEK_CORE_SLOT_XML_PARSER,
                                                           "getXmlParserReserved"),
        family<WSettingsHandler, ISettingsHandler, RecordingSettingsHandler>(
            "WSettingsHandler", VEK_CORE_SLOT_SETTINGS_HANDLER, "getSettingsHandlerReserved"),
        family<WWriter, IWriter, RecordingWriter>("WWriter", VEK_CORE_SLOT_WRITER, "getWriterReserved"),
        family<WBinaryWriter, IBinaryWriter, RecordingBinaryWriter>("WBinaryWriter", VEK_CORE_SLOT_BINARY_WRITER,
                                                                    "getBinaryWriterReserved"),
        family<WTextWriter, ITextWriter, RecordingTextWriter>("WTextWriter", VEK_CORE_SLOT_TEXT_WRITER,
                                                              "getTextWriterReserved"),
        family<WJsonWriter, IJsonWriter, RecordingJsonWriter>("WJsonWriter", VEK_CORE_SLOT_JSON_WRITER,
                                                              "getJsonWriterReserved"),
        family<WXmlWriter, IXmlWriter, RecordingXmlWriter>("WXmlWriter", VEK_CORE_SLOT_XML_WRITER,
                                                           "getXmlWriterReserved"),
        family<WArrayOfObjects, IArrayOfObjects, RecordingArrayOfObjects>(
            "WArrayOfObjects", VEK_CORE_SLOT_ARRAY_OF_OBJECTS, "getReserved"),
        family<WListOfObjects, IListOfObjects, RecordingListOfObjects>("WListOfObjects",
                                                                       VEK_CORE_SLOT_LIST_OF_OBJECTS, "getReserved"),
        family<WTreeNodeArrayOfObjects, ITreeNodeArrayOfObjects, RecordingTreeNodeArrayOfObjects>(
            "WTreeNodeArrayOfObjects", VEK_CORE_SLOT_TREE_NODE_ARRAY_OF_OBJECTS, "getReserved"),
        family<TreeNodeListWrapper, ITreeNodeListOfObjects, RecordingTreeNodeListOfObjects>(
            "WTreeNodeListOfObjects", VEK_CORE_SLOT_TREE_NODE_LIST_OF_OBJECTS, "getReserved"),
        family<WHashMapOfObjects<int>, IHashMapOfObjects<int>, RecordingHashMapOfObjects<int>>(
            "WHashMapOfObjects<int>", VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_INT32, "getReserved"),
        family<WHashMapOfObjects<String>, IHashMapOfObjects<String>, RecordingHashMapOfObjects<String>>(
            "WHashMapOfObjects<String>", VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_STRING, "getReserved"),
        family<WHashMapOfObjects<IObject*>, IHashMapOfObjects<IObject*>, RecordingHashMapOfObjects<IObject*>>(
            "WHashMapOfObjects<IObject*>", VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_OBJECT_PTR, "getReserved"),
        family<WHashMultiMapOfObjects<double>, IHashMultiMapOfObjects<double>, RecordingHashMultiMapOfObjects<double>>(
            "WHashMultiMapOfObjects<double>", VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_DOUBLE, "getReserved"),
        family<WHashMultiMapOfObjects<String>, IHashMultiMapOfObjects<String>, RecordingHashMultiMapOfObjects<String>>(
            "WHashMultiMapOfObjects<String>", VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_STRING, "getReserved"),
        family<WSortedMapOfObjects<int>, ISortedMapOfObjects<int>, RecordingSortedMapOfObjects<int>>(
            "WSortedMapOfObjects<int>", VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_INT32, "getReserved"),
        family<WSortedMapOfObjects<WrappedString>, ISortedMapOfObjects<WrappedString>,
               RecordingSortedMapOfObjects<WrappedString>>(
            "WSortedMapOfObjects<WrappedString>", VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_WRAPPED_STRING, "getReserved"),
        family<WTreeNodeHashMapOfObjects<long>, ITreeNodeHashMapOfObjects<long>,
               RecordingTreeNodeHashMapOfObjects<long>>(
            "WTreeNodeHashMapOfObjects<long>", VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_INT64, "getReserved"),
        family<WTreeNodeHashMultiMapOfObjects<unsigned char*>, ITreeNodeHashMultiMapOfObjects<unsigned char*>,
               RecordingTreeNodeHashMultiMapOfObjects<unsigned char*>>(
            "WTreeNodeHashMultiMapOfObjects<unsigned char*>", VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_UINT8_PTR,
            "getReserved"),
        family<WTreeNodeSortedMapOfObjects<String*>, ITreeNodeSortedMapOfObjects<String*>,
               RecordingTreeNodeSortedMapOfObjects<String*>>(
            "WTreeNodeSortedMapOfObjects<String*>", VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_STRING_PTR,
            "getReserved"),
    };
    return s_families;
}

}  // namespace

// Every operation of every wrapper reaches the implementation with the
// caller's arguments (one-byte flags of 2, narrow extremes, the caller's own
// referenced objects) and hands its result back as it came; each step member
// reaches the part through its own interface's accessor.
TEST(WrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    CoreSetup setup(true);
    for (const WrapperFamily& family : families()) {
        SCOPED_TRACE(family.m_name);
        family.m_check(setup, family);
    }
}

}  // namespace test_wrapper_forwarding
