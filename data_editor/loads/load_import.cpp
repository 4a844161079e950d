/*
 * Replaces slab loads with data from another project, choosing the way by the last three letters
 * of the file name. A load file replaces SlabLoads as a whole; a result file is read together with
 * its project's net, and its nonzero node values become point loads or moments at the node
 * coordinates. Everything is read into local storage first, so SlabLoads changes only after
 * reading has succeeded. While this runs, the global project folder and name point at the other
 * project, and a guard object puts them back on every exit.
 */
#include "data_editor/loads/load_import.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "analysis/services/vorna_enums.h"
#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/loads/load_model.h"
#include "files/readers/cls_read_files.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"

namespace BasLoad {

namespace G = GLOBAL;

// Slot 0 is skipped because nodes count from 1. Values {0, 5, 0, -2} give two loads, 5 at node 1
// and -2 at node 3. A node without a coordinate entry is placed at 0 on that axis.
std::vector<NodeLoad> NodeValuesToLoads(const std::vector<double>& v, const std::vector<float>& x,
                                        const std::vector<float>& y) {
    std::vector<NodeLoad> out;
    for (size_t i = 1; i < v.size(); ++i)
        if (v[i] != 0) out.push_back({v[i], i < x.size() ? x[i] : 0.0, i < y.size() ? y[i] : 0.0});
    return out;
}

namespace {

constexpr int kErrorBox = plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

// Takes the last three characters, or the whole name if it is shorter, without looking for a dot.
// The cast to unsigned char is needed because tolower is undefined for negative char values.
std::string lowerEnding(const std::string& name) {
    std::string e = name.size() >= 3 ? name.substr(name.size() - 3) : name;
    for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// Copies the folder and name when constructed and writes them back when destroyed, on early
// returns and exceptions too. It must therefore be created before the two globals are changed.
struct Restore {
    std::string dir = G::EditDataDir, proda = G::EditProda;
    ~Restore() {
        G::EditDataDir = dir;
        G::EditProda = proda;
    }
};

}  // namespace

bool ImportLoadsFromResults(const std::string& completeFileName) {
    Restore restore;
    // Either kind of slash ends the folder, which keeps its slash so that folder + base is a
    // complete path. "p/slab.v2.H10" gives folder "p/" and base "slab.v2", since only the last
    // extension is removed.
    const size_t slash = completeFileName.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : completeFileName.substr(0, slash + 1);
    std::string base = completeFileName.substr(folder.size());
    if (const size_t dot = base.find_last_of('.'); dot != std::string::npos) base.erase(dot);
    G::EditDataDir = folder;
    G::EditProda = base;
    const std::string e = lowerEnding(completeFileName);

    if (e == "pc1") {
        try {
            ClsKalder::Prod = completeFileName;
            if (G::OpenDataFile(completeFileName, 1) != 0) return false;
            auto loads = kalfiles::readSlabLoads(completeFileName);
            G::CloseDataFile();
            // Moved in only after the file was read and closed, so a read that throws leaves the
            // present loads untouched.
            SlabLoads = std::move(loads);
        } catch (...) {
            G::HandleError();
            return false;
        }
        G::NetChanged = false;
        return true;
    }

    kalfiles::SlabLoads* target = &SlabLoads;
    if (e != "ph2" && e != "h10" && e != "h11" && e != "h12") {
        plat::msgBox("لا توجد أحمال متاحة!", kErrorBox, "الأحمال");
        return false;
    }
    // The other project's net, in storage of its own.
    int32_t ne = 0, nk = 0;
    std::vector<FElementType> elements;
    std::vector<float> x, y;
    // A nonzero result means the net could not be read; without node coordinates the values cannot
    // be placed.
    if (ClsReadFiles::ReadFENet(folder + base, ne, elements, nk, x, y, 0)) return false;

    // One slot more than the node count, so that the value of node i sits at v[i], matching x and
    // y. The file is read as one value per node in node order.
    std::vector<double> v(static_cast<size_t>(nk) + 1, 0.0);
    try {
        ClsKalder::Prod = completeFileName;
        if (G::OpenDataFile(completeFileName, 1) != 0) return false;
        plat::TextFileReader in(completeFileName);
        for (int i = 1; i <= nk; ++i) v[i] = in.inputDouble();
        G::CloseDataFile();
    } catch (...) {
        G::HandleError();
        return false;
    }
    // the values as stored: a pressure becomes a point load of the same value, no area factor
    const auto made = NodeValuesToLoads(v, x, y);
    if (made.empty()) {
        // Nothing to take over: the loads stay as they are.
        plat::msgBox("لا توجد أحمال متاحة!", kErrorBox, "الأحمال");
        return false;
    }
    if (e == "ph2" || e == "h10") {
        // Only the list of the imported kind is replaced; the other loads stay. Each new load
        // names column type 1, which is why a column type is ensured afterwards.
        target->PointLoads.clear();
        for (const auto& l : made)
            target->PointLoads.push_back({1, static_cast<float>(l.value), static_cast<float>(l.x),
                                          static_cast<float>(l.y)});
        kalfiles::ensureColumnType(target->ColumnTypes);
    } else {
        // Only h11 and h12 can reach this branch, as other endings were turned away above.
        auto& list = e == "h11" ? target->MomentsY : target->MomentsX;
        list.clear();
        for (const auto& l : made)
            list.push_back({static_cast<float>(l.value), static_cast<float>(l.x), static_cast<float>(l.y)});
    }
    G::NetChanged = false;
    return true;
}

}  // namespace BasLoad
