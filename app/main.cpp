// Zentrak command-line program. Until start-up and the document layer exist,
// it reports its version and what it can do, and exits.
#include <cstdio>

#include "app/startup/modelinstall.h"

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    InstallModelLayers();
    std::printf("Zentrak %s\n", ZT_VERSION);
    return 0;
}
