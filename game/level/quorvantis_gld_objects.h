// A library of the named objects of a GLD objects file ("OGLD"): each with
// its header fields and up to 140 frames of pixels stored as columns of
// runs. Every offset and size of the file is checked against the data it
// points into.
#ifndef GAME_LEVEL_QUORVANTIS_GLD_OBJECTS_H
#define GAME_LEVEL_QUORVANTIS_GLD_OBJECTS_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// Largest frame (width x rows) and largest sum of the frames of one file, in
// pixels: far above real objects, far below what the 16-bit sizes allow.
constexpr uint64_t GLD_OBJECT_FRAME_PIXEL_LIMIT = uint64_t(1) << 24;
constexpr uint64_t GLD_OBJECT_FILE_PIXEL_LIMIT = uint64_t(1) << 26;

// A directory entry of the file.
struct ObjectDirectoryEntry {
    uint8_t name[4];
    uint32_t offset;
    uint32_t size;
};

// One frame: width x rows pixels, row-major; mask 1 where a run wrote.
class GLDObjectFrame : public vek::RefCountedData {
public:
    GLDObjectFrame();
    ~GLDObjectFrame() override;

    uint16_t width;
    uint16_t frameWord1;
    uint16_t frameWord2;
    uint16_t frameWord3;
    vek::Array<unsigned char> pixels;
    vek::Array<unsigned char> mask;
};

class GLDObject : public vek::RefCountedData {
public:
    GLDObject();
    ~GLDObject() override;

    vek::String name;
    vek::String longName;
    uint16_t frameCount;
    uint16_t headerWord1;
    uint16_t headerWord2;
    int32_t headerByte;
    int32_t headerKind;
    uint16_t headerWords[4];
    uint8_t headerBytes[8];
    vek::String tagNames[3];
    // One reference to each frame.
    vek::Array<GLDObjectFrame*> m_frames;
};

class GLDObjects : public vek::RefCountedData {
public:
    GLDObjects();
    ~GLDObjects() override;
    GLDObjects(const GLDObjects&) = delete;
    GLDObjects& operator=(const GLDObjects&) = delete;

    // Replaces the library with the objects of the file; false, the library
    // empty, when the file cannot be read or any part of it is malformed.
    bool_t importFromFile(const vek::String& p_fileName);
    // The same over the file's bytes in memory (read only during the call).
    bool_t importFromMemory(const uint8_t* p_bytes, size_t p_size);
    // The first object of that name in directory order, or null.
    GLDObject* find(const vek::String& p_name) const;
    void clear();

    // One reference to each object, in directory order.
    vek::Array<GLDObject*> m_items;
};

#endif
