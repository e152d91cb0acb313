#pragma once
// Runs the project-server command line in this process, as a shell would
// call it, and keeps what it printed.

#include "tools/project-server/ServerCommandLine.h"

#include <sstream>
#include <string>
#include <vector>

namespace project_server::test {

struct CommandRun {
    int Exit = 0;
    std::string Out;
    std::string Err;
};

inline CommandRun RunCommand(std::vector<std::string> arguments, const std::string& input = {}) {
    arguments.insert(arguments.begin(), "project-server");
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    std::istringstream in(input);
    std::ostringstream out, err;
    CommandRun run;
    run.Exit = RunServerCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

} // namespace project_server::test
