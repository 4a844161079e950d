#pragma once
// Export of a recorded picture: WMF file or clipboard, temporary file names.
#include <cstdint>
#include <functional>
#include <string>

class QWidget;

class InstanGraphic {
public:
    // Puts the WMF file's picture on the clipboard, then tells the user;
    // MsgTitle becomes "نسخ". A file that cannot be read puts nothing there.
    void SetMetaToClp(std::string& szFileName, int32_t WmfSize_cx, int32_t WmfSize_cy, std::string& MsgTitle);
    // A new empty file with the prefix in the temporary folder (wUnique 0),
    // or the name prefix + hex(wUnique) + ".TMP" there without creating it.
    bool GetTempFilename(const std::string& lpPrefixString, int16_t wUnique, std::string& lpTempFilename);
    // The path itself (no short names here); VbError 53 when it does not exist.
    std::string GetShortPathName(const std::string& strLongPath);

    // Save dialog of the export: proposes CompleteFileName in UserDir and
    // returns true when cancelled, else false with the chosen path in
    // CompleteFileName. The dialog services install theirs; without one a
    // plain file dialog is used.
    static inline std::function<bool(QWidget* owner, std::string& CompleteFileName, const std::string& UserDir,
                                     const std::string& UserProda)>
        SaveFileHook;
};

// Writes the recorded metafile, seen through the window extents and origin
// it was recorded with, into a WMF file chosen in the save dialog (TempFile
// proposes it) or, with TempFile empty, onto the clipboard. TargetDevice_hDC
// receives the export's recording context (closed before the call returns).
// MetaFile_hDC stays the caller's. Failures are reported, never thrown.
void CopyWMFile(const std::string& TempFile, int32_t& TargetDevice_hDC, int32_t lViewsizeCx, int32_t lViewsizeCy,
                int32_t lVieworgX, int32_t lVieworgY, int32_t MetaFile_hDC, QWidget* ObjGraphic);
