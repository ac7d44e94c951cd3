// The attribute, element aspect, template and animation wrappers over
// recording doubles put into their project factory entries: every operation
// forwarded unchanged (each of the 64 typed aspect setters to its own
// overload), the step members reaching the part of their own level, a copy
// from the wrapper itself, a class derived as the graphics attributes are,
// the list lengths, and the assertion lines of misuse.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/elements/vek_test_project_wrappers.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_forwarding.h"

#include "vek_common/elements/vek_w_animation.h"
#include "vek_common/elements/vek_w_attributes.h"
#include "vek_common/elements/vek_w_element_aspect.h"
#include "vek_common/elements/vek_w_template.h"
#include "vek_common/elements/vek_w_template_2d.h"
#include "vek_common/elements/vek_w_template_3d.h"

namespace test_attribute_template_wrappers {

using namespace vek;
using namespace vek_test;

namespace {

// Each of these lists joins the operations an interface redeclares from its bases with those it
// adds, and applies the macro X to every one. The same list thus produces a double's recording
// members and its test cases, so the two cannot drift apart. RecordingResource needs no joined
// list and uses its interface's list directly.
#define VEK_TEST_GRAPHICS_ATTRIBUTE_OPERATIONS(X) \
    VEK_I_ATTRIBUTE_REDECLARED_OPERATIONS(X)      \
    VEK_I_GRAPHICS_ATTRIBUTE_OPERATIONS(X)
#define VEK_TEST_PHYSICS_ATTRIBUTE_OPERATIONS(X) \
    VEK_I_ATTRIBUTE_REDECLARED_OPERATIONS(X)     \
    VEK_I_PHYSICS_ATTRIBUTE_OPERATIONS(X)
#define VEK_TEST_AUDIO_ATTRIBUTE_OPERATIONS(X) \
    VEK_I_ATTRIBUTE_REDECLARED_OPERATIONS(X)   \
    VEK_I_AUDIO_ATTRIBUTE_OPERATIONS(X)
#define VEK_TEST_ELEMENT_ASPECT_OPERATIONS(X)     \
    VEK_I_ELEMENT_ASPECT_REDECLARED_OPERATIONS(X) \
    VEK_I_ELEMENT_ASPECT_OPERATIONS(X)
#define VEK_TEST_TEMPLATE_OPERATIONS(X)     \
    VEK_I_TEMPLATE_REDECLARED_OPERATIONS(X) \
    VEK_I_TEMPLATE_OPERATIONS(X)
#define VEK_TEST_TEMPLATE_2D_OPERATIONS(X)        \
    VEK_I_TEMPLATE_LEVEL_REDECLARED_OPERATIONS(X) \
    VEK_I_TEMPLATE_2D_OPERATIONS(X)
#define VEK_TEST_TEMPLATE_3D_OPERATIONS(X)        \
    VEK_I_TEMPLATE_LEVEL_REDECLARED_OPERATIONS(X) \
    VEK_I_TEMPLATE_3D_OPERATIONS(X)
#define VEK_TEST_ANIMATION_NODE_OPERATIONS(X) \
    VEK_I_ANIMATION_REDECLARED_OPERATIONS(X)  \
    VEK_I_ANIMATION_NODE_OPERATIONS(X)
#define VEK_TEST_ANIMATION_ACTION_OPERATIONS(X) \
    VEK_I_ANIMATION_REDECLARED_OPERATIONS(X)    \
    VEK_I_ANIMATION_ACTION_OPERATIONS(X)
#define VEK_TEST_ANIMATION_OPERATIONS(X)       \
    VEK_I_ANIMATION_REDECLARED_OPERATIONS(X)   \
    VEK_I_ANIMATION_OPERATIONS(X)

// The arguments are the new class, the double it builds on, the interface it implements and its
// operation list. RecordingTemplate builds on RecordingResource instead of RecordingObject, so it
// also records the operations of the resource level.
VEK_TEST_RECORDING_DOUBLE(RecordingGraphicsAttribute, RecordingObject, IGraphicsAttribute,
                          VEK_TEST_GRAPHICS_ATTRIBUTE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingPhysicsAttribute, RecordingObject, IPhysicsAttribute,
                          VEK_TEST_PHYSICS_ATTRIBUTE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingAudioAttribute, RecordingObject, IAudioAttribute, VEK_TEST_AUDIO_ATTRIBUTE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingElementAspect, RecordingObject, IElementAspect, VEK_TEST_ELEMENT_ASPECT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingResource, RecordingObject, IResource, VEK_I_RESOURCE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTemplate, RecordingResource, ITemplate, VEK_TEST_TEMPLATE_OPERATIONS)

// The doubles of the two template kinds, over the template's double.
template <typename T>
struct RecordingTemplate2DCases : ITemplate2D<T> {
    typedef ITemplate2D<T> Interface;
    // Expands the list once more, this time into test cases appended to p_cases. Only this static
    // member is called, so no object of the struct is made.
    static void collect(std::vector<ForwardingCase>& p_cases) { VEK_TEST_TEMPLATE_2D_OPERATIONS(VEK_TEST_CALLING_OPERATION) }
};

// Takes the recording of the lower levels from RecordingTemplate and adds that of the 2D level. A
// member declared here would hide every inherited overload of the same name, so the using
// declarations keep the base's copy, getGUID and getReserved reachable.
template <typename T>
class RecordingTemplate2D : public RecordingTemplate, public virtual ITemplate2D<T> {
public:
    using RecordingTemplate::copy;
    using RecordingTemplate::getGUID;
    using RecordingTemplate::getReserved;
    VEK_TEST_TEMPLATE_2D_OPERATIONS(VEK_TEST_RECORDING_OPERATION)

