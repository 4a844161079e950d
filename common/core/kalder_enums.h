// Enums and records shared by all programs and libraries of the system.
// The values are stored in files and the registry: they must not change.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

// Numeric value of a scoped enum member.
template <typename E>
constexpr std::underlying_type_t<E> enumValue(E e) noexcept {
    return static_cast<std::underlying_type_t<E>>(e);
}

// Carries the published enums; it has no members.
class ClsEnumConstant {};

// ---------------------------------------------------------------------------
// Project enums

enum class VORNAPrograms : int32_t {
    VORNAData = 1,
    VORNAGraphic = 2,
    VORNAList = 3,
    VORNASection = 4,
    VORNASolver = 5,
    VORNATool = 6,
    VORNASpaceGraphic = 7,
    VORNAEditor = 8,
    VORNAPELORA = 9,
    ProgPELORA = 10
};

enum class CalculationMethod : int32_t {
    ModulusOfCompressibilty = 1,
    HalfSpace = 2,
    GivenSubgrade = 3,
    ConventionalMethod = 4,
    Tarsen1997 = 5,
    Ahrnes1984 = 6,
    RigidSlab = 7,
    SubgradeFromHalfSpace = 8,
    SubgradeFromModulusOfCompressibilty = 9,
    SystemOfElasticSlabs = 10,
    SystemOfRigidSlabs = 11,
    SystemOfFlexibleSlabs = 12,
    FlexibleFoundation = 13,
    MethodSlabFloor = 15,
    MethodGridbeams = 16,
    Tarsen1997_HalfSpace = 17,
    Ahrnes1984_HalfSpace = 18,
    RigidSlab_HalfSpace = 19,
    FlexibleFoundation_HalfSpace = 20,
    MethodPlaneFrame = 21,
    MethodWallPlate = 22
};

// What a calculation method models, by its number as the project files keep it.
constexpr bool isLayeredSoilMethod(int32_t m) { return m == 1 || m == 5 || m == 6 || m == 7 || m == 9 || m == 13; }
constexpr bool isFrameOrWallMethod(int32_t m) { return m == 21 || m == 22; }
constexpr bool isGridBeamMethod(int32_t m) { return m == 16; }
constexpr bool isSlabFloorMethod(int32_t m) { return m == 15; }
constexpr bool isLayeredSoilMethod(CalculationMethod m) { return isLayeredSoilMethod(static_cast<int32_t>(m)); }
constexpr bool isFrameOrWallMethod(CalculationMethod m) { return isFrameOrWallMethod(static_cast<int32_t>(m)); }

enum class SolvingState : int32_t {
    StartSolving = 0,
    StopAndSaveResults = 1,
    MakePause = 2,
    ExitWithoutSaving = 3,
    EndSolving = 4,
    EndSolvingByAccuracy = 5,
    EndSolvingByCycleNo = 6,
    EndSingleIteration = 7,
    EndSystemIteration = 9
};

enum class FormIndex : int32_t {
    MDIDataForm = 0,
    SDIDataForm = 1,
    MDISolverForm = 2,
    MDIGraphicForm = 3,
    MDIPeloraForm = 4,
    MDIToolsForm = 5,
    MDISectionForm = 6,
    MDIListForm = 7
};

enum class DocType : int32_t {
    ViewData = 1,
    ViewResultType = 2,
    PrintData = 3,
    PrintResult = 4,
    ResultThroughTextEditor = 5,
    DataThroughTextEditor = 6
};

enum class FileOpenMode : int32_t {
    InputMode = 1,
    OutputMode = 2,
    GetRandomMode = 3,
    PutRandomMode = 4
};

enum class FileStat : int32_t {
    DisplyInformation = 1,
    ReadingFile = 2,
    SavingFile = 3,
    DisplyFileName = 4,
    NotDisplay = 7
};

enum class InputTypeMode : int32_t {
    InputInteger = 1,
    InputSingle = 2,
    InputDouble = 3,
    InputString = 4,
    InputVariant = 5
};

enum class SystemType : int32_t {
    SystemPoint = 1,
    SystemComma = 2
};

enum class IntegerLimits : int32_t {
    MinInteger = -32000,
    MaxInteger = 32000
};

enum class CompressFlagTypes : int32_t {
    CompressedNotUsedFlag = -1,
    NoCompressedFlag = 0,
    CompressInputDataFlag = 1,
    CompressIntermediateResults = 2,
    CompressFinalResults = 4
};

