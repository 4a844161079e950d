/*
 * Edits a finished .xlsx workbook through libzip: the XML part is read into a string, changed by
 * plain text search and insertion, and put back in the archive. To reach the part, the chart sheet
 * functions follow relation entries from sheet to drawing, and placeChartSheetParts goes on from
 * there to the chart, while frameChartLegend takes the first chart by its fixed name. Results are
 * strings: empty for success, otherwise the Arabic reason. Replacements are only staged until
 * closeArchive writes them, so a return before that leaves the workbook file as it was.
 */
#include "common/sheet/chart_text_boxes.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace kallib {

namespace {

// Drawing positions and sizes are in English Metric Units, 914400 to the inch; with 72 points to
// the inch that makes 12700 to the point.
constexpr long long kEmuPerPoint = 12700;

// Deleter for an open archive. zip_discard drops staged changes instead of writing them, which is
// what lets the functions below return early on an error without touching the file.
struct ZipCloser {
    void operator()(zip_t* z) const {
        if (z) zip_discard(z);
    }
};

// Quotes are escaped too, because the result also goes into attributes such as the shape name and
// the typeface.
std::string xmlText(const std::string& s) {
    std::string out;
    // The byte must be unsigned: as a signed char, the bytes of Arabic letters would be negative
    // and fall under the 0x20 test below, which would drop them.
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
    // Works on UTF-8 lead bytes: 0xD6 to 0xDB start the two-byte characters U+0580 to U+06FF.
    // Continuation bytes lie between 0x80 and 0xBF, so they are not mistaken for these. Writing
    // the bound as i + 1 keeps an empty string from wrapping below zero.
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0xD6 || c == 0xD7 || c == 0xD8 || c == 0xD9 || c == 0xDA || c == 0xDB) return true;
    }
    return false;
}

// Starts with one empty line, so the result is not empty even for empty text, and the text body
// gets the paragraph it must have. "a\r\nb\n" gives three lines: "a", "b" and an empty one.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// Adding 0.5 before the truncating cast rounds to the nearest whole unit for values from zero up:
// 0.75 points give 9525.
std::string emu(double points) { return std::to_string(static_cast<long long>(points * kEmuPerPoint + 0.5)); }

// Builds one box as an absolutely anchored shape, with position and size stated twice, in the
// anchor and in the shape's own transform. The order of the elements is set by the drawing schema
// and must be kept. The id has to be unique within the drawing; the caller sees to that.
std::string shapeXml(const SheetTextBox& b, int id) {
    const std::string x = emu(b.left), y = emu(b.top), cx = emu(b.width), cy = emu(b.height);
    const char* align = b.align == SheetTextBox::Align::Left ? "l" : b.align == SheetTextBox::Align::Centre ? "ctr" : "r";
    // Font sizes are written in hundredths of a point: 10.5 becomes 1050.
    const std::string size = std::to_string(static_cast<int>(b.size * 100 + 0.5));
    const std::string font = xmlText(b.font);
    std::string s = "<xdr:absoluteAnchor><xdr:pos x=\"" + x + "\" y=\"" + y + "\"/><xdr:ext cx=\"" + cx + "\" cy=\"" + cy +
                    "\"/><xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr><xdr:cNvPr id=\"" + std::to_string(id) +
                    "\" name=\"" + xmlText(b.name) + "\"/><xdr:cNvSpPr txBox=\"1\"/></xdr:nvSpPr><xdr:spPr><a:xfrm><a:off x=\"" +
                    x + "\" y=\"" + y + "\"/><a:ext cx=\"" + cx + "\" cy=\"" + cy +
                    "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>";
    // An unfilled box says so explicitly, which lets the chart behind it show through. The fill
    // has to come before the outline.
    s += b.filled ? "<a:solidFill><a:srgbClr val=\"FFFFFF\"/></a:solidFill>" : "<a:noFill/>";
    s += b.framed ? "<a:ln w=\"9525\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln>" : "<a:ln><a:noFill/></a:ln>";
    // The inner margin of 27432 units is 2.16 points on each side.
    s += "</xdr:spPr><xdr:txBody><a:bodyPr vertOverflow=\"clip\" wrap=\"square\" lIns=\"27432\" tIns=\"27432\" "
         "rIns=\"27432\" bIns=\"27432\" anchor=\"t\"/><a:lstStyle/>";
    for (const std::string& line : lines(b.text)) {
        // The direction is decided line by line, so one box can hold Arabic and Latin paragraphs;
        // the alignment is the same for the whole box.
        const bool rtl = readsFromRight(line);
        s += std::string("<a:p><a:pPr algn=\"") + align + "\"" + (rtl ? " rtl=\"1\"" : "") + "/>";
        // The font is named twice because Arabic and Hebrew letters take the complex script
        // typeface, other text the latin one.
        const std::string props = std::string("<a:rPr lang=\"") + (rtl ? "ar-SA" : "en-US") + "\" sz=\"" + size +
                                  "\"><a:latin typeface=\"" + font + "\"/><a:cs typeface=\"" + font + "\"/></a:rPr>";
        // A blank line gets no text run; the end-of-paragraph properties below still carry the
        // font size and so give it its height.
        if (!line.empty()) s += "<a:r>" + props + "<a:t>" + xmlText(line) + "</a:t></a:r>";
        s += "<a:endParaRPr lang=\"" + std::string(rtl ? "ar-SA" : "en-US") + "\" sz=\"" + size + "\"/></a:p>";
    }
    s += "</xdr:txBody></xdr:sp><xdr:clientData/></xdr:absoluteAnchor>";
    return s;
}

