// Time from process start to the first presented frame: the game on its
// default scene, the splash, against two programs launched in turn with it
// in one run, so all see the same machine: the least program that draws the
// same splash (window, audio device, one shader, the same font atlas and
// logo: the like-for-like baseline, goal <= 1.15x) and a bare SDL2 + OpenGL
// ES 3 program that only clears the screen (the floor, goal <= 1.5x). Each
// child is told its launch instant (steady clock) and prints its time to the
// first frame. Run it on a display (xvfb-run for a virtual one).
//
// Usage: window_startup_bench SURVIVAL SPLASH_WINDOW BARE_WINDOW ASSETS [RUNS]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Launches the program with its arguments and returns its time to the first
// frame in milliseconds, or a negative number when it printed none.
double FirstFrameMilliseconds(const std::vector<std::string>& command) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The children's logs would bury the results.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SURVIVAL_LAUNCH_NS=", 19) != 0) env.emplace_back(*e);
    const auto launch = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    env.push_back("SURVIVAL_LAUNCH_NS=" + std::to_string(launch));
    std::vector<char*> argv, envp;
    for (const auto& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const auto at = text.find("first-frame-ns ");
    if (at == std::string::npos) return -1;
    return std::atof(text.c_str() + at + 15) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s SURVIVAL SPLASH_WINDOW BARE_WINDOW ASSETS [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 5 ? std::max(1, std::atoi(argv[5])) : 15;
    char dataFolder[] = "/tmp/survival-startup-XXXXXX";
    if (!mkdtemp(dataFolder)) return 1;
    // A frame past the first, so the game presents and then exits by itself.
    // No --scene: the game starts at its splash, as a player's does. The warm-up run is the
    // first start (it creates the save file); the timed ones are later starts.
    const std::vector<std::string> game{argv[1], "--window",   "1280x720", "--run-for",
                                        "0.02",  "--data-dir", dataFolder};
    const std::vector<std::string> splash{argv[2], argv[4]};
    const std::vector<std::string> bare{argv[3]};
    std::vector<double> gameTimes, splashTimes, bareTimes;
    FirstFrameMilliseconds(bare); // warm the file cache for all three
    FirstFrameMilliseconds(splash);
    FirstFrameMilliseconds(game);
    for (int i = 0; i < runs; ++i) {
        const double b = FirstFrameMilliseconds(bare);
        const double s = FirstFrameMilliseconds(splash);
        const double g = FirstFrameMilliseconds(game);
        if (b < 0 || s < 0 || g < 0) {
            std::fprintf(stderr, "a run printed no first-frame time (is there a display?)\n");
            return 1;
        }
        bareTimes.push_back(b);
        splashTimes.push_back(s);
        gameTimes.push_back(g);
    }
    std::filesystem::remove_all(dataFolder);
    const double gameMs = Median(gameTimes), splashMs = Median(splashTimes), bareMs = Median(bareTimes);
    std::printf("first frame of the splash, median of %d: game %.1f ms, minimal splash program %.1f ms, "
                "bare SDL2 + GLES3 %.1f ms\n",
                runs, gameMs, splashMs, bareMs);
    const auto report = [](const char* name, double value, double goal) {
        std::printf("ratio %s = %.2f (goal <= %.2f) %s\n", name, value, goal, value <= goal ? "ok" : "MISSED");
    };
    report("startup_vs_minimal_splash", gameMs / splashMs, 1.15);
    report("startup_vs_bare_window", gameMs / bareMs, 1.5);
    return 0;
}
