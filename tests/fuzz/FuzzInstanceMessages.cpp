// libFuzzer target for the hand-off framing: the bytes a connection delivers, in chunks of any
// size, are split into messages as the running copy splits them. Every message found lies
// within the bytes, a name is either refused or valid text, and an accepted name framed again
// reads back the same.

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

#include "SingleInstance.h"

using namespace tw_instance;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte sets the chunk size, the rest is the stream.
  const qsizetype chunk = 1 + data[0] % 64;
  const QByteArray stream(reinterpret_cast<const char*>(data + 1),
                          static_cast<qsizetype>(size - 1));
  QByteArray buffer;
  qsizetype at = 0;
  while (at < stream.size()) {
    TFrame frame = SplitFrame(buffer);
    if (frame.State == TFrameState::fsTooLong) return 0;  // the connection closes
    if (frame.State == TFrameState::fsIncomplete) {
      if (frame.Missing <= 0 || frame.Missing > kHeaderBytes + kMaxNameBytes) std::abort();
      const qsizetype take = std::min({chunk, frame.Missing, stream.size() - at});
      buffer += stream.mid(at, take);
      at += take;
      continue;
    }
    if (frame.Size < kHeaderBytes || frame.Size > buffer.size()) std::abort();
    if (frame.Payload.size() != frame.Size - kHeaderBytes) std::abort();
    if (buffer.size() > kHeaderBytes + kMaxNameBytes) std::abort();
    if (const auto name = DecodeFileName(frame.Payload)) {
      const QByteArray again = EncodeMessage(kTagFileName, name->toUtf8());
      const TFrame back = SplitFrame(again);
      if (back.State != TFrameState::fsComplete || DecodeFileName(back.Payload) != name)
        std::abort();
    }
    buffer.remove(0, frame.Size);
  }
  return 0;
}
