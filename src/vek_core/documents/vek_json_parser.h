// Reads the framework's JSON text into a tree of JsonElement nodes.
#ifndef VEK_CORE_DOCUMENTS_VEK_JSON_PARSER_H
#define VEK_CORE_DOCUMENTS_VEK_JSON_PARSER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/documents/vek_i_json_parser.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/documents/vek_json_element.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/parsing/vek_text_parser.h"

namespace vek {
class JsonParser;
}  // namespace vek

// "JsonParser", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::JsonParser*);

namespace vek {

class JsonParser;

class JsonParserCoreReserved final : public CopyableObjectPartReserved<JsonParser, JsonParserReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// A tolerant single pass: the input is the body of an object (members
// "name":value separated by commas, no enclosing braces, as JsonWriter
// writes them); a text that starts with "{" or "[" is read as that one
// object or array instead. Members with an object or array value become
// children, scalar members attributes (the first of a name stays); objects
// and arrays inside an array become its items, and the array's other
// characters its value text. Values stay as written: quoted values without
// their quotes, escapes undecoded, bare values up to their delimiter. What
// does not fit is skipped.
//
// The tree holds views into the input bytes. Nesting is limited to
// VEK_JSON_MAX_DEPTH objects and arrays: deeper input stops the parse, which
// then fails. A byte that starts no UTF-8 character also stops it (the tree
// built so far stays; parse still succeeds). Both are logged and added to
// the log messages with their position.
class JsonParser : public TextParser, public IJsonParser {
public:
    static constexpr uint32_t VEK_JSON_MAX_DEPTH = 512;

    JsonParser();
    ~JsonParser() override;

    VEK_OBJECT_IDENTITY(JsonParser)
    // init_Backwards: no root. release_Backwards releases the root.
    VEK_OBJECT_CLEARING(JsonParser)
    // copy_Backwards copies the TextParser part; the tree is never copied.
    VEK_OBJECT_COPYING(JsonParser)

    // ITextParser: replaces the tree; false without input or when the
    // nesting limit was passed.
    bool_t parse() override;

    // IJsonParser.
    JsonElement* getRootElement() override;
    JsonParserReserved* getJsonParserReserved() override;

private:
    // Reads the body of one object into p_element; on return p_pos is at the
    // closing brace or at p_end.
    void parseElement(const char*& p_pos, const char* p_end, JsonElement* p_element);
    // Reads the inside of one array into p_element; on return p_pos is at
    // the closing bracket or at p_end. The items wait on the stack of
    // completed items and join the array together when it ends, so that
    // its item array is made in one piece.
    void parseArray(const char*& p_pos, const char* p_end, JsonElement* p_element);
    // The scan of parseArray (its warnings name this function).
    void parseElementArray(const char*& p_pos, const char* p_end, JsonElement* p_element);
    // Reads the object or array that starts at p_pos (past its opening
    // character) into p_child and steps over its closing character; false
    // when the scan has to stop.
    bool_t parseNested(const char*& p_pos, const char* p_end, JsonElement* p_child, bool_t p_isArray);
    // Logs the stop at p_at and adds it to the log messages.
    void reportError(const char* p_at, int32_t p_code, const char* p_message);

    JsonElement* m_root;
    JsonParserReserved* m_jsonParserReserved;
    // Scan state of the running parse.
    const char* m_begin;
    const char* m_end;
    uint32_t m_depth;
    bool_t m_depthExceeded;
    // Completed items of the open arrays, each with its reference,
    // innermost array's last.
    Array<JsonElement*> m_completedItems;
};

}  // namespace vek

#endif
