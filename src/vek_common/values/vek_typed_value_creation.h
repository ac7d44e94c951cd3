// One-call creation of typed values and variable declarations: a named
// VariableValue holding a copy of a value, or a named VariableDescriptor of
// a value type with its category and temporary flag. The kind in the name is
// the suffix of the VariableValue setter (bool_t and uint8_t are one type,
// so only the name tells Bool from UInt8). Each returns a new object with
// count 0 that the caller owns.
#ifndef VEK_COMMON_VALUES_VEK_TYPED_VALUE_CREATION_H
#define VEK_COMMON_VALUES_VEK_TYPED_VALUE_CREATION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/typeinfo/vek_variable_type.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"

// The value is stored with the setter of its kind: a copy; a String* or
// IObject* gains a reference when not null.
vek::VariableValue* vek_createVariableValueBool(const vek::String& p_name, const bool_t& p_value);
// The parameter is a reference to int8_t, so an argument of another arithmetic type is first
// converted into a temporary of that type. The range is -128 to 127: an int of 200 arrives as 200
// - 256 = -56, and the function cannot tell that it was ever 200.
vek::VariableValue* vek_createVariableValueInt8(const vek::String& p_name, const int8_t& p_value);
// Range 0 to 255: an int of 256 arrives as 0 and -1 as 255. A bool_t argument needs no conversion,
// so a flag passed here compiles and becomes a UInt8 value; call the Bool function when the value
// is meant as a flag.
vek::VariableValue* vek_createVariableValueUInt8(const vek::String& p_name, const uint8_t& p_value);
// Range -32768 to 32767: an int of 40000 arrives as 40000 - 65536 = -25536.
vek::VariableValue* vek_createVariableValueInt16(const vek::String& p_name, const int16_t& p_value);
// Range 0 to 65535. The conversion works modulo 65536, so 65537 arrives as 1 and -1 as 65535.
vek::VariableValue* vek_createVariableValueUInt16(const vek::String& p_name, const uint16_t& p_value);
// A uint32_t above 2147483647 changes sign on the way in: 3000000000 arrives as 3000000000 -
// 4294967296 = -1294967296. Such numbers need the UInt32 kind or a 64-bit one.
vek::VariableValue* vek_createVariableValueInt32(const vek::String& p_name, const int32_t& p_value);
// An unscoped enum converts to uint32_t implicitly, so a requirement level can be passed as it is:
// VEK_REQUIREMENT_MANDATORY_16 is stored as 34. The result is a plain UInt32 value; the enum type
// is lost at the call.
vek::VariableValue* vek_createVariableValueUInt32(const vek::String& p_name, const uint32_t& p_value);
// Holds the full range of the narrower integer kinds, sign included: an int32_t of -1 stays -1. A
// uint64_t of 9223372036854775808 or more does not fit and arrives negative.
vek::VariableValue* vek_createVariableValueInt64(const vek::String& p_name, const int64_t& p_value);
// Widening happens at the call, after the argument has been computed. With 32-bit operands, 65536u
// * 65536u has already wrapped to 0 by then, so one operand has to be cast to 64 bits first. A
// signed -1 arrives as 18446744073709551615.
vek::VariableValue* vek_createVariableValueUInt64(const vek::String& p_name, const uint64_t& p_value);
// A double argument is rounded to float. Whole numbers are held without gaps only up to 16777216:
// 16777217 arrives as 16777216, so counters and identifiers belong in an integer kind.
vek::VariableValue* vek_createVariableValueFloat(const vek::String& p_name, const float& p_value);
// A float argument keeps the value it already has and gains no digits: 0.1f arrives as about
// 0.10000000149, which does not equal a Double made from 0.1. Whole numbers are held without gaps
// up to 9007199254740992, 2 to the power 53.
vek::VariableValue* vek_createVariableValueDouble(const vek::String& p_name, const double& p_value);
// Name and value have the same type, so swapping the two arguments compiles and gives a value with
// the wrong name. The text is copied: a later change to the caller's String does not reach the
// value, unlike with the StringRef kind.
vek::VariableValue* vek_createVariableValueString(const vek::String& p_name, const vek::String& p_value);
// The template kinds follow one naming scheme, shape first and element type last: Vector2Int32
// takes Vector2<int32_t>. The function to call can thus be read off the argument's type.
vek::VariableValue* vek_createVariableValueVector2Int32(const vek::String& p_name,
                                                        const vek::Vector2<int32_t>& p_value);
