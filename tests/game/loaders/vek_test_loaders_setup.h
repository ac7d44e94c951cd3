// What the loader tests share: the graphics module started (with the picture
// module under it), PNG files written through the picture module
// (vek_test_png_file.h), and an import callback for a made-up extension that
// hands out an object of the wrong class.
#ifndef VEK_TEST_LOADERS_SETUP_H
#define VEK_TEST_LOADERS_SETUP_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "vek_common/documents/vek_i_xml_parser.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/picture/vek_i_image.h"
#include "game/loaders/vek_test_png_file.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_test_owned.h"

namespace vek_test {

class GraphicsSetup : public CoreSetup {
public:
    explicit GraphicsSetup(bool p_logToFile = true) : CoreSetup(false, p_logToFile)
    {
        get()->m_graphicsInitialize = &vek::graphicsInitialize;
        EXPECT_EQ(get()->graphicsInitialize(), 1);
    }
};

// Files ending in ".qvx" import as an XML parser for the class p_classGUID.
inline void importWrongObjectsFor(const GUID_t& p_classGUID)
{
    vek_addImportFromFileCallback(p_classGUID, vek::String("qvx"),
                                  [](vek::VariableTypeEnum, const vek::String&, const vek::String&,
                                     vek::IDataFormatInfo*) -> vek::IObject* {
                                      return vek_createObject<vek::IXmlParser>();
                                  });
}

}  // namespace vek_test

#endif
