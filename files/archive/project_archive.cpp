/*
 * Packs the files of one project into a zip beside its method header, unpacks them again, and runs
 * the opening sequence that relies on this. CompressProject and ExtractProject store the job in
 * members and in the shared BasDataVersion::DataVersionFileKind, then call
 * ObjProjectCompression_RunWaitMessage, which branches to pack or unpack and turns exceptions into
 * reported errors. The compression state in the header ties the runs together: nonzero means
 * packed, and it is written only after the archive has been replaced or unpacked. Callers read
 * that state again to learn whether an unpacking worked, because the returned bool tells only
 * about cancelling. OpenProjectFiles comes last in the chain: it runs CheckProjectFile, which may
 * unpack, before it reads any data.
 */
#include "files/archive/project_archive.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "files/archive/zip_reader.h"
#include "files/archive/zip_writer.h"
#include "files/codecs/method_files.h"
#include "files/convert/old_project_files.h"
#include "files/readers/cls_data_version.h"
#include "files/readers/cls_read_files.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;

namespace kalfiles {
namespace {

// Values of DataVersionFileKind that choose the branch in ObjProjectCompression_RunWaitMessage.
constexpr int32_t kPacking = 8;
constexpr int32_t kUnpacking = 9;

// The three lists use three entry forms, told apart in ProjectFiles: ".LDH" is the project name
// plus that extension, ".PH*" is a file name pattern, and a leading "*" stands for a run of digits
// after the project name.
const std::vector<std::string> kInputData = {
    ".LDH", ".PC1", ".PCF", ".PCW", ".PL6", ".PL8", ".GL1", ".GL2", ".P21", ".P23", ".P31",
    ".P61", ".P71", ".P35", ".P81", ".P91", ".P41", ".PT1", ".PP1", ".PV1", ".DSS", ".PIL"};
const std::vector<std::string> kIntermediateResults = {
    ".PL3", ".PL4", ".PL5", ".PL7", ".PL9", ".PC3", ".PC4", ".PC5", ".PC6", ".PC7",
    ".PC8", ".PC9", ".P33", ".PI1", ".PI2", ".PT2", ".PP2", ".QUB", ".PW2", ".GF1",
    ".PE1", ".PE2", ".PD1", ".PD2", "*.PD3", ".FP1", ".FP2", ".FP3", ".FP4", ".FP5",
    ".PF1", ".PF2", ".PG1", ".PS1", ".PDG", "*R.S_X", "*R.S_Y", "*R.S_Z", "*R.TXY", "*R.TXZ", "*R.TYZ"};
// ".PDG" is in the intermediate list too; ProjectFiles drops the repeat when both groups are
// selected.
const std::vector<std::string> kFinalResults = {
    ".PT3", ".PP3", ".PV2", ".LD1", ".GH1", ".QUN", ".PW1", ".PH*", ".H*", ".THX", ".THY",
    ".THZ", "*.U_X", "*.V_Y", "*.W_Z", "*.S_X", "*.S_Y", "*.S_Z", "*.TXY", "*.TYZ", "*.TXZ",
    "*.VAX", "*.VAY", "*.VAZ", "*.VXY", "*.VXZ", "*.VYZ", ".PPU", ".FP6", ".DZZ", ".PEI", ".PDG"};

// Changes only A to Z, so the bytes of non-ASCII names pass through unchanged and compare exactly.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool startsWithCi(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && lowerAscii(s.substr(0, prefix.size())) == lowerAscii(prefix);
}

bool endsWithCi(const std::string& s, const std::string& suffix) {
    // The size test must come first: with a longer suffix the unsigned subtraction would wrap and
    // substr would throw.
    return s.size() >= suffix.size() &&
           lowerAscii(s.substr(s.size() - suffix.size())) == lowerAscii(suffix);
}

bool allDigits(const std::string& s) {
    // True for an empty string as well, so the "*" of an entry may also stand for no number at
    // all.
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string methodHeaderOf(const std::string& sFileName) {
    const std::string found = plat::findFileCaseInsensitive(sFileName + ".po1");
    return found.empty() ? plat::findFileCaseInsensitive(sFileName + ".PO1") : found;
}

std::string archiveOf(const std::string& sFileName) {
    const std::string path = sFileName + ".zip";
    const std::string found = plat::findFileCaseInsensitive(path);
    // An existing archive keeps the spelling it has on disk; otherwise this is the path under
    // which a new one is created.
    return found.empty() ? plat::normalizeSeparators(path) : found;
}

void removeQuietly(const std::string& path) {
    // The error_code overload does not throw on a failed removal, and a file that is not there is
    // no error.
    std::error_code ec;
    fs::remove(path, ec);
}

// Steps the wait window's progress bar, never past its maximum.
class Progress {
public:
    explicit Progress(int maximum) : maximum_(maximum) {}
    void step() {
        // Counts up before reporting, so the window gets 1 to maximum_; with a maximum of 0 it
        // gets nothing.
        if (value_ < maximum_) plat::interaction().setWaitProgress(++value_);
    }

private:
    int maximum_;
    int value_ = 0;
};

}  // namespace

// The order of the groups is fixed by the tests, not by the caller: flag 5 gives the input data
// followed by the final results.
std::vector<std::string> ClsCompression::GroupEntries(int32_t CompressFlag) {
    std::vector<std::string> entries;
    if (CompressFlag & 1) entries.insert(entries.end(), kInputData.begin(), kInputData.end());
    if (CompressFlag & 2)
        entries.insert(entries.end(), kIntermediateResults.begin(), kIntermediateResults.end());
    if (CompressFlag & 4) entries.insert(entries.end(), kFinalResults.begin(), kFinalResults.end());
    return entries;
}

// Reads the folder once and matches each entry against that list, so the result holds only files
// that exist. A folder that cannot be read gives an empty or shorter list, not an exception.
std::vector<std::string> ClsCompression::ProjectFiles(const std::string& sFileName, int32_t CompressFlag) {
    const std::string path = plat::normalizeSeparators(sFileName);
    const std::string folder = plat::folderOf(path);
    const std::string name = plat::fileNameOf(path);
    std::vector<std::string> folderFiles;
    std::error_code ec;
    const std::string dir = folder.empty() ? std::string(".") : plat::resolvePath(folder);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (it->is_regular_file(fec)) folderFiles.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable, also where two names
    // differ only in case and the first one is taken.
    std::sort(folderFiles.begin(), folderFiles.end());
    // A stem counts as a project of its own when a ".po1" or ".po2" with that name lies in the
    // folder.
    auto isOtherProject = [&](const std::string& stem) {
        for (const auto& f : folderFiles)
            if (lowerAscii(f) == lowerAscii(stem + ".po1") || lowerAscii(f) == lowerAscii(stem + ".po2"))
                return true;
        return false;
    };

    std::vector<std::string> files;
    std::set<std::string> seen;
    auto add = [&](const std::string& file) {
        // The key is in lower case, so a file named by two entries, or found in two spellings, is
        // added once.
        if (seen.insert(lowerAscii(file)).second) files.push_back(plat::withTrailingSeparator(dir) + file);
    };
    for (const std::string& entry : GroupEntries(CompressFlag)) {
        if (entry[0] == '*') {
            // <project><digits><rest>: the numbered files of this project only.
            const std::string rest = entry.substr(1);
            for (const auto& f : folderFiles) {
                // The length test keeps name and rest from overlapping in a short file name, which
                // would make the length of middle below wrap around.
                if (f.size() < name.size() + rest.size() || !startsWithCi(f, name) || !endsWithCi(f, rest))
                    continue;
                // For project P and entry "*R.S_X", the file "P12R.S_X" has 8 characters; less 1
                // for the name and 5 for the rest, the middle is "12".
                const std::string middle = f.substr(name.size(), f.size() - name.size() - rest.size());
                if (!allDigits(middle)) continue;
                // "P12R.S_X" is left out when P12 has a header of its own, since it then belongs
                // to that project. An empty middle must skip this test: the stem would be this
                // project, whose own header would exclude its files.
                if (!middle.empty() && isOtherProject(name + middle)) continue;
                add(f);
            }
        } else if (entry.find('*') != std::string::npos) {
            for (const auto& f : folderFiles)
                if (matchFileNamePattern(name + entry, f)) add(f);
        } else {
            // Exact entries take the first match in sorted order and stop.
            for (const auto& f : folderFiles)
                if (lowerAscii(f) == lowerAscii(name + entry)) {
                    add(f);
                    break;
                }
        }
    }
    return files;
}

// Reports no failure: if the header cannot be opened, read or written, the caller is not told.
// Code that depends on the new state has to read it back.
void ClsCompression::WriteCompressState(const std::string& FileName, int32_t State) {
    try {
        if (BasDataVersion::OpenDataFile(FileName, 1, 1, 0, {}) != 0) return;
        // A header that cannot be read whole is left as it is.
        MethodHeaderData header = readMethodHeader(FileName);
        header.hasCompressState = true;
        header.compressState = State;
        writeMethodHeader(FileName, header);
    } catch (...) {
    }
}

// False does not mean that an archive was written. It is also returned for an empty flag, a
// missing header, the project extracted last, and a failed packing.
bool ClsCompression::CompressProject(const std::string& sFileName, int32_t CompressFlag,
                                     const std::string& LastExtractedProject) {
    if (CompressFlag == 0) return false;
    const std::string header = methodHeaderOf(sFileName);
    if (header.empty()) return false;
    // LastExtractedProject is compared as a full path with its ".po1" extension, ignoring case and
    // the kind of separator.
    if (lowerAscii(plat::normalizeSeparators(sFileName + ".po1")) ==
        lowerAscii(plat::normalizeSeparators(LastExtractedProject)))
        return false;
    m_sProjectPath = sFileName;
    // A packed project is unpacked first, so that the new archive is built from all files.
    if (BasDataVersion::ReadCompressState(header) != 0) {
        ExtractProject(sFileName);
        // An archive that could not be unpacked (damaged, hostile, cancelled) is kept
        // as it is rather than replaced by an archive without its entries.
        if (BasDataVersion::ReadCompressState(header) != 0) return false;
    }
    m_sProjectPath = sFileName;
    // The object may be used again, so a cancel left from an earlier run must not become the
    // result of this one.
    m_bCancelled = false;
    m_lCompressFlag = CompressFlag;
    // Must stay below the unpacking above, because ExtractProject sets the same shared variable to
    // kUnpacking.
    BasDataVersion::DataVersionFileKind = kPacking;
    ObjProjectCompression_RunWaitMessage();
    return m_bCancelled;
}

// False covers success, nothing to do and a failed unpacking alike; callers tell them apart by the
// compression state.
bool ClsCompression::ExtractProject(const std::string& sFileName) {
    const std::string header = methodHeaderOf(sFileName);
    // An archive beside a header with state 0 is still unpacked; only the absence of both ends
    // here.
    if (header.empty()) return false;
    // A project that is not packed and has no archive: nothing to unpack or to write.
    if (BasDataVersion::ReadCompressState(header) == 0 && !plat::fileExists(archiveOf(sFileName))) return false;
    m_sProjectFolder = plat::folderOf(plat::normalizeSeparators(sFileName + ".po1"));
    m_sProjectPath = sFileName;
    m_bCancelled = false;
    BasDataVersion::DataVersionFileKind = kUnpacking;
    ObjProjectCompression_RunWaitMessage();
    return m_bCancelled;
}

// The one place that closes the wait window, so pack and unpack may return early or throw without
// closing it. A caught error leaves the cancel flag as it is, and callers do not see it as a
// cancel.
void ClsCompression::ObjProjectCompression_RunWaitMessage() {
    const std::string projectName = plat::fileNameOf(plat::normalizeSeparators(m_sProjectPath));
    try {
        if (BasDataVersion::DataVersionFileKind == kPacking)
            pack(projectName);
        else if (BasDataVersion::DataVersionFileKind == kUnpacking)
            unpack(projectName);
    } catch (...) {
        BasDataVersion::HandleError();
        // The window closes while Exitcontrol stands at ExitWithoutSaving; only afterwards is it
        // set to EndSolving.
        VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
        plat::interaction().endWait();
        VORNAClass::Exitcontrol = SolvingState::EndSolving;
        return;
    }
    plat::interaction().endWait();
}

// The header is written last, so each earlier exit leaves both the old archive and the old state
// in place. The packed files themselves are not deleted here.
void ClsCompression::pack(const std::string& projectName) {
    auto& ui = plat::interaction();
    ui.beginWait({}, "ضغط مشروع" + std::string(" '") + projectName + "'", 0);
    const std::string header = methodHeaderOf(m_sProjectPath);
    if (BasDataVersion::CheckDataVersion(header, 1, 1, {})) return;

    const std::vector<std::string> files = ProjectFiles(m_sProjectPath, m_lCompressFlag);
    // With nothing to pack, neither an archive nor a new state is written, and the run does not
    // count as cancelled.
    if (files.empty()) return;

    // The new archive is written beside the old one and replaces it only when complete.
    const std::string archive = archiveOf(m_sProjectPath);
    // The process id keeps two running programs from writing the same temporary file; being in the
    // archive's folder lets the rename below stay within one file system.
    const std::string temp = archive + ".~" + std::to_string(::getpid()) + ".tmp";
    removeQuietly(temp);
    bool cancelled = false;
    cZip zip;
    zip.Encrypt(false);
    zip.AddComment(false);
    zip.MessageLevel(0);
    zip.ZipFile = temp;
    zip.RecurseSubDirs(false);
    zip.ClearFileSpecs();
    for (const auto& f : files) zip.AddFileSpec(f);
    zip.OnCancel = [&](const std::string&, bool& bCancel) {
        if (ui.waitCancelled()) bCancel = cancelled = true;
    };
    zip.Zip();
    // Asks the window once more, for a cancel that came after the last callback. This precedes the
    // success test so that a cancelled run is not reported as an error.
    if (cancelled || ui.waitCancelled()) {
        removeQuietly(temp);
        m_bCancelled = true;
        return;
    }
    if (!zip.Success()) {
        removeQuietly(temp);
        throw plat::VbError(plat::kErrPathFileAccess, "تعذر ضغط المشروع '" + projectName + "' في أرشيفه؛ لم يتغير شيء",
                            archive);
    }
    std::error_code ec;
    // On POSIX systems rename replaces an existing archive in one step, so the name never refers
    // to a half-written file.
    fs::rename(temp, archive, ec);
    if (ec) {
        removeQuietly(temp);
        throw plat::VbError(plat::kErrPathFileAccess, "تعذر استبدال ملف أرشيف المشروع", archive);
    }
    // The flag itself becomes the state: packing with flag 5 stores 5, and any nonzero value later
    // reads as packed.
    WriteCompressState(header, m_lCompressFlag);
}

void ClsCompression::unpack(const std::string& projectName) {
    auto& ui = plat::interaction();
    const std::string archive = archiveOf(m_sProjectPath);
    cUnzip unzip;
    unzip.ZipFile(archive);
    unzip.MessageLevel(0);
    unzip.Directory();
    unzip.UnzipFolder = m_sProjectFolder;
    // Entries are numbered from 1, and each one is selected.
    for (int32_t i = 1; i <= unzip.FileCount(); ++i) unzip.FileSelected(i, true);

    // Both callbacks advance the bar, hence two steps for each entry: 10 entries give a maximum of
    // 20.
    const int maximum = unzip.FileCount() * 2;
    ui.beginWait({}, "فك مشروع" + std::string(" '") + projectName + "'", maximum);
    Progress progress(maximum);
    bool cancelled = false;
    unzip.OnCancel = [&](const std::string&, bool& bCancel) {
        progress.step();
        if (ui.waitCancelled()) bCancel = cancelled = true;
    };
    unzip.OnProgress = [&](int32_t, const std::string&) { progress.step(); };
    unzip.Unzip();

    // Leaves before the archive is removed and the state cleared, so the project still counts as
    // packed and can be unpacked again.
    if (cancelled || ui.waitCancelled()) {
        m_bCancelled = true;
        return;
    }
    const int32_t result = unzip.LastResult();
    // UnzipNotFound passes as done: there is no archive to remove, and the state is set to 0
    // below.
    if (result != UnzipOk && result != UnzipNotFound) {
        // The archive and the compression state stay; nothing in the folder was changed.
        ClsKalder::Prod = archive;
        std::string entries;
        // The result test sits in the loop condition, so for a damaged archive the list of names
        // stays empty.
        for (int32_t i = 1; result == UnzipUnsafeEntry && i <= unzip.FileCount(); ++i) {
            const std::string entry = cUnzip::EntryPath(unzip.FileDirectory(i), unzip.Filename(i));
            if (!unzip.FileDirectory(i).empty() || !plat::isPlainFileName(entry)) entries += (entries.empty() ? "'" : "، '") + entry + "'";
        }
        const std::string why =
            result == UnzipUnsafeEntry
                ? "أرشيف المشروع '" + archive + "' يحتوي على ملفات أسماؤها ليست أسماء ملفات بسيطة: " + entries +
                      ". لم يفك الأرشيف ولم يتغير شيء في مجلد المشروع"
                : "أرشيف المشروع '" + archive + "' تالف ولم يفك (رمز الخطأ " + std::to_string(result) +
                      "). لم يتغير شيء في مجلد المشروع";
        // Reported here without throwing, so the caller gets "not cancelled" and must look at the
        // state, which is still nonzero.
        ClsKalder::KalderErrorHandling(result == UnzipUnsafeEntry ? plat::kErrUnsafePath : plat::kErrDamagedFile,
                                       why);
        return;
    }
    // Reached only when the entries are out or no archive was found. Removing it earlier would
    // lose the only copy of files that had not been unpacked.
    removeQuietly(archive);
    WriteCompressState(methodHeaderOf(m_sProjectPath), 0);
}

// A return of true blocks opening, for a failed version check, a cancelled or failed unpacking, or
// any exception.
bool CheckProjectFile(const std::string& CompleteFileName) {
    try {
        const std::string ext =
            CompleteFileName.size() >= 3 ? CompleteFileName.substr(CompleteFileName.size() - 3) : std::string();
        // Files with another ending are let through without a check.
        if (lowerAscii(ext) != "po1") return false;
        convert::InstallConverters();
        if (BasDataVersion::CheckDataVersion(CompleteFileName, 1, 1, {})) return true;
        if (BasDataVersion::ReadCompressState(CompleteFileName) != 0) {
            ClsCompression compression;
            // Cuts the four characters of ".PO1", because ExtractProject expects the path without
            // extension: "x/RAFT.PO1" becomes "x/RAFT".
            if (compression.ExtractProject(CompleteFileName.substr(0, CompleteFileName.size() - 4))) return true;
            // A failed unpacking keeps the archive and the state: the files are not there.
            if (BasDataVersion::ReadCompressState(CompleteFileName) != 0) return true;
        }
        return false;
    } catch (...) {
        BasDataVersion::HandleError();
        return true;
    }
}

bool OpenProjectFiles(const std::string& CompleteFileName, OpenedProject& project) {
    if (CheckProjectFile(CompleteFileName)) return true;
    const std::string base = CompleteFileName.substr(0, CompleteFileName.size() - 4);
    // Everything is read into a local object and moved out at the end, so a failed opening leaves
    // the caller's project untouched.
    OpenedProject p;
    ClsKalder::Prod = CompleteFileName;
    if (ClsReadFiles::ReadMethod(p.header)) return true;
    // A missing net is no error: hasNet stays false and the counts stay 0. A net that exists but
    // cannot be read stops the opening.
    if (!plat::findFileCaseInsensitive(base + ".PL6").empty()) {
        if (ClsReadFiles::ReadFENet(base, p.NE, p.FElement, p.NK, p.XGriD, p.YGriD)) return true;
        p.hasNet = true;
    }
    // Here the header decides, not the presence of a file: once the flag is 1, a girder list that
    // cannot be read stops the opening.
    if (p.header.flags[FlagSlabWithGirders] == 1) {
        if (ClsReadFiles::ReadGrid(base, p.NEGrid, p.NodeStart, p.NodeEnd, p.QL, p.NTy, p.NGridGruppe, p.EmGirder,
                                   p.GmGirder, p.GirderInertia, p.GirderTorsion))
            return true;
        p.hasGirders = true;
    }
    // Set again after the net and girder readers, so that it names the ".PO1" whatever they left
    // in it.
    ClsKalder::Prod = CompleteFileName;
    project = std::move(p);
    return false;
}

}  // namespace kalfiles
