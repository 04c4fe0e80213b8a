#include "Usage.h"

std::string usageText() {
  return R"(usage: plughost info PLUGIN
       plughost render PLUGIN IN OUT [--set NAME=VALUE ...] [--block N] [--double]
       plughost demo PLUGIN OUTDIR
       plughost --help

A host for VST 2.4 plug-ins (shared libraries exporting VSTPluginMain or main).

info     Prints the plug-in's record (magic, counts, flags, initialDelay, ioRatio,
         uniqueID, version), its identity texts and every parameter with its
         index, name, label, display text and value.

render   Reads IN with libsndfile, runs it through a fresh instance of the plug-in
         at IN's sample rate and writes the plug-in's outputs to OUT in IN's
         format (container and sample encoding), one channel per output.
           --set NAME=VALUE  sets a parameter before processing; NAME is the
                             parameter's name as the plug-in reports it (quote
                             names with spaces) or its index; VALUE is a number,
                             normally from 0 to 1. May be repeated.
           --block N         frames per processing call (default 512)
           --double          processes in double precision
                             (processDoubleReplacing; the plug-in must offer it),
                             else single precision (processReplacing)
         Channels of IN reach the plug-in's inputs like this:
           - as many channels as inputs: one to one;
           - fewer channels than inputs: they repeat, input i reads channel
             i mod C, so a mono file feeds every input;
           - more channels than inputs: input i is the average of channels
             i, i + N, i + 2N ..., so stereo into a one-input plug-in is mixed
             down to mono.

demo     Writes a four-second stereo test signal (plucked-string riff and drums,
         48000 Hz, 32-bit float WAV, peak about -6 dBFS) to OUTDIR/input.wav and
         renders it with four settings to OUTDIR/clean.wav (defaults),
         drive.wav (Drive=1), drive-overdrive.wav (Drive=1, Overdrive=1) and
         low-high-boost.wav (Low Boost=1, High Boost=1); prints each file's peak.

Exit status: 0 on success, 1 when the work fails, 2 for a command line that
plughost does not understand.
)";
}
