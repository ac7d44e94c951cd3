# Xlib's macros (Complex, None, Status) would reach the framework headers of
# the test files after this one in a unity batch: it compiles on its own.
