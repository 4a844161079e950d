#pragma once
// Lines of a fixed-width table (a listing) read right to left: the first
// character of every line stands at the right edge, and each column keeps
// its character cells whatever the direction of its words. The bidi rule of
// bidi.h lays out a whole line by what it holds (a line of numbers left to
// right, a line of Arabic names right to left), which puts headings over the
// wrong columns; these helpers place every unit of a line by itself instead.
//
// A unit is an Arabic word, a sign, or a left-to-right run: a number with
// its sign, point and exponent ("-1006أ-06", the exponent letter being
// "أ"), or Latin words with the numbers, signs and blanks between them
// ("Pe + Pa - Pw", "Nkـ = 425", "C 30/37", "Xbـ = 0, Ybـ= 4"). A run takes
// the next word across one blank, and across up to four blanks when a sign
// stands on either side of the gap ("Gammaـ   = 1.4"); a wider gap is a
// column boundary, and an Arabic word ends the run. A number followed by a
// Latin word across one blank starts a run ("1 January 2026"). Signs at a
// run's end and its closing punctuation ("ks:") stay outside it. A tab (the
// cells of a grid's text) is a boundary no run crosses.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// One unit of a table line and the character cell it starts at, counted
// from the line's start (a lam-alef pair shows as one ligature: one cell).
struct TableCell {
    int column = 0;
    std::string text;
    bool leftToRight = false;  // a run read left to right in its cells
};

// The units of the line in reading order.
std::vector<TableCell> tableLineCells(std::string_view line);

// The pieces to draw, right to left: each one's right end stands at the
// right edge of cell `column` (cells counted from the line's start, the
// first at the right). A run is cut where it holds an Arabic character (a
// tatweel, the exponent letter), so that every piece is of one direction
// and the run reads left to right across its cells.
std::vector<TableCell> tableLinePieces(std::string_view line);

// The line for a viewer or editor that lays out each paragraph right to
// left: a RIGHT-TO-LEFT MARK first; every run between a LEFT-TO-RIGHT MARK
// and a RIGHT-TO-LEFT MARK, or, when it holds an Arabic character, between
// LEFT-TO-RIGHT OVERRIDE and POP DIRECTIONAL FORMATTING and then a
// RIGHT-TO-LEFT MARK, so that it keeps its cells and its order. Empty lines
// stay empty. Windows-1256 holds both marks but not the override.
std::string markTableLine(std::string_view line);

// True when the text holds LEFT-TO-RIGHT OVERRIDE (markTableLine puts it
// around runs with Arabic characters).
bool hasDirectionalOverride(std::string_view text);

}  // namespace plat
