/*
 * Drives the text editor as an automation server in another process. Showing a text starts a
 * server if none is running, hands it a call-back object, queues the caller's done function and
 * asks for the file. When the editor raises ShowEdit_EndProg, the functions queued so far run
 * together. The call-back object points back at its owner with a raw pointer, which drop clears
 * before the references go.
 */
#include "files/showedit_server/text_editor_server.h"

#include <exception>
#include <functional>
#include <vector>

#include "files/showedit/cls_show_edit.h"
#include "platform/automation/transport.h"

namespace BasShowEdit {

namespace {

using plat::automation::Args;
using plat::automation::AutoObject;
using plat::automation::Value;

class AutomationEditor : public TextEditorTransport {
public:
    // Letting go of the editor closes it as its user would; its call-back
    // comes while the release waits.
    ~AutomationEditor() override {
        // Release comes before drop, since drop cuts the call-back from its owner and the pending
        // done functions would then not run.
        if (server_) server_->release();
        drop();
    }

    bool Show(const std::string& path, std::function<void()> done) override {
        return ShowTitled(path, {}, {}, std::move(done));
    }

    bool ShowTitled(const std::string& path, const std::string& caption, const std::string& folder,
                    std::function<void()> done) override {
        try {
            if (!server_ || !server_->running()) {
                server_ = plat::automation::createServer("ClsTextExe");
                callback_ = std::make_shared<CallBack>(*this);
                server_->object()->let("ShowEdit", {Value(std::shared_ptr<AutoObject>(callback_))});
            }
            // Queued before the call, so that an end reported during MDIShow already finds it.
            pending_.push_back(std::move(done));
            server_->object()->call("MDIShow", {path, caption, folder});
            return true;
        } catch (const std::exception&) {
            // the caller falls back to the desktop's program
            drop();
            return false;
        }
    }

private:
    // The caller object the editor calls back when its window has ended.
    class CallBack : public plat::automation::DispatchObject {
    public:
        explicit CallBack(AutomationEditor& owner) : owner_(&owner) {
            method("ShowEdit_EndProg", [this](Args&) {
                if (owner_) owner_->ended();
                return Value();
            });
        }
        // Null once the owner has let go, as the object can outlive it through references held
        // elsewhere.
        AutomationEditor* owner_;
    };

    void ended() {
        // Moved out first: a done function that shows another text then adds to pending_ and not
        // to the list being walked.
        std::vector<std::function<void()>> done = std::move(pending_);
        pending_.clear();
        for (auto& d : done)
            if (d) d();
    }
    void drop() {
        if (callback_) callback_->owner_ = nullptr;
        callback_.reset();
        server_.reset();
    }

    std::shared_ptr<plat::automation::ServerProcess> server_;
    std::shared_ptr<CallBack> callback_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace

std::shared_ptr<TextEditorTransport> AutomationTextEditorTransport() { return std::make_shared<AutomationEditor>(); }

}  // namespace BasShowEdit
