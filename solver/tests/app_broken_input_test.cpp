// Broken copies of the example projects through "vornasolverqe9 --calculate-all",
// run as a child process as a user would: every one is refused (exit 1 or 2)
// with an Arabic message that names the broken file and what is wrong in it, and
// no file of the project is changed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Random-access project files: 128-byte records from record 1; singles 4 bytes,
// integers 2 bytes, strings a 2-byte length and the text.
struct RandomEdit {
    fs::path path;
    std::string bytes;
    explicit RandomEdit(fs::path p) : path(std::move(p)), bytes(readBytes(path)) {}
    ~RandomEdit() { writeBytes(path, bytes); }
    char* at(int record) {
        const size_t end = static_cast<size_t>(record) * 128;
        if (bytes.size() < end) bytes.resize(end, '\0');
        return bytes.data() + (static_cast<size_t>(record) - 1) * 128;
    }
    void single(int record, float v) { std::memcpy(at(record), &v, 4); }
    void integer(int record, int16_t v) { std::memcpy(at(record), &v, 2); }
    void string(int record, const std::string& s) {
        const int16_t n = static_cast<int16_t>(s.size());
        std::memcpy(at(record), &n, 2);
        std::memcpy(at(record) + 2, s.data(), s.size());
    }
    void zero(int record) { std::memset(at(record), 0, 128); }
};

// Sequential text files, one value a line (CR LF).
struct TextEdit {
    fs::path path;
    std::vector<std::string> lines;
    explicit TextEdit(fs::path p) : path(std::move(p)) {
        std::istringstream in(readBytes(path));
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
    }
    ~TextEdit() {
        std::string out;
        for (const auto& l : lines) out += l + "\r\n";
        writeBytes(path, out);
    }
    std::string& line(int n) { return lines.at(static_cast<size_t>(n) - 1); }  // 1-based
};

