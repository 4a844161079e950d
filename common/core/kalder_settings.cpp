// Per-user registry values and the settings files "STEU", "Units", "Firma".
#include <algorithm>
#include <cctype>
#include <map>

#include "common/core/cls_kalder.h"
#include "platform/core/paths.h"
#include "platform/core/settings_store.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"

namespace {

const char* const kDataFolderText = "مجلد المعطيات";
constexpr size_t kFirmaLineLimit = 100;

std::string lowerAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Stored text of a Boolean default: -1 / 0.
std::string booleanText(bool v) { return v ? "-1" : "0"; }

bool textToBoolean(const std::string& text) {
    const std::string t = lowerAscii(trimmed(text));
    if (t == "true" || t == "wahr") return true;
    if (t == "false" || t == "falsch") return false;
    const auto n = BasGlobal::ParseLocaleNumber(t, ClsKalder::DecimalSystem() == SystemType::SystemComma ? ',' : '.');
    if (!n) throw plat::VbError(plat::kErrTypeMismatch, "القيمة المحفوظة ليست قيمة منطقية");
    return *n != 0.0;
}

std::string arabicLength(const std::string& s) {
    static const std::map<std::string, std::string> table = {
        {"[m]", "[م]"},     {"[ft]", "[قدم]"}, {"[in]", "[بوصة]"},
        {"[cm]", "[سم]"},   {"[mm]", "[مم]"},  {"[yd]", "[ياردة]"},
    };
    const auto it = table.find(s);
    return it == table.end() ? s : it->second;
}

std::string arabicForce(const std::string& s) {
    static const std::map<std::string, std::string> table = {
        {"[kN]", "[كن]"},     {"[N]", "[نيوتن]"}, {"[kgf]", "[ث كجم]"},
        {"[kip]", "[ك رطل]"}, {"[lbf]", "[رطل]"}, {"[tonf]", "[ث طن]"},
        {"[kg]", "[كجم]"},    {"[ton]", "[طن]"},  {"[MN]", "[ميجن]"},
    };
    const auto it = table.find(s);
    return it == table.end() ? s : it->second;
}

std::string arabicTemperature(const std::string& s) {
    if (s == "[°K]") return "[K]";
    return s;
}

std::string firstChars(const std::string& s, size_t n) { return BasGlobal::FirstChars(s, n); }

}  // namespace

// ---------------------------------------------------------------------------
// Registry store

void BasGlobal::SaveRegistrySetting(const std::string& AppName, const std::string& StrSection,
                                    const std::string& StrKey, const KalderVariant& VarSetting) {
    const std::string text =
        isBoolean(VarSetting) ? booleanText(std::get<bool>(VarSetting)) : VariantText(VarSetting);
    plat::settingsStore().save(AppName, StrSection, StrKey, text);
}

