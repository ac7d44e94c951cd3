/*
 * Holds one table of the core module's classes, a row for each slot of the core factory table, and
 * walks it in two passes. A row carries two function pointers, one that registers its class and
 * one that writes the class's create function into a slot. registerCoreClasses calls the first of
 * each row, and fillCoreFactoryTable calls the second with the row's index as the slot number, so
 * the position of a row is what ties a class to its slot. coreInitialize runs the two passes in
 * that order, registration first.
 */
#include "vek_core/vek_core_factory_table.h"

#include "vek_common/object/vek_registries.h"
#include "vek_core/collections/vek_array_of_objects.h"
#include "vek_core/collections/vek_hash_map_of_objects.h"
#include "vek_core/collections/vek_hash_multi_map_of_objects.h"
#include "vek_core/collections/vek_list_of_objects.h"
#include "vek_core/collections/vek_sorted_map_of_objects.h"
#include "vek_core/collections/vek_tree_node_array_of_objects.h"
#include "vek_core/collections/vek_tree_node_hash_map_of_objects.h"
#include "vek_core/collections/vek_tree_node_hash_multi_map_of_objects.h"
#include "vek_core/collections/vek_tree_node_list_of_objects.h"
#include "vek_core/collections/vek_tree_node_sorted_map_of_objects.h"
#include "vek_core/config/vek_config_parser.h"
#include "vek_core/config/vek_settings_handler.h"
#include "vek_core/documents/vek_json_parser.h"
#include "vek_core/documents/vek_json_writer.h"
#include "vek_core/documents/vek_xml_parser.h"
#include "vek_core/documents/vek_xml_writer.h"
#include "vek_core/editor/vek_editor.h"
#include "vek_core/io/vek_binary_reader.h"
#include "vek_core/io/vek_binary_writer.h"
#include "vek_core/io/vek_file_stream.h"
#include "vek_core/io/vek_input_stream.h"
#include "vek_core/io/vek_input_stream_file.h"
#include "vek_core/io/vek_input_stream_memory.h"
#include "vek_core/io/vek_io_stream.h"
#include "vek_core/io/vek_io_stream_file.h"
#include "vek_core/io/vek_io_stream_join.h"
#include "vek_core/io/vek_io_stream_memory.h"
#include "vek_core/io/vek_memory_stream.h"
#include "vek_core/io/vek_output_stream.h"
#include "vek_core/io/vek_output_stream_file.h"
#include "vek_core/io/vek_output_stream_memory.h"
#include "vek_core/io/vek_reader.h"
#include "vek_core/io/vek_text_writer.h"
#include "vek_core/io/vek_writer.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/parsing/vek_lexer.h"
#include "vek_core/parsing/vek_text_parser.h"
#include "vek_core/plugins/vek_plugin_module.h"
#include "vek_core/plugins/vek_plugin_modules_handler.h"
#include "vek_core/resources/vek_dynamic_resource.h"
#include "vek_core/resources/vek_resource.h"
#include "vek_core/resources/vek_resources_category.h"
#include "vek_core/resources/vek_resources_pack.h"
#include "vek_core/serialization/vek_json_deserializer.h"
#include "vek_core/serialization/vek_json_serializer.h"
#include "vek_core/serialization/vek_raw_deserializer.h"
#include "vek_core/serialization/vek_raw_serializer.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"
#include "vek_core/serialization/vek_vbf_serializer.h"
#include "vek_core/serialization/vek_xml_deserializer.h"
#include "vek_core/serialization/vek_xml_serializer.h"
#include "vek_core/storage/vek_compressed_object.h"
#include "vek_core/storage/vek_compression_info.h"
#include "vek_core/storage/vek_data_format_info.h"
#include "vek_core/storage/vek_deferred_file_object.h"
#include "vek_core/storage/vek_lz4_compression_info.h"
#include "vek_core/storage/vek_native_format_info.h"
#include "vek_core/storage/vek_zip_compression_info.h"
#include "vek_core/transport/vek_agent_description.h"
#include "vek_core/transport/vek_certificates_handler.h"
#include "vek_core/transport/vek_client_transport.h"
#include "vek_core/transport/vek_server_transport.h"
#include "vek_core/transport/vek_transport.h"

