/*
 * Reads and writes the two text files that hold a project's calculation method with its option
 * flags and its list of slabs, and answers which method numbers exist and which features go with
 * them. Reader and writer of the header share three value checks, each returning a text for a bad
 * value and an empty string otherwise. deriveMethodFlags turns the wizard's choices into the flags
 * the header stores. systemSlabType gives the type words from which slabListSystemMethod picks the
 * system method stored in front of the slab names.
 */
#include "files/codecs/method_files.h"

#include <cctype>
#include <initializer_list>

#include "files/codecs/codec_io.h"
#include "platform/core/paths.h"

namespace kalfiles {

// The numbers run from 1 to 22 with a gap at 14, so a plain range test would let 14 through.
bool isValidCalculationMethod(int32_t m) { return (m >= 1 && m <= 13) || (m >= 15 && m <= 22); }

// Unknown numbers have to be turned away first: 14 or 23 is not in the list below and would
// otherwise count as offered.
bool antisymmetricCaseOffered(int32_t m) {
    if (!isValidCalculationMethod(m)) return false;
    for (int32_t no : {4, 7, 19, 8, 9, 13, 20})
        if (m == no) return false;
    return true;
}

namespace {

// What is wrong with the values of a header; empty when nothing is.
std::string symmetryProblem(int32_t ISymtery) {
    if (ISymtery >= 1 && ISymtery <= 6) return {};
    return "حالة التماثل " + std::to_string(ISymtery) + " ليست من 1 إلى 6";
}

std::string methodProblem(int32_t MethodNo) {
    if (isValidCalculationMethod(MethodNo)) return {};
    return "طريقة الحساب " + std::to_string(MethodNo) + " غير معروفة";
}

// i counts from 0 as in MethodFlag, the text counts from 1: a value of 3 at i = 4 is reported as
// option 5.
std::string flagProblem(int i, int32_t f) {
    if (f == 1 || f == 2) return {};
    return "اختيار الحساب " + std::to_string(i + 1) + " ليس 1 ولا 2";
}

void refuseDamaged(const std::string& path, const std::string& problem) {
    if (!problem.empty()) throwDamaged(path, problem);
}

}  // namespace

MethodHeaderData readMethodHeader(const std::string& path) {
    MethodHeaderData h;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        h.versionLine = in.lineInput();
        // A failed read is thrown again as a damaged file with the name of the value in front, so
        // the message tells which entry is at fault.
        auto value = [&](const std::string& what) -> int32_t {
            try {
                return in.inputLong();
            } catch (const plat::VbError& e) {
                throwDamaged(path, what + ": " + e.detail());
            }
        };
        h.ISymtery = value("حالة التماثل");
        refuseDamaged(path, symmetryProblem(h.ISymtery));
        h.MethodNo = value("طريقة الحساب");
        refuseDamaged(path, methodProblem(h.MethodNo));
        for (int i = 0; i < kMethodFlagCount; ++i) {
            // Flags 0 to 2 must be present; from flag 3 on, the end of the file just ends the loop
            // and the rest keep their initial 2. A file that stops after five flags leaves flags 5
            // to 12 at 2.
            if (i > FlagAdditionalSetllement && in.eof()) break;  // older, shorter header
            const int32_t f = value("اختيار الحساب " + std::to_string(i + 1));
            refuseDamaged(path, flagProblem(i, f));
            // The narrowing loses nothing, since flagProblem has let only 1 and 2 through.
            h.flags[i] = static_cast<int16_t>(f);
        }
        if (!in.eof()) {
            try {
                h.compressState = in.inputLong();
                // Set only after the read has succeeded: an unreadable line leaves it false, and
                // writeMethodHeader then leaves the line out.
                h.hasCompressState = true;
            } catch (const plat::VbError&) {
                h.compressState = 0;
            }
        }
    });
    return h;
}

