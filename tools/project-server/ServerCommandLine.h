#pragma once
// The project-server program: without a command it serves (seeding the demo
// first with --demo); with one it administers the store and exits. Every
// command takes --db (a SQLite file, or a postgresql:// address) and
// --creatives (the creatives folder); both default to the user's data folder.

#include <iosfwd>

namespace project_server {

// The program's exit code: 0 done, 1 a command failed, 2 bad arguments.
int RunServerCommandLine(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace project_server
