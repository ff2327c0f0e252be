#pragma once
// A grid of solid cells written as rows of text, top row first: '.' and ' ' are empty, any other
// character is solid. "origin" is the lower left corner of the grid in the object's frame (before
// "offset" is added); "cellSize" is one cell's width and height. Solid cells are merged into few
// boxes (greedy: widest run first, then as many rows down as share it), so a floor of 200 cells
// is one box and a walking body meets no inner seams. A one-way collider ("oneWay") holds only
// what comes down onto its top: bodies pass through it from below and from the sides.
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace booster {

class TileCollider : public Collider {
  public:
    static void describe(TypeBuilder<TileCollider>& t);

    const std::vector<std::string>& rows() const { return rows_; }
    void setRows(std::vector<std::string> rows);
    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 size);
    Vec2 origin() const { return origin_; }
    void setOrigin(Vec2 origin);
    bool oneWay() const { return oneWay_; }
    void setOneWay(bool oneWay);

    // Is the cell at column `x`, row `y` (row 0 is the top row) solid?
    bool solid(int x, int y) const;
    // The merged boxes, as cell rectangles: column, row of the top left cell, width, height.
    struct CellRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const CellRect&) const = default;
    };
    std::vector<CellRect> mergedCells() const;

    std::vector<ColliderShape> shapes() const override;

  protected:
    bool oneWayPlatform() const override { return oneWay_; }

  private:
    friend class Collider;
    std::vector<std::string> rows_;
    Vec2 cellSize_{1, 1};
    Vec2 origin_{};
    bool oneWay_ = false;
};

}  // namespace booster
