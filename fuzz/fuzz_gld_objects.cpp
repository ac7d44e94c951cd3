// Bytes read as a GLD objects file: input that starts with the magic
// "OGLD" is the file itself; other input plans one (fuzz_gld_plans.h), so
// that a few bytes make frames of many columns sharing long chains of posts.
// A library that loads is searched and cleared; one that does not must be
// empty. A planned file whose shared columns read as posts of their own is
// also written with every column's posts copied out, which must load alike.
// An input that is the file is read through a scratch file, the planned
// files from memory (writing them out took as long as the rest of an input).
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_gld_plans.h"
#include "game/level/quorvantis_gld_objects.h"
#include "quorvantis_gld_writer.h"
#include "quorvantis_ogld_writer.h"

namespace {

// The unshared copy is made only for planned files up to this size.
constexpr size_t kComparedBytes = 4 * vek_fuzz::kPlannedObjectBytes;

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

// The library after an import that answered p_loaded; returns p_loaded.
bool checkImported(const GLDObjects& p_objects, bool p_loaded)
{
    if (!p_loaded) {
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

// The planned library against its copy without shared posts (made in
// p_plan's place).
void compareUnshared(std::vector<gld_writer::ObjectEntry>& p_plan, bool p_loaded, const GLDObjects& p_objects)
{
    // The copies' bytes first: every shared column copies its chain from its start on.
    // Without shared columns the copy would be the same file.
    size_t bytes = 0;
    bool shares = false;
    for (const gld_writer::ObjectEntry& object : p_plan) {
        for (const gld_writer::ObjectFrame& frame : object.frames) {
            std::vector<size_t> chains(frame.columns.size(), 0);
            for (const auto& shared : frame.sharedStarts) {
                size_t& chain = chains[shared.second.first];
                if (chain == 0) {
                    chain = 1;
                    for (const gld_writer::Post& post : frame.columns[shared.second.first]) {
                        chain += 2 + post.pixels.size();
                    }
                }
                bytes += chain - shared.second.second;
                if (bytes > kComparedBytes) {
                    return;
                }
                shares = true;
            }
        }
    }
    if (!shares) {
        return;
    }
    for (gld_writer::ObjectEntry& object : p_plan) {
        for (gld_writer::ObjectFrame& frame : object.frames) {
            gld_writer::ObjectFrame unshared;
            if (!gld_writer::unsharedFrame(frame, unshared, nullptr)) {
                return;
            }
            frame = std::move(unshared);
        }
    }
    std::vector<uint8_t> file;
    if (!gld_writer::objectsFile(p_plan, file, nullptr, nullptr) || file.size() > kComparedBytes) {
        return;
    }
    GLDObjects unshared;
    vek_fuzz::check(checkImported(unshared, unshared.importFromMemory(file.data(), file.size())) == p_loaded);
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
        vek_fuzz::check(gld_writer::writeBytes(s_setup.path, std::vector<uint8_t>(p_data, p_data + p_size)));
        checkImported(objects, objects.importFromFile(vek::String(s_setup.path.c_str())));
        objects.clear();
        return 0;
    }
    vek_fuzz::Bytes in(p_data, p_size);
    std::vector<gld_writer::ObjectEntry> plan = vek_fuzz::planObjects(in);
    std::vector<uint8_t> file;
    if (!gld_writer::objectsFile(plan, file, nullptr, nullptr)) {
        return 0;
    }
    const bool loaded = checkImported(objects, objects.importFromMemory(file.data(), file.size()));
    if (file.size() <= kComparedBytes) {
        compareUnshared(plan, loaded, objects);
    }
    objects.clear();
    return 0;
}
