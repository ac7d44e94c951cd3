/*
 * Reads a JSON text in one pass and builds a tree of JsonElement whose names and values are views
 * into the input. parse() picks the reader for the outermost bracket; objects go through a state
 * machine in parseElement(), arrays through parseArray(), and both descend by way of
 * parseNested(). The readers share one rule for the position: it is left on the closing bracket,
 * or at the end of the input when that bracket was not found or reading had to stop. An end
 * position therefore unwinds all levels, and what was read up to there stays in the tree.
 */
#include "vek_core/documents/vek_json_parser.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_core/documents/vek_xml_json_arena.h"
#include "vek_core/documents/vek_xml_json_diagnostic.h"
#include "vek_core/documents/vek_xml_json_scan.h"

const vek::String& vek_getVariableTypeName(const vek::JsonParser*)
{
    static const vek::String s_name("JsonParser");
    return s_name;
}

namespace vek {

namespace {

// States of the reader of an object's body.
enum MemberState { BEFORE_NAME, IN_NAME, BEFORE_VALUE, IN_VALUE, AFTER_VALUE };

inline bool_t isBlank(unsigned char p_character)
{
    return p_character == ' ' || p_character == '\n' || p_character == '\r' || p_character == '\t';
}

// A digit, "-" or an ASCII letter: the first character of a bare value.
inline bool_t startsBareValue(unsigned char p_character)
{
    // Setting bit 0x20 folds upper case to lower case: 'T' (0x54) becomes 't' (0x74). The
    // neighbours of the letters stay outside the range, as '@' becomes 0x60 and '[' becomes 0x7B.
    return (p_character >= '0' && p_character <= '9') || p_character == '-' ||
           ((p_character | 0x20) >= 'a' && (p_character | 0x20) <= 'z');
}

const char kUtf8Error[] = "Not a valid utf-8 format. Unable to parse json";

}  // namespace

JsonParser::JsonParser()
    : TextParser(),
      m_root(nullptr),
      m_jsonParserReserved(nullptr),
      m_begin(nullptr),
      m_end(nullptr),
      m_depth(0),
      m_depthExceeded(0),
      m_completedItems()
{
    // One stack serves the arrays of all levels and is filled and cut back many times during a
    // parse, hence the grow-only storage.
    m_completedItems.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    m_jsonParserReserved = new JsonParserCoreReserved(this);
    init_Backwards();
}

JsonParser::~JsonParser()
{
    release_Backwards();
    m_jsonParserReserved->destroy();
    m_jsonParserReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(JsonParser, TextParser, IJsonParser, VEK_JSON_PARSER_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(JsonParser, TextParser)
VEK_DEFINE_OBJECT_COPYING(JsonParser)

void JsonParser::init_Backwards()
{
    m_root = nullptr;
}

// Drops the parser's reference to the tree. The null pointer makes a repeated call harmless, which
// matters because parse() and the destructor both come here.
void JsonParser::release_Backwards()
{
    if (m_root != nullptr) {
        m_root->release();
        m_root = nullptr;
    }
}

// The tree is not copied; m_root of the source stays with the source.
void JsonParser::copy_Backwards(const JsonParser* p_src)
{
    VEK_ASSERT(p_src != NULL);
    TextParser::copy_Backwards(p_src);
}

// No reference is added: the element is valid until the next parse() or the end of the parser
// unless the caller takes one. It is null before the first parse and after one without input data.
JsonElement* JsonParser::getRootElement()
{
    return m_root;
}

JsonParserReserved* JsonParser::getJsonParserReserved()
{
    return m_jsonParserReserved;
}

// Returns 0 only for missing input data and for nesting that is too deep. In the second case the
// root still holds the part that was read.
bool_t JsonParser::parse()
{
    // The whole tree is cut from one arena; the previous tree, released
    // in its scope, leaves its pages to it.
    DocumentArena::Scope arenaScope;
    release_Backwards();
    clearLogMessages();
    Array<unsigned char>* input = getData();
    if (input == nullptr) {
        VEK_LOG_WARN("Unable to parse. Input data is NULL");
        return 0;
    }
    m_root = new JsonElement();
    const char* pos = reinterpret_cast<const char*>(input->getData());
    const char* end = pos + input->getSize();
    // Both ends of the input are kept for reportError(), which is called at positions deep inside
    // the text.
    m_begin = pos;
    m_end = end;
    m_depth = 0;
    m_depthExceeded = 0;

    // A text that starts with "{" or "[" holds that one object or array.
    const char* first = pos;
    while (first < end && isBlank(static_cast<unsigned char>(*first))) {
        ++first;
    }
    // The root takes the outermost bracket itself, so its level is not counted in m_depth. A text
    // without a bracket is read as the members of an object: "a":"b" gives the root an attribute a
    // with the value b. Text behind the outermost closing bracket is not looked at.
    if (first < end && *first == '[') {
        pos = first + 1;
        parseArray(pos, end, m_root);
    } else {
        if (first < end && *first == '{') {
            pos = first + 1;
        }
        parseElement(pos, end, m_root);
    }
    return m_depthExceeded ? 0 : 1;
}

void JsonParser::reportError(const char* p_at, int32_t p_code, const char* p_message)
{
    vek_addTextParseError(*this, m_begin, m_end, p_at, p_code, p_message);
}

// Expects p_pos just behind the opening bracket and leaves it just behind the closing one. A
// result of 0 means that the input is used up, and the caller must stop too.
bool_t JsonParser::parseNested(const char*& p_pos, const char* p_end, JsonElement* p_child, bool_t p_isArray)
{
    // The check comes before the descent, so the recursion is bounded by VEK_JSON_MAX_DEPTH
    // whatever the input holds. The error is placed on the opening bracket, one character back.
    if (m_depth >= VEK_JSON_MAX_DEPTH) {
        String message = String::format("Nesting deeper than %u levels. Unable to parse json", VEK_JSON_MAX_DEPTH);
        VEK_LOG_WARN("%s", message.getData());
        reportError(p_pos - 1, VEK_TEXT_ERROR_TOO_DEEP, message.getData());
        m_depthExceeded = 1;
        p_pos = p_end;
        return 0;
    }
    ++m_depth;
    if (p_isArray) {
        parseArray(p_pos, p_end, p_child);
    } else {
        parseElement(p_pos, p_end, p_child);
    }
    --m_depth;
    // A closing bracket lies before the end, so a position at the end means that none was found.
    if (p_pos >= p_end) {
        return 0;
    }
    ++p_pos;
    return 1;
}

// Reads members from just behind the opening brace. Scalars become attributes, objects and arrays
// become children; backslash sequences stay in the views as written.
void JsonParser::parseElement(const char*& p_pos, const char* p_end, JsonElement* p_element)
{
    const char* pos = p_pos;
    MemberState state = BEFORE_NAME;
    bool_t inString = 0;
    bool_t escaped = 0;
    const char* nameStart = nullptr;
    size_t nameLength = 0;
    const char* valueStart = nullptr;

    while (pos < p_end) {
        // Runs that change nothing but the position go at word speed.
        if (!escaped) {
            // Blanks inside quotes belong to the text, so white space is skipped only outside
            // them. The first character of a name read step by step has to reach the switch,
            // because BEFORE_NAME records the start there.
            if (inString) {
                if (state == IN_VALUE || state == IN_NAME) {
                    const char* stop = vek_findScanStop(pos, p_end, '"', '\\');
                    if (state == IN_NAME) {
                        nameLength += static_cast<size_t>(stop - pos);
                    }
                    pos = stop;
                }
            } else if (state == IN_VALUE) {
                pos = vek_findScanStop(pos, p_end, ',', '}', '"', '\\');
            } else if (state != IN_NAME) {
                pos = vek_skipWhiteSpace(pos, p_end);
            }
            if (pos >= p_end) {
                break;
            }
        }
        unsigned char c = static_cast<unsigned char>(*pos);
        size_t length = 1;
        if (c >= 0x80) {
            length = vek_utf8LengthAt(pos, p_end);
            if (length == 0) {
                VEK_LOG_WARN("%s", kUtf8Error);
                reportError(pos, VEK_TEXT_ERROR_INVALID_UTF8, kUtf8Error);
                // Moving the position to the end is what tells the callers to stop; the function
                // has no result of its own.
                p_pos = p_end;
                return;
            }
            // A character whose bytes run past the end of the input ends the reading without a
            // report.
            if (length > static_cast<size_t>(p_end - pos)) {
                p_pos = p_end;
                return;
            }
        }
        // A backslash escapes just the next character. In \\" the second backslash is itself
        // escaped and clears the flag, so the quote after it counts as a real one.
        bool_t wasEscaped = escaped;
        escaped = (c == '\\' && !wasEscaped) ? 1 : 0;
        bool_t quote = (c == '"' && !wasEscaped) ? 1 : 0;

        switch (state) {
            case BEFORE_NAME:
                if (!inString && c == '}') {
                    p_pos = pos;
                    return;
                }
                if (quote && !inString) {
                    // A plain quoted name and its colon in one step: what the
                    // characters one by one would leave.
                    const char* stop = vek_findScanStop(pos + 1, p_end, '"', '\\');
                    // Requiring stop + 1 to be inside the input guards the read of stop[1]. For
                    // "ab":1 at offset 0 the stop is 3, the name starts at 1 with length 2, and
                    // reading goes on at 5. Empty names, names with a backslash and names with a
                    // blank before the colon take the slower way.
                    if (stop > pos + 1 && stop + 1 < p_end && *stop == '"' && stop[1] == ':') {
                        nameStart = pos + 1;
                        nameLength = static_cast<size_t>(stop - nameStart);
                        state = BEFORE_VALUE;
                        pos = stop + 2;
                        continue;
                    }
                }
                if (quote) {
                    inString = !inString;
                } else if (inString || !isBlank(c)) {
                    nameStart = pos;
                    nameLength = length;
                    state = IN_NAME;
                }
                break;
            case IN_NAME:
                // The length is counted apart from the position, so that the closing quote and
                // blanks before the colon stay out of the name: "ab" : still gives length 2.
                if (quote) {
                    inString = !inString;
                } else if (inString) {
                    nameLength += length;
                } else if (c == '}') {
                    p_pos = pos;
                    return;
                } else if (c == ':') {
                    state = BEFORE_VALUE;
                } else if (!isBlank(c)) {
                    nameLength += length;
                }
                break;
            case BEFORE_VALUE:
                // A name without a value is dropped, as nothing has been inserted for it yet.
                if (c == '}') {
                    p_pos = pos;
                    return;
                }
                if (c == '{' || c == '[') {
                    JsonElement* child = new JsonElement();
                    child->setName(WrappedString(nameStart, nameLength));
                    ++pos;
                    bool_t goOn = parseNested(pos, p_end, child, c == '[');
                    // A name that is taken already refuses the child, which
                    // the release then deletes.
                    p_element->adoptChild(child);
                    // The child is adopted before this test, so a child cut short stays in the
                    // tree and its reference has an owner.
                    if (!goOn) {
                        p_pos = p_end;
                        return;
                    }
                    state = AFTER_VALUE;
                    // parseNested() has already moved past the closing bracket; the step at the
                    // end of the loop would skip one character more.
                    continue;
                }
                if (quote) {
                    // A plain quoted value in one step, and the comma after it.
                    const char* stop = vek_findScanStop(pos + 1, p_end, '"', '\\');
                    // An empty value is fine here and gives length 0. A backslash stops the scan
                    // early and sends the value through IN_VALUE.
                    if (stop < p_end && *stop == '"') {
                        p_element->m_attributes.insert(WrappedString(nameStart, nameLength),
                                                                 WrappedString(pos + 1, static_cast<size_t>(stop - pos - 1)));
                        pos = stop + 1;
                        state = AFTER_VALUE;
                        if (pos < p_end && *pos == ',') {
                            state = BEFORE_NAME;
                            ++pos;
                        }
                        continue;
                    }
                    inString = 1;
                    valueStart = pos + 1;
                    state = IN_VALUE;
                } else if (startsBareValue(c)) {
                    valueStart = pos;
                    state = IN_VALUE;
                }
                break;
            case IN_VALUE:
                if (quote && inString) {
                    p_element->m_attributes.insert(
                        WrappedString(nameStart, nameLength), WrappedString(valueStart, static_cast<size_t>(pos - valueStart)));
                    inString = 0;
                    state = AFTER_VALUE;
                } else if (!inString && (c == ',' || c == '}')) {
                    p_element->m_attributes.insert(
                        WrappedString(nameStart, nameLength), WrappedString(valueStart, static_cast<size_t>(pos - valueStart)));
                    // The brace ends both the bare value and the object, so the attribute has to
                    // be stored before the return.
                    if (c == '}') {
                        p_pos = pos;
                        return;
                    }
                    state = BEFORE_NAME;
                } else if (quote) {
                    inString = 1;
                }
                break;
            case AFTER_VALUE:
                if (c == '}') {
                    p_pos = pos;
                    return;
                }
                if (c == ',') {
                    state = BEFORE_NAME;
                } else if (quote) {
                    inString = !inString;
                }
                break;
        }
        pos += length;
    }
    // Reached when the input ends before the closing brace; a value still open at that point is
    // not stored.
    p_pos = p_end;
}

// Uses m_completedItems as a stack shared by all levels. In [[1],[{},{}]] the first inner array is
// pushed at 0; the second starts at 1, pushes two objects, adopts them and cuts back to 1 before
// it is pushed itself. The outer array then adopts two items from 0.
void JsonParser::parseArray(const char*& p_pos, const char* p_end, JsonElement* p_element)
{
    // An index is kept instead of a pointer because nested pushes can move the storage.
    const size_t firstItem = m_completedItems.getSize();
    parseElementArray(p_pos, p_end, p_element);
    p_element->adoptItems(m_completedItems.getData() + firstItem, m_completedItems.getSize() - firstItem);
    // Drops only the pointers; adoptItems() has already taken over or released the references.
    m_completedItems.resize(firstItem);
}

// Pushes objects and arrays on m_completedItems and gathers scalar text as one run, commas and
// quotes included: [1,2] gives the value 1,2.
void JsonParser::parseElementArray(const char*& p_pos, const char* p_end, JsonElement* p_element)
{
    const char* pos = p_pos;
    bool_t inString = 0;
    bool_t escaped = 0;
    // After an item everything up to the next comma is skipped.
    bool_t afterItem = 0;
    const char* valueStart = nullptr;
    size_t valueLength = 0;

    while (pos < p_end) {
        // Runs that change nothing but the position and the value length go
        // at word speed.
        if (!escaped) {
            const char* stop;
            if (inString) {
                stop = vek_findScanStop(pos, p_end, '"', '\\');
            } else if (afterItem) {
                stop = vek_findScanStop(pos, p_end, '"', '\\', ',', '{', '[', ']');
            } else {
                stop = vek_findScanStop(pos, p_end, '"', '\\', '{', '[', ']');
            }
            // The first run of scalar text fixes the start of the value, later runs add to its
            // length.
            if (stop != pos && !afterItem) {
                if (valueLength == 0) {
                    valueStart = pos;
                }
                valueLength += static_cast<size_t>(stop - pos);
            }
            pos = stop;
            if (pos >= p_end) {
                break;
            }
        }
        unsigned char c = static_cast<unsigned char>(*pos);
        size_t length = 1;
        if (c >= 0x80) {
            length = vek_utf8LengthAt(pos, p_end);
            if (length == 0) {
                VEK_LOG_WARN("%s", kUtf8Error);
                reportError(pos, VEK_TEXT_ERROR_INVALID_UTF8, kUtf8Error);
                p_pos = p_end;
                return;
            }
            if (length > static_cast<size_t>(p_end - pos)) {
                p_pos = p_end;
                return;
            }
        }
        bool_t wasEscaped = escaped;
        escaped = (c == '\\' && !wasEscaped) ? 1 : 0;

        // Brackets inside quotes are plain text and must neither open an item nor end the array.
        if (!inString) {
            if (c == '{' || c == '[') {
                JsonElement* item = new JsonElement();
                ++pos;
                bool_t goOn = parseNested(pos, p_end, item, c == '[');
                // Pushed after the descent, since nested arrays use the same stack and must have
                // cut it back first. It is pushed even when reading stops, so that parseArray()
                // can hand its reference over.
                m_completedItems.pushBack(item);
                if (!goOn) {
                    p_pos = p_end;
                    return;
                }
                afterItem = 1;
                continue;
            }
            if (c == ']') {
                // An array without scalar text keeps the empty value of a new element.
                if (valueLength != 0) {
                    p_element->setValue(WrappedString(valueStart, valueLength));
                }
                p_pos = pos;
                return;
            }
        }
        if (c == '"' && !wasEscaped) {
            inString = !inString;
        }
        if (afterItem) {
            if (!inString && c == ',') {
                afterItem = 0;
            }
        } else {
            if (valueLength == 0) {
                valueStart = pos;
            }
            valueLength += length;
        }
        pos += length;
    }
    // Without a closing bracket the scalar text is not stored, but parseArray() still adopts the
    // items read so far.
    p_pos = p_end;
}

}  // namespace vek
