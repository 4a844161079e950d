/*
 * Decides whether a project data file can be read as version 9 and, if it can't, runs the
 * conversion that brings it there. CheckDataVersion opens the file, compares its marker, lets the
 * old layout check judge a file without one, asks the user and calls the converter registered for
 * the extension. The marker is then read again, so the result rests on the file as well as on the
 * converter's answer. Converters and layout check come in through the two setters and must be
 * installed before a check needs them. A true result from the check means the caller must not read
 * the file.
 */
#include "files/readers/cls_data_version.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "common/core/cls_kalder.h"
#include "files/codecs/method_files.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/random_file.h"
#include "platform/core/vb_error.h"

namespace BasDataVersion {

namespace {

constexpr const char* kVersionMarker = "Version 9";

// Function-local statics are built on first use, so a setter called during static initialisation
// elsewhere still finds its slots constructed.
std::array<DataVersionConverter, kConversionKindCount>& converters() {
    static std::array<DataVersionConverter, kConversionKindCount> slots;
    return slots;
}

OldLayoutCheck& oldLayoutCheck() {
    static OldLayoutCheck check;
    return check;
}

std::string rightTrimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

// Looks up the last four characters in lower case: "Net.PL2  " is trimmed, gives ".pl2" and so
// kind 1. The length test comes first because size() - 4 is unsigned and would wrap round for a
// shorter path.
int32_t ConversionKindOf(const std::string& pathname) {
    std::string p = rightTrimmed(pathname);
    if (p.size() < 4) return -1;
    std::string ext = p.substr(p.size() - 4);
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can have in non-ASCII names.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::pair<const char*, int32_t> kinds[] = {
        {".p21", ConvertSlabProperties}, {".p31", ConvertSupports}, {".p35", ConvertSpringSupports},
        {".bau", ConvertSoil},           {".pc1", ConvertSlabLoads}, {".pl2", ConvertOldNet},
        {".po1", ConvertProject},        {".gl1", ConvertGirders}};
    for (const auto& [e, k] : kinds)
        if (ext == e) return k;
    return -1;
}

void SetConverter(int32_t kind, DataVersionConverter converter) {
    // The kind indexes the array directly, so anything outside 0 to 7 is dropped here without a
    // report.
    if (kind < 0 || kind >= kConversionKindCount) return;
    converters()[kind] = std::move(converter);
}

void SetOldLayoutCheck(OldLayoutCheck check) { oldLayoutCheck() = std::move(check); }

int32_t OpenDataFile(const std::string& FileName, int32_t Mode, int32_t /*FileNumber*/, int32_t DisplyNameMode,
                     const WindowCloser& FrmShow) {
    ClsKalder::GetTextInf(FileName);
    // Only modes 1 and 3 need an existing file; any other mode gets 0 even when nothing lies at
    // the path.
    if (Mode == 1 || Mode == 3) {
        if (FileName.empty() || ClsKalder::FileNotExist(FileName, false)) {
            if (DisplyNameMode > 0) {
                VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
                if (FrmShow) FrmShow();
            }
            return -1;
        }
    }
    // 7 is the one positive mode that returns 0 without StartWait. Mode 0 stays quiet on both
    // paths, which is why the version check passes it.
    if (DisplyNameMode > 0 && DisplyNameMode != 7) ClsKalder::StartWait(2, true);
    return 0;
}

void HandleError() {
    ClsKalder::KalderErrorHandling();
    plat::interaction().setStatusText({});
}

// Lets no exception out: a failed read ends in the empty string. That differs from the marker, so
// CheckDataVersion treats an unreadable file like one that lacks it.
std::string ReadVersionMarker(const std::string& FileName, int32_t FileMode, int32_t VersionPosition) {
    try {
        if (FileMode == 1) {
            // The marker is the whole first line: "Version 91" or "Version 9.5" is
            // no version 9. A line longer than any marker is cut where it can no
            // longer match.
            std::ifstream in(plat::resolvePath(FileName), std::ios::binary);
            std::string line;
            char c = 0;
            while (line.size() < 64 && in.get(c) && c != '\n') line.push_back(c);
            // Binary mode keeps the carriage return of a CR LF line end; left in place, "Version
            // 9\r" would not equal the marker.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (FileMode == 3) {
            plat::RandomFile f(FileName, plat::RandomFile::Mode::Read);
            f.setStrict(true);
            return f.getString(VersionPosition);
        }
    } catch (...) {
    }
    return {};
}

namespace {
// The folder of a project file as a full path (a name alone lies in the current folder).
std::string projectFolder(const std::string& file) {
    std::error_code ec;
    // With the current folder /work, "net.po1" gives "/work/". The error_code overload keeps a
    // failing lookup from throwing, so the prompt can still be built with plat::folderOf.
    std::filesystem::path folder = std::filesystem::absolute(std::filesystem::path(file), ec).parent_path();
    if (ec || folder.empty()) return plat::folderOf(file);
    std::string text = folder.lexically_normal().string();
    if (!text.empty() && text.back() != '/') text += '/';
    return text;
}
}  // namespace

bool CheckDataVersion(const std::string& FileName, int32_t FileMode, int32_t VersionPosition,
                      const WindowCloser& FrmShow) {
    if (FileMode != 1 && FileMode != 3) {
        ClsKalder::KalderErrorHandling(plat::kErrBadFileMode, plat::vbErrorDescription(plat::kErrBadFileMode));
        return true;
    }
    // Display mode 0 means a missing file is refused without setting the exit state or calling
    // FrmShow.
    if (OpenDataFile(FileName, FileMode, 1, 0, FrmShow) != 0) return true;
    if (ReadVersionMarker(FileName, FileMode, VersionPosition) == kVersionMarker) return false;

    // Without its marker a file is older only when its older layout reads whole;
    // otherwise it is damaged and nobody is asked to convert it.
    const int32_t kind = ConversionKindOf(FileName);
    const std::string base = FileName.size() >= 4 ? FileName.substr(0, FileName.size() - 4) : std::string();
    // An empty optional from the check means the older layout read completely and the user may be
    // asked. With no check installed, or for an unknown extension, the question comes without this
    // test.
    if (kind >= 0 && oldLayoutCheck()) {
        if (const std::optional<plat::VbError> problem = oldLayoutCheck()(kind, base, FileName)) {
            // The problem may lie in another file of the same project, so its own path is
            // preferred and the checked one is the fallback.
            DamagedFile = problem->path().empty() ? FileName : problem->path();
            ClsKalder::KalderErrorHandling(*problem);
            return true;
        }
    }

    if (ClsKalder::DefaultPointerHook) ClsKalder::DefaultPointerHook();
    const std::string prompt = "'" + base + "'" + "\r\r" + "هذا المشروع تم تعريفه من خلال إصدار سابق لVORNA" +
                               "\r\n" + "سيتم تحويل ملفات المشروع إلى هذا الإصدار في مكانها، " +
                               "ويُحتفظ بكل ملف أصلي باسمه مضافاً إليه \".bak\" في المجلد '" +
                               projectFolder(FileName) + "'." + "\r\n" + " هل تريد استكمال تحميل المشروع؟";
    const int style = plat::vbOKCancel | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
    if (plat::msgBox(prompt, style, std::string("VORNA-") + "إصدار 9") != plat::vbOK) return true;

    if (kind < 0) return true;  // no conversion exists for this kind of file
    // Both globals are set before the converter runs, so it can read them. Its argument refers to
    // ProjectPathBase itself: assigning to that global during the conversion would change the base
    // under a converter that takes it by reference.
    ProjectPathBase = base;
    DataVersionFileKind = kind;
    const DataVersionConverter& convert = converters()[kind];
    if (!convert) {
        ClsKalder::KalderErrorHandling(plat::kErrInvalidCall,
                                       "تحويل هذا الملف الأقدم غير متاح: '" + FileName + "'");
        return true;
    }
    bool converted = false;
    plat::interaction().beginWait(std::string("VORNA-") + "إصدار 9", {}, 0);
    try {
        converted = convert(ProjectPathBase);
    } catch (...) {
        // The wait is ended before the error is reported, so each beginWait has its endWait on the
        // failing path as well as on the normal one.
        plat::interaction().endWait();
        HandleError();
        return true;
    }
    plat::interaction().endWait();
    // The file counts as converted only when it now carries the marker.
    return !converted || ReadVersionMarker(FileName, FileMode, VersionPosition) != kVersionMarker;
}

// Reads the file up to twice. Content not flagged as old is returned at once; flagged content is
// only used to locate the marker record, and the file is read afresh after the conversion.
std::optional<kalfiles::BoringFileContent> ReadBoringFileOfThisVersion(const std::string& FileName,
                                                                        const WindowCloser& FrmShow) {
    kalfiles::BoringFileContent content = kalfiles::readBoringFile(FileName);
    if (!content.ConvertedFromOldVersion) return content;
    const int64_t markerRecord = kalfiles::boringFileRecordCount(content.Data);
    // The limit is tested first because the record number is narrowed to 32 bits for the call; the
    // short circuit keeps an excessive count from reaching the cast.
    if (markerRecord > kalfiles::kBoringRecordLimit ||
        CheckDataVersion(FileName, 3, static_cast<int32_t>(markerRecord), FrmShow))
        return std::nullopt;
    content = kalfiles::readBoringFile(FileName);
    if (content.ConvertedFromOldVersion) return std::nullopt;
    return content;
}

// Goes straight to the header without the version check, so it never asks the user to convert. A
// caller can't tell a failure from a header whose state is 0.
int32_t ReadCompressState(const std::string& FileName) {
    try {
        if (OpenDataFile(FileName, 1, 1, 0, {}) != 0) return 0;
        return kalfiles::readMethodHeader(FileName).compressState;
    } catch (...) {
        return 0;
    }
}

}  // namespace BasDataVersion

bool ClsDataVersion::IsOldVersionProblem(const std::string& pathname, FileOpenMode FileMode, int32_t VersionPosition,
                                         const WindowCloser& FrmShow) {
    return BasDataVersion::CheckDataVersion(pathname, enumValue(FileMode), VersionPosition, FrmShow);
}

bool ClsDataVersion::IsOldVersionProblem(const std::string& pathname, int32_t FileMode, int32_t VersionPosition,
                                         const WindowCloser& FrmShow) {
    return BasDataVersion::CheckDataVersion(pathname, FileMode, VersionPosition, FrmShow);
}
