#include "common/sheet/chart_text_boxes.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace kallib {

namespace {

constexpr long long kEmuPerPoint = 12700;

struct ZipCloser {
    void operator()(zip_t* z) const {
        if (z) zip_discard(z);
    }
};

std::string xmlText(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters have no place in XML text; a tab stays.
            if (c < 0x20 && c != '\t') break;
            out += static_cast<char>(c);
        }
    }
    return out;
}

// A line holding a letter of the Arabic or Hebrew blocks reads from the right.
bool readsFromRight(const std::string& s) {
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0xD6 || c == 0xD7 || c == 0xD8 || c == 0xD9 || c == 0xDA || c == 0xDB) return true;
    }
    return false;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

std::string emu(double points) { return std::to_string(static_cast<long long>(points * kEmuPerPoint + 0.5)); }

std::string shapeXml(const SheetTextBox& b, int id) {
    const std::string x = emu(b.left), y = emu(b.top), cx = emu(b.width), cy = emu(b.height);
    const char* align = b.align == SheetTextBox::Align::Left ? "l" : b.align == SheetTextBox::Align::Centre ? "ctr" : "r";
    const std::string size = std::to_string(static_cast<int>(b.size * 100 + 0.5));
    const std::string font = xmlText(b.font);
    std::string s = "<xdr:absoluteAnchor><xdr:pos x=\"" + x + "\" y=\"" + y + "\"/><xdr:ext cx=\"" + cx + "\" cy=\"" + cy +
                    "\"/><xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr><xdr:cNvPr id=\"" + std::to_string(id) +
                    "\" name=\"" + xmlText(b.name) + "\"/><xdr:cNvSpPr txBox=\"1\"/></xdr:nvSpPr><xdr:spPr><a:xfrm><a:off x=\"" +
                    x + "\" y=\"" + y + "\"/><a:ext cx=\"" + cx + "\" cy=\"" + cy +
                    "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>";
    s += b.filled ? "<a:solidFill><a:srgbClr val=\"FFFFFF\"/></a:solidFill>" : "<a:noFill/>";
    s += b.framed ? "<a:ln w=\"9525\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln>" : "<a:ln><a:noFill/></a:ln>";
    s += "</xdr:spPr><xdr:txBody><a:bodyPr vertOverflow=\"clip\" wrap=\"square\" lIns=\"27432\" tIns=\"27432\" "
         "rIns=\"27432\" bIns=\"27432\" anchor=\"t\"/><a:lstStyle/>";
    for (const std::string& line : lines(b.text)) {
        const bool rtl = readsFromRight(line);
        s += std::string("<a:p><a:pPr algn=\"") + align + "\"" + (rtl ? " rtl=\"1\"" : "") + "/>";
        const std::string props = std::string("<a:rPr lang=\"") + (rtl ? "ar-SA" : "en-US") + "\" sz=\"" + size +
                                  "\"><a:latin typeface=\"" + font + "\"/><a:cs typeface=\"" + font + "\"/></a:rPr>";
        if (!line.empty()) s += "<a:r>" + props + "<a:t>" + xmlText(line) + "</a:t></a:r>";
        s += "<a:endParaRPr lang=\"" + std::string(rtl ? "ar-SA" : "en-US") + "\" sz=\"" + size + "\"/></a:p>";
    }
    s += "</xdr:txBody></xdr:sp><xdr:clientData/></xdr:absoluteAnchor>";
    return s;
}

bool readEntry(zip_t* z, const std::string& name, std::string& out) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
    zip_file_t* f = zip_fopen(z, name.c_str(), 0);
    if (!f) return false;
    out.assign(static_cast<size_t>(st.size), '\0');
    const zip_int64_t n = out.empty() ? 0 : zip_fread(f, out.data(), st.size);
    zip_fclose(f);
    return n == static_cast<zip_int64_t>(st.size);
}

// The drawing a chart sheet's relations name: "../drawings/drawing1.xml" gives
// "xl/drawings/drawing1.xml".
std::string drawingOf(const std::string& rels) {
    const std::string key = "Target=\"../drawings/";
    const size_t at = rels.find(key);
    if (at == std::string::npos) return {};
    const size_t start = at + key.size(), end = rels.find('"', start);
    if (end == std::string::npos) return {};
    return "xl/drawings/" + rels.substr(start, end - start);
}

}  // namespace

std::string addChartSheetTextBoxes(const std::string& workbook, int chartSheet, const std::vector<SheetTextBox>& boxes) {
    if (boxes.empty()) return {};
    int err = 0;
    std::unique_ptr<zip_t, ZipCloser> z(zip_open(workbook.c_str(), 0, &err));
    if (!z) return "تعذر فتح المصنف لإضافة مربعات النص";
    std::string rels, drawing;
    const std::string relsName = "xl/chartsheets/_rels/sheet" + std::to_string(chartSheet) + ".xml.rels";
    if (!readEntry(z.get(), relsName, rels)) return "ورقة الرسم البياني بلا رسم";
    const std::string drawingName = drawingOf(rels);
    if (drawingName.empty() || !readEntry(z.get(), drawingName, drawing)) return "ورقة الرسم البياني بلا رسم";
    const std::string end = "</xdr:wsDr>";
    const size_t at = drawing.rfind(end);
    if (at == std::string::npos) return "رسم ورقة الرسم البياني غير مكتمل";
    // Shape ids after the chart's own frame (id 2).
    std::string shapes;
    int id = 3;
    for (const SheetTextBox& b : boxes) shapes += shapeXml(b, id++);
    drawing.insert(at, shapes);

    // The buffer is the archive's until it is closed.
    void* copy = std::malloc(drawing.size());
    if (!copy) return "لا توجد ذاكرة كافية";
    std::memcpy(copy, drawing.data(), drawing.size());
    zip_source_t* src = zip_source_buffer(z.get(), copy, drawing.size(), 1);
    if (!src) {
        std::free(copy);
        return "تعذرت إضافة مربعات النص";
    }
    const zip_int64_t index = zip_name_locate(z.get(), drawingName.c_str(), 0);
    if (index < 0 || zip_file_replace(z.get(), static_cast<zip_uint64_t>(index), src, ZIP_FL_ENC_UTF_8) != 0) {
        zip_source_free(src);
        return "تعذرت إضافة مربعات النص";
    }
    zip_t* done = z.release();
    if (zip_close(done) != 0) {
        zip_discard(done);
        return "تعذرت كتابة مربعات النص";
    }
    return {};
}

}  // namespace kallib