// ".PL6": node count, x and y of each node, element count, then per element its
// type and corner node / side pairs. The example rafts have 25 nodes a row.
struct NetEdit : TextEdit {
    using TextEdit::TextEdit;
    std::string& x(int node) { return line(2 * node); }
    std::string& y(int node) { return line(2 * node + 1); }
    int elementCountLine() { return 2 * std::stoi(line(1)) + 2; }
    // Corner c (1-based) of element 1, the first element of the file.
    std::string& firstElementCorner(int c) { return line(elementCountLine() + 1 + 2 * c - 1); }
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// ".P21": 1 unit weight, 8 kind of foundation depth, 9 its depth, group 1 from 10.
// ".PC1" of the rafts: eight point loads from record 10 (column type, P, x, y),
// the one column type's a and b in 42 and 43, the column-load flag in 44; of the
// tank: one distributed load from record 10 (p, y1, x1, x2, y2).
// ".PIL" of the piled raft: 1 pile count, 2 unit weight, 3 modulus, 4 type count,
// 5 and 6 node and type of pile 1, the type from 9 (9 layer count, 10 calculation
// kind, 11 D, 12 DF), its layer from 20 (20 thickness).
// ".BAU" of the layered examples (two borings of three layers): layer depths in
// 16, 21, 26 (B1) and 31, 36, 41 (B2), the unit weight of layer 1 of B1 in 19,
// its Poisson's ratio in 62, the version record 80.
struct Case {
    const char* name;
    const char* folder;
    const char* project;  // the .PO1 or .PO2 run
    std::function<void(const fs::path& dir)> breakIt;
    const char* brokenFile;  // the file the message must name
    std::vector<std::string> says;  // Arabic words that say what is wrong
};

void p21(const fs::path& dir, const char* file, const std::function<void(RandomEdit&)>& f) {
    RandomEdit e(dir / file);
    f(e);
}
void bau(const fs::path& dir, const char* file, const std::function<void(RandomEdit&)>& f) {
    RandomEdit e(dir / file);
    f(e);
}
void pl6(const fs::path& dir, const char* file, const std::function<void(NetEdit&)>& f) {
    NetEdit e(dir / file);
    f(e);
}
void text(const fs::path& dir, const char* file, const std::function<void(TextEdit&)>& f) {
    TextEdit e(dir / file);
    f(e);
}

const std::vector<std::string> kThickness = {"مجموعة العناصر 1", "السمك"};

std::vector<Case> cases() {
    std::vector<Case> c;
    // A slab without stiffness.
    for (auto [folder, po1, file] : std::vector<std::array<const char*, 3>>{
             {"layered_raft", "LAYERED.PO1", "LAYERED.P21"},
             {"rigid_raft", "RIGID.PO1", "RIGID.P21"},
             {"flexible_tank", "TANK.PO1", "TANK.P21"},
             {"piled_raft", "PILED.PO1", "PILED.P21"},
             {"iterated_raft", "ITERATED.PO1", "ITERATED.P21"},
             {"raft", "RAFT.PO1", "RAFT.P21"}})
        c.push_back({"thickness_0", folder, po1, [file = file](const fs::path& d) { p21(d, file, [](RandomEdit& e) { e.single(10, 0); }); },
                     file, kThickness});
    auto layered = [&](const char* name, std::function<void(const fs::path&)> f, const char* file,
                       std::vector<std::string> says) {
        c.push_back({name, "layered_raft", "LAYERED.PO1", std::move(f), file, std::move(says)});
    };
    auto layeredP21 = [&](const char* name, std::function<void(RandomEdit&)> f, std::vector<std::string> says) {
        layered(name, [f](const fs::path& d) { p21(d, "LAYERED.P21", f); }, "LAYERED.P21", std::move(says));
    };
    auto layeredBau = [&](const char* name, std::function<void(RandomEdit&)> f, std::vector<std::string> says) {
        layered(name, [f](const fs::path& d) { bau(d, "LAYERED.BAU", f); }, "LAYERED.BAU", std::move(says));
    };
    auto layeredNet = [&](const char* name, std::function<void(NetEdit&)> f, std::vector<std::string> says) {
        layered(name, [f](const fs::path& d) { pl6(d, "LAYERED.PL6", f); }, "LAYERED.PL6", std::move(says));
    };
    c.push_back({"modulus_0", "layered_raft", "LAYERED.PO1",
                 [](const fs::path& d) { p21(d, "LAYERED.P21", [](RandomEdit& e) { e.single(11, 0); }); }, "LAYERED.P21",
                 {"مجموعة العناصر 1", "معامل المرونة"}});
    c.push_back({"modulus_0", "rigid_raft", "RIGID.PO1",
                 [](const fs::path& d) { p21(d, "RIGID.P21", [](RandomEdit& e) { e.single(11, 0); }); }, "RIGID.P21",
                 {"مجموعة العناصر 1", "معامل المرونة"}});
    layeredP21("thickness_nan", [](RandomEdit& e) { e.single(10, kNaN); }, kThickness);
    layeredP21("thickness_1e30", [](RandomEdit& e) { e.single(10, 1e30f); }, kThickness);
    layeredP21("thickness_and_modulus_swapped", [](RandomEdit& e) { e.single(10, 33e6f), e.single(11, 0.6f); },
               kThickness);
    layeredP21("thickness_negative", [](RandomEdit& e) { e.single(10, -0.6f); }, kThickness);
    layeredP21("poisson_1", [](RandomEdit& e) { e.single(12, 1.0f); }, {"مجموعة العناصر 1", "نسبة بواسون"});
    layeredP21("poisson_0_51", [](RandomEdit& e) { e.single(12, 0.51f); }, {"مجموعة العناصر 1", "نسبة بواسون"});
    layeredP21("unit_weight_nan", [](RandomEdit& e) { e.single(1, kNaN); }, {"الوزن النوعي للبلاطة"});
    layeredP21("unit_weight_negative", [](RandomEdit& e) { e.single(1, -25); }, {"الوزن النوعي للبلاطة"});
    layeredP21("foundation_depth_nan", [](RandomEdit& e) { e.single(9, kNaN); }, {"عمق التأسيس"});
    layeredP21("varying_depth_with_one_group", [](RandomEdit& e) { e.string(8, "J"); },
               {"عمق التأسيس المتغير", "مجموعة عناصر واحدة"});

    // The soil.
    layeredBau("version_record_zeroed", [](RandomEdit& e) { e.zero(80); }, {"سجل الإصدار 9", "تالف"});
    layeredBau("layer_depths_not_increasing", [](RandomEdit& e) { e.single(21, 2); },
               {"الجسة 1", "الطبقة 2", "أقل من عمق الطبقة السابقة"});
    layeredBau("all_layers_at_depth_0", [](RandomEdit& e) { for (int r : {16, 21, 26, 31, 36, 41}) e.single(r, 0); },
               {"الجسة 1", "كل طبقاتها على العمق 0"});
    layeredBau("layer_unit_weight_negative", [](RandomEdit& e) { e.single(19, -18); },
               {"الجسة 1", "الطبقة 1", "الوزن النوعي"});
    layeredBau("layer_poisson_0_6", [](RandomEdit& e) { e.single(62, 0.6f); }, {"الجسة 1", "الطبقة 1", "نسبة بواسون"});
    layeredBau("groundwater_nan", [](RandomEdit& e) { e.single(1, kNaN); }, {"عمق المياه الجوفية"});
    // ".P41" by interpolation: 1 the zone method, then zone number and type of
    // every node; node 1's zone names a boring beyond the two of ".BAU".
    layered("zone_names_a_missing_boring",
            [](const fs::path& d) { p21(d, "LAYERED.P41", [](RandomEdit& e) { e.integer(3, 5); }); }, "LAYERED.P41",
            {"العقدة 1", "الجسة 5", "عدد الجسات 2"});
    // Boring 2 (x in record 11) moved onto boring 1 at (0, 4): their linear zone has no length.
    layeredBau("borings_of_a_zone_in_one_place", [](RandomEdit& e) { e.single(11, 0); },
               {"العقدة 1", "الجستان 1 و 2", "في الموضع نفسه"});
    // A soil without stiffness: the layer modulus, a boring's ks (from record 10,
    // five records a boring) and the half-space modulus (record 5).
    for (float v : {0.0f, -2e4f, kNaN})
        layeredBau(v == 0 ? "layer_modulus_0" : v < 0 ? "layer_modulus_negative" : "layer_modulus_nan",
                   [v](RandomEdit& e) { e.single(17, v); },
                   std::isnan(v) ? std::vector<std::string>{"الجسة 1", "الطبقة 1", "معامل المرونة", "ليس عددا"}
                                 : std::vector<std::string>{"الجسة 1", "الطبقة 1", "معامل المرونة Es", "ليس أكبر من صفر"});
    for (float v : {0.0f, -5000.0f})
        c.push_back({v == 0 ? "ks_0" : "ks_negative", "nonlinear_raft", "NONLINEAR.PO1",
                     [v](const fs::path& d) { bau(d, "NONLINEAR.BAU", [v](RandomEdit& e) { e.single(10, v); }); },
                     "NONLINEAR.BAU", {"الجسة 1", "معامل رد فعل التربة ks", "ليس أكبر من صفر"}});
    for (auto [folder, po1, file] : std::vector<std::array<const char*, 3>>{{"piled_raft", "PILED.PO1", "PILED.BAU"},
                                                                          {"rigid_raft", "RIGID.PO1", "RIGID.BAU"}})
        for (float v : {0.0f, -1e4f})
            c.push_back({v == 0 ? "half_space_modulus_0" : "half_space_modulus_negative", folder, po1,
                         [v, file = file](const fs::path& d) { bau(d, file, [v](RandomEdit& e) { e.single(5, v); }); }, file,
                         {"نموذج التربة نصف الفراغي", "ليس أكبر من صفر"}});

    // The version marker is the whole first line.
    for (const char* marker : {"Version 91", "Version 9.5", "Version 9xyz"})
        layered(marker, [marker](const fs::path& d) { text(d, "LAYERED.PO1", [marker](TextEdit& e) { e.line(1) = marker; }); },
                "LAYERED.PO1", {"سطر الإصدار 9"});

    // The net.
    layeredNet("bow_tie", [](NetEdit& e) { std::swap(e.x(2), e.x(3)); }, {"العنصر 2", "متقاطع الأضلاع"});
    layeredNet("repeated_node", [](NetEdit& e) { e.firstElementCorner(3) = e.firstElementCorner(2); },
               {"العنصر 1", "مكررة"});
    layeredNet("element_count_0", [](NetEdit& e) { e.line(e.elementCountLine()) = "0"; }, {"عدد العناصر 0"});
    layeredNet("element_count_one_short",
               [](NetEdit& e) { e.line(e.elementCountLine()) = std::to_string(std::stoi(e.line(e.elementCountLine())) - 1); },
               {"عدد العناصر 383"});
    layeredNet("node_moved_onto_another", [](NetEdit& e) { e.x(214) = e.x(215), e.y(214) = e.y(215); },
               {"العقدة 21", "تقع على العقدة 21"});

    // The loads.
    auto layeredPc1 = [&](const char* name, std::function<void(RandomEdit&)> f, std::vector<std::string> says) {
        layered(name, [f](const fs::path& d) { p21(d, "LAYERED.PC1", f); }, "LAYERED.PC1", std::move(says));
    };
    layeredPc1("point_load_x_nan", [](RandomEdit& e) { e.single(12, kNaN); }, {"الحمل المركز 1", "خارج حدود"});
    layeredPc1("point_load_y_1e30", [](RandomEdit& e) { e.single(13, 1e30f); }, {"الحمل المركز 1", "خارج حدود"});
    layeredPc1("point_load_value_nan", [](RandomEdit& e) { e.single(11, kNaN); }, {"الحمل المركز 1", "قيمة الحمل"});
    layeredPc1("point_load_value_1e30", [](RandomEdit& e) { e.single(15, 1e30f); }, {"الحمل المركز 2", "قيمة الحمل"});
    layeredPc1("column_side_negative", [](RandomEdit& e) { e.single(42, -0.5f); }, {"نوع العمود 1", "البعد"});
    layeredPc1("distributed_column_load_on_missing_type", [](RandomEdit& e) { e.integer(10, 2), e.integer(44, -1); },
               {"الحمل المركز 1", "نوع العمود 2", "غير موجود"});
    // A load off the slab cannot be carried: the run fails naming it.
    layeredPc1("point_load_off_the_slab", [](RandomEdit& e) { e.single(12, 20); },
               {"حمل مركز رقم 1", "خارج شبكة البلاطة"});
    layeredPc1("point_load_below_the_slab", [](RandomEdit& e) { e.single(17, -3); },
               {"حمل مركز رقم 2", "خارج شبكة البلاطة"});
    c.push_back({"area_load_off_the_slab", "flexible_tank", "TANK.PO1",
                 [](const fs::path& d) { p21(d, "TANK.PC1", [](RandomEdit& e) { e.single(12, 100), e.single(13, 110); }); },
                 "TANK.PC1", {"حمل موزع رقم 1", "خارج شبكة البلاطة"}});
    c.push_back({"area_load_x_nan", "flexible_tank", "TANK.PO1",
                 [](const fs::path& d) { p21(d, "TANK.PC1", [](RandomEdit& e) { e.single(12, kNaN); }); }, "TANK.PC1",
                 {"الحمل الموزع 1", "خارج حدود"}});

    // The piles.
    auto piled = [&](const char* name, std::function<void(TextEdit&)> f, std::vector<std::string> says) {
        c.push_back({name, "piled_raft", "PILED.PO1", [f](const fs::path& d) { text(d, "PILED.PIL", f); }, "PILED.PIL",
                     std::move(says)});
    };
    piled("pile_node_outside_the_net", [](TextEdit& e) { e.line(5) = "99999"; },
          {"الخازوق 1", "العقدة 99999", "ليست في الشبكة"});
    piled("pile_node_0", [](TextEdit& e) { e.line(7) = "0"; }, {"الخازوق 2", "العقدة 0", "ليست في الشبكة"});
    piled("pile_type_missing", [](TextEdit& e) { e.line(6) = "2"; }, {"الخازوق 1", "نوع الخازوق 2", "غير موجود"});
    piled("pile_diameter_0", [](TextEdit& e) { e.line(11) = "0"; }, {"نوع الخازوق 1", "قطر الخازوق", "أكبر من صفر"});
    piled("pile_base_diameter_negative", [](TextEdit& e) { e.line(12) = "-.8"; }, {"نوع الخازوق 1", "قطر قاعدة الخازوق"});
    piled("pile_length_0", [](TextEdit& e) { e.line(20) = "0"; }, {"نوع الخازوق 1", "طول الخازوق"});
    piled("pile_layer_thickness_negative", [](TextEdit& e) { e.line(20) = "-12"; }, {"نوع الخازوق 1", "الطبقة 1", "السمك"});
    piled("pile_modulus_0", [](TextEdit& e) { e.line(3) = "0"; }, {"معامل مرونة مادة الخوازيق"});
    piled("pile_unit_weight_negative", [](TextEdit& e) { e.line(2) = "-25"; }, {"الوزن النوعي لمادة الخوازيق"});
    piled("pile_calculation_kind_3", [](TextEdit& e) { e.line(10) = "3"; }, {"نوع الخازوق 1", "طريقة الحساب"});

    // The supports and the springs.
    auto floor = [&](const char* name, std::function<void(TextEdit&)> f, std::vector<std::string> says) {
        c.push_back({name, "slab_floor", "FLOOR.PO1", [f](const fs::path& d) { text(d, "FLOOR.P31", f); }, "FLOOR.P31",
                     std::move(says)});
    };
    floor("support_node_outside_the_net", [](TextEdit& e) { e.line(5) = "99999"; },
          {"الركيزة 1", "العقدة 99999", "ليست في الشبكة"});
    floor("support_node_0", [](TextEdit& e) { e.line(10) = "0"; }, {"الركيزة 2", "العقدة 0", "ليست في الشبكة"});
    floor("support_value_beyond_any_number", [](TextEdit& e) { e.line(6) = "1E+39"; }, {"الركيزة 1", "القيمة المفروضة"});
    floor("support_column_side_negative", [](TextEdit& e) { e.lines.back() = "-.3,.3"; }, {"نوع العمود 1", "البعد"});
    // Every support free to settle: nothing holds the floor slab.
    c.push_back({"every_support_free", "slab_floor", "FLOOR.PO1",
                 [](const fs::path& d) {
                     text(d, "FLOOR.P31", [](TextEdit& e) {
                         for (int k = 0; 6 + 5 * k < static_cast<int>(e.lines.size()); ++k) e.line(6 + 5 * k) = "F";
                     });
                 },
                 "FLOOR.PO1", {"البلاطة 'FLOOR'", "كجسم صلب"}});
    auto sprung = [&](const char* name, std::function<void(TextEdit&)> f, std::vector<std::string> says) {
        c.push_back({name, "sprung_raft", "SPRUNG.PO1", [f](const fs::path& d) { text(d, "SPRUNG.P35", f); },
                     "SPRUNG.P35", std::move(says)});
    };
    sprung("spring_node_outside_the_net", [](TextEdit& e) { e.line(5) = "99999"; },
           {"ركيزة الياي 1", "العقدة 99999", "ليست في الشبكة"});
    sprung("spring_constant_negative", [](TextEdit& e) { e.line(6) = "-50000"; }, {"ركيزة الياي 1", "ثابت الياي"});
    sprung("spring_rotation_negative", [](TextEdit& e) { e.line(12) = "-1"; }, {"ركيزة الياي 2", "ثابت الياي"});
    sprung("spring_column_side_negative", [](TextEdit& e) { e.lines.back() = "0,-1"; }, {"نوع العمود 1", "البعد"});

    // The plane frame: ".PCF" version line, nodal and member load counts, the
    // nodal load (node, P1, P2, P3), the member load (beam, type, value);
    // ".P61" version line, support and hinge counts, node, u, v and rotation.
    auto frame = [&](const char* name, const char* file, std::function<void(TextEdit&)> f,
                     std::vector<std::string> says) {
        c.push_back({name, "plane_frame", "FRAME.PO1", [f, file](const fs::path& d) { text(d, file, f); }, file,
                     std::move(says)});
    };
    frame("frame_nodal_load_outside_the_net", "FRAME.PCF", [](TextEdit& e) { e.line(4) = "999"; },
          {"العقدة 999", "خارج الشبكة"});
    frame("frame_member_load_on_a_missing_beam", "FRAME.PCF", [](TextEdit& e) { e.line(8) = "99"; },
          {"الكمرة 99", "خارج الكمرات"});
    frame("frame_support_outside_the_net", "FRAME.P61", [](TextEdit& e) { e.line(4) = "999"; },
          {"الركيزة", "العقدة 999", "خارج الشبكة"});
    frame("frame_support_condition_not_a_number", "FRAME.P61", [](TextEdit& e) { e.line(5) = "abc"; },
          {"الركيزة عند العقدة 1", "الإزاحة الأفقية u", "\"abc\"", "ليس F (حر) ولا عددا"});
    frame("frame_rotation_condition_empty", "FRAME.P61", [](TextEdit& e) { e.line(7) = ""; },
          {"الركيزة عند العقدة 1", "الدوران", "ليس F (حر) ولا عددا"});
    // The wall plate: ".PCW" version line, load count, node, Ph, Pv; ".P71"
    // version line, support count, node, u, v; ".P21" group 1 from record 10.
    auto wall = [&](const char* name, const char* file, std::function<void(TextEdit&)> f,
                    std::vector<std::string> says) {
        c.push_back({name, "wall_plate", "WALL.PO1", [f, file](const fs::path& d) { text(d, file, f); }, file,
                     std::move(says)});
    };
    wall("wall_load_outside_the_net", "WALL.PCW", [](TextEdit& e) { e.line(3) = "999"; }, {"العقدة 999", "خارج الشبكة"});
    wall("wall_support_outside_the_net", "WALL.P71", [](TextEdit& e) { e.line(3) = "999"; },
         {"الركيزة", "العقدة 999", "خارج الشبكة"});
    wall("wall_support_condition_not_a_number", "WALL.P71", [](TextEdit& e) { e.line(5) = "1..5"; },
         {"الركيزة عند العقدة 1", "الإزاحة الرأسية v", "\"1..5\"", "ليس F (حر) ولا عددا"});
    c.push_back({"wall_poisson_1", "wall_plate", "WALL.PO1",
                 [](const fs::path& d) { p21(d, "WALL.P21", [](RandomEdit& e) { e.single(12, 1.0f); }); }, "WALL.P21",
                 {"مجموعة العناصر 1", "نسبة بواسون"}});
    c.push_back({"wall_thickness_0", "wall_plate", "WALL.PO1",
                 [](const fs::path& d) { p21(d, "WALL.P21", [](RandomEdit& e) { e.single(10, 0); }); }, "WALL.P21",
                 kThickness});

    // Every load lifts the raft: removing the tension leaves no spring, and the
    // plate solution of the result step has nothing to hold it.
    c.push_back({"all_loads_lifting", "nonlinear_raft", "NONLINEAR.PO1",
                 [](const fs::path& d) {
                     p21(d, "NONLINEAR.PC1", [](RandomEdit& e) {
                         for (int k = 0; k < 8; ++k) {
                             float p = 0;
                             std::memcpy(&p, e.at(11 + 4 * k), 4);
                             e.single(11 + 4 * k, -p);
                         }
                     });
                 },
                 "NONLINEAR.PO1", {"البلاطة 'NONLINEAR'", "منفرد", "الحركة كجسم صلب", "الهبوط الرأسي", "البلاطة كلها"}});

    // A system that lists a slab outside its folder.
    for (const char* name : {"../RAFT1", "SUB/RAFT1", "/tmp/RAFT1"})
        c.push_back({name, "slab_system", "SYSTEM.PO2",
                     [name](const fs::path& d) { text(d, "SYSTEM.PO2", [name](TextEdit& e) { e.line(3) = name; }); },
                     "SYSTEM.PO2", {std::string("\"") + name + "\"", "اسم البلاطة", "ليس اسم ملف بسيطا"}});

    // A system that lists one slab twice.
    c.push_back({"same_slab_twice", "slab_system", "SYSTEM.PO2",
                 [](const fs::path& d) { text(d, "SYSTEM.PO2", [](TextEdit& e) { e.line(4) = e.line(3); }); },
                 "SYSTEM.PO2", {"RAFT1", "مرتين"}});
    return c;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.folder << "/" << c.name; }

// A test's folder, under one of this process, so that runs of the same case in
// other processes do not meet; removed when the test passed.
struct TestFolder {
    fs::path root;
    ~TestFolder() {
        if (::testing::Test::HasFailure()) return;
        std::error_code ec;
        fs::remove_all(root, ec);
        fs::remove(root.parent_path(), ec);  // when empty
    }
};

struct ChildRun {
    int exitCode = -1;
    std::string err;
};

ChildRun calculateAll(const fs::path& dir, const std::string& project, const fs::path& logs) {
    const fs::path err = logs / "stderr.txt";
    const std::string command = "cd '" + dir.string() + "' && ASAN_OPTIONS=detect_leaks=0 VORNA_SETTINGS_DIR='" +
                                (logs / "settings").string() + "' timeout 600 '" VORNA_SOLVER_EXE "' --calculate-all " +
                                project + " > '" + (logs / "stdout.txt").string() + "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    ChildRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readBytes(err);
    return r;
}

std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().filename().string()] = readBytes(e.path());
    return files;
}

