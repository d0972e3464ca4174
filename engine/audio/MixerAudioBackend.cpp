/*
 * Plays voices on SDL_mixer channels with starts, pauses and seeks that are exact to the frame.
 * StartAt does the central work: it halts the channel, builds a start-offset chunk if one is
 * needed and plays it, while Pause, Resume, SetLoop and Seek halt, keep a frame number and start
 * again from it. The audio thread adds the bytes it mixes to the voice's counter, and positions
 * are computed from that. A channel must be halted before the voice or buffers it reads are
 * released.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int BUFFER_FRAMES = 1024;
constexpr int INITIAL_CHANNELS = 16;

// The loaded clip, owned by AudioClip::backendData. The chunk is in the device format,
// which never changes (the device is always opened with the same format and no
// allowed changes), so a clip stays playable on a later mixer backend too.
struct MixerClip {
  Mix_Chunk* chunk = nullptr;
  ~MixerClip() { Mix_FreeChunk(chunk); }
};

// Runs on the audio thread for every stretch of a channel's chunk that is mixed.
void SDLCALL CountMixedBytes(int, void*, int len, void* udata) {
  // Relaxed order is enough because the counter guards no other data.
  static_cast<std::atomic<int64_t>*>(udata)->fetch_add(len, std::memory_order_relaxed);
}

int ToMixerVolume(float volume) {
  // NaN and infinities become silence. A volume of 0.5 gives 64 of the mixer's 128 steps.
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
  // Only one backend may drive SDL_mixer's global channels at a time: the mixer
  // itself knows whether its device is open.
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
    Log::Warning("Sound device already held by another mixer backend: sound is off");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound device (") + SDL_GetError() + "): sound is off");
    return nullptr;
  }
  if (Mix_OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, CHANNELS, BUFFER_FRAMES, nullptr, 0) != 0) {
    Log::Warning(std::string("Sound device cannot be opened (") + Mix_GetError() + "): sound is off");
    // Balances the successful init above, as no backend object exists yet whose destructor would
    // do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // The size is taken from the opened device: 16 bits in 2 channels make 4 bytes per frame.
  const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(frequency, frameBytes));
  return backend;
}

MixerAudioBackend::MixerAudioBackend(int frequency, int frameBytes)
    : mFrequency(frequency), mFrameBytes(frameBytes) {
  Mix_AllocateChannels(INITIAL_CHANNELS);
}

MixerAudioBackend::~MixerAudioBackend() {
  // Halting comes before the voices are cleared, because a playing channel's effect holds the
  // address of its voice's counter.
  for (size_t ch = 0; ch < mVoices.size(); ++ch) {
    if (mVoices[ch]) Halt(static_cast<int>(ch), *mVoices[ch]);
  }
  mVoices.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::Prepare(AudioClip& clip) {
  Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
  if (!chunk) {
    Log::Warning("Audio clip cannot be decoded: " + clip.name + " (" + Mix_GetError() + ")");
    return false;
  }
  auto data = std::make_shared<MixerClip>();
  // From here data owns the chunk, so the early return below frees it.
  data->chunk = chunk;
  if (chunk->alen < static_cast<Uint32>(mFrameBytes)) {
    Log::Warning("Audio clip is empty: " + clip.name);
    return false;
  }
  clip.backendData = data;
  // FramesOf reads backendData, so that must be set first. 88200 frames at 44100 Hz give 2
  // seconds.
  clip.length = static_cast<float>(FramesOf(clip)) / static_cast<float>(mFrequency);
  return true;
}

Mix_Chunk* MixerAudioBackend::ChunkOf(const AudioClip& clip) {
  // backendData is only ever filled by this backend's Prepare.
  auto* data = static_cast<MixerClip*>(clip.backendData.get());
  return data ? data->chunk : nullptr;
}

int64_t MixerAudioBackend::FramesOf(const AudioClip& clip) const {
  Mix_Chunk* chunk = ChunkOf(clip);
  // The division drops an incomplete frame at the end of the chunk.
  return chunk ? static_cast<int64_t>(chunk->alen) / mFrameBytes : 0;
}

int MixerAudioBackend::CreateVoice() {
  int channel;
  if (!mFreeChannels.empty()) {
    channel = mFreeChannels.back();
    mFreeChannels.pop_back();
  } else {
    channel = static_cast<int>(mVoices.size());
    // Voices are held by pointer so that their addresses stay fixed when the vector grows; the
    // audio thread writes to mixedBytes through such an address.
    mVoices.push_back(std::make_unique<Voice>());
    const int allocated = Mix_AllocateChannels(-1);
    // Voices and channels share an index, so the mixer needs more channels than the highest one.
    // Channel 16, the seventeenth voice, raises 16 to 32.
    if (channel >= allocated) Mix_AllocateChannels(std::max(allocated * 2, channel + 1));
    Mix_Volume(channel, MIX_MAX_VOLUME);
  }
  mVoices[channel]->inUse = true;
  // Ids are the channel plus one, which leaves 0 free to mean no voice, as AudioSource uses it.
  return channel + 1;
}

void MixerAudioBackend::DestroyVoice(int voice) {
  Voice* v = Find(voice);
  if (!v) return;
  Halt(voice - 1, *v);
  v->clip.reset();
  // The channel will be reused, so its voice goes back to its defaults here; CreateVoice only sets
  // inUse.
  v->active = v->paused = v->loop = false;
  v->volume = 1;
  v->inUse = false;
  Mix_Volume(voice - 1, MIX_MAX_VOLUME);
  mFreeChannels.push_back(voice - 1);
}

MixerAudioBackend::Voice* MixerAudioBackend::Find(int voice) {
  const int ch = voice - 1;
  if (ch < 0 || ch >= static_cast<int>(mVoices.size()) || !mVoices[ch]->inUse) return nullptr;
  return mVoices[ch].get();
}

const MixerAudioBackend::Voice* MixerAudioBackend::Find(int voice) const {
  return const_cast<MixerAudioBackend*>(this)->Find(voice);
}

void MixerAudioBackend::Halt(int channel, Voice& v) {
  // The halt must come first: the audio thread may still be reading part or rotated until it
  // returns.
  Mix_HaltChannel(channel);
  if (v.part) {
    Mix_FreeChunk(v.part);
    v.part = nullptr;
  }
  // Swapping with an empty vector releases the memory, which clear would keep.
  std::vector<uint8_t>().swap(v.rotated);
}

void MixerAudioBackend::StartAt(int channel, Voice& v, int64_t frame) {
  Halt(channel, v);
  // Cleared up front so that each early return below leaves the voice stopped.
  v.active = v.paused = false;
  Mix_Chunk* chunk = v.clip ? ChunkOf(*v.clip) : nullptr;
  const int64_t total = v.clip ? FramesOf(*v.clip) : 0;
  if (!chunk || total <= 0) return;
  frame = std::max<int64_t>(0, frame);
  if (v.loop) {
    // In a loop of 100 frames, a start at 250 becomes 50.
    frame %= total;
  } else if (frame >= total) {
    return;  // started at or past the end: nothing left to play
  }
  Mix_Chunk* toPlay = chunk;
  if (frame > 0) {
    const size_t offset = static_cast<size_t>(frame) * mFrameBytes;
    const size_t bytes = static_cast<size_t>(total) * mFrameBytes;
    if (v.loop) {
      // Looping a chunk made on the offset would repeat only the tail; a rotated copy
      // repeats the whole clip while starting part-way.
      v.rotated.resize(bytes);
      // With 100 frames of 4 bytes and a start at frame 30, the last 280 bytes come first and the
      // first 120 follow. Frame i of the copy is then clip frame (30 + i) % 100, which is why
      // wrapping the position by the clip's length still holds.
      std::memcpy(v.rotated.data(), chunk->abuf + offset, bytes - offset);
      std::memcpy(v.rotated.data() + (bytes - offset), chunk->abuf, offset);
      v.part = Mix_QuickLoad_RAW(v.rotated.data(), static_cast<Uint32>(bytes));
    } else {
      v.part = Mix_QuickLoad_RAW(chunk->abuf + offset, static_cast<Uint32>(bytes - offset));
    }
    if (!v.part) {
      Log::Warning(std::string("Sound cannot start part-way: ") + Mix_GetError());
      return;
    }
    toPlay = v.part;
  }
  // The count restarts with each start, so the offset has to be kept beside it for MixedFrame.
  v.startFrame = frame;
  v.mixedBytes.store(0);
  // The channel is halted, so no frame is mixed before the counter is in place, and
  // starting a halted channel keeps its effects (halting or finishing removes them).
  Mix_UnregisterAllEffects(channel);
  Mix_RegisterEffect(channel, CountMixedBytes, nullptr, &v.mixedBytes);
  Mix_Volume(channel, ToMixerVolume(v.volume));
  if (Mix_PlayChannel(channel, toPlay, v.loop ? -1 : 0) < 0) {
    Log::Warning(std::string("Sound cannot be played: ") + Mix_GetError());
    Mix_UnregisterAllEffects(channel);
    Halt(channel, v);
    return;
  }
  v.active = true;
}

int64_t MixerAudioBackend::MixedFrame(const Voice& v) const {
  // Started at frame 44100 with 176400 bytes mixed since, at 4 bytes a frame, the voice has
  // reached frame 88200.
  return v.startFrame + v.mixedBytes.load(std::memory_order_relaxed) / mFrameBytes;
}

int64_t MixerAudioBackend::HaltAndTell(int channel, Voice& v) {
  // Halting takes the mixer's lock, so the count is final once it returns.
  Mix_HaltChannel(channel);
  int64_t frame = MixedFrame(v);
  const int64_t total = v.clip ? FramesOf(*v.clip) : 0;
  // For a clip of 100 frames, a raw count of 120 means frame 20 when looping and the end, 100,
  // otherwise.
  if (total > 0) frame = v.loop ? frame % total : std::min(frame, total);
  Halt(channel, v);
  return frame;
}

bool MixerAudioBackend::ChannelPlaying(int channel, const Voice& v) const {
  return v.active && !v.paused && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::Play(int voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float start) {
  Voice* v = Find(voice);
  if (!v) return;
  // The old part may point into the old clip's chunk, so it is released before the clip is
  // replaced.
  Halt(voice - 1, *v);
  v->clip = clip;
  v->volume = volume;
  v->loop = loop;
  const float seconds = std::isfinite(start) ? start : 0.0f;
  StartAt(voice - 1, *v, static_cast<int64_t>(std::floor(seconds * mFrequency)));
}

void MixerAudioBackend::Stop(int voice) {
  Voice* v = Find(voice);
  if (!v) return;
  Halt(voice - 1, *v);
  v->active = v->paused = false;
}

void MixerAudioBackend::Pause(int voice) {
  Voice* v = Find(voice);
  // A second Pause stops here and so cannot overwrite pausedFrame.
  if (!v || !ChannelPlaying(voice - 1, *v)) return;
  v->pausedFrame = HaltAndTell(voice - 1, *v);
  // The voice stays active while paused, which is how Resume and Seek tell it from a stopped one.
  v->paused = true;
}

void MixerAudioBackend::Resume(int voice) {
  Voice* v = Find(voice);
  if (!v || !v->active || !v->paused) return;
  StartAt(voice - 1, *v, v->pausedFrame);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  Voice* v = Find(voice);
  if (!v) return;
  v->volume = volume;
  Mix_Volume(voice - 1, ToMixerVolume(volume));
}

void MixerAudioBackend::SetLoop(int voice, bool loop) {
  Voice* v = Find(voice);
  if (!v || v->loop == loop) return;
  // A voice that is not playing only needs the flag, which StartAt reads on Resume.
  if (!ChannelPlaying(voice - 1, *v)) {
    v->loop = loop;
    return;
  }
  // The frame is taken before the flag changes, so it is wrapped or capped by the rule it was
  // played under.
  const int64_t frame = HaltAndTell(voice - 1, *v);
  v->loop = loop;
  StartAt(voice - 1, *v, frame);
}

void MixerAudioBackend::Seek(int voice, float seconds) {
  Voice* v = Find(voice);
  if (!v || !v->active) return;
  const float s = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  const int64_t frame = static_cast<int64_t>(std::floor(s * mFrequency));
  if (v->paused) {
    const int64_t total = v->clip ? FramesOf(*v->clip) : 0;
    // Without looping, a frame past the end is kept, and Resume then finds nothing left to play.
    v->pausedFrame = (v->loop && total > 0) ? frame % total : frame;
    return;
  }
  StartAt(voice - 1, *v, frame);
}

bool MixerAudioBackend::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  return v && ChannelPlaying(voice - 1, *v);
}

float MixerAudioBackend::Position(int voice) const {
  const Voice* v = Find(voice);
  if (!v || !v->active || !v->clip) return 0;
  if (v->paused) return static_cast<float>(v->pausedFrame) / mFrequency;
  if (!Mix_Playing(voice - 1)) return 0;  // ran to its end
  const int64_t total = FramesOf(*v->clip);
  int64_t frame = MixedFrame(*v);
  if (total > 0) frame = v->loop ? frame % total : std::min(frame, total);
  return static_cast<float>(frame) / mFrequency;
}

void MixerAudioBackend::Update(float) {
  for (size_t ch = 0; ch < mVoices.size(); ++ch) {
    Voice& v = *mVoices[ch];
    // A voice that runs out stays active until this step, though IsPlaying already reports false
    // because the channel has stopped.
    if (v.inUse && v.active && !v.paused && !Mix_Playing(static_cast<int>(ch))) {
      Halt(static_cast<int>(ch), v);
      v.active = false;
    }
  }
}

}  // namespace eng
