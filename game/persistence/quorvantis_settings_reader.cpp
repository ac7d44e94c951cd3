/*
 * Loads the settings file into a GameSettings value, falling back to defaults value by value. The
 * file is read whole into a stack buffer, parsed in place, and its attributes are copied into the
 * settings before the parser is released. The lookup helpers accept a null element and answer with
 * an empty text or the default, so a missing display or audio element needs no special handling.
 */
#include "game/persistence/quorvantis_settings.h"

#include "vek_common/containers/vek_array.h"
#include "vek_common/documents/vek_i_xml_parser.h"
#include "vek_core/vek_core.h"

#include <cstdio>

namespace quorvantis {

namespace {

const vek::XmlElement* findFirstChild(const vek::XmlElement* p_element, const char* p_name)
{
    // Null passes through, so lookups can be chained without a check between them.
    if (p_element == nullptr) {
        return nullptr;
    }
    return static_cast<const vek::XmlElement*>(p_element->findNode(vek::WrappedString(p_name), 0));
}

// Steps 6 to 10 on a parsed document.
void readDocument(GameSettings& p_settings, const vek::XmlElement* p_root)
{
    // The parser's root is the node above the top element, so the top element is itself looked up
    // as a child.
    const vek::XmlElement* settings = findFirstChild(p_root, "quorvantisSettings");
    if (settings == nullptr || getXmlAttributeText(settings, "version") != "1") {
        return;
    }
    const vek::XmlElement* display = findFirstChild(settings, "display");
    const vek::XmlElement* audio = findFirstChild(settings, "audio");
    // Only the exact text "windowed" turns fullscreen off; a missing or misspelled mode means
    // fullscreen.
    p_settings.m_fullscreen = getXmlAttributeText(display, "mode") == "windowed" ? 0 : 1;
    const uint32_t width = getXmlAttributeNumber(display, "width", 0, kMaximumDisplaySize);
    const uint32_t height = getXmlAttributeNumber(display, "height", 0, kMaximumDisplaySize);
    // The size is taken as a pair. A width of 1920 with a height of 20000 reads as 1920 and 0, so
    // both stay 0 and the desktop's resolution applies.
    if (width != 0 && height != 0) {
        p_settings.m_width = width;
        p_settings.m_height = height;
    }
    p_settings.m_masterVolume = static_cast<int32_t>(getXmlAttributeNumber(audio, "master", 100, kMaximumVolume));
    p_settings.m_soundsVolume = static_cast<int32_t>(getXmlAttributeNumber(audio, "sounds", 100, kMaximumVolume));
    p_settings.m_musicVolume = static_cast<int32_t>(getXmlAttributeNumber(audio, "music", 100, kMaximumVolume));
}

}  // namespace

vek::String getXmlAttributeText(const vek::XmlElement* p_element, const char* p_name)
{
    if (p_element == nullptr) {
        return vek::String();
    }
    const vek::XmlElement::AttributeMap& attributes = p_element->getAttributes();
    const vek::XmlElement::AttributeMap::const_iterator found = attributes.find(vek::WrappedString(p_name));
    if (found == attributes.end() || found->m_second.getLength() == 0) {
        return vek::String();
    }
    return vek::String(found->m_second.getData(), found->m_second.getLength());
}

uint32_t getXmlAttributeNumber(const vek::XmlElement* p_element, const char* p_name, uint32_t p_default,
                               uint32_t p_maximum)
{
    const vek::String text = getXmlAttributeText(p_element, p_name);
    if (text.isEmpty()) {
        return p_default;
    }
    uint64_t value = 0;
    for (size_t i = 0; i < text.getLength(); ++i) {
        const char digit = text.getData()[i];
        if (digit < '0' || digit > '9') {
            return p_default;
        }
        value = value * 10 + static_cast<uint64_t>(digit - '0');
        // Testing after each digit keeps the value at or below a 32-bit maximum before the next
        // multiplication, so a long run of digits cannot overflow. With a maximum of 100, "101"
        // passes through 1 and 10 and is refused at 101, while "007" gives 7.
        if (value > p_maximum) {
            return p_default;
        }
    }
    return static_cast<uint32_t>(value);
}

void readGameSettings(GameSettings& p_settings, const vek::String& p_path)
{
    p_settings = GameSettings();
    if (p_path.isEmpty()) {
        return;
    }
    FILE* file = std::fopen(p_path.getData(), "rb");
    if (file == nullptr) {
        return;
    }
    // The buffer has one byte more than the read can fill, so a zero follows the data at any
    // length.
    unsigned char buffer[kSettingsMaximumSize + 2] = {};
    // Asking for one byte beyond the maximum exposes oversized files: 4094 bytes are accepted,
    // 4095 are not.
    const size_t length = std::fread(buffer, 1, kSettingsMaximumSize + 1, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || length == 0 || length > kSettingsMaximumSize) {
        return;
    }
    vek::IXmlParser* parser = vek_createObject<vek::IXmlParser>();
    if (parser == nullptr) {
        return;
    }
    // The parser reads the buffer in place; its tree holds views into it.
    vek::Array<unsigned char>* input = new vek::Array<unsigned char>();
    input->attachExternal(buffer, length);
    parser->setData(input);
    if (parser->parse()) {
        readDocument(p_settings, parser->getRootElement());
    }
    // Releasing has to wait until readDocument is done with the tree, and the parser goes before
    // the input it was given.
    parser->release();
    input->release();
}

}  // namespace quorvantis