// Vector2<int64_t> and Vector2<int32_t> are different types, so the two functions make values of
// different kinds even when both hold (1, 2). The kind follows from the function called, not from
// the size of the numbers.
vek::VariableValue* vek_createVariableValueVector2Int64(const vek::String& p_name,
                                                        const vek::Vector2<int64_t>& p_value);
vek::VariableValue* vek_createVariableValueVector2Float(const vek::String& p_name, const vek::Vector2<float>& p_value);
// Vectors of three elements, like those of four, come in float and double only; the integer forms
// stop at pairs. Whole-number triples have to be converted by the caller, within the exact range
// of the chosen element type.
vek::VariableValue* vek_createVariableValueVector3Float(const vek::String& p_name, const vek::Vector3<float>& p_value);
// Vector4<float> and ColorRGBA<float> are separate types with a function each. A colour handed
// over as a Vector4 is stored under the vector kind, and nothing in that kind marks it as a
// colour.
vek::VariableValue* vek_createVariableValueVector4Float(const vek::String& p_name, const vek::Vector4<float>& p_value);
// The elements have to be double from the start. One that was rounded to float earlier, such as
// 33554433 to 33554432, is not restored by storing it as a double here.
vek::VariableValue* vek_createVariableValueVector2Double(const vek::String& p_name,
                                                         const vek::Vector2<double>& p_value);
vek::VariableValue* vek_createVariableValueVector3Double(const vek::String& p_name,
                                                         const vek::Vector3<double>& p_value);
vek::VariableValue* vek_createVariableValueVector4Double(const vek::String& p_name,
                                                         const vek::Vector4<double>& p_value);
// The matrix is bound by reference, so the call itself copies nothing; the copy is made when the
// value is stored. A temporary matrix works as an argument, since it lives until the call has
// returned.
vek::VariableValue* vek_createVariableValueMatrix3x3Float(const vek::String& p_name,
                                                          const vek::Matrix3x3<float>& p_value);
vek::VariableValue* vek_createVariableValueMatrix3x3Double(const vek::String& p_name,
                                                           const vek::Matrix3x3<double>& p_value);
// Matrix3x3 and Matrix4x4 are separate templates and separate kinds. The size is fixed by the
// function's name, so no dimension is passed.
vek::VariableValue* vek_createVariableValueMatrix4x4Float(const vek::String& p_name,
                                                          const vek::Matrix4x4<float>& p_value);
vek::VariableValue* vek_createVariableValueMatrix4x4Double(const vek::String& p_name,
                                                           const vek::Matrix4x4<double>& p_value);
// RectSize and Rect are separate templates with kinds of their own, each in int32_t, int64_t,
// float and double. The shape of the argument decides between the two families, its element type
// between the four functions of a family.
vek::VariableValue* vek_createVariableValueRectSizeInt32(const vek::String& p_name,
                                                         const vek::RectSize<int32_t>& p_value);
// Elements beyond 2147483647 need this kind instead of Int32. They must be computed in 64 bits as
// well: 50000 * 50000 = 2500000000 already overflows a 32-bit int before a RectSize is built from
// it.
vek::VariableValue* vek_createVariableValueRectSizeInt64(const vek::String& p_name,
                                                         const vek::RectSize<int64_t>& p_value);