// The lines the user is shown: the program's own summary lines and ASan's
// are not messages.
// The messages of standard error: a line and the indented lines after it.
std::vector<std::string> messages(const std::string& err) {
    std::vector<std::string> out;
    std::istringstream in(err);
    bool inMessage = false;
    for (std::string l; std::getline(in, l);) {
        if (inMessage && l.rfind("  ", 0) == 0) {
            out.back() += "\n" + l.substr(2);
            continue;
        }
        inMessage = !l.empty() && l.rfind("vornasolverqe9:", 0) != 0;
        if (inMessage) out.push_back(l);
    }
    return out;
}

// Three Latin words in a row, file names and quoted texts left out.
bool holdsLatinSentence(const std::string& line) {
    int words = 0;
    size_t i = 0;
    while (i < line.size()) {
        const char ch = line[i];
        if (ch == '\'' || ch == '"') {  // a quoted name or text
            const size_t close = line.find(ch, i + 1);
            i = close == std::string::npos ? line.size() : close + 1;
            words = 0;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(ch))) {
            size_t j = i;
            while (j < line.size() && std::isalpha(static_cast<unsigned char>(line[j]))) ++j;
            words = j - i >= 2 ? words + 1 : 0;
            if (words >= 3) return true;
            i = j;
            continue;
        }
        if (std::strchr(" ,:;.()-", ch) == nullptr) words = 0;
        ++i;
    }
    return false;
}

