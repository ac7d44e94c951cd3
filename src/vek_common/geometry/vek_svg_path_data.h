// A scanner of SVG path data ("M 1 1 H 9 V 9 Z"): it reads the text's bytes
// by SVG's path-data grammar and hands each complete set of numbers of a
// command to a function. It keeps no current point and resolves nothing.
#ifndef VEK_COMMON_GEOMETRY_VEK_SVG_PATH_DATA_H
#define VEK_COMMON_GEOMETRY_VEK_SVG_PATH_DATA_H

#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// One complete set: the command letter as written, except that a further
// set after M or m comes as L or l; Z and z come with no numbers. The arc's
// flags are 0 or 1 when written as SVG writes them; a flag written as
// another number comes as that number.
typedef void (*SVGPathSetFunction)(void* p_context, char p_letter, const double* p_values, uint32_t p_count);

}  // namespace vek

// Grammar: whitespace is space, tab, CR, LF and FF; at most one comma
// between numbers; a number is a sign, digits, a point, digits and an
// exponent, and a sign or a second point starts the next one; a letter may
// touch its numbers; a repeated set repeats the command; arc flags are the
// single characters 0 and 1. Leniencies: the text may start with any
// command, a sign may stand apart from its digits ("- 20"), and an arc flag
// may be any number (only 1 counts as set). On text the grammar rejects the
// scan drops the set being read and goes on silently at the next command
// letter; the end of the text drops an incomplete set.
void vek_scanSVGPathData(const vek::String& p_text, vek::SVGPathSetFunction p_function, void* p_context);

#endif
