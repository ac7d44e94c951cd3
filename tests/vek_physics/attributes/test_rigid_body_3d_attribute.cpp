// The rigid-body attribute of both instances: defaults and identity, clear,
// copy and clone, the speed limit, the stored form in every encoding and the
// combine's name converter.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_physics/attributes/vek_rigid_body_3d_attribute.h"
#include "vek_physics/attributes/vek_test_physics_setup.h"
#include "vek_test_owned.h"

namespace test_rigid_body_3d_attribute {

using namespace vek;
using namespace vek_test;

namespace {

// Fills a rigid-body attribute with known values, sends it through clear, copy, clone, the speed
// limit or a save and load, and compares what comes out. newRigidBody, fillRigidBody, expectFilled
// and expectDefaults serve the float and double runs alike, and the last three have to agree with
// each other on every member. Further helpers pull single fields out of the XML, JSON and binary
// forms, so that the stored combine can be checked apart from the reader. The last tests call the
// combine's name converter directly, also from several threads, and check that a copy from null
// ends the process.
template <typename T>
IRigidBody3DAttribute<T>* newRigidBody()
{
    IRigidBody3DAttribute<T>* body = vek_createObject<IRigidBody3DAttribute<T>>();
    // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and so
    // cannot stand in a function that returns one. A failed creation is reported here and null
    // still goes back to the caller.
    EXPECT_NE(nullptr, body);
    return body;
}

// A value for every member, none of them a default.
template <typename T>
void fillRigidBody(IRigidBody3DAttribute<T>* p_body)
{
    // The fractions used here, such as 4.5, 0.125 and 8.25, are exact in binary, so expectFilled
    // can compare with EXPECT_EQ for float and double, even after a save and load. Both vectors
    // with a maximum are within it: (1, 2, 3) is about 3.74 long against 4.5, and (-1, 0.5, 7)
    // about 7.09 against 8.25.
    p_body->setLinearSpeed(Vector3<T>(1, 2, 3));
    p_body->setMaxLinearSpeed(T(4.5));
    p_body->setLinearAcceleration(Vector3<T>(-1, T(0.5), 7));
    p_body->setMaxLinearAcceleration(T(8.25));
    p_body->setAngularSpeed(Vector3<T>(T(0.125), 0, -2));
    p_body->setAngularAcceleration(Vector3<T>(3, -3, T(1.5)));
    p_body->setMass(80);
    p_body->setInfiniteMass(1);
    p_body->setImmovable(1);
    p_body->setRestitutionFactor(T(0.25));
    p_body->setRestitutionCombine(VEK_RESTITUTION_COMBINE_AVERAGE);
    p_body->setFrictionCoefficient(T(0.75));
    p_body->setAdditionalFriction(T(2.5));
    p_body->setXLock(1);
    p_body->setYLock(1);
    p_body->setZLock(1);
    p_body->setHLoop(1);
    p_body->setVLoop(1);
    p_body->setExclusionGroup(7);
}

// The counterpart of fillRigidBody, value for value: a member added or changed there needs the
// same change here, or copies and stored forms go unchecked for it.
template <typename T>
void expectFilled(IRigidBody3DAttribute<T>* p_body)
{
    EXPECT_EQ(Vector3<T>(1, 2, 3), p_body->getLinearSpeed());
    EXPECT_EQ(T(4.5), p_body->getMaxLinearSpeed());
    EXPECT_EQ(Vector3<T>(-1, T(0.5), 7), p_body->getLinearAcceleration());
    EXPECT_EQ(T(8.25), p_body->getMaxLinearAcceleration());
    EXPECT_EQ(Vector3<T>(T(0.125), 0, -2), p_body->getAngularSpeed());
    EXPECT_EQ(Vector3<T>(3, -3, T(1.5)), p_body->getAngularAcceleration());
    EXPECT_EQ(T(80), p_body->getMass());
    EXPECT_EQ(1, p_body->getInfiniteMass());
    EXPECT_EQ(1, p_body->getImmovable());
    EXPECT_EQ(T(0.25), p_body->getRestitutionFactor());
    EXPECT_EQ(VEK_RESTITUTION_COMBINE_AVERAGE, p_body->getRestitutionCombine());
    EXPECT_EQ(T(0.75), p_body->getFrictionCoefficient());
    EXPECT_EQ(T(2.5), p_body->getAdditionalFriction());
    EXPECT_EQ(1, p_body->getXLock());
    EXPECT_EQ(1, p_body->getYLock());
    EXPECT_EQ(1, p_body->getZLock());
    EXPECT_EQ(1, p_body->getHLoop());
    EXPECT_EQ(1, p_body->getVLoop());
    EXPECT_EQ(7u, p_body->getExclusionGroup());
}

// The state of a new attribute and of one after clear(). Not everything is zero: mass and
// restitution factor start at 1 and the combine at VEK_RESTITUTION_COMBINE_MAX.
template <typename T>
void expectDefaults(IRigidBody3DAttribute<T>* p_body)
{
    const Vector3<T> zero(0, 0, 0);
    EXPECT_EQ(zero, p_body->getLinearSpeed());
    EXPECT_EQ(T(0), p_body->getMaxLinearSpeed());
    EXPECT_EQ(zero, p_body->getLinearAcceleration());
    EXPECT_EQ(T(0), p_body->getMaxLinearAcceleration());
    EXPECT_EQ(zero, p_body->getAngularSpeed());
    EXPECT_EQ(zero, p_body->getAngularAcceleration());
    EXPECT_EQ(T(1), p_body->getMass());
    EXPECT_EQ(0, p_body->getInfiniteMass());
    EXPECT_EQ(0, p_body->getImmovable());
    EXPECT_EQ(T(1), p_body->getRestitutionFactor());
    EXPECT_EQ(VEK_RESTITUTION_COMBINE_MAX, p_body->getRestitutionCombine());
    EXPECT_EQ(T(0), p_body->getFrictionCoefficient());
    EXPECT_EQ(T(0), p_body->getAdditionalFriction());
    // The flags are joined with "|", so the result is 0 only when each of them is 0.
    EXPECT_EQ(0, p_body->getXLock() | p_body->getYLock() | p_body->getZLock());
    EXPECT_EQ(0, p_body->getHLoop() | p_body->getVLoop());
    EXPECT_EQ(0u, p_body->getExclusionGroup());
}

// googletest builds a new fixture for each test, so the setup is there before the body creates an
// attribute and outlives the body's Owned locals.
template <typename T>
class RigidBody3DAttributeTest : public testing::Test {
protected:
    PhysicsSetup m_setup;
};

typedef testing::Types<float, double> RigidBodyNumberTypes;
TYPED_TEST_SUITE(RigidBody3DAttributeTest, RigidBodyNumberTypes);

}  // namespace

TYPED_TEST(RigidBody3DAttributeTest, NewAttributeHasTheDefaultsAndItsNumberType)
{
    typedef TypeParam T;
    Owned<IRigidBody3DAttribute<T>> body(newRigidBody<T>());
    ASSERT_NE(nullptr, body.get());
    expectDefaults(body.get());
    // A new attribute counts no references, and holding it in Owned adds none.
    EXPECT_EQ(0u, body->getReferenceCount());
    // The size tells the two instances apart, 4 bytes for float and 8 for double, and so picks the
    // type constant the attribute has to report.
    const bool isFloat = sizeof(T) == sizeof(float);
    EXPECT_EQ(isFloat ? VEK_VARIABLE_FLOAT : VEK_VARIABLE_DOUBLE, body->getTypeVariableType());
    EXPECT_EQ(sizeof(T), body->getTypeSize());
}

// Clear gives the vectors zero and the scalars their defaults.
TYPED_TEST(RigidBody3DAttributeTest, ClearAfterChangesRestoresTheDefaults)
{
    typedef TypeParam T;
    Owned<IRigidBody3DAttribute<T>> body(newRigidBody<T>());
    fillRigidBody(body.get());
    body->clear();
    expectDefaults(body.get());
}

// A copy and a clone take all 19 members and the object base.
TYPED_TEST(RigidBody3DAttributeTest, CopyAndCloneTakeEveryMember)
{
    typedef TypeParam T;
    Owned<IRigidBody3DAttribute<T>> source(newRigidBody<T>());
    fillRigidBody(source.get());
    // Read before copying, so that the copy and the clone are compared with the identity the
    // source had at that time.
    const GUID_t guid = source->getGUID();
    Owned<IRigidBody3DAttribute<T>> copy(newRigidBody<T>());
    // 3 is neither the default mass 1 nor the source's 80, so the copy must overwrite a value that
    // was set and not just fill in a fresh object.
    copy->setMass(3);
    copy->copyFromSameClass(source.get());
    expectFilled(copy.get());
    EXPECT_EQ(guid, copy->getGUID());
    Owned<IRigidBody3DAttribute<T>> clone(dynamic_cast<IRigidBody3DAttribute<T>*>(source->clone()));
    ASSERT_NE(nullptr, clone.get());
    expectFilled(clone.get());
    EXPECT_EQ(guid, clone->getGUID());
}

// A maximum above 0 shortens a longer vector to it in the same direction;
// equal lengths, maxima of 0 or below and the angular members stay.
TYPED_TEST(RigidBody3DAttributeTest, LimitShortensTheLinearSpeedAndAccelerationIndependently)
{
    typedef TypeParam T;
    // One row of the table: the four inputs of the limit and the two vectors expected after it.
    // The name goes into the failure trace.
    struct Case {
        const char* m_name;
        Vector3<T> m_speed;
        T m_maxSpeed;
        Vector3<T> m_acceleration;
        T m_maxAcceleration;
        Vector3<T> m_expectedSpeed;
        Vector3<T> m_expectedAcceleration;
    };
    // The factor for the first row: (3, 4, 12) is 13 long because 9 + 16 + 144 = 169, so a maximum
    // of 5 scales each component by 5/13, and x becomes about 1.154.
    const T fifth = T(5) / T(13);
    // The rows separate the two limits. In "acceleration alone" the speed (30, 40, 0) has maximum
    // 0 and stays, while (0, 6, 8), 10 long, is halved to the maximum 5. In "both" the factors
    // differ, 2/10 for the speed and 5/10 for the acceleration, so a factor shared between the
    // vectors would show.
    const Case cases[] = {
        {"longer speed", {3, 4, 12}, 5, {0, 0, 0}, 0, {3 * fifth, 4 * fifth, 12 * fifth}, {0, 0, 0}},
        {"speed exactly at the maximum", {3, 4, 0}, 5, {0, 0, 0}, 0, {3, 4, 0}, {0, 0, 0}},
        {"maximum 0", {300, 400, 0}, 0, {0, 0, 0}, 0, {300, 400, 0}, {0, 0, 0}},
        {"negative maximum", {300, 400, 0}, -5, {9, 0, 0}, -1, {300, 400, 0}, {9, 0, 0}},
        {"acceleration alone", {30, 40, 0}, 0, {0, 6, 8}, 5, {30, 40, 0}, {0, 3, 4}},
        {"both", {0, 0, 10}, 2, {-8, 6, 0}, 5, {0, 0, 2}, {-4, 3, 0}},
    };
    // One body serves all rows. This works because every row sets both vectors and both maxima
    // again, so nothing shortened in an earlier row is left over.
    Owned<IRigidBody3DAttribute<T>> body(newRigidBody<T>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        body->setLinearSpeed(c.m_speed);
        body->setMaxLinearSpeed(c.m_maxSpeed);
        body->setLinearAcceleration(c.m_acceleration);
        body->setMaxLinearAcceleration(c.m_maxAcceleration);
        // 100 is far above every maximum in the table, so a limit that also reached the angular
        // speed would change it.
        body->setAngularSpeed(Vector3<T>(100, 0, 0));
        body->limitLinearSpeedAndAcceleration();
        const Vector3<T>& speed = body->getLinearSpeed();
        const Vector3<T>& acceleration = body->getLinearAcceleration();
        // Scaling by a quotient such as 5/13 rounds, so the components are compared with a margin;
        // the untouched angular speed is compared exactly.
        const T tolerance = T(1e-5);
        EXPECT_NEAR(c.m_expectedSpeed.x, speed.x, tolerance);
        EXPECT_NEAR(c.m_expectedSpeed.y, speed.y, tolerance);
        EXPECT_NEAR(c.m_expectedSpeed.z, speed.z, tolerance);
        EXPECT_NEAR(c.m_expectedAcceleration.x, acceleration.x, tolerance);
        EXPECT_NEAR(c.m_expectedAcceleration.y, acceleration.y, tolerance);
        EXPECT_NEAR(c.m_expectedAcceleration.z, acceleration.z, tolerance);
        EXPECT_EQ(Vector3<T>(100, 0, 0), body->getAngularSpeed());
    }
}

// Every member comes back in every encoding, through memory and a file.
TYPED_TEST(RigidBody3DAttributeTest, EveryMemberSurvivesEveryEncoding)
{
    typedef TypeParam T;
    Owned<IRigidBody3DAttribute<T>> source(newRigidBody<T>());
    fillRigidBody(source.get());
    const GUID_t guid = source->getGUID();
    for (const char* encoding : kPhysicsEncodings) {
        for (bool file : {false, true}) {
            SCOPED_TRACE(std::string(encoding) + (file ? " file" : " memory"));
            // The loaded object is a new one owned by this round; null means that the save or the
            // load failed, and the log is then printed with the failure.
            Owned<IRigidBody3DAttribute<T>> copy(physicsRoundTrip<IRigidBody3DAttribute<T>>(source.get(), encoding,
                                                                                           file));
            ASSERT_NE(nullptr, copy.get()) << this->m_setup.logText();
            expectFilled(copy.get());
            EXPECT_EQ(guid, copy->getGUID());
        }
    }
}


namespace {

// The first element named p_name below p_node (the node itself included).
pugi::xml_node findXmlField(pugi::xml_node p_node, const char* p_name)
{
    // The search goes depth first in document order. Without a match it gives a null node, which
    // counts as false in a condition, as xmlFieldText relies on.
    return p_node.find_node([p_name](pugi::xml_node p_child) { return std::string(p_child.name()) == p_name; });
}

// The text of field p_name in an XML form: its element's text, or the
// attribute of that name.
std::string xmlFieldText(const std::string& p_xml, const char* p_name)
{
    pugi::xml_document document;
    // parse_fragment accepts a text without a single root element, which the default mode would
    // reject.
    if (!document.load_buffer(p_xml.data(), p_xml.size(), pugi::parse_default | pugi::parse_fragment)) {
        // The texts in angle brackets stand for failures. They cannot equal a combine name or
        // number, so a comparison fails and shows the cause.
        return "<unreadable>";
    }
    pugi::xml_node element = findXmlField(document, p_name);
    if (element) {
        std::string text = element.text().get();
        // Trims blanks, line breaks and tabs at both ends, so "\n AVERAGE\n" gives "AVERAGE". For
        // a text of blanks alone the first erase removes everything; the second search then finds
        // npos, and npos + 1 wraps to 0, which is valid on the empty string.
        text.erase(0, text.find_first_not_of(" \n\t"));
        text.erase(text.find_last_not_of(" \n\t") + 1);
        return text;
    }
    // Reached only when no element has the name. The XPath "//@name" finds an attribute of that
    // name at any depth.
    pugi::xpath_node attribute = document.select_node((std::string("//@") + p_name).c_str());
    return attribute ? attribute.attribute().value() : "<absent>";
}

// The member p_name anywhere in a JSON form, as text ("" when absent).
std::string jsonMemberText(const rapidjson::Value& p_value, const char* p_name)
{
    if (p_value.IsObject()) {
        // Goes depth first and compares a member's own name before looking inside its value, so
        // the first match in document order wins.
        for (auto it = p_value.MemberBegin(); it != p_value.MemberEnd(); ++it) {
            if (std::string(it->name.GetString()) == p_name) {
                if (it->value.IsString()) {
                    return it->value.GetString();
                }
                // An unsigned number becomes decimal text, so a combine stored as 9 can be
                // compared as "9", just like a name. Other kinds of value give a marker instead of
                // "", which would read as absent.
                return it->value.IsUint() ? std::to_string(it->value.GetUint()) : "<other>";
            }
            const std::string found = jsonMemberText(it->value, p_name);
            // An empty result means "not found here", and the search goes on with the next member.
            if (!found.empty()) {
                return found;
            }
        }
    } else if (p_value.IsArray()) {
        for (auto it = p_value.Begin(); it != p_value.End(); ++it) {
            const std::string found = jsonMemberText(*it, p_name);
            if (!found.empty()) {
                return found;
            }
        }
    }
    return "";
}

// Turns the stored form into standard JSON before parsing: braces around the members, and TRUE and
// FALSE in the small letters that rapidjson requires.
std::string jsonFieldText(const std::string& p_json, const char* p_name)
{
    // The stored form is a document's members, its booleans in capitals.
    std::string text = "{" + p_json + "}";
    for (const char* word : {"TRUE", "FALSE"}) {
        // The colon belongs to the search text, so only a word directly after one is changed, as
        // in ":TRUE"; the same word at the start of a string keeps its capitals because a
        // quotation mark comes between.
        const std::string upper = std::string(":") + word;
        std::string lower = upper;
        for (char& c : lower) {
            // std::tolower is undefined for negative values other than EOF, and a plain char can
            // be negative, hence the cast to unsigned char first.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // The search can go on from the same position because the replacement has the same length
        // and no longer matches, so the loop ends.
        for (size_t at = text.find(upper); at != std::string::npos; at = text.find(upper, at)) {
            text.replace(at, upper.size(), lower);
        }
    }
    rapidjson::Document document;
    document.Parse(text.c_str());
    if (document.HasParseError()) {
        return "<unreadable>";
    }
    return jsonMemberText(document, p_name);
}

// The positions at which two stored forms of equal length differ, past the
// file header (whose bytes 16 to 23 differ from one save to the next).
std::vector<size_t> differingBytes(const std::string& p_a, const std::string& p_b)
{
    std::vector<size_t> positions;
    // Starts behind bytes 0 to 23 and stops at the end of the shorter text. A longer tail would go
    // unnoticed, so the caller compares the sizes first.
    for (size_t index = 24; index < p_a.size() && index < p_b.size(); ++index) {
        if (p_a[index] != p_b[index]) {
            positions.push_back(index);
        }
    }
    return positions;
}

}  // namespace

// The combine travels as one byte in the binary encodings and by name in
// the text ones (a value without a name as its number); all read back.
TEST(RigidBody3DAttributeStoredCombine, ByteInBinaryNameOrNumberInText)
{
    PhysicsSetup setup;
    Owned<IRigidBody3DAttribute<float>> average(newRigidBody<float>());
    average->setRestitutionCombine(VEK_RESTITUTION_COMBINE_AVERAGE);
    // The identity is asked for before the clone is made, and a clone carries the same one. The
    // two attributes then differ in the combine alone, which the byte comparison below depends on.
    average->getGUID();
    Owned<IRigidBody3DAttribute<float>> other(dynamic_cast<IRigidBody3DAttribute<float>*>(average->clone()));
    other->setRestitutionCombine(VEK_RESTITUTION_COMBINE_MIN);
    for (const char* encoding : {"raw", "vbf"}) {
        SCOPED_TRACE(encoding);
        const std::string a = vek_test::savedText(average.get(), encoding);
        const std::string b = vek_test::savedText(other.get(), encoding);
        ASSERT_EQ(a.size(), b.size());
        const std::vector<size_t> positions = differingBytes(a, b);
        // Exactly one differing position shows that the combine takes a single byte; with more,
        // the values checked next could belong to something else.
        ASSERT_EQ(1u, positions.size());
        // The stored bytes are the enum values themselves: 2 for the average and 3 for the
        // minimum.
        EXPECT_EQ(2, a[positions[0]]);
        EXPECT_EQ(3, b[positions[0]]);
    }
    EXPECT_EQ("AVERAGE", xmlFieldText(vek_test::savedText(average.get(), "xml"), "restitutionCombine"));
    EXPECT_EQ("AVERAGE", jsonFieldText(vek_test::savedText(average.get(), "json"), "restitutionCombine"));
    // The minimum is stored as "COMBINE_MIN" and not "MIN", the one name of the four with this
    // prefix.
    EXPECT_EQ("COMBINE_MIN", xmlFieldText(vek_test::savedText(other.get(), "xml"), "restitutionCombine"));

    Owned<IRigidBody3DAttribute<float>> unnamed(newRigidBody<float>());
    // The names cover 0 to 3, so 9 has none and must appear as a number in the text forms.
    unnamed->setRestitutionCombine(static_cast<RestitutionCombineEnum>(9));
    EXPECT_EQ("9", xmlFieldText(vek_test::savedText(unnamed.get(), "xml"), "restitutionCombine"));
    EXPECT_EQ("9", jsonFieldText(vek_test::savedText(unnamed.get(), "json"), "restitutionCombine"));
    for (const char* encoding : kPhysicsEncodings) {
        SCOPED_TRACE(encoding);
        // Runs a named and an unnamed value through each encoding, so in the text forms the reader
        // has to accept both a name and a number.
        for (IRigidBody3DAttribute<float>* body : {average.get(), unnamed.get()}) {
            Owned<IRigidBody3DAttribute<float>> copy(physicsRoundTrip<IRigidBody3DAttribute<float>>(body, encoding, false));
            ASSERT_NE(nullptr, copy.get());
            EXPECT_EQ(body->getRestitutionCombine(), copy->getRestitutionCombine());
        }
    }
}

// A text that is neither a name nor a number fails the read with the
// deserializer's line; an absent "linearSpeed" leaves zero and the keys
// after it are still read.
TEST(RigidBody3DAttributeStoredCombine, UnknownNamesFailAndAbsentKeysKeepTheDefault)
{
    PhysicsSetup setup;
    Owned<IRigidBody3DAttribute<double>> source(newRigidBody<double>());
    fillRigidBody(source.get());
    const std::string xml = vek_test::savedText(source.get(), "xml");
    std::string unknown = xml;
    const size_t name = unknown.find("AVERAGE");
    ASSERT_NE(std::string::npos, name) << xml;
    // The new text begins with a valid name, so a reader that compared only the first 7 letters
    // would accept it.
    unknown.replace(name, 7, "AVERAGED");
    LogCapture capture;
    EXPECT_EQ(nullptr, vek_test::loadedAs<IRigidBody3DAttribute<double>>(unknown, "xml"));
    bool reported = false;
    // Other lines may be logged as well; the flag stays set once one of them holds the expected
    // text.
    for (const LoggedLine& line : loggedLines()) {
        reported = reported || line.m_message.find("AVERAGED of restitutionCombine is neither a known name nor a "
                                                   "number") != std::string::npos;
    }
    EXPECT_TRUE(reported) << setup.logText();

    std::string json = vek_test::savedText(source.get(), "json");
    // Works on a copy of the text. The 9 characters are the name with both quotation marks, so
    // "MEAN" remains a valid JSON string and the read has to fail because of the name and not the
    // syntax.
    const std::string alsoUnknown = std::string(json).replace(json.find("\"AVERAGE\""), 9, "\"MEAN\"");
    EXPECT_EQ(nullptr, vek_test::loadedAs<IRigidBody3DAttribute<double>>(alsoUnknown, "json"));

    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment));
    pugi::xml_node speed = findXmlField(document, "linearSpeed");
    ASSERT_TRUE(speed) << xml;
    // Starts from the unchanged XML, whose combine is still valid, so the missing element is the
    // only difference from a form that loads.
    speed.parent().remove_child(speed);
    // pugixml may hand over its output in several pieces, so each call appends to the text.
    struct Writer : pugi::xml_writer {
        std::string m_text;
        void write(const void* p_data, size_t p_size) override
        {
            m_text.append(static_cast<const char*>(p_data), p_size);
        }
    } writer;
    document.save(writer, "", pugi::format_raw);
    Owned<IRigidBody3DAttribute<double>> read(vek_test::loadedAs<IRigidBody3DAttribute<double>>(writer.m_text, "xml"));
    ASSERT_NE(nullptr, read.get()) << writer.m_text << setup.logText();
    // The source held (1, 2, 3), so zero here is the default and not a stored value. The members
    // checked next hold values other than their defaults and show that reading went on past the
    // gap.
    EXPECT_EQ(Vector3<double>(0, 0, 0), read->getLinearSpeed());
    EXPECT_EQ(4.5, read->getMaxLinearSpeed());
    EXPECT_EQ(7u, read->getExclusionGroup());
    EXPECT_EQ(VEK_RESTITUTION_COMBINE_AVERAGE, read->getRestitutionCombine());
}

