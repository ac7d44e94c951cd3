// Device classes on the GraphicsDevice base for the selection tests: each
// has its own name and GUID, a kind and an answer for capability 9 set by
// the test, and counts its live instances and capability queries. A class
// named "ShadercCompiler" stands in for the shader compiler.
#ifndef VEK_TEST_SELECTABLE_DEVICES_H
#define VEK_TEST_SELECTABLE_DEVICES_H

#include <cstdio>

#include "vek_common/object/vek_object_identity.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_graphics/device/vek_graphics_device.h"

namespace vek_test {

struct SelectableDeviceClass {
    vek::GraphicsDeviceTypeEnum m_type;
    // 0 or 1 as reported for capability 9; -1 leaves it out.
    int m_capability9;
    int m_alive;
    int m_capabilityQueries;
};

inline SelectableDeviceClass g_selectableDeviceClasses[4];

// A GUID of the tests' own, told apart by its last byte.
inline GUID_t testClassGUID(uint8_t p_index)
{
    GUID_t guid = {{0x5e, 0x1e, 0xc7, 0xab, 0x1e, 0xde, 0x4c, 0x1c, 0x9e, 0x00, 0x7e, 0x57, 0xde, 0x71, 0xce, 0x00}};
    guid.m_bytes[15] = p_index;
    return guid;
}

template <int N>
class SelectableDevice : public vek::GraphicsDevice {
public:
    SelectableDevice() { ++state().m_alive; }
    ~SelectableDevice() override { --state().m_alive; }

    static SelectableDeviceClass& state() { return g_selectableDeviceClasses[N]; }

    const vek::String& getClassName() const override
    {
        static const vek::String s_name = vek::String::format("SelectableDevice%d", N);
        return s_name;
    }
    const GUID_t& getClassGUID() const override
    {
        static const GUID_t s_guid = testClassGUID(N);
        return s_guid;
    }
    bool_t findClassGUID(const GUID_t& p_guid) const override
    {
        return p_guid == getClassGUID() ? 1 : vek::GraphicsDevice::findClassGUID(p_guid);
    }
    vek::IObject* queryInterface(const GUID_t& p_guid) override
    {
        if (p_guid == getClassGUID()) {
            return static_cast<vek::IGraphicsDevice*>(this);
        }
        return vek::GraphicsDevice::queryInterface(p_guid);
    }

    vek::GraphicsDeviceTypeEnum getGraphicsDeviceType() override { return state().m_type; }
    void getCapabilities(vek::GraphicsDeviceCapabilityMap& p_capabilities) override
    {
        ++state().m_capabilityQueries;
        p_capabilities.clear();
        if (state().m_capability9 >= 0) {
            p_capabilities.insert(7, 1);
            p_capabilities.insert(9, static_cast<unsigned int>(state().m_capability9));
        }
    }
};

class ShadercCompiler : public vek::WObject {
public:
    ShadercCompiler() { initObjectInterface(); }

    const vek::String& getClassName() const override
    {
        static const vek::String s_name("ShadercCompiler");
        return s_name;
    }
    const GUID_t& getClassGUID() const override
    {
        static const GUID_t s_guid = testClassGUID(0xc0);
        return s_guid;
    }
    bool_t findClassGUID(const GUID_t& p_guid) const override
    {
        return p_guid == getClassGUID() ? 1 : vek::WObject::findClassGUID(p_guid);
    }
    vek::IObject* queryInterface(const GUID_t& p_guid) override
    {
        return p_guid == getClassGUID() ? this : vek::WObject::queryInterface(p_guid);
    }
};

}  // namespace vek_test

#endif