enum class KALDERFileType : int32_t {
    VORNAProject = 1,
    PELORAFile = 2,
    TextEditorFile = 3,
    LoadFiles = 4
};

enum class GraphicOrdinates : int32_t {
    BoundaryOrdinate = 1,
    BoundaryCircDiameter = 2,
    LoadOrdinate = 3,
    SpringOrdinate = 4,
    SpringCircDiameter = 5,
    LoadCircDiameter = 6,
    PeloraCircDiameter = 7,
    SymbolOfSymmetry = 8,
    SeparatedElementsOrdinate = 9,
    ReferencePointOrdinate = 10,
    IsometricOrdinate = 11,
    PlatThicknessOrdinate = 12,
    PlanCurveOrdinate = 13,
    CircularDiameter = 14,
    ReactionOrdinate = 15,
    MainMomentOrdinate = 16,
    DeformationOrdinateVector = 17,
    DeformationOrdinateMesh = 18,
    AxisDirectionOrdinate = 19,
    PileOrdinate = 20
};

enum class SpaceOrdinates : int32_t {
    AxisDirectionOrdinate_space = 6,
    DistributionOrdinate = 7,
    LocalAxisDirectionOrdinate_space = 8,
    ReactionOrdinate_space = 9,
    DistributedLoad_Space = 10,
    Deformation_Space = 11
};

enum class DataOrdinates : int32_t {
    AdSeCircDiameter = 9
};

enum class SectionOrdinates : int32_t {
    SymoleSize = 1,
    VOrdinate = 2
};

enum class PELORAOrdinates : int32_t {
    BoringOrdinate_Pelora = 1,
    FoundOrdinate_Pelora = 2,
    MeasurBarOrdinate_Pelora = 3,
    SeparateDistance = 4,
    WaterTable = 5,
    LimitDepthOrdinate_Pelora = 6,
    SampleSize = 7
};

enum class GraphicDisplayValues : int32_t {
    SystemlastenBeschriftenFlag = 1,
    RandbedingungenBeschriftenFlag = 2,
    SpringBeschriftenFlag = 3,
    ElementgruppenBeschriftenFlag = 4,
    BeamElementFlag = 5,
    PileGroupFlag = 6,
    BeamResultFlag = 7,
    AchsenBeschriftenFlag = 8,
    AuflagerkrafteBeschriftenFlag = 9,
    PlattendickeBeschriftenFlag = 10,
    IsometrischeBeschriftenFlag = 11,
    IsolinienBeschriftenFlag = 12,
    KreisdigrammBeschriftenFlag = 13,
    VerlaeufeBeschriftenFlag = 14,
    BodenverformungenVektorenBeschriftenFlag = 15,
    VerformtesNetzBeschriftenFlag = 16,
    DisplayPunchingResualtsFalg = 17,
    DisplayColumnTypeFalg = 18
};

enum class DataDisplayValues : int32_t {
    BodensenkungBeschriftenFlag = 7
};

enum class PeloraDisplayValues : int32_t {
    PeloraBPNFlag = 1,
    LayerTextFlag = 2,
    LayerDepthFlag = 3,
    LayerSymbolFlag = 4,
    MeasureBarFlag = 5,
    FoundationFlag = 6,
    WaterLevelFlag = 7,
    LimitDepthFlag = 8,
    StressValuesFlag = 9
};

enum class FontDescription : int32_t {
    FontDataResult = 1,
    FontTitle = 2,
    FontSchriftfeld = 3,
    FontLegend = 4,
    FontAxes = 5
};

enum class PaintStartNo : int32_t {
    MaterialStartNo = 11,
    GirderGroupStartNo = 25,
    SubAreaOfBoringStartNo = 39,
    PileGroupStartNo = 53,
    ColumnGroupStartNo = 67
};

enum class SpringAxis : int32_t {
    AboutX_Axis = 1,
    AboutY_Axis = 2,
    AboutZ_Axis = 3
};

enum class TextAlingment : int32_t {
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_BASELINE = 24,
    TA_RTLREADING = 256
};

enum class FElementSideType : int32_t {
    OuterSide = 1,
    BoundaryNode = 2,
    BoundarySide = 4,
    InnerSide = 8,
    FreeNode = 16,
    RepeatedSide = 32,
    SolidDrawOuterSide = 64
};

// Side flags are combined into plain 32-bit words.
constexpr int32_t operator|(FElementSideType a, FElementSideType b) noexcept {
    return enumValue(a) | enumValue(b);
}
constexpr int32_t operator|(int32_t a, FElementSideType b) noexcept { return a | enumValue(b); }
constexpr bool hasFlag(int32_t flags, FElementSideType f) noexcept {
    return (flags & enumValue(f)) != 0;
}

