#include "app/capplication.h"
#include "foundations/safefile.h"

int main(int argc, char *argv[])
{
    // A save beyond the file size limit fails and is reported, instead of
    // ending the program with what the user entered.
    SafeFile::IgnoreFileSizeSignal();
    return Capplication::run(argc, argv);
}