    static void collectCases(std::vector<ForwardingCase>& p_cases)
    {
        // The cases of the template level come first, then those of the 2D level, so one call
        // gathers what the whole double can record.
        RecordingTemplate::collectCases(p_cases);
        RecordingTemplate2DCases<T>::collect(p_cases);
    }
};

// The 3D counterpart of the pair above. It follows the same pattern, with its own operation list.
template <typename T>
struct RecordingTemplate3DCases : ITemplate3D<T> {
    typedef ITemplate3D<T> Interface;
    static void collect(std::vector<ForwardingCase>& p_cases) { VEK_TEST_TEMPLATE_3D_OPERATIONS(VEK_TEST_CALLING_OPERATION) }
};

template <typename T>
class RecordingTemplate3D : public RecordingTemplate, public virtual ITemplate3D<T> {
public:
    using RecordingTemplate::copy;
    using RecordingTemplate::getGUID;
    using RecordingTemplate::getReserved;
    VEK_TEST_TEMPLATE_3D_OPERATIONS(VEK_TEST_RECORDING_OPERATION)

    static void collectCases(std::vector<ForwardingCase>& p_cases)
    {
        // Without this call only the 3D level's cases would be gathered, and forwarding of the
        // template and resource operations would go untested for this wrapper.
        RecordingTemplate::collectCases(p_cases);
        RecordingTemplate3DCases<T>::collect(p_cases);
    }
};

// The class generated by the macro has K as its scalar parameter; the extra typedef makes it
// available under the name T too, which is the parameter name in the handwritten 2D and 3D
// doubles.
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingAnimationNode, IAnimationNode, VEK_TEST_ANIMATION_NODE_OPERATIONS,
                                   typedef K T;)
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingAnimationAction, IAnimationAction, VEK_TEST_ANIMATION_ACTION_OPERATIONS,
                                   typedef K T;)
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingAnimation, IAnimation, VEK_TEST_ANIMATION_OPERATIONS, typedef K T;)

// Whether an aspect A takes a text of type P in setAspectVariableValue.
template <class A, typename P>
constexpr bool takesText = requires(A* p_aspect, P p_text) { p_aspect->setAspectVariableValue(String(), p_text); };

}  // namespace

