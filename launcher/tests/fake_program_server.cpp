// A stand-in for the programs that are not built yet (data editor, graphics,
// lists, sections) in the launcher's tests: it serves their classes with the
// members the launcher calls, writes every call to the file named in
// $VORNA_FAKE_LOG and calls the group back as the real program would.
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "platform/automation/transport.h"

using namespace plat::automation;

namespace {

void log(const std::string& line) {
    QFile f(qEnvironmentVariable("VORNA_FAKE_LOG"));
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream(&f) << QString::fromStdString(line) << "\n";
}

class FakeProgram : public DispatchObject {
public:
    FakeProgram(std::string cls, int index) : cls_(std::move(cls)), index_(index) {
        log(cls_ + " created " + std::to_string(::getpid()));
        property("VORNAGroup", [this](Args&) { return Value(group_); },
                 [this](Args& a) {
                     group_ = arg(a, 0).toObject();
                     log(cls_ + " VORNAGroup");
                     return Value();
                 });
        method("MDIShow", [this](Args& a) {
            const std::string file = arg(a, 0).toString();
            log(cls_ + " MDIShow " + file);
            // The data editor and the lists report the project they open.
            if (!file.empty() && (index_ == 1 || index_ == 3)) report(file);
            return Value();
        });
        for (const char* m : {"MDIHide", "SetProgFocus", "RestToolBar"}) {
            const std::string name = m;
            method(name, [this, name](Args&) {
                log(cls_ + " " + name);
                return Value();
            });
        }
        // The user opens a project from the program's own File menu.
        method("OpenOwn", [this](Args& a) {
            report(arg(a, 0).toString());
            return Value();
        });
        // The user asks the graphics program for a section.
        method("AskSection", [this](Args&) {
            Args args;
            args.reserve(21);
            args.emplace_back(7);
            args.emplace_back(std::string("قطاع 1"));
            args.emplace_back(std::string("X"));
            for (int i = 0; i < 18; ++i) args.emplace_back(0.5 * i);
            group_->call("MDIDrawSection", args);
            return Value();
        });
        method("MDIDrawSection", [this](Args& a) {
            std::string line = cls_ + " MDIDrawSection";
            for (const Value& v : a) line += " " + v.toString();
            log(line);
            return Value();
        });
    }
    ~FakeProgram() override { log(cls_ + " ended"); }

private:
    void report(const std::string& file) {
        group_->let("PrjFileName", {Value(file)});
        group_->call("Update_File", {Value(index_)});
    }
    std::string cls_;
    int index_;
    std::shared_ptr<AutoObject> group_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string socket = automationSocketArgument(argc, argv);
    if (socket.empty()) return 2;
    std::map<std::string, ClassFactory> classes;
    const char* names[] = {"ClsDataExe", "ClsGraphicExe", "ClsListExe", "ClsSectionExe"};
    for (int i = 0; i < 4; ++i) {
        const std::string cls = names[i];
        classes[cls] = [cls, i] { return std::make_shared<FakeProgram>(cls, i + 1); };
    }
    if (!serveAutomation(socket, classes)) return 3;
    const int rc = app.exec();
    stopServing();
    return rc;
}
