/*
 * Builds a material node for an image file: the image is imported, copied into a new texture, and
 * the texture is handed to the caller's array and named in the node. Image and texture are
 * released here once they have been passed on, and the node is returned unreleased.
 */
#include "game/loaders/quorvantis_texture_loader.h"

#include "game/support/quorvantis_fatal.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/serialization/vek_data_callbacks.h"

namespace {

// Sampler values of the node.
constexpr int16_t kExtendRepeat = 1;
constexpr int16_t kFilteringLinear = 1;

}  // namespace

vek::IImageTexture2DMaterialNode* createTextureMaterialNodeFromFile(const vek::String& p_directory,
                                                                   const vek::String& p_fileName,
                                                                   vek::IArrayOfObjects* p_textures)
{
    // The two parts are joined as they are, so the directory must end with its own separator.
    vek::String path = p_directory;
    path += p_fileName;
    vek::IObject* imageObject =
        vek_importFromFile(vek::IImage::getClassGUIDStatic(), vek::VEK_VARIABLE_NONE, path, vek::String(), nullptr);
    if (imageObject == nullptr) {
        QUORVANTIS_FATAL("Unable to load image from: %s. File doesn't exist or corrupted", path.getData());
    }
    VEK_ASSERT(imageObject->findClassGUID(vek::IImage::getClassGUIDStatic()));
    vek::IImage* image = dynamic_cast<vek::IImage*>(imageObject);
    VEK_ASSERT(image != NULL);
    vek::IImageTexture2D* imageTexture = vek_createObject<vek::IImageTexture2D>();
    VEK_ASSERT(imageTexture != NULL);
    // The texture takes its size from the image and must be set up before the content is copied
    // in.
    imageTexture->initImageData(image->getWidth(), image->getHeight(), vek::VEK_PIXEL_FORMAT_BGRA_32,
                                vek::PixelFormatEnum(0), 0);
    if (!imageTexture->setImageContent(image)) {
        QUORVANTIS_FATAL("Unable to set image content to texture");
    }
    image->release();
    // Stored before the release below, so the array already holds the texture when this function
    // lets go of it; p_textures must not be null.
    p_textures->pushBack(imageTexture);
    vek::IImageTexture2DMaterialNode* imageMaterialNode = vek_createObject<vek::IImageTexture2DMaterialNode>();
    VEK_ASSERT(imageMaterialNode != NULL);
    imageMaterialNode->getMutableTexture().staticValue.setObject(nullptr, imageTexture->getGUID());
    imageMaterialNode->getMutableHExtend().staticValue = kExtendRepeat;
    imageMaterialNode->getMutableVExtend().staticValue = kExtendRepeat;
    imageMaterialNode->getMutableFiltering().staticValue = kFilteringLinear;
    imageTexture->release();
    return imageMaterialNode;
}
