// Texture material nodes of the level's image files.
#ifndef GAME_LOADERS_QUORVANTIS_TEXTURE_LOADER_H
#define GAME_LOADERS_QUORVANTIS_TEXTURE_LOADER_H

#include "vek_common/text/vek_string.h"

namespace vek {
class IArrayOfObjects;
class IImageTexture2DMaterialNode;
}  // namespace vek

// A node (the caller's) over a BGRA texture of the image at directory +
// file name, repeating both ways with linear filtering. The texture goes to
// p_textures, which alone keeps it: the node names it by GUID only. Never
// null: an image that cannot be loaded ends the process.
vek::IImageTexture2DMaterialNode* createTextureMaterialNodeFromFile(const vek::String& p_directory,
                                                                   const vek::String& p_fileName,
                                                                   vek::IArrayOfObjects* p_textures);

#endif
