// project-server: the local reference server of the project-server protocol.

#include "tools/project-server/ServerCommandLine.h"

#include <iostream>

int main(int argc, char** argv) {
    return project_server::RunServerCommandLine(argc, argv, std::cin, std::cout, std::cerr);
}
