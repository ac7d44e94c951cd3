// The XML text of an anchored rectangle: numbers, anchors by name and limits
// as attributes, the origin as a child element.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/geometry/vek_ext_rect.h"
#include "vek_core/serialization/vek_xml_deserializer.h"
#include "vek_core/serialization/vek_xml_serializer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_ext_rect_xml {

using namespace vek;
using vek_test::Owned;

namespace {

// Writes one anchored rectangle under the key "boundary", compares the XML with a fixed text
// character by character, and then reads that fixed text back into an equal rectangle.
class ExtRectXmlTest : public testing::Test {
protected:
    ExtRectXmlTest() : m_setup(true) {}

    vek_test::CoreSetup m_setup;
};

}  // namespace

TEST_F(ExtRectXmlTest, GoldenText)
{
    // The arguments after the inner rectangle are the anchors 2, 2, 3 and 128, which appear below
    // as CENTER, CENTER, RATIO and H_SEPARATOR_1, and then the limits for width and height. The
    // origin's 2 and 4 become CENTER and ABSOLUTE.
    const ExtRect<float> value(Rect<float>(-2.5f, 0, 640, 480), 2, 2, 3, 128, 16, 65536, 0.25f, 4096,
                               ExtVector2<float>(Vector2<float>(0.5f, -1.25f), 2, 4));
    Owned<XmlSerializer> serializer(new XmlSerializer());
    ASSERT_EQ(serializer->begin(), 1);
    bool_t flag = 0;
    ASSERT_EQ(serializer->beginWriteSingleVariable(String("boundary"), 0), 1);
    ASSERT_EQ(value.writeSerialized(serializer.get(), 0, flag), 1);
    serializer->endWriteSingleVariable();
    // Copied by length and before end(), so the comparison needs no closing zero and nothing done
    // later can change it.
    const std::string text(reinterpret_cast<const char*>(serializer->getData()), serializer->getDataSize());
    const std::string golden =
        "<boundary x=\"-2.5\" y=\"0\" width=\"640\" height=\"480\" xAnchor=\"CENTER\" yAnchor=\"CENTER\" "
        "widthAnchor=\"RATIO\" heightAnchor=\"H_SEPARATOR_1\" minWidth=\"16\" maxWidth=\"65536\" "
        "minHeight=\"0.25\" maxHeight=\"4096\">\n"
        "    <origin x=\"0.5\" y=\"-1.25\" xAnchor=\"CENTER\" yAnchor=\"ABSOLUTE\" />\n"
        "</boundary>";
    EXPECT_EQ(text, golden);
    EXPECT_EQ(serializer->end(), 1);

    // The names read back to the same codes.
    Owned<XmlDeserializer> deserializer(new XmlDeserializer());
    // Reads the fixed text rather than the serializer's output, so this half does not depend on
    // what was written above.
    ASSERT_EQ(deserializer->begin(reinterpret_cast<const uint8_t*>(golden.data()), golden.size()), 1);
    bool_t exists = 0;
    ASSERT_EQ(deserializer->beginReadSingleVariable(String("boundary"), exists), 1);
    ASSERT_EQ(exists, 1);
    ExtRect<float> read;
    EXPECT_EQ(read.readSerialized(deserializer.get()), 1);
    deserializer->endReadSingleVariable();
    EXPECT_EQ(deserializer->end(), 1);
    EXPECT_TRUE(read == value);
}

}  // namespace test_ext_rect_xml