namespace vek {

namespace {

// One row per slot, in slot order: how the class is registered and how its
// create function goes into the table.
struct CoreClassRow {
    // Takes no argument because the class is fixed when the row is compiled: the pointer is to
    // vek_addObjectAllocator instantiated for that one class. Null in a row without a class.
    void (*m_register)();
    void (*m_store)(CoreFactoryTable& p_table, uint32_t p_slot);
};

// Turns a class and its interface into a function whose signature no longer mentions either, so
// that the pointers for unrelated classes fit in one array. createCoreObject returns a new T as an
// I*, so a row compiles only if T can be built without arguments, is not abstract and converts
// implicitly to I. It runs while fillCoreFactoryTable holds the table's write lock and takes no
// lock itself.
template <typename T, typename I>
void storeCreateFunction(CoreFactoryTable& p_table, uint32_t p_slot)
{
    p_table.setEntry(p_slot, &createCoreObject<T, I>);
}

// Builds both pointers of a row from the same class name, so that the class registered and the
// class created cannot differ within a row. The preprocessor splits arguments at commas outside
// parentheses, angle brackets included, so a class with two template arguments could not be passed
// as it stands; HashMapOfObjects<int> has one and goes through whole.
#define VEK_CORE_CLASS(p_class, p_interface) \
    CoreClassRow { &vek_addObjectAllocator<p_class>, &storeCreateFunction<p_class, p_interface> }
// A row for a slot whose class is outside the build. It keeps the rows after it at their slot
// numbers, and its two nulls make both loops below pass over it.
#define VEK_CORE_NO_CLASS \
    CoreClassRow { nullptr, nullptr }

// The index of a row is its slot number, and the number at the end of each line only repeats it
// for the reader. A row added or removed in the middle shifts each class after it to another slot,
// and two swapped rows still compile. The map families do not share one key list: HashMapOfObjects
// and SortedMapOfObjects have a GUID_t row (21 and 66) and so 12 rows each, the other four
// families have 11, so a slot cannot be worked out from a fixed step between families. Rows 117 to
// 124 share ISerializer and IDeserializer, so only the slot tells the formats apart.
const CoreClassRow kCoreClasses[] = {
    VEK_CORE_CLASS(Object, IObject),  // 0
    VEK_CORE_CLASS(Editor, IEditor),  // 1 Editor
    VEK_CORE_CLASS(DeferredFileObject, IDeferredFileObject),  // 2 DeferredFileObject
    VEK_CORE_CLASS(DataFormatInfo, IDataFormatInfo),  // 3 DataFormatInfo
    VEK_CORE_CLASS(NativeFormatInfo, INativeFormatInfo),  // 4 NativeFormatInfo
    VEK_CORE_CLASS(CompressionInfo, ICompressionInfo),  // 5 CompressionInfo
    VEK_CORE_CLASS(Lz4CompressionInfo, ILz4CompressionInfo),  // 6 Lz4CompressionInfo
    VEK_CORE_CLASS(ZipCompressionInfo, IZipCompressionInfo),  // 7 ZipCompressionInfo
    VEK_CORE_CLASS(CompressedObject, ICompressedObject),  // 8 CompressedObject
    VEK_CORE_CLASS(ArrayOfObjects, IArrayOfObjects),  // 9 ArrayOfObjects
    VEK_CORE_CLASS(TreeNodeArrayOfObjects, ITreeNodeArrayOfObjects),  // 10 TreeNodeArrayOfObjects
    VEK_CORE_CLASS(ListOfObjects, IListOfObjects),  // 11 ListOfObjects
    VEK_CORE_CLASS(TreeNodeListOfObjects, ITreeNodeListOfObjects),  // 12 TreeNodeListOfObjects
    VEK_CORE_CLASS(HashMapOfObjects<int>, IHashMapOfObjects<int>),  // 13 HashMapOfObjects<int>
    VEK_CORE_CLASS(HashMapOfObjects<long>, IHashMapOfObjects<long>),  // 14 HashMapOfObjects<long>
    VEK_CORE_CLASS(HashMapOfObjects<unsigned int>, IHashMapOfObjects<unsigned int>),  // 15 HashMapOfObjects<unsigned int>
    VEK_CORE_CLASS(HashMapOfObjects<unsigned long>, IHashMapOfObjects<unsigned long>),  // 16 HashMapOfObjects<unsigned long>
    VEK_CORE_CLASS(HashMapOfObjects<float>, IHashMapOfObjects<float>),  // 17 HashMapOfObjects<float>
    VEK_CORE_CLASS(HashMapOfObjects<double>, IHashMapOfObjects<double>),  // 18 HashMapOfObjects<double>
    VEK_CORE_CLASS(HashMapOfObjects<String>, IHashMapOfObjects<String>),  // 19 HashMapOfObjects<String>
    VEK_CORE_CLASS(HashMapOfObjects<WrappedString>, IHashMapOfObjects<WrappedString>),  // 20 HashMapOfObjects<WrappedString>
    VEK_CORE_CLASS(HashMapOfObjects<GUID_t>, IHashMapOfObjects<GUID_t>),  // 21 HashMapOfObjects<GUID_t>
    VEK_CORE_CLASS(HashMapOfObjects<unsigned char*>, IHashMapOfObjects<unsigned char*>),  // 22 HashMapOfObjects<unsigned char*>
    VEK_CORE_CLASS(HashMapOfObjects<String*>, IHashMapOfObjects<String*>),  // 23 HashMapOfObjects<String*>
    VEK_CORE_CLASS(HashMapOfObjects<IObject*>, IHashMapOfObjects<IObject*>),  // 24 HashMapOfObjects<IObject*>
    VEK_CORE_CLASS(TreeNodeHashMapOfObjects<int>, ITreeNodeHashMapOfObjects<int>),  // 25 TreeNodeHashMapOfObjects<int>
    VEK_CORE_CLASS(TreeNodeHashMapOfObjects<long>, ITreeNodeHashMapOfObjects<long>),  // 26 TreeNodeHashMapOfObjects<long>
    VEK_CORE_CLASS(TreeNodeHashMapOfObjects<unsigned int>, ITreeNodeHashMapOfObjects<unsigned int>),  // 27 TreeNodeHashMapOfObjects<unsigned int>
    VEK_CORE_CLASS(TreeNodeHashMapOfObjects<unsigned long>, ITreeNodeHashMapOfObjects<unsigned long>),  // 28 TreeNodeHashMapOfObjects<unsigned long>
    VEK_CORE_CLASS(TreeNodeHashMapOfObjects<float>, ITreeNodeHashMapOfObjects<float>),  // 29 TreeNodeHashMapOfObjects<float>
    VEK_CORE_CLASS(TreeNodeHashMapOfObjects<double>, ITreeNodeHashMapOfObjects<double>),  // 30 TreeNodeHashMapOfObjects<double>
    VEK_CORE_CLASS(TreeNodeHashMapOfObjects<String>, ITreeNodeHashMapOfObjects<String>),  // 31 TreeNodeHashMapOfObjects<String>
    VEK_CORE_CLASS(TreeNodeHashMapOfObjects<WrappedString>, ITreeNodeHashMapOfObjects<WrappedString>),  // 32 TreeNodeHashMapOfObjects<WrappedString>
    VEK_CORE_CLASS(TreeNodeHashMapOfObjects<unsigned char*>, ITreeNodeHashMapOfObjects<unsigned char*>),  // 33 TreeNodeHashMapOfObjects<unsigned char*>
    VEK_CORE_CLASS(TreeNodeHashMapOfObjects<String*>, ITreeNodeHashMapOfObjects<String*>),  // 34 TreeNodeHashMapOfObjects<String*>
    VEK_CORE_CLASS(TreeNodeHashMapOfObjects<IObject*>, ITreeNodeHashMapOfObjects<IObject*>),  // 35 TreeNodeHashMapOfObjects<IObject*>
    VEK_CORE_CLASS(HashMultiMapOfObjects<int>, IHashMultiMapOfObjects<int>),  // 36 HashMultiMapOfObjects<int>
    VEK_CORE_CLASS(HashMultiMapOfObjects<long>, IHashMultiMapOfObjects<long>),  // 37 HashMultiMapOfObjects<long>
    VEK_CORE_CLASS(HashMultiMapOfObjects<unsigned int>, IHashMultiMapOfObjects<unsigned int>),  // 38 HashMultiMapOfObjects<unsigned int>
    VEK_CORE_CLASS(HashMultiMapOfObjects<unsigned long>, IHashMultiMapOfObjects<unsigned long>),  // 39 HashMultiMapOfObjects<unsigned long>
    VEK_CORE_CLASS(HashMultiMapOfObjects<float>, IHashMultiMapOfObjects<float>),  // 40 HashMultiMapOfObjects<float>
    VEK_CORE_CLASS(HashMultiMapOfObjects<double>, IHashMultiMapOfObjects<double>),  // 41 HashMultiMapOfObjects<double>
    VEK_CORE_CLASS(HashMultiMapOfObjects<String>, IHashMultiMapOfObjects<String>),  // 42 HashMultiMapOfObjects<String>
    VEK_CORE_CLASS(HashMultiMapOfObjects<WrappedString>, IHashMultiMapOfObjects<WrappedString>),  // 43 HashMultiMapOfObjects<WrappedString>
    VEK_CORE_CLASS(HashMultiMapOfObjects<unsigned char*>, IHashMultiMapOfObjects<unsigned char*>),  // 44 HashMultiMapOfObjects<unsigned char*>
    VEK_CORE_CLASS(HashMultiMapOfObjects<String*>, IHashMultiMapOfObjects<String*>),  // 45 HashMultiMapOfObjects<String*>
    VEK_CORE_CLASS(HashMultiMapOfObjects<IObject*>, IHashMultiMapOfObjects<IObject*>),  // 46 HashMultiMapOfObjects<IObject*>
    VEK_CORE_CLASS(TreeNodeHashMultiMapOfObjects<int>, ITreeNodeHashMultiMapOfObjects<int>),  // 47 TreeNodeHashMultiMapOfObjects<int>
    VEK_CORE_CLASS(TreeNodeHashMultiMapOfObjects<long>, ITreeNodeHashMultiMapOfObjects<long>),  // 48 TreeNodeHashMultiMapOfObjects<long>
    VEK_CORE_CLASS(TreeNodeHashMultiMapOfObjects<unsigned int>, ITreeNodeHashMultiMapOfObjects<unsigned int>),  // 49 TreeNodeHashMultiMapOfObjects<unsigned int>
    VEK_CORE_CLASS(TreeNodeHashMultiMapOfObjects<unsigned long>, ITreeNodeHashMultiMapOfObjects<unsigned long>),  // 50 TreeNodeHashMultiMapOfObjects<unsigned long>
    VEK_CORE_CLASS(TreeNodeHashMultiMapOfObjects<float>, ITreeNodeHashMultiMapOfObjects<float>),  // 51 TreeNodeHashMultiMapOfObjects<float>
    VEK_CORE_CLASS(TreeNodeHashMultiMapOfObjects<double>, ITreeNodeHashMultiMapOfObjects<double>),  // 52 TreeNodeHashMultiMapOfObjects<double>
    VEK_CORE_CLASS(TreeNodeHashMultiMapOfObjects<String>, ITreeNodeHashMultiMapOfObjects<String>),  // 53 TreeNodeHashMultiMapOfObjects<String>
    VEK_CORE_CLASS(TreeNodeHashMultiMapOfObjects<WrappedString>, ITreeNodeHashMultiMapOfObjects<WrappedString>),  // 54 TreeNodeHashMultiMapOfObjects<WrappedString>
    VEK_CORE_CLASS(TreeNodeHashMultiMapOfObjects<unsigned char*>, ITreeNodeHashMultiMapOfObjects<unsigned char*>),  // 55 TreeNodeHashMultiMapOfObjects<unsigned char*>
    VEK_CORE_CLASS(TreeNodeHashMultiMapOfObjects<String*>, ITreeNodeHashMultiMapOfObjects<String*>),  // 56 TreeNodeHashMultiMapOfObjects<String*>
    VEK_CORE_CLASS(TreeNodeHashMultiMapOfObjects<IObject*>, ITreeNodeHashMultiMapOfObjects<IObject*>),  // 57 TreeNodeHashMultiMapOfObjects<IObject*>
    VEK_CORE_CLASS(SortedMapOfObjects<int>, ISortedMapOfObjects<int>),  // 58 SortedMapOfObjects<int>
    VEK_CORE_CLASS(SortedMapOfObjects<long>, ISortedMapOfObjects<long>),  // 59 SortedMapOfObjects<long>
    VEK_CORE_CLASS(SortedMapOfObjects<unsigned int>, ISortedMapOfObjects<unsigned int>),  // 60 SortedMapOfObjects<unsigned int>
    VEK_CORE_CLASS(SortedMapOfObjects<unsigned long>, ISortedMapOfObjects<unsigned long>),  // 61 SortedMapOfObjects<unsigned long>
    VEK_CORE_CLASS(SortedMapOfObjects<float>, ISortedMapOfObjects<float>),  // 62 SortedMapOfObjects<float>
    VEK_CORE_CLASS(SortedMapOfObjects<double>, ISortedMapOfObjects<double>),  // 63 SortedMapOfObjects<double>
    VEK_CORE_CLASS(SortedMapOfObjects<String>, ISortedMapOfObjects<String>),  // 64 SortedMapOfObjects<String>
    VEK_CORE_CLASS(SortedMapOfObjects<WrappedString>, ISortedMapOfObjects<WrappedString>),  // 65 SortedMapOfObjects<WrappedString>
    VEK_CORE_CLASS(SortedMapOfObjects<GUID_t>, ISortedMapOfObjects<GUID_t>),  // 66 SortedMapOfObjects<GUID_t>
    VEK_CORE_CLASS(SortedMapOfObjects<unsigned char*>, ISortedMapOfObjects<unsigned char*>),  // 67 SortedMapOfObjects<unsigned char*>
    VEK_CORE_CLASS(SortedMapOfObjects<String*>, ISortedMapOfObjects<String*>),  // 68 SortedMapOfObjects<String*>
    VEK_CORE_CLASS(SortedMapOfObjects<IObject*>, ISortedMapOfObjects<IObject*>),  // 69 SortedMapOfObjects<IObject*>
    VEK_CORE_CLASS(TreeNodeSortedMapOfObjects<int>, ITreeNodeSortedMapOfObjects<int>),  // 70 TreeNodeSortedMapOfObjects<int>
    VEK_CORE_CLASS(TreeNodeSortedMapOfObjects<long>, ITreeNodeSortedMapOfObjects<long>),  // 71 TreeNodeSortedMapOfObjects<long>
    VEK_CORE_CLASS(TreeNodeSortedMapOfObjects<unsigned int>, ITreeNodeSortedMapOfObjects<unsigned int>),  // 72 TreeNodeSortedMapOfObjects<unsigned int>
    VEK_CORE_CLASS(TreeNodeSortedMapOfObjects<unsigned long>, ITreeNodeSortedMapOfObjects<unsigned long>),  // 73 TreeNodeSortedMapOfObjects<unsigned long>
    VEK_CORE_CLASS(TreeNodeSortedMapOfObjects<float>, ITreeNodeSortedMapOfObjects<float>),  // 74 TreeNodeSortedMapOfObjects<float>
    VEK_CORE_CLASS(TreeNodeSortedMapOfObjects<double>, ITreeNodeSortedMapOfObjects<double>),  // 75 TreeNodeSortedMapOfObjects<double>
    VEK_CORE_CLASS(TreeNodeSortedMapOfObjects<String>, ITreeNodeSortedMapOfObjects<String>),  // 76 TreeNodeSortedMapOfObjects<String>
    VEK_CORE_CLASS(TreeNodeSortedMapOfObjects<WrappedString>, ITreeNodeSortedMapOfObjects<WrappedString>),  // 77 TreeNodeSortedMapOfObjects<WrappedString>
    VEK_CORE_CLASS(TreeNodeSortedMapOfObjects<unsigned char*>, ITreeNodeSortedMapOfObjects<unsigned char*>),  // 78 TreeNodeSortedMapOfObjects<unsigned char*>
    VEK_CORE_CLASS(TreeNodeSortedMapOfObjects<String*>, ITreeNodeSortedMapOfObjects<String*>),  // 79 TreeNodeSortedMapOfObjects<String*>
    VEK_CORE_CLASS(TreeNodeSortedMapOfObjects<IObject*>, ITreeNodeSortedMapOfObjects<IObject*>),  // 80 TreeNodeSortedMapOfObjects<IObject*>
    VEK_CORE_CLASS(Transport, ITransport),  // 81 Transport
    VEK_CORE_CLASS(ServerTransport, IServerTransport),  // 82 ServerTransport
    VEK_CORE_CLASS(ClientTransport, IClientTransport),  // 83 ClientTransport
    VEK_CORE_CLASS(CertificatesHandler, ICertificatesHandler),  // 84 CertificatesHandler
    VEK_CORE_CLASS(AgentDescription, IAgentDescription),  // 85 AgentDescription
    VEK_CORE_CLASS(InputStream, IInputStream),  // 86 InputStream
    VEK_CORE_CLASS(OutputStream, IOutputStream),  // 87 OutputStream
    VEK_CORE_CLASS(IOStream, IIOStream),  // 88 IOStream
    VEK_CORE_CLASS(IOStreamJoin, IIOStreamJoin),  // 89 IOStreamJoin
    VEK_CORE_CLASS(FileStream, IFileStream),  // 90 FileStream
    VEK_CORE_CLASS(InputStreamFile, IInputStreamFile),  // 91 InputStreamFile
    VEK_CORE_CLASS(OutputStreamFile, IOutputStreamFile),  // 92 OutputStreamFile
    VEK_CORE_CLASS(IOStreamFile, IIOStreamFile),  // 93 IOStreamFile
    VEK_CORE_CLASS(MemoryStream, IMemoryStream),  // 94 MemoryStream
    VEK_CORE_CLASS(InputStreamMemory, IInputStreamMemory),  // 95 InputStreamMemory
    VEK_CORE_CLASS(OutputStreamMemory, IOutputStreamMemory),  // 96 OutputStreamMemory
    VEK_CORE_CLASS(IOStreamMemory, IIOStreamMemory),  // 97 IOStreamMemory
    VEK_CORE_CLASS(Lexer, ILexer),  // 98 Lexer
    VEK_CORE_CLASS(Reader, IReader),  // 99 Reader
    VEK_CORE_CLASS(BinaryReader, IBinaryReader),  // 100 BinaryReader
    VEK_CORE_CLASS(TextParser, ITextParser),  // 101 TextParser
    VEK_CORE_CLASS(Writer, IWriter),  // 102 Writer
    VEK_CORE_CLASS(BinaryWriter, IBinaryWriter),  // 103 BinaryWriter
    VEK_CORE_CLASS(TextWriter, ITextWriter),  // 104 TextWriter
    VEK_CORE_CLASS(ConfigParser, IConfigParser),  // 105 ConfigParser
    VEK_CORE_CLASS(SettingsHandler, ISettingsHandler),  // 106 SettingsHandler
    VEK_CORE_CLASS(JsonParser, IJsonParser),  // 107 JsonParser
    VEK_CORE_CLASS(JsonWriter, IJsonWriter),  // 108 JsonWriter
    VEK_CORE_CLASS(XmlParser, IXmlParser),  // 109 XmlParser
    VEK_CORE_CLASS(XmlWriter, IXmlWriter),  // 110 XmlWriter
    VEK_CORE_CLASS(Resource, IResource),  // 111 Resource
    VEK_CORE_CLASS(DynamicResource, IDynamicResource),  // 112 DynamicResource
    VEK_CORE_CLASS(ResourcesCategory, IResourcesCategory),  // 113 ResourcesCategory
    VEK_CORE_CLASS(ResourcesPack, IResourcesPack),  // 114 ResourcesPack
    VEK_CORE_CLASS(PluginModule, IPluginModule),  // 115 PluginModule
    VEK_CORE_CLASS(PluginModulesHandler, IPluginModulesHandler),  // 116 PluginModulesHandler
    VEK_CORE_CLASS(JsonSerializer, ISerializer),  // 117 JsonSerializer
    VEK_CORE_CLASS(JsonDeserializer, IDeserializer),  // 118 JsonDeserializer
    VEK_CORE_CLASS(RawSerializer, ISerializer),  // 119 RawSerializer
    VEK_CORE_CLASS(RawDeserializer, IDeserializer),  // 120 RawDeserializer
    VEK_CORE_CLASS(VbfSerializer, ISerializer),  // 121 VbfSerializer
    VEK_CORE_CLASS(VbfDeserializer, IDeserializer),  // 122 VbfDeserializer
    VEK_CORE_CLASS(XmlSerializer, ISerializer),  // 123 XmlSerializer
    VEK_CORE_CLASS(XmlDeserializer, IDeserializer),  // 124 XmlDeserializer
};

#undef VEK_CORE_CLASS
#undef VEK_CORE_NO_CLASS

// The rows run from 0 to 124, so the slot count has to be 125 for this to compile. It also keeps
// the loop in fillCoreFactoryTable, which counts to VEK_CORE_SLOT_COUNT, inside the array. It
// compares numbers only: a new slot without a row is caught here, a row in the wrong place is not.
static_assert(sizeof(kCoreClasses) / sizeof(kCoreClasses[0]) == VEK_CORE_SLOT_COUNT, "one row per slot");

}  // namespace

// Takes no application data as a parameter, since the registrations go to the process-wide one.
// That one must therefore be set before this runs, which coreInitialize ensures by calling
// vek_startComponentModule first.
void registerCoreClasses()
{
    // Goes from slot 0 upwards, so if two core classes claimed the same name, the one with the
    // lower slot would be entered first and keep it. Reordering rows can thus change more than
    // slot numbers. The slot number itself is not needed for registration, hence the plain walk
    // over the rows.
    for (const CoreClassRow& row : kCoreClasses) {
        // A VEK_CORE_NO_CLASS row has a null here, and calling through it would be undefined
        // behaviour.
        if (row.m_register != nullptr) {
            // The call returns nothing, so the walk goes on to the next row whatever became of
            // this one, and the caller gets no count or status back.
            row.m_register();
        }
    }
}

// Stores addresses of functions and creates no object, so its cost is one setEntry call per class.
// It reads the same rows as registerCoreClasses but does not depend on the registry they fill:
// objects made through a slot come from createCoreObject directly, without a lookup by name or
// GUID.
void fillCoreFactoryTable(CoreFactoryTable& p_table)
{
    // Taken once around the whole loop rather than once per entry, so that a thread reading under
    // the same lock finds the core entries either all still to come or all stored, not a part of
    // them. The lock is taken and released by explicit calls, so a return added between here and
    // the unlock would have to release it first.
    p_table.m_lock.writeLock();
    // Counts slots instead of walking the rows as registerCoreClasses does, because the number is
    // needed twice: to pick the row and as the table position handed to m_store.
    for (uint32_t slot = 0; slot < VEK_CORE_SLOT_COUNT; ++slot) {
        // For a row without a class nothing is written, so its entry in the table stays what it
        // was before the call.
        if (kCoreClasses[slot].m_store != nullptr) {
            // At slot 81, for example, this runs storeCreateFunction<Transport, ITransport>, which
            // calls setEntry with 81 and the address of createCoreObject<Transport, ITransport>.
            // The table is passed along because the stored functions keep no state of their own.
            kCoreClasses[slot].m_store(p_table, slot);
        }
    }
    // From here on other threads can take the lock and find the core slots filled. Nothing after
    // this line touches the table.
    p_table.m_lock.unlock();
}

}  // namespace vek
