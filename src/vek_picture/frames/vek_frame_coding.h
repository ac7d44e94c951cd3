// The encoding and decoding that the JPEG and QOI frame contexts share. The
// caller passes its own signature (__PRETTY_FUNCTION__): every log line and
// assertion names the context operation that was called.
#ifndef VEK_PICTURE_FRAMES_VEK_FRAME_CODING_H
#define VEK_PICTURE_FRAMES_VEK_FRAME_CODING_H

#include "vek_common/base/vek_types.h"
#include "vek_picture/frames/vek_frame_codec_terms.h"

#include <cstdint>

namespace vek {

class IFrameDecoder;
class IFrameEncoder;
class IPackedFrameData;
class IUnpackedFrameData;

// A new packed frame (count 0) with the frame's full width and height and
// the bytes of its image exported in p_codec's image format (JPEG with
// p_quality; QOI compressed once more with LZ4 or zip when the codec info's
// first compression is one of them). With packed blocks agreed only the
// blocks set in the frame's diffmap are exported, packed into one image, or
// a transparent black image of at least 32x32 when no block is set. NULL
// (logged) without a frame, its image, an encoder or a diffmap where packed
// blocks need one, and when the export or the compression fails.
IPackedFrameData* vek_encodeFrame(const char* p_function, FrameCodecKindEnum p_codec, IFrameEncoder* p_encoder,
                                  IUnpackedFrameData* p_frame, uint8_t p_quality);

// A new frame (count 0) holding the packed frame's image, decoded in
// p_codec's image format (QOI bytes decompressed first when LZ4 or zip was
// agreed), and the packed frame's diffmap. With packed blocks agreed the
// decoded blocks are drawn at the diffmap's set blocks into a transparent
// black image of the packed frame's size. NULL (logged) without a packed
// frame or a decoder, when the bytes do not decode to an image, and when the
// frame's image with packed blocks would take more than the process can
// still hold.
IUnpackedFrameData* vek_decodeFrame(const char* p_function, FrameCodecKindEnum p_codec, IFrameDecoder* p_decoder,
                                    IPackedFrameData* p_packedFrame);

}  // namespace vek

#endif
