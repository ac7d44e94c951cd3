/*
 * Starts the picture module for an application and holds its deinitialiser. Once the core has
 * started, control runs straight through: class allocators, serializer extensions, the image
 * import and export callbacks, the deinitialiser's entry and last the two colour conversion
 * functions in the application data's picture table. The callbacks are all tied to the Image class
 * and chosen by file extension, with separate functions for memory and for files. The table is
 * shared state and is written under its own lock.
 */
#include "vek_picture/vek_picture_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_picture/diffmap/vek_diffmap.h"
#include "vek_picture/formats/vek_qoi_image_formats.h"
#include "vek_picture/formats/vek_qoix_image_formats.h"
#include "vek_picture/formats/vek_stb_image_formats.h"
#include "vek_picture/frames/vek_frame_decoder.h"
#include "vek_picture/frames/vek_frame_decoder_context.h"
#include "vek_picture/frames/vek_frame_encoder.h"
#include "vek_picture/frames/vek_frame_encoder_context.h"
#include "vek_picture/frames/vek_jpeg_frame_decoder.h"
#include "vek_picture/frames/vek_jpeg_frame_decoder_context.h"
#include "vek_picture/frames/vek_jpeg_frame_encoder.h"
#include "vek_picture/frames/vek_jpeg_frame_encoder_context.h"
#include "vek_picture/frames/vek_packed_frame_data.h"
#include "vek_picture/frames/vek_qoi_frame_decoder.h"
#include "vek_picture/frames/vek_qoi_frame_decoder_context.h"
#include "vek_picture/frames/vek_qoi_frame_encoder.h"
#include "vek_picture/frames/vek_qoi_frame_encoder_context.h"
#include "vek_picture/frames/vek_readback_context.h"
#include "vek_picture/frames/vek_shared_texture.h"
#include "vek_picture/frames/vek_unpacked_frame_data.h"
#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_jpeg_format_info.h"
#include "vek_picture/palette/vek_palette.h"
#include "vek_picture/yuv/vek_yuv_entries.h"

namespace vek {

namespace {

// The allocator of each class, in the module's order, under its class name
// and under (class GUID, empty type name).
void registerPictureClasses()
{
    vek_addObjectAllocator<Diffmap>();
    vek_addObjectAllocator<Palette>();
    vek_addObjectAllocator<JpegFormatInfo>();
    vek_addObjectAllocator<Image>();
    vek_addObjectAllocator<ReadbackContext>();
    vek_addObjectAllocator<SharedTexture>();
    vek_addObjectAllocator<UnpackedFrameData>();
    vek_addObjectAllocator<PackedFrameData>();
    vek_addObjectAllocator<FrameDecoder>();
    vek_addObjectAllocator<FrameDecoderContext>();
    vek_addObjectAllocator<FrameEncoder>();
    vek_addObjectAllocator<FrameEncoderContext>();
    vek_addObjectAllocator<JpegFrameDecoder>();
    vek_addObjectAllocator<JpegFrameDecoderContext>();
    vek_addObjectAllocator<JpegFrameEncoder>();
    vek_addObjectAllocator<JpegFrameEncoderContext>();
    vek_addObjectAllocator<QoiFrameDecoder>();
    vek_addObjectAllocator<QoiFrameDecoderContext>();
    vek_addObjectAllocator<QoiFrameEncoder>();
    vek_addObjectAllocator<QoiFrameEncoderContext>();
}

}  // namespace

bool_t pictureInitialize(ApplicationData* p_appData)
{
    // A failed start returns before this function registers anything, so it has nothing to undo.
    if (!vek_startComponentModuleOnCore(p_appData, VEK_MODULE_NAME, __PRETTY_FUNCTION__)) {
        return 0;
    }
    registerPictureClasses();
    vek_associateSerializerToFileExtension(String("rmg"), String("raw"));
    vek_associateSerializerToFileExtension(String("vmg"), String("vbf"));
    // This GUID ties every import and export callback below to Image; the extension lists then
    // tell the formats apart.
    const GUID_t& image = Image::getClassGUIDOf();
    vek_addImportFromDataCallback(image, String("bmp, jpg, jpeg, png, tga, psd, pnm, ppm, pgm, pic, hdr, ???"),
                                  &stbLoadImageFromData);
    // Export covers fewer extensions than import: psd, pnm, ppm, pgm, pic and the spelling jpeg
    // are listed for import only. A new extension has to be added to the data and the file list
    // separately.
    vek_addExportToDataCallback(image, String("bmp, jpg, png, tga, hdr"), &stbSaveImageToData);
    vek_addImportFromFileCallback(image, String("bmp, jpg, jpeg, png, tga, psd, pnm, ppm, pgm, pic, hdr"),
                                  &stbLoadImageFromFile);
    vek_addExportToFileCallback(image, String("bmp, jpg, png, tga, hdr"), &stbSaveImageToFile);
    // The qoi and qoix formats each bring four functions of their own, so neither goes through the
    // stb callbacks.
    vek_addImportFromDataCallback(image, String("qoi"), &qoiLoadImageFromData);
    vek_addExportToDataCallback(image, String("qoi"), &qoiSaveImageToData);
    vek_addImportFromFileCallback(image, String("qoi"), &qoiLoadImageFromFile);
    vek_addExportToFileCallback(image, String("qoi"), &qoiSaveImageToFile);
    vek_addImportFromDataCallback(image, String("qoix"), &qoixLoadImageFromData);
    vek_addExportToDataCallback(image, String("qoix"), &qoixSaveImageToData);
    vek_addImportFromFileCallback(image, String("qoix"), &qoixLoadImageFromFile);
    vek_addExportToFileCallback(image, String("qoix"), &qoixSaveImageToFile);
    // Added only after the start succeeded, so a failed call leaves no deinitialiser in the list.
    p_appData->m_deinitializeFunctions.pushFront(&pictureDeinitialize);
    // The table is dereferenced from the next line on, so this check has to come before the lock
    // is taken.
    VEK_ASSERT(p_appData->m_picture != NULL);
    // Both entries are set under one hold of the write lock, so a reader that takes the lock does
    // not find just one of them set.
    p_appData->m_picture->m_lock.writeLock();
    // The slot numbers are the contract with the table's users: 0 converts RGB to YUV and 1
    // converts back. Exchanging them would run the wrong conversion.
    p_appData->m_picture->setEntry(0, &extern_convertRGBToYUV);
    p_appData->m_picture->setEntry(1, &extern_convertYUVToRGB);
    p_appData->m_picture->m_lock.unlock();
    return 1;
}

void pictureDeinitialize()
{
    // Missing application data is only logged; there is no result through which a caller could
    // learn of it.
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: picture");
    }
}

}  // namespace vek
