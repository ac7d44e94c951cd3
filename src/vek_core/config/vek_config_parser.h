// The core module's configuration parser.
#ifndef VEK_CORE_CONFIG_VEK_CONFIG_PARSER_H
#define VEK_CORE_CONFIG_VEK_CONFIG_PARSER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/config/vek_i_config_parser.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/config/vek_config_pair.h"
#include "vek_core/config/vek_config_section.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/parsing/vek_text_parser.h"

namespace vek {
class ConfigParser;
}  // namespace vek

// "ConfigParser", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::ConfigParser*);

namespace vek {

class ConfigParser;

class ConfigParserCoreReserved final : public CopyableObjectPartReserved<ConfigParser, ConfigParserReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// The text is cut by a lexer whose only whitespace is the blank, the line
// feed and the carriage return, whose punctuators are "[", "]", "=" and "#"
// and whose line comments start with "#". Words run up to whitespace, a
// punctuator or a double quote (so "-5" and "on" are words); numbers are
// the lexer's literals; a double-quoted string is kept as written between
// its quotes and must close on its line.
//
// parse walks the tokens once: "[" word "]" opens a section named by the
// last word between the brackets; outside brackets a word is the pending
// key, "=" arms the next value (word, number, string or character literal)
// to add the pair (pending key, value) to the current section. The key
// stays pending, so "k = 1 = 2" adds two pairs. Everything else is skipped;
// malformed text never fails. A pair before the first section is dropped.
class ConfigParser : public TextParser, public virtual IConfigParser {
public:
    ConfigParser();
    ~ConfigParser() override;

    VEK_OBJECT_IDENTITY(ConfigParser)
    // init_Backwards has nothing to set; release_Backwards releases the
    // sections.
    VEK_OBJECT_CLEARING(ConfigParser)
    // copy_Backwards: the text parser part only; sections are never copied.
    VEK_OBJECT_COPYING(ConfigParser)

    // ITextParser.
    // Sets up the lexer over the input (unless one is set already), adds
    // the terminators "\n" and "\r" and tokenizes. False without input.
    bool_t initialize() override;
    // Adds the sections of the tokens after the cursor; false only when not
    // initialized.
    bool_t parse() override;
    // Releases the sections, then the base's deinitialize.
    bool_t deinitialize() override;

    // IConfigParser.
    const List<ConfigSection*>& getSections() const override;
    ConfigParserReserved* getConfigParserReserved() override;

protected:
    List<ConfigSection*> m_sections;
    ConfigParserReserved* m_configParserReserved;

private:
    void releaseSections();
};

}  // namespace vek

#endif
