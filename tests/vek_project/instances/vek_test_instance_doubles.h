// Elements for the instance tests: a probe element with members of the
// kinds aspect variables and feedback values reach, a multi-aspect element
// that refuses names starting with '!', and a bound view item.
#ifndef VEK_TEST_INSTANCE_DOUBLES_H
#define VEK_TEST_INSTANCE_DOUBLES_H

#include <type_traits>

#include "vek_common/collections/vek_w_tree_node_list_of_objects.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_3d.h"
#include "vek_common/elements/vek_test_view_item_doubles.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements/vek_element_3d.h"

// In namespace vek: the operation lists name the types without it.
namespace vek {

// Members by name: "flag" (BOOL), "color" (ColorRGBA<float>), "matrix"
// (Matrix4x4<float>), "text" (String), "guid" (GUID), "object" (IObject*,
// one reference held), "gui" (GuiColor); every other name is the base's.
// A clone is a probe with the same members.
template <class Base>
class InstanceProbe : public Base {
public:
    // m_object must be null before the first setObject(), which releases whatever pointer it finds
    // there.
    InstanceProbe() : m_flag(0), m_guid(), m_object(nullptr) {}
    // Setting null releases the held object, if there is one, and takes no new reference.
    ~InstanceProbe() override { setObject(nullptr); }

    // The result is a new VariableReference to the member itself, not to a copy: writing through
    // it changes the probe, and it must not be used after the probe is gone. Only the whole path
    // is compared, so "flag" is answered here but a longer path that ends in it goes to the base.
    vek::VariableReference* getVariableReferenceByPath(const vek::String& p_path) override
    {
        if (p_path == vek::String("flag")) {
            return new vek::VariableReference(vek::VEK_VARIABLE_BOOL, &m_flag);
        }
        if (p_path == vek::String("color")) {
            return new vek::VariableReference(vek::VEK_VARIABLE_COLOR_RGBA_FLOAT, &m_color);
        }
        if (p_path == vek::String("matrix")) {
            return new vek::VariableReference(vek::VEK_VARIABLE_MATRIX4x4_FLOAT, &m_matrix);
        }
        if (p_path == vek::String("text")) {
            return new vek::VariableReference(vek::VEK_VARIABLE_STRING, &m_text);
        }
        if (p_path == vek::String("guid")) {
            return new vek::VariableReference(vek::VEK_VARIABLE_GUID, &m_guid);
        }
        if (p_path == vek::String("object")) {
            // This exposes the pointer member itself. Code that stores through it bypasses
            // setObject() and has to keep the counts right, because the destructor releases
            // whatever pointer is there at the end.
            return new vek::VariableReference(vek::VEK_VARIABLE_OBJECT_REFERENCE, &m_object);
        }
        if (p_path == vek::String("gui")) {
            return new vek::VariableReference(vek::VEK_VARIABLE_GUI_COLOR, &m_gui);
        }
        return Base::getVariableReferenceByPath(p_path);
    }

    vek::IObject* clone() override
    {
        InstanceProbe* probe = new InstanceProbe();
        // The probe does not override copyFromSameClass(), so this call covers only what the base
        // knows. Each member of the probe is copied by hand below, and a new one has to be added
        // there too.
        probe->copyFromSameClass(this);
        probe->m_flag = m_flag;
        probe->m_color = m_color;
        probe->m_matrix = m_matrix;
        probe->m_text = m_text;
        probe->m_guid = m_guid;
        probe->m_gui = m_gui;
        // Going through setObject() gives the clone a reference of its own. With a plain pointer
        // copy, both destructors would release the same single reference.
        probe->setObject(m_object);
        return probe;
    }

    void setObject(vek::IObject* p_object)
    {
        // The new object is referenced before the old one is released, so setting the object
        // already held is harmless: a count of 1 goes to 2 and back to 1. In the other order it
        // would reach 0 and the object could be destroyed before being stored again.
        if (p_object != nullptr) {
            p_object->addRef();
        }
        if (m_object != nullptr) {
            m_object->release();
        }
        m_object = p_object;
    }