// Every operation of each wrapper (its own, the redeclared ones and those of
// its bases) reaches the implementation with the caller's arguments and
// hands its result back as it came; the step members reach the part through
// the accessor of the wrapper's own level; a second initObjectInterface
// changes nothing; the wrapper's count is its own.
TEST(AttributeTemplateWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    // Declared before any wrapper, so it is destroyed after them; the same order is kept in the
    // other tests that use it.
    LoggingApplicationData data;
    // The type arguments are the wrapper, its interface and the recording double. The slot is the
    // project table entry the double is put into, and the last text names the accessor through
    // which this wrapper's own steps must reach their part. A wrapper that used the accessor of a
    // base level would log a different name and fail.
    checkWrapper<WGraphicsAttribute, IGraphicsAttribute, RecordingGraphicsAttribute>(
        "WGraphicsAttribute", VEK_PROJECT_SLOT_GRAPHICS_ATTRIBUTE, "getGraphicsAttributeReserved");
    checkWrapper<WPhysicsAttribute, IPhysicsAttribute, RecordingPhysicsAttribute>(
        "WPhysicsAttribute", VEK_PROJECT_SLOT_PHYSICS_ATTRIBUTE, "getPhysicsAttributeReserved");
    checkWrapper<WAudioAttribute, IAudioAttribute, RecordingAudioAttribute>(
        "WAudioAttribute", VEK_PROJECT_SLOT_AUDIO_ATTRIBUTE, "getAudioAttributeReserved");
    checkWrapper<WElementAspect, IElementAspect, RecordingElementAspect>(
        "WElementAspect", VEK_PROJECT_SLOT_ELEMENT_ASPECT, "getElementAspectReserved");
    // The template wrapper has its own accessor, distinct from those of the 2D and 3D wrappers
    // that derive from it.
    checkWrapper<WTemplate, ITemplate, RecordingTemplate>("WTemplate", VEK_PROJECT_SLOT_TEMPLATE,
                                                          "getTemplateReserved");
    // The float and double forms share the accessor name but have separate table entries, so each
    // scalar type needs its own check: an instantiation that asked for the other type's entry
    // would not get the double put in here.
    checkWrapper<WTemplate2D<float>, ITemplate2D<float>, RecordingTemplate2D<float>>(
        "WTemplate2D<float>", VEK_PROJECT_SLOT_TEMPLATE_2D_FLOAT, "getTemplate2DReserved");
    checkWrapper<WTemplate2D<double>, ITemplate2D<double>, RecordingTemplate2D<double>>(
        "WTemplate2D<double>", VEK_PROJECT_SLOT_TEMPLATE_2D_DOUBLE, "getTemplate2DReserved");
    checkWrapper<WTemplate3D<float>, ITemplate3D<float>, RecordingTemplate3D<float>>(
        "WTemplate3D<float>", VEK_PROJECT_SLOT_TEMPLATE_3D_FLOAT, "getTemplate3DReserved");
    checkWrapper<WTemplate3D<double>, ITemplate3D<double>, RecordingTemplate3D<double>>(
        "WTemplate3D<double>", VEK_PROJECT_SLOT_TEMPLATE_3D_DOUBLE, "getTemplate3DReserved");
    // From here on the three animation interfaces follow the same scheme, again once for each
    // scalar type.
    checkWrapper<WAnimationNode<float>, IAnimationNode<float>, RecordingAnimationNode<float>>(
        "WAnimationNode<float>", VEK_PROJECT_SLOT_ANIMATION_NODE_FLOAT, "getAnimationNodeReserved");
    checkWrapper<WAnimationNode<double>, IAnimationNode<double>, RecordingAnimationNode<double>>(
        "WAnimationNode<double>", VEK_PROJECT_SLOT_ANIMATION_NODE_DOUBLE, "getAnimationNodeReserved");
    checkWrapper<WAnimationAction<float>, IAnimationAction<float>, RecordingAnimationAction<float>>(
        "WAnimationAction<float>", VEK_PROJECT_SLOT_ANIMATION_ACTION_FLOAT, "getAnimationActionReserved");
    checkWrapper<WAnimationAction<double>, IAnimationAction<double>, RecordingAnimationAction<double>>(
        "WAnimationAction<double>", VEK_PROJECT_SLOT_ANIMATION_ACTION_DOUBLE, "getAnimationActionReserved");
    checkWrapper<WAnimation<float>, IAnimation<float>, RecordingAnimation<float>>(
        "WAnimation<float>", VEK_PROJECT_SLOT_ANIMATION_FLOAT, "getAnimationReserved");
    checkWrapper<WAnimation<double>, IAnimation<double>, RecordingAnimation<double>>(
        "WAnimation<double>", VEK_PROJECT_SLOT_ANIMATION_DOUBLE, "getAnimationReserved");
}

