#include "vek_common/gui/vek_gui_theme.h"

#include "vek_common/serialization/vek_record_fields.h"

namespace {

typedef vek::ColorRGBA<float> Color;

// The base colours of a theme, and the entries filled apart from them.
enum Base : uint8_t {
    kCanvas,
    kWindow,
    kSurface,
    kField,
    kHeader,
    kText,
    kMutedText,
    kDisabledText,
    kBorder,
    kHover,
    kSelection,
    kInactiveSelection,
    kHoverBorder,
    kAccent,
    kThumb,
    kBaseCount,
    kTabBackground = kBaseCount,
    kCheckerboardLight,
    kCheckerboardDark,
    kPausedFill,
    kErrorFill,
};

struct Rgb {
    float r;
    float g;
    float b;
};

const Rgb kDarkBases[kBaseCount] = {
    {0.055f, 0.068f, 0.087f}, {0.105f, 0.124f, 0.15f}, {0.125f, 0.145f, 0.175f}, {0.08f, 0.096f, 0.12f},
    {0.145f, 0.17f, 0.205f},  {0.96f, 0.97f, 0.985f},  {0.68f, 0.73f, 0.8f},     {0.51f, 0.56f, 0.63f},
    {0.3f, 0.36f, 0.44f},     {0.18f, 0.22f, 0.29f},   {0.12f, 0.215f, 0.34f},   {0.16f, 0.2f, 0.27f},
    {0.56f, 0.66f, 0.77f},    {0.42f, 0.7f, 1.0f},     {0.36f, 0.42f, 0.5f},
};

const Rgb kLightBases[kBaseCount] = {
    {0.93f, 0.95f, 0.98f},  {0.96f, 0.97f, 0.99f},  {0.985f, 0.99f, 1.0f},  {1.0f, 1.0f, 1.0f},
    {0.91f, 0.94f, 0.98f},  {0.08f, 0.118f, 0.175f}, {0.31f, 0.355f, 0.43f}, {0.45f, 0.48f, 0.55f},
    {0.65f, 0.7f, 0.77f},   {0.94f, 0.96f, 0.99f},  {0.865f, 0.93f, 1.0f},  {0.91f, 0.94f, 0.98f},
    {0.34f, 0.45f, 0.6f},   {0.11f, 0.34f, 0.72f},  {0.55f, 0.6f, 0.68f},
};

// Variant 4's replacements of the dark set; the three text colours are kept.
const Rgb kGreenBases[kBaseCount] = {
    {0.045f, 0.075f, 0.06f}, {0.085f, 0.14f, 0.105f}, {0.11f, 0.17f, 0.13f},   {0.06f, 0.105f, 0.075f},
    {0.13f, 0.22f, 0.16f},   {0.96f, 0.97f, 0.985f},  {0.68f, 0.73f, 0.8f},    {0.51f, 0.56f, 0.63f},
    {0.28f, 0.41f, 0.32f},   {0.165f, 0.245f, 0.195f}, {0.1f, 0.245f, 0.155f}, {0.14f, 0.22f, 0.17f},
    {0.54f, 0.71f, 0.6f},    {0.43f, 0.84f, 0.58f},   {0.33f, 0.48f, 0.38f},
};

// The source of each entry, in GuiColorTypeEnum order.
const uint8_t kEntrySources[vek::kGuiColorTypeCount] = {
    kCanvas,       kCanvas,       kWindow,          kHeader,       kWindow,          kText,
    kMutedText,    kBorder,       kSurface,         kField,        kText,            kMutedText,
    kBorder,       kHover,        kHoverBorder,     kSelection,    kText,            kInactiveSelection,
    kAccent,       kThumb,        kWindow,          kField,        kText,            kText,
    kSelection,    kInactiveSelection, kBorder,     kSurface,      kText,            kBorder,
    kHover,        kHoverBorder,  kSelection,       kWindow,       kDisabledText,    kSurface,
    kText,         kHover,        kHoverBorder,     kSurface,      kSurface,         kText,
    kHover,        kSelection,    kText,            kInactiveSelection, kSurface,    kText,
    kSurface,      kText,         kField,           kText,         kTabBackground,   kWindow,
    kHoverBorder,  kText,         kSurface,         kText,         kSurface,         kAccent,
    kCheckerboardLight, kCheckerboardDark, kHeader, kText,         kBorder,          kPausedFill,
    kErrorFill,    kText,
};

const vek::String& entryName(uint32_t p_index)
{
    static const vek::String* const s_names = []() {
        vek::String* names = new vek::String[vek::kGuiColorTypeCount];
        for (uint32_t index = 0; index < vek::kGuiColorTypeCount; ++index) {
            names[index] = vek::String(vek_getGuiColorTypeName(index));
        }
        return names;
    }();
    return s_names[p_index];
}

}  // namespace

