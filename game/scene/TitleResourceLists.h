// The battle assets the title screen preloads, in four fixed lists of file names, one per
// loading stream: skeletal animations, images, sprite sheets and compressed sprite sheets.
// Sheet entries are base names ending in a dot: base + "png" or base + "pvr.ccz" is the
// texture, base + "plist" its frame list.
#pragma once

#include <array>

inline constexpr const char* kSheetTextureSuffix = "png";
inline constexpr const char* kPvrSheetTextureSuffix = "pvr.ccz";
inline constexpr const char* kSheetFramesSuffix = "plist";

extern const std::array<const char*, 42> reloadExportJsons;
extern const std::array<const char*, 19> reloadImages;
// Entries 3 and 7 name the same sheet; it is loaded twice.
extern const std::array<const char*, 16> reloadPlists;
extern const std::array<const char*, 18> reloadPvrPlists;
