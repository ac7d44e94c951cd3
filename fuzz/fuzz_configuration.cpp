// Configuration text on arbitrary bytes: the parser never fails on it, its
// sections are named and hold their pairs, and a settings handler fed the
// same text as a file keeps every number within its limits.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz_basics.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/config/vek_config_parser.h"
#include "vek_core/config/vek_settings_handler.h"
#include "vek_core/vek_core_initialize.h"

namespace {

using vek_fuzz::check;

// The core module (the parser creates its lexer and the handler its file
// stream through the factory), with only errors logged.
using Core = vek_fuzz::QuietCore;

// Conversion callback for the "m" setting: p_variable is the size_t registered with it, and only
// the text's length is kept. The handler is only read into here, so a call in the other direction
// fails the check.
bool_t takeText(vek::String& p_text, void* p_variable, bool_t p_toValue)
{
    check(p_toValue == 1);
    *static_cast<size_t*>(p_variable) = p_text.getLength();
    return 1;
}

void parse(const uint8_t* p_data, size_t p_size)
{
    vek::ConfigParser parser;
    vek::Array<unsigned char>* input = new vek::Array<unsigned char>();
    input->pushBack(p_data, p_size);
    parser.setData(input);
    // Gives up this function's reference before the parser has read anything, so the parser must
    // hold its own from setData on.
    input->release();
    check(parser.initialize() == 1);
    check(parser.parse() == 1);
    size_t pairs = 0;
    const vek::List<vek::ConfigSection*>& sections = parser.getSections();
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        check(*it != nullptr && !(*it)->getName().isEmpty());
        // Names and values are cut from the input, so neither can be longer than it.
        check((*it)->getName().getLength() <= p_size);
        for (auto pair = (*it)->getPairs().begin(); pair != (*it)->getPairs().end(); ++pair) {
            check((*pair)->getValue().getLength() <= p_size);
            ++pairs;
        }
    }
    // A pair takes at least one byte of text, so empty input must give none.
    check(pairs <= p_size);
    // A second run over the same data, without a new initialize, must succeed as well.
    check(parser.parse() == 1);
    check(parser.deinitialize() == 1);
    check(parser.getSections().isEmpty());
}

void transfer(const uint8_t* p_data, size_t p_size)
{
    // An anonymous file in memory gives the handler a path to open without touching the disk.
    int descriptor = memfd_create("conf", 0);
    if (descriptor < 0) {
        return;
    }
    size_t written = 0;
    // write may take fewer bytes than asked, so it goes on from where it stopped. After an error
    // the handler gets a shorter file, for which the checks below still hold.
    while (written < p_size) {
        ssize_t count = write(descriptor, p_data + written, p_size - written);
        if (count <= 0) {
            break;
        }
        written += static_cast<size_t>(count);
    }
    char path[64];
    // Opening this path starts reading at offset 0, although the writes left the descriptor at the
    // end. It resolves only while the descriptor is open, hence the close after the transfer.
    std::snprintf(path, sizeof(path), "/proc/self/fd/%d", descriptor);

    const vek::String none;
    vek::SettingsHandler handler;
    bool_t flag = 0;
    int8_t small = 0;
    // Zero lies outside the limits 1 to 65000, so the check fails unless the handler stores a
    // value even when the text has none; big, limited to 10 to 20, works the same way.
    uint16_t port = 0;
    int32_t count = 0;
    uint64_t big = 0;
    float scale = 0;
    double ratio = 0;
    vek::String name;
    size_t convertedLength = 0;
    handler.addSetting(&flag, 0, none, none, none, vek::String("f"), vek::String("s"), none, none, none, none, none,
                       none);
    handler.addSetting(&small, 0, -5, 5, none, none, none, vek::String("i"), vek::String("s"), none, none, none);
    handler.addSetting(&port, 80, 1, 65000, none, none, none, vek::String("p"), vek::String("s"), none, none, none);
    handler.addSetting(&count, 0, -100, 100, none, none, none, vek::String("c"), vek::String("s"), none, none, none);
    handler.addSetting(&big, 15, 10, 20, none, none, none, vek::String("b"), vek::String("s"), none, none, none);
    handler.addSetting(&scale, 1.0f, -1.0f, 1.0f, none, none, none, vek::String("x"), vek::String("s"), none, none,
                       none);
    handler.addSetting(&ratio, 0.5, 0.0, 1.0, none, none, none, vek::String("r"), vek::String("s"), none, none,
                       none);
    handler.addSetting(&name, vek::String("n"), none, none, none, vek::String("n"), vek::String("s"), none, none,
                       none);
    handler.addSetting(&convertedLength, vek::String("m"), none, none, none, vek::String("m"), vek::String("s"), none,
                       none, none, &takeText);
    handler.transfer(0, vek::String(path), 0, none);
    close(descriptor);
    check(flag == 0 || flag == 1);
    check(small >= -5 && small <= 5);
    check(port >= 1 && port <= 65000);
    check(count >= -100 && count <= 100);
    check(big >= 10 && big <= 20);
    // NaN fails both comparisons, so it is refused here too.
    check(scale >= -1.0f && scale <= 1.0f);
    check(ratio >= 0.0 && ratio <= 1.0);
    // The extra one leaves room for the one-letter default: with empty input, "n" has length 1 and
    // p_size is 0.
    check(name.getLength() <= p_size + 1);
    check(convertedLength <= p_size + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    // Built on the first call and kept for later inputs; both functions below need the module
    // running.
    static Core s_core;
    parse(p_data, p_size);
    transfer(p_data, p_size);
    return 0;
}
