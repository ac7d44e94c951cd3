# Stand-ins for libGL.so.1, libEGL.so.1 and libwayland-egl.so.1, each in a
# folder of its own, found relative to the test program (see
# vek_test_built_files.h). The module opens the libraries by name, so the
# tests reach a stand-in through LD_LIBRARY_PATH in a child process. A
# variant's version script hides the names it lacks (the egl variant
# exports only the EGL functions, the wayland one only wl_egl_*).
set(_stub_directory ${CMAKE_CURRENT_BINARY_DIR}/opengl_stubs)
set(_egl eglGetProcAddress eglGetDisplay eglInitialize eglTerminate eglBindAPI eglChooseConfig eglGetConfigAttrib
    eglCreateContext eglDestroyContext eglCreateWindowSurface eglDestroySurface eglMakeCurrent eglSwapBuffers)
set(_wayland wl_egl_window_create wl_egl_window_destroy wl_egl_window_resize)
set(_variants gl gl_without_getprocaddress egl_without_swap wayland_egl_without_resize)
set(_file_gl libGL.so.1)
set(_file_gl_without_getprocaddress libGL.so.1)
set(_file_egl_without_swap libEGL.so.1)
set(_file_wayland_egl_without_resize libwayland-egl.so.1)
set(_hidden_gl ${_egl} ${_wayland})
set(_hidden_gl_without_getprocaddress glXGetProcAddressARB ${_egl} ${_wayland})
set(_hidden_egl_without_swap glXGetProcAddressARB eglSwapBuffers ${_wayland})
set(_hidden_wayland_egl_without_resize glXGetProcAddressARB wl_egl_window_resize ${_egl})
foreach(_variant ${_variants})
  set(_target vek_test_opengl_stub_${_variant})
  set(_map ${_stub_directory}/${_variant}.map)
  list(JOIN _hidden_${_variant} "; " _hidden)
  file(WRITE ${_map} "{ local: ${_hidden}; };\n")
  add_library(${_target} MODULE ${CMAKE_CURRENT_LIST_DIR}/fixtures/vek_test_opengl_stub.c)
  string(REGEX REPLACE "\\.so\\.1$" "" _name ${_file_${_variant}})
  string(REGEX REPLACE "^lib" "" _name ${_name})
  set_target_properties(${_target} PROPERTIES PREFIX "lib" OUTPUT_NAME ${_name} SUFFIX ".so.1"
                        LIBRARY_OUTPUT_DIRECTORY ${_stub_directory}/${_variant} LINK_DEPENDS ${_map})
  target_compile_options(${_target} PRIVATE -Wall -Wextra)
  target_link_options(${_target} PRIVATE -Wl,--version-script=${_map})
  add_dependencies(${VEK_TEST_TARGET} ${_target})
endforeach()
set(_from "$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>")
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             VEK_TEST_OPENGL_STUBS="$<PATH:RELATIVE_PATH,${_stub_directory},${_from}>")
