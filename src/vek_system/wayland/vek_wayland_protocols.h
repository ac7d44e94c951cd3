// The protocol types of the Wayland back-end: proxies, listener tables,
// enumerations, opcodes and the "vek_*" interface descriptions of the core
// protocol, xdg-shell, relative-pointer-v1, pointer-constraints-v1,
// text-input-v3 and xdg-output-v1, made at build time from the installed
// protocol files. The requests go through vek_wayland_calls.h.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_PROTOCOLS_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_PROTOCOLS_H

#include "vek_system/wayland/vek_wayland_core_protocol.h"
#include "vek_system/wayland/vek_wayland_pointer_constraints_protocol.h"
#include "vek_system/wayland/vek_wayland_relative_pointer_protocol.h"
#include "vek_system/wayland/vek_wayland_text_input_protocol.h"
#include "vek_system/wayland/vek_wayland_xdg_output_protocol.h"
#include "vek_system/wayland/vek_wayland_xdg_shell_protocol.h"

#endif
