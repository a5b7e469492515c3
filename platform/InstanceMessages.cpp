// The framing of the hand-off messages, apart from the sockets so that it can be fuzzed alone.

#include <QStringDecoder>
#include <QtEndian>

#include "SingleInstance.h"

namespace tw_instance {

QByteArray EncodeMessage(std::uint32_t tag, const QByteArray& payload) {
  QByteArray bytes(kHeaderBytes, '\0');
  qToLittleEndian<std::uint32_t>(tag, bytes.data());
  qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(payload.size()), bytes.data() + 4);
  return bytes + payload;
}

std::optional<QString> DecodeFileName(const QByteArray& payload) {
  if (payload.isEmpty() || payload.size() > kMaxNameBytes || payload.contains('\0')) return {};
  // A leading byte-order mark is a character of the name, not a marker to drop.
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString name = decoder.decode(payload);
  if (decoder.hasError()) return {};
  return name;
}

TFrame SplitFrame(const QByteArray& buffer) {
  TFrame frame;
  if (buffer.size() < kHeaderBytes) {
    frame.Missing = kHeaderBytes - buffer.size();
    return frame;
  }
  frame.Tag = qFromLittleEndian<std::uint32_t>(buffer.constData());
  const auto length = qFromLittleEndian<std::uint32_t>(buffer.constData() + 4);
  if (length > static_cast<std::uint32_t>(kMaxNameBytes)) {
    frame.State = TFrameState::fsTooLong;
    return frame;
  }
  const qsizetype total = kHeaderBytes + static_cast<qsizetype>(length);
  if (buffer.size() < total) {
    frame.Missing = total - buffer.size();
    return frame;
  }
  frame.State = TFrameState::fsComplete;
  frame.Payload = buffer.mid(kHeaderBytes, length);
  frame.Size = total;
  return frame;
}

}  // namespace tw_instance