// Each of the 64 typed setters is its own case and reaches the overload of
// its own argument type.
TEST(AttributeTemplateWrapperForwardingTest, EveryTypedAspectSetterHasItsOwnOverload)
{
    std::vector<ForwardingCase> cases;
    // The cases can be collected without an application or a wrapper, because collect is static.
    RecordingElementAspectCases::collect(cases);
    std::vector<std::string> setters;
    for (const ForwardingCase& forwardingCase : cases) {
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. The trailing space ends the operation's name and leaves the argument type
        // after it, if there is one.
        if (std::string(forwardingCase.m_name).rfind("setAspectVariableValue ", 0) == 0) {
            setters.push_back(forwardingCase.m_name);
        }
    }
    // The 64 typed ones and the general one, which logs its qualifier.
    ASSERT_EQ(65u, setters.size());
    // The typed setters take indices 0 to 63 in the order of the operation list, and the general
    // one follows at 64. Inserting or moving a setter in the list shifts these positions, so the
    // samples must then be adapted along with the total above.
    EXPECT_EQ("setAspectVariableValue bool", setters[0]);
    EXPECT_EQ("setAspectVariableValue uint8_t", setters[1]);
    EXPECT_EQ("setAspectVariableValue const GuiColor&", setters[57]);
    // The const and non-const object pointers are separate overloads, so both need their own
    // entry.
    EXPECT_EQ("setAspectVariableValue const IObject*", setters[61]);
    EXPECT_EQ("setAspectVariableValue IObject*", setters[62]);
    EXPECT_EQ("setAspectVariableValue const ObjectGUIDReference&", setters[63]);
    // The general operation has no qualifier, so nothing follows the space.
    EXPECT_EQ("setAspectVariableValue ", setters[64]);

    // A text literal takes neither the bool overload nor any other.
    static_assert(!takesText<IElementAspect, const char*>);
    // A const char* converts to bool by a standard conversion, which C++ ranks above a
    // user-defined conversion to String. An unguarded overload set would therefore quietly store
    // true for a text literal. The concept is false for any call that does not compile, and the
    // String check below shows that the expression itself is well formed.
    static_assert(!takesText<WElementAspect, const char*>);
    static_assert(takesText<WElementAspect, String>);
}

// A NaN with a payload, the infinities and extreme narrow integers reach the
// implementation bit for bit.
TEST(AttributeTemplateWrapperForwardingTest, NonFiniteAndExtremeValuesArriveUnchanged)
{
    LoggingApplicationData data;
    // Both scalar forms of the animation interfaces appear here, since the duration is a double in
    // each of them: the float animation must not narrow it.
    LinkedWrapper<WAnimation<float>, IAnimation<float>, RecordingAnimation<float>> animation(
        VEK_PROJECT_SLOT_ANIMATION_FLOAT);
    LinkedWrapper<WAnimationAction<double>, IAnimationAction<double>, RecordingAnimationAction<double>> action(
        VEK_PROJECT_SLOT_ANIMATION_ACTION_DOUBLE);
    LinkedWrapper<WElementAspect, IElementAspect, RecordingElementAspect> aspect(VEK_PROJECT_SLOT_ELEMENT_ASPECT);
    // All exponent bits and the top fraction bit are set, which makes a quiet NaN; the low bits
    // 0x123 are the payload. memcpy moves the pattern into the double without any arithmetic that
    // might change it.
    uint64_t payloadBits = 0x7FF8000000000123ull;
    double payloadNaN;
    std::memcpy(&payloadNaN, &payloadBits, sizeof payloadNaN);
    // These values need a comparison of bytes. A NaN is unequal even to itself, its negation
    // differs only in the sign bit, and -0.0 compares equal to 0.0.
    for (double duration : {payloadNaN, -std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), -0.0}) {
        const std::string expected = "setDuration (" + hexOfBytes(&duration, sizeof duration) + ")";
        // The log is shared and keeps growing, so it is emptied in each round. The two wrappers
        // then add one equal line each.
        forwardedCalls().clear();
        animation.m_wrapper->setDuration(duration);
        action.m_wrapper->setDuration(duration);
        EXPECT_EQ(forwardedCalls(), (std::vector<std::string>{expected, expected}));
    }
    const String name("level");
    // The setters take the name by reference, so the log shows its address. An equal address
    // proves that the caller's own String arrived and not a copy of it.
    const std::string nameText = addressText(&name);
    float floatNaN = std::numeric_limits<float>::quiet_NaN();
    // The variables have the exact parameter types, because a plain literal such as -128 is an int
    // and would not select the int8_t overload.
    const int8_t lowest8 = -128;
    const int16_t lowest16 = -32768;
    const int16_t highest16 = 32767;
    // The value 2 tells the two overloads apart: as a uint8_t it arrives as 02, while a conversion
    // to bool would have turned it into 01.
    const bool_t two = 2;
    forwardedCalls().clear();
    aspect.m_wrapper->setAspectVariableValue(name, floatNaN);
    aspect.m_wrapper->setAspectVariableValue(name, lowest8);
    aspect.m_wrapper->setAspectVariableValue(name, lowest16);
    aspect.m_wrapper->setAspectVariableValue(name, highest16);
    aspect.m_wrapper->setAspectVariableValue(name, static_cast<uint8_t>(two));
    aspect.m_wrapper->setAspectVariableValue(name, true);
    // The bytes are listed in memory order, lowest address first. On a little-endian machine
    // -32768, which is 0x8000, reads 0080, and 32767, which is 0x7fff, reads ff7f; the lone byte
    // of -128 is 80. The expected texts therefore assume a little-endian target.
    EXPECT_EQ(forwardedCalls(),
              (std::vector<std::string>{"setAspectVariableValue float(" + nameText + "," + hexOfBytes(&floatNaN, 4) + ")",
                                        "setAspectVariableValue int8_t(" + nameText + ",80)",
                                        "setAspectVariableValue int16_t(" + nameText + ",0080)",
                                        "setAspectVariableValue int16_t(" + nameText + ",ff7f)",
                                        "setAspectVariableValue uint8_t(" + nameText + ",02)",
                                        "setAspectVariableValue bool(" + nameText + ",01)"}));
}

