/*
 * Built in member order: the library, then the host, then the instance they create.
 */
#include "LoadedPlugin.h"

LoadedPlugin::LoadedPlugin(const std::string& path, double sampleRate, int32_t blockSize)
    : library_(path), host_(sampleRate, blockSize), instance_(library_.createEffect(host_)) {}