// Reads a whole entry. False when it is missing, its size is unknown or fewer bytes arrive than
// stated; out may already be overwritten by then, so use it only after true.
bool readEntry(zip_t* z, const std::string& name, std::string& out) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
    zip_file_t* f = zip_fopen(z, name.c_str(), 0);
    if (!f) return false;
    out.assign(static_cast<size_t>(st.size), '\0');
    // An empty entry counts as read: n is 0 and equals the stated size.
    const zip_int64_t n = out.empty() ? 0 : zip_fread(f, out.data(), st.size);
    zip_fclose(f);
    return n == static_cast<zip_int64_t>(st.size);
}

// The drawing a chart sheet's relations name: "../drawings/drawing1.xml" gives
// "xl/drawings/drawing1.xml".
std::string drawingOf(const std::string& rels) {
    // Only the first target in the drawings folder is taken; without one the result is empty,
    // which the callers treat as a sheet without a drawing.
    const std::string key = "Target=\"../drawings/";
    const size_t at = rels.find(key);
    if (at == std::string::npos) return {};
    const size_t start = at + key.size(), end = rels.find('"', start);
    if (end == std::string::npos) return {};
    return "xl/drawings/" + rels.substr(start, end - start);
}

// Replaces an entry of the archive by text; false when that fails.
bool replaceEntry(zip_t* z, const std::string& name, const std::string& text) {
    // The buffer is the archive's until it is closed.
    void* copy = std::malloc(text.size() ? text.size() : 1);
    if (!copy) return false;
    std::memcpy(copy, text.data(), text.size());
    // The last argument hands the buffer over to the source, which releases it with free; that is
    // why it comes from malloc and not from a string.
    zip_source_t* src = zip_source_buffer(z, copy, text.size(), 1);
    if (!src) {
        std::free(copy);
        return false;
    }
    const zip_int64_t index = zip_name_locate(z, name.c_str(), 0);
    // A successful replacement passes src to the archive. After a failure it still belongs to this
    // function, and freeing it frees the copied text as well.
    if (index < 0 || zip_file_replace(z, static_cast<zip_uint64_t>(index), src, ZIP_FL_ENC_UTF_8) != 0) {
        zip_source_free(src);
        return false;
    }
    return true;
}

// Writes the archive's changes; the failure's text, or empty.
std::string closeArchive(std::unique_ptr<zip_t, ZipCloser> z, const char* failure) {
    // Ownership is given up first because a successful zip_close frees the handle. A failed one
    // leaves it open, so it is discarded by hand.
    zip_t* done = z.release();
    if (zip_close(done) == 0) return {};
    zip_discard(done);
    return failure;
}

// The value of attribute key in the first element tag that follows from.
std::string attribute(const std::string& xml, const std::string& tag, const std::string& key) {
    const size_t at = xml.find("<" + tag);
    if (at == std::string::npos) return {};
    const size_t end = xml.find('>', at);
    // The leading space keeps the key from matching the tail of a longer attribute name. A hit
    // beyond the tag's closing bracket belongs to a later element and is refused.
    const size_t k = xml.find(" " + key + "=\"", at);
    if (k == std::string::npos || k > end) return {};
    // The 3 covers the space, the equals sign and the opening quote: for "cx" the value starts 5
    // characters after k.
    const size_t start = k + key.size() + 3, stop = xml.find('"', start);
    return stop == std::string::npos ? std::string() : xml.substr(start, stop - start);
}