// A copy from the wrapper itself reaches no part; the base level's step,
// called on a derived wrapper, reaches the part of the base level.
TEST(AttributeTemplateWrapperStepsTest, ACopyFromItselfChangesNothing)
{
    // Each wrapper below is linked to a double in its own table entry, so a step that went through
    // the wrong level would show up in the shared log.
    LoggingApplicationData data;
    LinkedWrapper<WGraphicsAttribute, IGraphicsAttribute, RecordingGraphicsAttribute> graphics(
        VEK_PROJECT_SLOT_GRAPHICS_ATTRIBUTE);
    LinkedWrapper<WElementAspect, IElementAspect, RecordingElementAspect> aspect(VEK_PROJECT_SLOT_ELEMENT_ASPECT);
    LinkedWrapper<WTemplate2D<float>, ITemplate2D<float>, RecordingTemplate2D<float>> template2D(
        VEK_PROJECT_SLOT_TEMPLATE_2D_FLOAT);
    LinkedWrapper<WTemplate3D<double>, ITemplate3D<double>, RecordingTemplate3D<double>> template3D(
        VEK_PROJECT_SLOT_TEMPLATE_3D_DOUBLE);
    LinkedWrapper<WAnimation<double>, IAnimation<double>, RecordingAnimation<double>> animation(
        VEK_PROJECT_SLOT_ANIMATION_DOUBLE);
    // Linking a wrapper already logs a call, so the log is emptied after the last one is built and
    // before the steps under test. Otherwise the check for an empty log would fail.
    forwardedCalls().clear();
    graphics.m_wrapper->copy_Backwards(graphics.m_wrapper);
    aspect.m_wrapper->copy_Backwards(aspect.m_wrapper);
    template2D.m_wrapper->copy_Backwards(template2D.m_wrapper);
    template3D.m_wrapper->copy_Backwards(template3D.m_wrapper);
    animation.m_wrapper->copy_Backwards(animation.m_wrapper);
    EXPECT_TRUE(forwardedCalls().empty());

    // A second wrapper with its own implementation is needed here, since a copy from the wrapper
    // itself ends before reaching any part.
    LinkedWrapper<WTemplate2D<float>, ITemplate2D<float>, RecordingTemplate2D<float>> other(
        VEK_PROJECT_SLOT_TEMPLATE_2D_FLOAT);
    forwardedCalls().clear();
    // The cast selects the step of the WTemplate level although the object is a 2D wrapper. The
    // step must go through getTemplateReserved, and the part must be handed the other wrapper's
    // implementation object, not the wrapper itself.
    static_cast<WTemplate*>(template2D.m_wrapper)->copy_Backwards(other.m_wrapper);
    EXPECT_EQ(forwardedCalls(),
              stepCalls("getTemplateReserved", "copy_This(" + addressText(other.m_wrapper->m_interfaceObject) + ")"));
    forwardedCalls().clear();
    static_cast<WTemplate*>(template3D.m_wrapper)->init_Backwards();
    EXPECT_EQ(forwardedCalls(), stepCalls("getTemplateReserved", "init_This"));
    forwardedCalls().clear();
    // One level further down the same rule holds: the resource level's step uses the accessor of
    // the resource level, even on a 3D wrapper.
    static_cast<WResource*>(template3D.m_wrapper)->release_Backwards();
    EXPECT_EQ(forwardedCalls(), stepCalls("getResourceReserved", "release_This"));
}

