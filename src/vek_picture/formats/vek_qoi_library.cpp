// The one unit that compiles the QOI library's functions.
#define QOI_IMPLEMENTATION
#include <qoi.h>
