// The result files as the graphics, list and section programs read them, over
// a small net of 4 x 4 nodes. The first byte chooses the program, the second
// the result (and for the graphics the soil planes); the rest is written as
// every result file of the project, so that each file a result reads is the input.
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "graphics/results/result_catalogue.h"
#include "lists/core/result_table.h"
#include "lists/core/table_catalogue.h"
#include "platform/core/interaction.h"
#include "sections/core/section_run.h"

namespace {

const char* const kResultFiles[] = {
    ".GH1", ".H10", ".H11", ".H12", ".H13", ".H14", ".H15", ".H16", ".PD1", ".PD2", ".PE1", ".PH1", ".PH2",
    ".PH3", ".PH4", ".PH5", ".PH6", ".PH7", ".PH8", ".PH9", ".PL4", ".PP2", ".PP3", ".PPU", ".PT2", ".PT3",
    ".PV1", ".PV2", ".PW1", ".QUN", ".THX", ".THY", ".TXY", ".TXZ", ".TYZ", ".VAX", ".VAY", ".VAZ", ".VXY",
    ".VXZ", ".VYZ", ".Vax", ".Vay", ".Vxy"};

constexpr int kSide = 4, kNodes = kSide * kSide;

// The punching table reads one file per column, "R1.PPU", "R2.PPU", ...: the
// first kColumnFiles are written like the others; a column count beyond them
// asks for a file this target does not make.
constexpr int kColumnFiles = 16;

bool columnFileNotMade(const plat::VbError& e) {
    if (e.number() != plat::kErrFileNotFound) return false;
    const std::string name = std::filesystem::path(e.path()).filename().string();
    if (name.size() < 6 || name[0] != 'R' || name.substr(name.size() - 4) != ".PPU") return false;
    const std::string digits = name.substr(1, name.size() - 5);
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    return std::stoi(digits) > kColumnFiles;
}

const char* const kSectionCaptions[] = {"هبوط s",  "ضغوط التلامس q", "عزوم mx", "عزوم my", "عزوم mxy",
                                        "قوى القص Qx", "قوى القص Qy", "As,topx", "As,botx", "As,topy", "As,boty"};

void graphics(int choice) {
    const auto& catalogue = gres::resultCatalogue();
    if (catalogue.empty()) return;
    gres::ResultContext c;
    c.project.DataDir = fuzz::folder();
    c.project.ProjectName = {std::string(), "R"};
    c.project.NZSoilNet = choice % 3;
    c.project.ZSoilNet.assign(static_cast<size_t>(c.project.NZSoilNet) + 2, 0.0f);
    for (int k = 1; k <= c.project.NZSoilNet + 1; ++k) c.project.ZSoilNet[static_cast<size_t>(k)] = -1.0f * k;
    c.net.NK = kNodes;
    c.net.XGriD.assign(kNodes + 1, 0.0f), c.net.YGriD.assign(kNodes + 1, 0.0f);
    for (int k = 0; k < kNodes; ++k) c.net.XGriD[k + 1] = k % kSide, c.net.YGriD[k + 1] = k / kSide;
    c.net.NetLoaded = true;
    c.plane.AppliedPlane = 1 + choice % 3;
    c.plane.NPoints = kSide;
    c.graphic.ResultTitle = catalogue[static_cast<size_t>(choice) % catalogue.size()].title;
    gres::ReadResultValues(c);
}

void run(int program, int choice);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Batch};
    static plat::ScopedInteraction scope{ui};
    if (size < 2) return 0;
    ui.clear();
    const int program = data[0] % 3, choice = data[1];
    for (const char* ext : kResultFiles) fuzz::inputFile(std::string("R") + ext, data + 2, size - 2);
    for (int j = 1; j <= kColumnFiles; ++j) fuzz::inputFile("R" + std::to_string(j) + ".PPU", data + 2, size - 2);
    try {
        run(program, choice);
    } catch (const plat::VbError& e) {
        if (columnFileNotMade(e)) return 0;
        VORNA_FUZZ_GUARD(throw);
    }
    return 0;
}

namespace {

void run(int program, int choice) {
    switch (program) {
        case 0: {
            const auto& names = lists::resultTableNames();
            if (names.empty()) break;
            lists::ReadRequest r;
            r.dataDir = fuzz::folder();
            r.proda = "R";
            r.MethodNo = 1 + choice % 13;
            lists::ResultTable t;
            lists::readResultTable(names[static_cast<size_t>(choice) % names.size()], r, t);
            break;
        }
        case 1:
            sections::readResultValues(kSectionCaptions[choice % 11], 1 + choice / 11 % 13, fuzz::folder() + "R",
                                       kNodes);
            break;
        default: graphics(choice); break;
    }
}

}  // namespace
