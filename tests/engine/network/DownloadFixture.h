// Shared set-up of the package-downloader tests: a local server, a download folder holding one
// old table, a delegate that records the notices, and a downloader made against the server.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/network/PackageDownloader.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

namespace downloadtest {

struct Recorder : engine::PackageDownloaderDelegate {
    std::vector<int> errors;
    int successes = 0;
    int lastProgress = -1;
    void onError(int code) override { errors.push_back(code); }
    void onProgress(int percent) override { lastProgress = percent; }
    void onSuccess() override { ++successes; }
};

class DownloadTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        root = engine::FileUtils::getInstance()->getWritablePath();
        storage = root + "download";
        std::filesystem::create_directories(storage);
        std::ofstream(storage + "/old.json") << "[]";
    }
    // A downloader of the server's package and version text into the folder, reporting to
    // `recorder`, with short time-outs.
    std::unique_ptr<engine::PackageDownloader> make(Recorder& recorder) {
        auto d = std::make_unique<engine::PackageDownloader>(server.url("/plane/configs.zip"),
                                                             server.url("/plane/verson.txt"), storage);
        d->setDelegate(&recorder);
        d->setOverallTimeoutMs(5000);
        d->setPackageTimeout(5);
        return d;
    }
    // Waits for the worker, then lets its notices arrive on the main thread.
    void finish(engine::PackageDownloader& d) {
        d.waitForWorker();
        step(2);
    }

    testkit::LocalHttpServer server;
    std::string root, storage;
};

}  // namespace downloadtest