// The converter's four pairs both ways; unknown entries leave the output.
// First used from 8 threads at once, every thread sees the full maps.
TEST(RestitutionCombineConverter, NamesBothWaysAndFirstUseFromManyThreads)
{
    std::vector<std::thread> threads;
    // One counter for each thread. Different elements may be written at the same time without a
    // lock, as long as the vector is not resized and is read only after the joins.
    std::vector<int> failures(8, 0);
    for (int index = 0; index < 8; ++index) {
        // The index is captured by value because the loop changes it while threads already run;
        // the counters are captured by reference so that the results reach the test.
        threads.emplace_back([index, &failures] {
            const char* const names[] = {"MAX", "MULTIPLY", "AVERAGE", "COMBINE_MIN"};
            for (int round = 0; round < 200; ++round) {
                // The threads start at different entries, thread 0 with value 0 and thread 5 with
                // (5 + 0) % 4 = 1, and each one meets every value 50 times in its 200 rounds.
                const uint8_t value = static_cast<uint8_t>((index + round) % 4);
                String name;
                // 0xFF is none of the four values, so a conversion that reports success without
                // writing its output still counts as a failure.
                uint8_t back = 0xFF;
                String text(names[value]);
                // The last argument gives the direction: 0 turns the value into its name, 1 the
                // name into its value, and a result other than 0 means success. In direction 0 the
                // value is input only; the cast merely fits it to the non-const parameter, and
                // writing to this const variable would be undefined.
                if (!vek_convertRestitutionCombineEnum(name, const_cast<uint8_t&>(value), 0) ||
                    std::string(name.getData()) != names[value] || !vek_convertRestitutionCombineEnum(text, back, 1) ||
                    back != value) {
                    ++failures[index];
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(std::vector<int>(8, 0), failures);
    String name("kept");
    // 4 is the first value past the four known ones, 0 to 3.
    uint8_t value = 4;
    EXPECT_EQ(0, vek_convertRestitutionCombineEnum(name, value, 0));
    EXPECT_STREQ("kept", name.getData());
    // Names are compared with their case, so "max" is unknown although "MAX" is known, and the
    // value stays at 4.
    String unknown("max");
    EXPECT_EQ(0, vek_convertRestitutionCombineEnum(unknown, value, 1));
    EXPECT_EQ(4, value);
}

// A copy from nothing ends the process with the assertion line under the
// physics module.
TEST(RigidBody3DAttributeDeathTest, CopyFromNothingEndsTheProcess)
{
    // The statement runs in a child process, and googletest matches the pattern against its
    // standard error only. The dup2 call therefore comes first and sends standard output there
    // too, before anything is logged. The exit code must be 1, so an end by a signal would fail
    // the test even with the right line.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            useConsoleApplicationData();
            vek_getApplicationData()->m_physicsInitialize = &physicsInitialize;
            vek_getApplicationData()->physicsInitialize();
            RigidBody3DAttribute<float> body;
            body.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1),
        "ERROR physics void vek::RigidBody3DAttribute<.*>::copy_Backwards\\(.*float.* - assert\\(p_src != NULL\\)");
}

}  // namespace test_rigid_body_3d_attribute
