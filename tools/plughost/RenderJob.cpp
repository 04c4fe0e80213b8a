/*
 * Runs one render. A LoadedPlugin is made for the file's sample rate and block size, and the
 * parameters are applied to its instance. A ChannelRouting fits the file's channels to the
 * plug-in's input count, and a BlockRenderer processes the routed samples between startProcessing
 * and stopProcessing. notes_ is cleared at the start of every run, so it holds only this run's
 * plug-in, routing and automation lines.
 */
#include "RenderJob.h"

#include <utility>

#include "ChannelRouting.h"
#include "LoadedPlugin.h"

namespace {

size_t countOf(int32_t channels) {
  // A negative input count in the plug-in's record becomes 0 instead of wrapping to a huge size_t.
  return channels > 0 ? static_cast<size_t>(channels) : 0;
}

std::string automationNote(const HostCallback::Automation& automation) {
  return "automation: the plug-in reported parameter " + std::to_string(automation.index) + " = " +
         std::to_string(automation.value);
}

}  // namespace

RenderJob::RenderJob(std::string pluginPath, RenderSettings settings)
    : pluginPath_(std::move(pluginPath)), settings_(std::move(settings)) {}

AudioFile RenderJob::run(const AudioFile& input) {
  notes_.clear();
  LoadedPlugin plugin(pluginPath_, input.sampleRate(), settings_.blockSize);
  PluginInstance& instance = plugin.instance();
  for (const auto& parameter : settings_.parameters) {
    parameter.applyTo(instance);
  }
  const ChannelRouting routing(input.samples().channelCount(),
                               countOf(instance.record().numInputs));
  notes_.push_back("plug-in: " + instance.effectName() + " (" + pluginPath_ + "), " +
                   std::to_string(instance.record().numInputs) + " inputs, " +
                   std::to_string(instance.record().numOutputs) + " outputs");
  notes_.push_back("routing: " + routing.describe());

  instance.startProcessing(input.sampleRate(), settings_.blockSize);
  BlockRenderer renderer(instance, settings_.blockSize);
  AudioBuffer outputs = renderer.render(routing.apply(input.samples()), settings_.precision);
  instance.stopProcessing();

  // The host's automation reports are read after processing, so reports made while rendering are
  // included.
  for (const auto& automation : plugin.host().automations()) {
    notes_.push_back(automationNote(automation));
  }
  // The sample rate and format come from the input, while the channel count is whatever the
  // renderer produced.
  return AudioFile(std::move(outputs), input.sampleRate(), input.format());
}
