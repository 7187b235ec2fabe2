// Registering and parsing the whole sample table set (start-up's twenty tables and the
// formation table) through the table registry, beside a raw rapidjson parse of the same bytes.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bridge/StartupTables.h"
#include "common/File/JsonReader.h"
#include "engine/platform/FileUtils.h"

namespace {

using Registration = startup::StartupTable;

const std::vector<Registration> kTables = startup::allRegisteredTables();

// The registry keeps every table for the process and a name is parsed only once, so each
// iteration registers the set under names of its own; the iteration count is fixed to bound
// the memory that keeps.
constexpr int kRegisterIterations = 200;

std::string assetsRoot() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string() + "/";
}

void useSampleData() { engine::FileUtils::getInstance()->setDefaultResourceRootPath(assetsRoot()); }

size_t sampleBytes(std::vector<std::string>* texts) {
    size_t bytes = 0;
    for (const Registration& r : kTables) {
        std::string text = engine::FileUtils::getInstance()->getStringFromFile(r.file);
        bytes += text.size();
        if (texts) texts->push_back(std::move(text));
    }
    return bytes;
}

void BM_RegisterSampleTables(benchmark::State& state) {
    useSampleData();
    const std::string root = assetsRoot();
    int round = 0;
    for (auto _ : state) {
        // Extra slashes name the same file under a new key.
        std::string prefix = root + std::string(static_cast<size_t>(round++), '/');
        for (const Registration& r : kTables) {
            std::string name = prefix + r.file;
            JsonReader::getInstance()->regisiterFile(name.c_str(), r.id);
            benchmark::DoNotOptimize(JsonReader::getInstance()->getJsonByFileName(name));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sampleBytes(nullptr)));
}
BENCHMARK(BM_RegisterSampleTables)->Iterations(kRegisterIterations)->Unit(benchmark::kMicrosecond);

// The same bytes read from disk and parsed by rapidjson alone, without rows or the registry.
void BM_RawRapidjsonParseFromFiles(benchmark::State& state) {
    useSampleData();
    for (auto _ : state) {
        for (const Registration& r : kTables) {
            std::string text = engine::FileUtils::getInstance()->getStringFromFile(r.file);
            rapidjson::Document document;
            document.Parse(text.data(), text.size());
            benchmark::DoNotOptimize(document.IsArray());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sampleBytes(nullptr)));
}
BENCHMARK(BM_RawRapidjsonParseFromFiles)->Unit(benchmark::kMicrosecond);

// The parse alone, over bytes already in memory.
void BM_RawRapidjsonParseInMemory(benchmark::State& state) {
    useSampleData();
    std::vector<std::string> texts;
    size_t bytes = sampleBytes(&texts);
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
