// The build-time sound baker, run as the build runs it, on small descriptions of the
// test's own; and the baked tree of the game, checked for every clip it plays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "support/TempDir.h"

// POSIX leaves this declaration to the program; the tool is started with the test's own
// environment.
extern char** environ;

namespace {

// A status of -1 means there was no exit code: the tool could not be started or was ended by a
// signal.
struct ToolRun {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Starts the baker directly, without a shell, waits for it to end and returns its exit code with
// all it printed. The log file is emptied by each run.
ToolRun RunSoundgen(const std::vector<std::string>& args, const std::string& logFile) {
  std::vector<std::string> all{DOJOFLIP_SOUNDGEN};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of all, so that vector must not change until the tool has
  // been started.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The actions run in the order they were added: descriptor 1 must already be the log when 2 is
  // made a copy of it. Sharing one open file also keeps the two streams from overwriting each
  // other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  ToolRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  // Read after the wait, when the tool has finished writing.
  std::ifstream in(logFile);
  run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

// Stays invalid until ReadBakedWav has matched the sizes in the header with the file, so a missing
// or short file gives valid == false and no samples.
struct Wav {
  bool valid = false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;  // interleaved
  // One frame holds a sample for each channel; the test for zero channels avoids a division by
  // zero on an unread file.
  size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// Little-endian: the bytes 44 AC 00 00 in hex give 68 + 172 * 256 = 44100. The top byte is cast
// first, as shifting it as an int could reach the sign bit.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// Reads the canonical 44-byte-header files the baker writes, checking every size field.
Wav ReadBakedWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav w;
  // The length test comes first, so the reads at fixed offsets stay inside the buffer. The size at
  // offset 4 leaves out the first 8 bytes of the file, and the one at offset 40 leaves out the
  // whole 44-byte header.
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || U32(&b[4]) != b.size() - 8 ||
      std::memcmp(&b[8], "WAVEfmt ", 8) != 0 || U32(&b[16]) != 16 || std::memcmp(&b[36], "data", 4) != 0 ||
      U32(&b[40]) != b.size() - 44) {
    return w;
  }
  w.format = b[20] | (b[21] << 8);
  w.channels = b[22] | (b[23] << 8);
  w.rate = static_cast<int>(U32(&b[24]));
  w.bits = b[34] | (b[35] << 8);
  const uint32_t byteRate = U32(&b[28]);
  const int blockAlign = b[32] | (b[33] << 8);
  // Two bytes per sample: 44100 Hz gives 88200 bytes a second in mono and 176400 in stereo. The
  // format and bit depth are not part of valid; the first test checks them itself.
  w.valid = byteRate == static_cast<uint32_t>(w.rate * w.channels * 2) && blockAlign == w.channels * 2;
  w.samples.resize((b.size() - 44) / 2);
  // The bytes are copied as they lie, which gives the right values on a little-endian machine.
  std::memcpy(w.samples.data(), &b[44], w.samples.size() * 2);
  return w;
}

// The bounds count samples, not frames, so a stereo range is twice its frame count. A bound past
// the end is cut to the size, and widening to int lets -32768 count as 32768.
int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

class SoundgenTest : public ::testing::Test {
 protected:
  // The path is set before the tool runs, so a test can also look for the file after a failed
  // bake. Baking again under the same name replaces the description, log and output.
  ToolRun Bake(const std::string& name, const std::string& json, std::string& wavPath) {
    dir.Write(name + ".json", json);
    wavPath = dir.File("out/" + name + ".wav");
    return RunSoundgen({"--out", wavPath, dir.File(name + ".json")}, dir.File(name + ".log"));
  }
  testsupport::TempDir dir;
};

TEST_F(SoundgenTest, ASoundIsAMonoPcmWavOfTheLengthAsked) {
  std::string wav;
  const ToolRun run = Bake("blip", R"({"kind": "sound", "length": 0.25,
    "layers": [{"wave": "square", "freq": [[0, "C5"], [0.1, "C6"]], "duration": 0.1, "envelope": [0.005, 0.05, 0.5, 0.05]}]})",
                       wav);
  ASSERT_EQ(run.status, 0) << run.output;
  const Wav w = ReadBakedWav(wav);
  ASSERT_TRUE(w.valid);
  EXPECT_EQ(w.format, 1);
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.rate, 44100);
  EXPECT_EQ(w.bits, 16);
  // 0.25 s * 44100 = 11025 frames: the asked length counts, not the 0.1 s of the layer.
  EXPECT_EQ(w.frames(), 11025u);
  // Normalised, with the peak kept under full scale.
  EXPECT_GT(Peak(w.samples, 0, w.samples.size()), 8000);
  EXPECT_LT(Peak(w.samples, 0, w.samples.size()), 32000);
  // The engine reads the same length.
  eng::AudioClip clip;
  std::string error;
  ASSERT_TRUE(eng::ReadWavInfo(wav, clip, error)) << error;
  EXPECT_NEAR(clip.length, 0.25f, 1e-4f);
}

