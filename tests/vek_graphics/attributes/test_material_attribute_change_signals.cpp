// The change signals of material graphics attributes: raised by what the
// 3D engine resolves and draws with (material, uniforms, texture slots,
// device textures, device objects set, copies, paths, clearing), not by the
// getters of the device objects the devices read at every draw.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "vek_common/collections/vek_test_change_signal_watch.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_graphics/attributes/vek_test_attributes_setup.h"

namespace test_material_attribute_change_signals {

using namespace vek;
using namespace vek_test;

// Runs a table of named calls, in order, on one material graphics attribute and compares each
// row's m_raises with what a ChangeSignalWatch counted. Rows share the attribute, so state left by
// one call is there for the next. Plain reads must stay silent, while setters, clears, a copy and
// access that hands out something alterable must signal, even when the value stored is the empty
// one already held. A last step checks that a withdrawn watch counts nothing more.
struct Operation {
    const char* m_name;
    bool m_raises;
    std::function<void(IMaterialGraphicsAttribute*)> m_run;
};

TEST(MaterialAttributeChangeSignals, RaisedByWhatTheEngineResolves)
{
    AttributesSetup setup;
    IMaterialGraphicsAttribute* attribute = vek_createObject<IMaterialGraphicsAttribute>();
    const std::vector<Operation> operations = {
        {"material read", false, [](IMaterialGraphicsAttribute* p_attribute) { p_attribute->getMaterial(); }},
        {"material handed out", true,
         [](IMaterialGraphicsAttribute* p_attribute) { p_attribute->getMutableMaterial(); }},
        {"material set", true,
         [](IMaterialGraphicsAttribute* p_attribute) { p_attribute->setMaterial(GUIDReference<IMaterial>()); }},
        {"uniform inserted", true,
         [](IMaterialGraphicsAttribute* p_attribute) {
             // Fills position 0, so the next row, which asks for uniform 0, finds a value to hand
             // out.
             p_attribute->insertMaterialUniform(0, vek_createVariableValueFloat(String("gain"), 1.0f));
         }},
        {"uniform handed out", true,
         [](IMaterialGraphicsAttribute* p_attribute) { p_attribute->getMaterialUniform(0); }},
        {"uniforms cleared", true, [](IMaterialGraphicsAttribute* p_attribute) { p_attribute->clearMaterialUniforms(); }},
        {"texture slots read", false,
         [](IMaterialGraphicsAttribute* p_attribute) { p_attribute->getTextureSlots(); }},
        {"texture slot set", true,
         [](IMaterialGraphicsAttribute* p_attribute) { p_attribute->setTextureSlot(0, ObjectGUIDReference()); }},
        {"texture slots cleared", true, [](IMaterialGraphicsAttribute* p_attribute) { p_attribute->clearTextureSlots(); }},
        {"device objects read", false,
         [](IMaterialGraphicsAttribute* p_attribute) {
             // These four have to stay silent although three of them are named as mutable access:
             // they are read at each draw, and a signal there would report a change on every
             // frame. The argument 0 asks for no added reference, so nothing needs releasing.
             p_attribute->getMutableDeviceMaterial(0);
             p_attribute->getMutableDeviceUniformBuffer(0);
             p_attribute->getMutableMaterialUniforms(0);
             p_attribute->getDeviceTextures();
         }},
        {"device textures handed out", true,
         [](IMaterialGraphicsAttribute* p_attribute) { p_attribute->getMutableDeviceTextures(); }},
        {"device textures set", true,
         [](IMaterialGraphicsAttribute* p_attribute) { p_attribute->setDeviceTextures(Array<IDeviceTexture*>()); }},
        {"device material set", true,
         [](IMaterialGraphicsAttribute* p_attribute) { p_attribute->setDeviceMaterial(nullptr); }},
        {"device uniform buffer set", true,
         [](IMaterialGraphicsAttribute* p_attribute) { p_attribute->setDeviceUniformBuffer(nullptr); }},
        {"path reference", true,
         [](IMaterialGraphicsAttribute* p_attribute) { p_attribute->getVariableReferenceByPath(String("material")); }},
        {"copied", true,
         [](IMaterialGraphicsAttribute* p_attribute) {
             // The source is released right after the copy, so the attribute must not depend on it
             // in the rows that follow.
             IMaterialGraphicsAttribute* other = vek_createObject<IMaterialGraphicsAttribute>();
             p_attribute->copy(other);
             other->release();
         }},
        {"cleared", true, [](IMaterialGraphicsAttribute* p_attribute) { p_attribute->clear(); }},
    };
    {
        // The inner block ends the watch before the attribute it observes is released below.
        ChangeSignalWatch watch(attribute);
        for (const Operation& operation : operations) {
            SCOPED_TRACE(operation.m_name);
            operation.m_run(attribute);
            // Silent rows follow raising ones, so raises() has to give the count since the
            // previous call and not a running total. The comparison is with zero because one call
            // may signal more than once.
            EXPECT_EQ(operation.m_raises, watch.raises() > 0);
        }
        // After this, a call that raised a signal in the table must leave the count at 0.
        watch.withdraw();
        attribute->getMutableMaterial();
        EXPECT_EQ(0u, watch.raises());
    }
    attribute->release();
}

}  // namespace test_material_attribute_change_signals
