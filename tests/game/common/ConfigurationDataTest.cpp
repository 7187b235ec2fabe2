/*
 * Loads a small property list from a temporary folder into the shared configuration store and
 * reads it back through the typed getters, covering conversions between kinds as well as absent
 * keys and files. The store is a single instance, so the fixture empties it around each test.
 */
#include "common/ConfigurationData.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"

namespace {

// The kinds are mixed on purpose: 88 and 0.5 are stored as text, 168.75 as a real and 58 as an
// integer, so the getters have to convert and not just return the stored kind.
const char kPricePlist[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>price_plane_1</key><string>88</string>
  <key>price_plane_2</key><real>168.75</real>
  <key>price_wing_1</key><integer>58</integer>
  <key>title</key><string>Hangar</string>
  <key>scale</key><string>0.5</string>
  <key>sound</key><true/>
</dict>
</plist>
)";

class ConfigurationDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("prices.plist", kPricePlist);
        // Values left by another test in this process would otherwise answer the lookups that
        // expect a missing key.
        ConfigurationData::getInstance()->clear();
    }
    void TearDown() override { ConfigurationData::getInstance()->clear(); }
    std::string path(const char* name) const { return dir.path() + name; }

    testkit::TempDir dir;
};

TEST_F(ConfigurationDataTest, ReadsTypedValuesOfALoadedFile) {
    ConfigurationData* config = ConfigurationData::getInstance();
    ASSERT_EQ(config, ConfigurationData::getInstance());
    EXPECT_TRUE(config->loadConfigFile(path("prices.plist")));

    EXPECT_EQ(config->getValueInt("price_plane_1"), 88);
    EXPECT_EQ(config->getValueInt("price_plane_2"), 168);  // a real keeps its whole part
    EXPECT_EQ(config->getValueInt("price_wing_1"), 58);
    EXPECT_EQ(config->getValueString("title"), "Hangar");
    // Text that is not a number reads as 0, the same result as a missing key.
    EXPECT_EQ(config->getValueInt("title"), 0);
    EXPECT_FLOAT_EQ(config->getValueFloat("scale"), 0.5f);
    EXPECT_TRUE(config->getValueBool("sound"));
}

TEST_F(ConfigurationDataTest, MissingKeysAndFilesReadEmpty) {
    ConfigurationData* config = ConfigurationData::getInstance();
    EXPECT_TRUE(config->loadConfigFile(path("no-such.plist")));  // reports no failure
    EXPECT_TRUE(config->getValue("price_plane_3").isNull());
    EXPECT_EQ(config->getValueInt("price_plane_3"), 0);
    EXPECT_EQ(config->getValueString("price_plane_3"), "");
    EXPECT_FLOAT_EQ(config->getValueFloat("price_plane_3"), 0.f);
    EXPECT_FALSE(config->getValueBool("price_plane_3"));

    // A value set by hand needs no loaded file and replaces the empty answer given above.
    config->setValue("price_plane_3", engine::Value(688));
    EXPECT_EQ(config->getValueInt("price_plane_3"), 688);
}

}  // namespace
