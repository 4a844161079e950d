#pragma once
// The lines of a recorded drawing with the pen each one is drawn in.
#include <optional>
#include <string>
#include <vector>

#include "common/drawing/cls_kal_graphic.h"
#include "platform/gdi/gdi.h"

namespace rangetest {

struct Pen {
    int32_t style = -1, width = -1;
    uint32_t colour = 0;
    bool operator==(const Pen&) const = default;
};
struct Segment {
    Pen pen;
    gdi::Point a, b;
    int selection = -1;  // the pen selection in effect, counted from 0
};

// The lines of a recording with the pen each is drawn with.
inline std::vector<Segment> segments(gdi::HMETAFILE mf, std::vector<Pen>* selected = nullptr) {
    std::vector<Segment> out;
    std::vector<std::optional<Pen>> objects;
    std::vector<bool> used;
    Pen current;
    int selection = -1;
    gdi::Point at;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        const std::string f = gdi::MetaFunctionName(c.function);
        auto take = [&](std::optional<Pen> p) {
            size_t s = 0;
            while (s < objects.size() && (objects[s] || used[s])) ++s;
            if (s == objects.size()) objects.emplace_back(), used.push_back(false);
            objects[s] = p;
            used[s] = true;
        };
        if (f == "CreatePen") take(Pen{c.params.at(0), c.params.at(1), static_cast<uint32_t>(c.params.at(2))});
        else if (f == "CreateBrush" || f == "CreateFont") take(std::nullopt);
        else if (f == "DeleteObject") objects.at(static_cast<size_t>(c.params.at(0))).reset(), used[static_cast<size_t>(c.params.at(0))] = false;
        else if (f == "SelectObject") {
            const auto& p = objects.at(static_cast<size_t>(c.params.at(0)));
            if (p) current = *p, ++selection;
            if (p && selected) selected->push_back(*p);
        } else if (f == "MoveTo") at = {c.params.at(0), c.params.at(1)};
        else if (f == "LineTo") {
            const gdi::Point to{c.params.at(0), c.params.at(1)};
            out.push_back({current, at, to, selection});
            at = to;
        }
    }
    return out;
}

// The lines that draw() leaves with the drawing code's device set to a
// recording (the device put back after), with the pens they are drawn in.
template <class Draw>
std::vector<Segment> recordedSegments(Draw draw, std::vector<Pen>* selected = nullptr) {
    const gdi::HDC rec = gdi::CreateMetaFile();
    const int32_t keep = ClsKalGraphic::TargetDevice_hDC;
    ClsKalGraphic::TargetDevice_hDC = rec;
    draw();
    ClsKalGraphic::TargetDevice_hDC = keep;
    const gdi::HMETAFILE mf = gdi::CloseMetaFile(rec);
    std::vector<Segment> lines = segments(mf, selected);
    gdi::DeleteMetaFile(mf);
    return lines;
}

}  // namespace rangetest
