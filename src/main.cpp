#include "app/capplication.h"

int main(int argc, char *argv[])
{
    return Capplication::run(argc, argv);
}
