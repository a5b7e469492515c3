#include "PngFile.h"

#include <QBuffer>
#include <QColorSpace>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Each row starts with its filter type; 2 ("up") stores the difference to the row above, which
// turns the long stretches of background and the level lines into zeros that deflate packs
// well at its fastest level, without the per-row trial of every filter.
constexpr unsigned char kFilterUp = 2;
// zlib's fastest level: the file grows a little against the default level, the writing takes
// a fraction of the time.
constexpr int kDeflateLevel = 1;
constexpr size_t kChunkBytes = size_t{1} << 18;  // compressed bytes per IDAT chunk
constexpr size_t kBatchBytes = size_t{1} << 16;  // filtered bytes handed to deflate at once

void PutU32(QByteArray& out, uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes, 4);
}

void PutChunk(QByteArray& out, const char (&type)[5], const unsigned char* data, size_t size) {
  PutU32(out, static_cast<uint32_t>(size));
  const qsizetype start = out.size();
  out.append(type, 4);
  if (size > 0) out.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto* bytes = reinterpret_cast<const Bytef*>(out.constData() + start);
  PutU32(out, static_cast<uint32_t>(crc32(0L, bytes, static_cast<uInt>(size + 4))));
}

// Compresses the filtered rows into IDAT chunks as the output fills.
class TIdatWriter {
 public:
  explicit TIdatWriter(QByteArray& out) : FOut(out), FBuffer(kChunkBytes) {}
  ~TIdatWriter() {
    if (FStarted) deflateEnd(&FStream);
  }
  TIdatWriter(const TIdatWriter&) = delete;
  TIdatWriter& operator=(const TIdatWriter&) = delete;

  bool Start() {
    FStream = z_stream{};
    FStarted = deflateInit2(&FStream, kDeflateLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    if (FStarted) Rewind();
    return FStarted;
  }

  bool Write(const unsigned char* data, size_t size, bool last) {
    FStream.next_in = const_cast<Bytef*>(data);
    FStream.avail_in = static_cast<uInt>(size);
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    for (;;) {
      const int result = deflate(&FStream, flush);
      if (result == Z_STREAM_ERROR) return false;
      if (FStream.avail_out == 0) {
        PutChunk(FOut, "IDAT", FBuffer.data(), FBuffer.size());
        Rewind();
        continue;
      }
      if (last ? result == Z_STREAM_END : FStream.avail_in == 0) break;
    }
    if (last && FStream.avail_out < FBuffer.size())
      PutChunk(FOut, "IDAT", FBuffer.data(), FBuffer.size() - FStream.avail_out);
    return true;
  }

 private:
  void Rewind() {
    FStream.next_out = FBuffer.data();
    FStream.avail_out = static_cast<uInt>(FBuffer.size());
  }

  QByteArray& FOut;
  std::vector<unsigned char> FBuffer;
  z_stream FStream{};
  bool FStarted = false;
};

// Transparency, embedded colour spaces and texts are rare here: Qt's own writer keeps them.
QByteArray EncodeWithQt(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG", 80)) return {};
  return bytes;
}

}  // namespace

QByteArray EncodePng(const QImage& image) {
  if (image.isNull()) return {};
  if (image.hasAlphaChannel() || image.colorSpace().isValid() || !image.textKeys().isEmpty())
    return EncodeWithQt(image);
  const QImage rgb =
      image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  if (rgb.isNull()) return {};
  const auto width = static_cast<size_t>(rgb.width());
  const auto height = static_cast<size_t>(rgb.height());
  const size_t rowBytes = 1 + 3 * width;

  QByteArray out;
  out.append(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
  unsigned char header[13] = {};
  const uint32_t size[2] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
  for (int i = 0; i < 8; ++i)
    header[i] = static_cast<unsigned char>(size[i / 4] >> (24 - 8 * (i % 4)));
  header[8] = 8;  // bits per sample
  header[9] = 2;  // truecolour: red, green, blue
  PutChunk(out, "IHDR", header, sizeof header);
  if (rgb.dotsPerMeterX() > 0 || rgb.dotsPerMeterY() > 0) {
    unsigned char physical[9] = {};
    const uint32_t dots[2] = {static_cast<uint32_t>(std::max(rgb.dotsPerMeterX(), 0)),
                              static_cast<uint32_t>(std::max(rgb.dotsPerMeterY(), 0))};
    for (int i = 0; i < 8; ++i)
      physical[i] = static_cast<unsigned char>(dots[i / 4] >> (24 - 8 * (i % 4)));
    physical[8] = 1;  // per metre
    PutChunk(out, "pHYs", physical, sizeof physical);
  }

  TIdatWriter idat(out);
  if (!idat.Start()) return {};
  const size_t rowsPerBatch = std::max<size_t>(1, kBatchBytes / rowBytes);
  std::vector<unsigned char> batch(rowsPerBatch * rowBytes);
  const std::vector<QRgb> blank(width, 0);  // the row above the first counts as zeros
  const QRgb* above = blank.data();
  size_t filled = 0;
  for (size_t y = 0; y < height; ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(static_cast<int>(y)));
    unsigned char* row = batch.data() + filled;
    *row++ = kFilterUp;
    for (size_t x = 0; x < width; ++x, row += 3) {
      const QRgb p = pixels[x], q = above[x];
      row[0] = static_cast<unsigned char>((p >> 16) - (q >> 16));
      row[1] = static_cast<unsigned char>((p >> 8) - (q >> 8));
      row[2] = static_cast<unsigned char>(p - q);
    }
    above = pixels;
    filled += rowBytes;
    const bool last = y + 1 == height;
    if (last || filled + rowBytes > batch.size()) {
      if (!idat.Write(batch.data(), filled, last)) return {};
      filled = 0;
    }
  }
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}
