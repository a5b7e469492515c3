/*
 * Checks EncodePng by decoding its output with Qt's PNG reader and comparing pixels, alpha and
 * pixel density with the source, and checks that a typical picture compresses well. Drawing makes
 * smooth content with a gradient, lines and text; Noise makes random content that cannot be
 * compressed.
 */
#include "PngFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>

#include <functional>
#include <random>
#include <string>

namespace {

QImage Decoded(const QByteArray& bytes) {
  QImage image;
  // The "PNG" format forces the PNG reader; a failed decode leaves a null image, which the callers
  // check.
  image.loadFromData(bytes, "PNG");
  return image;
}

// Everything a graph picture holds: background, gradient, antialiased text and lines.
QImage Drawing(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, width, 0);
  gradient.setColorAt(0, QColor(0x20, 0x40, 0x80));
  gradient.setColorAt(1, Qt::white);
  painter.fillRect(0, 0, width, height / 3, gradient);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::red, 2));
  painter.drawLine(0, height - 1, width - 1, 0);
  painter.setPen(Qt::darkGreen);
  painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, QStringLiteral("Power 123 hp"));
  return image;
}

QImage Noise(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // A fixed seed keeps every run the same. Each pixel takes 24 random colour bits with alpha
  // forced opaque.
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x)
      row[x] = 0xff000000u | (random() & 0xffffffu);
  }
  return image;
}

}  // namespace

TEST(PngFile, DecodesToTheSamePixels) {
  struct TCase {
    const char* Name;
    std::function<QImage()> Make;
  };
  const TCase cases[] = {
      {"drawing 1920x1080", [] { return Drawing(1920, 1080); }},
      {"drawing of odd size 333x77", [] { return Drawing(333, 77); }},
      // Incompressible: many deflate batches and IDAT chunks.
      {"noise 700x500", [] { return Noise(700, 500); }},
      {"one pixel", [] { return Noise(1, 1); }},
      {"one column", [] { return Noise(1, 300); }},
      {"one row", [] { return Noise(5000, 1); }},
      {"16-bit image", [] { return Drawing(64, 48).convertToFormat(QImage::Format_RGB16); }},
      {"indexed image",
       [] {
         return Drawing(64, 48).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QImage image = c.Make();
    // X and Y densities differ, so a swap between them would show.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(2835);
    const QByteArray bytes = EncodePng(image);
    // The output must start with the PNG signature and end with the IEND chunk, so the file is
    // complete.
    ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    ASSERT_TRUE(bytes.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8)));
    const QImage back = Decoded(bytes);
    ASSERT_FALSE(back.isNull());
    EXPECT_FALSE(back.hasAlphaChannel());
    // The decoded format may differ from the source's, for example for the 16-bit and indexed
    // cases, so both sides are compared as RGB32.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32),
              image.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(back.dotsPerMeterX(), 3780);
    EXPECT_EQ(back.dotsPerMeterY(), 2835);
  }
}

TEST(PngFile, KeepsTransparencyAndRefusesNothing) {
  QImage translucent(40, 30, QImage::Format_ARGB32);
  translucent.fill(QColor(10, 200, 30, 77));
  // A fully transparent pixel keeps its red in non-premultiplied ARGB32, so the exact comparison
  // also checks colour under zero alpha.
  translucent.setPixel(3, 4, qRgba(255, 0, 0, 0));
  const QImage back = Decoded(EncodePng(translucent));
  ASSERT_TRUE(back.hasAlphaChannel());
  EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), translucent);

  // A null image yields an empty byte array rather than a file.
  EXPECT_TRUE(EncodePng(QImage()).isEmpty());
}

TEST(PngFile, BackgroundPicturesCompress) {
  // A mostly white picture must not come out near its raw size of 6 MB.
  const QByteArray bytes = EncodePng(Drawing(1920, 1080));
  // The raw picture is 1920 × 1080 × 3 = 6,220,800 bytes, so the encoded one must be more than 20
  // times smaller.
  EXPECT_LT(bytes.size(), 300 * 1024);
}