    bool_t m_flag;
    vek::ColorRGBA<float> m_color;
    vek::Matrix4x4<float> m_matrix;
    vek::String m_text;
    GUID_t m_guid;
    // Null or an object on which the probe holds one reference, taken in setObject() and given
    // back there or by the destructor.
    vek::IObject* m_object;
    vek::GuiColor m_gui;
};

// The value a stub operation answers.
template <typename R>
struct InstanceStubValue {
    static R get()
    {
        // Reference and const are stripped so that an R such as const String& still gets a real
        // object, value-initialized once. Being static, it outlives the call, so a returned
        // reference stays valid. Calls with the same R share it, and a change made through a
        // non-const reference shows in later answers.
        static std::remove_const_t<std::remove_reference_t<R>> s_value{};
        return s_value;
    }
};

// No object of type void can be declared, so void needs its own get(). The stubs can still write
// "return get()", since a void function may return a void expression.
template <>
struct InstanceStubValue<void> {
    static void get() {}
};

// The base of a multi-aspect double: a clone is the double again, and the
// class chain answers the multi-aspect interface.
template <class Base, class IMulti, class Double>
class MultiAspectDoubleBase : public Base {
public:
    vek::IObject* clone() override
    {
        // Double is the derived class itself, passed in as a template argument. It may be
        // incomplete where this base is named, because the body is compiled only when it is
        // instantiated. Members added by Double start from its constructor and are not copied
        // here.
        Double* copy = new Double();
        copy->copyFromSameClass(this);
        return copy;
    }
    bool_t findClassGUID(const GUID_t& p_guid) const override
    {
        // The interface's GUID is answered first and every other one goes up the base's chain, so
        // the double is still found as the element it extends.
        return p_guid == IMulti::getClassGUIDStatic() ? 1 : Base::findClassGUID(p_guid);
    }
};

// Overrides an operation that both the element base and the interface declare, and passes it to
// the element's implementation. The Level:: qualifier turns off virtual dispatch; without it the
// call would come back to this override and never end. p_params and p_args carry their own
// parentheses.
#define VEK_TEST_MULTI_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    p_ret p_name p_params p_qual override { return Level::p_name p_args; }
// Takes any number of arguments, including none, so that a stub's parameters count as used and
// raise no warnings.
template <typename... A>
void instanceStubIgnore(const A&...)
{
}

// The return type doubles as the key to the answer: a number gives 0, a pointer null, and void
// nothing. p_args brings its own parentheses and so forms the call to instanceStubIgnore.
#define VEK_TEST_MULTI_STUB(p_ret, p_name, p_params, p_args, p_qual) \
    p_ret p_name p_params p_qual override                           \
    {                                                               \
        instanceStubIgnore p_args;                                  \
        return InstanceStubValue<p_ret>::get();                     \
    }

// A multi-aspect element over p_base<T> that selects any feature, state or
// action except those starting with '!'; every other multi-aspect
// operation answers a default.
#define VEK_TEST_MULTI_ASPECT_DOUBLE(p_name, p_base, p_interface, p_operations)                                  \
    template <typename T>                                                                                      \
    class p_name;                                                                                              \
    template <typename T>                                                                                      \
    class p_name##Stubs : public MultiAspectDoubleBase<p_base<T>, p_interface<T>, p_name<T>>,                  \
                          public virtual p_interface<T> {                                                      \
    protected:                                                                                                 \
        typedef MultiAspectDoubleBase<p_base<T>, p_interface<T>, p_name<T>> Level;                             \
                                                                                                               \
    public:                                                                                                    \
        VEK_I_MULTI_ASPECT_ELEMENT_REDECLARED_OPERATIONS(VEK_TEST_MULTI_FORWARD)                               \
        p_operations(VEK_TEST_MULTI_STUB)                                                                      \
    };                                                                                                         \
    template <typename T>                                                                                      \
    class p_name : public p_name##Stubs<T> {                                                                   \
    public:                                                                                                    \
        p_name() : m_feature("Normal"), m_state("Normal"), m_action("Normal") {}                               \
        const vek::String& getSelectedAspectFeature() const override { return m_feature; }                    \
        bool_t setSelectedAspectFeature(const vek::String& p_value) override { return pick(m_feature, p_value); } \
        const vek::String& getSelectedAspectState() const override { return m_state; }                        \
        bool_t setSelectedAspectState(const vek::String& p_value) override { return pick(m_state, p_value); }  \
        const vek::String& getSelectedAspectAction() const override { return m_action; }                      \
        bool_t setSelectedAspectAction(const vek::String& p_value) override { return pick(m_action, p_value); } \
        vek::String m_feature;                                                                                 \
        vek::String m_state;                                                                                   \
        vek::String m_action;                                                                                  \
                                                                                                               \
    private:                                                                                                   \
        static bool_t pick(vek::String& p_member, const vek::String& p_value)                                  \
        {                                                                                                      \
            if (p_value.getLength() > 0 && p_value.getData()[0] == '!') {     \
                return 0;                                                                                      \
            }                                                                                                  \
            p_member = p_value;                                                                                \
            return 1;                                                                                          \
        }                                                                                                      \
    };

