// Reading the colour data of an image stored as an image file: the imported
// image converted into the stored layout, or kept as imported; and the
// default-format flag after a read.
#include "vek_picture/image/vek_image.h"

#include "vek_common/serialization/vek_load_budget.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_picture/image/vek_image_stored_form.h"
#include "vek_picture/image/vek_native_image_data.h"
#include "vek_picture/image/vek_qoix_transfer.h"

#include <cstring>

// Fills an image from colour data that was stored as an image file, and settles whether its format
// info counts as the default one. readNativeColorData imports the data and then either takes over
// the imported pixels, layout and palette through takeNativeContent, or lays this image out and
// converts the imported pixels into it. decideDefaultColorDataFormatInfo tries out the default
// choice and compares it by name with the info that was read. Both rest on reference counts, so
// each object obtained or held must be released once.
#define VEK_READ_WARN(...) vek_log(VEK_MODULE_NAME, 0, 2, vek_getImageReadSignature(), __VA_ARGS__)

namespace vek {

namespace {

bool_t isQoiFormatName(const String& p_name)
{
    return p_name == String("qoi") || p_name == String("qoix");
}

}  // namespace

bool_t Image::readNativeColorData(IDeserializer* p_deserializer, INativeFormatInfo* p_info,
                                  const Array<uint8_t>& p_data, uint32_t p_byteSize, LoadBudget& p_budget)
{
    bool_t unsupported = 0;
    IImage* imported =
        vek_readNativeImage(p_deserializer, p_info, p_data, "color", vek_getImageReadSignature(), unsupported);
    // Only data reported as unsupported still gets a layout, without pixels being transferred;
    // other import failures make the read fail.
    if (imported == nullptr) {
        return unsupported ? layOutForRead(p_byteSize, 0, p_budget) : 0;
    }
    bool_t result = 1;
    if (p_info->getKeepNative()) {
        // If the content cannot be taken over, the read goes on with a plain layout, and the
        // result is then that of the layout.
        if (!takeNativeContent(imported)) {
            VEK_READ_WARN("Unable to copy native image content: class type mismatch");
            result = layOutForRead(p_byteSize, 0, p_budget);
        }
    } else if (imported->getWidth() != m_width || imported->getHeight() != m_height) {
        VEK_READ_WARN("Unable to convert native image content: the imported image is %ux%u, the stored one %ux%u",
                      imported->getWidth(), imported->getHeight(), m_width, m_height);
        result = 0;
    } else if (!layOutForRead(p_byteSize, imported->getDataSize(), p_budget)) {
        result = 0;
    } else {
        // The pixels go to the top-level interface if it is an IImage, and otherwise to this
        // object. The layout made just before has to exist by now, since both transfers write into
        // it.
        IImage* self = dynamic_cast<IImage*>(getTopLevelInterface());
        if (self == nullptr) {
            self = this;
        }
        QoixLayout layout = {};
        if (isQoiFormatName(p_info->getFormatName()) && vek_getImageQoixLayout(m_format, layout)) {
            result = vek_transferQoixPixels(imported, self);
        } else {
            result = imported->convert(0, 0, 0, self, 0, 0);
        }
        if (!result) {
            VEK_READ_WARN("Unable to convert native image content: class type mismatch");
        }
    }
    imported->release();
    return result;
}

// The pixels, layout and palette of an imported image; the image's own
// infos and base members stay.
bool_t Image::takeNativeContent(const IImage* p_imported)
{
    const Image* source = dynamic_cast<const Image*>(p_imported);
    if (source == nullptr || source == this) {
        return 0;
    }
    // The pixels are copied before any member changes, so a failed allocation leaves this image as
    // it was.
    Array<unsigned char> data;
    if (source->m_data.m_data != nullptr &&
        (!data.resize(source->m_data.m_size) || data.m_data == nullptr)) {
        return 0;
    }
    if (data.m_data != nullptr) {
        std::memcpy(data.m_data, source->m_data.m_data, source->m_data.m_size);
    }
    // An external array is cleared first, so that the swap does not hand it to the temporary.
    if (m_data.isExternal()) {
        m_data.clear();
    }
    m_data.swap(data);
    m_width = source->m_width;
    m_height = source->m_height;
    m_pitch = source->m_pitch;
    m_format = source->m_format;
    m_colorSpace = source->m_colorSpace;
    // The palette is cloned and not shared. If no IPalette comes out of the clone, the image ends
    // up without a palette and the call still succeeds.
    IPalette* palette = nullptr;
    if (source->m_palette != nullptr) {
        IObject* copy = source->m_palette->clone();
        palette = copy != nullptr ? dynamic_cast<IPalette*>(copy) : nullptr;
        if (palette == nullptr && copy != nullptr) {
            copy->release();
        }
    }
    if (m_palette != nullptr) {
        m_palette->release();
    }
    m_palette = palette;
    return 1;
}

// With a default-like info read, the flag says whether init would choose
// that same info for the image as read; the info read stays either way.
void Image::decideDefaultColorDataFormatInfo()
{
    IDataFormatInfo* stored = m_colorDataFormatInfo;
    if (stored == nullptr) {
        m_useDefaultColorDataFormatInfo = 1;
        return;
    }
    if (!vek_isDefaultQoiDataFormatInfo(stored)) {
        m_useDefaultColorDataFormatInfo = 0;
        return;
    }
    const String storedName(dynamic_cast<INativeFormatInfo*>(stored)->getFormatName());
    // The extra reference keeps the info that was read alive while the update may put another in
    // its place.
    stored->addRef();
    m_useDefaultColorDataFormatInfo = 1;
    updateDefaultColorDataFormatInfo();
    const INativeFormatInfo* chosen =
        m_colorDataFormatInfo != nullptr ? dynamic_cast<INativeFormatInfo*>(m_colorDataFormatInfo) : nullptr;
    // The two are compared by format name, so a different object with the same name counts as the
    // same choice.
    const bool_t same = chosen != nullptr && chosen->getFormatName() == storedName;
    // One reference to the stored info must remain. If the update replaced it, the replacement is
    // released and the extra reference becomes the member's; if not, the extra one is given back.
    if (m_colorDataFormatInfo != stored) {
        if (m_colorDataFormatInfo != nullptr) {
            m_colorDataFormatInfo->release();
        }
        m_colorDataFormatInfo = stored;
    } else {
        stored->release();
    }
    m_useDefaultColorDataFormatInfo = same;
}

}  // namespace vek

#undef VEK_READ_WARN
