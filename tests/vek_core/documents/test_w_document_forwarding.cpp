/*
 * Runs one shared forwarding check over the JSON and XML parser and writer wrappers. Recording
 * doubles take the place of the core classes, and each family entry ties a wrapper to its
 * interface, its double, its factory slot and the name of its reserved accessor. checkFamilies
 * then does the work for the whole list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/documents/vek_w_json_parser.h"
#include "vek_common/documents/vek_w_json_writer.h"
#include "vek_common/documents/vek_w_xml_parser.h"
#include "vek_common/documents/vek_w_xml_writer.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_families.h"
#include "vek_core/parsing/vek_test_recording_parsers.h"

namespace test_w_document_forwarding {

using namespace vek;
using namespace vek_test;

namespace {

// Each double extends the recording text parser or text writer and is given the operation list of
// its own interface on top.
VEK_TEST_RECORDING_DOUBLE(RecordingJsonParser, RecordingTextParser, IJsonParser, VEK_I_JSON_PARSER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingXmlParser, RecordingTextParser, IXmlParser, VEK_I_XML_PARSER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingJsonWriter, RecordingTextWriter, IJsonWriter, VEK_I_JSON_WRITER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingXmlWriter, RecordingTextWriter, IXmlWriter, VEK_I_XML_WRITER_OPERATIONS)

}  // namespace

// Every operation of every wrapper of the area reaches the implementation
// with the caller's arguments and hands its result back as it came; each
// step member reaches the part through its own interface's accessor.
TEST(DocumentsWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    // The slot and the accessor name must belong to the same interface as the types beside them. A
    // further wrapper needs both a double and an entry here to be covered.
    checkFamilies({
        family<WJsonParser, IJsonParser, RecordingJsonParser>("WJsonParser", VEK_CORE_SLOT_JSON_PARSER,
                                                              "getJsonParserReserved"),
        family<WXmlParser, IXmlParser, RecordingXmlParser>("WXmlParser", VEK_CORE_SLOT_XML_PARSER,
                                                           "getXmlParserReserved"),
        family<WJsonWriter, IJsonWriter, RecordingJsonWriter>("WJsonWriter", VEK_CORE_SLOT_JSON_WRITER,
                                                              "getJsonWriterReserved"),
        family<WXmlWriter, IXmlWriter, RecordingXmlWriter>("WXmlWriter", VEK_CORE_SLOT_XML_WRITER,
                                                           "getXmlWriterReserved"),
    });
}

}  // namespace test_w_document_forwarding
