/*
 * Turns a project's stored options into the ordered list of tables it can offer, and gives each
 * table its number formats. A table is known by its Arabic name; the code picks names by 1-based
 * number through resultTable and dataTable, so the two name lists fix what every number below
 * means. readProjectFlags comes first and reads the files; buildTableCatalogue then works from the
 * flags alone and reaches the boring file only through the callback it is given. getTableFormats
 * compares against the same result names, so data tables end up with empty formats.
 */
#include "lists/core/table_catalogue.h"

#include <initializer_list>

#include "files/boring/boring_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace lists {

// Takes the place of dataTable(8) for methods 15 and 22. It is not in dataTableNames(), so a
// search through that list does not find it.
const char* const kSlabPropertiesOnly = "خواص البلاطة";

// A name's place is its table number minus one. buildTableCatalogue and getTableFormats use these
// numbers, so a new name belongs at the end: one put in the middle would shift the tables after
// it.
const std::vector<std::string>& resultTableNames() {
    static const std::vector<std::string> names{
        "هبوط s",
        "ضغوط التلامس q",
        "هبوط/ ضغط تماس",
        "تشوه البلاطة",
        "عزوم",
        "قوى القص",
        "عزوم اللي-كمرات Mt",
        "عزوم الانحناء-كمرات Mb",
        "قوى القص-كمرات Qs",
        "ردود الأفعال",
        "التسليح As",
        "معامل رد فعل التربة ks",
        "العمق الفعال zg",
        "ازاحات نتيجة التغير في درجة الحرارة St",
        "هبوط نتيجة أساسات مجاورة Se",
        "هبوط تربة إضافي Ss",
        std::string("مصفوفة المرونة للتربة") + " [Ce]",
        std::string("مصفوفة المرونة للتربة") + " [Cw]",
        std::string("مصفوفة الصلابة للتربة") + " [ks]",
        "متوسط معامل رد فعل التربة ksm",
        "الازاحة عند مركز البلاطة",
        "متوسط قدرة تحمل التربة القصوى qb",
        "قدرة تحمل التربة القصوى qul",
        "القص الثاقب",
    };
    return names;
}

// The same numbering rule holds here for the numbers used in the data half of buildTableCatalogue.
const std::vector<std::string>& dataTableNames() {
    static const std::vector<std::string> names{
        "صفحة عنوان برنامج VORNA",
        "إحداثيات العقد",
        "العقد الواصلة",
        "الكمرات",
        "ركائز اليايات",
        "معطيات الركائز/ الشروط الحدية",
        "معطيات التربة",
        "خواص البلاطة/ منسوب التأسيس",
        "معطيات مناطق الجسات",
        "معطيات الأحمال",
        "معطيات التغير في درجة الحرارة",
        "معطيات الأساسات المجاورة",
        "معطيات الهبوط الإضافي للتربة",
        "معطيات التسليح",
    };
    return names;
}

// at() throws std::out_of_range for a number outside the list. resultTable(25) asks for index 24
// of 24 names; 0 becomes the largest size_t and throws too.
const std::string& resultTable(int n) { return resultTableNames().at(static_cast<size_t>(n - 1)); }
const std::string& dataTable(int n) { return dataTableNames().at(static_cast<size_t>(n - 1)); }

namespace {

bool in(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (s == v) return true;
    return false;
}

// The column count the design step wrote first into ".PPU"; 0 when there is none.
int punchingColumnCount(const std::string& path) {
    // Only a file that is not there counts as no punching results. Other read errors go on to the
    // caller, so that a damaged file is not taken for a design step that has not run.
    try {
        plat::TextFileReader in(path);
        return in.inputLong();
    } catch (const plat::VbError& e) {
        if (e.number() == plat::kErrFileNotFound) return 0;  // the design step has not run
        throw;
    }
}

}  // namespace