// Layout values are shares of the chart's width or height, so they are held between 0 and 1; a
// title placed past the edge ends up on it.
std::string fraction(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f", std::clamp(v, 0.0, 1.0));
    return buf;
}

// The edge modes make x and y distances from the chart's top left corner instead of shifts from
// the automatic place. Null w and h leave the size out, and a null target leaves out the choice of
// inner or outer plot area; the title uses both.
std::string manualLayout(const char* target, double x, double y, const double* w, const double* h) {
    std::string s = "<c:layout><c:manualLayout>";
    if (target) s += std::string("<c:layoutTarget val=\"") + target + "\"/>";
    s += "<c:xMode val=\"edge\"/><c:yMode val=\"edge\"/><c:x val=\"" + fraction(x) + "\"/><c:y val=\"" + fraction(y) + "\"/>";
    if (w) s += "<c:w val=\"" + fraction(*w) + "\"/>";
    if (h) s += "<c:h val=\"" + fraction(*h) + "\"/>";
    return s + "</c:manualLayout></c:layout>";
}

// Puts layout in place of the first "<c:layout/>" inside the first element
// tag of xml; false when there is none.
bool setLayout(std::string& xml, const std::string& tag, const std::string& layout) {
    const size_t at = xml.find("<" + tag + ">");
    if (at == std::string::npos) return false;
    const std::string empty = "<c:layout/>";
    const size_t l = xml.find(empty, at);
    const size_t close = xml.find("</" + tag + ">", at);
    // An empty layout after the closing tag belongs to another element, so it is not touched.
    if (l == std::string::npos || l > close) return false;
    xml.replace(l, empty.size(), layout);
    return true;
}

}  // namespace

std::string placeChartSheetParts(const std::string& workbook, int chartSheet, const ScatterChart& chart) {
    int err = 0;
    std::unique_ptr<zip_t, ZipCloser> z(zip_open(workbook.c_str(), 0, &err));
    if (!z) return "تعذر فتح المصنف لترتيب الرسم البياني";
    std::string rels, drawing, drawingRels, xml;
    if (!readEntry(z.get(), "xl/chartsheets/_rels/sheet" + std::to_string(chartSheet) + ".xml.rels", rels))
        return "ورقة الرسم البياني بلا رسم";
    const std::string drawingName = drawingOf(rels);
    if (drawingName.empty() || !readEntry(z.get(), drawingName, drawing)) return "ورقة الرسم البياني بلا رسم";
    const size_t slash = drawingName.rfind('/');
    // A part's relations sit in a _rels folder beside it: "xl/drawings/drawing1.xml" gives
    // "xl/drawings/_rels/drawing1.xml.rels".
    const std::string drawingRelsName =
        drawingName.substr(0, slash) + "/_rels/" + drawingName.substr(slash + 1) + ".rels";
    if (!readEntry(z.get(), drawingRelsName, drawingRels)) return "رسم ورقة الرسم البياني بلا رسم بياني";
    const std::string key = "Target=\"../charts/";
    const size_t at = drawingRels.find(key);
    if (at == std::string::npos) return "رسم ورقة الرسم البياني بلا رسم بياني";
    const size_t start = at + key.size(), end = drawingRels.find('"', start);
    const std::string chartName = "xl/charts/" + drawingRels.substr(start, end - start);
    if (!readEntry(z.get(), chartName, xml)) return "رسم ورقة الرسم البياني بلا رسم بياني";
    // The sheet's size: the extent of the chart's frame.
    const double W = std::atof(attribute(drawing, "xdr:ext", "cx").c_str()) / kEmuPerPoint;
    // Both sizes come from the first extent in the drawing. Text boxes have extents too, but
    // addChartSheetTextBoxes puts them behind the existing anchors, so the chart's frame is still
    // found first.
    const double H = std::atof(attribute(drawing, "xdr:ext", "cy").c_str()) / kEmuPerPoint;
    // A missing attribute reads as 0 and ends here, before the divisions below.
    if (!(W > 0) || !(H > 0)) return "رسم ورقة الرسم البياني بلا مقاس";
    // The plot area right of the legend and below the upper headings.
    const double pw = chart.plotWidth.value_or(0.7 * W), ph = chart.plotHeight.value_or(0.6 * H);
    // Keeps 30 points free on the right and 60 above. A sheet 700 points wide with the default
    // plot width of 490 gets left = 180, written as the share 0.257143. A plot too wide for this
    // starts at the left edge.
    const double left = std::max(0.0, W - pw - 30), top = 60;
    const double fw = pw / W, fh = ph / H;
    // With neither size given, the plot area keeps its automatic layout and the defaults above
    // serve only to centre the title.
    if ((chart.plotWidth || chart.plotHeight) &&
        !setLayout(xml, "c:plotArea", manualLayout("inner", left / W, top / H, &fw, &fh)))
        return "الرسم البياني بلا منطقة رسم";
    if (chart.titleTop) {
        // Centred under the plot area: half the title's width left of the plot's middle.
        size_t chars = 0;
        // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
        // skipped.
        for (unsigned char c : chart.title) chars += (c & 0xC0) != 0x80;
        const double size = chart.titleSize > 0 ? chart.titleSize : 14;
        // The title's width is estimated at half the font size per character, so half of it is a
        // quarter. With 20 characters at size 14 that is 70 points: left 180 and pw 490 give x =
        // 355.
        const double x = left + pw / 2 - 0.25 * size * static_cast<double>(chars);
        if (!setLayout(xml, "c:title", manualLayout(nullptr, x / W, *chart.titleTop / H, nullptr, nullptr)))
            return "الرسم البياني بلا عنوان";
    }
    if (!replaceEntry(z.get(), chartName, xml)) return "تعذر ترتيب الرسم البياني";
    return closeArchive(std::move(z), "تعذرت كتابة ترتيب الرسم البياني");
}

