// Crash-reporting kit, as the game calls it. This build reports no crashes anywhere: the
// stand-in records every call so that tests can check what start-up asked of it.
#pragma once

#include "bridge/KitCall.h"

#include <string>

class CrashReport {
public:
    static void setAppVersion(const std::string& version);
    // The application id is recorded for tests but never written to the log.
    static void initCrashReport(const std::string& appId, bool debug);

    // Test side: the calls made so far, in order, and a reset.
    static const KitCallLog& calls();
    static void reset();
    // Whether initCrashReport has been called since the last reset.
    static bool initialised();
};
