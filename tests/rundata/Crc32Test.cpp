/*
 * Checks TheCrc32 against the standard CRC-32 check value and against a bit-at-a-time reference.
 * Inputs are taken whole, from an odd address, and in two pieces joined with Extend. It also
 * checks that CCrc32Dynamic throws while it has no table.
 */
#include "Crc32.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Crc32, KnownValuesAndChunking) {
  // Starting at 1 shows that Compute overwrites crc instead of continuing from it; a return of 0
  // means success.
  uint32_t crc = 1;
  EXPECT_EQ(TheCrc32().Compute("123456789", 9, crc), 0);
  EXPECT_EQ(crc, 0xCBF43926u);

  EXPECT_EQ(TheCrc32().Compute("", 0, crc), 0);
  EXPECT_EQ(crc, 0u);
}

uint32_t BitwiseCrc(const std::vector<uint8_t>& bytes) {
  // The reflected CRC-32 polynomial 0xEDB88320, an all-ones start and a final inversion, one bit
  // per step.
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t b : bytes) {
    crc ^= b;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  return ~crc;
}

// Lengths around the word and block sizes a fast calculator works in, each checked whole, from
// an odd address, and built up from two pieces.
TEST(Crc32, AgreesWithTheBitwiseDefinition) {
  for (std::size_t length : {1u, 3u, 7u, 8u, 31u, 255u, 256u, 1000u, 65537u}) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> bytes(length + 1);
    uint32_t seed = 12345;
    for (uint8_t& b : bytes)
      b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    const std::vector<uint8_t> tail(bytes.begin() + 1, bytes.end());
    uint32_t crc = 0;
    TheCrc32().Compute(tail.data(), tail.size(), crc);
    EXPECT_EQ(crc, BitwiseCrc(tail));
    // Starts one byte into the buffer, so the input sits at an odd address.
    TheCrc32().Compute(bytes.data() + 1, length, crc);
    EXPECT_EQ(crc, BitwiseCrc(tail));
    const std::size_t half = length / 2;
    // Extend continues from an earlier CRC, so chaining the halves must give the whole result: for
    // length 7 that is 3 bytes, then 4.
    EXPECT_EQ(TheCrc32().Extend(TheCrc32().Extend(0, tail.data(), half), tail.data() + half,
                                length - half),
              BitwiseCrc(tail));
  }
}

TEST(Crc32, WithoutTableThrows) {
  CCrc32Dynamic crc32;
  uint32_t crc = 0;
  // Without Init there is no table and Compute throws an int; Free removes the table again.
  EXPECT_THROW(crc32.Compute("x", 1, crc), int);
  crc32.Init();
  EXPECT_NO_THROW(crc32.Compute("x", 1, crc));
  crc32.Free();
  EXPECT_THROW(crc32.Compute("x", 1, crc), int);
}