std::string addChartSheetTextBoxes(const std::string& workbook, int chartSheet, const std::vector<SheetTextBox>& boxes) {
    // Nothing to add counts as success, and the archive is not even opened.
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
    // Shapes are painted in document order, so inserting just before the closing tag puts the
    // boxes in front of the chart.
    const size_t at = drawing.rfind(end);
    if (at == std::string::npos) return "رسم ورقة الرسم البياني غير مكتمل";
    // Shape ids after the chart's own frame (id 2).
    std::string shapes;
    int id = 3;
    for (const SheetTextBox& b : boxes) shapes += shapeXml(b, id++);
    drawing.insert(at, shapes);

    if (!replaceEntry(z.get(), drawingName, drawing)) return "تعذرت إضافة مربعات النص";
    return closeArchive(std::move(z), "تعذرت كتابة مربعات النص");
}

// Inserts a line element into the legend, the width being converted from points. Calling it again
// changes nothing, since a legend that has shape properties is left alone.
std::string frameChartLegend(const std::string& workbook, double width) {
    int err = 0;
    std::unique_ptr<zip_t, ZipCloser> z(zip_open(workbook.c_str(), 0, &err));
    if (!z) return "تعذر فتح المصنف لتأطير مفتاح الرسم البياني";
    const std::string chartName = "xl/charts/chart1.xml";
    std::string xml;
    if (!readEntry(z.get(), chartName, xml)) return "المصنف بلا رسم بياني";
    const size_t open = xml.find("<c:legend>"), close = xml.find("</c:legend>", open);
    if (open == std::string::npos || close == std::string::npos) return "الرسم البياني بلا مفتاح";
    // A search without a hit gives npos, which is larger than any position, so the comparison is
    // false both when there are no shape properties and when the next ones lie after the legend.
    if (xml.find("<c:spPr>", open) < close) return {};  // framed already
    const std::string line = "<c:spPr><a:ln w=\"" + emu(width) +
                             "\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln></c:spPr>";
    // the shape properties come before the legend's text properties
    const size_t text = xml.find("<c:txPr>", open);
    // Without text properties inside the legend, the line goes directly before its closing tag.
    xml.insert(text < close ? text : close, line);
    if (!replaceEntry(z.get(), chartName, xml)) return "تعذر تأطير مفتاح الرسم البياني";
    return closeArchive(std::move(z), "تعذرت كتابة إطار مفتاح الرسم البياني");
}

}  // namespace kallib