vek::VariableValue* vek_createVariableValueRectSizeFloat(const vek::String& p_name,
                                                         const vek::RectSize<float>& p_value);
vek::VariableValue* vek_createVariableValueRectSizeDouble(const vek::String& p_name,
                                                          const vek::RectSize<double>& p_value);
// The integer elements are signed, so negative numbers are kept. No template kind has an unsigned
// form: a uint32_t of 4294967295 turned into an int32_t element becomes -1, while an int64_t
// element holds it unchanged.
vek::VariableValue* vek_createVariableValueRectInt32(const vek::String& p_name, const vek::Rect<int32_t>& p_value);
vek::VariableValue* vek_createVariableValueRectInt64(const vek::String& p_name, const vek::Rect<int64_t>& p_value);
// Between 16777216 and 33554432 neighbouring floats are 2 apart, so odd numbers in that range
// cannot be held here; the Int32 and Double forms hold them.
vek::VariableValue* vek_createVariableValueRectFloat(const vek::String& p_name, const vek::Rect<float>& p_value);
vek::VariableValue* vek_createVariableValueRectDouble(const vek::String& p_name, const vek::Rect<double>& p_value);
// Unlike RectSize and Rect, the BoxSize and Box families have no integer form: float and double
// are the whole choice.
vek::VariableValue* vek_createVariableValueBoxSizeFloat(const vek::String& p_name, const vek::BoxSize<float>& p_value);
vek::VariableValue* vek_createVariableValueBoxSizeDouble(const vek::String& p_name,
                                                         const vek::BoxSize<double>& p_value);
vek::VariableValue* vek_createVariableValueBoxFloat(const vek::String& p_name, const vek::Box<float>& p_value);
vek::VariableValue* vek_createVariableValueBoxDouble(const vek::String& p_name, const vek::Box<double>& p_value);
// X, Y and Z are three templates, not one template with an axis field, so the axis is part of the
// kind. Two values with the same number but different axes therefore stay distinguishable by kind
// alone.
vek::VariableValue* vek_createVariableValueExtPositionXFloat(const vek::String& p_name,
                                                             const vek::ExtPositionX<float>& p_value);
// Each axis has its own float and double kind, which makes 3 * 2 = 6 position functions; a change
// to one usually has to be repeated in the others.
vek::VariableValue* vek_createVariableValueExtPositionXDouble(const vek::String& p_name,
                                                              const vek::ExtPositionX<double>& p_value);
vek::VariableValue* vek_createVariableValueExtPositionYFloat(const vek::String& p_name,
                                                             const vek::ExtPositionY<float>& p_value);
vek::VariableValue* vek_createVariableValueExtPositionYDouble(const vek::String& p_name,
                                                              const vek::ExtPositionY<double>& p_value);
vek::VariableValue* vek_createVariableValueExtPositionZFloat(const vek::String& p_name,
                                                             const vek::ExtPositionZ<float>& p_value);
vek::VariableValue* vek_createVariableValueExtPositionZDouble(const vek::String& p_name,
                                                              const vek::ExtPositionZ<double>& p_value);
// Width, height and depth follow the pattern of the positions: a template and a pair of kinds for
// each direction. The direction is given by the function called and not by an argument.
vek::VariableValue* vek_createVariableValueExtDimensionWidthFloat(const vek::String& p_name,
                                                                  const vek::ExtDimensionWidth<float>& p_value);
vek::VariableValue* vek_createVariableValueExtDimensionWidthDouble(const vek::String& p_name,
                                                                   const vek::ExtDimensionWidth<double>& p_value);
vek::VariableValue* vek_createVariableValueExtDimensionHeightFloat(const vek::String& p_name,
                                                                   const vek::ExtDimensionHeight<float>& p_value);
vek::VariableValue* vek_createVariableValueExtDimensionHeightDouble(const vek::String& p_name,
                                                                    const vek::ExtDimensionHeight<double>& p_value);
