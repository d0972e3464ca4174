/*
 * Builds WAV files byte by byte in memory and checks the length WavHeader::Read measures from
 * them, or the message it refuses them with. Fmt and Data make the two chunks that matter, Riff
 * wraps any run of chunks in the outer header, and Read passes the string on as a stream together
 * with its true size. Chunks are joined in file order, so a test can misplace, drop or mis-size
 * one and leave the rest sound. The last test sends such bytes through an engine's audio system,
 * where a refusal becomes a warning and a null clip.
 */
#include "engine/audio/WavHeader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// Lowest byte first, the order RIFF stores numbers in whatever the host's own: 176400 is
// 0x0002B110 and goes out as 10 B1 02 00.
void U32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// Only the low 16 bits are written, so a value above 65535 would be cut without notice.
void U16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}

// Tests fill this by position, so the order of the fields matters: {7, 1, 8000, 8} is tag,
// channels, rate, bits. The defaults describe 16-bit stereo PCM with 4-byte blocks.
struct Format {
  uint32_t tag = 1;
  uint32_t channels = 2;
  uint32_t rate = 44100;
  uint32_t bits = 16;
  // Signed and wider than the field in the file, so that -1 can mean "derive it" while 0 stays a
  // value a test can ask for.
  int64_t blockAlign = -1;  // -1: channels x bytes per sample
  int64_t byteRate = -1;    // -1: rate x block
};

// The size field counts the body alone, not the pad byte: "abc" declares 3 bytes but takes 12 in
// the file, 8 of head, 3 of body and 1 of padding.
std::string Chunk(const std::string& id, const std::string& body, bool pad = true) {
  std::string out = id;
  U32(out, static_cast<uint32_t>(body.size()));
  out += body;
  if (pad && body.size() % 2) out.push_back('\0');
  return out;
}

std::string Fmt(const Format& f) {
  // Whole bytes only: 12 bits count as one byte here, and 4 bits as none, which gives a block of 0
  // unless the test names one.
  const uint32_t block = f.blockAlign >= 0 ? static_cast<uint32_t>(f.blockAlign) : f.channels * (f.bits / 8);
  std::string body;
  U16(body, f.tag);
  U16(body, f.channels);
  U32(body, f.rate);
  U32(body, f.byteRate >= 0 ? static_cast<uint32_t>(f.byteRate) : f.rate * block);
  U16(body, block);
  U16(body, f.bits);
  return Chunk("fmt ", body);
}

std::string Riff(const std::string& chunks) {
  std::string out = "RIFF";
  // The outer size covers the "WAVE" tag and the chunks, but not "RIFF" or the size field itself;
  // with no chunks it is 4.
  U32(out, static_cast<uint32_t>(4 + chunks.size()));
  return out + "WAVE" + chunks;
}

// A data chunk that declares `declared` bytes and holds `held`.
std::string Data(uint32_t declared, size_t held) {
  // Written by hand because Chunk always declares the size it holds, and here the two may differ.
  std::string out = "data";
  U32(out, declared);
  return out + std::string(held, '\0');
}

bool Read(const std::string& bytes, WavHeader& h, std::string& error) {
  std::istringstream in(bytes);
  // The size passed is what the string really holds, so a chunk that declares more can be caught
  // against it.
  return WavHeader::Read(in, bytes.size(), h, error);
}

TEST(WavHeaderTest, MeasuresUncompressedAndCompressedSound) {
  WavHeader h;
  std::string error;
  // One second of 16-bit stereo at 44.1 kHz, after an odd-sized chunk and its pad byte.
  ASSERT_TRUE(Read(Riff(Chunk("LIST", "abc") + Fmt({}) + Data(176400, 176400)), h, error)) << error;
  EXPECT_EQ(h.channels, 2);
  EXPECT_EQ(h.frequency, 44100);
  // 2 channels of 2 bytes make a 4-byte frame; 176400 bytes / (44100 x 4) is one second.
  EXPECT_DOUBLE_EQ(h.length, 1.0);

  // 8-bit mu-law mono at 8 kHz: half a second.
  ASSERT_TRUE(Read(Riff(Fmt({7, 1, 8000, 8}) + Data(4000, 4000)), h, error)) << error;
  EXPECT_DOUBLE_EQ(h.length, 0.5);

  // 4-bit IMA ADPCM is measured by its byte rate, not its bits per sample.
  ASSERT_TRUE(Read(Riff(Fmt({0x11, 1, 22050, 4, 512, 11100}) + Data(22200, 22200)), h, error)) << error;
  // 22200 bytes at the declared 11100 bytes a second.
  EXPECT_DOUBLE_EQ(h.length, 2.0);

  // 65535 channels at 4 GHz would overflow an int product; neither is accepted, and
  // the largest accepted product is measured in 64 bits.
  ASSERT_TRUE(Read(Riff(Fmt({1, 8, 768000, 64}) + Data(64 * 768, 64 * 768)), h, error)) << error;
  // 8 channels of 8 bytes make 64 bytes a frame, and 64 x 768 bytes hold 768 frames: 768 / 768000
  // s.
  EXPECT_DOUBLE_EQ(h.length, 0.001);
}

