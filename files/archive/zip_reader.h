#pragma once
// Zip archive reader: lists an archive and extracts its entries as bare file names
// into one folder (stored and deflated entries).
#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace kalfiles {

// Results of Directory() and of the extraction, in the numbering of the unzip
// library interface.
enum UnzipResult : int32_t {
    UnzipOk = 0,
    UnzipFormatError = 3,     // damaged archive or entry (also a CRC error)
    UnzipUnsafeEntry = 4,     // an entry name that is not a bare file name
    UnzipNotFound = 9,        // no archive
    UnzipNoMatch = 11,        // a selected entry is not in the archive
    UnzipDiskError = 50,      // the target folder cannot be written
    UnzipAborted = 80,        // cancelled by the Cancel event
};

// Answers of the OverwritePrompt event.
enum UnzipReplace : int32_t {
    ReplaceNo = 100, ReplaceText = 101, ReplaceYes = 102, ReplaceAll = 103, ReplaceNone = 104
};

struct UnzipDirEntry {
    std::string Filename;       // without folder
    std::string FileDirectory;  // folder part with "\" separators, no trailing one
    int32_t FileSize = 0;       // compressed size
    int32_t FileCompressionRatio = 0;
    std::string FileCompressionMethod;
    std::time_t FileDate = 0;
    int32_t FileCRC = 0;
    bool FileEncrypted = false;
    bool FileSelected = true;
};

class cUnzip {
public:
    bool ExtractOnlyNewer() const { return field(0) != 0; }
    void ExtractOnlyNewer(bool v) { setFlag(0, v); }
    bool SpaceToUnderScore() const { return field(4) != 0; }
    void SpaceToUnderScore(bool v) { setFlag(4, v); }
    bool PromptToOverwrite() const { return field(8) != 0; }
    void PromptToOverwrite(bool v) { setFlag(8, v); }
    int32_t MessageLevel() const { return field(12); }
    void MessageLevel(int32_t v) { options_[12 / 4] = v; }
    bool TestZip() const { return field(20) != 0; }
    void TestZip(bool v) { setFlag(20, v); }
    bool UseFolderNames() const { return field(36) != 0; }
    void UseFolderNames(bool v) { setFlag(36, v); }
    bool OverwriteExisting() const { return field(40) != 0; }
    void OverwriteExisting(bool v) { setFlag(40, v); }
    bool ConvertCRToCRLF() const { return field(44) != 0; }
    void ConvertCRToCRLF(bool v) { setFlag(44, v); }
    bool CaseSensitiveFileNames() const { return field(52) != 0; }
    void CaseSensitiveFileNames(bool v) { setFlag(52, v); }

    const std::string& ZipFile() const { return zipFile_; }
    void ZipFile(const std::string& path) {  // empties the listing
        zipFile_ = path;
        entries_.clear();
    }
    std::string UnzipFolder;

    // Appends the archive's file entries to the listing; the library result.
    int32_t Directory();
    int32_t FileCount() const { return static_cast<int32_t>(entries_.size()); }
    // 1-based; outside 1..FileCount: VbError 9.
    const UnzipDirEntry& Entry(int32_t lIndex) const;
    std::string Filename(int32_t i) const { return Entry(i).Filename; }
    std::string FileDirectory(int32_t i) const { return Entry(i).FileDirectory; }
    int32_t FileSize(int32_t i) const { return Entry(i).FileSize; }
    int32_t FilePackedSize(int32_t i) const {
        return static_cast<int32_t>(static_cast<int64_t>(Entry(i).FileSize) * Entry(i).FileCompressionRatio / 100);
    }
    bool FileSelected(int32_t i) const { return Entry(i).FileSelected; }
    void FileSelected(int32_t i, bool v);

    // Extracts the selected entries (all of them when every one is selected) into
    // UnzipFolder. Every entry must be a bare file name; otherwise nothing is
    // extracted. Entries are first written to temporary files and moved into place
    // only when all of them were read without error, so a damaged archive or a
    // cancel changes nothing in the folder. An existing file is kept unless
    // OverwriteExisting is set or the OverwritePrompt handler answers ReplaceYes /
    // ReplaceAll. Returns true when the result is not 0 (see LastResult()).
    bool Unzip();
    int32_t LastResult() const { return lastResult_; }
    // Include names of the last Unzip (empty: the whole archive).
    const std::vector<std::string>& IncludeNames() const { return include_; }

    static std::string EntryPath(const std::string& folder, const std::string& name);

    std::function<void(const std::string& sMsg, bool& bCancel)> OnCancel;
    std::function<void(const std::string& sFile, int32_t& eResponse)> OnOverwritePrompt;
    // An encrypted entry (traditional or AES): its password, asked once per
    // Unzip; an empty answer or a cancel ends it with UnzipAborted, a wrong
    // password with UnzipFormatError; nothing is extracted then.
    std::function<void(std::string& sPassword, bool& bCancel)> OnPasswordRequest;

    // The version of the zip library that reads the archives.
    static void GetVersion(int32_t& lMajor, int32_t& lMinor, int32_t& lRevision, double& dDate,
                           std::string& sExtraInfo);
    std::function<void(int32_t lCount, const std::string& sMsg)> OnProgress;

private:
    int32_t field(int offset) const { return options_[offset / 4]; }
    void setFlag(int offset, bool v) { options_[offset / 4] = v ? 1 : 0; }
    int32_t extract();

    std::array<int32_t, 15> options_{};
    std::string zipFile_;
    std::vector<UnzipDirEntry> entries_;
    std::vector<std::string> include_;
    int32_t lastResult_ = 0;
};

}  // namespace kalfiles