class BrokenInput : public ::testing::TestWithParam<Case> {};

TEST_P(BrokenInput, IsRefusedNamingTheFileAndChangesNothing) {
    const Case& c = GetParam();
    std::string id = std::string(c.folder) + "_" + c.name;
    for (char& ch : id)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    const fs::path root = fs::path(::testing::TempDir()) / ("broken_input_" + std::to_string(::getpid())) / id;
    const TestFolder kept{root};
    const fs::path dir = root / "project", logs = root / "logs";
    fs::remove_all(root);
    fs::create_directories(logs);
    fs::copy(fs::path(VORNA_EXAMPLES_DIR) / c.folder, dir, fs::copy_options::recursive);
    const auto sound = snapshot(dir);
    c.breakIt(dir);
    const auto before = snapshot(dir);
    ASSERT_NE(before, sound) << "the case breaks nothing";

    const ChildRun r = calculateAll(dir, c.project, logs);
    SCOPED_TRACE(r.err);
    EXPECT_TRUE(r.exitCode == 1 || r.exitCode == 2) << "exit " << r.exitCode;

    bool named = false;
    for (const std::string& m : messages(r.err)) {
        EXPECT_FALSE(holdsLatinSentence(m)) << "a message in English: " << m;
        bool says = m.find(c.brokenFile) != std::string::npos;
        for (const std::string& w : c.says) says = says && m.find(w) != std::string::npos;
        named = named || says;
    }
    EXPECT_TRUE(named) << "no message names " << c.brokenFile << " and says what is wrong";

    // Every file of the project is as it was; the run may only add files.
    const auto after = snapshot(dir);
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        ASSERT_NE(it, after.end()) << name << " is gone";
        EXPECT_TRUE(it->second == bytes) << name << " was changed";
    }
}

