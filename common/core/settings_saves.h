#pragma once
// The settings a program writes as it ends or hides (window place, bars,
// status bar): every save is tried, and the first that fails is reported once.
// A settings file that cannot be written fails each save alike; the store's
// message names the file.
#include <exception>
#include <functional>
#include <utility>

#include "common/core/cls_kalder.h"

class SettingsSaves {
public:
    template <class Save>
    void attempt(Save&& save) {
        try {
            save();
        } catch (...) {
            if (!first_) first_ = std::current_exception();
        }
    }
    bool failed() const { return static_cast<bool>(first_); }
    // Throws the first failure, once.
    void rethrow() {
        if (first_) std::rethrow_exception(std::exchange(first_, nullptr));
    }
    // Reports the first failure, once: through `report` (called inside the
    // handler, so the failure is the one being handled), else the common error report.
    void report(const std::function<void(const std::exception&)>& report = {}) {
        if (!first_) return;
        try {
            rethrow();
        } catch (const std::exception& e) {
            if (report) report(e);
            else ClsKalder::KalderErrorHandling(e);
        } catch (...) {
        }
    }

private:
    std::exception_ptr first_;
};
