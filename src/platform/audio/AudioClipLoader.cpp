/*
 * Turns a sound's name into a clip by looking for a recorded file first and a parameter file
 * second. Both paths read the whole file into memory, then pass it to the decoder or, through the
 * reflected SynthParams fields, to the synthesizer. Those two report failure as a null clip with
 * an error text, which is rethrown here as a DataError that starts with the path, so callers have
 * one kind of failure to handle.
 */
#include "platform/audio/AudioClipLoader.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/audio/SynthParams.h"
#include "platform/audio/Synthesizer.h"
#include "platform/audio/WavDecoder.h"

namespace tg {
namespace {

// A sound file names nothing but its own parameters.
class SoundFileContext : public LoadContext {
 public:
  // LoadFields needs a context to resolve references. This one refuses entities and templates by
  // throwing, answers -1 for every layer name, and passes on the real resources, which must
  // outlive it.
  explicit SoundFileContext(Resources& resources) : resources_(resources) {}
  Entity* ResolveEntity(const std::string& path) override {
    throw DataError("a sound cannot refer to the entity \"" + path + "\"");
  }
  Entity* ResolveTemplate(const std::string& name) override {
    throw DataError("a sound cannot refer to the template \"" + name + "\"");
  }
  Resources& GetResources() override { return resources_; }
  int LayerFromName(const std::string&) override { return -1; }

 private:
  Resources& resources_;
};

// Binary mode keeps the bytes exactly as stored, which WAV data depends on. An empty file gives an
// empty vector, and rejecting it is left to the parser or decoder.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path.string() + ": cannot be read");
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::shared_ptr<AudioClip> FromWav(const std::filesystem::path& path, const std::string& name) {
  std::string error;
  std::shared_ptr<AudioClip> clip = DecodeWav(name, ReadBytes(path), error);
  if (!clip) throw DataError(path.string() + ": " + error);
  return clip;
}

std::shared_ptr<AudioClip> FromSynthFile(Resources& resources, const std::filesystem::path& path,
                                         const std::string& name) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  // The last argument turns parser exceptions off: bad text comes back as a discarded value, so
  // the error can be raised below with the path in it.
  const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (json.is_discarded()) throw DataError(path.string() + ": not valid JSON");
  SynthParams params;
  SoundFileContext context(resources);
  // Field errors do not know which file they came from, so they are caught and thrown again with
  // the path in front.
  try {
    LoadFields(TypeOf<SynthParams>(), &params, json, context);
  } catch (const DataError& e) {
    throw DataError(path.string() + ": " + e.what());
  }
  std::string error;
  std::shared_ptr<AudioClip> clip = Synthesize(name, params, error);
  if (!clip) throw DataError(path.string() + ": " + error);
  return clip;
}

}  // namespace

std::shared_ptr<AudioClip> LoadAudioClip(Resources& resources, const std::string& name) {
  const std::filesystem::path dir = resources.ResourceDir() / "sounds";
  const std::filesystem::path wav = dir / (name + ".wav");
  // When both files exist the WAV wins and the parameter file is not opened.
  if (std::filesystem::exists(wav)) return FromWav(wav, name);
  const std::filesystem::path synth = dir / (name + ".sound.json");
  if (std::filesystem::exists(synth)) return FromSynthFile(resources, synth, name);
  throw DataError("no sound \"" + name + "\" (" + wav.string() + " or " + synth.string() + ")");
}

}  // namespace tg
