// Holder of the wait window of the running mesh operation; its handler is the
// operation dispatcher.
#pragma once

#include "mesh/core/mesh_wait.h"

class ClsMeshWaitMessage {
public:
    vmesh::MeshWaitWindow* ObjFENetGeneration() const { return window_; }
    void ObjFENetGeneration(vmesh::MeshWaitWindow* window) { window_ = window; }
    // Runs the operation of MeshOperationCode and closes the window.
    void ObjFENetGeneration_RunWaitMessage();
    // True when the operation ended in an error (reported).
    bool failed() const { return failed_; }

private:
    vmesh::MeshWaitWindow* window_ = nullptr;
    bool failed_ = false;
};
