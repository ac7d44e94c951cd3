// Expanders of operation lists: the declarations and forwarders a list of an
// interface's operations turns into.
//
// An interface IX keeps its operations in one list macro, VEK_I_X_OPERATIONS(X),
// in declaration order, one X(ret, name, params, args, qual) per operation:
//   ret     the return type (no top-level comma: name a type with one first)
//   name    the operation's name
//   params  the parameter list in parentheses, (const String& p_name)
//   args    the same parameters as call arguments, (p_name)
//   qual    const, or nothing
// Comments in a list are /* */ comments: a line comment would swallow the
// line continuation.
//
// The interface expands it with VEK_DECLARE_PURE_OPERATION, its
// implementation class and its wrapper WX with VEK_DECLARE_OVERRIDE_OPERATION,
// and the wrapper's source file defines its forwarders through a five-argument
// macro of its own built on VEK_DEFINE_WRAPPER_FORWARDER (a class template
// defines them in its body with VEK_INLINE_WRAPPER_FORWARDER):
//
//   #define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)
//       VEK_DEFINE_WRAPPER_FORWARDER(WX, IX, m_interfaceX, p_ret, p_name, p_params, p_args, p_qual)
//   (the two lines joined by a line continuation)
//   VEK_I_X_OPERATIONS(VEK_FORWARD)
//   #undef VEK_FORWARD
#ifndef VEK_COMMON_OBJECT_VEK_OPERATION_LISTS_H
#define VEK_COMMON_OBJECT_VEK_OPERATION_LISTS_H

#define VEK_DECLARE_PURE_OPERATION(p_ret, p_name, p_params, p_args, p_qual) \
    virtual p_ret p_name p_params p_qual = 0;

#define VEK_DECLARE_OVERRIDE_OPERATION(p_ret, p_name, p_params, p_args, p_qual) \
    p_ret p_name p_params p_qual override;

// A forwarder only jumps to its implementation. GCC's speculative
// devirtualization would put a compare-and-loop through the virtual base in
// front of that jump (a third more time per forwarded call).
#if defined(__GNUC__) && !defined(__clang__)
#define VEK_FORWARDER_ATTRIBUTES __attribute__((optimize("no-devirtualize-speculatively")))
#else
#define VEK_FORWARDER_ATTRIBUTES
#endif

// A member function of p_class that calls the same operation on the object
// p_target points to and returns its result (a void call, for a void one).
#define VEK_DEFINE_FORWARDING_OPERATION(p_class, p_target, p_ret, p_name, p_params, p_args, p_qual) \
    VEK_FORWARDER_ATTRIBUTES p_ret p_class::p_name p_params p_qual                                  \
    {                                                                                               \
        return p_target->p_name p_args;                                                             \
    }

// A forwarder of wrapper p_class: the same operation of the implementation
// p_member, seen as a const p_interface in a const operation (so that a const
// overload reaches the const overload), with the caller's arguments; its
// result is returned as it comes. The trailing return type lets a list name
// the interface's member types (iterator) unqualified.
#define VEK_DEFINE_WRAPPER_FORWARDER(p_class, p_interface, p_member, p_ret, p_name, p_params, p_args, p_qual) \
    VEK_FORWARDER_ATTRIBUTES auto p_class::p_name p_params p_qual->p_ret                                     \
    {                                                                                                        \
        return static_cast<p_qual p_interface*>(p_member)->p_name p_args;                                    \
    }

// The same forwarder written in a class body.
#define VEK_INLINE_WRAPPER_FORWARDER(p_interface, p_member, p_ret, p_name, p_params, p_args, p_qual) \
    VEK_FORWARDER_ATTRIBUTES auto p_name p_params p_qual->p_ret override                             \
    {                                                                                                \
        return static_cast<p_qual p_interface*>(p_member)->p_name p_args;                            \
    }

#endif
