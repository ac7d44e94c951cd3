// The game executable.
#include "game/shell/quorvantis_game_main.h"

int main(int argc, char** argv)
{
    return quorvantis::runGame(argc, argv);
}
