#pragma once
// A sound asset: a name, a length, and optionally a file of sample data
// (the headless engine never reads it). Clips are owned by the process-wide
// asset store and live for the whole run.
#include <string>

#include "engine/Object.h"

namespace engine {

class AudioClip final : public Object {
  public:
    // A length of 0 or less means unknown: the clip plays until stopped.
    static AudioClip* make(std::string name, float lengthSeconds, std::string samplePath = {});
    static AudioClip* find(const std::string& name);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    const std::string& samplePath() const { return samplePath_; }
    bool hasSampleData() const { return !samplePath_.empty(); }

    AudioClip(std::string name, float length, std::string samplePath);

  private:
    std::string name_;
    float length_;
    std::string samplePath_;
};

}  // namespace engine
