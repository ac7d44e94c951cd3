// A picture prepared for 2D drawing: a PNG file as a texture, its device
// texture and the drawing attribute of its material; and the drawing of a
// part of it, or of the whole picture fitted into the view.
#ifndef GAME_INTERFACE_QUORVANTIS_SCREEN_IMAGE_H
#define GAME_INTERFACE_QUORVANTIS_SCREEN_IMAGE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/text/vek_string.h"

namespace vek {
class IDeviceImageTexture2D;
class IDrawingAttribute;
class IGraphicsContext;
class IImageTexture2D;
}  // namespace vek

namespace quorvantis {

// Owns its three objects; loaded exactly when m_fill is set.
struct ScreenImage {
    vek::IImageTexture2D* m_texture = nullptr;  // its size is the picture's, in pixels
    vek::IDeviceImageTexture2D* m_deviceTexture = nullptr;
    vek::IDrawingAttribute* m_fill = nullptr;
    vek::Rect<float> m_sourceRect;  // the part holding content, in image pixels

    bool isLoaded() const { return m_fill != nullptr; }
};

// Loads the picture at p_path (format by its name) into an ARGB_32 texture
// named p_name, sampled linearly without repeat. p_blend makes its alpha the
// opacity; p_crop shrinks m_sourceRect to the pixels whose alpha reaches
// 0.12 (the whole picture when there is none). Anything the image held
// before is released first. Every failure ends the process, so the result
// is always true.
bool_t loadScreenImage(vek::IGraphicsContext* p_context, const vek::String& p_name, const vek::String& p_path,
                       ScreenImage& p_screenImage, bool p_blend, bool p_crop);

// A copy of a loaded picture at half its size (rounded down) named p_name,
// each pixel the mean of a 2 x 2 block with its colour weighted by alpha,
// so that parts of the picture on even pixel bounds stay apart; the source
// rectangle halves too. Failures end the process as loadScreenImage's do.
bool_t reduceScreenImage(vek::IGraphicsContext* p_context, const vek::String& p_name, const ScreenImage& p_source,
                         ScreenImage& p_reduced, bool p_blend);

// Releases the attribute, the device texture and the texture, in this
// order, clearing each; safe on an empty image.
void releaseScreenImage(ScreenImage& p_screenImage);

// Draws the source part (image pixels) into the destination (drawable
// pixels); nothing when the image is not loaded.
void drawScreenImageRegion(vek::IGraphicsContext* p_context, const ScreenImage& p_screenImage,
                           const vek::Rect<float>& p_source, const vek::Rect<float>& p_destination);

// Draws the whole picture centred in the view at its largest size that
// keeps its aspect (80 % of it unless p_fullSize); nothing when not loaded.
void drawScreenImageFitted(vek::IGraphicsContext* p_context, const ScreenImage& p_screenImage, bool p_fullSize,
                           float p_viewWidth, float p_viewHeight);

}  // namespace quorvantis

#endif