ProjectFlags readProjectFlags(const std::string& dataDir, const std::string& proda) {
    using namespace kalfiles;
    const MethodHeaderData h = readMethodHeader(dataDir + proda + ".PO1");
    ProjectFlags f;
    f.MethodNo = h.MethodNo;
    f.ISymtery = h.ISymtery;
    // An option is on only when its stored value is exactly 1; other values count as off.
    auto used = [&](MethodFlag flag) { return h.flags[flag] == 1; };
    f.HasNeighbours = used(FlagExternalSlabs);
    f.HasTemperature = used(FlagTemperatureChange);
    f.HasAddedSettlement = used(FlagAdditionalSetllement);
    f.HasDesign = used(FlagConcreteDesign);
    f.HasSprings = used(FlagSystemWithSprings);
    f.HasSupports = used(FlagSupportsBoundaryConditions);
    f.HasGirders = used(FlagSlabWithGirders);
    f.HasLimitDepth = used(FlagLimitDepth);
    f.HasNonlinearSoil = used(FlagNonlinearSoil);
    f.HasSoilDisplacements = used(FlagSoilDisplacements);
    f.HasSoilStresses = used(FlagSoilStresses);
    f.HasSoilStrains = used(FlagSoilStrains);
    f.HasPiledRaft = used(FlagPiledRaft);
    // Methods 3, 8 and 9 share the catalogue branch of method 2.
    f.SubgradeMethod = in(f.MethodNo, {3, 8, 9});
    // The && keeps ".PPU" unopened without the design option, so a file left from an earlier
    // design offers no punching table.
    f.HasPunching = f.HasDesign && punchingColumnCount(dataDir + proda + ".PPU") >= 1;
    // Records 8 and 9 of ".P21"; a project without the file has no foundation depth.
    const std::string p21 = dataDir + proda + ".P21";
    // Without the file HasFoundationDepth keeps its default, false.
    if (plat::fileExists(p21)) {
        std::string kind;
        float depth = 0;
        readFoundationDepth(p21, kind, depth);
        // Kind "J" counts as a foundation depth whatever the number says; with another kind the
        // depth must be above 0.
        f.HasFoundationDepth = kind == "J" || depth > 0;
    }
    // Must follow the reading of ".P21", whose answer it overrules. Method 20 with a depth of 2
    // therefore gets the combined table 3 from settlement(), not tables 1 and 2.
    if (in(f.MethodNo, {2, 8, 17, 18, 19, 20})) f.HasFoundationDepth = false;
    return f;
}

// Decodes the whole boring file just to count its borings, which is why the catalogue asks for the
// count as late as it can.
int readBoringCount(const std::string& dataDir, const std::string& proda) {
    return static_cast<int>(kalfiles::readBoringFile(dataDir + proda + ".BAU").Data.Borings.size());
}