// A graphics attribute of another module derives from WGraphicsAttribute
// and links itself in its constructor: the implementation's outermost
// object is that class, and the steps it calls from its own part reach the
// attribute's part.
TEST(AttributeTemplateWrapperStepsTest, ADerivedGraphicsAttributeIsTheTopLevelInterface)
{
    // A local class is enough here, as only the linking and the steps matter. Its extra member
    // makes it a larger object than the wrapper it derives from.
    class TextureAttribute : public WGraphicsAttribute {
    public:
        // The call stands in the constructor of the most derived class, after the base part is
        // built, so the implementation is told about the complete attribute.
        TextureAttribute() : m_slot(7) { initObjectInterface(); }
        uint32_t m_slot;
    };
    LoggingApplicationData data;
    // LinkedWrapper is not used here, because the wrapper links itself, so the entry has to be
    // filled by hand and before the constructor runs. The table stores a common function pointer
    // type, hence the cast; such a pointer may only be called after being cast back to its real
    // type.
    putInProjectTable(VEK_PROJECT_SLOT_GRAPHICS_ATTRIBUTE,
                      reinterpret_cast<FactoryFunction>(&createDouble<RecordingGraphicsAttribute, IGraphicsAttribute>));
    forwardedCalls().clear();
    // Built on the heap, because the release at the end of the test destroys it.
    TextureAttribute* attribute = new TextureAttribute();
    // Converting to IObject* can change the address when a class has several bases. The log holds
    // the bytes of an IObject pointer, so the expected text must be made from the converted
    // pointer and not from attribute itself.
    IObject* outermost = attribute;
    EXPECT_EQ(forwardedCalls(),
              std::vector<std::string>{"setTopLevelInterface (" + hexOfBytes(&outermost, sizeof outermost) + ")"});
    // The dynamic cast succeeds only if the implementation is the double from the entry filled
    // above.
    EXPECT_NE(nullptr, dynamic_cast<RecordingGraphicsAttribute*>(attribute->m_interfaceGraphicsAttribute));
    // The typed pointer and the general one must refer to the same implementation; both are
    // brought to IObject* so that the addresses can be compared.
    EXPECT_EQ(static_cast<IObject*>(attribute->m_interfaceGraphicsAttribute), attribute->m_interfaceObject);
    // Zero means a single holder, the creator: linking leaves no additional reference on the
    // wrapper.
    EXPECT_EQ(0u, attribute->getReferenceCount());

    forwardedCalls().clear();
    // Calling through the interface checks that the derived class still forwards when its concrete
    // type is unknown to the caller.
    IGraphicsAttribute* asInterface = attribute;
    asInterface->clearTextureSlots();
    attribute->release_Backwards();
    // The step takes two log lines, first the accessor and then the call on the part it returned,
    // after the one line of the forwarded operation.
    EXPECT_EQ(forwardedCalls(), (std::vector<std::string>{"clearTextureSlots ()", "getGraphicsAttributeReserved ()",
                                                          "part.release_This"}));
    attribute->release();
}

// Each factory calls its own entry: two calls give two distinct doubles of
// that entry, each of count 0 and released on its own.
TEST(AttributeTemplateFactoriesTest, TwoCallsGiveDistinctObjectsOfCountZero)
{
    LoggingApplicationData data;
// A short alias that keeps the table readable; it is undefined again right after it.
#define VEK_TEST_ENTRY VEK_TEST_FACTORY_ENTRY
    // Each row ties an interface to its double and its table entry. Because every row has a double
    // of its own type, a factory that called a neighbouring entry, such as the double form instead
    // of the float one, would return the wrong kind of object.
    const std::vector<FactoryEntryCase> entries = {
        VEK_TEST_ENTRY(IAnimationNode<float>, RecordingAnimationNode<float>, VEK_PROJECT_SLOT_ANIMATION_NODE_FLOAT),
        VEK_TEST_ENTRY(IAnimationNode<double>, RecordingAnimationNode<double>, VEK_PROJECT_SLOT_ANIMATION_NODE_DOUBLE),
        VEK_TEST_ENTRY(IAnimationAction<float>, RecordingAnimationAction<float>,
                       VEK_PROJECT_SLOT_ANIMATION_ACTION_FLOAT),
        VEK_TEST_ENTRY(IAnimationAction<double>, RecordingAnimationAction<double>,
                       VEK_PROJECT_SLOT_ANIMATION_ACTION_DOUBLE),
        VEK_TEST_ENTRY(IAnimation<float>, RecordingAnimation<float>, VEK_PROJECT_SLOT_ANIMATION_FLOAT),
        VEK_TEST_ENTRY(IAnimation<double>, RecordingAnimation<double>, VEK_PROJECT_SLOT_ANIMATION_DOUBLE),
        VEK_TEST_ENTRY(ITemplate, RecordingTemplate, VEK_PROJECT_SLOT_TEMPLATE),
        VEK_TEST_ENTRY(ITemplate2D<float>, RecordingTemplate2D<float>, VEK_PROJECT_SLOT_TEMPLATE_2D_FLOAT),
        VEK_TEST_ENTRY(ITemplate2D<double>, RecordingTemplate2D<double>, VEK_PROJECT_SLOT_TEMPLATE_2D_DOUBLE),
        VEK_TEST_ENTRY(ITemplate3D<float>, RecordingTemplate3D<float>, VEK_PROJECT_SLOT_TEMPLATE_3D_FLOAT),
        VEK_TEST_ENTRY(ITemplate3D<double>, RecordingTemplate3D<double>, VEK_PROJECT_SLOT_TEMPLATE_3D_DOUBLE),
        VEK_TEST_ENTRY(IGraphicsAttribute, RecordingGraphicsAttribute, VEK_PROJECT_SLOT_GRAPHICS_ATTRIBUTE),
        VEK_TEST_ENTRY(IAudioAttribute, RecordingAudioAttribute, VEK_PROJECT_SLOT_AUDIO_ATTRIBUTE),
        VEK_TEST_ENTRY(IPhysicsAttribute, RecordingPhysicsAttribute, VEK_PROJECT_SLOT_PHYSICS_ATTRIBUTE),
        VEK_TEST_ENTRY(IElementAspect, RecordingElementAspect, VEK_PROJECT_SLOT_ELEMENT_ASPECT),
    };
#undef VEK_TEST_ENTRY
    checkFactoriesGiveDistinctObjects(entries);
}

