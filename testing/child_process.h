#pragma once
// A program run as a child process of the test (forked before the test makes
// any application of its own): whether it ends within a bound, its exit
// status, and the processes it left behind. The test process takes the
// orphans of its descendants (a child subreaper), so a process the program
// started and never ended comes back to it and is seen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vorna_test {

// The processes whose parent is `parent`, with their state letter and name.
struct ProcessEntry {
    pid_t pid = 0;
    char state = '?';
    std::string name;
};
inline std::vector<ProcessEntry> childrenOf(pid_t parent) {
    std::vector<ProcessEntry> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string n = e.path().filename().string();
        if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(e.path() / "stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        // pid (comm) state ppid ...
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = '?';
        long ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent)
            out.push_back({static_cast<pid_t>(std::stol(n)), state, line.substr(open + 1, close - open - 1)});
    }
    return out;
}

struct ChildRun {
    bool ended = false;     // within the bound
    int status = 0;         // waitpid's status when ended
    std::vector<ProcessEntry> left;  // still running after the program ended (then killed)
};

// Runs `program` (returning its exit code) in a forked child, which then ends
// through std::exit as a main that returns does (static objects destroyed).
// Waits at most `ms` for it, then at most `leftMs` for what it started.
inline ChildRun runChild(const std::function<int()>& program, int ms, int leftMs = 15000) {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int rc = program();
        std::exit(rc);
    }
    ChildRun r;
    const auto until = [](int bound) { return std::chrono::steady_clock::now() + std::chrono::milliseconds(bound); };
    for (const auto end = until(ms); std::chrono::steady_clock::now() < end;) {
        if (::waitpid(pid, &r.status, WNOHANG) == pid) {
            r.ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!r.ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &r.status, 0);
    }
    // Orphans of the program come here: zombies are reaped, running ones waited for.
    for (const auto end = until(leftMs);;) {
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        r.left = childrenOf(::getpid());
        if (r.left.empty() || std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (const ProcessEntry& p : r.left) ::kill(p.pid, SIGKILL);
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    return r;
}

// True once a process of that name runs as a child of this one.
inline bool childRuns(const std::string& name) {
    for (const ProcessEntry& p : childrenOf(::getpid()))
        if (p.name == name && p.state != 'Z') return true;
    return false;
}

// In the child after its event loop: 3 (the first one named) while a process
// it started is still there, else 0.
inline int childrenLeftCode() {
    for (const ProcessEntry& p : childrenOf(::getpid())) {
        std::fprintf(stderr, "left after the event loop: %s (%c)\n", p.name.c_str(), p.state);
        return 3;
    }
    return 0;
}

// The child ended within its bound with exit code 0 and left nothing running.
inline void expectEndedCleanly(const ChildRun& r, const char* late) {
    EXPECT_TRUE(r.ended) << late;
    if (r.ended) {
        EXPECT_TRUE(WIFEXITED(r.status)) << "status " << r.status;
        EXPECT_EQ(WEXITSTATUS(r.status), 0);
    }
    for (const ProcessEntry& p : r.left) ADD_FAILURE() << "left running: " << p.name;
}

}  // namespace vorna_test
