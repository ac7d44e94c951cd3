#include "quorvantis_ogld_writer.h"

#include "quorvantis_gld_writer.h"

namespace gld_writer {

namespace {

bool fail(std::string* p_error, const std::string& p_text)
{
    if (p_error != nullptr) {
        *p_error = p_text;
    }
    return false;
}

void putPadded(std::vector<uint8_t>& p_out, const std::string& p_text, size_t p_width)
{
    for (size_t k = 0; k < p_width; ++k) {
        p_out.push_back(k < p_text.size() ? uint8_t(p_text[k]) : uint8_t(' '));
    }
}

void set32(std::vector<uint8_t>& p_out, size_t p_at, uint32_t p_value)
{
    for (uint32_t k = 0; k < 4; ++k) {
        p_out[p_at + k] = uint8_t(p_value >> (24 - 8 * k));
    }
}

bool frameBytes(const ObjectFrame& p_frame, std::vector<uint8_t>& p_out, std::string* p_error)
{
    const size_t width = p_frame.columns.size();
    if (width == 0 || width > 65535) {
        return fail(p_error, "a frame needs 1 to 65535 columns");
    }
    put16(p_out, uint32_t(width));
    put16(p_out, p_frame.word1);
    put16(p_out, p_frame.word2);
    put16(p_out, p_frame.word3);
    const size_t table = p_out.size();
    p_out.resize(table + 4 * width, 0);
    for (size_t column = 0; column < width; ++column) {
        set32(p_out, table + 4 * column, uint32_t(p_out.size()));
        for (const Post& post : p_frame.columns[column]) {
            if (post.top == 255 || post.pixels.empty() || post.pixels.size() > 255) {
                return fail(p_error, "a post needs a top below 255 and 1 to 255 pixels");
            }
            p_out.push_back(post.top);
            p_out.push_back(uint8_t(post.pixels.size()));
            p_out.insert(p_out.end(), post.pixels.begin(), post.pixels.end());
        }
        p_out.push_back(255);
    }
    return true;
}

bool objectBytes(const ObjectEntry& p_object, std::vector<uint8_t>& p_out, std::vector<uint32_t>& p_frameOffsets,
                 std::string* p_error)
{
    const size_t frames = p_object.frames.size();
    if (frames == 0 || frames > 140) {
        return fail(p_error, "an object needs 1 to 140 frames");
    }
    put16(p_out, uint32_t(frames));
    put16(p_out, p_object.headerWord1);
    put16(p_out, p_object.headerWord2);
    p_out.push_back(uint8_t(p_object.headerByte));
    p_out.push_back(p_object.headerKind);
    for (uint16_t word : p_object.headerWords) {
        put16(p_out, word);
    }
    p_out.insert(p_out.end(), p_object.headerBytes, p_object.headerBytes + 8);
    for (const std::string& tag : p_object.tagNames) {
        if (tag.size() > 4) {
            return fail(p_error, "tag name \"" + tag + "\" is longer than 4 bytes");
        }
        putPadded(p_out, tag, 4);
    }
    put32(p_out, 0);
    put32(p_out, 0);
    const size_t table = p_out.size();
    p_out.resize(table + 4 * frames + 4, 0);
    for (size_t k = 0; k < frames; ++k) {
        p_frameOffsets.push_back(uint32_t(p_out.size()));
        set32(p_out, table + 4 * k, uint32_t(p_out.size()));
        std::vector<uint8_t> frame;
        if (!frameBytes(p_object.frames[k], frame, p_error)) {
            return false;
        }
        p_out.insert(p_out.end(), frame.begin(), frame.end());
    }
    return true;
}

}  // namespace

bool objectsFile(const std::vector<ObjectEntry>& p_objects, std::vector<uint8_t>& p_file, ObjectsLayout* p_layout,
                 std::string* p_error)
{
    ObjectsLayout layout;
    std::vector<uint8_t> out = {'O', 'G', 'L', 'D', 0, 0, 0, 0};
    std::vector<uint32_t> sizes;
    for (const ObjectEntry& object : p_objects) {
        if (object.name.size() > 4 || object.longName.size() > 30) {
            return fail(p_error, "object name \"" + object.name + "\" or its long name is too long");
        }
        std::vector<uint8_t> data;
        layout.frameOffsets.emplace_back();
        if (!objectBytes(object, data, layout.frameOffsets.back(), p_error)) {
            return false;
        }
        layout.objectOffsets.push_back(uint32_t(out.size()));
        sizes.push_back(uint32_t(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    }
    layout.directory = uint32_t(out.size());
    set32(out, 4, layout.directory);
    put32(out, uint32_t(p_objects.size()));
    for (size_t k = 0; k < p_objects.size(); ++k) {
        putPadded(out, p_objects[k].name, 4);
        put32(out, layout.objectOffsets[k]);
        put32(out, sizes[k]);
    }
    for (const ObjectEntry& object : p_objects) {
        putPadded(out, object.longName, 30);
    }
    p_file = out;
    if (p_layout != nullptr) {
        *p_layout = layout;
    }
    return true;
}

}  // namespace gld_writer