vek::VariableValue* vek_createVariableValueExtDimensionDepthFloat(const vek::String& p_name,
                                                                  const vek::ExtDimensionDepth<float>& p_value);
vek::VariableValue* vek_createVariableValueExtDimensionDepthDouble(const vek::String& p_name,
                                                                   const vek::ExtDimensionDepth<double>& p_value);
// ExtVector2 is a template of its own beside Vector2, so the same pair of numbers gets a different
// kind through each family. Keep value and declaration in one family: values made here belong with
// vek_createVariableDescriptorExtVector2Int32.
vek::VariableValue* vek_createVariableValueExtVector2Int32(const vek::String& p_name,
                                                           const vek::ExtVector2<int32_t>& p_value);
vek::VariableValue* vek_createVariableValueExtVector2Int64(const vek::String& p_name,
                                                           const vek::ExtVector2<int64_t>& p_value);
vek::VariableValue* vek_createVariableValueExtVector2Float(const vek::String& p_name,
                                                           const vek::ExtVector2<float>& p_value);
// The Ext vectors stop at three elements: there is no ExtVector4 function, and integer elements
// again come in pairs only.
vek::VariableValue* vek_createVariableValueExtVector3Float(const vek::String& p_name,
                                                           const vek::ExtVector3<float>& p_value);
vek::VariableValue* vek_createVariableValueExtVector2Double(const vek::String& p_name,
                                                            const vek::ExtVector2<double>& p_value);
vek::VariableValue* vek_createVariableValueExtVector3Double(const vek::String& p_name,
                                                            const vek::ExtVector3<double>& p_value);
// Offers the four element types of Rect under a separate set of kinds, so switching between Rect
// and ExtRect changes the kind even when the element type stays the same.
vek::VariableValue* vek_createVariableValueExtRectInt32(const vek::String& p_name,
                                                        const vek::ExtRect<int32_t>& p_value);
vek::VariableValue* vek_createVariableValueExtRectInt64(const vek::String& p_name,
                                                        const vek::ExtRect<int64_t>& p_value);
vek::VariableValue* vek_createVariableValueExtRectFloat(const vek::String& p_name, const vek::ExtRect<float>& p_value);
vek::VariableValue* vek_createVariableValueExtRectDouble(const vek::String& p_name,
                                                         const vek::ExtRect<double>& p_value);
// As with Box, the element is float or double; integer input has to be converted by the caller
// before the ExtBox is built.
vek::VariableValue* vek_createVariableValueExtBoxFloat(const vek::String& p_name, const vek::ExtBox<float>& p_value);
vek::VariableValue* vek_createVariableValueExtBoxDouble(const vek::String& p_name, const vek::ExtBox<double>& p_value);
// The value is a copy, so components are neither clamped nor rescaled: 1.5 stays 1.5. Components
// counted from 0 to 255 have to be divided by the caller if 0 to 1 is wanted.
vek::VariableValue* vek_createVariableValueColorRGBFloat(const vek::String& p_name,
                                                         const vek::ColorRGB<float>& p_value);
vek::VariableValue* vek_createVariableValueColorRGBDouble(const vek::String& p_name,
                                                          const vek::ColorRGB<double>& p_value);
// A colour without alpha has kinds of its own above, so no alpha has to be made up just to store
// it here.
vek::VariableValue* vek_createVariableValueColorRGBAFloat(const vek::String& p_name,
                                                          const vek::ColorRGBA<float>& p_value);
// GuiColor takes no template argument, hence no element type in the function's name. It stands
// between the two ColorRGBA functions but is a kind of its own, not a third element type of
// ColorRGBA.
vek::VariableValue* vek_createVariableValueGuiColor(const vek::String& p_name, const vek::GuiColor& p_value);
vek::VariableValue* vek_createVariableValueColorRGBADouble(const vek::String& p_name,
                                                           const vek::ColorRGBA<double>& p_value);
