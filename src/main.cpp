#include "app/capplication.h"
#include "foundations/memoryuse.h"
#include "foundations/safefile.h"

int main(int argc, char *argv[])
{
    // Before anything is allocated: a large account frees and takes again
    // much memory, which is then kept rather than returned and faulted in anew.
    memoryuse::keepFreedMemory();
    // A save beyond the file size limit fails and is reported, instead of
    // ending the program with what the user entered.
    SafeFile::IgnoreFileSizeSignal();
    return Capplication::run(argc, argv);
}
