/*
 * Logs the crash kit's set-up calls in one static recorder and answers from that log whether
 * initialisation was asked for.
 */
#include "bridge/CrashReport.h"

namespace {

KitCallRecorder& recorded() {
    static KitCallRecorder calls;
    return calls;
}

}  // namespace

void CrashReport::setAppVersion(const std::string& version) {
    recorded().record("setAppVersion", {version});
}

void CrashReport::initCrashReport(const std::string& appId, bool debug) {
    recorded().record("initCrashReport", {appId, debug ? "true" : "false"});
}

const KitCallLog& CrashReport::calls() { return recorded().calls(); }

void CrashReport::reset() { recorded().clear(); }

bool CrashReport::initialised() {
    for (const KitCall& call : recorded().calls()) {
        // Matches by name, so this text must stay equal to the one initCrashReport records.
        if (call.method == "initCrashReport") return true;
    }
    return false;
}
