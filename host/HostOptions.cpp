/*
 * Turns the command line into a HostOptions, or into one error message and nullopt at the first
 * thing found wrong. parseHostOptions walks the arguments once from left to right; lambdas inside
 * the loop fetch an option's value, word a refusal and claim the job, while the strict number
 * parsers above supply the values for the range checks. The rule that ties --result to the job
 * waits until the loop is done, because options may come in any order.
 */
#include "HostOptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#ifndef SHMUP_DEFAULT_ASSETS
// Used only when the build does not define a path of its own; being relative, it depends on the
// working directory.
#define SHMUP_DEFAULT_ASSETS "assets"
#endif

namespace host {

void printUsage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--data DIR] [--assets DIR] [--seed N] [--seconds S] [--realtime]\n"
                 "          [--start-time EPOCH_SECONDS] [--revive give-up|pay]\n"
                 "          [--campaign | --bonus | --stage N [--result won|lost] |\n"
                 "           --challenge TIER [--result won|lost]]\n",
                 program);
}

namespace {

// The whole text, and nothing but the text, is the number: no blanks, signs or prefixes that
// the C library would skip or accept ("1e1", "0x10" and " 5" are not integers).
template <class T>
bool parseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that does not fit, so 12x yields 12 with ptr on the
    // x and is refused by the end test. A number too large for T sets ec. A leading minus is
    // accepted, so callers check for negative values themselves.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseInteger(std::string_view text, long long& out) { return parseWhole(text, out); }

// A finite decimal number (an exponent is fine for times; hexadecimal, "inf" and "nan" are not).
bool parseSeconds(std::string_view text, double& out) {
    // from_chars reads inf and nan as valid doubles, which is why the finite test is needed.
    return parseWhole(text, out) && std::isfinite(out);
}

std::string refused(std::string_view option, const char* value, const std::string& expected) {
    std::string message(option);
    // A null value means the command line ended after the option. Otherwise the text is quoted, as
    // in --challenge: "7" is not a challenge tier 0-3.
    if (value == nullptr) return message + ": missing value (" + expected + ")";
    return message + ": \"" + value + "\" is not " + expected;
}

}  // namespace

std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error) {
    HostOptions o;
    const char* home = std::getenv("HOME");
    // An unset and an empty HOME are treated alike: the folder then lies below /tmp.
    o.dataDir = std::string(home && *home ? home : "/tmp") + "/.local/share/shmup/";
    o.assetsDir = SHMUP_DEFAULT_ASSETS;
    error.clear();
    std::set<std::string_view> seen;
    // The option that chose the job, to name it when another one asks for a different job.
    std::string_view jobOption;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        const char* v = nullptr;
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option. In --seed --realtime the second word becomes the seed's value and
        // is refused as such. It also sets v, which fail quotes.
        auto value = [&]() { return v = i + 1 < argc ? argv[++i] : nullptr; };
        auto fail = [&](const std::string& expected) {
            error = refused(a, v, expected);
            return std::nullopt;
        };
        auto chooseJob = [&](Job job) {
            // At most one option may choose the job. After --bonus, a --campaign is refused with
            // both names in the message.
            if (!jobOption.empty()) {
                error = std::string(a) + ": contradicts " + std::string(jobOption);
                return false;
            }
            jobOption = a;
            o.job = job;
            return true;
        };
        // This runs before chooseJob, so a repeated --campaign is reported as given twice and not
        // as contradicting itself. The set holds views into argv, which outlives it.
        if (a.size() > 2 && a.substr(0, 2) == "--" && !seen.insert(a).second) {
            error = std::string(a) + ": given twice";
            return std::nullopt;
        }
        if (a == "--data") {
            if (!value() || *v == '\0') return fail("a folder");
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value() || *v == '\0') return fail("a folder");
            o.assetsDir = v;
        } else if (a == "--seed") {
            long long n = 0;
            // Parsed as long long so that 4294967296 reaches the range check and is refused; cast
            // straight to 32 bits it would wrap to 0.
            if (!value() || !parseInteger(v, n) || n < 0 || n > std::numeric_limits<uint32_t>::max())
                return fail("a seed 0-4294967295");
            o.seed = static_cast<uint32_t>(n);
            o.seedGiven = true;
        } else if (a == "--seconds") {
            double d = 0;
            if (!value() || !parseSeconds(v, d) || d < 0) return fail("a number of seconds");
            o.seconds = d;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--start-time") {
            double d = 0;
            // Unlike --seconds, a negative value passes: it is a time before the epoch.
            if (!value() || !parseSeconds(v, d)) return fail("a time in epoch seconds");
            o.startTime = d;
        } else if (a == "--campaign") {
            if (!chooseJob(Job::Campaign)) return std::nullopt;
        } else if (a == "--bonus") {
            if (!chooseJob(Job::Bonus)) return std::nullopt;
        } else if (a == "--stage") {
            long long n = 0;
            if (!value() || !parseInteger(v, n) || n < kFirstStage || n > kLastStage)
                return fail("a stage number " + std::to_string(kFirstStage) + "-" + std::to_string(kLastStage));
            // The job is claimed only after the value has passed, so with both faults the message
            // is about the bad value.
            if (!chooseJob(Job::Stage)) return std::nullopt;
            o.stage = static_cast<int>(n);
        } else if (a == "--challenge") {
            long long n = 0;
            if (!value() || !parseInteger(v, n) || n < 0 || n > 3) return fail("a challenge tier 0-3");
            if (!chooseJob(Job::Challenge)) return std::nullopt;
            o.challengeTier = static_cast<int>(n);
        } else if (a == "--result") {
            if (!value() || (std::string_view(v) != "won" && std::string_view(v) != "lost"))
                return fail("won or lost");
            o.result = std::string_view(v) == "won";
        } else if (a == "--revive") {
            if (!value() || (std::string_view(v) != "give-up" && std::string_view(v) != "pay"))
                return fail("give-up or pay");
            // The check above leaves just two words, so whatever is not pay is give-up.
            o.revive = std::string_view(v) == "pay" ? RevivePolicy::Pay : RevivePolicy::GiveUp;
        } else {
            // Stray words that no option took as its value end here too.
            error = std::string(a) + ": unknown option";
            return std::nullopt;
        }
    }
    // A result ends one battle: a stage's (the first one unless another was asked for) or a
    // challenge run's, never a campaign's or the bonus stages'.
    if (o.result) {
        // Checked after the loop, so --result won --campaign is refused just like the reverse
        // order. Both jobs are set only through chooseJob, so jobOption has a name to show.
        if (o.job == Job::Campaign || o.job == Job::Bonus) {
            error = "--result: contradicts " + std::string(jobOption);
            return std::nullopt;
        }
        if (o.job == Job::FirstStages) o.job = Job::Stage;
    }
    return o;
}

}  // namespace host
