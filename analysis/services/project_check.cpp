// Completeness check of a project's data files.
#include <optional>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/core/random_file.h"
#include "platform/core/text_file.h"

namespace {

// The checks ask for a flag equal to 1, so a flag left at this default requires no file.
constexpr int16_t kNotUsed = 2;

// Content of the .PO1 file that decides which other files a project needs. Flags absent from a
// shorter file keep their defaults.
struct MethodHeader {
    int16_t ISymtery = 0;
    int16_t MethodNo = 0;
    int16_t FlagExternalSlabs = kNotUsed;
    int16_t FlagTemperatureChange = kNotUsed;
    int16_t FlagAdditionalSetllement = kNotUsed;
    int16_t FlagConcreteDesign = kNotUsed;
    int16_t FlagSystemWithSprings = kNotUsed;
    int16_t FlagSupportsBoundaryConditions = kNotUsed;
    int16_t FlagSlabWithGirders = kNotUsed;
    int16_t FlagLimitDepth = kNotUsed;
    int16_t FlagNonlinearSoil = kNotUsed;
    int16_t FlagSoilDisplacements = kNotUsed;
    int16_t FlagSoilStresses = kNotUsed;
    int16_t FlagSoilStrains = kNotUsed;
    int16_t FlagPiledRaft = kNotUsed;
};

// Values are read by position, so the order of the reads is the file layout and must match it. The
// end-of-file tests sit between groups of values: a file ending after the first five still yields
// a usable header, with the remaining flags at kNotUsed.
MethodHeader readMethodHeader(const std::string& path) {
    plat::TextFileReader in(path);
    MethodHeader h;
    in.lineInput();  // version line
    h.ISymtery = in.inputInteger();
    h.MethodNo = in.inputInteger();
    h.FlagExternalSlabs = in.inputInteger();
    h.FlagTemperatureChange = in.inputInteger();
    h.FlagAdditionalSetllement = in.inputInteger();
    if (in.eof()) return h;
    h.FlagConcreteDesign = in.inputInteger();
    h.FlagSystemWithSprings = in.inputInteger();
    h.FlagSupportsBoundaryConditions = in.inputInteger();
    h.FlagSlabWithGirders = in.inputInteger();
    h.FlagLimitDepth = in.inputInteger();
    if (in.eof()) return h;
    h.FlagNonlinearSoil = in.inputInteger();
    if (in.eof()) return h;
    h.FlagSoilDisplacements = in.inputInteger();
    h.FlagSoilStresses = in.inputInteger();
    h.FlagSoilStrains = in.inputInteger();
    h.FlagPiledRaft = in.inputInteger();
    return h;
}

// Compares the raw number from the file, so a number without an enumerator simply matches no
// method.
bool isMethod(int16_t m, CalculationMethod c) { return m == enumValue(c); }

// Only these methods make checkMethodFiles look at the .P41 file and at the number of borings.
bool usesBoringZones(int16_t m) {
    using C = CalculationMethod;
    for (C c : {C::ModulusOfCompressibilty, C::GivenSubgrade, C::Tarsen1997, C::Ahrnes1984, C::RigidSlab,
                C::SubgradeFromModulusOfCompressibilty, C::FlexibleFoundation})
        if (isMethod(m, c)) return true;
    return false;
}

// Tests files that share one base path and differ by extension, and collects the descriptions of
// missing ones. It writes into the caller's string by reference, so that string must outlive the
// checker.
class Checker {
public:
    Checker(std::string base, std::string& list) : base_(std::move(base)), list_(list) {}

    bool present(const std::string& ext) const { return BasGlobal::PlainFileExists(base_ + ext); }

    // Lists the description when the required file is missing.
    void require(bool required, const std::string& ext, const std::string& description) {
        // A file that is not required leaves both the list and the shared ClsKalder texts
        // untouched.
        if (!required) return;
        // The shared description and path are set before the test, so they name the last file
        // dealt with, whether or not it exists.
        ClsKalder::TextInf = description;
        ClsKalder::Prod = base_ + ext;
        if (!present(ext)) list_ += description + "\r\n";
    }

    // Sets the shared description and path only; the caller tests for the file and decides whether
    // to list it.
    void name(const std::string& ext, const std::string& description) {
        ClsKalder::TextInf = description;
        ClsKalder::Prod = base_ + ext;
    }

