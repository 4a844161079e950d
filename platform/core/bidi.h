#pragma once
// Left-to-right runs inside right-to-left text: signed numbers, numbers with
// their units, paths and Latin words keep their order when the text is shown
// or drawn right to left.
//
// In a right-to-left paragraph the Unicode bidi algorithm moves the sign of
// "-3500.0" behind the digits and the leading "/" of a path to the far end.
// Wrapping the run in LEFT-TO-RIGHT ISOLATE (U+2066) ... POP DIRECTIONAL
// ISOLATE (U+2069) keeps it whole and in order. Windows-1256 has no isolates:
// utf8ToCp1256 (codepage.h) writes each isolate pair as LEFT-TO-RIGHT MARKs
// (byte FD), which gives the same order for such runs in files and metafiles.
//
// All functions take and give UTF-8 and are idempotent: text that already
// holds isolate marks is left as it is.
#include <string>
#include <string_view>

namespace plat {

inline constexpr std::string_view kLri = "\xE2\x81\xA6";  // U+2066
inline constexpr std::string_view kPdi = "\xE2\x81\xA9";  // U+2069
inline constexpr std::string_view kLrm = "\xE2\x80\x8E";  // U+200E

// The run wrapped in isolate marks (empty stays empty).
std::string isolateLtr(std::string_view run);

// Every left-to-right run of the text isolated: a run is a sequence of
// words without right-to-left letters, each holding a digit, a path
// separator or a Latin letter, joined by single spaces, and holding a digit
// or a path separator somewhere ("-3500.0 kN", "/data/P.PO1", "[kN/m2]");
// Latin words alone ("Mx") read well as they are and are left alone.
// Sentence punctuation at a run's end ("!", ":", "،") stays outside. Text
// without right-to-left letters is returned unchanged.
std::string isolateLtrRuns(std::string_view text);

// Runs are words without Arabic letters joined by single blanks, with the
// operators between them and a bracketed unit after them ("Fhi = 0[°]",
// "E = 5000 [كن/م2]", "19 December 2026").

// The one rule for a line shown or drawn right to left: each piece between
// tabs and line breaks (a table cell, a line) keeps its logical order. A
// piece with an Arabic word outside a bracketed unit reads right to left
// with its left-to-right runs isolated; any other piece (a formula, a
// number with its sign and unit, a date, a path) is isolated whole, so it
// reads left to right in place; Latin words alone are left as they are.
// Idempotent like the above.
std::string displayLine(std::string_view text);

// The direction of a line by the same rule: true when it has an Arabic word
// outside a bracketed unit.
bool lineIsRightToLeft(std::string_view line);

// The same with LEFT-TO-RIGHT MARKs around each run instead of isolates,
// for text written to Windows-1256 files.
std::string markLtrRuns(std::string_view text);

// True when the text holds a right-to-left letter (Arabic, Hebrew, Syriac,
// Thaana, NKo and the Arabic presentation forms).
bool hasRightToLeft(std::string_view text);

// The text without isolate and mark characters (for comparisons and parsing).
std::string withoutBidiMarks(std::string_view text);

}  // namespace plat
