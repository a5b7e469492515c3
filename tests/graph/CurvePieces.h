#pragma once

// The pieces of a traced curve as plain point lists, so that tests can compare two traces.

#include <QPoint>

#include <vector>

#include "CurvePath.h"

namespace tw_test {

inline std::vector<std::vector<QPoint>> Pieces(const TCurvePath& path) {
  std::vector<std::vector<QPoint>> pieces;
  for (int i = 0; i < path.PieceCount(); ++i) {
    const auto piece = path.Piece(i);
    pieces.emplace_back(piece.begin(), piece.end());
  }
  return pieces;
}

}  // namespace tw_test
