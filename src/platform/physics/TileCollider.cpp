/*
 * Turns rows of text into a small set of box shapes. The setters store a value and signal the
 * change, through geometryChanged() or, for the one-way flag, oneWayChanged(). shapes() then works
 * out the boxes afresh from mergedCells(), which asks solid() about the cells. No merged result is
 * cached, so the rows stay the single source of the geometry.
 */
#include "platform/physics/TileCollider.h"

#include <algorithm>
#include <cmath>

namespace booster {

void TileCollider::describe(TypeBuilder<TileCollider>& t) {
    t.field("rows", &TileCollider::rows_)
        .field("cellSize", &TileCollider::cellSize_)
        .field("origin", &TileCollider::origin_)
        .field("oneWay", &TileCollider::oneWay_);
    describeCommon(t);
}

void TileCollider::setRows(std::vector<std::string> rows) {
    rows_ = std::move(rows);
    geometryChanged();
}

void TileCollider::setCellSize(Vec2 size) {
    cellSize_ = size;
    geometryChanged();
}

void TileCollider::setOneWay(bool oneWay) {
    if (oneWay_ == oneWay) return;
    oneWay_ = oneWay;
    oneWayChanged();
}

void TileCollider::setOrigin(Vec2 origin) {
    origin_ = origin;
    geometryChanged();
}

// Rows may differ in length: a cell past the end of its own row counts as empty, as does one
// outside the grid, so callers need no bounds checks.
bool TileCollider::solid(int x, int y) const {
    if (y < 0 || static_cast<std::size_t>(y) >= rows_.size() || x < 0) return false;
    const std::string& row = rows_[static_cast<std::size_t>(y)];
    if (static_cast<std::size_t>(x) >= row.size()) return false;
    char ch = row[static_cast<std::size_t>(x)];
    return ch != '.' && ch != ' ';
}

std::vector<TileCollider::CellRect> TileCollider::mergedCells() const {
    int height = static_cast<int>(rows_.size());
    int width = 0;
    for (auto& r : rows_) width = std::max(width, static_cast<int>(r.size()));
    std::vector<char> used(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    auto free = [&](int x, int y) {
        return solid(x, y) && !used[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)];
    };
    std::vector<CellRect> out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!free(x, y)) continue;
            // The rows "##." and "###" give {0, 0, 2, 2} first, then {2, 1, 1, 1} for the cell
            // left over.
            int w = 1;
            while (x + w < width && free(x + w, y)) ++w;
            int h = 1;
            for (; y + h < height; ++h) {
                bool full = true;
                // One empty or already used cell ends the downward growth, so boxes never overlap.
                for (int i = 0; i < w && full; ++i) full = free(x + i, y + h);
                if (!full) break;
            }
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i)
                    used[static_cast<std::size_t>(y + j) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x + i)] = 1;
            out.push_back({x, y, w, h});
        }
    }
    return out;
}

std::vector<ColliderShape> TileCollider::shapes() const {
    std::vector<ColliderShape> out;
    float rowsCount = static_cast<float>(rows_.size());
    // A negative cell size acts like its positive value, which keeps the half sizes from going
    // negative.
    Vec2 cell{std::fabs(cellSize_.x), std::fabs(cellSize_.y)};
    for (const CellRect& r : mergedCells()) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        // With three rows of unit cells, a one-cell box in row 0 gets centre y 3 - 0 - 0.5 = 2.5
        // above origin plus offset.
        float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
        // Row 0 is the top row; y grows upward from the grid's lower left corner.
        s.center = origin_ + offset_ +
                   Vec2{(static_cast<float>(r.x) + w * 0.5f) * cell.x,
                        (rowsCount - static_cast<float>(r.y) - h * 0.5f) * cell.y};
        s.halfSize = {w * 0.5f * cell.x, h * 0.5f * cell.y};
        out.push_back(s);
    }
    return out;
}

}  // namespace booster
