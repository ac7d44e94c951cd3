// Appends JSON text to a byte array: named objects, arrays and values.
#ifndef VEK_CORE_DOCUMENTS_VEK_JSON_WRITER_H
#define VEK_CORE_DOCUMENTS_VEK_JSON_WRITER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/documents/vek_i_json_writer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_text_writer.h"

namespace vek {

class JsonWriter;

// The private part of a JsonWriter.
class JsonWriterReserved {
public:
    // Asserts that there is an owner.
    explicit JsonWriterReserved(JsonWriter* p_object);
    virtual ~JsonWriterReserved();

    JsonWriterReserved(const JsonWriterReserved&) = delete;
    JsonWriterReserved& operator=(const JsonWriterReserved&) = delete;

    // Depth 0, flags clear.
    virtual void init_This();
    // Empties the three stacks and the indentation.
    virtual void release_This();
    virtual void copy_This(const JsonWriter* p_src);
    virtual void destroy();

    JsonWriter* m_object;
};

// Keeps one entry per open element on three stacks: its escaped name,
// whether it is an array, and whether a member or item has been written into
// it (one byte each; the innermost element last).
class JsonWriter : public TextWriter, public IJsonWriter {
public:
    JsonWriter();
    ~JsonWriter() override;

    // IObject.
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    void clear() override;
    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;

    // IJsonWriter.
    bool_t beginElement(const String& p_name, bool_t p_isArray) override;
    bool_t endElement(bool_t p_isArray) override;
    bool_t writeValue(const String& p_name, const String& p_value, bool_t p_raw, bool_t p_newLine) override;
    bool_t writeText(const String& p_text, bool_t p_indent) override;
    bool_t writeRaw(const String& p_text) override;
    JsonWriterReserved* getJsonWriterReserved() override;

    // Copies the TextWriter part; the nesting state is not copied.
    void copy_Backwards(const JsonWriter* p_src);

private:
    friend class JsonWriterReserved;

    List<String> m_names;
    int32_t m_depth;
    String m_indent;
    bool_t m_singleLine;
    bool_t m_pendingSeparator;
    Array<unsigned char> m_arrayFlags;
    Array<unsigned char> m_memberFlags;
    JsonWriterReserved* m_jsonWriterReserved;
};

}  // namespace vek

#endif
