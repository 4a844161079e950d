#pragma once
// The shared state of the section program: the opened project and its net,
// the combined projects, the section definition and kind, the samples of the
// last run, the value axis, titles and legend texts, the page and view, and
// the settings read at start-up. Arrays of nodes and elements are from 1.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/services/vorna_enums.h"

namespace sections {

// Section kind captions and direction letters.
inline const std::string kDirX = "س";  // sections parallel to x
inline const std::string kDirY = "ص";  // sections parallel to y
inline const std::string kDirLine = "ل";  // arbitrary line
enum class SectionKind { None, Single, Overlay, MaxMin, Line };
std::string kindCaption(SectionKind kind, const std::string& direction);  // resolved caption
// The kind named by a caption (exact comparison); None when it names none.
SectionKind kindOf(const std::string& caption);

struct SectionNet {
    int32_t NK = 0, NE = 0;
    std::vector<float> XGriD{0.0f}, YGriD{0.0f};
    std::vector<FElementType> FElement{FElementType{}};
    float NetXmin = 0, NetXmax = 0, NetYmin = 0, NetYmax = 0;
};

struct SectionDefinition {
    std::string SectionDirection = kDirX;
    float Xpt1 = 0, Ypt1 = 0, Xpt2 = 0, Ypt2 = 0;
    float Xpt_x1 = 0, Ypt_x1 = 0, Xpt_x2 = 0, Ypt_x2 = 0;
    float Xpt_y1 = 0, Ypt_y1 = 0, Xpt_y2 = 0, Ypt_y2 = 0;
    float Xpt_L1 = 0, Ypt_L1 = 0, Xpt_L2 = 0, Ypt_L2 = 0;
    float HMinAxis = 0, HMaxAxis = 0;
    std::string ResultCaption, ResultSymbol;
};

// Rows and points from 1 (index 0 unused).
// A point of a drawn curve: its position along the section and its value.
struct CurvePoint {
    double Position = 0;
    float Value = 0;
    bool Inside = false;
};

struct SectionSamples {
    int32_t SectionCount = 0, PointCount = 0;
    std::vector<std::vector<float>> X, Y, Value;
    std::vector<std::vector<char>> Inside;
    // The curve of each row (from 1) as drawn: the sample points, and between
    // them the crossings of element sides and the nodes on the line, so that
    // the diagram passes through every nodal value along it.
    std::vector<std::vector<CurvePoint>> Curve;
    bool FailureFlag = false;
    bool SkipZeroFlag = false;
    int32_t pointsInside() const;
};

struct ValueAxis {
    float Minimum = 0, Maximum = 0, Interval = 1, Range = 1, Scale = 1;
};

// "LEGENDE.SEC": sizes in centimetres of paper.
struct LegendSettings {
    float TitleBlockHeight = 3, TitleBlockWidth = 8;
    float SymbolsHeight = 2, SymbolsWidth = 2;
    bool ShowTitleBlock = true, ShowSymbols = true;
    float SectionPositionHeight = 3, SectionPositionWidth = 8;
    bool ShowSectionPosition = true;
    bool operator==(const LegendSettings&) const = default;
};

// "PLOTPAR.SEC".
struct PlotParameters {
    bool DrawGrid = true, SheetWithBorder = true, DrawMarkers = true, LabelLines = true;
    bool operator==(const PlotParameters&) const = default;
};

// Line items 1..19 (1 grid, 2 page border, 3 title block, 4 axes, 5 section
// position, 6..18 sections 1..13, 19 sections from 14 on) and 20..22 the net.
struct LineSetting {
    int32_t colour = 0;  // index of the 16-colour palette
    int32_t style = 1;   // pen style + 1
    float thickness = 0.25f;  // mm
};
uint32_t paletteColour(int32_t index);  // 0x00BBGGRR

struct FontItem {
    std::string face = "Arial";
    float size = 3.5f;  // mm of paper
    int32_t colour = 0;
    int32_t weight = 400;  // 700 bold
    bool italic = false, underline = false, strikeOut = false;
};

struct SectionSettings {
    LegendSettings legend;
    PlotParameters plot;
    std::vector<LineSetting> lines = std::vector<LineSetting>(23);
    std::vector<FontItem> fonts = std::vector<FontItem>(6);  // 1 results, 2 title, 3 title block, 4 key, 5 axes
    float OrdinateMarker = 2.0f;  // mm, ordinate item 1
    float OrdinateAxis = 60.0f;   // mm, ordinate item 2: length of the value axis
    // Number formats (lines 2..9 of NOFORMAT).
    std::string FmtSettlement = "0.00", FmtContactPressure = "0.0", FmtMoment = "0.0", FmtShearForce = "0.0",
                FmtReaction = "0.0", FmtSubgradeModulus = "0.0", FmtReinforcement = "0.00", FmtDimension = "0.00",
                FmtStrain = "0.0000";
    float PaperWidth = 190, PaperHeight = 270;  // usable paper in mm: 210 x 290 less margins of 1 cm
    SectionSettings();
};

// The combined projects: path and base name without extension, description.
struct LoadingCaseList {
    std::vector<std::string> ProjectFile{std::string()};   // 1..ProjectCount
    std::vector<std::string> Description{std::string()};   // 1..ProjectCount
    int32_t ProjectCount = 0;
};

struct SectionProject {
    std::string DataDir, Proda, CompleteFileName;  // DataDir with its trailing separator
    int32_t ISymtery = 1, MethodNo = 0;
    int16_t Flags[13] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    bool BlnExternalSlabs = false, BlnTemperatureChange = false, BlnAdditionalSettlement = false,
         BlnConcreteDesign = false, BlnSupportsBoundaryConditions = false, BlnNonlinearSoil = false,
         BlnPiledRaft = false;
    bool BlnReactionsV = false, BlnReactionsMx = false, BlnReactionsMy = false;
    std::string TitelUe1, TitelUe2;
    std::string Auftr, Datum, Proj;
    int32_t NBoring = 0;
    SectionNet net;
    std::string base() const { return DataDir + Proda; }
};

struct SectionPage {
    float Xmin = 0, Xmax = 1, Ymin = 0, Ymax = 1;  // drawing units (metres)
};

struct SectionProgram {
    SectionSettings settings;
    SectionProject project;   // the first project; its net is the net of the sections
    SectionNet net;           // net of the last project computed
    LoadingCaseList cases;
    SectionDefinition def;
    std::string Tag;          // section kind caption; empty: no kind chosen
    int16_t SectionDrawState = 0;
    float DxInt = 1, DyInt = 1, DhInt = 1;
    float DrawingScale = 0.1f;  // metres of slab per millimetre of paper
    bool ScaleFromUser = false;  // set by the scale dialog: the page keeps it
    float PageFitScale = 0;      // scale at which the last page just filled the paper
    SectionPage page;
    SectionSamples samples;
    ValueAxis axis;
    bool SectionFailure = false, ZeroMeansNoValue = false;
    std::string TitelU1, TitelU2;
    std::string ResultTitle, ResultUnitText = "", ResultNumberFormat = "0.00";
    double ResultUnitFactor = 1;
    std::vector<std::string> LegendTexts, CurveTexts;  // from 0 (entry i - 1 for curve i)
    std::string PageNumberText;
    std::string Firma1, Firma2;  // office name of the title block
    float LegendColumnWidth = 0;  // cm
    int32_t MetafileHandle = 0;  // the recorded page, 0 when none
};

}  // namespace sections
