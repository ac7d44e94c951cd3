// The picture module started on a quiet core, for the targets that read or
// make pictures.
#ifndef VEK_FUZZ_PICTURE_SETUP_H
#define VEK_FUZZ_PICTURE_SETUP_H

#include "fuzz_basics.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_picture/vek_picture_initialize.h"

namespace vek_fuzz {

struct QuietPicture : QuietCore {
    QuietPicture()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_pictureInitialize = &vek::pictureInitialize;
        check(data->pictureInitialize() == 1);
    }
};

}  // namespace vek_fuzz

#endif
