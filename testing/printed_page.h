#pragma once
// What a printed PDF page holds, in points from the page's top left corner:
// its words as pdftotext -bbox finds them, and the box of everything drawn
// (the lines and fills of the page as pdftocairo -svg writes them, and the
// words). Used to check a printed page against its margins.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace vorna_test {

struct PdfBox {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void add(double x, double y) {
        if (!any) x0 = x1 = x, y0 = y1 = y, any = true;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
};

struct PdfWord {
    std::string text;
    double x0, y0, x1, y1;
};

struct PrintedPage {
    double width = 0, height = 0;  // points
    std::vector<PdfWord> words;    // of the first page
    PdfBox words_box, lines_box;   // the words' box; the drawn lines' and fills' box
    PdfBox all() const {
        PdfBox b = lines_box;
        if (words_box.any) b.add(words_box.x0, words_box.y0), b.add(words_box.x1, words_box.y1);
        return b;
    }
};

inline double cmToPoints(double cm) { return cm / 2.54 * 72.0; }

// The box between the margins (cm) of a page, in points from its top left corner.
inline PdfBox marginBox(const PrintedPage& page, double left, double right, double top, double bottom) {
    PdfBox b;
    b.add(cmToPoints(left), cmToPoints(top));
    b.add(page.width - cmToPoints(right), page.height - cmToPoints(bottom));
    return b;
}

// Empty when inner lies within outer (points, with the tolerance); else where it does not.
inline std::string outsideOf(const PdfBox& inner, const PdfBox& outer, double tolerance) {
    std::string why;
    auto at = [](double v) { return std::to_string(v); };
    if (inner.x0 < outer.x0 - tolerance) why += "left " + at(inner.x0) + " < " + at(outer.x0) + "; ";
    if (inner.x1 > outer.x1 + tolerance) why += "right " + at(inner.x1) + " > " + at(outer.x1) + "; ";
    if (inner.y0 < outer.y0 - tolerance) why += "top " + at(inner.y0) + " < " + at(outer.y0) + "; ";
    if (inner.y1 > outer.y1 + tolerance) why += "bottom " + at(inner.y1) + " > " + at(outer.y1) + "; ";
    return why;
}

namespace printed_detail {
inline std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
inline double attr(const std::string& body, size_t at, const std::string& name) {
    const size_t p = body.find(name + "=\"", at);
    return p == std::string::npos ? -1e9 : std::atof(body.c_str() + p + name.size() + 2);
}
// The points of a path's data under its transform (a b c d e f).
inline void addPath(PdfBox& box, const std::string& d, const double m[6]) {
    static const std::regex number(R"([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)");
    std::vector<double> v;
    for (auto it = std::sregex_iterator(d.begin(), d.end(), number); it != std::sregex_iterator(); ++it)
        v.push_back(std::atof(it->str().c_str()));
    // the commands cairo writes (M, L, C, Z) take absolute pairs
    for (size_t i = 0; i + 1 < v.size(); i += 2)
        box.add(m[0] * v[i] + m[2] * v[i + 1] + m[4], m[1] * v[i] + m[3] * v[i + 1] + m[5]);
}
}  // namespace printed_detail

// The first page of the PDF; width 0 when it cannot be read.
inline PrintedPage printedPage(const std::filesystem::path& pdf) {
    using namespace printed_detail;
    PrintedPage out;
    const std::filesystem::path html = pdf.string() + ".bbox.html", svg = pdf.string() + ".svg";
    const std::string words = "pdftotext -bbox -f 1 -l 1 '" + pdf.string() + "' '" + html.string() + "' 2>/dev/null";
    const std::string lines = "pdftocairo -svg -f 1 -l 1 '" + pdf.string() + "' '" + svg.string() + "' 2>/dev/null";
    if (std::system(words.c_str()) != 0 || std::system(lines.c_str()) != 0) return out;
    const std::string body = readText(html);
    for (size_t at = body.find('<'); at != std::string::npos; at = body.find('<', at + 1)) {
        if (body.compare(at, 6, "<page ") == 0) out.width = attr(body, at, "width"), out.height = attr(body, at, "height");
        if (body.compare(at, 6, "<word ") != 0) continue;
        const size_t open = body.find('>', at), close = body.find("</word>", at);
        if (open == std::string::npos || close == std::string::npos) break;
        PdfWord w{body.substr(open + 1, close - open - 1), attr(body, at, "xMin"), attr(body, at, "yMin"),
                  attr(body, at, "xMax"), attr(body, at, "yMax")};
        out.words_box.add(w.x0, w.y0), out.words_box.add(w.x1, w.y1);
        out.words.push_back(std::move(w));
    }
    // The drawn paths outside the glyph definitions (<defs>), each under its own transform.
    const std::string s = readText(svg);
    const size_t defsEnd = s.find("</defs>");
    static const std::regex path(R"(<path\b[^>]*>)");
    static const std::regex data(R"(\bd=\"([^\"]*)\")");
    static const std::regex matrix(R"(transform=\"matrix\(([^,]+),([^,]+),([^,]+),([^,]+),([^,]+),([^)]+)\)\")");
    const auto from = defsEnd == std::string::npos ? s.begin() : s.begin() + static_cast<long>(defsEnd);
    for (auto it = std::sregex_iterator(from, s.end(), path); it != std::sregex_iterator(); ++it) {
        const std::string tag = it->str();
        std::smatch dm, mm;
        if (!std::regex_search(tag, dm, data)) continue;
        double m[6] = {1, 0, 0, 1, 0, 0};
        if (std::regex_search(tag, mm, matrix))
            for (int k = 0; k < 6; ++k) m[k] = std::atof(mm[k + 1].str().c_str());
        addPath(out.lines_box, dm[1].str(), m);
    }
    std::filesystem::remove(html);
    std::filesystem::remove(svg);
    return out;
}

}  // namespace vorna_test