// Stores the identifier as plain data. ObjectGUIDReference below is a different kind although it
// carries a GUID too, so choose by whether the GUID is meant to refer to an object.
vek::VariableValue* vek_createVariableValueGUID(const vek::String& p_name, const GUID_t& p_value);
// The GUID only: the value's ObjectGUIDReference holds no object.
vek::VariableValue* vek_createVariableValueObjectGUIDReference(const vek::String& p_name,
                                                               const vek::ObjectGUIDReference& p_value);
// The parameter is a reference to a constant pointer: the function cannot redirect the caller's
// pointer, but the String behind it is shared and not copied, so a later change to that String
// shows through the value as well. The reference gained comes on top of those the caller holds;
// the caller still has to release its own. With null the kind is still StringRef, but there is no
// String to keep alive.
vek::VariableValue* vek_createVariableValueStringRef(const vek::String& p_name, vek::String* const& p_value);
// Shares the object; its state is not copied. A pointer to a class derived from IObject is
// converted to a temporary IObject* for the call, and since the pointer itself is stored, the
// value does not depend on that temporary. An object that in turn holds a reference to this value
// forms a cycle, which reference counts alone do not release.
vek::VariableValue* vek_createVariableValueObjectRef(const vek::String& p_name, vek::IObject* const& p_value);

// A descriptor of the kind's type code, without propagation paths; the
// category and flag are stored as given.
vek::VariableDescriptor* vek_createVariableDescriptorBool(const vek::String& p_name,
                                                          vek::VariableCategoryEnum p_category, bool_t p_temporary);
// The descriptor functions all share one signature, so no argument type guards the choice as it
// does for the values: calling the Int16 function by mistake compiles. The type code comes from
// the function called and nothing else. The common signature also lets them be kept in one table
// of function pointers.
vek::VariableDescriptor* vek_createVariableDescriptorInt8(const vek::String& p_name,
                                                          vek::VariableCategoryEnum p_category, bool_t p_temporary);
// p_temporary is a bool_t, hence a uint8_t, and is stored as given: 2 stays 2 and does not equal
// 1, while an int of 256 arrives as 0. Pass the result of a comparison, such as (flags & 256) !=
// 0, and not the masked number.
vek::VariableDescriptor* vek_createVariableDescriptorUInt8(const vek::String& p_name,
                                                           vek::VariableCategoryEnum p_category, bool_t p_temporary);