enum class ECTBToolbarDrawStyle : int32_t {
    CTBDrawStandard = 0,
    CTBDrawNoVisualStyles = 1,
    CTBDrawOfficeXPStyle = 2
};

enum class ECTBToolButtonSyle : int32_t {
    CTBNormal = 0,
    CTBSeparator = 1,
    CTBCheck = 2,
    CTBCheckGroup = 6,
    CTBDropDown = 8,
    CTBAutoSize = 16,
    CTBDropDownArrow = 128
};

// ---------------------------------------------------------------------------
// Records

struct RecentMnuData {
    std::string Caption;
    bool Visible = false;
};

struct RECT {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

struct POINTAPI {
    int32_t X = 0;
    int32_t Y = 0;
};

struct SinglePoint {
    float X = 0.0f;
    float Y = 0.0f;
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
};

// ---------------------------------------------------------------------------
// Windows constants used by the dialog and printer code.
// A single bit 32768 reads as -32768 (sixteen bits, signed); the _C twins
// carry the positive value for 32-bit flag words.

enum class EShowHelpCommands : int32_t {
    HELP_CONTEXT = 0x1,
    HELP_QUIT = 0x2,
    HELP_INDEX = 0x3,
    HELP_CONTENTS = 0x3,
    HELP_HELPONHELP = 0x4,
    HELP_SETINDEX = 0x5,
    HELP_SETCONTENTS = 0x5,
    HELP_CONTEXTPOPUP = 0x8,
    HELP_FORCEFILE = 0x9,
    HELP_FINDER = 0xB,
    HELP_KEY = 0x101,
    HELP_COMMAND = 0x102,
    HELP_PARTIALKEY = 0x105,
    HELP_MULTIKEY = 0x201,
    HELP_SETWINPOS = 0x203
};

enum class EShowHelpWindowPos : int32_t {
    SW_Hide = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_MAXIMIZE = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8
};

enum class EMemoryFlags : int32_t {
    GMEM_FIXED = 0x0,
    GMEM_MOVEABLE = 0x2,
    GMEM_NOCOMPACT = 0x10,
    GMEM_NODISCARD = 0x20,
    GMEM_ZEROINIT = 0x40,
    GPTR = 0x40,
    GMEM_MODIFY = 0x80,
    GMEM_DISCARDABLE = 0x100,
    GMEM_LOCKCOUNT = 0xFF,
    GMEM_NOT_BANKED = 0x1000,
    GMEM_LOWER = 0x1000,
    GMEM_SHARE = 0x2000,
    GMEM_DDESHARE = 0x2000,
    GMEM_NOTIFY = 0x4000,
    GMEM_DISCARDED = 0x4000,
    GMEM_VALID_FLAGS = 0x7F72,
    GMEM_INVALID_HANDLE = -32768
};

enum class EErrorCommonDialog : int32_t {
    eeBaseCommonDialog = 13450
};

enum class EOpenFile : int32_t {
    OFN_READONLY = 0x1,
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_NOCHANGEDIR = 0x8,
    OFN_SHOWHELP = 0x10,
    OFN_ENABLEHOOK = 0x20,
    OFN_ENABLETEMPLATE = 0x40,
    OFN_ENABLETEMPLATEHANDLE = 0x80,
    OFN_NOVALIDATE = 0x100,
    OFN_ALLOWMULTISELECT = 0x200,
    OFN_EXTENSIONDIFFERENT = 0x400,
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
    OFN_CREATEPROMPT = 0x2000,
    OFN_SHAREAWARE = 0x4000,
    OFN_NOREADONLYRETURN = -32768,
    OFN_NOREADONLYRETURN_C = 32768,
    OFN_NOTESTFILECREATE = 0x10000,
    OFN_NONETWORKBUTTON = 0x20000,
    OFN_NOLONGNAMES = 0x40000,
    OFN_EXPLORER = 0x80000,
    OFN_NODEREFERENCELINKS = 0x100000,
    OFN_LONGNAMES = 0x200000,
    OFN_ENABLEINCLUDENOTIFY = 0x400000,
    OFN_ENABLESIZING = 0x800000
};

enum class EChooseColor : int32_t {
    CC_RGBInit = 0x1,
    CC_FullOpen = 0x2,
    CC_PreventFullOpen = 0x4,
    CC_ColorShowHelp = 0x8,
    CC_ENABLEHOOK = 0x10,
    CC_ENABLETEMPLATE = 0x20,
    CC_EnableTemplateHandle = 0x40,
    CC_SolidColor = 0x80,
    CC_AnyColor = 0x100
};

enum class EChooseFont : int32_t {
    CF_ScreenFonts = 0x1,
    CF_PrinterFonts = 0x2,
    CF_BOTH = 0x3,
    CF_FontShowHelp = 0x4,
    CF_EnableHook = 0x8,
    CF_EnableTemplate = 0x10,
    CF_EnableTemplateHandle = 0x20,
    CF_InitToLogFontStruct = 0x40,
    CF_UseStyle = 0x80,
    CF_EFFECTS = 0x100,
    CF_Apply = 0x200,
    CF_FontNotSupported = 568,
    CF_AnsiOnly = 0x400,
    CF_NoVectorFonts = 0x800,
    CF_NoOemFonts = 0x800,
    CF_NoSimulations = 0x1000,
    CF_LimitSize = 0x2000,
    CF_FixedPitchOnly = 0x4000,
    CF_WYSIWYG = -32768,
    CF_WYSIWYG_C = 32768,
    CF_ForceFontExist = 0x10000,
    CF_ScalableOnly = 0x20000,
    CF_TTOnly = 0x40000,
    CF_NoFaceSel = 0x80000,
    CF_NoStyleSel = 0x100000,
    CF_NoSizeSel = 0x200000,
    CF_SelectScript = 0x400000,
    CF_NOSCRIPTSEL = 0x800000,
    CF_NoVertFonts = 0x1000000
};

enum class EFontType : int32_t {
    Simulated_FontType = -32768,
    Simulated_FontType_C = 32768,
    Printer_FontType = 0x4000,
    Screen_FontType = 0x2000,
    Bold_FontType = 0x100,
    Italic_FontType = 0x200,
    Regular_FontType = 0x400
};

enum class EPrintDialog : int32_t {
    PD_ALLPAGES = 0x0,
    PD_SELECTION = 0x1,
    PD_PAGENUMS = 0x2,
    PD_NOSELECTION = 0x4,
    PD_NOPAGENUMS = 0x8,
    PD_COLLATE = 0x10,
    PD_PRINTTOFILE = 0x20,
    PD_PRINTSETUP = 0x40,
    PD_NOWARNING = 0x80,
    PD_RETURNDC = 0x100,
    PD_RETURNIC = 0x200,
    PD_RETURNDEFAULT = 0x400,
    PD_SHOWHELP = 0x800,
    PD_ENABLEPRINTHOOK = 0x1000,
    PD_ENABLESETUPHOOK = 0x2000,
    PD_ENABLEPRINTTEMPLATE = 0x4000,
    PD_ENABLESETUPTEMPLATE = -32768,
    PD_ENABLESETUPTEMPLATE_C = 32768,
    PD_ENABLEPRINTTEMPLATEHANDLE = 0x10000,
    PD_ENABLESETUPTEMPLATEHANDLE = 0x20000,
    PD_USEDEVMODECOPIES = 0x40000,
    PD_USEDEVMODECOPIESANDCOLLATE = 0x40000,
    PD_DISABLEPRINTTOFILE = 0x80000,
    PD_HIDEPRINTTOFILE = 0x100000,
    PD_NONETWORKBUTTON = 0x200000
};

enum class EPaperSize : int32_t {
    epsLetter = 1,
    epsLetterSmall = 2,
    epsTabloid = 3,
    epsLedger = 4,
    epsLegal = 5,
    epsStatement = 6,
    epsExecutive = 7,
    epsA3 = 8,
    epsA4 = 9,
    epsA4Small = 10,
    epsA5 = 11,
    epsB4 = 12,
    epsB5 = 13,
    epsFolio = 14,
    epsQuarto = 15,
    eps10x14 = 16,
    eps11x17 = 17,
    epsNote = 18,
    epsEnv9 = 19,
    epsEnv10 = 20,
    epsEnv11 = 21,
    epsEnv12 = 22,
    epsEnv14 = 23,
    epsCSheet = 24,
    epsDSheet = 25,
    epsESheet = 26,
    epsEnvDL = 27,
    epsEnvC5 = 28,
    epsEnvC3 = 29,
    epsEnvC4 = 30,
    epsEnvC6 = 31,
    epsEnvC65 = 32,
    epsEnvB4 = 33,
    epsEnvB5 = 34,
    epsEnvB6 = 35,
    epsEnvItaly = 36,
    epsenvmonarch = 37,
    epsEnvPersonal = 38,
    epsFanfoldUS = 39,
    epsFanfoldStdGerman = 40,
    epsFanfoldLglGerman = 41,
    epsUser = 256
};

enum class EPrintQuality : int32_t {
    epqDraft = -1,
    epqLow = -2,
    epqMedium = -3,
    epqHigh = -4
};

enum class EOrientation : int32_t {
    eoPortrait = 1,
    eoLandscape = 2
};

enum class EPageSetup : int32_t {
    PSD_Defaultminmargins = 0x0,
    PSD_InWinIniIntlMeasure = 0x0,
    PSD_MINMARGINS = 0x1,
    PSD_MARGINS = 0x2,
    PSD_INTHOUSANDTHSOFINCHES = 0x4,
    PSD_INHUNDREDTHSOFMILLIMETERS = 0x8,
    PSD_DISABLEMARGINS = 0x10,
    PSD_DISABLEPRINTER = 0x20,
    PSD_NoWarning = 0x80,
    PSD_DISABLEORIENTATION = 0x100,
    PSD_DISABLEPAPER = 0x200,
    PSD_ReturnDefault = 0x400,
    PSD_ShowHelp = 0x800,
    PSD_EnablePageSetupHook = 0x2000,
    PSD_EnablePageSetupTemplate = -32768,
    PSD_EnablePageSetupTemplateHandle = 0x20000,
    PSD_EnablePagePaintHook = 0x40000,
    PSD_DisablePagePainting = 0x80000
};

enum class EPageSetupUnits : int32_t {
    epsuInches = 0,
    epsuMillimeters = 1
};

enum class EDialogError : int32_t {
    CDERR_DIALOGFAILURE = -1,
    CDERR_GENERALCODES = 0x0,
    CDERR_STRUCTSIZE = 0x1,
    CDERR_INITIALIZATION = 0x2,
    CDERR_NOTEMPLATE = 0x3,
    CDERR_NOHINSTANCE = 0x4,
    CDERR_LOADSTRFAILURE = 0x5,
    CDERR_FINDRESFAILURE = 0x6,
    CDERR_LOADRESFAILURE = 0x7,
    CDERR_LOCKRESFAILURE = 0x8,
    CDERR_MEMALLOCFAILURE = 0x9,
    CDERR_MEMLOCKFAILURE = 0xA,
    CDERR_NOHOOK = 0xB,
    CDERR_REGISTERMSGFAIL = 0xC,
    PDERR_PRINTERCODES = 0x1000,
    PDERR_SETUPFAILURE = 0x1001,
    PDERR_PARSEFAILURE = 0x1002,
    PDERR_RETDEFFAILURE = 0x1003,
    PDERR_LOADDRVFAILURE = 0x1004,
    PDERR_GETDEVMODEFAIL = 0x1005,
    PDERR_INITFAILURE = 0x1006,
    PDERR_NODEVICES = 0x1007,
    PDERR_NODEFAULTPRN = 0x1008,
    PDERR_DNDMMISMATCH = 0x1009,
    PDERR_CREATEICFAILURE = 0x100A,
    PDERR_PRINTERNOTFOUND = 0x100B,
    PDERR_DEFAULTDIFFERENT = 0x100C,
    CFERR_CHOOSEFONTCODES = 0x2000,
    CFERR_NOFONTS = 0x2001,
    CFERR_MAXLESSTHANMIN = 0x2002,
    FNERR_FILENAMECODES = 0x3000,
    FNERR_SUBCLASSFAILURE = 0x3001,
    FNERR_INVALIDFILENAME = 0x3002,
    FNERR_BUFFERTOOSMALL = 0x3003,
    CCERR_CHOOSECOLORCODES = 0x5000
};

enum class EPrintRange : int32_t {
    eprAll = 0,
    eprPageNumbers = 1,
    eprSelection = 2
};

enum class FillModeAndGetSizeParameters : int32_t {
    TRANSPARENT = 1,
    OPAQUE = 2,
    HORZSIZE = 4,
    VERTSIZE = 6,
    HORZRES = 8,
    VERTRES = 10,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,
    PHYSICALOFFSETY = 113
};

enum class PrinterEscapes : int32_t {
    STARTDOCAPI = 10,
    ENDDOCAPI = 11,
    GETPHYSPAGESIZE = 12,
    GETPRINTINGOFFSET = 13,
    GETSETPRINTORIENT = 30
};
