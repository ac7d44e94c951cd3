// A texture that a graphics device shares with other parties: three values
// (width, height, pixel format) that the picture module stores without giving
// them a meaning, and the device operations that a device module's own
// shared texture answers (the plain one answers them with 0 or nothing).
#ifndef VEK_COMMON_PICTURE_VEK_I_SHARED_TEXTURE_H
#define VEK_COMMON_PICTURE_VEK_I_SHARED_TEXTURE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of ISharedTexture, in order (vek_operation_lists.h).
#define VEK_I_SHARED_TEXTURE_OPERATIONS(X)                                                                    \
    X(uint32_t, getWidth, (), (), const)                                                                      \
    X(uint32_t, getHeight, (), (), const)                                                                     \
    X(uint32_t, getFormat, (), (), const)                                                                     \
    X(bool_t, acquireAccess, (bool_t p_write), (p_write), )                                                   \
    X(void, releaseAccess, (), (), )                                                                          \
    X(uint64_t, getNativeHandle, (), (), const)                                                               \
    X(void, setNativeHandle, (uint64_t p_handle), (p_handle), )                                               \
    /* The device's description of the shared memory, null when there is none. */                           \
    X(const void*, getNativeDescriptor, (), (), const)                                                        \
    X(void, setNativeDescriptor, (const void* p_descriptor), (p_descriptor), )                                \
    /* The texture's content as an image in system memory (p_image, or a new one when it is null), or */    \
    /* null on failure. */                                                                                    \
    X(IImage*, copyToSystemMemory, (IImage * p_image), (p_image), const)                                      \
    /* The device type of the graphics API that shares the texture, with its version. */                     \
    X(int32_t, getGraphicsApi, (int32_t * p_major, int32_t * p_minor), (p_major, p_minor), )                  \
    X(SharedTextureReserved*, getSharedTextureReserved, (), (), )

namespace vek {

class IImage;
class SharedTexture;

// The producer's side: the setters of the three values.
class SharedTextureReserved : public StatePartSteps {
public:
    explicit SharedTextureReserved(SharedTexture* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    virtual void setWidth(uint32_t p_width) = 0;
    virtual void setHeight(uint32_t p_height) = 0;
    virtual void setFormat(uint32_t p_format) = 0;

    SharedTexture* m_object;
};

// Other names met for the same operations:
//   getReserved    getSharedTextureReserved
class ISharedTexture : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SHARED_TEXTURE_CLASS_GUID; }
    // "SharedTexture", one String for the whole process (vek_picture_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_SHARED_TEXTURE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(ISharedTexture)

#endif