// `message` need only be a part of the error reported; `what` names the case when it fails. The
// bytes are a std::string because most cases contain zeros, which would end a C string early.
struct BadCase {
  const char* what;
  std::string bytes;
  const char* message;
};

// Each Format below departs from a valid one in a single respect, so the message can be tied to
// that respect.
TEST(WavHeaderTest, RefusesHeadersThatDoNotHoldUp) {
  Format zeroChannels;
  zeroChannels.channels = 0;
  Format manyChannels;
  manyChannels.channels = 65535;
  Format zeroRate;
  zeroRate.rate = 0;
  Format hugeRate;
  hugeRate.rate = 0xFFFFFFFFu;
  Format fourBits;
  fourBits.bits = 4;
  Format zeroBits;
  zeroBits.bits = 0;
  Format oddBits;
  oddBits.bits = 12;
  Format smallBlock;
  smallBlock.blockAlign = 1;
  // The last 0 is an explicit byte rate: Fmt derives one only for a negative value, so this zero
  // reaches the file.
  Format noByteRate{0x11, 1, 22050, 4, 512, 0};
  // Fmt always writes a 16-byte body, so the short chunk is put together by hand.
  std::string shortFmt = "fmt ";
  U32(shortFmt, 8);
  shortFmt += std::string(8, '\0');

  // The AVI case gives its length of 12 because the literal has zeros inside. The size bytes ff ff
  // ff 7f in the "LIST" case are 0x7FFFFFFF, lowest byte first, hence 2147483647.
  const BadCase cases[] = {
      {"empty file", "", "not a RIFF/WAVE file"},
      {"another RIFF form", std::string("RIFF\4\0\0\0AVI ", 12), "not a RIFF/WAVE file"},
      {"no chunks", Riff(""), "no fmt chunk"},
      {"no fmt chunk", Riff(Chunk("LIST", "ab")), "no fmt chunk"},
      {"data before fmt", Riff(Data(4, 4) + Fmt({})), "the data chunk comes before any fmt chunk"},
      {"no data chunk", Riff(Fmt({})), "no data chunk"},
      {"fmt shorter than 16", Riff(shortFmt + Data(4, 4)), "the fmt chunk has 8 bytes, fewer than 16"},
      {"zero channels", Riff(Fmt(zeroChannels) + Data(4, 4)), "0 channels"},
      {"65535 channels", Riff(Fmt(manyChannels) + Data(4, 4)), "65535 channels"},
      {"zero rate", Riff(Fmt(zeroRate) + Data(4, 4)), "a rate of 0 Hz"},
      {"4 GHz rate", Riff(Fmt(hugeRate) + Data(4, 4)), "a rate of 4294967295 Hz"},
      {"4-bit PCM", Riff(Fmt(fourBits) + Data(4, 4)), "4 bits per sample"},
      {"0-bit PCM", Riff(Fmt(zeroBits) + Data(4, 4)), "0 bits per sample"},
      {"12-bit PCM", Riff(Fmt(oddBits) + Data(4, 4)), "12 bits per sample"},
      {"block smaller than a frame", Riff(Fmt(smallBlock) + Data(4, 4)), "blocks of 1 bytes, smaller than one frame"},
      {"compressed without a byte rate", Riff(Fmt(noByteRate) + Data(4, 4)), "without its byte rate"},
      {"data longer than the file", Riff(Fmt({}) + Data(1000, 10)),
       "the data chunk of 1000 bytes runs past the end of the file (10 bytes left)"},
      {"data of 4 GiB", Riff(Fmt({}) + Data(0xFFFFFFFFu, 4)), "the data chunk of 4294967295 bytes runs past"},
      {"a chunk longer than the file", Riff(Fmt({}) + "LIST\xff\xff\xff\x7f" + Data(4, 4)),
       "chunk \"LIST\" of 2147483647 bytes runs past the end"},
      // The next chunk is then read one byte early, and its head makes no sense.
      {"odd chunk without its pad byte", Riff(Chunk("LIST", "abc", false) + Fmt({}) + Data(4, 4)),
       "runs past the end of the file"},
  };
  for (const BadCase& c : cases) {
    WavHeader h;
    std::string error;
    EXPECT_FALSE(Read(c.bytes, h, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

TEST(WavHeaderTest, ABadClipIsLoggedAndStaysSilent) {
  testsupport::EngineFixture fx;
  Format fourBits;
  fourBits.bits = 4;
  fx.WriteResource("Audio/Sound/bad.wav", Riff(Fmt(fourBits) + Data(4, 4)));
  fx.WriteResource("Audio/Sound/good.wav", Riff(Fmt({}) + Data(4, 4)));
  fx.Start();
  fx.engine->SetAudio(std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>()));
  // A capture needs a live engine, so it is made only after Start.
  LogCapture log;
  EXPECT_EQ(fx.engine->audio().LoadClip("Audio/Sound/bad"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Audio clip cannot be read: Audio/Sound/bad (4 bits per sample (whole bytes of 8 to 64 play)); "
                           "it stays silent"));
  auto good = fx.engine->audio().LoadClip("Audio/Sound/good");
  ASSERT_NE(good, nullptr);
  // The 4 bytes of data are exactly one 16-bit stereo frame.
  EXPECT_FLOAT_EQ(good->length, 1.0f / 44100);
}

}  // namespace
