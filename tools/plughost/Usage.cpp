/*
 * Holds the help text as one raw string literal, so its quotes, indents and line breaks need no
 * escaping.
 */
#include "Usage.h"

// The render options listed match what RenderCommand::parseOption accepts: --set, --block and
// --double. Any other option there ends in a UsageError. The --block default of 512 is
// RenderSettings' default blockSize.
std::string usageText() {
  // The text begins right after R"(, so its first line is "usage:" with no leading newline. It
  // ends with a newline before the closing delimiter. The exit statuses 1 and 2 that it names are
  // the ones main returns for a failing std::exception and for a UsageError.
  return R"(usage: plughost info PLUGIN
       plughost render PLUGIN IN OUT [--set NAME=VALUE ...] [--block N] [--double]
       plughost demo PLUGIN OUTDIR
       plughost gui PLUGIN [--screenshot FILE.png] [--seconds N] [--set NAME=VALUE ...]
                    [--knob-mode N]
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

gui      Shows the plug-in's editor in a window of its own on the X display that
         DISPLAY names, as a Linux host does: the window takes the size that
         effEditGetRect gives (asked before and again after effEditOpen),
         effEditOpen gets the window's X11 id in ptr and plughost's Display*
         in value, and effEditIdle runs about 50 times a second. Prints one
         line per event as it happens:
           editor open WxH window 0xID   the editor is open in window ID
           begin-edit INDEX              audioMasterBeginEdit
           automate INDEX VALUE          audioMasterAutomate
           end-edit INDEX                audioMasterEndEdit
           editor size WxH               the plug-in resized the window
                                         (audioMasterSizeWindow)
           editor closed (REASON)        effEditClose is done: time up,
                                         window closed, window destroyed or
                                         signal
           wrote FILE.png WxH            the screenshot
         X errors are reported on stderr and do not end the run.
           --set NAME=VALUE    sets a parameter before the editor opens, as
                               for render. May be repeated.
           --seconds N         closes the editor after N seconds (may be a
                               fraction); without it the editor stays open
                               until the window is closed, SIGINT or SIGTERM
           --screenshot FILE   writes the window's contents as an RGB PNG when
                               the run ends, after at least 5 idle passes;
                               without --seconds the run ends right then
           --knob-mode N       sends effSetEditKnobMode N (0 circular, 1
                               relative circular, 2 linear) before the
                               editor opens; without it none is sent, as
                               most hosts do
         The editor is closed (effEditClose) and the plug-in too (effClose) on
         every way out: the time, the window manager closing the window,
         another client destroying it, SIGINT or SIGTERM.

Exit status: 0 on success, 1 when the work fails, 2 for a command line that
plughost does not understand.
)";
}
