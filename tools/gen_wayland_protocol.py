#!/usr/bin/env python3
"""Makes the protocol code of the Wayland back-end from a protocol file.

Runs wayland-scanner for the interface descriptions (private-code) and the
client header, then:
- gives every interface description the prefix "vek_" (vek_wl_surface_interface),
  hidden, so that the descriptions of the libwayland-client that Mesa loads
  into the process keep their own names;
- drops the header's inline request functions and its include of
  wayland-client.h: they call the client library directly, and the back-end
  calls it only through the pointers loaded at run time. What stays are the
  proxy types, the listener tables, the enumerations and the opcode and
  version numbers.

Usage: gen_wayland_protocol.py SCANNER PROTOCOL.xml OUTPUT.c OUTPUT.h
"""

import re
import subprocess
import sys

INTERFACE = re.compile(r'\b((?:wl|xdg|zxdg|zwp)_[a-z0-9_]+_interface)\b')
INLINE_FUNCTION = re.compile(r'(?:/\*\*(?:(?!\*/).)*?\*/\n)?static inline\b.*?\n\{\n.*?\n\}\n', re.DOTALL)
CLIENT_INCLUDE = '#include "wayland-client.h"\n'
HIDDEN = 'VEK_WAYLAND_PROTOCOL_HIDDEN'


def scan(scanner, mode, protocol):
    return subprocess.run([scanner, mode, protocol, '/dev/stdout'], check=True, capture_output=True,
                          text=True).stdout


def main():
    scanner, protocol, code_path, header_path = sys.argv[1:5]
    code = INTERFACE.sub(r'vek_\1', scan(scanner, 'private-code', protocol))
    code = code.replace('extern const struct wl_interface', 'extern WL_PRIVATE const struct wl_interface')
    header = scan(scanner, 'client-header', protocol)
    if CLIENT_INCLUDE not in header:
        sys.exit('gen_wayland_protocol.py: no include of wayland-client.h in the client header')
    header = INLINE_FUNCTION.sub('', header)
    if 'static inline' in header:
        sys.exit('gen_wayland_protocol.py: an inline function was left in the client header')
    header = header.replace(
        CLIENT_INCLUDE, '#include "wayland-util.h"\n\n#ifndef ' + HIDDEN + '\n#define ' + HIDDEN +
        ' __attribute__((visibility("hidden")))\n#endif\n\nstruct wl_proxy;\nstruct wl_display;\n')
    header = INTERFACE.sub(r'vek_\1', header)
    header = header.replace('extern const struct wl_interface', 'extern ' + HIDDEN + ' const struct wl_interface')
    with open(code_path, 'w') as output:
        output.write(code)
    with open(header_path, 'w') as output:
        output.write(header)


if __name__ == '__main__':
    main()