// Each use generates two class templates, here MultiAspectDouble2DStubs and MultiAspectDouble2D.
// The operations macro is passed by name and expanded with the stub macro inside the first. The
// selection accessors sit in the second, where they can override a stub of the same signature;
// within one class that would be a redefinition.
VEK_TEST_MULTI_ASPECT_DOUBLE(MultiAspectDouble2D, vek::Element2D, vek::IMultiAspectElement2D,
                             VEK_I_MULTI_ASPECT_ELEMENT_2D_OPERATIONS)
VEK_TEST_MULTI_ASPECT_DOUBLE(MultiAspectDouble3D, vek::Element3D, vek::IMultiAspectElement3D,
                             VEK_I_MULTI_ASPECT_ELEMENT_3D_OPERATIONS)

// A view item bound to a 2D instance: it takes every selection but those
// starting with '!'; its other operations only log themselves.
template <typename T>
class ViewItemDouble : public vek_test_elements::RecordingViewItem<T> {
public:
    // All three selections start as "Normal" and change only through a setter that accepts the
    // name, or by direct access to the public members.
    ViewItemDouble() : m_feature("Normal"), m_state("Normal"), m_action("Normal") {}
    const vek::String& getSelectedAspectFeature() const override { return m_feature; }
    bool_t setSelectedAspectFeature(const vek::String& p_value) override { return pick(m_feature, p_value); }
    const vek::String& getSelectedAspectState() const override { return m_state; }
    bool_t setSelectedAspectState(const vek::String& p_value) override { return pick(m_state, p_value); }
    const vek::String& getSelectedAspectAction() const override { return m_action; }
    bool_t setSelectedAspectAction(const vek::String& p_value) override { return pick(m_action, p_value); }
    vek::String m_feature;
    vek::String m_state;
    vek::String m_action;

private:
    // One rule serves the three setters, which pass in the member to change. "Lit" is stored and
    // answers 1; "!Lit" answers 0 and leaves the earlier selection in place.
    static bool_t pick(vek::String& p_member, const vek::String& p_value)
    {
        // The length is tested before the first character is read, so an empty name is not looked
        // into; it is accepted and stored.
        if (p_value.getLength() > 0 && p_value.getData()[0] == '!') {
            return 0;
        }
        p_member = p_value;
        return 1;
    }
};

}  // namespace vek

namespace vek_test {
using vek::InstanceProbe;
using vek::MultiAspectDouble2D;
using vek::MultiAspectDouble3D;
using vek::ViewItemDouble;
}  // namespace vek_test

#endif
