#pragma once
// The solver's links to the common services (current file, messages, status
// text), the shared exit state and the method-header reader. Every use of those
// libraries by the solver core goes through here.
#include <exception>
#include <string>

#include "common/core/kalder_enums.h"
#include "platform/core/vb_error.h"

struct SlabOptions;
class StepContext;

namespace solver {

SolvingState exitState();
void setExitState(SolvingState state);

void setProd(const std::string& path);  // the file about to be read or written
std::string prod();

void reportError(const std::exception& error);

// A step refused for what the project's data ask together (a method and an
// option it cannot serve), no fault of the file read last: its text names the
// slab, the item and the files, and is shown as it stands.
class DataRefusal : public plat::VbError {
public:
    explicit DataRefusal(const std::string& text) : plat::VbError(plat::kErrInvalidCall, text) {}
};
// The missing-file message for path.
void reportMissingFile(const std::string& path);
// Status-bar text that a file is being read (modes 1, 3) or saved (2, 4); clearing.
void statusWait(FileOpenMode mode);
void statusClear();

// Reads the method header at path into options (ISymtery, MethodNo, the 13
// flags). True when it could not be read.
bool readMethodHeader(const std::string& path, SlabOptions& options);
// The file manager's version check of a random file with its marker in record 3;
// true when the file is not to be read.
bool oldVersionProblem(const std::string& path, StepContext* form);

}  // namespace solver
