/*
 * Moves audio between files and AudioBuffer through libsndfile, which works on interleaved frames:
 * load reads every frame as doubles and splits them into channels, and save interleaves them again
 * and writes them in the format held by the AudioFile. Each SNDFILE is held by a unique_ptr, so it
 * is closed on every path, the throws included. Errors become a ToolError carrying libsndfile's
 * message.
 */
#include "AudioFile.h"

#include <sndfile.h>

#include <memory>
#include <utility>

#include "ToolError.h"

namespace {

struct SoundFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFileHandle = std::unique_ptr<SNDFILE, SoundFileCloser>;

std::string subFormatName(int format) {
  SF_FORMAT_INFO info{};
  info.format = format;
  // With a null file, libsndfile describes a format code; an unknown code falls back to its
  // number.
  if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) != 0 || info.name == nullptr) {
    return "format " + std::to_string(format);
  }
  return info.name;
}

AudioBuffer deinterleave(const std::vector<double>& interleaved, size_t channels, size_t frames) {
  AudioBuffer samples(channels, frames);
  for (size_t channel = 0; channel < channels; ++channel) {
    auto& out = samples.channel(channel);
    for (size_t frame = 0; frame < frames; ++frame) {
      // Interleaved layout: frame f of channel c sits at f*channels+c, so with 2 channels frame 3
      // of channel 1 is index 7.
      out[frame] = interleaved[frame * channels + channel];
    }
  }
  return samples;
}

std::vector<double> interleave(const AudioBuffer& samples) {
  const size_t channels = samples.channelCount();
  std::vector<double> interleaved(channels * samples.frameCount());
  for (size_t channel = 0; channel < channels; ++channel) {
    const auto& in = samples.channel(channel);
    for (size_t frame = 0; frame < in.size(); ++frame) {
      interleaved[frame * channels + channel] = in[frame];
    }
  }
  return interleaved;
}

}  // namespace

AudioFile::AudioFile(AudioBuffer samples, int sampleRate, int format)
    : samples_(std::move(samples)), sampleRate_(sampleRate), format_(format) {}

AudioFile AudioFile::load(const std::string& path) {
  SF_INFO info{};
  SoundFileHandle file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    throw ToolError("cannot read audio file " + path + ": " + sf_strerror(nullptr));
  }
  const auto channels = static_cast<size_t>(info.channels);
  const auto frames = static_cast<size_t>(info.frames);
  std::vector<double> interleaved(channels * frames);
  const sf_count_t read = sf_readf_double(file.get(), interleaved.data(), info.frames);
  // A short read is an error rather than a shorter buffer.
  if (read != info.frames) {
    throw ToolError("cannot read audio file " + path + ": " + sf_strerror(file.get()));
  }
  // The file's format is kept so that saving writes the same container and encoding.
  return AudioFile(deinterleave(interleaved, channels, frames), info.samplerate, info.format);
}

void AudioFile::save(const std::string& path) const {
  SF_INFO info{};
  info.samplerate = sampleRate_;
  info.channels = static_cast<int>(samples_.channelCount());
  info.format = format_;
  // Checked before opening, so an impossible combination gets a message naming the format and
  // channel count rather than an open error.
  if (sf_format_check(&info) == 0) {
    throw ToolError("cannot write " + path + ": " + formatName() + " cannot hold " +
                    std::to_string(info.channels) + " channels at " + std::to_string(sampleRate_) +
                    " Hz");
  }
  SoundFileHandle file(sf_open(path.c_str(), SFM_WRITE, &info));
  if (!file) {
    throw ToolError("cannot write audio file " + path + ": " + sf_strerror(nullptr));
  }
  // Clipping also makes libsndfile scale integer codes by the same power of two
  // that reading used; without it the write scale is one code short of that.
  sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const std::vector<double> interleaved = interleave(samples_);
  const auto frames = static_cast<sf_count_t>(samples_.frameCount());
  if (sf_writef_double(file.get(), interleaved.data(), frames) != frames) {
    throw ToolError("cannot write audio file " + path + ": " + sf_strerror(file.get()));
  }
}

std::string AudioFile::formatName() const {
  // The container type and the encoding are separate fields of the code, masked out and named one
  // at a time, then joined by a comma.
  return subFormatName(format_ & SF_FORMAT_TYPEMASK) + ", " +
         subFormatName(format_ & SF_FORMAT_SUBMASK);
}
