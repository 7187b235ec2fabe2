/*
 * Records what the game asks of the attribution kit and lets a caller play the kit's answers back.
 * Each request becomes a method name with text arguments in the recorder, while the setters also
 * store a callback in the same static state. The deliver functions look up the matching callback
 * and pass the data straight to it. The state is shared by the whole program, so whoever needs a
 * clean start must call reset() first.
 */
#include "bridge/AttributionKit.h"

#include <utility>

namespace {

struct KitState {
    KitCallRecorder calls;
    AttributionKit::AttributionCallback conversionData;
    AttributionKit::AttributionCallback conversionDataFailure;
    AttributionKit::AttributionCallback appOpenAttribution;
    AttributionKit::AttributionCallback appOpenAttributionFailure;
};

// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds it ready.
KitState& kit() {
    static KitState instance;
    return instance;
}

void record(std::string method, std::vector<std::string> args = {}) {
    kit().calls.record(std::move(method), std::move(args));
}

// The recorder holds text only, so stopTracking(false) is logged with the argument "false", not
// "0".
const char* boolText(bool value) { return value ? "true" : "false"; }

bool deliver(const AttributionKit::AttributionCallback& callback, const engine::ValueMap& data) {
    if (!callback) return false;
    // Runs the stored function in place, not a copy, so a callback must not replace itself or call
    // reset() while it runs.
    callback(data);
    return true;
}

}  // namespace

void AttributionKit::stopTracking(bool stop) { record("stopTracking", {boolText(stop)}); }
void AttributionKit::setIsDebug(bool debug) { record("setIsDebug", {boolText(debug)}); }
void AttributionKit::setDevKey(const std::string& devKey) {
    record("setDevKey", {devKey});
}
void AttributionKit::trackAppLaunch() { record("trackAppLaunch"); }
void AttributionKit::didEnterBackground() { record("didEnterBackground"); }
void AttributionKit::trackEvent(const std::string& eventName, const std::string& value) {
    record("trackEvent", {eventName, value});
}

void AttributionKit::setOnConversionDataReceived(AttributionCallback callback) {
    record("setOnConversionDataReceived");
    kit().conversionData = std::move(callback);
}
void AttributionKit::setOnConversionDataRequestFailure(AttributionCallback callback) {
    record("setOnConversionDataRequestFailure");
    kit().conversionDataFailure = std::move(callback);
}
void AttributionKit::setOnAppOpenAttribution(AttributionCallback callback) {
    record("setOnAppOpenAttribution");
    kit().appOpenAttribution = std::move(callback);
}
void AttributionKit::setOnAppOpenAttributionFailure(AttributionCallback callback) {
    record("setOnAppOpenAttributionFailure");
    kit().appOpenAttributionFailure = std::move(callback);
}

bool AttributionKit::deliverConversionData(const engine::ValueMap& data) {
    return deliver(kit().conversionData, data);
}
bool AttributionKit::deliverConversionDataFailure(const engine::ValueMap& data) {
    return deliver(kit().conversionDataFailure, data);
}
bool AttributionKit::deliverAppOpenAttribution(const engine::ValueMap& data) {
    return deliver(kit().appOpenAttribution, data);
}
bool AttributionKit::deliverAppOpenAttributionFailure(const engine::ValueMap& data) {
    return deliver(kit().appOpenAttributionFailure, data);
}

const KitCallLog& AttributionKit::calls() { return kit().calls.calls(); }

// Assigning a fresh state empties the log and all four callbacks together.
void AttributionKit::reset() { kit() = KitState{}; }

std::vector<std::pair<std::string, std::string>> AttributionKit::trackedEvents() {
    std::vector<std::pair<std::string, std::string>> events;
    // Builds a new list from the log on each call, so the result stays unchanged when more events
    // are tracked.
    for (const KitCall& call : kit().calls.calls()) {
        if (call.method == "trackEvent" && call.args.size() == 2) {
            events.emplace_back(call.args[0], call.args[1]);
        }
    }
    return events;
}