// No number passes through here, so the range of the type plays no part yet; it applies when a
// value is made with vek_createVariableValueInt16.
vek::VariableDescriptor* vek_createVariableDescriptorInt16(const vek::String& p_name,
                                                           vek::VariableCategoryEnum p_category, bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorUInt16(const vek::String& p_name,
                                                            vek::VariableCategoryEnum p_category, bool_t p_temporary);
// Each call makes a new object, so two calls with the same name give two descriptors, each with
// its own category and flag. Keeping names unique is up to the caller.
vek::VariableDescriptor* vek_createVariableDescriptorInt32(const vek::String& p_name,
                                                           vek::VariableCategoryEnum p_category, bool_t p_temporary);
// The kind to declare for a requirement level whose values are made with
// vek_createVariableValueUInt32. The type code says UInt32 only, so a reader has to know from
// elsewhere that 34 means MANDATORY_16.
vek::VariableDescriptor* vek_createVariableDescriptorUInt32(const vek::String& p_name,
                                                            vek::VariableCategoryEnum p_category, bool_t p_temporary);
// Signed and unsigned integers of one width are separate kinds: a variable whose values come from
// the Int64 value function is declared here and not through UInt64.
vek::VariableDescriptor* vek_createVariableDescriptorInt64(const vek::String& p_name,
                                                           vek::VariableCategoryEnum p_category, bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorUInt64(const vek::String& p_name,
                                                            vek::VariableCategoryEnum p_category, bool_t p_temporary);
// The type code fixes the precision too. A variable declared Float and a value made as Double
// differ in kind, even for a number such as 0.5 that both hold exactly.
vek::VariableDescriptor* vek_createVariableDescriptorFloat(const vek::String& p_name,
                                                           vek::VariableCategoryEnum p_category, bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorDouble(const vek::String& p_name,
                                                            vek::VariableCategoryEnum p_category, bool_t p_temporary);
// The one text argument is the variable's name; no initial text is taken. The text itself is
// supplied through vek_createVariableValueString.
vek::VariableDescriptor* vek_createVariableDescriptorString(const vek::String& p_name,
                                                            vek::VariableCategoryEnum p_category, bool_t p_temporary);
// The kinds appear in the same order as in the value functions, so the two lists can be compared
// entry by entry. A new kind needs a function in both, or its values can be made but not declared
// this way.
vek::VariableDescriptor* vek_createVariableDescriptorVector2Int32(const vek::String& p_name,
                                                                  vek::VariableCategoryEnum p_category,
                                                                  bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorVector2Int64(const vek::String& p_name,
                                                                  vek::VariableCategoryEnum p_category,
                                                                  bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorVector2Float(const vek::String& p_name,
                                                                  vek::VariableCategoryEnum p_category,
                                                                  bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorVector3Float(const vek::String& p_name,
                                                                  vek::VariableCategoryEnum p_category,
                                                                  bool_t p_temporary);
// The number of elements is part of the type code and is not an argument, so changing a variable
// from three elements to four means calling another function, for its descriptor and for its
// values.
vek::VariableDescriptor* vek_createVariableDescriptorVector4Float(const vek::String& p_name,
                                                                  vek::VariableCategoryEnum p_category,
                                                                  bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorVector2Double(const vek::String& p_name,
                                                                   vek::VariableCategoryEnum p_category,
                                                                   bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorVector3Double(const vek::String& p_name,
                                                                   vek::VariableCategoryEnum p_category,
                                                                   bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorVector4Double(const vek::String& p_name,
                                                                   vek::VariableCategoryEnum p_category,
                                                                   bool_t p_temporary);
// The arguments are the same for a matrix as for a Bool: a descriptor names the type and receives
// no elements, so creating one does not get dearer with the size of the matrix.
vek::VariableDescriptor* vek_createVariableDescriptorMatrix3x3Float(const vek::String& p_name,
                                                                    vek::VariableCategoryEnum p_category,
                                                                    bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorMatrix3x3Double(const vek::String& p_name,
                                                                     vek::VariableCategoryEnum p_category,
                                                                     bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorMatrix4x4Float(const vek::String& p_name,
                                                                    vek::VariableCategoryEnum p_category,
                                                                    bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorMatrix4x4Double(const vek::String& p_name,
                                                                     vek::VariableCategoryEnum p_category,
                                                                     bool_t p_temporary);
// The category is stored as given, with no rule here that ties categories to kinds. Whether a
// combination makes sense is for the caller to decide.
vek::VariableDescriptor* vek_createVariableDescriptorRectSizeInt32(const vek::String& p_name,
                                                                   vek::VariableCategoryEnum p_category,
                                                                   bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorRectSizeInt64(const vek::String& p_name,
                                                                   vek::VariableCategoryEnum p_category,
                                                                   bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorRectSizeFloat(const vek::String& p_name,
                                                                   vek::VariableCategoryEnum p_category,
                                                                   bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorRectSizeDouble(const vek::String& p_name,
                                                                    vek::VariableCategoryEnum p_category,
                                                                    bool_t p_temporary);
// Values made with the RectSize functions are of another kind, though the function names differ by
// a single word; the compiler accepts either here.
vek::VariableDescriptor* vek_createVariableDescriptorRectInt32(const vek::String& p_name,
                                                               vek::VariableCategoryEnum p_category,
                                                               bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorRectInt64(const vek::String& p_name,
                                                               vek::VariableCategoryEnum p_category,
                                                               bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorRectFloat(const vek::String& p_name,
                                                               vek::VariableCategoryEnum p_category,
                                                               bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorRectDouble(const vek::String& p_name,
                                                                vek::VariableCategoryEnum p_category,
                                                                bool_t p_temporary);
// With no integer form to declare, a variable for whole-number box sizes has to be float or
// double. Its values must then be made with the function of the same element type.
vek::VariableDescriptor* vek_createVariableDescriptorBoxSizeFloat(const vek::String& p_name,
                                                                  vek::VariableCategoryEnum p_category,
                                                                  bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorBoxSizeDouble(const vek::String& p_name,
                                                                   vek::VariableCategoryEnum p_category,
                                                                   bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorBoxFloat(const vek::String& p_name,
                                                              vek::VariableCategoryEnum p_category, bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorBoxDouble(const vek::String& p_name,
                                                               vek::VariableCategoryEnum p_category,
                                                               bool_t p_temporary);
// Covers one axis. Declaring X, Y and Z takes three calls and gives three descriptors, each of
// which the caller owns separately.
vek::VariableDescriptor* vek_createVariableDescriptorExtPositionXFloat(const vek::String& p_name,
                                                                       vek::VariableCategoryEnum p_category,
                                                                       bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtPositionXDouble(const vek::String& p_name,
                                                                        vek::VariableCategoryEnum p_category,
                                                                        bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtPositionYFloat(const vek::String& p_name,
                                                                       vek::VariableCategoryEnum p_category,
                                                                       bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtPositionYDouble(const vek::String& p_name,
                                                                        vek::VariableCategoryEnum p_category,
                                                                        bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtPositionZFloat(const vek::String& p_name,
                                                                       vek::VariableCategoryEnum p_category,
                                                                       bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtPositionZDouble(const vek::String& p_name,
                                                                        vek::VariableCategoryEnum p_category,
                                                                        bool_t p_temporary);
// ExtDimensionWidth and ExtPositionX have type codes of their own, so a width is not declared
// through the position function just because both use a float.
vek::VariableDescriptor* vek_createVariableDescriptorExtDimensionWidthFloat(const vek::String& p_name,
                                                                            vek::VariableCategoryEnum p_category,
                                                                            bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtDimensionWidthDouble(const vek::String& p_name,
                                                                             vek::VariableCategoryEnum p_category,
                                                                             bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtDimensionHeightFloat(const vek::String& p_name,
                                                                             vek::VariableCategoryEnum p_category,
                                                                             bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtDimensionHeightDouble(const vek::String& p_name,
                                                                              vek::VariableCategoryEnum p_category,
                                                                              bool_t p_temporary);
// The width, height and depth descriptors are independent objects. Nothing passed here links them,
// so only the names the caller picks show that they belong together.
vek::VariableDescriptor* vek_createVariableDescriptorExtDimensionDepthFloat(const vek::String& p_name,
                                                                            vek::VariableCategoryEnum p_category,
                                                                            bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtDimensionDepthDouble(const vek::String& p_name,
                                                                             vek::VariableCategoryEnum p_category,
                                                                             bool_t p_temporary);
// One descriptor covers the whole pair, in contrast to the ExtPosition and ExtDimension kinds,
// where each direction is declared by itself.
vek::VariableDescriptor* vek_createVariableDescriptorExtVector2Int32(const vek::String& p_name,
                                                                     vek::VariableCategoryEnum p_category,
                                                                     bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtVector2Int64(const vek::String& p_name,
                                                                     vek::VariableCategoryEnum p_category,
                                                                     bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtVector2Float(const vek::String& p_name,
                                                                     vek::VariableCategoryEnum p_category,
                                                                     bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtVector3Float(const vek::String& p_name,
                                                                     vek::VariableCategoryEnum p_category,
                                                                     bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtVector2Double(const vek::String& p_name,
                                                                      vek::VariableCategoryEnum p_category,
                                                                      bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtVector3Double(const vek::String& p_name,
                                                                      vek::VariableCategoryEnum p_category,
                                                                      bool_t p_temporary);
// The Ext prefix alone separates this function from the one for RectInt32. As the signatures are
// identical, leaving it out compiles and declares the other kind.
vek::VariableDescriptor* vek_createVariableDescriptorExtRectInt32(const vek::String& p_name,
                                                                  vek::VariableCategoryEnum p_category,
                                                                  bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtRectInt64(const vek::String& p_name,
                                                                  vek::VariableCategoryEnum p_category,
                                                                  bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtRectFloat(const vek::String& p_name,
                                                                  vek::VariableCategoryEnum p_category,
                                                                  bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtRectDouble(const vek::String& p_name,
                                                                   vek::VariableCategoryEnum p_category,
                                                                   bool_t p_temporary);
// Float and double are separate type codes here as well; pair this function with
// vek_createVariableValueExtBoxFloat.
vek::VariableDescriptor* vek_createVariableDescriptorExtBoxFloat(const vek::String& p_name,
                                                                 vek::VariableCategoryEnum p_category,
                                                                 bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorExtBoxDouble(const vek::String& p_name,
                                                                  vek::VariableCategoryEnum p_category,
                                                                  bool_t p_temporary);
// The arguments have no place for the range of the components. Whether they run from 0 to 1 or
// further has to be agreed between those who set the variable and those who read it.
vek::VariableDescriptor* vek_createVariableDescriptorColorRGBFloat(const vek::String& p_name,
                                                                   vek::VariableCategoryEnum p_category,
                                                                   bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorColorRGBDouble(const vek::String& p_name,
                                                                    vek::VariableCategoryEnum p_category,
                                                                    bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorColorRGBAFloat(const vek::String& p_name,
                                                                    vek::VariableCategoryEnum p_category,
                                                                    bool_t p_temporary);
// There is no element type to choose, as GuiColor is not a template. Its type code is separate
// from that of ColorRGBAFloat, so the two declarations cannot replace each other.
vek::VariableDescriptor* vek_createVariableDescriptorGuiColor(const vek::String& p_name,
                                                              vek::VariableCategoryEnum p_category, bool_t p_temporary);
vek::VariableDescriptor* vek_createVariableDescriptorColorRGBADouble(const vek::String& p_name,
                                                                     vek::VariableCategoryEnum p_category,
                                                                     bool_t p_temporary);
// No GUID is passed in: p_name names the variable, and the GUID kind only describes what its
// values will be.
vek::VariableDescriptor* vek_createVariableDescriptorGUID(const vek::String& p_name,
                                                          vek::VariableCategoryEnum p_category, bool_t p_temporary);
// For a variable that refers to an object by its GUID; ObjectRef below is the kind for one that
// holds a pointer. The choice has to match the function that makes its values.
vek::VariableDescriptor* vek_createVariableDescriptorObjectGUIDReference(const vek::String& p_name,
                                                                         vek::VariableCategoryEnum p_category,
                                                                         bool_t p_temporary);
// No String is passed, so declaring the variable takes no reference to one; that begins with the
// value. String and StringRef are separate type codes: the first stands for copied text, the
// second for a shared pointer.
vek::VariableDescriptor* vek_createVariableDescriptorStringRef(const vek::String& p_name,
                                                               vek::VariableCategoryEnum p_category,
                                                               bool_t p_temporary);
// The type code says object reference and no more: the arguments leave no room for the interface
// expected, so anything beyond IObject has to be established where the value is used. As with the
// other functions here, ignoring the returned pointer leaks the new object, because it starts at
// count 0 and the caller is its sole owner.
vek::VariableDescriptor* vek_createVariableDescriptorObjectRef(const vek::String& p_name,
                                                               vek::VariableCategoryEnum p_category,
                                                               bool_t p_temporary);

#endif
