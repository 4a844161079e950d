/*
 * Defines constants and no behaviour. The scoped int16_t enumerations need a cast before they can
 * be used as numbers, while the names of the unscoped int32_t ones belong directly to namespace
 * pelora and convert to int by themselves.
 */
#pragma once
// Enumerations published by the boring class library; several repeat constants of
// the graphics interface and of the common library with the same values.
#include <cstdint>

class EnumConstantClass {};

namespace pelora {

enum class ArrowType : int16_t { SingleArrow = 1, DoubleArrow = 2 };
enum class FileOpenMode : int16_t { InputMode = 1, OutputMode = 2, GetRandomMode = 3, PutRandomMode = 4 };
// The values jump from 4 to 7, so NotDisplay needs its explicit number; 5 and 6 have no name here.
enum class FileStat : int16_t { DisplyInformation = 1, ReadingFile = 2, SavingFile = 3, DisplyFileName = 4,
                                NotDisplay = 7 };
enum FillModeAndGetSizeParameters : int32_t { TRANSPARENT = 1, OPAQUE = 2, HORZSIZE = 4, VERTSIZE = 6,
                                              HORZRES = 8, VERTRES = 10 };
enum LogicFont : int32_t { LF_FACESIZE = 32, LF_FULLFACESIZE = 64 };
enum class ToolBarType : int16_t { TB_CANCEL = 0, TB_EDIT = 1, TB_DRAW = 2 };
enum NULLGraphic : int32_t { ALTERNATE = 1, NULL_BRUSH = 5, NULL_PEN = 8 };
enum MapMode : int32_t { MM_TEXT = 1, MM_HIMETRIC = 3, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8 };
enum PenMode : int32_t { R2_NOT = 6, R2_COPYPEN = 13 };
enum PrinterEscapes : int32_t { STARTDOCAPI = 10, ENDDOCAPI = 11, GETPHYSPAGESIZE = 12, GETPRINTINGOFFSET = 13,
                                GETSETPRINTORIENT = 30 };
// A value-initialised ProjectState is 0 and therefore means NewProject.
enum class ProjectState : int16_t { ProjectOpen = 1, NewProject = 0 };
enum class SystemType : int16_t { SystemPoint = 1, SystemComma = 2 };
enum class SoilConsistency : int16_t { Without = 1, wet = 2, Weak = 3, Soft = 4, Stiff = 5, SemiRigid = 6,
                                       Rigid = 7, Hard = 8 };

}  // namespace pelora
