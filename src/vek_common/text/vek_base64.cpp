#include "vek_common/base/vek_memory.h"
#include "vek_common/text/vek_base64.h"
#include "vek_common/text/vek_string.h"

#include <climits>

namespace {

const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Character to 6-bit value, -1 outside the alphabet; built once, thread-safely.
const int8_t* getDecodingTable()
{
    struct Table {
        int8_t values[256];
        Table()
        {
            for (int8_t& value : values) value = -1;
            for (int i = 0; i < 64; ++i) values[static_cast<uint8_t>(ALPHABET[i])] = static_cast<int8_t>(i);
        }
    };
    static const Table table;
    return table.values;
}

// Length of the encoding of size bytes, or -1 when it does not fit an int.
int64_t getEncodedLength(size_t p_size)
{
    size_t units = p_size / 3 + (p_size % 3 != 0 ? 1 : 0);
    if (units > static_cast<size_t>(INT_MAX) / 4) {
        return -1;
    }
    return static_cast<int64_t>(units * 4);
}

// Checks the shape of a text of length > 0: how many of its characters form
// the units to decode (count) and the decoded length, or -1.
int64_t measureDecoding(const char* p_text, size_t p_length, size_t* p_count)
{
    size_t padding = 0;
    while (padding < p_length && p_text[p_length - 1 - padding] == '=') {
        ++padding;
    }
    // Padding beyond two: the characters before it plus "==" are decoded.
    size_t count = padding <= 2 ? p_length : p_length - padding + 2;
    if (count % 4 != 0) {
        return -1;
    }
    // The length follows the units actually decoded, so surplus padding never
    // counts as data.
    size_t length = count / 4 * 3 - (padding < 2 ? padding : 2);
    if (length > static_cast<size_t>(INT_MAX)) {
        return -1;
    }
    *p_count = count;
    return static_cast<int64_t>(length);
}

// Decodes count characters (a multiple of 4, already measured) into length
// bytes at out; false on a character outside the alphabet.
bool decodeUnits(char* p_out, const char* p_text, size_t p_count, size_t p_length)
{
    const int8_t* table = getDecodingTable();
    size_t written = 0;
    for (size_t position = 0; position < p_count; position += 4) {
        const uint8_t* unit = reinterpret_cast<const uint8_t*>(p_text + position);
        bool last = position + 4 == p_count;
        int bytes = 3;
        int32_t values[4];
        for (int i = 0; i < 4; ++i) {
            values[i] = table[unit[i]];
        }
        // Only the end of the last unit may be padding: "==" or a final '='.
        if (last && unit[3] == '=') {
            values[3] = 0;
            bytes = 2;
            if (unit[2] == '=') {
                values[2] = 0;
                bytes = 1;
            }
        }
        if ((values[0] | values[1] | values[2] | values[3]) < 0) {
            return false;
        }
        uint32_t bits = static_cast<uint32_t>(values[0]) << 18 | static_cast<uint32_t>(values[1]) << 12 |
                        static_cast<uint32_t>(values[2]) << 6 | static_cast<uint32_t>(values[3]);
        for (int i = 0; i < bytes && written < p_length; ++i) {
            p_out[written++] = static_cast<char>(bits >> (16 - 8 * i));
        }
    }
    return true;
}

}  // namespace

int vek_encodeBase64(char* p_out, size_t p_outSize, const void* p_data, size_t p_size)
{
    if (p_out == nullptr || p_data == nullptr) {
        return -1;
    }
    int64_t encodedLength = getEncodedLength(p_size);
    if (encodedLength < 0 || p_outSize < static_cast<size_t>(encodedLength) + 1) {
        return -1;
    }
    const uint8_t* data = static_cast<const uint8_t*>(p_data);
    char* out = p_out;
    size_t position = 0;
    for (; position + 3 <= p_size; position += 3) {
        uint32_t bits = static_cast<uint32_t>(data[position]) << 16 | static_cast<uint32_t>(data[position + 1]) << 8 |
                        data[position + 2];
        *out++ = ALPHABET[bits >> 18];
        *out++ = ALPHABET[(bits >> 12) & 63];
        *out++ = ALPHABET[(bits >> 6) & 63];
        *out++ = ALPHABET[bits & 63];
    }
    size_t rest = p_size - position;
    if (rest != 0) {
        uint32_t bits = static_cast<uint32_t>(data[position]) << 16;
        if (rest == 2) {
            bits |= static_cast<uint32_t>(data[position + 1]) << 8;
        }
        *out++ = ALPHABET[bits >> 18];
        *out++ = ALPHABET[(bits >> 12) & 63];
        *out++ = rest == 2 ? ALPHABET[(bits >> 6) & 63] : '=';
        *out++ = '=';
    }
    *out = '\0';
    return static_cast<int>(encodedLength);
}

