/*
 * A complete program that pushes items onto a linked list, then prints and frees them while adding
 * their keys into the return value.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
struct item { int key; char name[8]; struct item *next; };
union value { int i; double d; };
enum mode { ADD = 1, MUL, SKIP = 7 };
static int total;
int apply(enum mode m, int a, int b)
{
    switch (m) {
    case ADD: return a + b;
    case MUL: return a * b;
    default: break;
    }
    return a;
}
int main(void)
{
    struct item *head = NULL, *it;
    union value v;
    int i, n = 0, grid[3][4];
    char text[16] = "fuzz";
    int (*op)(enum mode, int, int) = apply;
    if (scanf("%d", &n) != 1)
        n = 3;
    for (i = 0; i < n && i < 5; ++i) {
        it = malloc(sizeof(struct item));
        if (!it)
            break;
        /* Even i adds 3 and odd i multiplies by 3: with n = 3 the keys are 3, 3 and 5, and main
           returns 11. */
        it->key = op(i % 2 ? MUL : ADD, i, 3);
        memcpy(it->name, text, strlen(text) + 1);
        it->next = head;
        head = it;
    }
    for (i = 0; i < 3; ++i)
        memset(grid[i], 0, sizeof grid[i]);
    grid[2][3] = 5;
    v.d = 1.5;
    while (head) {
        /* Read before the free, which ends the item's life. */
        it = head->next;
        total += head->key;
        printf("%s %d %5.2f %x\n", head->name, head->key, v.d, (unsigned)grid[2][3]);
        free(head);
        head = it;
    }
    return total > 255 ? 255 : total;
}
