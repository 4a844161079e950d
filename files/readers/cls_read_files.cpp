/*
 * Fills the caller's variables from the method header, the FE net and the girder list. The readers
 * share ClsKalder::Prod: the header reader takes its path from there, the other two write theirs
 * into it. Each then passes OpenDataFile, has a codec decode the file and copies the result out,
 * while exceptions from these steps go to HandleError. Only the method header goes through the
 * version check here. The net and girder readers finish by processing window events, and an exit
 * request found there makes them return true.
 */
#include "files/readers/cls_read_files.h"

#include "common/core/cls_kalder.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/readers/cls_data_version.h"
#include "platform/core/interaction.h"

namespace {

// Lets the window process its events; true (and FrmShow closed) on an exit request.
bool exitRequested(const WindowCloser& FrmShow) {
    // Events come first, because handling them is what can set the exit state tested next. The
    // state is not reset here, so once set it makes later calls report an exit too.
    plat::interaction().processEvents();
    if (!(VORNAClass::Exitcontrol == SolvingState::ExitWithoutSaving)) return false;
    if (FrmShow) FrmShow();
    return true;
}

}  // namespace

bool ClsReadFiles::ReadMethod(kalfiles::MethodHeaderData& header) {
    // Prod is shared and other readers overwrite it. The copy keeps check, opening and reading on
    // the same path, whatever happens to Prod during a conversion.
    const std::string path = ClsKalder::Prod;
    // Mode 1 takes the marker from the first line, so the position passed as 1 has no effect.
    if (BasDataVersion::CheckDataVersion(path, 1, 1, {})) return true;
    try {
        if (BasDataVersion::OpenDataFile(path, 1, 1, 0, {}) != 0) return true;
        header = kalfiles::readMethodHeader(path);
        return false;
    } catch (...) {
        BasDataVersion::HandleError();
        return true;
    }
}

// Reads into a local record first, so a failed read leaves every reference as it was. The last
// parameter is never written.
bool ClsReadFiles::ReadMethod(int32_t& ISymtery, int32_t& MethodNo, int16_t& FlagExternalSlabs,
                              int16_t& FlagTemperatureChange, int16_t& FlagAdditionalSetllement,
                              int16_t& FlagConcreteDesign, int16_t& FlagSystemWithSprings,
                              int16_t& FlagSupportsBoundaryConditions, int16_t& FlagSlabWithGirders,
                              int16_t& FlagLimitDepth, int16_t& FlagNonlinearSoil, int16_t& FlagSoilDisplacements,
                              int16_t& FlagSoilStresses, int16_t& FlagSoilStrains, int16_t& FlagPiledRaft,
                              int16_t& /*ContinueMeassage*/) {
    kalfiles::MethodHeaderData h;
    if (ReadMethod(h)) return true;
    ISymtery = h.ISymtery;
    MethodNo = h.MethodNo;
    // The order is the contract with h.flags: entry 0 is FlagExternalSlabs and entry 12
    // FlagPiledRaft. Swapping two entries would compile and silently exchange their meaning. The
    // loop below runs to kMethodFlagCount, so that count must not exceed these thirteen pointers.
    int16_t* flags[] = {&FlagExternalSlabs,  &FlagTemperatureChange, &FlagAdditionalSetllement,
                        &FlagConcreteDesign, &FlagSystemWithSprings, &FlagSupportsBoundaryConditions,
                        &FlagSlabWithGirders, &FlagLimitDepth,       &FlagNonlinearSoil,
                        &FlagSoilDisplacements, &FlagSoilStresses,   &FlagSoilStrains,
                        &FlagPiledRaft};
    for (int i = 0; i < kalfiles::kMethodFlagCount; ++i) *flags[i] = h.flags[i];
    return false;
}

