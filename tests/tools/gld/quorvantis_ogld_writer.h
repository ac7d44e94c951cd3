// Writer of OGLD objects files: the objects' data one after another behind
// the 8-byte head, then the directory and the long names.
#ifndef QUORVANTIS_OGLD_WRITER_H
#define QUORVANTIS_OGLD_WRITER_H

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gld_writer {

// A run of pixels of a column from row top down.
struct Post {
    uint8_t top = 0;
    std::vector<uint8_t> pixels;
};

struct ObjectFrame {
    uint16_t word1 = 0;  // rows = word1 + word3 + 1
    uint16_t word2 = 0;
    uint16_t word3 = 0;
    std::vector<std::vector<Post>> columns;  // the width is their number
    // Columns written without posts of their own, starting inside another
    // column's chain instead: column -> (that column, byte offset in its
    // posts and end byte). An offset may fall inside a post, whose bytes from
    // there on are read as posts.
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> sharedStarts;
};

struct ObjectEntry {
    std::string name;      // up to 4 bytes, blank-padded
    std::string longName;  // up to 30 bytes, blank-padded
    uint16_t headerWord1 = 0;
    uint16_t headerWord2 = 0;
    int8_t headerByte = 0;
    uint8_t headerKind = 0;
    uint16_t headerWords[4] = {0, 0, 0, 0};
    uint8_t headerBytes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::string tagNames[3];
    std::vector<ObjectFrame> frames;
};

// Where the parts of a written file lie, for tests that change them.
struct ObjectsLayout {
    uint32_t directory = 0;
    std::vector<uint32_t> objectOffsets;
    std::vector<std::vector<uint32_t>> frameOffsets;  // from each object's start
};

// False, p_error set, for names longer than their fields, no frames or more
// than 140, a post past 255 rows, or a shared start in a column that is
// shared itself or past its end byte.
bool objectsFile(const std::vector<ObjectEntry>& p_objects, std::vector<uint8_t>& p_file, ObjectsLayout* p_layout,
                 std::string* p_error);

// The frame with every shared column given its own copy of the posts it runs
// through; false, p_error set, when a shared start does not read as posts
// ending at the end byte.
bool unsharedFrame(const ObjectFrame& p_frame, ObjectFrame& p_unshared, std::string* p_error);

}  // namespace gld_writer

#endif
