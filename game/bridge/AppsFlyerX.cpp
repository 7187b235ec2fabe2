/*
 * Turns each tracking call into a log entry made of the method's name and its arguments as text.
 * The log and four callbacks sit in one static object reached through kit(), so they last until
 * reset() replaces them. A setter logs its own name and then stores its callback. The matching
 * deliver function runs that callback at once, inside the caller's own call, and adds no log
 * entry.
 */
#include "bridge/AppsFlyerX.h"

#include <utility>

namespace {

// In the unnamed namespace, so a separate type from the global AttributionKit class. Including
// that class's header here would make the plain name ambiguous.
struct AttributionKit {
    KitCallRecorder calls;
    AppsFlyerX::AttributionCallback conversionData;
    AppsFlyerX::AttributionCallback conversionDataFailure;
    AppsFlyerX::AttributionCallback appOpenAttribution;
    AppsFlyerX::AttributionCallback appOpenAttributionFailure;
};

AttributionKit& kit() {
    static AttributionKit instance;
    return instance;
}

void record(std::string method, std::vector<std::string> args = {}) {
    kit().calls.record(std::move(method), std::move(args));
}

const char* boolText(bool value) { return value ? "true" : "false"; }

// With no callback set the data is dropped, not held for a callback set later.
bool deliver(const AppsFlyerX::AttributionCallback& callback, const engine::ValueMap& data) {
    if (!callback) return false;
    callback(data);
    return true;
}

}  // namespace

void AppsFlyerX::stopTracking(bool stop) { record("stopTracking", {boolText(stop)}); }
void AppsFlyerX::setIsDebug(bool debug) { record("setIsDebug", {boolText(debug)}); }
void AppsFlyerX::setAppsFlyerDevKey(const std::string& devKey) {
    record("setAppsFlyerDevKey", {devKey});
}
void AppsFlyerX::trackAppLaunch() { record("trackAppLaunch"); }
void AppsFlyerX::didEnterBackground() { record("didEnterBackground"); }
void AppsFlyerX::trackEvent(const std::string& eventName, const std::string& value) {
    record("trackEvent", {eventName, value});
}

// An empty function is accepted too: it unsets the callback, and deliverConversionData then
// returns false.
void AppsFlyerX::setOnConversionDataReceived(AttributionCallback callback) {
    record("setOnConversionDataReceived");
    kit().conversionData = std::move(callback);
}
void AppsFlyerX::setOnConversionDataRequestFailure(AttributionCallback callback) {
    record("setOnConversionDataRequestFailure");
    kit().conversionDataFailure = std::move(callback);
}
void AppsFlyerX::setOnAppOpenAttribution(AttributionCallback callback) {
    record("setOnAppOpenAttribution");
    kit().appOpenAttribution = std::move(callback);
}
void AppsFlyerX::setOnAppOpenAttributionFailure(AttributionCallback callback) {
    record("setOnAppOpenAttributionFailure");
    kit().appOpenAttributionFailure = std::move(callback);
}

bool AppsFlyerX::deliverConversionData(const engine::ValueMap& data) {
    return deliver(kit().conversionData, data);
}
bool AppsFlyerX::deliverConversionDataFailure(const engine::ValueMap& data) {
    return deliver(kit().conversionDataFailure, data);
}
bool AppsFlyerX::deliverAppOpenAttribution(const engine::ValueMap& data) {
    return deliver(kit().appOpenAttribution, data);
}
bool AppsFlyerX::deliverAppOpenAttributionFailure(const engine::ValueMap& data) {
    return deliver(kit().appOpenAttributionFailure, data);
}

const KitCallLog& AppsFlyerX::calls() { return kit().calls.calls(); }

// Clears the callbacks with the log, so each deliver function returns false until its setter is
// called again.
void AppsFlyerX::reset() { kit() = AttributionKit{}; }

std::vector<std::pair<std::string, std::string>> AppsFlyerX::trackedEvents() {
    std::vector<std::pair<std::string, std::string>> events;
    for (const KitCall& call : kit().calls.calls()) {
        // The size test guards the two index reads below. After stopTracking(true) and
        // trackEvent("a", "1") the result is the one pair (a, 1).
        if (call.method == "trackEvent" && call.args.size() == 2) {
            events.emplace_back(call.args[0], call.args[1]);
        }
    }
    return events;
}
