// The type names of the reading and writing classes and their records, and
// the records' setters.
#include <gtest/gtest.h>

#include <unistd.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"
#include "vek_core/config/vek_config_pair.h"
#include "vek_core/config/vek_config_parser.h"
#include "vek_core/config/vek_config_section.h"
#include "vek_core/config/vek_setting_value.h"
#include "vek_core/config/vek_settings_handler.h"
#include "vek_core/documents/vek_json_element.h"
#include "vek_core/documents/vek_json_parser.h"
#include "vek_core/documents/vek_json_writer.h"
#include "vek_core/documents/vek_xml_element.h"
#include "vek_core/documents/vek_xml_parser.h"
#include "vek_core/documents/vek_xml_writer.h"
#include "vek_core/io/vek_binary_reader.h"
#include "vek_core/io/vek_binary_writer.h"
#include "vek_core/io/vek_reader.h"
#include "vek_core/io/vek_text_writer.h"
#include "vek_core/io/vek_writer.h"
#include "vek_core/object/vek_method_info.h"
#include "vek_core/parsing/vek_lexer.h"
#include "vek_core/parsing/vek_text_parser.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_type_names {

using namespace vek;
using namespace vek_test;

namespace {

typedef const String& (*TypeNameFunction)();

template <class T>
const String& typeNameOf()
{
    return vek_getVariableTypeName(static_cast<const T*>(nullptr));
}

struct TypeName {
    const char* m_name;
    TypeNameFunction m_function;
};

const TypeName kTypeNames[] = {
    {"MethodInfo", &typeNameOf<MethodInfo>},       {"ConfigPair", &typeNameOf<ConfigPair>},
    {"ConfigSection", &typeNameOf<ConfigSection>}, {"SettingValue", &typeNameOf<SettingValue>},
    {"Lexer", &typeNameOf<Lexer>},                 {"Reader", &typeNameOf<Reader>},
    {"BinaryReader", &typeNameOf<BinaryReader>},   {"TextParser", &typeNameOf<TextParser>},
    {"Writer", &typeNameOf<Writer>},               {"BinaryWriter", &typeNameOf<BinaryWriter>},
    {"TextWriter", &typeNameOf<TextWriter>},       {"ConfigParser", &typeNameOf<ConfigParser>},
    {"SettingsHandler", &typeNameOf<SettingsHandler>}, {"JsonParser", &typeNameOf<JsonParser>},
    {"JsonWriter", &typeNameOf<JsonWriter>},       {"XmlParser", &typeNameOf<XmlParser>},
    {"XmlWriter", &typeNameOf<XmlWriter>},         {"JsonElement", &typeNameOf<JsonElement>},
    {"XmlElement", &typeNameOf<XmlElement>},
};

template <class T>
std::string classNameOf()
{
    T* object = new T();
    std::string name = object->getClassName().getData();
    object->release();
    return name;
}

}  // namespace

TEST(TypeNameTest, EachNameIsOneObjectBuiltOnce)
{
    for (const TypeName& entry : kTypeNames) {
        const String& name = entry.m_function();
        EXPECT_STREQ(name.getData(), entry.m_name);
        EXPECT_EQ(&entry.m_function(), &name) << entry.m_name;
    }
    EXPECT_EQ(&MethodInfo::getClassNameStatic(), &typeNameOf<MethodInfo>());
    EXPECT_EQ(&ConfigPair::getClassNameStatic(), &typeNameOf<ConfigPair>());
    EXPECT_EQ(&ConfigSection::getClassNameStatic(), &typeNameOf<ConfigSection>());
    EXPECT_EQ(&SettingValue::getClassNameStatic(), &typeNameOf<SettingValue>());
    EXPECT_EQ(&JsonElement::getClassNameStatic(), &typeNameOf<JsonElement>());
    EXPECT_EQ(&XmlElement::getClassNameStatic(), &typeNameOf<XmlElement>());
}

TEST(TypeNameTest, TheClassesAnswerTheirTypeNames)
{
    CoreSetup setup(true);
    const std::pair<std::string, std::string> names[] = {
        {classNameOf<Lexer>(), typeNameOf<Lexer>().getData()},
        {classNameOf<Reader>(), typeNameOf<Reader>().getData()},
        {classNameOf<BinaryReader>(), typeNameOf<BinaryReader>().getData()},
        {classNameOf<TextParser>(), typeNameOf<TextParser>().getData()},
        {classNameOf<Writer>(), typeNameOf<Writer>().getData()},
        {classNameOf<BinaryWriter>(), typeNameOf<BinaryWriter>().getData()},
        {classNameOf<TextWriter>(), typeNameOf<TextWriter>().getData()},
        {classNameOf<ConfigParser>(), typeNameOf<ConfigParser>().getData()},
        {classNameOf<SettingsHandler>(), typeNameOf<SettingsHandler>().getData()},
        {classNameOf<JsonParser>(), typeNameOf<JsonParser>().getData()},
        {classNameOf<JsonWriter>(), typeNameOf<JsonWriter>().getData()},
        {classNameOf<XmlParser>(), typeNameOf<XmlParser>().getData()},
        {classNameOf<XmlWriter>(), typeNameOf<XmlWriter>().getData()},
    };
    for (const auto& [className, typeName] : names) {
        EXPECT_EQ(className, typeName);
    }
}

