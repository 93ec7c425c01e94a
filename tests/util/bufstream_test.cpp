/*
 * Writes and reads binary files through tbufstream in a temporary folder and compares bytes,
 * positions, return values and status. The read and write calls return the number of bytes moved,
 * and status goes from bufok to buffehler without coming back. Plain standard streams prepare and
 * inspect the files, so matching mistakes in reading and writing cannot cancel out.
 */
#include "util/bufstream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "testsupport.h"

namespace {

std::vector<uint8_t> dateibytes(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void dateischreiben(const std::string& name, const std::string& inhalt) {
  std::ofstream f(name, std::ios::binary);
  f << inhalt;
}

class BufstreamTest : public ::testing::Test {
 protected:
  // Must stand before datei, whose initialiser calls dir.file().
  tvktest::TempDir dir;
  std::string datei = dir.file("plot.bin");
};

TEST_F(BufstreamTest, RoundTripLittleEndian) {
  {
    // The inner block closes this stream before dateibytes looks at the file and before the
    // exclusive open further down.
    tbufstream s(datei, bufneu, 1024);
    ASSERT_EQ(s.status, bufok);
    EXPECT_EQ(s.name, datei);
    EXPECT_EQ(s.intwrite(0x12345678), 4);
    EXPECT_EQ(s.intwrite(-2), 4);
    EXPECT_EQ(s.doubwrite(1.0), 8);
    EXPECT_EQ(s.doubwrite(-0.1), 8);
    const uint8_t kurz[] = {0xFE, 0xFF, 0x34, 0x12, 0x00, 0x80};
    EXPECT_EQ(s.write(kurz, 6), 6);
    EXPECT_EQ(s.getposition(), 30);
    EXPECT_EQ(s.status, bufok);
  }
  std::vector<uint8_t> b = dateibytes(datei);
  ASSERT_EQ(b.size(), 30u);
  // 1.0 is 0x3FF0000000000000, stored from its lowest byte up, hence F0 3F at the end.
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 16),
            (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));

  tbufstream s(datei, buflesen, 0);
  ASSERT_EQ(s.status, bufok);
  int32_t i = 0;
  double d = 0;
  EXPECT_EQ(s.intread(i), 4);
  EXPECT_EQ(i, 0x12345678);
  EXPECT_EQ(s.intread(i), 4);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(s.doubread(d), 8);
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(s.doubread(d), 8);
  EXPECT_EQ(d, -0.1);
  // Two-byte values are widened with their sign: the bytes 00 80 are 0x8000 and become -32768.
  for (int32_t erwartet : {-2, 0x1234, -32768}) {
    EXPECT_EQ(s.intread2(i), 2);
    EXPECT_EQ(i, erwartet);
  }
  EXPECT_EQ(s.status, bufok);
  EXPECT_TRUE(s.setposition(8));
  EXPECT_EQ(s.doubread(d), 8);
  EXPECT_EQ(d, 1.0);
  EXPECT_TRUE(s.settoende());
  EXPECT_EQ(s.getposition(), 30);
  // A refused position returns false but leaves status at bufok, unlike a short read.
  EXPECT_FALSE(s.setposition(-1));
  EXPECT_EQ(s.status, bufok);
}

TEST_F(BufstreamTest, ShortReadSetsErrorForGood) {
  dateischreiben(datei, std::string("\x01\x02\x03", 3));
  tbufstream s(datei, buflesen, 0);
  ASSERT_EQ(s.status, bufok);
  int32_t i = 77;
  EXPECT_EQ(s.intread2(i), 2);
  EXPECT_EQ(i, 0x0201);
  EXPECT_EQ(s.status, bufok);
  EXPECT_EQ(s.intread(i), 1);  // one byte left
  EXPECT_EQ(s.status, buffehler);
  EXPECT_EQ(i, 0x0201);  // unchanged
  double d = 5.0;
  EXPECT_EQ(s.doubread(d), 0);
  EXPECT_EQ(d, 5.0);
  // A later good read does not clear the status.
  ASSERT_TRUE(s.setposition(0));
  EXPECT_EQ(s.intread2(i), 2);
  EXPECT_EQ(s.status, buffehler);
}

// bufschreiben starts at position 0 of the existing content, so XY replaces only the first two of
// eight bytes, while bufneu cuts the file to nothing.
TEST_F(BufstreamTest, OpenModes) {
  dateischreiben(datei, "abcdefgh");
  {
    tbufstream s(datei, bufschreiben, 0);
    ASSERT_EQ(s.status, bufok);
    EXPECT_EQ(s.getposition(), 0);
    EXPECT_EQ(s.write("XY", 2), 2);
  }
  EXPECT_EQ(dateibytes(datei).size(), 8u);  // written over, not emptied
  {
    tbufstream s(datei, buflesen, 0);
    char b[8];
    EXPECT_EQ(s.read(b, 8), 8);
    EXPECT_EQ(std::string(b, 8), "XYcdefgh");
    EXPECT_EQ(s.write("Z", 1), 0);  // read-only
    EXPECT_EQ(s.status, buffehler);
  }
  {
    tbufstream s(datei, bufneu, 0);
    EXPECT_EQ(s.status, bufok);
  }
  EXPECT_TRUE(dateibytes(datei).empty());
}

TEST_F(BufstreamTest, FailuresToOpen) {
  struct Fall {
    std::string name;
    int32_t art;
  } faelle[] = {
      {dir.file("fehlt.bin"), buflesen},
      {dir.file("fehlt.bin"), bufschreiben},
      {dir.file("kein/ordner.bin"), bufneu},
      {datei, 3},
  };
  // After a failed open the calls return 0 or false and leave their output arguments alone.
  for (const Fall& f : faelle) {
    tbufstream s(f.name, f.art, 0);
    EXPECT_EQ(s.status, buffehler) << f.name << " " << f.art;
    int32_t i = 9;
    EXPECT_EQ(s.intwrite(1), 0);
    EXPECT_EQ(s.intread(i), 0);
    EXPECT_EQ(i, 9);
    EXPECT_FALSE(s.setposition(0));
    EXPECT_FALSE(s.settoende());
    EXPECT_EQ(s.getposition(), 0);
  }
  // Neither buflesen nor bufschreiben creates a missing file.
  EXPECT_FALSE(std::filesystem::exists(dir.file("fehlt.bin")));
}

TEST_F(BufstreamTest, OpenIsExclusive) {
  tbufstream erster(datei, bufneu, 0);
  ASSERT_EQ(erster.status, bufok);
  ASSERT_EQ(erster.intwrite(42), 4);
  // Even a second reader is refused while erster holds the file.
  for (int32_t art : {buflesen, bufschreiben, bufneu}) {
    tbufstream zweiter(datei, art, 0);
    EXPECT_EQ(zweiter.status, buffehler) << art;
  }
  // The second bufneu did not empty the file held by the first.
  EXPECT_EQ(dateibytes(datei).size(), 4u);
}

TEST_F(BufstreamTest, BadWriteArguments) {
  tbufstream s(datei, bufneu, 0);
  // Zero bytes is a valid request that writes nothing; a negative count is an error.
  EXPECT_EQ(s.write("a", 0), 0);
  EXPECT_EQ(s.status, bufok);
  EXPECT_EQ(s.write("a", -1), 0);
  EXPECT_EQ(s.status, buffehler);
}

}  // namespace