bool ClsReadFiles::ReadFENet(const std::string& FENetFileName, int32_t& NE, std::vector<FElementType>& FElement,
                             int32_t& NK, std::vector<float>& XGriD, std::vector<float>& YGriD,
                             int32_t DisplyNameMode, const WindowCloser& FrmShow) {
    // The extension is appended, not replaced: "p/net" becomes "p/net.PL6", while a name passed
    // with its extension would end in two.
    ClsKalder::Prod = FENetFileName + ".PL6";
    const std::string path = ClsKalder::Prod;
    try {
        if (BasDataVersion::OpenDataFile(path, 1, 1, DisplyNameMode, FrmShow) != 0) return true;
        // The net is decoded into a local before any output is touched, so an exception from the
        // codec leaves the caller's arrays alone.
        kalfiles::FeNetData net = kalfiles::readFeNet(path);
        NK = static_cast<int32_t>(net.nodes.size());
        // One extra element makes room for numbering from 1. With three nodes the arrays get four
        // entries, XGriD[3] comes from nodes[2], and index 0 stays 0.
        XGriD.assign(static_cast<size_t>(NK) + 1, 0.0f);
        YGriD.assign(static_cast<size_t>(NK) + 1, 0.0f);
        for (int32_t i = 1; i <= NK; ++i) {
            XGriD[i] = net.nodes[i - 1].X;
            YGriD[i] = net.nodes[i - 1].Y;
        }
        NE = static_cast<int32_t>(net.elements.size());
        FElement.assign(static_cast<size_t>(NE) + 1, FElementType{});
        for (int32_t e = 1; e <= NE; ++e) FElement[e] = net.elements[e - 1];
        plat::interaction().setStatusText({});
    } catch (...) {
        BasDataVersion::HandleError();
        return true;
    }
    return exitRequested(FrmShow);
}

bool ClsReadFiles::ReadGrid(const std::string& FENetFileName, int32_t& NEGrid, std::vector<int32_t>& NodeStart,
                            std::vector<int32_t>& NodeEnd, std::vector<float>& QL, std::vector<int32_t>& NTy,
                            int32_t& NGridGruppe, std::vector<float>& EmGirder, std::vector<float>& GmGirder,
                            std::vector<float>& GirderInertia, std::vector<float>& GirderTorsion,
                            int32_t DisplyNameMode, const WindowCloser& FrmShow) {
    ClsKalder::Prod = FENetFileName + ".GL2";
    const std::string path = ClsKalder::Prod;
    try {
        if (BasDataVersion::OpenDataFile(path, 1, 1, DisplyNameMode, FrmShow) != 0) return true;
        auto d = kalfiles::readBeamElements(path, kalfiles::BeamElementExtent::ElementsAndGroups);
        const size_t ne = d.elements.size(), ng = d.groups.size();
        NEGrid = static_cast<int32_t>(ne);
        NodeStart.assign(ne + 1, 0);
        NodeEnd.assign(ne + 1, 0);
        QL.assign(ne + 1, 0.0f);
        NTy.assign(ne + 1, 0);
        for (size_t i = 1; i <= ne; ++i) {
            NodeStart[i] = d.elements[i - 1].node1;
            NodeEnd[i] = d.elements[i - 1].node2;
            QL[i] = d.elements[i - 1].QL;
            NTy[i] = d.elements[i - 1].type;
        }
        // The four property arrays are sized by group, not by element: 40 elements in 2 groups
        // give NodeStart 41 entries and EmGirder 3.
        NGridGruppe = static_cast<int32_t>(ng);
        for (auto* v : {&EmGirder, &GmGirder, &GirderInertia, &GirderTorsion}) v->assign(ng + 1, 0.0f);
        for (size_t j = 1; j <= ng; ++j) {
            EmGirder[j] = d.groups[j - 1].Em;
            GmGirder[j] = d.groups[j - 1].Gm;
            GirderInertia[j] = d.groups[j - 1].Inertia;
            GirderTorsion[j] = d.groups[j - 1].Torsion;
        }
        plat::interaction().setStatusText({});
    } catch (...) {
        BasDataVersion::HandleError();
        return true;
    }
    // A file that decodes without error but holds no element still counts as a failure, handled
    // below with its own message.
    if (NEGrid != 0) return exitRequested(FrmShow);
    // The girder option is set but the girder file holds none.
    plat::msgBox("الكمرات غير متاحة!\r\rالملف '" + path + "' لا يحتوي على أي عنصر كمرة.",
                 plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                 ClsKalder::ResolveString("كمرات"));
    // The state is set before the call so that exitRequested finds it and closes FrmShow. Its
    // result can be ignored, as the reader returns true either way.
    VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
    exitRequested(FrmShow);
    return true;
}