TEST_F(SoundgenTest, MusicIsWholeBarsLongAndRingsOverTheLoopPointIntoTheStart) {
  // 2 bars of 4/4 at 120 bpm: exactly 4 s. Nothing starts before beat 2, but the last
  // note rings on past the end, so it must be heard at the start of the file.
  const std::string json = R"({"kind": "music", "tempo": 120, "beatsPerBar": 4, "stepsPerBeat": 4, "bars": 2,
    "instruments": {"bell": {"wave": "sine", "envelope": [0.002, 0.3, 0.6, 0.8]},
                    "kick": {"wave": "sine", "pitch": "C2", "length": 0.1, "bend": {"semitones": 24, "time": 0.02}}},
    "patterns": {"tune": ". . . . C5 - E5 - G5 - - - . . . . | . . . . . . . . . . . . C6 - - -",
                 "beat": ". . . . x . . . x . . . o . . ."},
    "tracks": [{"instrument": "bell", "play": ["tune"]}, {"instrument": "kick", "play": ["beat"]}]})";
  std::string wav;
  const ToolRun run = Bake("tune", json, wav);
  ASSERT_EQ(run.status, 0) << run.output;
  const Wav w = ReadBakedWav(wav);
  ASSERT_TRUE(w.valid);
  EXPECT_EQ(w.channels, 2);
  // 8 beats of 0.5 s each.
  EXPECT_EQ(w.frames(), 4u * 44100u);
  const int peak = Peak(w.samples, 0, w.samples.size());
  // 2 * 4410 interleaved samples are the first 0.1 s. The patterns rest for the first four steps,
  // 0.5 s, so sound found here comes from the wrapped ring.
  EXPECT_GT(Peak(w.samples, 0, 2 * 4410), peak / 20) << "the last note's ring is missing from the start";
  // No step where the end joins the start: it is no bigger than steps inside the file.
  const size_t n = w.samples.size();
  int largestStep = 0;
  // Two samples back is the previous frame of the same channel.
  for (size_t i = 2; i < n; ++i) largestStep = std::max(largestStep, std::abs(w.samples[i] - w.samples[i - 2]));
  // The last frame lies at n - 2 (left) and n - 1 (right), so each channel is compared with itself
  // over the loop point.
  EXPECT_LE(std::abs(w.samples[0] - w.samples[n - 2]), largestStep);
  EXPECT_LE(std::abs(w.samples[1] - w.samples[n - 1]), largestStep);

  // The same description always bakes to the same bytes.
  std::string again;
  // This bake overwrites the first file, whose samples are still held in w.
  ASSERT_EQ(Bake("tune", json, again).status, 0);
  EXPECT_EQ(ReadBakedWav(again).samples, w.samples);
}

TEST_F(SoundgenTest, SpeechWithoutEspeakFallsBackToItsJingle) {
  std::string wav;
  const ToolRun run = Bake("verdict", R"({"kind": "sound",
    "speech": {"text": "Great"},
    "layers": [{"wave": "triangle", "freq": "G5", "duration": 0.1}],
    "fallback": [{"wave": "square", "notes": "C5 E5 G5 C6 -", "step": 0.08, "envelope": [0.002, 0.1, 0.4, 0.1]}]})",
                       wav);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("\"Great\" is not spoken"), std::string::npos) << run.output;
  const Wav w = ReadBakedWav(wav);
  ASSERT_TRUE(w.valid);
  // The five fallback steps of 0.08 s make 0.4 s, or 17640 frames, while the layer lasts just 0.1
  // s; the length therefore tells which of them was baked.
  EXPECT_GT(w.frames(), static_cast<size_t>(0.4 * 44100));  // the fallback tune, not just the blip
}

