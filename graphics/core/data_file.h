#pragma once
// The graphics program opens and closes every data file through this pair:
// a file to be read that is missing is reported, and while a file is read or
// written its name stands in the main window's status bar (through the
// interaction interface).
#include <string>

#include "common/core/cls_kalder.h"
#include "common/core/kalder_enums.h"

namespace graphics::Graphik {

enum class DataFileOpen { Opened, Missing };

// Describes the file kind, refuses a missing file to be read (with the
// file-not-found message) and shows the reading or saving text of the mode.
// A mode outside 1..4 opens nothing and answers Opened.
inline DataFileOpen OpenDataFile(const std::string& path, FileOpenMode mode) {
    ClsKalder::GetTextInf(path);
    const int m = static_cast<int>(mode);
    if (m < 1 || m > 4) return DataFileOpen::Opened;
    if ((mode == FileOpenMode::InputMode || mode == FileOpenMode::GetRandomMode) && ClsKalder::FileNotExist(path, false))
        return DataFileOpen::Missing;
    ClsKalder::Prod = path;
    ClsKalder::StatusWait(m);
    return DataFileOpen::Opened;
}

// Empties the status text again.
inline void CloseDataFile() { ClsKalder::StatusClear(); }

// Open for the lifetime of the object; closed on leaving the scope, also by an error.
class DataFile {
public:
    DataFile(const std::string& path, FileOpenMode mode)
        : opened_(OpenDataFile(path, mode) == DataFileOpen::Opened),
          shown_(opened_ && static_cast<int>(mode) >= 1 && static_cast<int>(mode) <= 4) {}
    ~DataFile() {
        if (shown_) CloseDataFile();
    }
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    bool opened() const { return opened_; }

private:
    bool opened_;
    bool shown_;
};

}  // namespace graphics::Graphik
