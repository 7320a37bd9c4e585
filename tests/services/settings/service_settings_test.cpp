// The stand-ins' settings: the file in the data folder, command-line overrides, typed
// lookups with defaults, and the errors that stop a start.

#include "engine/log/log.h"
#include "services/settings/service_settings.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace services;

// Defaults are written as text, in the same form as a value from the command line, and lookups
// turn them into the declared kind.
const DeclaredSetting kFill{.key = "ads.fill", .kind = SettingKind::Number, .defaultValue = "1", .min = 0, .max = 1};
const DeclaredSetting kLatency{.key = "ads.latency", .kind = SettingKind::Number, .defaultValue = "0.5", .min = 0, .max = 60};
// A choice accepts only the listed words.
const DeclaredSetting kOutcome{.key = "ads.outcome", .kind = SettingKind::Choice, .defaultValue = "watch",
                           .choices = {"watch", "close", "fail"}};
const DeclaredSetting kRetries{.key = "backend.retries", .kind = SettingKind::Whole, .defaultValue = "3", .min = 0, .max = 10};
const DeclaredSetting kFailInit{.key = "consent.fail_init", .kind = SettingKind::Flag, .defaultValue = "false"};
const DeclaredSetting kNetwork{.key = "ads.network", .kind = SettingKind::Text, .defaultValue = "Stand-in"};
// A check returns the complaint, or an empty text when the value is fine. This setting has no
// default of its own.
const DeclaredSetting kModel{.key = "device.device_model", .kind = SettingKind::Text,
                         .check = [](std::string_view v) { return v.empty() ? std::string("a name is needed") : std::string(); }};

DeclaredSettings allDeclared() { return {kFill, kLatency, kOutcome, kRetries, kFailInit, kNetwork, kModel}; }