struct BadCase {
  const char* name;
  const char* json;
  const char* message;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class SoundgenBadDescriptionTest : public SoundgenTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SoundgenBadDescriptionTest, FailsNamingTheMistakeAndWritesNothing) {
  std::string wav;
  const ToolRun run = Bake("bad", GetParam().json, wav);
  // A tool that never started would pass this line with -1, so the message check below is what
  // proves that the baker itself refused the description.
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(wav));
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation. The song cases use one bar, which has 16 steps by default: 16 * 2 = 32 steps are
// too many, and 3 steps leave a remainder.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundgenBadDescriptionTest,
    ::testing::Values(
        BadCase{"NotJson", R"({"kind": "sound", )", "not valid JSON"},
        BadCase{"NoKind", R"({"layers": []})", "kind: expected"},
        BadCase{"MisspeltField", R"({"kind": "sound", "layers": [{"wave": "sine", "duraton": 1}]})",
                "layers[0].duraton: unknown field"},
        BadCase{"UnknownWave", R"({"kind": "sound", "layers": [{"wave": "organ"}]})", "layers[0].wave: expected one of"},
        BadCase{"NumberOutOfRange", R"({"kind": "sound", "layers": [{"wave": "sine", "duration": -1}]})",
                "layers[0].duration: -1"},
        BadCase{"BadNote", R"({"kind": "music", "instruments": {"a": {"wave": "saw"}}, "patterns": {"p": "C4 H9"},
                  "tracks": [{"instrument": "a", "play": ["p"]}]})",
                "patterns.p: \"H9\" is not a note"},
        BadCase{"UnknownPattern", R"({"kind": "music", "instruments": {"a": {"wave": "saw"}}, "patterns": {"p": "C4"},
                  "tracks": [{"instrument": "a", "play": ["q*2"]}]})",
                "tracks[0].play[0]: no pattern named \"q\""},
        BadCase{"TrackLongerThanTheSong", R"({"kind": "music", "bars": 1, "instruments": {"a": {"wave": "saw"}},
                  "patterns": {"p": "C4 . . . . . . . . . . . . . . ."}, "tracks": [{"instrument": "a", "play": ["p*2"]}]})",
                "longer than the 16 steps"},
        BadCase{"TrackNotFittingTheSong", R"({"kind": "music", "bars": 1, "instruments": {"a": {"wave": "saw"}},
                  "patterns": {"p": "C4 . ."}, "tracks": [{"instrument": "a", "play": ["p"]}]})",
                "3 steps do not divide the 16 steps"},
        BadCase{"LoopWithoutLength", R"({"kind": "sound", "loop": true, "layers": [{"wave": "noise"}]})",
                "a looping sound needs its length"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// Every clip the game asks for by name, with the longest it may reasonably last.
TEST(BakedAudioTest, EveryGameClipIsBakedAsAPlayableWav) {
  // The names are used as file names as they stand, so their case matters where the file system
  // tells it apart.
  const char* sounds[] = {"award", "best", "button_click", "button_click2", "change", "check", "coin", "down",
                          "jump", "luck", "nice_try", "passed", "perfect", "roll", "score_up", "scream_female-01",
                          "scream_male", "swap", "unlock", "Bounce"};
  const char* tracks[] = {"BGM1-Ninja", "BGM2-Shrine", "BGM3-Skatepark", "BGM4-Camp",
                          "BGM5-Cruise", "BGM6-Onsen", "BGM7-Snow", "BGM8-Castle"};
  for (const char* s : sounds) {
    const Wav w = ReadBakedWav(std::string(DOJOFLIP_BAKED_DIR) + "/Audio/Sound/" + s + ".wav");
    EXPECT_TRUE(w.valid) << s;
    // From 0.02 s, 882 frames, up to 3 s, 132300 frames, both ends excluded.
    EXPECT_GT(w.frames(), 0.02 * 44100) << s;
    EXPECT_LT(w.frames(), 3.0 * 44100) << s;
    // Catches a clip that has the right length but is silent or very faint.
    EXPECT_GT(Peak(w.samples, 0, w.samples.size()), 10000) << s;
  }
  for (const char* t : tracks) {
    const Wav w = ReadBakedWav(std::string(DOJOFLIP_BAKED_DIR) + "/Audio/Music/" + t + ".wav");
    EXPECT_TRUE(w.valid) << t;
    // Music must be stereo; the sounds above are not held to a channel count.
    EXPECT_EQ(w.channels, 2) << t;
    EXPECT_GE(w.frames(), 10.0 * 44100) << t;
    EXPECT_LE(w.frames(), 40.0 * 44100) << t;
  }
}

}  // namespace
