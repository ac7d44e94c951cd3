/* Adjacent narrow and wide strings, then number and character constants. */
void f(void)
{
    "ab";
    "ab" "cd";
    "ab" L"cd" "e";
    L"ab" "cd";
    0x1F + 017 + 0b11 + 10L + 1.5f + 2.5 + 1e3 + 7u;
    'a' + L'b' + '\n';
}