const vek::String& vek_getVariableTypeName(const vek::GuiTheme*)
{
    static const vek::String s_name("GuiTheme");
    return s_name;
}

namespace vek {

GuiTheme::GuiTheme(uint32_t p_variant)
{
    const bool light = p_variant == 2 || p_variant == 3;
    const Rgb* const chosen = p_variant == 4 ? kGreenBases : light ? kLightBases : kDarkBases;
    Color bases[kBaseCount];
    for (uint32_t index = 0; index < kBaseCount; ++index) {
        bases[index] = Color(chosen[index].r, chosen[index].g, chosen[index].b, 1.0f);
    }
    if (p_variant == 1 || p_variant == 2) {
        for (uint32_t index = 0; index < kBaseCount; ++index) {
            if (index == kSelection || index == kInactiveSelection || index == kAccent) {
                continue;
            }
            const float mean = ((bases[index].r + bases[index].g) + bases[index].b) / 3.0f;
            bases[index] = Color(mean, mean, mean, 1.0f);
        }
    }
    for (uint32_t index = 0; index < kGuiColorTypeCount; ++index) {
        const uint8_t source = kEntrySources[index];
        if (source < kBaseCount) {
            m_colors[index] = bases[source];
            continue;
        }
        switch (source) {
        case kTabBackground:
            m_colors[index] = light ? bases[kHeader]
                                    : Color((bases[kSurface].r + bases[kHover].r) * 0.5f,
                                            (bases[kSurface].g + bases[kHover].g) * 0.5f,
                                            (bases[kSurface].b + bases[kHover].b) * 0.5f, 1.0f);
            break;
        case kCheckerboardLight:
            m_colors[index] = light ? bases[kSurface] : bases[kHeader];
            break;
        case kCheckerboardDark:
            m_colors[index] = light ? bases[kHeader] : bases[kWindow];
            break;
        case kPausedFill:
            m_colors[index] = light ? Color(0.73f, 0.43f, 0.08f, 1.0f) : Color(0.9f, 0.67f, 0.22f, 1.0f);
            break;
        default:
            m_colors[index] = light ? Color(0.77f, 0.16f, 0.19f, 1.0f) : Color(0.91f, 0.34f, 0.36f, 1.0f);
            break;
        }
    }
}

bool_t GuiTheme::setColor(uint32_t p_index, const ColorRGBA<float>& p_color)
{
    if (p_index == 0 || p_index >= kGuiColorTypeCount) {
        return 0;
    }
    m_colors[p_index] = p_color;
    return 1;
}

bool_t GuiTheme::readSerialized(IDeserializer* p_deserializer)
{
    for (uint32_t index = 1; index < kGuiColorTypeCount; ++index) {
        if (!vek_readNestedValueField(p_deserializer, entryName(index), m_colors[index])) {
            return 0;
        }
    }
    return 1;
}

bool_t GuiTheme::writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
{
    const String& colorType = ColorRGBA<float>::getClassNameStatic();
    for (uint32_t index = 1; index < kGuiColorTypeCount; ++index) {
        bool_t nestedFlag = 0;
        if (!vek_writeNestedValueField(p_serializer, entryName(index), colorType, m_colors[index], 0, p_headerPass,
                                       p_headerPass ? p_flag : nestedFlag)) {
            return 0;
        }
    }
    return 1;
}

}  // namespace vek
