// The kill loop: a child process saves in a loop (coins, level unlocks, settings) and reports
// each write once the store has returned from it; the parent kills it with SIGKILL at a random
// moment, then opens the store and checks that it is not damaged and holds every reported write.
//
//   save_kill_test [--kills N] [--save FILE] [--seed S]     the loop (default 1000 kills)
//   save_kill_test --child FILE FIRST                        one child, writes FIRST, FIRST+1, ...
//
// Write n goes to key n % 6 with the value n (as an int, a float or "Mode-n"), so the newest
// reported write of each key is known, and at most one further write (the one in flight when
// the kill came) may have reached the store unreported.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/save_store.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

enum Kind { Int, Float, String };
struct Key {
    const char* name;
    Kind kind;
};
const Key keys[] = {{"TotalCoins", Int},    {"LevelUnlockedForklift", Int}, {"LevelUnlockedExcavator", Int},
                    {"SoundVolume", Float}, {"MusicVolume", Float},         {"ModeName", String}};
constexpr long keyCount = sizeof keys / sizeof keys[0];

void save(hw::SaveStore& store, long n) {
    const Key& k = keys[n % keyCount];
    if (k.kind == Int) store.setInt(k.name, static_cast<int>(n));
    if (k.kind == Float) store.setFloat(k.name, static_cast<float>(n));  // whole numbers below 2^24 are exact
    if (k.kind == String) store.setString(k.name, "Mode-" + std::to_string(n));
}

// The write number a key holds, or -1 when it holds none.
long heldBy(const hw::SaveStore& store, const Key& k) {
    auto v = store.raw(k.name);
    if (!v) return -1;
    if (auto* i = std::get_if<int>(&*v)) return *i;
    if (auto* f = std::get_if<float>(&*v)) return static_cast<long>(*f);
    auto& s = std::get<std::string>(*v);
    return s.rfind("Mode-", 0) == 0 ? std::atol(s.c_str() + 5) : -2;
}

int child(const std::string& file, long first) {
    hw::SaveStore store(file);
    if (!store.problem().empty()) {
        std::fprintf(stderr, "child: %s\n", store.problem().c_str());
        return 3;
    }
    for (long n = first;; ++n) {
        save(store, n);
        if (!store.problem().empty()) {
            std::fprintf(stderr, "child: %s\n", store.problem().c_str());
            return 3;
        }
        // One short write to a pipe is atomic: the parent never reads half a report.
        char line[32];
        int len = std::snprintf(line, sizeof line, "%ld\n", n);
        if (write(STDOUT_FILENO, line, static_cast<std::size_t>(len)) != len) return 4;
    }
}

struct Run {
    long kills = 0, reported = 0, lost = 0, damaged = 0, failedChildren = 0;
};

// Reads the child's reports until the pipe ends or the deadline passes; returns the newest and
// keeps the newest of each key in `last`.
long readReports(int fd, long newest, std::string& partial, std::optional<std::chrono::steady_clock::time_point> until,
                 long& count, std::vector<long>& last) {
    char buf[4096];
    while (true) {
        int timeout = -1;
        if (until) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            timeout = static_cast<int>(left.count());
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeout) <= 0) break;
        ssize_t got = read(fd, buf, sizeof buf);
        if (got <= 0) break;
        partial.append(buf, static_cast<std::size_t>(got));
        std::size_t nl;
        while ((nl = partial.find('\n')) != std::string::npos) {
            newest = std::atol(partial.substr(0, nl).c_str());
            last[newest % keyCount] = newest;
            ++count;
            partial.erase(0, nl + 1);
        }
    }
    return newest;
}

int loop(const char* self, long kills, const fs::path& file, unsigned seed) {
    for (const char* extra : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + extra);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 40);
    Run run;
    long next = 0, newest = -1;
    std::vector<long> inFlight, last(keyCount, -1);
    for (long round = 0; round < kills; ++round) {
        int pipeFd[2];
        if (pipe(pipeFd) != 0) return 5;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
        std::string fileArg = file.string(), firstArg = std::to_string(next);
        char* argv[] = {const_cast<char*>(self), const_cast<char*>("--child"), fileArg.data(), firstArg.data(),
                        nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, self, &actions, nullptr, argv, environ) != 0) return 5;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFd[1]);

        std::string partial;
        long reportedBefore = run.reported;
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(random));
        newest = readReports(pipeFd[0], newest, partial, until, run.reported, last);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        newest = readReports(pipeFd[0], newest, partial, std::nullopt, run.reported, last);
        close(pipeFd[0]);
        ++run.kills;
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) ++run.failedChildren;
        // The write the child was in when it died may or may not have been committed.
        inFlight.push_back(run.reported > reportedBefore ? newest + 1 : next);

        // Every key must hold its newest reported write, or a write in flight after it.
        hw::SaveStore store(file.string());
        if (!store.problem().empty()) {
            ++run.damaged;
            std::fprintf(stderr, "kill %ld: %s\n", round + 1, store.problem().c_str());
            break;
        }
        for (long k = 0; k < keyCount; ++k) {
            long want = last[k];
            long held = heldBy(store, keys[k]);
            bool ok = held == want;
            for (long u : inFlight) ok |= u % keyCount == k && u > want && held == u;
            if (want >= 0 && !ok) {
                ++run.lost;
                std::fprintf(stderr, "kill %ld: %s holds write %ld, the newest reported was %ld\n", round + 1,
                             keys[k].name, held, want);
            }
        }
        next = newest + 2;  // past the write that may have been in flight
    }
    for (auto& e : fs::directory_iterator(file.parent_path()))
        if (e.path().filename().string().rfind(file.filename().string() + ".damaged-", 0) == 0) ++run.damaged;
    std::printf(
        "save kill loop: %ld kills, %ld reported writes, %ld lost, %ld damaged stores, %ld children that "
        "did not run until killed (seed %u)\n",
        run.kills, run.reported, run.lost, run.damaged, run.failedChildren, seed);
    return run.lost == 0 && run.damaged == 0 && run.failedChildren == 0 && run.kills == kills ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return child(argv[2], std::atol(argv[3]));
    long kills = 1000;
    const fs::path own = fs::temp_directory_path() / ("haulworks-kill-" + std::to_string(getpid()));
    fs::path file = own / "save.db";
    unsigned seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--kills")
            kills = std::atol(argv[i + 1]);
        else if (a == "--save")
            file = argv[i + 1];
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::atol(argv[i + 1]));
        else {
            std::fprintf(stderr, "usage: %s [--kills N] [--save FILE] [--seed S]\n", argv[0]);
            return 2;
        }
    }
    if (kills < 1) return 2;
    fs::create_directories(file.parent_path());
    int result = loop("/proc/self/exe", kills, file, seed);
    // The folder made here goes; a save given by --save is the caller's to keep.
    if (file.parent_path() == own) {
        std::error_code ec;
        fs::remove_all(own, ec);
    }
    return result;
}