// The order of the add calls is the order the user sees. Of the result branches only method 15
// returns early; the others run on into the common options below.
std::vector<std::string> buildTableCatalogue(int docType, const ProjectFlags& f,
                                             const std::function<int()>& boringCount) {
    std::vector<std::string> out;
    const int m = f.MethodNo;
    if (isResultKind(docType)) {
        auto add = [&](int n) { out.push_back(resultTable(n)); };
        // The argument is true for method 4 alone: there a piled raft offers the reactions even
        // without supports or springs.
        auto structural = [&](bool reactionsForPiles) {
            if (f.HasGirders) add(7), add(8), add(9);
            if (f.HasSupports || f.HasSprings || (reactionsForPiles && f.HasPiledRaft)) add(10);
            if (f.HasDesign) add(11);
            if (f.HasPunching) add(24);
        };
        // With a foundation depth, settlements and contact pressures are two tables; without one
        // they are the combined table 3.
        auto settlement = [&] {
            if (f.HasFoundationDepth)
                add(1), add(2);
            else
                add(3);
        };
        if (m == 16) {
            add(4), add(7), add(8), add(9);
            if (f.HasSupports || f.HasSprings) add(10);
        }
        // Returns at once, so subgrade moduli, temperature and the other later options are not
        // offered here even when their flags are set.
        if (m == 15) {
            add(4), add(5), add(6);
            structural(false);
            return out;
        }
        if (m == 4) {
            add(2), add(4), add(5), add(6);
            structural(true);
        }
        // Method 8 with no options set gives 3, 4, 5, 6 here, then 12 and 20 further down.
        if (m == 2 || f.SubgradeMethod) {
            add(3), add(4), add(5), add(6);
            structural(false);
        }
        // Frames and wall plates rest on supports, not on soil: no subgrade moduli.
        if (m != 4 && m != 16 && m != 21 && m != 22) add(12);
        if (in(m, {1, 5, 6})) {
            settlement();
            add(4), add(5), add(6);
            structural(false);
        }
        if (in(m, {7, 13, 19, 20})) settlement();
        if (f.HasLimitDepth) add(13);
        if (f.HasTemperature) add(14);
        if (f.HasNeighbours) add(15);
        if (f.HasAddedSettlement) add(16);
        // The matrices go into the viewing list alone; kinds 4 and 5 leave them out.
        if (docType == 2) {
            if (in(m, {1, 5, 6, 7, 13})) {
                add(17);
                if (f.HasFoundationDepth) add(18);
                // The iterated subgrade modulus assembles the soil's stiffness
                // only for neighbours or an added settlement.
                if (in(m, {1, 5, 7}) || (m == 6 && (f.HasNeighbours || f.HasAddedSettlement))) add(19);
            } else if (m == 2) {
                add(17), add(19);
            }
        }
        if (in(m, {8, 9})) add(20);
        if (m == 7) add(21);
        if (f.HasNonlinearSoil) {
            // boringCount() stands last so that the boring file is read only when method and
            // option call for it. Its exception leaves this function without a list.
            if (in(m, {1, 3, 5, 6, 7, 9, 13}) && boringCount() > 1) add(22);
            add(23);
        }
        return out;
    }
    // Every kind that is not a result kind comes here. The title page is offered for printing and
    // the text editor, not for viewing.
    auto add = [&](int n) { out.push_back(dataTable(n)); };
    if (docType != 1) add(1);
    add(2);
    if (m != 16) add(3);
    if (f.HasGirders) add(4);
    if (f.HasSprings) add(5);
    if (f.HasSupports) add(6);
    if (m == 15) {
        out.push_back(kSlabPropertiesOnly);
        add(10);
        return out;
    }
    // A frame or a wall rests on its supports, not on soil; a frame is no
    // slab, and a wall's plate has no foundation depth.
    if (m == 22) out.push_back(kSlabPropertiesOnly);
    else if (m != 16 && m != 21) add(7), add(8);
    // Needs more than one boring: a count of 0 or 1 leaves the table out and the rest of the list
    // goes on.
    if (in(m, {1, 3, 5, 6, 7, 9, 13}) && boringCount() > 1) add(9);
    add(10);
    if (f.HasTemperature) add(11);
    if (f.HasNeighbours) add(12);
    if (f.HasAddedSettlement) add(13);
    if (f.HasDesign) add(14);
    return out;
}

// Each result number stands in one set at most, so the order of the tests does not matter. Table
// 13, for example, shows its main values in the pressure format and its second ones in the
// dimension format.
TableFormats getTableFormats(const std::string& name, const NumberFormats& nf) {
    using F = NumberFormats;
    const std::string& settlement = nf[F::Settlements];
    const std::string& pressure = nf[F::ContactPressures];
    const std::string& moment = nf[F::Moments];
    const std::string& shear = nf[F::ShearForces];
    const std::string& reaction = nf[F::Reactions];
    const std::string& subgrade = nf[F::SubgradeModuli];
    const std::string& reinforcement = nf[F::Reinforcement];
    const std::string& dimension = nf[F::Dimensions];
    // Fixed here, not taken from the user's formats: it serves the second format of table 4 and
    // the main one of tables 17 to 19.
    const std::string exponent = "0000E+00";
    auto is = [&](std::initializer_list<int> ns) {
        for (int n : ns)
            if (name == resultTable(n)) return true;
        return false;
    };
    if (is({2, 23})) return {pressure, {}};
    if (is({13})) return {pressure, dimension};
    if (is({5, 7, 8})) return {moment, {}};
    if (is({6, 9})) return {shear, {}};
    if (is({10})) return {reaction, {}};
    if (is({11})) return {reinforcement, {}};
    if (is({12})) return {subgrade, {}};
    if (is({1})) return {settlement, {}};
    if (is({3, 14, 15, 16})) return {settlement, pressure};
    if (is({4})) return {settlement, exponent};
    if (is({17, 18, 19})) return {exponent, {}};
    if (is({24})) return {shear, dimension};
    // Result tables 20, 21 and 22 and the data tables end here and show plain number text.
    return {};
}

}  // namespace lists
