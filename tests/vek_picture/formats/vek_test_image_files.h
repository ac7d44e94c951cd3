// Helpers of the image format tests: images with a known pattern, the
// registry's four calls for the Image class, a temporary directory and the
// outside tools (ImageMagick, qoiconv) run without a shell.
#ifndef VEK_TEST_IMAGE_FILES_H
#define VEK_TEST_IMAGE_FILES_H

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/text/vek_string.h"

extern char** environ;

namespace vek_test {

inline const char* const kConvert = "/usr/bin/convert";
inline const char* const kQoiconv = "/usr/bin/qoiconv";

inline bool toolExists(const char* p_path) { return access(p_path, X_OK) == 0; }

// Runs the program with the arguments; true when it exits with status 0.
inline bool runTool(const std::vector<std::string>& p_arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : p_arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A directory under /tmp, removed with its contents at the end.
class TemporaryDirectory {
public:
    TemporaryDirectory()
    {
        char pattern[] = "/tmp/vek_image_files_XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        m_path = made != nullptr ? made : "/nonexistent";
    }
    ~TemporaryDirectory() { nftw(m_path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS); }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    std::string file(const std::string& p_name) const { return m_path + "/" + p_name; }
    const std::string& path() const { return m_path; }

    // The names in the directory.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        s_names = &names;
        nftw(m_path.c_str(), listEntry, 16, FTW_PHYS);
        s_names = nullptr;
        return names;
    }

private:
    static int removeEntry(const char* p_path, const struct stat*, int, struct FTW*)
    {
        std::remove(p_path);
        return 0;
    }
    static int listEntry(const char* p_path, const struct stat*, int, struct FTW* p_ftw)
    {
        if (p_ftw->level == 1) {
            s_names->push_back(p_path + p_ftw->base);
        }
        return 0;
    }

    static inline std::vector<std::string>* s_names = nullptr;
    std::string m_path;
};

inline std::vector<uint8_t> readFile(const std::string& p_path)
{
    std::ifstream stream(p_path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& p_path, const std::vector<uint8_t>& p_bytes)
{
    std::ofstream stream(p_path, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(p_bytes.data()), std::streamsize(p_bytes.size()));
}

inline vek::Array<unsigned char> toArray(const std::vector<uint8_t>& p_bytes)
{
    vek::Array<unsigned char> array;
    if (!p_bytes.empty()) {
        array.pushBack(p_bytes.data(), p_bytes.size());
    }
    return array;
}

inline std::vector<uint8_t> toVector(const vek::Array<unsigned char>& p_array)
{
    return p_array.m_size == 0 ? std::vector<uint8_t>()
                               : std::vector<uint8_t>(p_array.m_data, p_array.m_data + p_array.m_size);
}

// A picture whose bytes differ from pixel to pixel and row to row, smooth
// (without wrapping) up to 16 x 8 pixels of 4 bytes.
inline uint8_t patternByte(uint32_t p_x, uint32_t p_y, uint32_t p_byte)
{
    return uint8_t(p_x * 10 + p_y * 8 + p_byte * 16 + 3);
}

// A new image (count 0) of the format, every byte of its rows from the
// pattern and any padding set to 0xEE.
inline vek::IImage* makeImage(vek::PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, uint32_t p_pitch = 0)
{
    vek::IImage* image = vek_createObject<vek::IImage>();
    EXPECT_NE(image, nullptr);
    image->init(p_width, p_height, p_pitch, p_format, vek::VEK_COLOR_SPACE_RGB, vek::VEK_PIXEL_FORMAT_NONE, 0);
    uint8_t* data = const_cast<uint8_t*>(static_cast<const uint8_t*>(image->getData()));
    EXPECT_NE(data, nullptr);
    const uint32_t rowBytes = p_width * image->getBitsPerPixel() / 8;
    for (uint32_t y = 0; y < p_height; ++y) {
        for (uint32_t x = 0; x < image->getPitch(); ++x) {
            data[size_t(y) * image->getPitch() + x] = x < rowBytes ? patternByte(x / (image->getBitsPerPixel() / 8), y, x % (image->getBitsPerPixel() / 8)) : 0xEE;
        }
    }
    return image;
}

// The image's rows without padding.
inline std::vector<uint8_t> packedRows(const vek::IImage* p_image)
{
    std::vector<uint8_t> rows;
    const uint8_t* data = static_cast<const uint8_t*>(p_image->getData());
    const size_t rowBytes = size_t(p_image->getWidth()) * p_image->getBitsPerPixel() / 8;
    for (uint32_t y = 0; y < p_image->getHeight() && data != nullptr; ++y) {
        rows.insert(rows.end(), data + size_t(y) * p_image->getPitch(), data + size_t(y) * p_image->getPitch() + rowBytes);
    }
    return rows;
}

// The registry's four calls under the Image class GUID.
inline vek::IImage* importData(const std::vector<uint8_t>& p_bytes, const char* p_format,
                               vek::IDataFormatInfo* p_info = nullptr)
{
    vek::IObject* object = vek_importFromData(VEK_IMAGE_CLASS_GUID, vek::VEK_VARIABLE_NONE, toArray(p_bytes),
                                              vek::String(p_format), p_info);
    vek::IImage* image = dynamic_cast<vek::IImage*>(object);
    EXPECT_TRUE(object == nullptr || image != nullptr);
    return image;
}

inline vek::IImage* importFile(const std::string& p_path, const char* p_format)
{
    vek::IObject* object = vek_importFromFile(VEK_IMAGE_CLASS_GUID, vek::VEK_VARIABLE_NONE,
                                              vek::String(p_path.c_str()), vek::String(p_format), nullptr);
    vek::IImage* image = dynamic_cast<vek::IImage*>(object);
    EXPECT_TRUE(object == nullptr || image != nullptr);
    return image;
}

inline bool exportData(vek::IObject* p_image, std::vector<uint8_t>& p_bytes, const char* p_format,
                       const vek::IDataFormatInfo* p_info = nullptr)
{
    vek::Array<unsigned char> array = toArray(p_bytes);
    const bool saved = vek_exportToData(VEK_IMAGE_CLASS_GUID, p_image, array, vek::String(p_format), p_info);
    p_bytes = toVector(array);
    return saved;
}

inline bool exportFile(vek::IObject* p_image, const std::string& p_path, const char* p_format,
                       const vek::IDataFormatInfo* p_info = nullptr)
{
    return vek_exportToFile(VEK_IMAGE_CLASS_GUID, p_image, vek::String(p_path.c_str()), vek::String(p_format),
                            p_info);
}

}  // namespace vek_test

#endif
