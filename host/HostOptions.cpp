#include "HostOptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#ifndef SHMUP_DEFAULT_ASSETS
#define SHMUP_DEFAULT_ASSETS "assets"
#endif

namespace host {

void printUsage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--data DIR] [--assets DIR] [--seed N] [--seconds S] [--realtime]\n"
                 "          [--start-time EPOCH_SECONDS] [--stage N] [--result won|lost]\n",
                 program);
}

namespace {
bool parseDouble(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == '\0' && end != s;
}
}  // namespace

std::optional<HostOptions> parseHostOptions(int argc, char** argv) {
    HostOptions o;
    const char* home = std::getenv("HOME");
    o.dataDir = std::string(home && *home ? home : "/tmp") + "/.local/share/shmup/";
    o.assetsDir = SHMUP_DEFAULT_ASSETS;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--data") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--assets") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.assetsDir = v;
        } else if (a == "--seed") {
            const char* v = value();
            double d = 0;
            if (!v || !parseDouble(v, d) || d < 0) return std::nullopt;
            o.seed = static_cast<uint32_t>(d);
            o.seedGiven = true;
        } else if (a == "--seconds") {
            const char* v = value();
            if (!v || !parseDouble(v, o.seconds) || o.seconds < 0) return std::nullopt;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--start-time") {
            const char* v = value();
            double d = 0;
            if (!v || !parseDouble(v, d)) return std::nullopt;
            o.startTime = d;
        } else if (a == "--stage") {
            const char* v = value();
            double d = 0;
            if (!v || !parseDouble(v, d) || d < kFirstStage || d > kLastStage || d != std::floor(d))
                return std::nullopt;
            o.stage = static_cast<int>(d);
        } else if (a == "--result") {
            const char* v = value();
            if (!v || (std::strcmp(v, "won") != 0 && std::strcmp(v, "lost") != 0)) return std::nullopt;
            o.result = std::strcmp(v, "won") == 0;
        } else {
            return std::nullopt;
        }
    }
    // A result needs a stage: the first one unless another was asked for.
    if (o.result && !o.stage) o.stage = kFirstStage;
    return o;
}

}  // namespace host