    const std::string& base() const { return base_; }
    void add(const std::string& description) { list_ += description + "\r\n"; }

private:
    std::string base_;
    std::string& list_;
};

// Translates the method number and flags into required extensions. Plane frame and wall plate have
// their own extensions for supports, springs and loads; other methods share a third set.
void checkMethodFiles(Checker& c, const MethodHeader& h) {
    using C = CalculationMethod;
    const int16_t m = h.MethodNo;
    const bool frame = isMethod(m, C::MethodPlaneFrame);
    const bool wall = isMethod(m, C::MethodWallPlate);

    c.require(true, ".PL6", "معطيات الشبكة");
    // With the flag at 1, a plane frame needs .P61, a wall plate .P71 and any other method .P31;
    // with the flag at 2 none of them is needed.
    c.require(h.FlagSupportsBoundaryConditions == 1, frame ? ".P61" : wall ? ".P71" : ".P31",
              "معطيات الركائز/ الشروط الحدية");
    c.require(h.FlagSystemWithSprings == 1, frame ? ".P81" : wall ? ".P91" : ".P35", "ركائز يايات");
    c.require(h.FlagSlabWithGirders == 1, ".GL1", "معطيات عناصر الكمرات");
    c.require(h.FlagLimitDepth == 1, ".LDH", "معطيات العمق الفعال");
    // Displacements, stresses and strains share one file, so any one of the three flags requires
    // it, and it is listed once.
    c.require(h.FlagSoilDisplacements == 1 || h.FlagSoilStresses == 1 || h.FlagSoilStrains == 1, ".DSS",
              "معطيات الإزاحات/ الإجهادات/ الانفعالات في التربة");
    // Required unless the method is one of the four excluded, so a method number matching no
    // enumerator also asks for soil data.
    c.require(!isMethod(m, C::MethodSlabFloor) && !isMethod(m, C::MethodGridbeams) && !frame && !wall, ".BAU",
              "معطيات التربة");
    // Unlike the soil file above, this one is also required for a wall plate and a slab floor.
    c.require(!isMethod(m, C::MethodGridbeams) && !frame, ".P21", "خصائص البلاطة");
    c.require(h.FlagConcreteDesign == 1, ".P23", ClsKalder::ResolveString("|1تسليح"));

    if (usesBoringZones(m)) {
        const std::string zones = "معطيات مناطق الجسات";
        c.name(".P41", zones);
        const bool hasZones = c.present(".P41");
        if (c.present(".BAU")) {
            // Moves the shared description and path on to the soil file before it is opened, since
            // they still name .P41.
            c.name(".BAU", "معطيات التربة");
            int16_t borings = 0;
            {
                plat::RandomFile bau(c.base() + ".BAU", plat::RandomFile::Mode::Read);
                borings = bau.getInteger(4);
            }
            // Zones matter only with several borings: a count of 3 without .P41 lists them, a
            // count of 1 does not.
            if (borings > 1 && !hasZones) c.add(zones);
        } else {
            c.add(zones);
        }
    }

    // Loads are required whatever the flags say; only the extension depends on the method.
    c.require(true, frame ? ".PCF" : wall ? ".PCW" : ".PC1", "معطيات الأحمال");
    c.require(h.FlagPiledRaft == 1, ".PIL", "معطيات الخوازيق");
    c.require(h.FlagExternalSlabs == 1, ".PP1", "معطيات الأساسات المجاورة");
    c.require(h.FlagTemperatureChange == 1, ".PT1", "معطيات التغير في درجة الحرارة");
    c.require(h.FlagAdditionalSetllement == 1, ".PV1", "معطيات هبوط التربة الإضافي");
}

// Shows the list through the GUI hook or, with none installed, a message box. The answer is both
// returned and stored in ClsKalder::chooseControl.
bool showMissingData(const std::string& Proda, bool closing, const std::string& list) {
    ClsKalder::HelpText = std::string("من خلال هذه القائمة يتم عرض معطيات المشروع الغير موجودة.") +
                          " هذه المعطيات مطلوبة لإتمام الحسابات.";
    const std::string action = closing ? "إغلاق مشروع" : "فتح مشروع";
    ClsKalder::HelpTitle = action;
    // Reset first, so an exception from the dialog leaves no earlier confirmation behind.
    ClsKalder::chooseControl = false;
    if (VORNAClass::ProjectCheckDialogHook) {
        ProjectCheckRequest request{Proda, closing, list};
        const bool ok = VORNAClass::ProjectCheckDialogHook(request);
        ClsKalder::chooseControl = ok;
        return ok;
    }
    // Without a GUI: the list in a message box.
    const int style = (closing ? plat::vbOKCancel : plat::vbOKOnly) | plat::vbExclamation | plat::vbMsgBoxRight |
                      plat::vbMsgBoxRtlReading;
    // Cancel is offered only when closing a project; on opening, the box has just an OK button.
    const int answer =
        plat::msgBox("المعطيات التالية غير موجودة:\r" + list, style, action + " - [" + Proda + "]");
    ClsKalder::chooseControl = answer == plat::vbOK;
    return ClsKalder::chooseControl;
}

}  // namespace

// Gathers the missing files first and asks the user only if there are some. An exception while
// checking is reported and gives false without showing the list, which may then be partly filled.
bool VORNAClass::ShowProjectCheck(const std::string& DataDir, const std::string& Proda, bool BlnIgnorIdentFile,
                                  bool BlnCloseProject, std::string& TxtResidulaData, bool BlnSystemOfSlab) {
    if (HourglassPointerHook) HourglassPointerHook();
    // Emptied before the checks because an empty list is what counts as success below.
    TxtResidulaData.clear();
    Checker c(DataDir + Proda, TxtResidulaData);
    try {
        c.require(!BlnIgnorIdentFile, ".AUF", "توصيف المشروع");
        // For a system of slabs only the .AUF file is considered; with BlnIgnorIdentFile also set
        // nothing is tested and the result is true.
        if (!BlnSystemOfSlab) {
            const std::string methodText = BasGlobal::FileKindText(".po1");
            c.name(".PO1", methodText);
            if (!c.present(".PO1")) {
                // Without the method file nothing else can be judged; list it.
                c.add(methodText);
            } else {
                checkMethodFiles(c, readMethodHeader(c.base() + ".PO1"));
            }
        }
    } catch (...) {
        Global::HandleError();
        BasGlobal::DefaultMousePointer();
        return false;
    }
    // The pointer is restored before the dialog opens, so the user does not answer it under the
    // hourglass.
    BasGlobal::DefaultMousePointer();
    if (TxtResidulaData.empty()) return true;
    return showMissingData(Proda, BlnCloseProject, TxtResidulaData);
}
