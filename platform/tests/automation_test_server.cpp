// A server program for the transport tests: the class "TestObject" with
// members that echo, call back, nest, fail, crash and hang.
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <thread>

#include "platform/automation/transport.h"
#include "platform/core/vb_error.h"

using namespace plat::automation;

namespace {

class TestObject : public DispatchObject {
public:
    TestObject() {
        method("Echo", [](Args& a) { return Value(a); });
        method("Add", [](Args& a) { return Value(arg(a, 0).toInt() + arg(a, 1).toInt()); });
        method("Pid", [](Args&) { return Value(static_cast<int64_t>(::getpid())); });
        // Calls member (arg 1) on the object (arg 0) with the remaining arguments.
        method("CallBack", [](Args& a) {
            auto obj = arg(a, 0).toObject();
            if (!obj) throw plat::VbError(91, "Object variable not set");
            Args rest(a.begin() + 2, a.end());
            return obj->call(arg(a, 1).toString(), rest);
        });
        // Down(obj, level, trail): appends "s<level>" and calls obj.Down(self, level - 1, trail).
        method("Down", [this](Args& a) {
            auto obj = arg(a, 0).toObject();
            const int64_t level = arg(a, 1).toInt();
            std::string trail = arg(a, 2).toString() + "s" + std::to_string(level);
            if (level <= 0) return Value(trail);
            return obj->call("Down", {Value(shared_from_this()), Value(level - 1), Value(trail)});
        });
        method("Keep", [this](Args& a) {
            kept_ = arg(a, 0);
            return Value();
        });
        property("Kept", [this](Args&) { return kept_; }, {});
        property("Name", [this](Args&) { return Value(name_); },
                 [this](Args& a) {
                     name_ = arg(a, 0).toString();
                     return Value();
                 });
        property("Flag", [this](Args& a) { return Value(flags_.at(checked(arg(a, 0).toInt()))); },
                 [this](Args& a) {
                     flags_.at(checked(arg(a, 0).toInt())) = arg(a, 1).toBool();
                     return Value();
                 });
        method("Fail", [](Args&) -> Value { throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range"); });
        method("Crash", [](Args&) -> Value { ::_exit(3); });
        // Blocks without looking at its socket.
        method("Hang", [](Args&) -> Value {
            std::this_thread::sleep_for(std::chrono::hours(1));
            return {};
        });
        // Busy for ms while its event loop runs (as a modal dialog would be).
        method("Busy", [](Args& a) {
            QEventLoop loop;
            QTimer::singleShot(static_cast<int>(arg(a, 0).toInt()), &loop, &QEventLoop::quit);
            loop.exec();
            return Value(true);
        });
    }

private:
    static size_t checked(int64_t i) {
        if (i < 0 || i > 3) throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
        return static_cast<size_t>(i);
    }
    Value kept_;
    std::string name_;
    std::vector<bool> flags_ = std::vector<bool>(4, false);
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string socket = automationSocketArgument(argc, argv);
    if (socket.empty()) return 2;
    if (!serveAutomation(socket, {{"TestObject", [] { return std::make_shared<TestObject>(); }}})) return 3;
    return app.exec();
}
