#pragma once
// Out-of-process servers over local sockets. A client creates a server by its
// class name: the class's program is started with "--automation <socket>",
// listens on that per-user socket, and answers calls by member name. Calls are
// synchronous for the caller; while it waits, calls coming back to it are
// served (nested calls in both directions). A server that ends, or stays
// silent longer than the call time-out, gives the caller a VbError.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/automation/auto_value.h"

namespace plat::automation {

struct Timeouts {
    int startMs = 60000;    // start of the program until its server object exists
    int callMs = 30000;     // longest silence of the server during one call
    int releaseMs = 10000;  // quit request until the process has ended (then it is killed)
};

// Class name -> program, found beside the running program, then on PATH. The
// classes of the system's programs are known from the start; more (or full
// paths, in tests) can be registered.
class ServerRegistry {
public:
    static void registerClass(const std::string& className, const std::string& executable);
    static std::string executableName(const std::string& className);  // empty when unknown
    static std::string findExecutable(const std::string& className);   // full path, empty when not found
};

class Connection;

// A server started by this process.
class ServerProcess {
public:
    ~ServerProcess();  // releases it

    const std::string& className() const { return className_; }
    // The server's object; nullptr after release.
    std::shared_ptr<AutoObject> object() const { return object_; }
    // Asks the program to quit, waits for its process (serving calls meanwhile)
    // and kills it after the release time-out. Safe to call more than once.
    void release();
    bool running() const;
    int64_t processId() const;
    // True while a call of this process to the server is in progress.
    bool busy() const;

private:
    friend std::shared_ptr<ServerProcess> createServer(const std::string&, const Timeouts&);
    ServerProcess() = default;
    struct Process;
    std::string className_;
    std::string socketName_;
    Timeouts timeouts_;
    std::unique_ptr<Process> process_;
    std::shared_ptr<Connection> connection_;
    std::shared_ptr<AutoObject> object_;
};

// Starts the program of className as a server and creates its object.
// Failure: VbError 429 with the reason.
std::shared_ptr<ServerProcess> createServer(const std::string& className, const Timeouts& timeouts = {});

// Releases every server this process started that is still held: called
// while the application still runs, before its end.
void releaseAllServers();

// ---- server side ----

using ClassFactory = std::function<std::shared_ptr<AutoObject>()>;

// The socket name that follows "--automation" in the arguments, or empty.
std::string automationSocketArgument(int argc, char** argv);

// Listens on socketName (per user) and creates objects of the given classes
// for clients. When a client asks the program to quit, or the last client has
// gone, the objects are dropped (outside any call in progress) and onQuit runs
// (default: QCoreApplication::quit). Returns false when it cannot listen.
bool serveAutomation(const std::string& socketName, std::map<std::string, ClassFactory> classes,
                     std::function<void()> onQuit = {});

// Stops listening and drops every object given to clients (before the
// windows they drive are destroyed).
void stopServing();

// Per-user socket name unique to this process and call (user id, a random
// token of this process, a serial number).
std::string newSocketName(const std::string& purpose);

}  // namespace plat::automation
