#pragma once
// Converters of project files written before "Version 9". Each reads the old
// layout itself and writes the new files through today's codecs into staged
// copies; the originals are replaced only when every converter of a run has
// succeeded, so a failure or a cancel leaves the project as it was.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis/services/vorna_enums.h"
#include "common/core/kalder_enums.h"
#include "files/codecs/method_files.h"
#include "platform/core/vb_error.h"

namespace kalfiles::convert {

// Thrown by a poll of the wait window when the user cancelled.
struct ConversionCancelled {};

// New files written beside their targets under unique temporary names.
class StagedFiles {
public:
    StagedFiles() = default;
    // Scratch staging: temporary files in the system's temporary folder, never
    // committed (a check that reads the old files without touching the folder).
    explicit StagedFiles(bool scratch) : scratch_(scratch) {}
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();  // removes what was not committed
    // The temporary path that stands for target; with copyOriginal the target's
    // present bytes are copied into it first (random files rewritten in place).
    std::string stage(const std::string& target, bool copyOriginal = false);
    // Renames every staged file over its target, the method header last. With
    // keepOriginals each target is first copied to a free "<target>.bak" name;
    // the copies made are returned.
    std::vector<std::string> commit(bool keepOriginals = false);
    size_t size() const { return staged_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> staged_;  // target, temporary
    bool committed_ = false;
    bool scratch_ = false;
};

// The grid net of an old ".PL2".
struct OldNet {
    int32_t kind = 0;
    std::vector<float> dims;           // kinds 2..7: the dimensions in file order
    std::vector<SinglePoint> corners;  // kind 1
    int32_t nx = 0, ny = 0;
    std::vector<int16_t> gridPoint;  // (nx+3) x (ny+3), at(j, i)
    std::vector<int16_t> gridNode;   // (nx+2) x (ny+2)
    std::vector<float> xColumn, yRow;  // columns 1..nx+1, rows 1..ny+1 at index 0..
    std::vector<float> xNode, yNode;   // node k at index k (0 unused)
    int32_t ne = 0;

    int32_t nodeCount() const { return static_cast<int32_t>(xNode.size()) - 1; }
    int16_t point(int32_t j, int32_t i) const { return gridPoint[static_cast<size_t>(i) * (nx + 3) + j]; }
    int16_t node(int32_t j, int32_t i) const { return gridNode[static_cast<size_t>(i) * (nx + 2) + j]; }
    bool cellIsElement(int32_t j, int32_t i) const {
        return point(j, i) && point(j + 1, i) && point(j, i + 1) && point(j + 1, i + 1);
    }
    // Node of a grid point, checked against the grid (damaged file otherwise).
    int32_t gridNodeChecked(int32_t j, int32_t i, const std::string& path) const;
};

// One conversion run: the project's base path, the staged files, the old net
// (read once) and the notes shown when the run has ended.
class ConversionRun {
public:
    // A dry run reads every old file and stages into scratch files only; it
    // neither polls the wait window nor shows anything.
    explicit ConversionRun(std::string base, bool dryRun = false)
        : base_(std::move(base)), staged_(dryRun), dryRun_(dryRun) {}
    bool dryRun() const { return dryRun_; }
    const std::string& base() const { return base_; }
    // The existing file base + ext (found in any letter case), else base + ext.
    std::string pathOf(const std::string& ext) const;
    bool exists(const std::string& ext) const;
    StagedFiles& staged() { return staged_; }
    // Polls the wait window: one progress step; throws ConversionCancelled.
    void poll();
    void message(const std::string& text);
    // The old net, read from ".PL2" on first use.
    const OldNet& oldNet();
    bool oldNetLoaded() const { return net_.has_value(); }
    void note(const std::string& text);  // each text is kept once
    const std::vector<std::string>& notes() const { return notes_; }
    // Values of the converted method header (kind 0).
    MethodHeaderData header;

private:
    std::string base_;
    StagedFiles staged_;
    std::optional<OldNet> net_;
    std::vector<std::string> notes_;
    int progress_ = 0;
    bool dryRun_ = false;
};

OldNet readOldNet(const std::string& path, ConversionRun* run = nullptr);
// Side flags of a net: every side outer; a side shared by two elements is inner
// in the first and repeated in the second.
void classifyElementSides(std::vector<FElementType>& elements);
// Depth and width of the rectangle with moment of inertia I = b h^3 / 12 and
// torsion constant J = beta (long side) (short side)^3.
void equivalentRectangle(float inertia, float torsion, float& depth, float& width);

// The converters; each throws plat::VbError naming the old file when it is
// damaged, ConversionCancelled on a cancel.
void UpdateMethod(ConversionRun& run);
void UpdateFENet(ConversionRun& run);
void UpdateGirders(ConversionRun& run);
void UpdateSupports(ConversionRun& run);
void UpdateSprings(ConversionRun& run);
void UpdateSlabProperties(ConversionRun& run);
void UpdateLoads(ConversionRun& run);
void UpdateSoilData(ConversionRun& run);

// Runs the converters of a conversion kind and replaces the originals when all
// succeeded. False (nothing replaced) on a cancel; throws on a failure. The
// originals are kept as "<file>.bak" first and the notes say so.
bool RunConversion(int32_t kind, const std::string& base);

// Why the file checked for kind is not a complete older file of its project
// (it lacks the marker, so it is damaged): the error to report, naming the file
// at fault; nullopt when every old file of the conversion reads. Reads only.
std::optional<plat::VbError> OldLayoutProblem(int32_t kind, const std::string& base, const std::string& checked);

// Puts the converters into the version check's slots (idempotent).
void InstallConverters();

// What the version check of one data file found.
enum class DataFileCheck {
    Ready,      // of this version, or older and now converted
    NotUsable,  // missing, damaged, conversion declined or failed: the file is as it was
};

// The version check of a slab's spring supports file ".P35" with the
// converters installed: an older file is converted in place once the user
// agreed (the original is kept as "<file>.bak").
// Reports what it found; a file that is not Ready must be neither read as
// this version nor written over.
DataFileCheck CheckSpringSupportsFile(const std::string& path);

}  // namespace kalfiles::convert
