// Our own description format of a skeletal animation, a JSON file that stands beside the file
// name the game loads: the animation file "boss/boss_2.ExportJson" is described by
// "boss/boss_2.armature.json" (the extension replaced), found through the asset search paths.
// A name already ending in ".armature.json" is its own description.
//
//   {
//     "name": "boss_2",                  // optional; default: the file's base name ("boss_2")
//     "contentSize": [200, 160],         // optional; default 100 x 100
//     "anchorPoint": [0.5, 0.5],         // optional; default (0.5, 0.5)
//     "bones": [
//       { "name": "body",                // required, unique
//         "parent": "",                  // optional; a bone listed before this one
//         "position": [0, 10],           // armature coordinates (origin at the anchor point)
//         "display": "boss_2_body.png",  // optional; a picture file if one exists, else a frame name
//         "colliders": [ [[-40, -30], [40, -30], [0, 50]] ] }   // optional contours, >= 3 points
//     ],
//     "movements": [
//       { "name": "fly",                 // required, unique
//         "frames": 30,                  // optional; default 30, at least 1
//         "fps": 60,                     // optional; default 60, above 0
//         "loop": true,                  // optional; default false
//         "durationTo": 0,               // optional blend-in frames; default 0
//         "events": [ { "frame": 10, "name": "fire", "bone": "body" } ],   // optional
//         "boneFrames": {                // optional; bones not listed keep their description pose
//           "body": [                    // a described bone, listed once
//             { "frame": 0,              // optional; default 0, at least 0; keys sorted by frame
//               "position": [0, 10],     // optional; armature coordinates as the bone's "position",
//                                        //   default that position
//               "rotation": 0,           // optional; degrees clockwise, default 0
//               "scale": [1, 1] },       // optional; default [1, 1]
//             { "frame": 15, "position": [0, 30], "rotation": 20 } ] } }
//     ]
//
// A posed bone is placed, on every update of the armature, at the pose of the playhead's
// (fractional) frame: linear between keys, held at the first key before it and at the last key
// after it. Its display and its collider contours turn and scale with it about its place.
//   }
//
// A malformed field is reported through ENGINE_ASSERT and takes its default; a malformed bone,
// contour, movement, event or key is left out, and so are the keys of an unknown bone.
// Keys out of frame order are sorted (stably).
#pragma once

#include <string>

#include "engine/armature/ArmatureData.h"

namespace engine::armature_description {

inline constexpr const char* kExtension = ".armature.json";

// "<folder>/<base>.armature.json" for "<folder>/<base>.<any extension>".
std::string descriptionFileFor(const std::string& animationFile);
// The file name without folder and extension(s): "boss/boss_2.ExportJson" gives "boss_2".
std::string baseNameOf(const std::string& animationFile);

// Reads a description; false (with an assertion) when the text is not a JSON object.
bool parse(const std::string& text, const std::string& defaultName, ArmatureData& out);

}  // namespace engine::armature_description
