// Bytes read as a GLD objects file: input that starts with the magic
// "OGLD" is the file itself; other input plans one (fuzz_gld_plans.h), so
// that a few bytes make frames of many columns sharing long chains of posts.
// A library that loads is searched and cleared; one that does not must be
// empty. A planned file whose shared columns read as posts of their own is
// also written with every column's posts copied out, which must load alike.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_gld_plans.h"
#include "game/level/quorvantis_gld_objects.h"
#include "quorvantis_gld_writer.h"
#include "quorvantis_ogld_writer.h"

namespace {

// The unshared copy is made only for planned files up to this size.
constexpr size_t kComparedBytes = size_t(1) << 17;

struct QuietObjects : vek_fuzz::QuietCore {
    QuietObjects()
    {
        char pattern[] = "/tmp/fuzz_gld_objects_XXXXXX";
        vek_fuzz::check(mkdtemp(pattern) != nullptr);
        directory = pattern;
        path = directory + "/objects.ogld";
    }
    ~QuietObjects()
    {
        unlink(path.c_str());
        rmdir(directory.c_str());
    }
    std::string directory;
    std::string path;
};

bool import(GLDObjects& p_objects, const std::string& p_path, const std::vector<uint8_t>& p_file)
{
    vek_fuzz::check(gld_writer::writeBytes(p_path, p_file));
    if (!p_objects.importFromFile(vek::String(p_path.c_str()))) {
        vek_fuzz::check(p_objects.m_items.getSize() == 0);
        return false;
    }
    for (size_t k = 0; k < p_objects.m_items.getSize(); ++k) {
        const GLDObject* object = p_objects.m_items.m_data[k];
        vek_fuzz::check(object != nullptr && object->m_frames.getSize() == object->frameCount);
        vek_fuzz::check(p_objects.find(object->name) != nullptr);
    }
    return true;
}

bool sameArray(const vek::Array<unsigned char>& p_a, const vek::Array<unsigned char>& p_b)
{
    return p_a.getSize() == p_b.getSize() && std::memcmp(p_a.m_data, p_b.m_data, p_a.getSize()) == 0;
}

// The planned library against its copy without shared posts.
void compareUnshared(const std::vector<gld_writer::ObjectEntry>& p_plan, bool p_loaded, const GLDObjects& p_objects,
                     const std::string& p_path)
{
    // The copies' bytes first: every shared column copies its chain from its start on.
    size_t bytes = 0;
    for (const gld_writer::ObjectEntry& object : p_plan) {
        for (const gld_writer::ObjectFrame& frame : object.frames) {
            for (const auto& shared : frame.sharedStarts) {
                size_t chain = 1;
                for (const gld_writer::Post& post : frame.columns[shared.second.first]) {
                    chain += 2 + post.pixels.size();
                }
                bytes += chain - shared.second.second;
                if (bytes > kComparedBytes) {
                    return;
                }
            }
        }
    }
    std::vector<gld_writer::ObjectEntry> copies = p_plan;
    for (gld_writer::ObjectEntry& object : copies) {
        for (gld_writer::ObjectFrame& frame : object.frames) {
            gld_writer::ObjectFrame unshared;
            if (!gld_writer::unsharedFrame(frame, unshared, nullptr)) {
                return;
            }
            frame = unshared;
        }
    }
    std::vector<uint8_t> file;
    if (!gld_writer::objectsFile(copies, file, nullptr, nullptr) || file.size() > kComparedBytes) {
        return;
    }
    GLDObjects unshared;
    vek_fuzz::check(import(unshared, p_path, file) == p_loaded);
    for (size_t k = 0; p_loaded && k < p_objects.m_items.getSize(); ++k) {
        const GLDObject* object = p_objects.m_items.m_data[k];
        const GLDObject* copy = unshared.m_items.getData()[k];
        for (size_t f = 0; f < object->m_frames.getSize(); ++f) {
            const GLDObjectFrame* frame = object->m_frames.m_data[f];
            const GLDObjectFrame* copied = copy->m_frames.m_data[f];
            vek_fuzz::check(frame->width == copied->width && sameArray(frame->pixels, copied->pixels) &&
                            sameArray(frame->mask, copied->mask));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietObjects s_setup;
    GLDObjects objects;
    if (p_size >= 4 && std::memcmp(p_data, "OGLD", 4) == 0) {
        import(objects, s_setup.path, std::vector<uint8_t>(p_data, p_data + p_size));
        objects.clear();
        return 0;
    }
    vek_fuzz::Bytes in(p_data, p_size);
    const std::vector<gld_writer::ObjectEntry> plan = vek_fuzz::planObjects(in);
    std::vector<uint8_t> file;
    if (!gld_writer::objectsFile(plan, file, nullptr, nullptr)) {
        return 0;
    }
    const bool loaded = import(objects, s_setup.path, file);
    if (file.size() <= kComparedBytes) {
        compareUnshared(plan, loaded, objects, s_setup.path);
    }
    objects.clear();
    return 0;
}
