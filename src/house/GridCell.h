#pragma once
// A cell of a floor's grid: x the column from the left, y the row from the
// top. (-1, -1) is the refused cell.
#include <string>

struct GridCell {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const GridCell&) const = default;
    static constexpr GridCell refused() { return {-1, -1}; }
    // "(x, y)", the way cells appear in the editor's log lines.
    std::string str() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};