// The lists have as many operations as the interfaces add; the private-part
// accessor of ITemplate3D<T> comes first.
TEST(AttributeTemplateWrapperForwardingTest, OperationListsHaveTheirInterfacesLength)
{
// Every operation in a list expands to +1, so a list of three written after a 0 becomes 0 +1 +1
// +1, which is 3. The counting is done by the preprocessor and needs no object of the interface.
#define VEK_TEST_COUNT_OPERATION(p_ret, p_name, p_params, p_args, p_qual) +1
// The typed aspect setters are expanded through a second macro, whose name is the first one with
// _ASPECT_SETTER added. Leaving it out would break the IElementAspect row.
#define VEK_TEST_COUNT_OPERATION_ASPECT_SETTER(p_type, p_suffix) +1
    struct Count {
        // Printed when the numbers differ, so that the failing list can be found at once.
        const char* m_list;
        // The length found by expanding the list.
        int m_operations;
        // The length written down by hand. It has to be changed together with the interface, which
        // makes an operation added or lost by accident visible. For IElementAspect, 79 is the 64
        // typed setters plus 15 other operations.
        int m_expected;
    };
    const Count counts[] = {
        {"IGraphicsAttribute", 0 VEK_I_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_TEST_COUNT_OPERATION), 13},
        {"IPhysicsAttribute", 0 VEK_I_PHYSICS_ATTRIBUTE_OPERATIONS(VEK_TEST_COUNT_OPERATION), 1},
        {"IAudioAttribute", 0 VEK_I_AUDIO_ATTRIBUTE_OPERATIONS(VEK_TEST_COUNT_OPERATION), 1},
        {"IElementAspect", 0 VEK_I_ELEMENT_ASPECT_OPERATIONS(VEK_TEST_COUNT_OPERATION), 79},
        {"ITemplate", 0 VEK_I_TEMPLATE_OPERATIONS(VEK_TEST_COUNT_OPERATION), 11},
        {"ITemplate2D", 0 VEK_I_TEMPLATE_2D_OPERATIONS(VEK_TEST_COUNT_OPERATION), 4},
        {"ITemplate3D", 0 VEK_I_TEMPLATE_3D_OPERATIONS(VEK_TEST_COUNT_OPERATION), 3},
        {"IAnimationNode", 0 VEK_I_ANIMATION_NODE_OPERATIONS(VEK_TEST_COUNT_OPERATION), 15},
        {"IAnimationAction", 0 VEK_I_ANIMATION_ACTION_OPERATIONS(VEK_TEST_COUNT_OPERATION), 9},
        {"IAnimation", 0 VEK_I_ANIMATION_OPERATIONS(VEK_TEST_COUNT_OPERATION), 7},
        {"attributes redeclared", 0 VEK_I_ATTRIBUTE_REDECLARED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 14},
        {"IElementAspect redeclared", 0 VEK_I_ELEMENT_ASPECT_REDECLARED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 12},
        {"ITemplate redeclared", 0 VEK_I_TEMPLATE_REDECLARED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 12},
        {"ITemplate2D/3D redeclared", 0 VEK_I_TEMPLATE_LEVEL_REDECLARED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 15},
        {"animation redeclared", 0 VEK_I_ANIMATION_REDECLARED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 17},
    };
