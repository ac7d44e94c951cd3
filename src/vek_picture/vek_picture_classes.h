// The picture module's classes, registered in the module's order.
#ifndef VEK_PICTURE_VEK_PICTURE_CLASSES_H
#define VEK_PICTURE_VEK_PICTURE_CLASSES_H

namespace vek {

// Registers the allocator of each class built so far under its class name
// and under (class GUID, empty type name).
void registerPictureClasses();

}  // namespace vek

#endif
