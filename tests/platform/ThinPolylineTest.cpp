/*
 * Checks that DrawThinPolyline colours exactly the pixels QPainter colours for the same points
 * with a one-pixel, flat-capped pen. It also checks that TCanvas::Polyline matches QPainter using
 * the canvas's own pen, whichever way the canvas draws. Every picture starts as a white RGB32
 * image: QtDrawing builds the reference, DirectDrawing builds the picture under test, and
 * Differences compares the two so that an empty string means they match. Hand-picked polylines,
 * random ones and a long random walk supply the points. ThinPolylineDrawable's rules on image
 * format and sharing are checked on their own.
 */
#include "Bitmap.h"
#include "Canvas.h"
#include "ThinPolyline.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPolygon>

#include <random>
#include <string>
#include <vector>

// The direct drawing of thin curves must colour exactly the pixels QPainter colours with the
// pen the canvas used before: the reference below is that drawing.

namespace {

// The ink in ARGB form with full alpha, so a drawn pixel reads back as this value in both RGB32
// pictures and always differs from white.
constexpr QRgb kInk = 0xFF1F4E9A;

QImage White(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Builds the reference picture; a null clip rectangle, the default, means no clipping.
QImage QtDrawing(int width, int height, const QPolygon& points, const QPen& pen,
                 const QRect& clip = {}) {
  QImage image = White(width, height);
  QPainter painter(&image);
  if (!clip.isNull()) painter.setClipRect(clip);
  painter.setPen(pen);
  painter.drawPolyline(points);
  return image;
}

// Width 1 rather than 0, which Qt treats as a cosmetic pen, with flat caps: these are the pixels,
// end points included, that the direct drawer has to reproduce.
QPen ThinPen(QRgb color) {
  QPen pen{QColor(color), 1};
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

QImage DirectDrawing(int width, int height, const QPolygon& points) {
  QImage image = White(width, height);
  // White's freshly filled, unshared RGB32 image is of a kind ThinPolylineDrawable accepts (see
  // the format test below).
  DrawThinPolyline(image, std::span<const QPoint>(points.constData(), points.size()), kInk);
  return image;
}

// The differing pixels as "x,y" (at most a few), or empty when the pictures are the same.
std::string Differences(const QImage& expected, const QImage& actual) {
  std::string out;
  int shown = 0;
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (expected.pixel(x, y) == actual.pixel(x, y)) continue;
      // shown counts every differing pixel but only the first eight are written, so 20 wrong
      // pixels still give a short message listing 8 coordinates.
      if (shown++ < 8) out += std::to_string(x) + "," + std::to_string(y) + " ";
    }
  }
  return out;
}

// Writes the points as "(x,y)(x,y)..." so a failing random polyline can be copied into a fixed
// case.
std::string PointsText(const QPolygon& points) {
  std::string out;
  for (const QPoint& p : points)
    out += "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
  return out;
}

}  // namespace

TEST(ThinPolyline, JoinsTurnsAndCutsAsQt) {
  struct TCase {
    const char* Name;
    QPolygon Points;
  };
  // The cases cover both slope directions, reversals and zero-length segments, and closed shapes
  // whose last point repeats the first. They also cover lines cut by the image edge, including end
  // points millions of pixels outside the 64 by 64 image.
  const TCase cases[] = {
      {"one steep line", QPolygon({{10, 5}, {13, 40}})},
      {"one shallow line leftwards", QPolygon({{50, 9}, {3, 17}})},
      {"turning back on itself", QPolygon({{23, 25}, {24, 27}, {23, 24}})},
      {"a zigzag in one column", QPolygon({{20, 20}, {20, 30}, {20, 22}, {20, 35}, {21, 21}})},
      {"a zigzag along a row", QPolygon({{5, 20}, {30, 20}, {12, 20}, {40, 21}})},
      {"repeated points", QPolygon({{5, 5}, {5, 5}, {9, 7}, {9, 7}, {9, 7}, {12, 3}})},
      {"a corner with a gap to close", QPolygon({{10, 10}, {30, 10}, {31, 30}})},
      {"closed triangle", QPolygon({{10, 10}, {40, 15}, {20, 40}, {10, 10}})},
      {"closed back and forth", QPolygon({{22, 21}, {20, 21}, {22, 21}})},
      {"closed on two points", QPolygon({{7, 7}, {7, 7}})},
      {"leaving the image on every side",
       QPolygon({{-30, 20}, {30, -40}, {90, 20}, {30, 90}, {-30, 20}, {100, 100}})},
      {"far outside", QPolygon({{-4000000, 30}, {4000000, 31}, {35, -4000000}, {36, 4000000}})},
      {"long and nearly flat", QPolygon({{-900, 10}, {1000, 40}, {-700, 55}})},
      {"on the edges", QPolygon({{0, 0}, {63, 0}, {63, 63}, {0, 63}, {0, 0}})},
  };
  for (const TCase& c : cases) {
    // Names the case in any failure message from this iteration.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(
        Differences(QtDrawing(64, 64, c.Points, ThinPen(kInk)), DirectDrawing(64, 64, c.Points)),
        "");
  }
}

