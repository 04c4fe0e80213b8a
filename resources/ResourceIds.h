// Identifiers of the editor's embedded images (resource type "PNG").
// Written by tools/artwork/make_artwork.py; regenerate instead of editing.
//
// Threads: constants, usable from any thread.
#pragma once

namespace grumbox {

constexpr int kBackgroundImage = 128;
constexpr int kKnobImage = 129;
constexpr int kSelectorImage = 130;
constexpr int kButtonImage = 131;

}  // namespace grumbox
