#pragma once
// Lines of a fixed-width table (a listing) read right to left: the first
// character of every line stands at the right edge, and each column keeps
// its character cells whatever the direction of its words. The bidi rule of
// bidi.h lays out a whole line by what it holds (a line of numbers left to
// right, a line of Arabic names right to left), which puts headings over the
// wrong columns; these helpers place every word by itself instead.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// One word of a table line and the character cell it starts at, counted
// from the line's start (a lam-alef pair shows as one ligature: one cell).
struct TableCell {
    int column = 0;
    std::string text;
};

// The words of the line (sequences without blanks) with their cells. The
// closing punctuation of a word without Arabic letters ("ks:") is a cell of
// its own, so that it stands at the word's left as the line reads.
std::vector<TableCell> tableLineCells(std::string_view line);

// The line for a plain-text viewer that sets each paragraph's direction by
// its first strong character: a RIGHT-TO-LEFT MARK first, and every word
// without Arabic letters that holds a digit or a Latin letter between a
// LEFT-TO-RIGHT MARK and a RIGHT-TO-LEFT MARK, so that it keeps its cells
// and its sign. Empty lines stay empty. Both marks exist in Windows-1256.
std::string markTableLine(std::string_view line);

}  // namespace plat