TEST(ServiceSettings, FileThenCommandLineWithDefaultsForTheRest) {
    auto folder = freshTestFolder("service_settings_file");
    // Both spellings of a key are used on purpose: nested objects, and a dotted name at the top
    // level. The temporary stream closes at the end of the statement, so the file is complete
    // before load reads it.
    std::ofstream(folder / ServiceSettings::kFileName)
        << R"({"ads": {"fill": 0.25, "outcome": "close"}, "consent.fail_init": true, "backend": {"retries": 5}})";
    std::string error;
    auto settings = ServiceSettings::load(folder, allDeclared(), {{"ads.fill", "0.75"}, {"device.device_model", "Pixel"}}, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_DOUBLE_EQ(settings->number(kFill), 0.75);  // the command line wins
    EXPECT_DOUBLE_EQ(settings->number(kLatency), 0.5);
    EXPECT_EQ(settings->text(kOutcome), "close");
    // From the file, over the default of 3.
    EXPECT_EQ(settings->whole(kRetries), 5);
    EXPECT_TRUE(settings->flag(kFailInit));
    EXPECT_EQ(settings->text(kNetwork), "Stand-in");
    EXPECT_TRUE(settings->given(kFill));
    // A value that comes only from the default does not count as given.
    EXPECT_FALSE(settings->given(kNetwork));
    auto device = settings->givenUnder("device.");
    ASSERT_EQ(device.size(), 1u);
    // The prefix is cut off the returned key, and only settings that were given appear.
    EXPECT_EQ(device[0].key, "device_model");
    EXPECT_EQ(device[0].value, "Pixel");
}

TEST(ServiceSettings, NoFileAndNoSettingsReadDefaults) {
    std::string error;
    auto settings = ServiceSettings::load(freshTestFolder("service_settings_none"), allDeclared(), {}, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_DOUBLE_EQ(settings->number(kFill), 1);
    EXPECT_EQ(settings->whole(kRetries), 3);
    // Nothing installed: the current settings still give each setting's default.
    EXPECT_EQ(ServiceSettings::current().text(kOutcome), "watch");
    // install takes a pointer to this local object, so it must be taken back before the test ends
    // or current() would be left with a dangling one.
    ServiceSettings::install(&*settings);
    EXPECT_EQ(&ServiceSettings::current(), &*settings);
    ServiceSettings::install(nullptr);
}

TEST(ServiceSettings, BadValuesAreRefusedWithOneClearLine) {
    struct Case { std::string key, value, error; };
    // The cases cover each kind of refusal: out of range, not a number, not a listed choice, a
    // fraction where a whole number is needed, a flag other than true or false, the setting's own
    // check, and an undeclared key.
    const Case cases[] = {
        {"ads.fill", "1.5", "Setting ads.fill is \"1.5\" (in the command line): a number from 0 to 1 is needed"},
        {"ads.fill", "half", "Setting ads.fill is \"half\" (in the command line): a number from 0 to 1 is needed"},
        {"ads.fill", "nan", "Setting ads.fill is \"nan\" (in the command line): a number from 0 to 1 is needed"},
        {"ads.outcome", "skip", "Setting ads.outcome is \"skip\" (in the command line): one of watch, close, fail is needed"},
        {"backend.retries", "2.5", "Setting backend.retries is \"2.5\" (in the command line): a whole number from 0 to 10 is needed"},
        {"consent.fail_init", "1", "Setting consent.fail_init is \"1\" (in the command line): true or false is needed"},
        {"device.device_model", "", "Setting device.device_model is \"\" (in the command line): a name is needed"},
        {"ads.fil", "1", "Unknown setting ads.fil (in the command line)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ServiceSettings::load(freshTestFolder("service_settings_bad"), allDeclared(), {{c.key, c.value}}, error))
            << c.key;
        // The whole text is compared, so a change of wording in the messages must be made here as
        // well.
        EXPECT_EQ(error, c.error);
    }
}

TEST(ServiceSettings, BadFilesAreRefused) {
    struct Case { std::string text, error; };
    auto folder = freshTestFolder("service_settings_bad_file");
    std::string file = (folder / ServiceSettings::kFileName).string();
    // The first two cases fail as documents, cut short or not an object. The others are readable
    // JSON whose content is refused: a list as a value, a number above the maximum, and an
    // undeclared key.
    const Case cases[] = {
        {"{\"ads\": ", "The settings file " + file + " is not a JSON object"},
        {"[1, 2]", "The settings file " + file + " is not a JSON object"},
        {R"({"ads": {"fill": [1]}})", "Setting ads.fill in services.json must be a text, a number or true/false"},
        {R"({"ads": {"fill": 2}})", "Setting ads.fill is \"2\" (in " + file + "): a number from 0 to 1 is needed"},
        {R"({"ads": {"filll": 1}})", "Unknown setting ads.filll (in " + file + ")"},
    };
    for (const Case& c : cases) {
        // Each case replaces the previous content, and the stream closes at the end of the
        // statement, before load opens the file.
        std::ofstream(folder / ServiceSettings::kFileName, std::ios::trunc) << c.text;
        std::string error;
        EXPECT_FALSE(ServiceSettings::load(folder, allDeclared(), {}, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ServiceSettings, KeyDeclaredTwiceIsRefused) {
    std::string error;
    // The repeated declaration is refused even though no values are given.
    EXPECT_FALSE(ServiceSettings::fromValues({kFill, kLatency, kFill}, {}, error));
    EXPECT_EQ(error, "Setting ads.fill is declared twice");
}

TEST(ServiceSettings, LookupOfAnotherKindIsLoggedAndReadsZero) {
    std::string error;
    auto settings = ServiceSettings::fromValues(allDeclared(), {{"ads.fill", "0.5"}}, error);
    ASSERT_TRUE(settings) << error;
    // Capturing starts after the settings are built, so only the lookups below are counted.
    engine::LogCapture log;
    DeclaredSetting fillAsFlag = kFill;
    // The copy keeps the key ads.fill but asks for a whole number, while the settings hold it as a
    // number. The mismatch must read 0, not a rounded 0.5.
    fillAsFlag.kind = SettingKind::Whole;
    EXPECT_EQ(settings->whole(fillAsFlag), 0);
    EXPECT_FALSE(settings->flag(kFill));
    // One error for each of the two mismatched lookups.
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 2);
    // The failed lookups leave the stored value as it was.
    EXPECT_DOUBLE_EQ(settings->number(kFill), 0.5);
}

}  // namespace
