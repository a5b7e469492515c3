#include "ThinPolyline.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// Beyond this size the fixed-point arithmetic below would overflow.
constexpr int kMaxSide = 16384;

// The direction of the last line drawn, as the joins look at it.
enum TDirection : int {
  drNone = 0,
  drLeftToRight = 0x1,
  drRightToLeft = 0x2,
  drTopToBottom = 0x10,
  drBottomToTop = 0x20,
  drHorizontal = 0x3,  // either horizontal direction
  drVertical = 0x30,   // either vertical direction
};

struct TPixel {
  int X = INT_MIN, Y = INT_MIN;
  bool operator==(const TPixel&) const = default;
};

// x * 2^16 / y without overflowing for the x a clipped line can have.
int FixedDiv(int x, int y) {
  if (std::abs(x) > 0x7fff) return static_cast<int>(static_cast<int64_t>(x) * (1 << 16) / y);
  return x * (1 << 16) / y;
}

// 26.6 fixed point, truncated as Qt converts.
int ToFixed(double v) {
  return static_cast<int>(v * 64.);
}

// The lines of one polyline. Coordinates are 26.6 fixed point along the line's major axis and
// 16.16 across it; a line colours one pixel per major step, from its start up to, not
// including, its end. Where two lines meet, the joins drop a pixel both would colour, add one
// where the turn would leave a gap, and give a line that turns back on the last a half-pixel
// cap, so the joins come out as Qt's.
class TThinStroker {
 public:
  TThinStroker(QImage& image, QRgb color)
      : FPixels(reinterpret_cast<uint32_t*>(image.bits())),
        FStride(image.bytesPerLine() / 4),
        FWidth(image.width()),
        FHeight(image.height()),
        FColor(color | 0xFF000000u),
        // Lines are first cut to the image with a pixel to spare on each side, so that the
        // pixels near the edges do not depend on how far a line reaches beyond it.
        FXMin(-1),
        FXMax(image.width() + 1),
        FYMin(-1),
        FYMax(image.height() + 1) {}

  void Line(double x1, double y1, double x2, double y2);
  void Line(QPoint from, QPoint to);
  // Sets up the join of the first line of a closed polyline with its last one.
  void LastLineBefore(double x1, double y1, double x2, double y2);

 private:
  bool Clip(double& x1, double& y1, double& x2, double& y2);
  template <bool Vertical>
  void Steps(int a1, int b1, int a2, int b2);
  template <bool Vertical>
  void LastStep(int a1, int b1, int a2, int b2);

  void Plot(int x, int y) {
    if (x < 0 || x >= FWidth || y < 0 || y >= FHeight) return;
    FPixels[static_cast<qsizetype>(y) * FStride + x] = FColor;
  }

  uint32_t* FPixels;
  qsizetype FStride;
  int FWidth, FHeight;
  uint32_t FColor;
  double FXMin, FXMax, FYMin, FYMax;
  TPixel FLastPixel;  // the last pixel coloured, X = INT_MIN after a cut line
  int FLastDir = drNone;
  bool FLastAxisAligned = false;
};

// Cuts the line to the bounds; true when nothing of it is left. A line cut at its end leaves
// no last pixel to join to.
bool TThinStroker::Clip(double& x1, double& y1, double& x2, double& y2) {
  const auto gone = [this] {
    FLastPixel.X = INT_MIN;
    return true;
  };
  if (x1 < FXMin) {
    if (x2 <= FXMin) return gone();
    y1 += (y2 - y1) / (x2 - x1) * (FXMin - x1);
    x1 = FXMin;
  } else if (x1 > FXMax) {
    if (x2 >= FXMax) return gone();
    y1 += (y2 - y1) / (x2 - x1) * (FXMax - x1);
    x1 = FXMax;
  }
  if (x2 < FXMin) {
    FLastPixel.X = INT_MIN;
    y2 += (y2 - y1) / (x2 - x1) * (FXMin - x2);
    x2 = FXMin;
  } else if (x2 > FXMax) {
    FLastPixel.X = INT_MIN;
    y2 += (y2 - y1) / (x2 - x1) * (FXMax - x2);
    x2 = FXMax;
  }
  if (y1 < FYMin) {
    if (y2 <= FYMin) return gone();
    x1 += (x2 - x1) / (y2 - y1) * (FYMin - y1);
    y1 = FYMin;
  } else if (y1 > FYMax) {
    if (y2 >= FYMax) return gone();
    x1 += (x2 - x1) / (y2 - y1) * (FYMax - y1);
    y1 = FYMax;
  }
  if (y2 < FYMin) {
    FLastPixel.X = INT_MIN;
    x2 += (x2 - x1) / (y2 - y1) * (FYMin - y2);
    y2 = FYMin;
  } else if (y2 > FYMax) {
    FLastPixel.X = INT_MIN;
    x2 += (x2 - x1) / (y2 - y1) * (FYMax - y2);
    y2 = FYMax;
  }
  return false;
}

void TThinStroker::Line(double x1, double y1, double x2, double y2) {
  if (Clip(x1, y1, x2, y2)) return;
  const int fx1 = ToFixed(x1), fy1 = ToFixed(y1), fx2 = ToFixed(x2), fy2 = ToFixed(y2);
  if (std::abs(fx2 - fx1) < std::abs(fy2 - fy1))
    Steps<true>(fy1, fx1, fy2, fx2);
  else if (fx1 != fx2)
    Steps<false>(fx1, fy1, fx2, fy2);
}

