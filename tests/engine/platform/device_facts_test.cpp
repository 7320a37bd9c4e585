// Device facts: overrides by name, the desktop's reading and its kept ids.

#include "engine/platform/device_facts.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

using namespace engine;

// Values arrive as text whatever the fact's type. An empty answer means the value was taken;
// otherwise the answer is the full error message.
TEST(DeviceFacts, OverridesByNameAndRefusesBadValues) {
    DeviceFacts facts;
    EXPECT_EQ(overrideDeviceFact(facts, "device_model", "Pixel 7"), "");
    EXPECT_EQ(overrideDeviceFact(facts, "system_memory_size", "7812"), "");
    EXPECT_EQ(overrideDeviceFact(facts, "limit_ad_tracking", "true"), "");
    EXPECT_EQ(overrideDeviceFact(facts, "installer_name", "com.android.vending"), "");
    // Empty text is accepted for a text fact, while a number fact refuses it, as the
    // processor_count case below shows.
    EXPECT_EQ(overrideDeviceFact(facts, "advertising_id", ""), "");
    EXPECT_EQ(facts.deviceModel, "Pixel 7");
    EXPECT_EQ(facts.systemMemorySize, 7812);
    EXPECT_TRUE(facts.limitAdTracking);
    EXPECT_EQ(facts.installerName, "com.android.vending");

    struct Bad { const char* name; const char* value; const char* error; };
    // "8x" shows that the whole text must be a number; leading digits are not enough.
    for (Bad bad : {Bad{"processor_count", "8x", "Device fact processor_count cannot be \"8x\": a whole number of 0 or more is needed"},
                    Bad{"processor_count", "-1", "Device fact processor_count cannot be \"-1\": a whole number of 0 or more is needed"},
                    Bad{"processor_count", "", "Device fact processor_count cannot be \"\": a whole number of 0 or more is needed"},
                    Bad{"graphics_multi_threaded", "yes", "Device fact graphics_multi_threaded cannot be \"yes\": true or false is needed"},
                    Bad{"gpu", "x", "Unknown device fact \"gpu\""}})
        EXPECT_EQ(overrideDeviceFact(facts, bad.name, bad.value), bad.error);
    EXPECT_EQ(facts.processorCount, 0);  // a refused value leaves the fact alone
    EXPECT_FALSE(facts.graphicsMultiThreaded);
}

TEST(DeviceFacts, EveryNameIsKnownOnce) {
    auto names = deviceFactNames();
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
    DeviceFacts facts;
    for (std::string_view name : names) {
        // "1" suits text and number facts, and a true-or-false fact refuses it with its own
        // message. An "Unknown device fact" answer fails the check, so the list cannot hold a name
        // that the override does not know.
        std::string error = overrideDeviceFact(facts, name, "1");
        EXPECT_TRUE(error.empty() || error.find("true or false") != std::string::npos) << name << ": " << error;
    }
}

TEST(DeviceFacts, LanguageOfLocale) {
    struct Case { const char* locale; const char* language; };
    // The language part alone decides: "pt_BR.UTF-8@x" is looked up as "pt", and a bare "tr" works
    // too. "C", an empty locale and an unlisted code give "Unknown" rather than an error.
    for (Case c : {Case{"en_US.UTF-8", "English"}, Case{"de_DE", "German"}, Case{"tr", "Turkish"},
                   Case{"pt_BR.UTF-8@x", "Portuguese"}, Case{"C.UTF-8", "Unknown"}, Case{"", "Unknown"},
                   Case{"xx_YY", "Unknown"}})
        EXPECT_EQ(languageOfLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceFacts, DesktopReadsTheSystemAndKeepsItsIds) {
    auto folder = freshTestFolder("device_facts");
    DeviceFacts first = readDesktopDeviceFacts(folder);
    EXPECT_EQ(first.platform, "Linux");
    // Memory, processors and names differ between machines, so these checks ask only that
    // something was read.
    EXPECT_GT(first.systemMemorySize, 0);
    EXPECT_GT(first.processorCount, 0);
    EXPECT_FALSE(first.operatingSystem.empty());
    EXPECT_FALSE(first.deviceModel.empty());
    EXPECT_EQ(first.deviceUniqueIdentifier.size(), 32u);
    // An assertion, because the next line indexes into the text.
    ASSERT_EQ(first.advertisingId.size(), 36u);
    // A UUID is written in groups of 8, 4, 4, 4 and 12 digits. Index 14 starts the third group (8
    // + 1 + 4 + 1), where the version stands; 4 is the random kind.
    EXPECT_EQ(first.advertisingId[14], '4');

    // The same folder must give the same ids, so the first read has to have stored them.
    DeviceFacts again = readDesktopDeviceFacts(folder);
    EXPECT_EQ(again.deviceUniqueIdentifier, first.deviceUniqueIdentifier);
    EXPECT_EQ(again.advertisingId, first.advertisingId);

    // The temporary stream closes at the end of this statement, so the damaged text is on disk
    // before the next read. That read must make new ids and store them, as the last check
    // confirms.
    std::ofstream(folder / "device_ids.json") << "{not json";
    DeviceFacts remade = readDesktopDeviceFacts(folder);
    EXPECT_EQ(remade.advertisingId.size(), 36u);
    EXPECT_NE(remade.advertisingId, first.advertisingId);
    EXPECT_EQ(readDesktopDeviceFacts(folder).advertisingId, remade.advertisingId);
}

}  // namespace