// The sound examples the broken copies come from calculate to their end: the
// checks refuse only what is broken.
struct Sound {
    const char* folder;
    const char* project;
};
void PrintTo(const Sound& s, std::ostream* os) { *os << s.folder; }

class SoundInput : public ::testing::TestWithParam<Sound> {};

TEST_P(SoundInput, CalculatesAndKeepsItsFiles) {
    const Sound& c = GetParam();
    const fs::path root = fs::path(::testing::TempDir()) / ("sound_input_" + std::to_string(::getpid())) / c.folder;
    const TestFolder kept{root};
    const fs::path dir = root / "project", logs = root / "logs";
    fs::remove_all(root);
    fs::create_directories(logs);
    fs::copy(fs::path(VORNA_EXAMPLES_DIR) / c.folder, dir, fs::copy_options::recursive);
    const auto before = snapshot(dir);
    const ChildRun r = calculateAll(dir, c.project, logs);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto after = snapshot(dir);
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        ASSERT_NE(it, after.end()) << name << " is gone";
        EXPECT_TRUE(it->second == bytes) << name << " was changed";
    }
}

INSTANTIATE_TEST_SUITE_P(CalculateAll, SoundInput,
                         ::testing::Values(Sound{"layered_raft", "LAYERED.PO1"}, Sound{"rigid_raft", "RIGID.PO1"},
                                           Sound{"flexible_tank", "TANK.PO1"}, Sound{"piled_raft", "PILED.PO1"},
                                           Sound{"iterated_raft", "ITERATED.PO1"}, Sound{"raft", "RAFT.PO1"},
                                           Sound{"slab_system", "SYSTEM.PO2"}, Sound{"slab_floor", "FLOOR.PO1"},
                                           Sound{"sprung_raft", "SPRUNG.PO1"}, Sound{"nonlinear_raft", "NONLINEAR.PO1"},
                                           Sound{"plane_frame", "FRAME.PO1"}, Sound{"wall_plate", "WALL.PO1"}),
                         [](const ::testing::TestParamInfo<Sound>& info) { return std::string(info.param.folder); });

