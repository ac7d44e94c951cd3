/*
 * Moves the pixels of a serialized image to and from an image file format, with the access type of
 * the native format info choosing where the file bytes live: in the stream's data, in an original
 * file kept by the info, or in a separate file next to the stream. Writing and reading switch on
 * the same access types and pass separate file paths through one shared check, so a path refused
 * by one is refused by the other. Warnings are logged under the signature of the calling
 * operation.
 */
#include "vek_picture/image/vek_native_image_data.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/serialization/vek_deferred_file_paths.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/storage/vek_i_native_format_info.h"

// Logs under the signature handed in by the caller, so that a warning names the operation that was
// asked for and not the helper.
#define VEK_WARN_AS(p_signature, ...) vek_log(VEK_MODULE_NAME, 0, 2, (p_signature), __VA_ARGS__)

namespace vek {

namespace {

// The object as an image, or null (the object released).
IImage* importedAsImage(IObject* p_object)
{
    if (p_object == nullptr) {
        return nullptr;
    }
    // The class lookup and the cast must both succeed. The importers return a general object, and
    // releasing a wrong one here leaves the callers with just an image or null to handle.
    IImage* image = p_object->findClassGUID(IImage::getClassGUIDStatic()) ? dynamic_cast<IImage*>(p_object) : nullptr;
    if (image == nullptr) {
        p_object->release();
    }
    return image;
}

}  // namespace

// Turns a stored path into a full one. On refusal p_fullPath is left as it was, which
// vek_readNativeImage uses to choose the path for its warning.
bool_t vek_resolveNativeImageFilePath(const String& p_storedPath, const String& p_baseDirectory, String& p_fullPath,
                                      const char* p_signature)
{
    if (!vek_isContainedRelativePath(p_storedPath)) {
        VEK_WARN_AS(p_signature, "Image file path %s is not a relative path inside the directory of its stream",
                    p_storedPath.getData());
        return 0;
    }
    // Required by the call; the directory it yields is not needed here.
    String directory;
    vek_resolveStoredFilePath(p_storedPath, p_baseDirectory, p_fullPath, directory);
    return 1;
}

// Fills p_bytes only for data access, where the image is encoded into them. The other access types
// leave p_bytes alone, and the caller gets nothing to store from it.
bool_t vek_writeNativeImageData(ISerializer* p_serializer, IImage* p_image, INativeFormatInfo* p_info,
                                Array<uint8_t>& p_bytes, const char* p_role, const char* p_signature)
{
    const String& formatName = p_info->getFormatName();
    const uint32_t accessType = p_info->getAccessType();
    switch (accessType) {
        case VEK_NATIVE_FORMAT_ACCESS_DATA:
            if (!vek_exportToData(IImage::getClassGUIDStatic(), p_image, p_bytes, formatName, p_info)) {
                VEK_WARN_AS(p_signature, "Unable to serialize %s image to native file data with file format: %s",
                            p_role, formatName.getData());
                return 0;
            }
            return 1;
        // Nothing is encoded: the file bytes are already held by the info, and the image's current
        // pixels are not consulted.
        case VEK_NATIVE_FORMAT_ACCESS_ORIGINAL_FILE:
            if (p_info->getOriginalFile().getSize() == 0) {
                VEK_WARN_AS(p_signature,
                            "Unable to serialize %s image with file format: %s. Original file data is null", p_role,
                            formatName.getData());
            }
            return 1;
        case VEK_NATIVE_FORMAT_ACCESS_FILE_PATH: {
            // A path that reading refuses is not stored either.
            String path;
            if (!vek_resolveNativeImageFilePath(p_info->getContentFilePath(), p_serializer->getBaseDirectory(), path,
                                                p_signature)) {
                return 0;
            }
            // The path has been checked even when no file is written. The export runs only if the
            // serializer is saving deferred files and the content may be overwritten; otherwise
            // the existing file is left alone and the write counts as done.
            if (!p_serializer->isSavingDeferredFiles() || p_info->isContentReadOnly()) {
                return 1;
            }
            if (!vek_exportToFile(IImage::getClassGUIDStatic(), p_image, path, formatName, p_info)) {
                VEK_WARN_AS(p_signature, "Unable to serialize %s image data to physical file %s with format: %s",
                            p_role, path.getData(), formatName.getData());
                return 0;
            }
            return 1;
        }
        default:
            VEK_WARN_AS(p_signature, "Unsupported native format access type: %d for %s image",
                        static_cast<int>(accessType), p_role);
            return 1;
    }
}

// Makes an 8-bit, one-channel image from an imported file that holds alpha data. The result is a
// new image that the caller must release, or null on failure; p_imported is only read and stays
// with the caller.
IImage* vek_getNativeAlphaSamples(const IImage* p_imported)
{
    PixelFormatDescriptor descriptor = {};
    if (!vek_getPixelFormatDescriptor(p_imported->getFormat(), descriptor)) {
        return nullptr;
    }
    // A file with an alpha channel yields that channel as ALPHA_8. Without one, the samples must
    // come from luminance or a colour channel, so the target is LUMINANCE_8.
    const bool_t hasAlpha = descriptor.m_bits[3] != 0;
    IObject* object = vek_createObjectFromGUIDAndTypeName(IImage::getClassGUIDStatic(), String());
    IImage* samples = object != nullptr ? dynamic_cast<IImage*>(object) : nullptr;
    VEK_ASSERT(samples != NULL);
    samples->init(p_imported->getWidth(), p_imported->getHeight(), 0,
                  hasAlpha ? VEK_PIXEL_FORMAT_ALPHA_8 : VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB,
                  VEK_PIXEL_FORMAT_NONE, 0);
    // The size comparison detects an init that did not produce the layout, and it comes first so
    // that nothing is converted into such an image. Alpha and luminance sources are converted; for
    // a colour source such as 24-bit RGB, channel 0 is taken as it is, since a conversion to
    // luminance would mix the three channels.
    const bool_t converted = samples->getWidth() == p_imported->getWidth() &&
                             samples->getHeight() == p_imported->getHeight() &&
                             (hasAlpha || descriptor.m_colorModel == VEK_PIXEL_COLOR_MODEL_LUMINANCE
                                  ? p_imported->convert(0, 0, 0, samples, 0, 0)
                                  : p_imported->getChannel(samples, 0));
    if (!converted) {
        samples->release();
        return nullptr;
    }
    return samples;
}

// Returns an image the caller must release, or null after a warning. p_data is used for data
// access only.
IImage* vek_readNativeImage(IDeserializer* p_deserializer, INativeFormatInfo* p_info, const Array<uint8_t>& p_data,
                            const char* p_role, const char* p_signature, bool_t& p_unsupported)
{
    const String& formatName = p_info->getFormatName();
    const uint32_t accessType = p_info->getAccessType();
    const GUID_t& classGUID = IImage::getClassGUIDStatic();
    // Cleared first so that null with zero means a failed import, and null with nonzero means an
    // access type that is not handled.
    p_unsupported = 0;
    IImage* image = nullptr;
    switch (accessType) {
        case VEK_NATIVE_FORMAT_ACCESS_ORIGINAL_FILE:
            image = importedAsImage(
                vek_importFromData(classGUID, VEK_VARIABLE_NONE, p_info->getOriginalFile(), formatName, p_info));
            if (image == nullptr) {
                VEK_WARN_AS(p_signature, "Unable to deserialize %s image from original file data with format: %s",
                            p_role, formatName.getData());
            }
            return image;
        case VEK_NATIVE_FORMAT_ACCESS_FILE_PATH: {
            const String& storedPath = p_info->getContentFilePath();
            String path;
            // A refused path skips the import and falls through to the same warning as a failed
            // one.
            if (vek_resolveNativeImageFilePath(storedPath, p_deserializer->getBaseDirectory(), path, p_signature)) {
                image = importedAsImage(vek_importFromFile(classGUID, VEK_VARIABLE_NONE, path, formatName, p_info));
            }
            if (image == nullptr) {
                // path is still empty if it was refused, and the stored path is then shown in its
                // place.
                VEK_WARN_AS(p_signature, "Unable to deserialize %s image from physical file %s with format: %s", p_role,
                            path.isEmpty() ? storedPath.getData() : path.getData(), formatName.getData());
            }
            return image;
        }
        case VEK_NATIVE_FORMAT_ACCESS_DATA:
            image = importedAsImage(vek_importFromData(classGUID, VEK_VARIABLE_NONE, p_data, formatName, p_info));
            if (image == nullptr) {
                VEK_WARN_AS(p_signature, "Unable to deserialize %s image from native file data with format: %s", p_role,
                            formatName.getData());
            }
            return image;
        default:
            VEK_WARN_AS(p_signature, "Unsupported native format access type: %d for %s image",
                        static_cast<int>(accessType), p_role);
            p_unsupported = 1;
            return nullptr;
    }
}

}  // namespace vek

#undef VEK_WARN_AS
