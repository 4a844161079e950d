// Per-user registry values, and the services members of the settings files
// "STEU", "Units", "Firma" over their codecs (settings_files.h).
#include <algorithm>
#include <cctype>

#include "common/core/cls_kalder.h"
#include "common/core/settings_files.h"
#include "platform/core/paths.h"
#include "platform/core/settings_store.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"

namespace {

const char* const kDataFolderText = "مجلد المعطيات";
// Both name lines are cut to the limit of the office name's codec, before the dialog and again
// after it.
constexpr size_t kFirmaLineLimit = kalder::kOfficeLineLimit;

std::string lowerAscii(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, and bytes from 0x80 up are negative where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Strips spaces and tabs at both ends and no other characters: " -1" followed by a tab gives a =
// 1, b = 2 and so "-1". Text of blanks alone gives an empty string.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Stored text of a Boolean default: -1 / 0.
std::string booleanText(bool v) { return v ? "-1" : "0"; }

// Reads a stored Boolean: first the English and German words in any letter case, then a number,
// where anything but zero is true. So "-1" and "Wahr" give true and "0" gives false. Other text
// throws a type mismatch, which ReadRegistrySetting turns into the caller's default.
bool textToBoolean(const std::string& text) {
    const std::string t = lowerAscii(trimmed(text));
    if (t == "true" || t == "wahr") return true;
    if (t == "false" || t == "falsch") return false;
    // The decimal mark follows the current decimal system, so the same stored text can be read
    // differently after that setting changes.
    const auto n = BasGlobal::ParseLocaleNumber(t, ClsKalder::DecimalSystem() == SystemType::SystemComma ? ',' : '.');
    if (!n) throw plat::VbError(plat::kErrTypeMismatch, "القيمة المحفوظة ليست قيمة منطقية");
    return *n != 0.0;
}

std::string firstChars(const std::string& s, size_t n) { return BasGlobal::FirstChars(s, n); }

}  // namespace

// ---------------------------------------------------------------------------
// Registry store

void BasGlobal::SaveRegistrySetting(const std::string& AppName, const std::string& StrSection,
                                    const std::string& StrKey, const KalderVariant& VarSetting) {
    // Booleans are written as -1 or 0 instead of through VariantText, which is the numeric form
    // textToBoolean reads back.
    const std::string text =
        isBoolean(VarSetting) ? booleanText(std::get<bool>(VarSetting)) : VariantText(VarSetting);
    plat::settingsStore().save(AppName, StrSection, StrKey, text);
}

// The type of the default decides the type of the result. A bool default gives a bool; any other
// default gives text, so an int32_t default comes back as a string even when nothing is stored.
// After an exception the default itself is returned in its own type, so callers with numeric
// defaults must expect both forms.
KalderVariant BasGlobal::ReadRegistrySetting(const std::string& AppName, const std::string& StrSection,
                                             const std::string& StrKey, const KalderVariant& VarSetting) {
    try {
        if (isBoolean(VarSetting)) {
            const auto stored = plat::settingsStore().get(AppName, StrSection, StrKey);
            // A value that is not stored takes the same way as a stored one: the default true
            // becomes "-1" and is read back as true.
            return textToBoolean(stored ? *stored : booleanText(std::get<bool>(VarSetting)));
        }
        const std::string fallback = VariantText(VarSetting);
        const auto stored = plat::settingsStore().get(AppName, StrSection, StrKey);
        return stored ? *stored : fallback;
    } catch (...) {
        return VarSetting;
    }
}

void ClsKalder::SavePrivateSetting(const std::string& AppName, const std::string& StrSection,
                                   const std::string& StrKey, const KalderVariant& VarSetting) {
    BasGlobal::SaveRegistrySetting(AppName, StrSection, StrKey, VarSetting);
}

KalderVariant ClsKalder::GetPrivateSetting(const std::string& AppName, const std::string& StrSection,
                                           const std::string& StrKey, const KalderVariant& VarSetting) {
    return BasGlobal::ReadRegistrySetting(AppName, StrSection, StrKey, VarSetting);
}

// The string default selects the text branch of ReadRegistrySetting, so the variant holds a
// string. The test with get_if keeps the function from throwing should another type arrive.
std::string ClsKalder::GetPrivateSettingText(const std::string& AppName, const std::string& StrSection,
                                             const std::string& StrKey, const std::string& defaultText) {
    const KalderVariant v = GetPrivateSetting(AppName, StrSection, StrKey, defaultText);
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : defaultText;
}

// ---------------------------------------------------------------------------
// "STEU": data folder and compress flag

void ClsKalder::DataDirectory(std::string& ProgrDir, std::string& DataDir, CompressFlagTypes& CompressFlag) {
    ProgrDir = plat::executableFolder();
    TextInf = kDataFolderText;
    // Whether the file is missing is asked separately, because the loaded settings hold just
    // folder and flag and do not tell defaults from file content. CompressFlag is input as well as
    // output: its incoming value decides below whether it is overwritten.
    const bool missing = BasGlobal::FileMissing(kalder::settingsPathForRead("STEU"), true);
    const kalder::DataFolderSettings s = kalder::loadDataFolder();
    DataDir = s.DataDir;
    // The caller that does not want the flag keeps -1 unless there is no file.
    if (CompressFlag != CompressFlagTypes::CompressedNotUsedFlag || missing)
        CompressFlag = static_cast<CompressFlagTypes>(s.CompressFlag);
}

void ClsKalder::DataDirectory(std::string& ProgrDir, std::string& DataDir) {
    // The flag is overwritten when the file is missing, so a local variable takes it and the
    // caller of this overload sees nothing of it.
    CompressFlagTypes unused = CompressFlagTypes::CompressedNotUsedFlag;
    DataDirectory(ProgrDir, DataDir, unused);
}

// ---------------------------------------------------------------------------
// "Units"

KalderUnits ClsKalder::DefaultUnits() {
    // The symbols are the shown forms, not those of the file; encodeUnits translates them back
    // when it writes. The factors are positive, as decodeUnits demands of the file.
    KalderUnits u;
    u.Unit_Length1Symb = "[م]";
    u.Unit_Length1Factor = 1;
    u.Unit_Length2Symb = "[سم]";
    u.Unit_Length2Factor = 1;
    u.Unit_Force1Symb = "[كن]";
    u.Unit_Force1Factor = 1;
    u.Unit_Force2Symb = "[كن]";
    u.Unit_Force2Factor = 1000;
    u.Unit_TemperatureSymb = "[°C]";
    return u;
}

KalderUnits ClsKalder::ReadUnits() { return kalder::loadUnits(); }

void ClsKalder::ReadUnits(std::string& Unit_Length1Symb, double& Unit_Length1Factor,
                          std::string& Unit_Length2Symb, double& Unit_Length2Factor,
                          std::string& Unit_Force1Symb, double& Unit_Force1Factor,
                          std::string& Unit_Force2Symb, double& Unit_Force2Factor,
                          std::string& Unit_TemperatureSymb) {
    // One read fills all nine outputs, so symbols and factors belong to the same state of the
    // file.
    const KalderUnits u = ReadUnits();
    Unit_Length1Symb = u.Unit_Length1Symb;
    Unit_Length1Factor = u.Unit_Length1Factor;
    Unit_Length2Symb = u.Unit_Length2Symb;
    Unit_Length2Factor = u.Unit_Length2Factor;
    Unit_Force1Symb = u.Unit_Force1Symb;
    Unit_Force1Factor = u.Unit_Force1Factor;
    Unit_Force2Symb = u.Unit_Force2Symb;
    Unit_Force2Factor = u.Unit_Force2Factor;
    Unit_TemperatureSymb = u.Unit_TemperatureSymb;
}

// ---------------------------------------------------------------------------
// "Firma": the office name

namespace {

// Reads the two name lines: a missing file is named in a warning and keeps
// the lines; a short or damaged one is reported and gives empty lines.
void readFirmaLines(std::string& Firma1, std::string& Firma2) {
    const std::string path = kalder::settingsPathForRead("Firma");
    // Prod is shared and names the file in hand; messages such as the one in loadNumberFormats
    // quote it.
    ClsKalder::Prod = path;
    BasGlobal::DescribeFileKind(path);
    // Returning before the load is what keeps the caller's lines when there is no file.
    if (BasGlobal::FileMissing(path, false)) return;
    const kalder::OfficeName o = kalder::loadOfficeName();
    Firma1 = o.Firma1;
    Firma2 = o.Firma2;
}

}  // namespace

void ClsKalder::ReadFirma(std::string& Firma1, std::string& Firma2) { readFirmaLines(Firma1, Firma2); }

// Returns false after the names were saved and true in every other case: no hook, dialog
// cancelled, or an exception, which is reported here and not passed on. The caller's strings take
// the lines of the file before the dialog opens, so they can change even when the user cancels.
bool ClsKalder::ShowFirma(std::string& Firma1, std::string& Firma2) {
    chooseControl = false;
    readFirmaLines(Firma1, Firma2);
    if (!FirmaDialogHook) {
        ReportMissingHook("ShowFirma");
        return true;
    }
    try {
        // The dialog works on copies, so a cancelled edit does not reach Firma1 and Firma2.
        std::string line1 = firstChars(Firma1, kFirmaLineLimit);
        std::string line2 = firstChars(Firma2, kFirmaLineLimit);
        if (!FirmaDialogHook(line1, line2)) {
            chooseControl = false;
            return true;
        }
        chooseControl = true;
        // Cut again, since the limit on the text going in does not bound the text coming back.
        line1 = firstChars(line1, kFirmaLineLimit);
        line2 = firstChars(line2, kFirmaLineLimit);
        // Saving comes before the assignment: if it throws, the caller keeps the lines read from
        // the file, not the unsaved ones.
        kalder::saveOfficeName({line1, line2});
        Firma1 = line1;
        Firma2 = line2;
        return false;
    } catch (...) {
        KalderErrorHandling();
        return true;
    }
}

// Returns the folder picked, or DataDir unchanged when the hook is missing, nothing was picked or
// the picker threw, so the caller can assign the result without a test.
std::string ClsKalder::SelectedDirctory(const std::string& DataDir) {
    if (!FolderPickerHook) {
        ReportMissingHook("SelectedDirctory");
        return DataDir;
    }
    try {
        const auto chosen = FolderPickerHook(DataDir);
        if (!chosen) return DataDir;
        std::string folder = *chosen;
        // The text ends at the first NUL character: with the NUL at index 4 the first four
        // characters remain. A std::string would otherwise carry the rest along into later paths.
        const size_t nul = folder.find('\0');
        if (nul != std::string::npos) folder.resize(nul);
        return folder;
    } catch (...) {
        KalderErrorHandling();
        return DataDir;
    }
}