// The first line is fixed text, so h.versionLine does not reach the file. All 13 flags are written
// even if the header came from a shorter file, which makes 1 + 2 + 13 = 16 lines before the
// optional last one.
void writeMethodHeader(const std::string& path, const MethodHeaderData& h) {
    // nothing is written that the reader would refuse; the file stays as it was
    std::string problem = symmetryProblem(h.ISymtery);
    if (problem.empty()) problem = methodProblem(h.MethodNo);
    // Checks run in file order and stop at the first problem, so the message names one value only.
    for (int i = 0; i < kMethodFlagCount && problem.empty(); ++i) problem = flagProblem(i, h.flags[static_cast<size_t>(i)]);
    if (!problem.empty())
        throw plat::VbError(plat::kErrInvalidCall, "لم يكتب الملف '" + path + "': " + problem, path);
    plat::TextFileWriter out(path);
    out.printLine("Version 9");
    out.writeLong(h.ISymtery).endLine();
    out.writeLong(h.MethodNo).endLine();
    for (int16_t f : h.flags) out.writeInteger(f).endLine();
    if (h.hasCompressState) out.writeLong(h.compressState).endLine();
    out.commit();
}

// Flags start at 2, the items switch some to 1, then method and symmetry switch off what does not
// apply, so the restrictions must stay behind the items. With all items true, method 19, symmetry
// 1 and a slab foundation, the result in file order is 1 2 1 2 1 2 2 2 1 1 1 1 1.
std::array<int16_t, kMethodFlagCount> deriveMethodFlags(const std::array<bool, 13>& item,
                                                        int32_t m, int32_t sym, bool slabFoundation) {
    std::array<int16_t, kMethodFlagCount> f;
    f.fill(2);
    // itemNo counts from 1 and does not follow the flag order: item 6, at index 5, feeds
    // FlagConcreteDesign, which is flag 3.
    auto set = [&](MethodFlag flag, int itemNo) { if (item[itemNo - 1]) f[flag] = 1; };
    set(FlagConcreteDesign, 6);
    set(FlagSystemWithSprings, 2);
    set(FlagSupportsBoundaryConditions, 3);
    set(FlagSlabWithGirders, 1);
    // For any other analysis type these nine flags stay 2 whatever the items say.
    if (slabFoundation) {
        set(FlagLimitDepth, 5);
        set(FlagNonlinearSoil, 7);
        set(FlagSoilDisplacements, 8);
        set(FlagSoilStresses, 9);
        set(FlagSoilStrains, 10);
        set(FlagTemperatureChange, 12);
        set(FlagAdditionalSetllement, 13);
        set(FlagExternalSlabs, 11);
        set(FlagPiledRaft, 4);
    }
    auto off = [&](std::initializer_list<MethodFlag> flags) { for (auto x : flags) f[x] = 2; };
    auto in = [&](std::initializer_list<int32_t> ms) {
        for (auto x : ms) if (x == m) return true;
        return false;
    };
    // The only place where a method switches a flag on: for these two the girder flag is 1 even if
    // item 1 is false, in line with methodIsMembers.
    if (in({16, 21})) f[FlagSlabWithGirders] = 1;
    if (in({7, 13, 19, 20}))
        off({FlagConcreteDesign, FlagSupportsBoundaryConditions, FlagSlabWithGirders, FlagTemperatureChange});
    if (in({13, 20})) off({FlagSystemWithSprings, FlagNonlinearSoil});
    if (m == 4)
        off({FlagLimitDepth, FlagTemperatureChange, FlagAdditionalSetllement, FlagExternalSlabs,
             FlagNonlinearSoil, FlagSoilDisplacements, FlagSoilStresses, FlagSoilStrains});
    if (in({3, 8, 9})) off({FlagExternalSlabs, FlagSoilDisplacements, FlagSoilStresses, FlagSoilStrains});
    if (in({2, 3, 8, 17, 18, 19, 20})) off({FlagLimitDepth});
    // Symmetry has the last word: temperature change and external slabs survive only with case 1,
    // whatever the method allowed.
    if (sym != 1) off({FlagTemperatureChange, FlagExternalSlabs});
    if (sym == 5) off({FlagPiledRaft});
    return f;
}

namespace {
bool oneOf(int32_t m, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (x == m) return true;
    return false;
}
}  // namespace

