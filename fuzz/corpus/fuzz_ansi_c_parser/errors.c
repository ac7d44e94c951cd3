int main() { return 0; } int g; if (c) a() b(); }}} ( [ ? : int int char ; struct { } ; enum {} ; f(1, ; x = ; sizeof ; a . 5 ; "unterminated
