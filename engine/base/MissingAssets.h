// The record of assets the game asked for and the engine could not find: each kind and name is
// reported once, as one log line "missing asset: <kind> <name>", and counted, so that a run can
// tell how complete its asset folder is. The engine goes on with the documented default of the
// kind (README, "Engine defaults for missing assets").
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class AssetKind {
    FRAME,     // a sprite frame asked for by name and absent from the frame cache
    ATLAS,     // a sprite-frame atlas (property list)
    ARMATURE,  // a skeletal animation's description, or an armature no loaded file describes
    LAYOUT,    // a layout file's JSON twin
    WIDGET,    // a widget a lenient layout made on demand, named "<layout file>/<path>"
    PICTURE,   // a picture with neither a file nor a size in the manifest
    SOUND,     // a sound with neither a file nor a length in the manifest
    VIDEO,     // a video with neither a file nor a length in the manifest
    PARTICLE,  // a particle list
    MODEL,     // a 3D model with neither a file nor an entry in the manifest
};

class MissingAssets {
public:
    static MissingAssets* getInstance();
    // Forgets every report (tests).
    static void destroyInstance();

    // The kind as the log line spells it ("frame", "atlas", ...).
    static const char* kindName(AssetKind kind);

    // Logs the asset the first time it is reported; true then, false for a repeat.
    bool report(AssetKind kind, std::string_view name);
    // Distinct assets reported since start (or since destroyInstance).
    size_t count() const { return _reported.size(); }
    bool wasReported(AssetKind kind, std::string_view name) const;
    const std::set<std::pair<AssetKind, std::string>>& reported() const { return _reported; }

    MissingAssets(const MissingAssets&) = delete;
    MissingAssets& operator=(const MissingAssets&) = delete;

private:
    MissingAssets() = default;
    std::set<std::pair<AssetKind, std::string>> _reported;
};

// MissingAssets::getInstance()->report(kind, name).
bool reportMissingAsset(AssetKind kind, std::string_view name);

}  // namespace engine
