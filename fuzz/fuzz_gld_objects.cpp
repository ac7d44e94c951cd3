// Arbitrary bytes read as a GLD objects file: a library that loads is
// searched and cleared; one that does not must be empty.
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_basics.h"
#include "game/level/quorvantis_gld_objects.h"
#include "quorvantis_gld_writer.h"

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietObjects s_setup;
    vek_fuzz::check(gld_writer::writeBytes(s_setup.path, std::vector<uint8_t>(p_data, p_data + p_size)));
    GLDObjects objects;
    if (!objects.importFromFile(vek::String(s_setup.path.c_str()))) {
        vek_fuzz::check(objects.m_items.getSize() == 0);
        return 0;
    }
    for (size_t k = 0; k < objects.m_items.getSize(); ++k) {
        const GLDObject* object = objects.m_items.getData()[k];
        vek_fuzz::check(object != nullptr && object->m_frames.getSize() == object->frameCount);
        vek_fuzz::check(objects.find(object->name) != nullptr);
    }
    objects.clear();
    return 0;
}
