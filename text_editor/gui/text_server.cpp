#include "text_editor/gui/text_server.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

#include "platform/automation/transport.h"
#include "text_editor/gui/cls_text_exe.h"

namespace texted {

namespace {

using plat::automation::Args;
using plat::automation::AutoObject;
using plat::automation::Value;

// The client's caller object, called back by member name.
class RemoteCaller : public EditorCaller {
public:
    explicit RemoteCaller(std::shared_ptr<AutoObject> object) : object_(std::move(object)) {}
    void call(const std::string& member) override {
        if (object_) object_->call(member);
    }
    std::shared_ptr<AutoObject> object() const { return object_; }

private:
    std::shared_ptr<AutoObject> object_;
};

class ClsTextExeServer : public plat::automation::DispatchObject {
public:
    ClsTextExeServer() {
        property(
            "ShowEdit",
            [](Args&) {
                auto remote = std::dynamic_pointer_cast<RemoteCaller>(state().caller);
                return remote ? Value(remote->object()) : Value();
            },
            [this](Args& a) {
                const std::shared_ptr<AutoObject> object = arg(a, a.empty() ? 0 : a.size() - 1).toObject();
                exe_->setShowEdit(object ? std::make_shared<RemoteCaller>(object) : nullptr);
                return Value();
            });
        method("SetProgFocus", [this](Args&) {
            exe_->SetProgFocus();
            return Value();
        });
        method("MDIShow", [this](Args& a) {
            // the answer goes back at once; the window and the file follow
            // from the event loop, so a long text or a message never keeps
            // the client waiting
            const QString path = QString::fromStdString(a.empty() ? std::string() : arg(a, 0).toString());
            // a hand-over also names what it holds and where its Save starts
            const QString caption = QString::fromStdString(a.size() > 1 ? arg(a, 1).toString() : std::string());
            const QString folder = QString::fromStdString(a.size() > 2 ? arg(a, 2).toString() : std::string());
            QTimer::singleShot(0, qApp, [weak = std::weak_ptr<ClsTextExe>(exe_), path, caption, folder] {
                // a client that let go in the meantime has ended the program
                const std::shared_ptr<ClsTextExe> exe = weak.lock();
                if (!exe || exe->terminated()) return;
                try {
                    exe->MDIShow(path, caption, folder);
                } catch (const std::exception& e) {
                    GLOBAL::HandleError(e);
                }
            });
            return Value();
        });
    }

    // Released by the client: its terminate event runs now, while the client
    // can still be called back (a deferred show may hold the object longer).
    ~ClsTextExeServer() override { exe_->Terminate(); }

private:
    std::shared_ptr<ClsTextExe> exe_ = std::make_shared<ClsTextExe>();
};

}  // namespace

bool serveTextEditorAutomation(const std::string& socketName) {
    // the editor ends through its own exit, after its save questions
    return plat::automation::serveAutomation(
        socketName, {{"ClsTextExe", [] { return std::make_shared<ClsTextExeServer>(); }}}, [] {});
}

}  // namespace texted
