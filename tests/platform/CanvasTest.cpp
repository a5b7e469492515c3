/*
 * Checks the drawing layer behind bitmaps: pen styles and widths, filled and framed shapes,
 * clipping, the not-xor pen mode, font height rules and face mapping, turned and filled text,
 * image copies, and resizing. Each test builds a TBitmap, draws through the canvas it returns,
 * then reads pixels back. Row, Column and InkBox turn pixels into strings or a box by comparing
 * each one with opaque white 0xFFFFFFFF, so antialiased grey counts as ink. Canvas state set on
 * Pen(), Brush() and Font() stays in force for the later calls on the same canvas.
 */
#include "Bitmap.h"
#include "Canvas.h"
#include "Font.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include <climits>
#include <string>

namespace {

// Row y of the image from x0 to x1 (excluded): '#' for a pixel that is not white.
std::string Row(const TBitmap& bitmap, int y, int x0, int x1) {
  std::string row;
  for (int x = x0; x < x1; ++x)
    row += bitmap.Image().pixel(x, y) == 0xFFFFFFFF ? '.' : '#';
  return row;
}

// Like Row, but down column x from y0 to y1 (excluded).
std::string Column(const TBitmap& bitmap, int x, int y0, int y1) {
  std::string column;
  for (int y = y0; y < y1; ++y)
    column += bitmap.Image().pixel(x, y) == 0xFFFFFFFF ? '.' : '#';
  return column;
}

// The bounding box (left, top, right, bottom; exclusive) of the pixels that are not white.
QRect InkBox(const TBitmap& bitmap) {
  const QImage& image = bitmap.Image();
  // The start values let the first ink pixel set all four edges; right stays -1 only when no pixel
  // is inked.
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == 0xFFFFFFFF) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  // QRect built from two points includes both corners, so the exclusive right and bottom are
  // stepped back by one: a single ink pixel at (3, 4) gives right 4 and bottom 5, hence QRect(3,
  // 4, 1, 1). With no ink a null QRect comes back, which callers test with isNull.
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

TEST(Canvas, PenStylesDrawTheClassicDashesAndStopBeforeTheEnd) {
  struct TCase {
    TPenStyle Style;
    std::string Pattern;  // the first 40 pixels of a line 40 long
  };
  // Only the first 39 characters of each pattern are compared and the 40th pixel must stay blank,
  // because LineTo leaves its end point undrawn. For psDash that gives pixels 0..17 inked, 18..23
  // blank, 24..38 inked and 39 blank.
  const TCase cases[] = {
      {psSolid, std::string(39, '#') + "."},
      {psInsideFrame, std::string(39, '#') + "."},
      {psClear, std::string(40, '.')},
      {psDash, "##################......##################......"},
      {psDot, "###...###...###...###...###...###...###...###..."},
      {psDashDot, "#########......###......#########......###......"},
      {psDashDotDot, "#########...###...###...#########...###...###..."},
  };
  for (const TCase& c : cases) {
    TBitmap bitmap(60, 5);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen().FStyle = c.Style;
    canvas.MoveTo(0, 2);
    canvas.LineTo(39, 2);
    EXPECT_EQ(Row(bitmap, 2, 0, 40), c.Pattern.substr(0, 39) + ".") << int(c.Style);
    // The pen position moves to the end point even though that pixel is not drawn.
    EXPECT_EQ(canvas.PenPos(), QPoint(39, 2));
  }
}

TEST(Canvas, LinesAndShapesCoverTheirPixels) {
  TBitmap bitmap(20, 20);
  TCanvas& canvas = bitmap.Canvas();
  canvas.MoveTo(2, 1);
  canvas.LineTo(2, 6);  // vertical: rows 1..5
  EXPECT_EQ(Column(bitmap, 2, 0, 8), ".#####..");

  // Drawn upwards or leftwards the start is still coloured and the end still left out.
  canvas.MoveTo(4, 6);
  canvas.LineTo(4, 1);  // rows 6..2
  EXPECT_EQ(Column(bitmap, 4, 0, 8), "..#####.");
  canvas.MoveTo(9, 0);
  canvas.LineTo(3, 0);  // columns 9..4
  EXPECT_EQ(Row(bitmap, 0, 0, 12), "....######..");

  // A 3-pixel pen centred on row 10 covers rows 9..11, which is the ".###." read from rows 8..12.
  canvas.Pen().FWidth = 3;
  canvas.MoveTo(10, 10);
  canvas.LineTo(18, 10);
  EXPECT_EQ(Column(bitmap, 14, 8, 13), ".###.");

  TBitmap shapes(20, 20);
  TCanvas& s = shapes.Canvas();
  s.Brush().FColor = clRed;
  // Right and bottom are exclusive. The outline is drawn with the default black pen, so (7, 3) on
  // the right edge is black, while the red brush fills the inside; both count as ink in Row.
  s.Rectangle(2, 2, 8, 6);  // outline on columns 2..7 and rows 2..5, red inside
  EXPECT_EQ(Row(shapes, 2, 0, 10), "..######..");
  EXPECT_EQ(Row(shapes, 4, 0, 10), "..######..");
  EXPECT_EQ(s.Pixel(3, 3), clRed);
  EXPECT_EQ(s.Pixel(7, 3), clBlack);
  EXPECT_EQ(Row(shapes, 6, 0, 10), "..........");

  s.Brush().FColor = clBlue;
  // FillRect is exclusive as well: columns 10..12 and rows 10..11, so (12, 12) stays white.
  s.FillRect(10, 10, 13, 12);
  EXPECT_EQ(Row(shapes, 10, 9, 14), ".###.");
  EXPECT_EQ(s.Pixel(12, 11), clBlue);
  EXPECT_EQ(s.Pixel(12, 12), clWhite);
  // With bsClear, FillRect paints nothing, and row 16 stays white.
  s.Brush().FStyle = bsClear;
  s.FillRect(0, 15, 20, 20);
  EXPECT_EQ(Row(shapes, 16, 0, 20), std::string(20, '.'));

  // Assigning a whole TBrush sets its colour and style together, undoing the bsClear above.
  s.Brush() = TBrush{clGreen, bsSolid};
  // FrameRect draws a one-pixel border in the brush colour, on columns 14..18 and rows 0..3, and
  // leaves the inside alone.
  s.FrameRect(14, 0, 19, 4);
  EXPECT_EQ(Row(shapes, 0, 13, 20), ".#####.");
  EXPECT_EQ(Row(shapes, 1, 13, 20), ".#...#.");
  EXPECT_EQ(Row(shapes, 3, 13, 20), ".#####.");
}

TEST(Canvas, RoundRectLeavesItsCornersAndClipsFollowIt) {
  TBitmap bitmap(40, 30);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush().FColor = clBlack;
  // The corners fall outside the 20x20 corner ellipses and stay white, while the middles of the
  // top and left edges lie on the shape.
  canvas.RoundRect(0, 0, 40, 30, 20, 20);
  EXPECT_EQ(canvas.Pixel(0, 0), clWhite);
  EXPECT_EQ(canvas.Pixel(39, 29), clWhite);
  EXPECT_EQ(canvas.Pixel(20, 0), clBlack);
  EXPECT_EQ(canvas.Pixel(0, 15), clBlack);

  TBitmap clipped(40, 30);
  TCanvas& c = clipped.Canvas();
  // The clip takes the same rounded shape, so a fill of the whole bitmap reaches the centre but
  // not the corners.
  c.SetClipRoundRect(0, 0, 40, 30, 20, 20);
  c.Brush().FColor = clBlack;
  c.FillRect(0, 0, 40, 30);
  EXPECT_EQ(c.Pixel(0, 0), clWhite);
  EXPECT_EQ(c.Pixel(20, 15), clBlack);

  // The rectangle replaces the rounded clip and is exclusive at its right and bottom, so (5, 5)
  // keeps the black from before.
  c.SetClipRect(0, 0, 5, 5);
  c.End();  // the clip outlives the painter
  c.Brush().FColor = clRed;
  c.FillRect(0, 0, 40, 30);
  EXPECT_EQ(c.Pixel(4, 4), clRed);
  EXPECT_EQ(c.Pixel(5, 5), clBlack);
  // Once the clip is cleared, the fill reaches (39, 29), which the rounded clip had kept white.
  c.ClearClip();
  c.FillRect(0, 0, 40, 30);
  EXPECT_EQ(c.Pixel(39, 29), clRed);
}

TEST(Canvas, NotXorDrawnTwiceRestoresThePicture) {
  TBitmap bitmap(30, 30);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush().FColor = RGBColor(200, 100, 50);
  canvas.FillRect(0, 0, 15, 30);
  const QImage before = bitmap.Image().copy();

  // NotXor with a black pen inverts what lies under it: (200, 100, 50) becomes (55, 155, 205), and
  // white becomes black.
  canvas.Pen() = TCanvasPen{clBlack, 1, psSolid, pmNotXor};
  // A clear brush makes Rectangle draw only its outline, so the inside keeps its colour.
  canvas.Brush().FStyle = bsClear;
  canvas.Rectangle(5, 5, 25, 25);
  EXPECT_EQ(canvas.Pixel(10, 5), RGBColor(55, 155, 205));  // inverted
  EXPECT_EQ(canvas.Pixel(20, 5), clBlack);
  EXPECT_EQ(canvas.Pixel(10, 10), RGBColor(200, 100, 50));  // inside untouched
  canvas.Rectangle(5, 5, 25, 25);
  // A second inversion over the same pixels gives back the copy taken before the first.
  EXPECT_EQ(bitmap.Image(), before);
}

TEST(Canvas, FontHeightConventionAndLimits) {
  TFont font;
  // A negative height is the glyph's pixel size. 10 px at 72/96 points per pixel is 7.5 points,
  // and 13.33 px for 10 points is kept as -13.
  font.FHeight = -10;
  EXPECT_EQ(ToQFont(font).pixelSize(), 10);
  EXPECT_EQ(font.Size(), 8);  // 7.5 points, rounded half away from zero
  font.SetSize(10);
  EXPECT_EQ(font.FHeight, -13);
  // A zero height falls back to kDefaultFontHeight.
  font.FHeight = 0;
  EXPECT_EQ(ToQFont(font).pixelSize(), -kDefaultFontHeight);

  // A positive height is the cell height, leading included.
  TBitmap bitmap(10, 10);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Font().FHeight = 30;
  // A positive height sets the whole cell to about 30 px (±1 for rounding). A negative one sets
  // the glyph, so the cell comes out taller.
  EXPECT_NEAR(canvas.TextHeight("W"), 30, 1);
  canvas.Font().FHeight = -30;
  EXPECT_GT(canvas.TextHeight("W"), 30);

  // Heights from damaged settings are bounded.
  for (int height : {INT_MIN, INT_MIN + 1, INT_MAX, -100000}) {
    font.FHeight = height;
    // INT_MIN could not be negated without overflow; every extreme height is clamped to
    // kMaxFontPixels.
    EXPECT_EQ(ToQFont(font).pixelSize(), kMaxFontPixels) << height;
  }
}

TEST(Canvas, FacesMapToInstalledOnes) {
  for (const char* face :
       {"Verdana", "MS Sans Serif", "Arial", "Courier New", "Times New Roman", "No Such Face"}) {
    // Every face, the unknown one included, must map to a family that is installed.
    const QString mapped = MapFontFace(QString::fromLatin1(face));
    EXPECT_TRUE(QFontDatabase::hasFamily(mapped)) << face << " -> " << mapped.toStdString();
  }
  // The mapping for the fixed-pitch face must stay fixed pitch, so text keeps its columns.
  EXPECT_TRUE(QFontInfo(QFont(MapFontFace("Courier New"))).fixedPitch());
  EXPECT_TRUE(FontAvailable("Verdana"));
  EXPECT_FALSE(FontAvailable("No Such Face"));
  EXPECT_FALSE(FontAvailable(""));
}

TEST(Canvas, TextTurnsAboutItsTopLeftCorner) {
  struct TCase {
    int Orientation;
    QRect Cell;  // where the text's cell lies, for width w and height h from (60, 60)
  };
  TBitmap probe(1, 1);
  probe.Canvas().Font().FHeight = -14;
  // Width and height do not depend on the bitmap, so a 1x1 probe is enough to measure them.
  const int w = probe.Canvas().TextWidth("Wide text");
  const int h = probe.Canvas().TextHeight("Wide text");
  // 900 turns the text a quarter turn to read upwards, and 2700 to read downwards. Either way it
  // turns about (60, 60), so the cell's long side becomes its height.
  const TCase cases[] = {
      {0, QRect(60, 60, w, h)},
      {900, QRect(60, 60 - w, h, w)},   // reads upwards, glyph tops to the left
      {2700, QRect(60 - h, 60, h, w)},  // reads downwards, glyph tops to the right
  };
  for (const TCase& c : cases) {
    TBitmap bitmap(120, 120);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().FHeight = -14;
    canvas.Font().FOrientation = c.Orientation;
    canvas.Font().FColor = clBlack;
    canvas.Brush().FStyle = bsClear;
    canvas.TextOut(60, 60, "Wide text");
    const QRect ink = InkBox(bitmap);
    ASSERT_FALSE(ink.isNull()) << c.Orientation;
    // One pixel of slack on each side allows for antialiased edges.
    EXPECT_TRUE(c.Cell.adjusted(-1, -1, 1, 1).contains(ink))
        << c.Orientation << ": ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
        << ink.height();
    // The ink fills most of the cell's long side.
    const int along = c.Orientation == 0 ? ink.width() : ink.height();
    // Ink covering more than three quarters of w along the reading direction shows that the text
    // really ran that way and was not cut short.
    EXPECT_GT(along, w * 3 / 4) << c.Orientation;
  }

  // With a solid brush the whole text cell takes the brush colour first.
  TBitmap bitmap(120, 40);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Font().FHeight = -14;
  canvas.Brush().FColor = clYellow;
  canvas.TextOut(10, 10, "Wide text");
  // A solid brush fills the cell from (10, 10) to (10 + w - 1, 10 + h - 1); the pixel just past
  // both edges stays white.
  EXPECT_EQ(canvas.Pixel(10, 10), clYellow);
  EXPECT_EQ(canvas.Pixel(10 + w - 1, 10 + h - 1), clYellow);
  EXPECT_EQ(canvas.Pixel(10 + w, 10 + h), clWhite);
  // After TextOut the pen moves right by the text width and keeps its y.
  EXPECT_EQ(canvas.PenPos(), QPoint(10 + w, 10));
}

TEST(Canvas, ImagesCopyStretchAndKeepTheirTransparentColour) {
  QImage source(2, 2, QImage::Format_RGB32);
  source.setPixel(0, 0, qRgb(255, 0, 0));
  source.setPixel(1, 0, qRgb(0, 255, 0));
  source.setPixel(0, 1, qRgb(0, 0, 255));
  source.setPixel(1, 1, qRgb(255, 255, 255));

  TBitmap bitmap(10, 10);
  TCanvas& canvas = bitmap.Canvas();
  // Each source pixel becomes a 2x2 block: (1, 1) red, (2, 1) green and (1, 3) blue.
  canvas.StretchDraw(0, 0, 4, 4, source);
  EXPECT_EQ(canvas.Pixel(1, 1), clRed);
  EXPECT_EQ(canvas.Pixel(2, 1), clLime);
  EXPECT_EQ(canvas.Pixel(1, 3), clBlue);

  // A copy within the same image reads the pixels as they were.
  canvas.CopyRect(2, 0, 6, 4, bitmap.Image(), 0, 0, 4, 4);
  EXPECT_EQ(canvas.Pixel(2, 0), clRed);
  EXPECT_EQ(canvas.Pixel(4, 0), clLime);
  EXPECT_EQ(canvas.Pixel(0, 0), clRed);

  TBitmap keyed(4, 4);
  keyed.Canvas().Brush().FColor = clBlack;
  keyed.Canvas().FillRect(0, 0, 4, 4);
  // Source pixels equal to clWhite are skipped, so at (1, 1) the black underneath shows through.
  keyed.Canvas().DrawTransparent(0, 0, source, clWhite);
  EXPECT_EQ(keyed.Canvas().Pixel(0, 0), clRed);
  EXPECT_EQ(keyed.Canvas().Pixel(1, 1), clBlack);  // the white pixel let black through

  canvas.SetPixel(9, 9, clFuchsia);
  EXPECT_EQ(canvas.Pixel(9, 9), clFuchsia);
  // Reads outside the bitmap give clBlack; (9, 9) is the last pixel inside.
  EXPECT_EQ(canvas.Pixel(10, 9), clBlack);  // outside
  EXPECT_EQ(canvas.Pixel(-1, 0), clBlack);
}

TEST(Bitmap, ResizingKeepsPixelsAndRefusesAbsurdSizes) {
  TBitmap bitmap(4, 4);
  bitmap.Canvas().Brush().FColor = clRed;
  bitmap.Canvas().FillRect(0, 0, 4, 4);
  // The overlapping 4x3 area keeps its red, and the new columns 4..5 come out white.
  bitmap.SetSize(6, 3);
  EXPECT_EQ(bitmap.Canvas().Pixel(3, 2), clRed);
  EXPECT_EQ(bitmap.Canvas().Pixel(5, 0), clWhite);

  // Negative, zero and oversized sizes all leave the bitmap empty, and drawing on it afterwards
  // must do nothing.
  for (auto [w, h] : {std::pair{-5, 10}, {10, 0}, {32767, 32767}, {INT_MAX, INT_MAX}}) {
    bitmap.SetSize(w, h);
    EXPECT_TRUE(bitmap.Empty()) << w << "x" << h;
    bitmap.Canvas().FillRect(0, 0, 10, 10);  // drawing on nothing does nothing
    bitmap.Canvas().TextOut(0, 0, "x");
  }
}
