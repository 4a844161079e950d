#pragma once
// Zip archive writer: options, archive name and file specifications; Zip() writes
// (or updates) the archive with deflated entries.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kalfiles {

// Results of Zip() and Delete(), in the numbering of the zip library interface.
enum ZipResult : int32_t {
    ZipOk = 0,
    ZipFormatError = 3,   // the existing archive is damaged
    ZipAborted = 9,       // cancelled by the Cancel event
    ZipNothingToDo = 12,  // no file matched the specifications
    ZipWriteError = 14,
    ZipCreateError = 15,  // archive cannot be created or opened
    ZipBadParameters = 16,
    ZipOpenError = 18,  // a file to add cannot be read
};

class cZip {
public:
    cZip();

    std::string ZipFile;
    // Folder that relative specifications are taken from (the current folder is
    // never changed).
    std::string BasePath;

    bool Encrypt() const { return field(20) != 0; }
    void Encrypt(bool v) { setFlag(20, v); }
    bool AddComment() const { return field(100) != 0; }
    void AddComment(bool v) { setFlag(100, v); }
    bool IncludeSystemAndHiddenFiles() const { return field(24) != 0; }
    void IncludeSystemAndHiddenFiles(bool v) { setFlag(24, v); }
    bool StoreVolumeLabel() const { return field(28) != 0; }
    void StoreVolumeLabel(bool v) { setFlag(28, v); }
    bool StoreDirectories() const { return field(36) == 0; }
    void StoreDirectories(bool v) { setFlag(36, !v); }
    bool StoreFolderNames() const { return field(64) == 0; }
    void StoreFolderNames(bool v) { setFlag(64, !v); }
    bool RecurseSubDirs() const { return field(116) != 0; }
    void RecurseSubDirs(bool v) { options_[116 / 4] = v ? 2 : 0; }
    bool UpdateOnlyIfNewer() const { return field(84) != 0; }
    void UpdateOnlyIfNewer(bool v) { setFlag(84, v); }
    bool FreshenFiles() const { return field(88) != 0; }
    void FreshenFiles(bool v) { setFlag(88, v); }
    int32_t MessageLevel() const;
    void MessageLevel(int32_t level);  // 0 verbose, 1 quiet, 2 neither; others ignored
    bool ConvertCRLFToLF() const { return field(56) != 0; }
    void ConvertCRLFToLF(bool v) { setFlag(56, v); }
    bool ConvertLFToCRLF() const { return field(60) != 0; }
    void ConvertLFToCRLF(bool v) { setFlag(60, v); }
    bool AllowAppend() const { return field(68) != 0; }
    void AllowAppend(bool v) { setFlag(68, v); }

    // The 32 four-byte fields of the options record, by byte offset.
    int32_t OptionField(int offset) const { return field(offset); }

    void ClearFileSpecs() { specs_.clear(); }
    int32_t AddFileSpec(const std::string& sSpec) {
        specs_.push_back(sSpec);
        return 0;
    }
    int32_t FileSpecCount() const { return static_cast<int32_t>(specs_.size()); }
    std::string FileSpec(int32_t nIndex) const;  // 1-based; outside: VbError 9

    // Adds every file that the specifications name (wildcards * and ? in the file
    // name, matched without regard to case) under its bare file name, replacing an
    // entry of the same name; the archive is written only when all went well.
    void Zip();
    bool Success() const { return lastResult_ == ZipOk; }
    int32_t LastResult() const { return lastResult_; }
    // Deletes the entries that the specifications name from the archive.
    void Delete();

    // Events. Cancel is raised before each file; setting bCancel stops the operation.
    std::function<void(const std::string& sMsg, bool& bCancel)> OnCancel;
    std::function<void(int32_t lCount, const std::string& sMsg)> OnProgress;
    std::function<void(std::string& sComment, bool& bCancel)> OnCommentRequest;
    // With Encrypt: the password, asked once and then to confirm (bConfirm True);
    // an empty answer, a cancel or a confirmation that differs ends Zip with
    // ZipAborted. The entries are encrypted with AES-256 (the zip library of this
    // system writes no traditional encryption).
    std::function<void(std::string& sPassword, int32_t lMaxPasswordLength, bool bConfirm, bool& bCancel)>
        OnPasswordRequest;

    // The most file specifications one Zip passes; one more is VbError 9.
    static constexpr int32_t kMaxFileSpecs = 1022;

private:
    int32_t field(int offset) const { return options_[offset / 4]; }
    void setFlag(int offset, bool v) { options_[offset / 4] = v ? 1 : 0; }
    int32_t run(bool deleteEntries);

    std::array<int32_t, 32> options_{};
    std::vector<std::string> specs_;
    int32_t lastResult_ = 0;
};

// Case-insensitive match of a file name against a pattern with * and ?.
bool matchFileNamePattern(const std::string& pattern, const std::string& name);

}  // namespace kalfiles
