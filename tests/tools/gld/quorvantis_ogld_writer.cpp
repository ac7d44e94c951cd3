/*
 * Builds an OGLD objects file in memory, level by level: objectsFile calls objectBytes for an
 * object, which calls frameBytes for a frame, which calls chainBytes for a column's posts. Objects
 * and frames are each built in a buffer of their own, so a frame's column offsets count from the
 * frame's start and an object's frame offsets from the object's start; the directory's offsets
 * count from the file's start. Offsets not yet known are left as zeros and patched in with set32.
 * unsharedFrame goes the other way, writing chains with chainBytes and reading them back as posts.
 */
#include "quorvantis_ogld_writer.h"

#include "quorvantis_gld_writer.h"

#include <cstring>

namespace gld_writer {

namespace {

bool fail(std::string* p_error, const std::string& p_text)
{
    if (p_error != nullptr) {
        *p_error = p_text;
    }
    // The result is constant so that callers can report and leave in one return statement.
    return false;
}

// Text longer than p_width would be cut without a word, so callers check the length first. "ab" in
// a width of 4 becomes a, b and two blanks.
void putPadded(std::vector<uint8_t>& p_out, const std::string& p_text, size_t p_width)
{
    for (size_t k = 0; k < p_width; ++k) {
        p_out.push_back(k < p_text.size() ? uint8_t(p_text[k]) : uint8_t(' '));
    }
}

// Overwrites four bytes already in p_out, high byte first; the vector is not grown, so p_at + 4
// must lie within its size.
void set32(std::vector<uint8_t>& p_out, size_t p_at, uint32_t p_value)
{
    for (uint32_t k = 0; k < 4; ++k) {
        p_out[p_at + k] = uint8_t(p_value >> (24 - 8 * k));
    }
}

// A column's posts and end byte (the bytes are made room for at once: the
// fuzz targets write chains of tens of thousands of posts).
bool chainBytes(const std::vector<Post>& p_posts, std::vector<uint8_t>& p_out, std::string* p_error)
{
    // Starts at 1 for the end byte. A single post of 3 pixels makes 1 + 2 + 3 = 6 bytes.
    size_t size = 1;
    for (const Post& post : p_posts) {
        // A top of 255 would read as the end byte, and the pixel count has to fit in one byte.
        if (post.top == 255 || post.pixels.empty() || post.pixels.size() > 255) {
            return fail(p_error, "a post needs a top below 255 and 1 to 255 pixels");
        }
        size += 2 + post.pixels.size();
    }
    const size_t start = p_out.size();
    p_out.resize(start + size);
    // Taken after the resize, which may move the vector's storage.
    uint8_t* out = p_out.data() + start;
    for (const Post& post : p_posts) {
        *out++ = post.top;
        *out++ = uint8_t(post.pixels.size());
        std::memcpy(out, post.pixels.data(), post.pixels.size());
        out += post.pixels.size();
    }
    *out = 255;
    return true;
}

bool frameBytes(const ObjectFrame& p_frame, std::vector<uint8_t>& p_out, std::string* p_error)
{
    // The width is written as 16 bits, hence the upper limit.
    const size_t width = p_frame.columns.size();
    if (width == 0 || width > 65535) {
        return fail(p_error, "a frame needs 1 to 65535 columns");
    }
    put16(p_out, uint32_t(width));
    put16(p_out, p_frame.word1);
    put16(p_out, p_frame.word2);
    put16(p_out, p_frame.word3);
    // Four words come first, so in an empty p_out the column table starts at 8; with two columns
    // the first chain then starts at 16.
    const size_t table = p_out.size();
    p_out.resize(table + 4 * width, 0);
    std::vector<size_t> chainStarts(width, 0);
    std::vector<size_t> chainSizes(width, 0);
    for (size_t column = 0; column < width; ++column) {
        // The table entry stays zero here and is filled by the second loop.
        if (p_frame.sharedStarts.count(uint32_t(column)) != 0) {
            continue;
        }
        chainStarts[column] = p_out.size();
        set32(p_out, table + 4 * column, uint32_t(p_out.size()));
        if (!chainBytes(p_frame.columns[column], p_out, p_error)) {
            return false;
        }
        chainSizes[column] = p_out.size() - chainStarts[column];
    }
    // A second pass, because a column may share the chain of a later one, whose start is known
    // only now.
    for (const auto& shared : p_frame.sharedStarts) {
        const uint32_t source = shared.second.first;
        // The range check on source must come before chainSizes is indexed with it. In a 6-byte
        // chain offsets 0 to 5 pass; 5 is the end byte itself and gives a column without posts.
        if (shared.first >= width || source >= width || p_frame.sharedStarts.count(source) != 0 ||
            shared.second.second >= chainSizes[source]) {
            return fail(p_error, "a shared start needs a column of its own posts and an offset before its end");
        }
        set32(p_out, table + 4 * shared.first, uint32_t(chainStarts[source] + shared.second.second));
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
    // The fields before it take 44 bytes. The table has one entry more than there are frames, left
    // zero, so a single frame starts at 44 + 8 = 52.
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

bool unsharedFrame(const ObjectFrame& p_frame, ObjectFrame& p_unshared, std::string* p_error)
{
    // p_unshared must be another object than p_frame: its shared starts are cleared here, while
    // the loop below still reads those of p_frame.
    p_unshared = p_frame;
    p_unshared.sharedStarts.clear();
    // Each source column's bytes, made once however many columns start in it.
    std::map<uint32_t, std::vector<uint8_t>> chains;
    for (const auto& shared : p_frame.sharedStarts) {
        const uint32_t source = shared.second.first;
        if (source >= p_frame.columns.size() || shared.first >= p_frame.columns.size()) {
            return fail(p_error, "a shared start names no column");
        }
        auto found = chains.find(source);
        if (found == chains.end()) {
            found = chains.emplace(source, std::vector<uint8_t>()).first;
            if (!chainBytes(p_frame.columns[source], found->second, p_error)) {
                return fail(p_error, "a shared start names no column");
            }
        }
        const std::vector<uint8_t>& chain = found->second;
        std::vector<Post>& posts = p_unshared.columns[shared.first];
        posts.clear();
        size_t at = shared.second.second;
        // A pixel of value 255 met where a top is expected ends the column just as the end byte
        // does.
        while (at < chain.size() && chain[at] != 255) {
            // Take the chain 4, 3, 2, 1, 9, 255. From offset 2 it reads as top 2 with the one
            // pixel 9, then ends; from offset 3 it reads as top 1 with 9 pixels, which runs past
            // the chain and is refused.
            if (at + 1 >= chain.size() || chain[at + 1] == 0 || at + 2 + chain[at + 1] > chain.size()) {
                return fail(p_error, "a shared start does not read as posts");
            }
            Post post;
            post.top = chain[at];
            post.pixels.assign(chain.begin() + long(at + 2), chain.begin() + long(at + 2 + chain[at + 1]));
            posts.push_back(std::move(post));
            at += 2 + size_t(chain[at + 1]);
        }
        // Reached when the offset lies past the chain or when the last post took the end byte as
        // one of its pixels.
        if (at >= chain.size()) {
            return fail(p_error, "a shared start does not end at the end byte");
        }
    }
    return true;
}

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
    // The head's second word can be set only now that the objects' sizes are known.
    set32(out, 4, layout.directory);
    put32(out, uint32_t(p_objects.size()));
    for (size_t k = 0; k < p_objects.size(); ++k) {
        putPadded(out, p_objects[k].name, 4);
        put32(out, layout.objectOffsets[k]);
        put32(out, sizes[k]);
    }
    // The long names follow the complete directory in the same order, so number k of n lies at
    // directory + 4 + 12 * n + 30 * k.
    for (const ObjectEntry& object : p_objects) {
        putPadded(out, object.longName, 30);
    }
    // Both outputs are assigned only at the end, so a refused object leaves them as they were.
    p_file = out;
    if (p_layout != nullptr) {
        *p_layout = layout;
    }
    return true;
}

}  // namespace gld_writer
