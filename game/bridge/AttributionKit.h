// Install attribution kit, as the game calls it. This build has no attribution service: the
// stand-in records every call (tests read them through calls()) and keeps the four
// attribution callbacks so that a test can deliver attribution data as the kit would.
#pragma once

#include "bridge/KitCall.h"
#include "engine/platform/Value.h"

#include <functional>
#include <string>

class AttributionKit {
public:
    using AttributionCallback = std::function<void(const engine::ValueMap& data)>;

    static void stopTracking(bool stop);
    static void setIsDebug(bool debug);
    // The key is recorded for tests but never written to the log.
    static void setDevKey(const std::string& devKey);
    static void trackAppLaunch();
    static void didEnterBackground();
    // One named event with a text value (the game always sends "1").
    static void trackEvent(const std::string& eventName, const std::string& value);

    static void setOnConversionDataReceived(AttributionCallback callback);
    static void setOnConversionDataRequestFailure(AttributionCallback callback);
    static void setOnAppOpenAttribution(AttributionCallback callback);
    static void setOnAppOpenAttributionFailure(AttributionCallback callback);

    // Test side: what the kit would deliver. Each returns false when no callback is set.
    static bool deliverConversionData(const engine::ValueMap& data);
    static bool deliverConversionDataFailure(const engine::ValueMap& data);
    static bool deliverAppOpenAttribution(const engine::ValueMap& data);
    static bool deliverAppOpenAttributionFailure(const engine::ValueMap& data);

    // Test side: the most recent calls, in order, and a reset (calls and callbacks).
    static const KitCallLog& calls();
    static void reset();
    // Only the trackEvent calls, as (name, value) pairs, in order.
    static std::vector<std::pair<std::string, std::string>> trackedEvents();
};
