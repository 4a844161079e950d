#pragma once
// The Window menu's arrangements of a multiple-document area.
class QMdiArea;

namespace kallib {

enum class MdiArrangement { Cascade = 0, TileHorizontal = 1, TileVertical = 2, ArrangeIcons = 3 };

// Cascade; tile in rows (horizontal: one above the other) or in columns
// (vertical: side by side), the active window first; or line up the
// minimised windows along the bottom edge from the reading side, leaving
// the others where they are.
void arrangeMdi(QMdiArea& area, MdiArrangement how);

}  // namespace kallib
