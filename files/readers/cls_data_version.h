#pragma once
// Version check of project data files and the shared file opener and error
// handler of the file manager.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/vb_error.h"

#include "analysis/services/vorna_class.h"
#include "common/core/kalder_enums.h"
#include "files/boring/boring_file.h"

// A converter of one conversion kind: converts the project files of the base
// path (the checked path without its extension); true when the conversion ran
// to its end, false when it failed or was cancelled.
using DataVersionConverter = std::function<bool(const std::string& ProjectPathBase)>;

class ClsDataVersion {
public:
    // False when the file is of version 9, or was older and has been converted;
    // true when the file is missing, cannot be checked, the user declined the
    // conversion, or the conversion is not available or did not succeed.
    static bool IsOldVersionProblem(const std::string& pathname, FileOpenMode FileMode, int32_t VersionPosition,
                                    const WindowCloser& FrmShow = {});
    static bool IsOldVersionProblem(const std::string& pathname, int32_t FileMode, int32_t VersionPosition,
                                    const WindowCloser& FrmShow = {});
};

namespace BasDataVersion {

// Conversion kinds by extension: ".po1" 0, ".pl2" 1, ".gl1" 2, ".p21" 3,
// ".p31" 4, ".p35" 5, ".pc1" 6, ".bau" 7.
enum ConversionKind : int32_t {
    ConvertProject = 0, ConvertOldNet = 1, ConvertGirders = 2, ConvertSlabProperties = 3,
    ConvertSupports = 4, ConvertSpringSupports = 5, ConvertSlabLoads = 6, ConvertSoil = 7,
    kConversionKindCount
};

inline int32_t DataVersionFileKind = 0;
inline std::string ProjectPathBase;

// -1 when the path ends in none of the eight extensions.
int32_t ConversionKindOf(const std::string& pathname);

// The converter slot of a kind; an empty function clears it.
void SetConverter(int32_t kind, DataVersionConverter converter);

// Reads the older files a conversion of kind would convert and says why the
// checked file (which lacks the marker) is not a complete older one.
using OldLayoutCheck =
    std::function<std::optional<plat::VbError>(int32_t kind, const std::string& base, const std::string& checked)>;
void SetOldLayoutCheck(OldLayoutCheck check);

// The last file the version check found damaged (neither of this version nor
// a complete older one); empty when none. A batch run ends on it.
inline std::string DamagedFile;

// Checks what opening needs (the file kind for the texts, the file's presence
// for modes 1 and 3, the reading text); 0 when the file may be opened, -1 when
// it is missing (a DisplyNameMode above 0 then also sets the exit state and
// closes FrmShow).
int32_t OpenDataFile(const std::string& FileName, int32_t Mode, int32_t FileNumber, int32_t DisplyNameMode,
                     const WindowCloser& FrmShow);

// Reports the exception being handled (call inside a catch block).
void HandleError();

// The version marker: the first line of a text file without its line end
// (mode 1) or the string record at VersionPosition (mode 3); empty when unreadable.
std::string ReadVersionMarker(const std::string& FileName, int32_t FileMode, int32_t VersionPosition);

bool CheckDataVersion(const std::string& FileName, int32_t FileMode, int32_t VersionPosition,
                      const WindowCloser& FrmShow);

// Reads a ".BAU" of this version. One without its marker that reads as an older
// file goes through the version check and its conversion like every other data
// file; nullopt when that check refuses it or the conversion did not take.
// Throws what readBoringFile throws.
std::optional<kalfiles::BoringFileContent> ReadBoringFileOfThisVersion(const std::string& FileName,
                                                                        const WindowCloser& FrmShow = {});

// The compression state of a ".PO1" (CompressFlagTypes bits); 0 on any failure.
int32_t ReadCompressState(const std::string& FileName);

}  // namespace BasDataVersion
