// Registering and parsing the whole sample table set (start-up's twenty tables and the
// formation table) through the table registry, beside the reference: a plain read of the same
// files into buffers of their size and a rapidjson parse of those bytes. Every iteration, and
// every repetition, registers into a fresh registry, so each one reads and parses everything.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <rapidjson/document.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "bridge/StartupTables.h"
#include "common/File/JsonReader.h"
#include "engine/platform/FileUtils.h"

namespace {

using Registration = startup::StartupTable;
using Clock = std::chrono::steady_clock;

const std::vector<Registration> kTables = startup::allRegisteredTables();

// What registering may cost against the reference.
constexpr double kGoalRatio = 1.3;

void useSampleData() {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(SHMUP_BENCH_ASSETS);
}

std::vector<std::string> samplePaths() {
    std::vector<std::string> paths;
    for (const Registration& r : kTables) paths.push_back(engine::FileUtils::getInstance()->fullPathForFilename(r.file));
    return paths;
}

// The reference read: open, size, one read into a buffer of that size.
std::string plainRead(const std::string& path) {
    std::string text;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        text.resize(static_cast<size_t>(st.st_size));
        ssize_t n = ::read(fd, text.data(), text.size());
        text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    }
    ::close(fd);
    return text;
}

size_t readAndParseAll(const std::vector<std::string>& paths) {
    size_t bytes = 0;
    for (const std::string& path : paths) {
        std::string text = plainRead(path);
        bytes += text.size();
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.IsArray());
    }
    return bytes;
}

// Registers the set into the registry; returns the rows it holds afterwards.
size_t registerAll() {
    JsonReader* reader = JsonReader::getInstance();
    size_t rows = 0;
    for (const Registration& r : kTables) {
        reader->regisiterFile(r.file, r.id);
        if (JsonReader::RowList* list = reader->getJsonByFileName(r.file)) rows += list->size();
    }
    return rows;
}

size_t sampleBytes() {
    size_t bytes = 0;
    for (const std::string& path : samplePaths()) bytes += plainRead(path).size();
    return bytes;
}

void BM_RegisterSampleTables(benchmark::State& state) {
    useSampleData();
    JsonReader::destroyInstance();
    for (auto _ : state) {
        if (registerAll() == 0) state.SkipWithError("no table registered: sample data not found");
        state.PauseTiming();
        JsonReader::destroyInstance();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sampleBytes()));
}
BENCHMARK(BM_RegisterSampleTables)->Unit(benchmark::kMicrosecond);

// The reference alone.
void BM_ReadAndParseSampleTables(benchmark::State& state) {
    useSampleData();
    const std::vector<std::string> paths = samplePaths();
    size_t bytes = 0;
    for (auto _ : state) bytes += readAndParseAll(paths);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ReadAndParseSampleTables)->Unit(benchmark::kMicrosecond);

// Both in turn in every iteration, so the ratio compares runs under the same conditions:
// register_us and read_parse_us are the medians of each, ratio is their quotient beside the
// goal.
void BM_RegisterAgainstReadAndParse(benchmark::State& state) {
    useSampleData();
    const std::vector<std::string> paths = samplePaths();
    JsonReader::destroyInstance();
    std::vector<double> registerUs, referenceUs;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(registerAll());
        Clock::time_point registered = Clock::now();
        benchmark::DoNotOptimize(readAndParseAll(paths));
        Clock::time_point parsed = Clock::now();
        registerUs.push_back(std::chrono::duration<double, std::micro>(registered - start).count());
        referenceUs.push_back(std::chrono::duration<double, std::micro>(parsed - registered).count());
        state.PauseTiming();
        JsonReader::destroyInstance();
        state.ResumeTiming();
    }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double reg = median(registerUs), ref = median(referenceUs);
    state.counters["register_us"] = reg;
    state.counters["read_parse_us"] = ref;
    state.counters["ratio"] = ref > 0 ? reg / ref : 0;
    state.counters["goal_ratio"] = kGoalRatio;
}
BENCHMARK(BM_RegisterAgainstReadAndParse)->Unit(benchmark::kMicrosecond);

// The parse alone, over bytes already in memory.
void BM_RawRapidjsonParseInMemory(benchmark::State& state) {
    useSampleData();
    std::vector<std::string> texts;
    size_t bytes = 0;
    for (const std::string& path : samplePaths()) {
        texts.push_back(plainRead(path));
        bytes += texts.back().size();
    }
    for (auto _ : state) {
        for (const std::string& text : texts) {
            rapidjson::Document document;
            document.Parse(text.data(), text.size());
            benchmark::DoNotOptimize(document.IsArray());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_RawRapidjsonParseInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
