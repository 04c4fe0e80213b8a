/*
 * Wraps one AEffect record. Every call goes through the record's dispatcher or its function
 * pointers. Construction sends effOpen, and destruction sends effClose after undoing any
 * startProcessing. Text queries use a zeroed buffer and strip trailing whitespace, and the process
 * calls throw ToolError instead of calling a routine that the flags or the pointer show is absent.
 */
#include "PluginInstance.h"

#include <array>
#include <cctype>

#include "ToolError.h"

namespace {

// Far more than any VST 2.4 text needs; plug-ins overrun their declared limits.
constexpr size_t kTextBufferSize = 512;

std::string trimmedRight(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
    text.pop_back();
  }
  return text;
}

}  // namespace

PluginInstance::PluginInstance(AEffect* effect) : effect_(effect) {
  dispatch(effOpen);
}

PluginInstance::~PluginInstance() {
  stopProcessing();
  dispatch(effClose);
}

float PluginInstance::parameter(int32_t index) const {
  return effect_->getParameter(effect_, index);
}

void PluginInstance::setParameter(int32_t index, float value) {
  effect_->setParameter(effect_, index, value);
}

void PluginInstance::startProcessing(double sampleRate, int32_t blockSize) {
  // Rate and block size go out before effMainsChanged turns processing on, so the plug-in knows
  // both when it starts.
  dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
  dispatch(effSetBlockSize, 0, blockSize);
  dispatch(effMainsChanged, 0, 1);
  processing_ = true;
}

void PluginInstance::stopProcessing() {
  if (processing_) {
    dispatch(effMainsChanged, 0, 0);
    processing_ = false;
  }
}

void PluginInstance::processSingle(float** inputs, float** outputs, int32_t frames) {
  if (!hasFlag(effFlagsCanReplacing) || effect_->processReplacing == nullptr) {
    throw ToolError("the plug-in does not offer processReplacing (effFlagsCanReplacing is clear)");
  }
  effect_->processReplacing(effect_, inputs, outputs, frames);
}

void PluginInstance::processDouble(double** inputs, double** outputs, int32_t frames) {
  if (!hasFlag(effFlagsCanDoubleReplacing) || effect_->processDoubleReplacing == nullptr) {
    throw ToolError(
        "--double: the plug-in does not offer processDoubleReplacing "
        "(effFlagsCanDoubleReplacing is clear)");
  }
  effect_->processDoubleReplacing(effect_, inputs, outputs, frames);
}

std::optional<EditorSize> PluginInstance::editorSize() const {
  ERect* rect = nullptr;
  dispatch(effEditGetRect, 0, 0, &rect);
  if (rect == nullptr) {
    return std::nullopt;
  }
  // For example left 0, right 640, top 0 and bottom 480 give 640 by 480; a zero or negative side
  // counts as no size.
  const EditorSize size{rect->right - rect->left, rect->bottom - rect->top};
  if (size.width <= 0 || size.height <= 0) {
    return std::nullopt;
  }
  return size;
}

intptr_t PluginInstance::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt) const {
  return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

std::string PluginInstance::text(int32_t opcode, int32_t index) const {
  std::array<char, kTextBufferSize> buffer{};
  dispatch(opcode, index, 0, buffer.data());
  // Forces a terminator into the last byte in case the plug-in filled the buffer without one.
  buffer.back() = '\0';
  return trimmedRight(buffer.data());
}
