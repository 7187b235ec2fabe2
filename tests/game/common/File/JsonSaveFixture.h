// Fixture of the record-reader tests: the test's temporary folder is the only resource root, so
// relative table names resolve to the fixture tables the test writes, and every record cache
// and the player-data store start empty.
#pragma once

#include <string>
#include <vector>

#include "common/File/JsonSave.h"
#include "common/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"

namespace testkit {

inline void clearRecordCaches() { Singleton<JsonSave>::Ptr()->clear(); }

class RecordTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _previousSink = engine::setLogSink([](const std::string&) {});
    }
    void TearDown() override {
        engine::setLogSink(_previousSink);
        EngineTest::TearDown();
    }

    // Resolves relative table names to the fixture tables alone.
    void useFixtureRoot() { engine::FileUtils::getInstance()->setDefaultResourceRootPath(tempDir().path()); }

    // Writes a table (rows as JSON text, header first) under a relative name.
    void table(const std::string& name, const std::vector<std::string>& rows) {
        std::string text = "[";
        for (size_t i = 0; i < rows.size(); ++i) text += (i ? ",\n" : "\n") + rows[i];
        tempDir().write(name, text + "\n]");
    }

private:
    engine::LogSink _previousSink;
};

}  // namespace testkit
