/*
 * Loads clips through the engine's resources, checks them and caches them by path, so sources that
 * name the same path share one clip.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : mBackend(std::move(backend)) {}
AudioSystem::~AudioSystem() = default;

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& path) {
  auto it = mClips.find(path);
  if (it != mClips.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  const std::string file = Engine::Current()->resources().FindFile(path, {".wav"});
  if (file.empty()) {
    Log::Warning("Audio clip not found: " + path);
  } else {
    clip = std::make_shared<AudioClip>();
    clip->name = path;
    clip->file = file;
    std::string error;
    // The header is checked first; Prepare may then replace the length with that of the decoded
    // sound.
    if (!ReadWavInfo(file, *clip, error)) {
      Log::Warning("Audio clip cannot be read: " + path + " (" + error + "); it stays silent");
      clip.reset();
    } else if (!mBackend->Prepare(*clip)) {
      Log::Warning("Audio clip cannot be read: " + path + "; it stays silent");
      clip.reset();
    }
  }
  // Failures are cached as null too, so a bad path is searched and logged once until ClearCache.
  mClips[path] = clip;
  return clip;
}

}  // namespace eng