char* vek_encodeBase64Allocated(const void* p_data, size_t p_size)
{
    int64_t encodedLength = getEncodedLength(p_size);
    if (encodedLength < 0) {
        return nullptr;
    }
    size_t bufferSize = static_cast<size_t>(encodedLength) + 1;
    char* text = static_cast<char*>(vek_allocateMemoryOrAbort(bufferSize));
    if (vek_encodeBase64(text, bufferSize, p_data, p_size) < 0) {
        vek_freeMemory(text);
        return nullptr;
    }
    return text;
}

int vek_decodeBase64(char* p_out, size_t p_outSize, const char* p_text)
{
    if (p_out == nullptr || p_text == nullptr) {
        return -1;
    }
    size_t textLength = std::strlen(p_text);
    if (textLength == 0) {
        if (p_outSize == 0) {
            return -1;
        }
        p_out[0] = '\0';
        return 0;
    }
    size_t count = 0;
    int64_t length = measureDecoding(p_text, textLength, &count);
    if (length < 0 || p_outSize < static_cast<size_t>(length) + 1) {
        return -1;
    }
    if (!decodeUnits(p_out, p_text, count, static_cast<size_t>(length))) {
        return -1;
    }
    p_out[length] = '\0';
    return static_cast<int>(length);
}

char* vek_decodeBase64Allocated(const char* p_text)
{
    if (p_text == nullptr) {
        return nullptr;
    }
    size_t textLength = std::strlen(p_text);
    size_t length = 0;
    if (textLength != 0) {
        size_t count = 0;
        int64_t measured = measureDecoding(p_text, textLength, &count);
        if (measured < 0) {
            return nullptr;
        }
        length = static_cast<size_t>(measured);
    }
    char* out = static_cast<char*>(vek_allocateMemoryOrAbort(length + 1));
    if (vek_decodeBase64(out, length + 1, p_text) < 0) {
        vek_freeMemory(out);
        return nullptr;
    }
    return out;
}

namespace {

// Scratch space for the string forms: on the stack when small.
class ScratchBuffer {
public:
    explicit ScratchBuffer(size_t p_size)
        : m_data(p_size <= sizeof(m_local) ? m_local : static_cast<char*>(vek_allocateMemoryOrAbort(p_size)))
    {
    }
    ~ScratchBuffer()
    {
        if (m_data != m_local) {
            vek_freeMemory(m_data);
        }
    }
    ScratchBuffer(const ScratchBuffer&) = delete;
    ScratchBuffer& operator=(const ScratchBuffer&) = delete;

    char* getData() { return m_data; }

private:
    char m_local[256];
    char* m_data;
};

}  // namespace

void vek_encodeBase64String(const vek::String& p_in, vek::String& p_out)
{
    int64_t encodedLength = getEncodedLength(p_in.getLength());
    if (encodedLength < 0) {
        return;
    }
    size_t bufferSize = static_cast<size_t>(encodedLength) + 1;
    ScratchBuffer text(bufferSize);
    int length = vek_encodeBase64(text.getData(), bufferSize, p_in.getData(), p_in.getLength());
    if (length >= 0) {
        p_out.assign(text.getData(), static_cast<size_t>(length));
    }
}

void vek_decodeBase64String(const vek::String& p_in, vek::String& p_out)
{
    // The text ends at its first NUL, as any C string.
    const char* text = p_in.getData();
    size_t textLength = std::strlen(text);
    if (textLength == 0) {
        p_out.clear();
        return;
    }
    size_t count = 0;
    int64_t measured = measureDecoding(text, textLength, &count);
    if (measured < 0) {
        return;
    }
    size_t bufferSize = static_cast<size_t>(measured) + 1;
    ScratchBuffer bytes(bufferSize);
    int length = vek_decodeBase64(bytes.getData(), bufferSize, text);
    if (length >= 0) {
        // All decoded bytes, NUL bytes among them included.
        p_out.assign(bytes.getData(), static_cast<size_t>(length));
    }
}
