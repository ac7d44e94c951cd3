// GUI item style properties from arbitrary bytes: read in each encoding into
// a new style set as the members of the stream's "value", written again in
// the same encoding and read back equal (but for strings the encoding cannot
// keep, see isKeptString, and floats as the text encodings keep them, see
// keptFloat).
//
// Byte 0: bits 0-1 the encoding (raw, vbf, xml, json); the rest the stream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_value_records.h"
#include "vek_common/gui_items/vek_test_gui_item_style_record.h"

namespace {

using vek_fuzz::check;

template <uint8_t E>
bool isKeptText(const vek::String& p_text)
{
    return vek_fuzz::isKeptString(p_text, E);
}

const vek_test::GuiItemStyleTextFilter kKeptTexts[4] = {&isKeptText<0>, &isKeptText<1>, &isKeptText<2>,
                                                        &isKeptText<3>};

template <uint8_t E>
float keptNumber(float p_value)
{
    return vek_fuzz::keptFloat(p_value, E);
}

const vek_test::GuiItemStyleNumberFilter kKeptNumbers[4] = {&keptNumber<0>, &keptNumber<1>, &keptNumber<2>,
                                                            &keptNumber<3>};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietCore s_core;
    if (p_size == 0) {
        return 0;
    }
    const uint8_t encoding = p_data[0] & 3;
    vek_test::GuiItemStyleRecord record;
    if (!vek_fuzz::readValueRecord(encoding, p_data + 1, p_size - 1, record)) {
        return 0;
    }
    const std::vector<uint8_t> written = vek_fuzz::writeValueRecord(encoding, record);
    vek_test::GuiItemStyleRecord reread;
    check(vek_fuzz::readValueRecord(encoding, written.data(), written.size(), reread));
    vek_test::GuiItemStyleComparison comparison(kKeptTexts[encoding], kKeptNumbers[encoding]);
    check(comparison.difference(reread.m_set, record.m_set).empty());
    return 0;
}