TEST(ThinPolyline, RandomPolylinesAsQt) {
  // Dense measured curves (many points per pixel column), scattered short lines, and lines
  // reaching far beyond the image.
  struct TKind {
    const char* Name;
    int Range, Offset, MaxPoints;
  };
  // Each kind draws coordinates from Offset to Offset + Range - 1. For "across and beyond" that is
  // -120 to 179 on an 80-pixel image, so most segments are cut at one or both ends.
  const TKind kinds[] = {
      {"within a few pixels", 5, 20, 30},
      {"short lines", 40, 10, 30},
      {"across and beyond", 300, -120, 20},
  };
  std::mt19937 random(20261213);
  for (const TKind& kind : kinds) {
    for (int trial = 0; trial < 400; ++trial) {
      QPolygon points;
      // Between 2 and MaxPoints + 1 points, so every polyline has at least one segment.
      const int count = 2 + static_cast<int>(random() % static_cast<unsigned>(kind.MaxPoints));
      for (int i = 0; i < count; ++i) {
        points.append(QPoint(kind.Offset + static_cast<int>(random() % kind.Range),
                             kind.Offset + static_cast<int>(random() % kind.Range)));
      }
      const std::string differences =
          Differences(QtDrawing(80, 80, points, ThinPen(kInk)), DirectDrawing(80, 80, points));
      if (!differences.empty()) {
        ADD_FAILURE() << kind.Name << ": " << PointsText(points) << " differs at " << differences;
        // Only the first failing polyline of each kind is reported, which keeps the output
        // readable.
        break;
      }
    }
  }
  // A measured curve: a random walk with three samples per pixel column.
  QPolygon curve;
  int y = 150;
  for (int i = 0; i < 6000; ++i) {
    // Steps from -4 to +4 per sample, held within -10..310, so the walk leaves the 300-pixel-high
    // image at top and bottom.
    y = std::clamp(y + static_cast<int>(random() % 9) - 4, -10, 310);
    // x = i / 3 - 20 gives three samples per column, running from -20 to 1979, so the curve
    // overhangs the 1900-pixel width on both sides.
    curve.append(QPoint(i / 3 - 20, y));
  }
  EXPECT_EQ(
      Differences(QtDrawing(1900, 300, curve, ThinPen(kInk)), DirectDrawing(1900, 300, curve)), "");
}

TEST(ThinPolyline, OnlyUnsharedThirtyTwoBitImages) {
  QImage image = White(8, 8);
  EXPECT_TRUE(ThinPolylineDrawable(image));
  QImage copy = image;  // shares the pixels
  // While another QImage shares the pixel data the image is not drawable; once the copy is
  // released below, it is again.
  EXPECT_FALSE(ThinPolylineDrawable(image));
  copy = QImage();
  EXPECT_TRUE(ThinPolylineDrawable(image));
  // convertToFormat returns a new, unshared image; premultiplied ARGB32 is accepted, while plain
  // ARGB32 and 16-bit RGB are not.
  EXPECT_TRUE(ThinPolylineDrawable(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
  EXPECT_FALSE(ThinPolylineDrawable(image.convertToFormat(QImage::Format_ARGB32)));
  EXPECT_FALSE(ThinPolylineDrawable(image.convertToFormat(QImage::Format_RGB16)));
}

// The canvas takes the direct way or Qt's, whichever the pen and the surface allow; either way
// the picture is the one Qt draws with the canvas's pen.
TEST(ThinPolyline, CanvasPolylinesAsQt) {
  const QPolygon points({{3, 30}, {20, 4}, {21, 50}, {40, 45}, {38, 10}, {60, 33}, {3, 30}});
  struct TCase {
    const char* Name;
    TCanvasPen Pen;
    QRect Clip;
  };
  const TCase cases[] = {
      {"one pixel", TCanvasPen{0x00205080, 1, psSolid}, {}},
      {"width 0", TCanvasPen{0x00205080, 0, psSolid}, {}},
      {"inside frame", TCanvasPen{0x00205080, 1, psInsideFrame}, {}},
      {"clipped", TCanvasPen{0x00205080, 1, psSolid}, QRect(10, 10, 30, 30)},
      {"dashed", TCanvasPen{0x00205080, 1, psDashDotDot}, {}},
      {"wide", TCanvasPen{0x00205080, 3, psSolid}, {}},
      {"inverting", TCanvasPen{clBlack, 1, psSolid, pmNot}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh bitmap per case, so pixels inverted by one case cannot carry over into the next.
    TBitmap bitmap(64, 64);
    TCanvas& canvas = bitmap.Canvas();
    if (!c.Clip.isNull())
      canvas.SetClipRect(c.Clip.left(), c.Clip.top(), c.Clip.right() + 1, c.Clip.bottom() + 1);
    canvas.Pen() = c.Pen;
    canvas.Polyline(std::span<const QPoint>(points.constData(), points.size()));
    // Twice over the same pixels: an inverting pen shows whether each pixel is drawn once.
    canvas.Polyline(std::span<const QPoint>(points.constData(), points.size()).subspan(2));

    QImage expected = White(64, 64);
    QPainter painter(&expected);
    if (!c.Clip.isNull()) painter.setClipRect(c.Clip);
    painter.setPen(ToQPen(c.Pen));
    // The inverting canvas mode is mirrored by RasterOp_NotDestination, so a pixel covered by both
    // polylines inverts twice and returns to white.
    if (c.Pen.FMode == pmNot) painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.drawPolyline(points);
    // Starts at the third point to match subspan(2) above: five points, from (21, 50) back to (3,
    // 30).
    painter.drawPolyline(points.constData() + 2, static_cast<int>(points.size()) - 2);
    painter.end();
    EXPECT_EQ(Differences(expected, bitmap.Image()), "");
  }
}