KalderVariant BasGlobal::ReadRegistrySetting(const std::string& AppName, const std::string& StrSection,
                                             const std::string& StrKey, const KalderVariant& VarSetting) {
    try {
        if (isBoolean(VarSetting)) {
            const auto stored = plat::settingsStore().get(AppName, StrSection, StrKey);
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
    const std::string path = plat::settingsFileForRead("STEU");
    Prod = path;
    auto defaults = [&] {
        DataDir = ProgrDir;
        CompressFlag = CompressFlagTypes::CompressIntermediateResults;
    };
    if (BasGlobal::FileMissing(path, true)) {
        defaults();
        return;
    }
    try {
        if (BasGlobal::OpenDataFile(path, FileOpenMode::InputMode)) {
            defaults();
            return;
        }
        plat::TextFileReader in(path);
        DataDir = in.lineInput();
        // A blank folder line would put project files wherever the process runs.
        if (DataDir.find_first_not_of(" \t") == std::string::npos) DataDir = ProgrDir;
        if (CompressFlag != CompressFlagTypes::CompressedNotUsedFlag)
            CompressFlag = static_cast<CompressFlagTypes>(in.inputLong());
    } catch (...) {
        KalderErrorHandling();
        defaults();
    }
}

void ClsKalder::DataDirectory(std::string& ProgrDir, std::string& DataDir) {
    CompressFlagTypes unused = CompressFlagTypes::CompressedNotUsedFlag;
    DataDirectory(ProgrDir, DataDir, unused);
}

// ---------------------------------------------------------------------------
// "Units"

KalderUnits ClsKalder::DefaultUnits() {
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

KalderUnits ClsKalder::ReadUnits() {
    const std::string path = plat::settingsFileForRead("Units");
    Prod = path;
    if (BasGlobal::FileMissing(path, true)) return DefaultUnits();
    try {
        if (BasGlobal::OpenDataFile(path, FileOpenMode::InputMode)) return DefaultUnits();
        plat::TextFileReader in(path);
        KalderUnits u;
        u.Unit_Length1Symb = in.inputString();
        u.Unit_Length1Factor = in.inputDouble();
        u.Unit_Length2Symb = in.inputString();
        u.Unit_Length2Factor = in.inputDouble();
        u.Unit_Force1Symb = in.inputString();
        u.Unit_Force1Factor = in.inputDouble();
        u.Unit_Force2Symb = in.inputString();
        u.Unit_Force2Factor = in.inputDouble();
        u.Unit_TemperatureSymb = in.inputString();
        u.Unit_Length1Symb = arabicLength(u.Unit_Length1Symb);
        u.Unit_Length2Symb = arabicLength(u.Unit_Length2Symb);
        u.Unit_Force1Symb = arabicForce(u.Unit_Force1Symb);
        u.Unit_Force2Symb = arabicForce(u.Unit_Force2Symb);
        u.Unit_TemperatureSymb = arabicTemperature(u.Unit_TemperatureSymb);
        return u;
    } catch (...) {
        KalderErrorHandling();
        return DefaultUnits();
    }
}

void ClsKalder::ReadUnits(std::string& Unit_Length1Symb, double& Unit_Length1Factor,
                          std::string& Unit_Length2Symb, double& Unit_Length2Factor,
                          std::string& Unit_Force1Symb, double& Unit_Force1Factor,
                          std::string& Unit_Force2Symb, double& Unit_Force2Factor,
                          std::string& Unit_TemperatureSymb) {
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

// Reads the two name lines; false when the file is missing (reported).
bool readFirmaLines(std::string& Firma1, std::string& Firma2) {
    const std::string path = plat::settingsFileForRead("Firma");
    ClsKalder::Prod = path;
    try {
        if (BasGlobal::OpenDataFile(path, FileOpenMode::InputMode)) return false;
        plat::TextFileReader in(path);
        Firma1 = in.lineInput();
        Firma2 = in.lineInput();
        return true;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return false;
    }
}

}  // namespace

void ClsKalder::ReadFirma(std::string& Firma1, std::string& Firma2) { readFirmaLines(Firma1, Firma2); }

bool ClsKalder::ShowFirma(std::string& Firma1, std::string& Firma2) {
    chooseControl = false;
    readFirmaLines(Firma1, Firma2);
    if (!FirmaDialogHook) {
        ReportMissingHook("ShowFirma");
        return true;
    }
    try {
        std::string line1 = firstChars(Firma1, kFirmaLineLimit);
        std::string line2 = firstChars(Firma2, kFirmaLineLimit);
        if (!FirmaDialogHook(line1, line2)) {
            chooseControl = false;
            return true;
        }
        chooseControl = true;
        line1 = firstChars(line1, kFirmaLineLimit);
        line2 = firstChars(line2, kFirmaLineLimit);
        const std::string path = plat::settingsFileForWrite("Firma");
        Prod = path;
        BasGlobal::OpenDataFile(path, FileOpenMode::OutputMode);
        plat::TextFileWriter out(path);
        out.printLine(line1);
        out.printLine(line2);
        out.printLine(std::string(68, '-'));
        out.commit();
        Firma1 = line1;
        Firma2 = line2;
        return false;
    } catch (...) {
        KalderErrorHandling();
        return true;
    }
}

std::string ClsKalder::SelectedDirctory(const std::string& DataDir) {
    if (!FolderPickerHook) {
        ReportMissingHook("SelectedDirctory");
        return DataDir;
    }
    try {
        const auto chosen = FolderPickerHook(DataDir);
        if (!chosen) return DataDir;
        std::string folder = *chosen;
        const size_t nul = folder.find('\0');
        if (nul != std::string::npos) folder.resize(nul);
        return folder;
    } catch (...) {
        KalderErrorHandling();
        return DataDir;
    }
}
