/*
 * Runs the server in the foreground until SIGINT or SIGTERM arrives. RunServe blocks both signals,
 * parses the fault texts, then reads the admin token, opens the store and the creatives folder,
 * seeds the demo if asked and starts the server over them; after that the calling thread sleeps in
 * sigwait. The store, folder, faults and clock are declared before the server that is built on
 * them, so they outlive it. A bad fault text returns 2, an exception 1 and a signalled stop 0.
 */
#include "tools/project-server/ServeCommand.h"

#include "tools/project-server/DemoSeed.h"
#include "tools/project-server/OpenStore.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <ostream>

#include <pthread.h>

namespace project_server {
namespace {

// The token comes from a file or the environment, never from the command
// line, where every user of the machine could read it.
std::string AdminToken(const std::optional<std::filesystem::path>& file) {
    std::string token;
    // A given file wins outright: even when its first line is empty, the environment is not
    // consulted.
    if (file) {
        std::ifstream in(*file);
        if (!in) throw std::runtime_error("cannot read the admin token file " + file->string());
        std::getline(in, token);
    } else if (const char* fromEnvironment = std::getenv("PROJECT_SERVER_ADMIN_TOKEN")) {
        token = fromEnvironment;
    }
    // getline drops the newline but keeps the carriage return of a CRLF file. "abc \r" becomes
    // "abc", and a token of spaces alone becomes empty; tabs stay.
    while (!token.empty() && (token.back() == '\r' || token.back() == ' '))
        token.pop_back();
    return token;
}

} // namespace

int RunServe(ServeSettings settings, std::ostream& out, std::ostream& err) {
    // Every thread started from here on leaves the stop signals to this one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    FaultTable faults;
    for (const auto& text : settings.Faults) {
        if (const engine::Status set = faults.SetFromText(text); !set) {
            err << "project-server: --fault " << text << ": " << set.Reason() << '\n';
            return 2;
        }
    }
    try {
        settings.Server.AdminToken = AdminToken(settings.AdminTokenFile);
        auto store = OpenStore(settings.Database, settings.Server.Tuning.Threads);
        CreativeFolder creatives(settings.Creatives);
        if (creatives.RemovedPartials() > 0)
            out << "project-server: removed " << creatives.RemovedPartials()
                << " partial creative files left by stopped processes\n";
        if (settings.Demo) SeedDemo(*store, creatives, {settings.DemoSettings, settings.Ffmpeg}, out);
        RealFaultClock clock;
        ProjectServer server(*store, creatives, faults, clock, settings.Server, err);
        const int port = server.Start();
        out << "project-server: serving the " << store->Describe() << " on http://" << settings.Server.Host
            << ":" << port << (settings.Server.AdminToken.empty() ? "" : " (admin calls on)") << std::endl;
        if (!settings.Server.WebFolder.empty())
            out << "project-server: the game's page is at http://" << settings.Server.Host << ":" << port << "/"
                << std::endl;
        for (const auto& [path, fault] : faults.List())
            out << "project-server: fault " << path << "=" << DescribeFault(fault) << '\n';
        out.flush();
        int signal = 0;
        // A stop signal that came during start-up is still pending because it was blocked, so this
        // returns at once instead of losing it.
        sigwait(&stopSignals, &signal);
        out << "project-server: stopping" << std::endl;
        server.Stop();
        return 0;
    } catch (const std::exception& error) {
        err << "project-server: " << error.what() << '\n';
        return 1;
    }
}

} // namespace project_server
