#pragma once
// The seams between the libraries and the programs that use them. Each library
// declares its hooks here (with whether an empty hook falls back to a working
// default); a program's start-up installs the rest. MissingHooks() names the
// hooks that are still empty and have no default: after a program's start-up
// it must be empty.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

struct HookEntry {
    std::string name;   // "ClsKalder::FirmaDialogHook"
    std::string owner;  // the library that declares it ("kallibqe9")
    bool hasDefault = false;
    std::function<bool()> isSet;
};

class HookRegistry {
public:
    static HookRegistry& instance();

    // A second declaration of the same name replaces the first (a library
    // declared again, or a window made anew).
    void declare(const std::string& name, const std::string& owner, std::function<bool()> isSet,
                 bool hasDefault = false);
    // A hook held in a std::function (or anything testable as bool) that
    // outlives the registry entry: a static or a namespace-level variable.
    template <class Hook>
    void declareHook(const std::string& name, const std::string& owner, const Hook& hook, bool hasDefault = false) {
        const Hook* p = &hook;
        declare(name, owner, [p] { return static_cast<bool>(*p); }, hasDefault);
    }
    // Drops every entry of an owner (a window whose member hooks are gone).
    void forget(const std::string& owner);

    std::vector<HookEntry> entries() const;
    // Declared, without a default and still empty, in declaration order.
    std::vector<std::string> missing() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<HookEntry> entries_;
};

inline HookRegistry& hookRegistry() { return HookRegistry::instance(); }
inline std::vector<std::string> MissingHooks() { return HookRegistry::instance().missing(); }

}  // namespace plat