// Threads make the first calls together (in a process of its own, where no
// call came before); all see one object per name.
TEST(TypeNameDeathTest, ConcurrentFirstCallsSeeOneObject)
{
    EXPECT_EXIT(
        {
            const size_t kThreads = 8;
            constexpr size_t kCount = sizeof(kTypeNames) / sizeof(kTypeNames[0]);
            std::vector<std::vector<const String*>> seen(kThreads, std::vector<const String*>(kCount, nullptr));
            std::latch start(kThreads);
            std::vector<std::thread> threads;
            for (size_t t = 0; t < kThreads; ++t) {
                threads.emplace_back([&seen, &start, t] {
                    start.arrive_and_wait();
                    for (size_t n = 0; n < kCount; ++n) {
                        // Half the threads in reverse order.
                        const size_t index = t % 2 == 0 ? n : kCount - 1 - n;
                        seen[t][index] = &kTypeNames[index].m_function();
                    }
                });
            }
            for (std::thread& thread : threads) {
                thread.join();
            }
            bool same = true;
            for (size_t n = 0; n < kCount; ++n) {
                const String* first = seen[0][n];
                same = same && std::string(first->getData()) == kTypeNames[n].m_name;
                for (size_t t = 1; t < kThreads; ++t) {
                    same = same && seen[t][n] == first;
                }
                same = same && &kTypeNames[n].m_function() == first;
            }
            _exit(same ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

TEST(RecordSetterTest, SectionsKeepAppendedPairsInOrderWithTheirReferences)
{
    ConfigSection* section = new ConfigSection();
    ConfigPair* pairs[3] = {new ConfigPair(), new ConfigPair(), new ConfigPair()};
    const char* keys[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        pairs[i]->setKey(keys[i]);
        pairs[i]->setValue(String(keys[i]) + "!");
        section->addPair(pairs[i]);
    }
    section->addPair(pairs[1]);
    std::string order;
    for (auto it = section->getPairs().begin(); it != section->getPairs().end(); ++it) {
        order += std::string((*it)->getKey().getData()) + (*it)->getValue().getData();
    }
    EXPECT_EQ(order, "aa!bb!cc!bb!");
    EXPECT_EQ(pairs[0]->getReferenceCount(), 1u);
    EXPECT_EQ(pairs[1]->getReferenceCount(), 2u);
    section->setName("video");
    EXPECT_STREQ(section->getName().getData(), "video");
    section->release();
    for (ConfigPair* pair : pairs) {
        EXPECT_EQ(pair->getReferenceCount(), 0u);
        pair->release();
    }
}

TEST(RecordSetterTest, SettingTextsEachHaveTheirSetter)
{
    typedef const String& (SettingValue::*Getter)() const;
    typedef void (SettingValue::*Setter)(const String&);
    const std::pair<Getter, Setter> texts[] = {
        {&SettingValue::getExtraText1, &SettingValue::setExtraText1},
        {&SettingValue::getExtraText2, &SettingValue::setExtraText2},
        {&SettingValue::getEnvironmentVariable, &SettingValue::setEnvironmentVariable},
        {&SettingValue::getConfKey, &SettingValue::setConfKey},
        {&SettingValue::getConfSection, &SettingValue::setConfSection},
        {&SettingValue::getArgument, &SettingValue::setArgument},
        {&SettingValue::getNegativeArgument, &SettingValue::setNegativeArgument},
        {&SettingValue::getAlternateArgument, &SettingValue::setAlternateArgument},
        {&SettingValue::getAlternateNegativeArgument, &SettingValue::setAlternateNegativeArgument},
        {&SettingValue::getHelp, &SettingValue::setHelp},
        {&SettingValue::getNegativeHelp, &SettingValue::setNegativeHelp},
    };
    SettingValue* setting = new SettingValue();
    for (size_t i = 0; i < sizeof(texts) / sizeof(texts[0]); ++i) {
        (setting->*texts[i].second)(String("text ") + String(std::to_string(i).c_str()));
    }
    for (size_t i = 0; i < sizeof(texts) / sizeof(texts[0]); ++i) {
        EXPECT_EQ(std::string((setting->*texts[i].first)().getData()), "text " + std::to_string(i));
    }
    setting->release();
}

// A view refers to the caller's characters; nothing is copied.
TEST(RecordSetterTest, DocumentElementsKeepViewsOfTheCallersText)
{
    const char text[] = "name and value";
    JsonElement* json = new JsonElement();
    json->setName(WrappedString(text, 4));
    json->setValue(WrappedString(text + 9, 5));
    EXPECT_EQ(json->getName().getData(), text);
    EXPECT_EQ(json->getName().getLength(), 4u);
    EXPECT_EQ(json->getValue().getData(), text + 9);
    json->release();

    XmlElement* xml = new XmlElement();
    xml->setName(WrappedString(text, 4));
    xml->setText(WrappedString(text + 9, 5));
    EXPECT_EQ(xml->getName().getData(), text);
    EXPECT_EQ(xml->getText().getData(), text + 9);
    EXPECT_EQ(xml->getText().getLength(), 5u);
    EXPECT_EQ(xml->isDeclaration(), 0);
    EXPECT_EQ(xml->isEndTag(), 0);
    xml->release();
}

}  // namespace test_type_names