bool methodAnalysesPiledRaft(int32_t m) { return oneOf(m, {1, 2, 5, 6, 7, 17, 18, 19}); }

// Built on methodAnalysesPiledRaft, so a method added there takes piles here too without a second
// entry.
bool methodTakesPiles(int32_t m) { return methodAnalysesPiledRaft(m) || oneOf(m, {3, 4, 8, 9}); }

bool methodTakesGirders(int32_t m) { return oneOf(m, {1, 2, 3, 4, 5, 6, 8, 9, 15, 16, 17, 18}); }

bool methodIsMembers(int32_t m) { return m == 16 || m == 21; }

// slabListSystemMethod compares these words letter by letter, so both functions must keep the same
// spelling. The empty result for other methods makes it refuse the whole list.
std::string systemSlabType(int32_t method) {
    switch (method) {
        case 5: case 17: return "مرنة";
        case 7: case 19: return "جاسئة";
        case 13: case 20: return "طيعة";
        default: return {};
    }
}

int32_t slabListSystemMethod(const std::vector<std::string>& slabTypes) {
    if (slabTypes.empty()) return -1;
    int32_t method = 12;
    // The loop runs on after the method has dropped to 10, because a later unknown type must still
    // refuse the list. Two flexible slabs give 12, one flexible and one rigid give 10; 11 is not
    // chosen here.
    for (const auto& t : slabTypes) {
        if (t != "طيعة" && t != "جاسئة" && t != "مرنة") return -1;
        if (t != "طيعة") method = 10;
    }
    return method;
}

SlabListData readSlabList(const std::string& path) {
    SlabListData list;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        const int64_t size = fileSizeOf(path);
        list.systemMethod = in.inputLong();
        if (list.systemMethod < 10 || list.systemMethod > 12) throwDamaged(path, "طريقة حساب نظام البلاطات " + std::to_string(list.systemMethod) + " ليست من 10 إلى 12");
        const int32_t n = inputCount(in, 1, size, "عدد البلاطات");
        list.slabs.resize(n);
        for (size_t i = 0; i < list.slabs.size(); ++i) {
            std::string& name = list.slabs[i];
            name = in.lineInput();
            // Checked as soon as the name is read, because the name later becomes part of a path.
            if (!plat::isPlainFileName(name))
                throw plat::VbError(plat::kErrUnsafePath, "اسم البلاطة \"" + name + "\" ليس اسم ملف بسيطا في مجلد المشروع", path);
            // Project files are found case-insensitively: "Raft1" is "RAFT1".
            auto folded = [](std::string s) {
                // toupper needs a value in the unsigned char range; a negative char from a
                // non-ASCII name would be undefined behaviour.
                for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                return s;
            };
            // Each name is compared with those before it, so the message can give both places:
            // "Raft1", "Plate", "RAFT1" is refused as numbers 1 and 3.
            for (size_t j = 0; j < i; ++j)
                if (folded(list.slabs[j]) == folded(name))
                    throw plat::VbError(plat::kErrDamagedFile,
                                        "البلاطة '" + name + "' مذكورة في قائمة البلاطات مرتين (رقم " +
                                            std::to_string(j + 1) + " ورقم " + std::to_string(i + 1) + ")",
                                        path);
        }
    });
    return list;
}

// The names are tested before the writer is created, so a refused name leaves nothing half
// written. The count line comes from the vector's size and so agrees with the names that follow.
void writeSlabList(const std::string& path, const SlabListData& list) {
    for (const auto& name : list.slabs)
        if (!plat::isPlainFileName(name))
            throw plat::VbError(plat::kErrUnsafePath, "اسم البلاطة \"" + name + "\" ليس اسم ملف بسيطا في مجلد المشروع", path);
    plat::TextFileWriter out(path);
    out.writeLong(list.systemMethod).endLine();
    out.writeLong(static_cast<int32_t>(list.slabs.size())).endLine();
    for (const auto& name : list.slabs) out.printLine(name);
    out.commit();
}

}  // namespace kalfiles