// Whole pixels within the bounds need no cutting and convert to fixed point exactly.
void TThinStroker::Line(QPoint from, QPoint to) {
  const auto inside = [this](QPoint p) {
    return p.x() >= FXMin && p.x() <= FXMax && p.y() >= FYMin && p.y() <= FYMax;
  };
  if (!inside(from) || !inside(to)) {
    Line(from.x(), from.y(), to.x(), to.y());
    return;
  }
  const int fx1 = from.x() * 64, fy1 = from.y() * 64, fx2 = to.x() * 64, fy2 = to.y() * 64;
  if (std::abs(fx2 - fx1) < std::abs(fy2 - fy1))
    Steps<true>(fy1, fx1, fy2, fx2);
  else if (fx1 != fx2)
    Steps<false>(fx1, fy1, fx2, fy2);
}

// One line along its major axis a (y when Vertical) from (a1, b1) to (a2, b2).
template <bool Vertical>
void TThinStroker::Steps(int a1, int b1, int a2, int b2) {
  constexpr int forward = Vertical ? drTopToBottom : drLeftToRight;
  constexpr int backward = Vertical ? drBottomToTop : drRightToLeft;
  constexpr int axis = Vertical ? drVertical : drHorizontal;
  const auto pixel = [](int a, int b) { return Vertical ? TPixel{b, a} : TPixel{a, b}; };

  int dir = forward;
  bool swapped = false;
  if (a1 > a2) {
    swapped = true;
    std::swap(a1, a2);
    std::swap(b1, b2);
    dir = backward;
  }
  const int inc = FixedDiv(b2 - b1, a2 - a1);
  int b = b1 * (1 << 10);
  // Turning back on the last line: a half-pixel cap at the join.
  if ((FLastDir ^ axis) == dir) {
    if (swapped) {
      a2 += 32;
    } else {
      a1 -= 32;
      b -= inc >> 1;
    }
  }
  int a = (a1 + 32) >> 6;
  int as = (a2 + 32) >> 6;
  if (a == as) return;
  const int round = inc > 0 ? 32 : 0;
  b += ((a * (1 << 6)) + round - a1) * inc >> 6;

  TPixel first = pixel(a, b >> 16);
  TPixel last = pixel(as - 1, (b + (as - a - 1) * inc) >> 16);
  if (swapped) std::swap(first, last);
  const bool axisAligned = std::abs(inc) < (1 << 14);
  if (FLastPixel.X > INT_MIN) {
    const int dx = std::abs(FLastPixel.X - first.X), dy = std::abs(FLastPixel.Y - first.Y);
    if (first == FLastPixel) {
      // The join's pixel is coloured already.
      if (swapped) {
        --as;
      } else {
        ++a;
        b += inc;
      }
    } else if (FLastDir != dir &&
               ((axisAligned && FLastAxisAligned && dx != 0 && dy != 0) || dx > 1 || dy > 1)) {
      // The turn would leave a gap: one more pixel closes it.
      if (swapped) {
        ++as;
      } else {
        --a;
        b -= inc;
      }
    } else if (FLastDir == dir && dx <= 1 && dy > 1) {
      b += inc >> 1;
      const int lastB = swapped ? b >> 16 : (b + (as - a - 1) * inc) >> 16;
      (Vertical ? last.X : last.Y) = lastB;
    }
  }
  FLastDir = dir;
  FLastAxisAligned = axisAligned;
  do {
    if constexpr (Vertical)
      Plot(b >> 16, a);
    else
      Plot(a, b >> 16);
    b += inc;
  } while (++a < as);
  FLastPixel = last;
}

void TThinStroker::LastLineBefore(double x1, double y1, double x2, double y2) {
  FLastDir = drNone;
  if (Clip(x1, y1, x2, y2)) return;
  const int fx1 = ToFixed(x1), fy1 = ToFixed(y1), fx2 = ToFixed(x2), fy2 = ToFixed(y2);
  if (std::abs(fx2 - fx1) < std::abs(fy2 - fy1))
    LastStep<true>(fy1, fx1, fy2, fx2);
  else if (fx1 != fx2)
    LastStep<false>(fx1, fy1, fx2, fy2);
}

// The last pixel and direction the line would leave, without colouring it.
template <bool Vertical>
void TThinStroker::LastStep(int a1, int b1, int a2, int b2) {
  const bool swapped = a1 > a2;
  if (swapped) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const int inc = FixedDiv(b2 - b1, a2 - a1);
  int b = b1 * (1 << 10);
  const int a = (a1 + 32) >> 6, as = (a2 + 32) >> 6;
  if (a == as) return;
  b += ((a * (1 << 6)) + 32 - a1) * inc >> 6;
  const int endA = swapped ? a : as - 1;
  const int endB = swapped ? b >> 16 : (b + (as - a - 1) * inc) >> 16;
  FLastPixel = Vertical ? TPixel{endB, endA} : TPixel{endA, endB};
  if (Vertical)
    FLastDir = swapped ? drBottomToTop : drTopToBottom;
  else
    FLastDir = swapped ? drRightToLeft : drLeftToRight;
  FLastAxisAligned = std::abs(inc) < (1 << 14);
}

}  // namespace

bool ThinPolylineDrawable(const QImage& image) {
  return (image.format() == QImage::Format_RGB32 ||
          image.format() == QImage::Format_ARGB32_Premultiplied) &&
         image.isDetached() && image.width() <= kMaxSide && image.height() <= kMaxSide;
}

void DrawThinPolyline(QImage& image, std::span<const QPoint> points, QRgb color) {
  if (points.size() < 2 || !ThinPolylineDrawable(image)) return;
  TThinStroker stroker(image, color);
  const size_t n = points.size();
  if (points.front() == points.back()) {
    const QPoint before = points[n > 2 ? n - 2 : n - 1];
    stroker.LastLineBefore(before.x(), before.y(), points[0].x(), points[0].y());
  }
  for (size_t i = 1; i < n; ++i)
    stroker.Line(points[i - 1], points[i]);
}