// A run whose checks refuse its solution after the earlier run's results were
// there leaves no result of either: not the refused one's and not a mix. A
// run refused before it writes any result leaves the earlier run's files as
// they were. The project's data are never touched.
struct Refusal {
    const char* name;
    const char* folder;
    const char* project;
    std::function<void(const fs::path& dir)> breakIt;
    bool resultsStay;  // the earlier run's results stay byte for byte
    const char* says;  // the refusal's message
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

std::vector<Refusal> refusals() {
    // Every column load of the nonlinear raft three times: 29 640 kN on a soil
    // that carries 24 000 kN (qult 250 kN/m2 under 96 m2).
    auto overload = [](const fs::path& d) {
        p21(d, "NONLINEAR.PC1", [](RandomEdit& e) {
            for (int k = 0; k < 8; ++k) {
                float v;
                std::memcpy(&v, e.at(11 + 4 * k), 4);
                e.single(11 + 4 * k, 3 * v);
            }
        });
    };
    return {
        {"nonlinear_soil_beyond_capacity", "nonlinear_raft", "NONLINEAR.PO1", overload, false, "قدرة التحمل القصوى"},
        {"load_off_the_slab", "layered_raft", "LAYERED.PO1",
         [](const fs::path& d) { p21(d, "LAYERED.PC1", [](RandomEdit& e) { e.single(12, 20); }); }, true,
         "خارج شبكة البلاطة"},
    };
}

class RefusedRun : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedRun, LeavesNoResultOfTheRefusedSolution) {
    const Refusal& c = GetParam();
    const fs::path root = fs::path(::testing::TempDir()) / ("refused_run_" + std::to_string(::getpid())) / c.name;
    const TestFolder kept{root};
    const fs::path dir = root / "project", logs = root / "logs";
    fs::remove_all(root);
    fs::create_directories(logs);
    fs::copy(fs::path(VORNA_EXAMPLES_DIR) / c.folder, dir, fs::copy_options::recursive);
    const auto data = snapshot(dir);
    ASSERT_EQ(calculateAll(dir, c.project, logs).exitCode, 0);
    const std::string stem = fs::path(c.project).stem().string();
    const std::vector<std::string> results = {".PH1", ".PH2", ".PH3", ".PH4", ".PH5", ".PH6", ".PH7", ".THX", ".THY"};
    for (const std::string& ext : results) ASSERT_TRUE(fs::exists(dir / (stem + ext))) << ext;
    c.breakIt(dir);
    const auto before = snapshot(dir);

    const ChildRun r = calculateAll(dir, c.project, logs);
    SCOPED_TRACE(r.err);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(c.says), std::string::npos);
    const auto after = snapshot(dir);
    for (const auto& [name, bytes] : before) {
        const std::string ext = fs::path(name).extension().string();
        const bool result = std::find(results.begin(), results.end(), ext) != results.end();
        if (data.count(name) || (result && c.resultsStay)) {
            const auto it = after.find(name);
            ASSERT_NE(it, after.end()) << name << " is gone";
            EXPECT_TRUE(it->second == bytes) << name << " was changed";
        } else if (result) {
            EXPECT_EQ(after.count(name), 0u) << name << " of the refused solution stays";
        }
    }
    if (!c.resultsStay) { EXPECT_NE(r.err.find("يجب حساب المشروع من جديد"), std::string::npos); }
}

INSTANTIATE_TEST_SUITE_P(CalculateAll, RefusedRun, ::testing::ValuesIn(refusals()),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string n = std::string(info.param.folder) + "_" + info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(CalculateAll, BrokenInput, ::testing::ValuesIn(cases()), caseName);

}  // namespace
