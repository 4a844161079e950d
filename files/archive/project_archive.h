#pragma once
// The project archive: packs file groups of a project into <project>.zip beside its
// method header and unpacks them again; the compression state goes into ".PO1".
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/services/vorna_enums.h"
#include "files/codecs/method_files.h"

namespace kalfiles {

class ClsCompression {
public:
    // True when the user cancelled the packing. sFileName is the data folder and
    // project name without extension; CompressFlag the CompressFlagTypes bits.
    bool CompressProject(const std::string& sFileName, int32_t CompressFlag,
                         const std::string& LastExtractedProject);
    // True when the user cancelled the unpacking.
    bool ExtractProject(const std::string& sFileName);

    // Entries of the file groups selected by the bits of a flag (1, 2, 4 in order).
    static std::vector<std::string> GroupEntries(int32_t CompressFlag);
    // The existing files of the project that the selected groups name, in group
    // order. A wildcard takes only the project's own numbered files (digits where
    // the "*" stands), never the files of another project whose name begins with
    // this one's.
    static std::vector<std::string> ProjectFiles(const std::string& sFileName, int32_t CompressFlag);

private:
    static void WriteCompressState(const std::string& FileName, int32_t State);
    void ObjProjectCompression_RunWaitMessage();
    void pack(const std::string& projectName);
    void unpack(const std::string& projectName);

    std::string m_sProjectPath;
    std::string m_sProjectFolder;
    bool m_bCancelled = false;
    int32_t m_lCompressFlag = 0;
};

// Opening check of a project: true when the project must not be opened. For a
// ".PO1" runs the version check of the method header and unpacks a packed project.
bool CheckProjectFile(const std::string& CompleteFileName);

// What every program reads on opening a single-slab project.
struct OpenedProject {
    MethodHeaderData header;
    bool hasNet = false;  // the net file exists and was read
    int32_t NE = 0, NK = 0;
    std::vector<FElementType> FElement;
    std::vector<float> XGriD, YGriD;
    bool hasGirders = false;  // girders used and their list read
    int32_t NEGrid = 0, NGridGruppe = 0;
    std::vector<int32_t> NodeStart, NodeEnd, NTy;
    std::vector<float> QL, EmGirder, GmGirder, GirderInertia, GirderTorsion;
};

// The opening check, then the method header, the net (when the project has
// one) and the girder list (when the header uses girders), through the shared
// readers; ClsKalder::Prod names the ".PO1" afterwards. True when the project
// must not be opened (the reason has been shown).
bool OpenProjectFiles(const std::string& CompleteFileName, OpenedProject& project);

}  // namespace kalfiles