#undef VEK_TEST_COUNT_OPERATION_ASPECT_SETTER
#undef VEK_TEST_COUNT_OPERATION
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every list that is off.
    for (const Count& count : counts) {
        EXPECT_EQ(count.m_operations, count.m_expected) << count.m_list;
    }

    std::vector<std::string> names;
// The same list is expanded a third way, here into statements that store each operation's name as
// text in list order.
#define VEK_TEST_NAME_OPERATION(p_ret, p_name, p_params, p_args, p_qual) names.push_back(#p_name);
    VEK_I_TEMPLATE_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)
#undef VEK_TEST_NAME_OPERATION
    ASSERT_EQ(3u, names.size());
    // The size check above ends the test if the list has another length, so this index is in
    // range.
    EXPECT_EQ("getTemplate3DReserved", names[0]);
}

// Misuse ends the process (status 1) with the assertion line under the
// member's signature: no implementation to link (an empty factory entry), a
// null copy source.
TEST(AttributeTemplateWrapperDeathTest, MisuseEndsTheProcessWithItsAssertionLine)
{
    // Each entry pairs a lambda that misuses a wrapper with the pattern its assertion line must
    // match. The pattern is built from the class name and the scalar type, with an empty text for
    // a class that is not a template. This test creates no application data and fills no table
    // entry, so initObjectInterface finds nothing to link. The copy cases run on wrappers that
    // were never linked, which means the null source must be noticed before the implementation is
    // used.
    expectMisusesEndTheProcess({
        {[] { WGraphicsAttribute().initObjectInterface(); }, attachFailurePattern("GraphicsAttribute", "")},
        {[] { WPhysicsAttribute().initObjectInterface(); }, attachFailurePattern("PhysicsAttribute", "")},
        {[] { WAudioAttribute().initObjectInterface(); }, attachFailurePattern("AudioAttribute", "")},
        {[] { WElementAspect().initObjectInterface(); }, attachFailurePattern("ElementAspect", "")},
        {[] { WTemplate().initObjectInterface(); }, attachFailurePattern("Template", "")},
        {[] { WTemplate2D<float>().initObjectInterface(); }, attachFailurePattern("Template2D", "float")},
        {[] { WTemplate2D<double>().initObjectInterface(); }, attachFailurePattern("Template2D", "double")},
        {[] { WTemplate3D<float>().initObjectInterface(); }, attachFailurePattern("Template3D", "float")},
        {[] { WTemplate3D<double>().initObjectInterface(); }, attachFailurePattern("Template3D", "double")},
        {[] { WAnimationNode<float>().initObjectInterface(); }, attachFailurePattern("AnimationNode", "float")},
        {[] { WAnimationNode<double>().initObjectInterface(); }, attachFailurePattern("AnimationNode", "double")},
        {[] { WAnimationAction<float>().initObjectInterface(); }, attachFailurePattern("AnimationAction", "float")},
        {[] { WAnimationAction<double>().initObjectInterface(); }, attachFailurePattern("AnimationAction", "double")},
        {[] { WAnimation<float>().initObjectInterface(); }, attachFailurePattern("Animation", "float")},
        {[] { WAnimation<double>().initObjectInterface(); }, attachFailurePattern("Animation", "double")},
        {[] { WGraphicsAttribute().copy_Backwards(nullptr); }, copyFailurePattern("GraphicsAttribute", "")},
        {[] { WElementAspect().copy_Backwards(nullptr); }, copyFailurePattern("ElementAspect", "")},
        {[] { WTemplate().copy_Backwards(nullptr); }, copyFailurePattern("Template", "")},
        {[] { WTemplate2D<double>().copy_Backwards(nullptr); }, copyFailurePattern("Template2D", "double")},
        {[] { WTemplate3D<float>().copy_Backwards(nullptr); }, copyFailurePattern("Template3D", "float")},
        {[] { WAnimationNode<double>().copy_Backwards(nullptr); }, copyFailurePattern("AnimationNode", "double")},
        {[] { WAnimation<float>().copy_Backwards(nullptr); }, copyFailurePattern("Animation", "float")},
    });
}

}  // namespace test_attribute_template_wrappers
