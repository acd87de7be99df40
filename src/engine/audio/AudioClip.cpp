/*
 * Builds clips and hands them to the shared asset store, returning the pointer the store gives
 * back; lookups by name go to that same store.
 */
#include "engine/audio/AudioClip.h"

#include "engine/world/AssetStore.h"

namespace engine {

AudioClip::AudioClip(std::string name, float length, std::string samplePath)
    : name_(std::move(name)), length_(length), samplePath_(std::move(samplePath)) {}

AudioClip* AudioClip::make(std::string name, float lengthSeconds, std::string samplePath) {
    return detail::AssetStore<AudioClip>::add(
        std::make_unique<AudioClip>(std::move(name), lengthSeconds, std::move(samplePath)));
}

AudioClip* AudioClip::find(const std::string& name) {
    return detail::AssetStore<AudioClip>::find(name);
}

}  // namespace engine
