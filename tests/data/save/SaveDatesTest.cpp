/*
 * Checks that a date survives being stored as decimal text, first in the typed store of
 * PlayerSave, then through TimeUtility, and last in the log-off time written on pause and quit.
 * The text is one signed 64-bit number with the date's kind in the top two bits and its ticks
 * below, local dates being stored as UTC ticks. The store tests work on a bare record, while the
 * later ones load one through SavedDataManager inside a SaveTestEnvironment, whose clock they
 * advance by hand. Listener order matters there, since the log-off date has to enter the record
 * before the save runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "SaveTestEnvironment.h"
#include "data/save/LogoffTimeTracking.h"
#include "data/save/TimeUtility.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using savetest::SaveTestEnvironment;
using savetest::ScopedTimeZone;
using PlayerSave = SavedDataManager::PlayerSave;

// POSIX zone strings need no zone database: "TST-2" is two hours east of UTC.
constexpr const char* kPlusTwo = "TST-2";
// Three hours ahead of kPlusTwo, so one instant reads three hours later here.
constexpr const char* kPlusFive = "TST-5";

TEST(SaveDates, DecimalTextOfTheDateValueUnderTwoZones) {
    struct Case {
        const char* zone;
        DateTime date;
        const char* text;
    };
    // A date without a kind is its bare ticks, 637134336000000000 for 2020-01-01. UTC adds 2^62,
    // giving 5248820354427387904. Local first subtracts the zone offset, 72000000000 ticks for two
    // hours, then sets the top bit, which makes the number negative. Hence only the local rows
    // change with the zone.
    const Case cases[] = {
        {kPlusTwo, DateTime(), "0"},
        {kPlusTwo, DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc), "5248820354427387904"},
        {kPlusTwo, DateTime(2020, 1, 1), "637134336000000000"},
        {kPlusTwo, DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Local), "-8586237772854775808"},
        {kPlusFive, DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Local), "-8586237880854775808"},
        {kPlusFive, DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc), "5248820354427387904"},
    };
    for (const Case& c : cases) {
        ScopedTimeZone zone(c.zone);
        PlayerSave save{PlayerSave::Record()};
        save.set_date("d", c.date);
        EXPECT_EQ(save.get_string("d", ""), c.text) << c.zone << " " << c.date.ToString();
        // The default differs from each date in the table, so a failed read cannot pass for a good
        // one.
        const DateTime back = save.get_date("d", DateTime(1999, 1, 1));
        EXPECT_EQ(back.Ticks(), c.date.Ticks()) << c.text;
        EXPECT_EQ(back.Kind(), c.date.Kind()) << c.text;
    }
}

// Midnight at two hours east is 22:00 UTC on the day before, which is 03:00 at five hours east.
TEST(SaveDates, ALocalDateReadInAnotherZoneIsTheSameInstant) {
    PlayerSave save{PlayerSave::Record()};
    {
        // The block ends the first zone before the second is set, so writing and reading really
        // happen under different offsets.
        ScopedTimeZone zone(kPlusTwo);
        save.set_date("logoff_time", DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Local));
    }
    ScopedTimeZone zone(kPlusFive);
    const DateTime read = save.get_date("logoff_time", DateTime());
    EXPECT_EQ(read, DateTime(2020, 1, 1, 3, 0, 0));
    // The comparison above matches a local date with one that has no kind, so the kind needs its
    // own check.
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
}

TEST(SaveDates, TextThatIsNoDateGivesTheDefault) {
    const DateTime fallback(2001, 2, 3);
    struct Case {
        const char* text;
        bool errorLogged;
    };
    // An error is logged just for text that parses as a 64-bit number but holds impossible ticks.
    // 4611686018427387903 is 2^62 - 1: kind bits zero, and all tick bits set.
    const Case cases[] = {
        {"letters", false},
        {"", false},
        {"99999999999999999999", false},  // beyond 64 bits: not a number
        {"4611686018427387903", true},    // ticks beyond 9999-12-31
        {"9223372036854775807", true},    // UTC kind, ticks out of range
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps an error from an earlier row out of the next check.
        engine::LogCapture log;
        PlayerSave save{PlayerSave::Record()};
        save.set_string("d", c.text);
        EXPECT_EQ(save.get_date("d", fallback), fallback) << c.text;
        EXPECT_EQ(log.Contains("Unable to get date from key, d: "), c.errorLogged) << c.text;
    }
}

TEST(SaveDates, MissingKeysAndKeysOfOtherMapsGiveTheDefault) {
    engine::LogCapture log;
    PlayerSave save{PlayerSave::Record()};
    const DateTime fallback(2001, 2, 3);
    EXPECT_EQ(save.get_date("none", fallback), fallback);
    // The number goes to a different map from the one dates are read from, so the key counts as
    // missing.
    save.set_int("number", 5);
    EXPECT_EQ(save.get_date("number", fallback), fallback);
    EXPECT_EQ(save.get_date("", fallback), fallback);
    // Exactly one: the empty key logs this message, while the two lookups before it do not.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "SaveSystemHelper: Constructor: save_key is invalid!"), 1);
}

TEST(SaveDates, LastRegenCalculationTimeFallsBackToTheZeroDate) {
    PlayerSave save{PlayerSave::Record()};
    // "0" is a valid date that equals the zero date; the other two cannot be read and fall back to
    // it.
    for (const char* text : {"0", "abc", "4611686018427387903"}) {
        save.record().set_lastregencalculationtime(text);
        EXPECT_EQ(save.GetLastRegenCalculationTime(), DateTime()) << text;
    }
    save.record().set_lastregencalculationtime("637134336000000000");
    EXPECT_EQ(save.GetLastRegenCalculationTime(), DateTime(2020, 1, 1));
}

TEST(TimeUtilityDates, SaveReadAndTestThroughTheLoadedRecord) {
    SaveTestEnvironment env;
    const DateTime fallback(2001, 2, 3);
    TimeUtility::save_date_with_key("x", DateTime(2020, 1, 1));  // no record yet: nothing kept
    EXPECT_EQ(TimeUtility::get_date_from_key("x", fallback), fallback);

    SavedDataManager::LoadPlayerData();
    EXPECT_FALSE(TimeUtility::has_date_with_key(TimeUtility::STARTUP_TIME_KEY));
    TimeUtility::save_date_with_key(TimeUtility::STARTUP_TIME_KEY, DateTime(2020, 1, 1));
    // The literal key pins the value of STARTUP_TIME_KEY, since changing it would orphan dates in
    // existing saves.
    EXPECT_TRUE(TimeUtility::has_date_with_key("startup_date"));
    EXPECT_EQ(TimeUtility::get_date_from_key("startup_date", fallback), DateTime(2020, 1, 1));

    engine::LogCapture log;
    SavedDataManager::playerSave()->set_string("bad", "4611686018427387903");
    EXPECT_EQ(TimeUtility::get_date_from_key("bad", fallback), fallback);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);  // a plain log, not an error
    EXPECT_EQ(TimeUtility::get_date_from_key("", fallback), fallback);
}

TEST(LogoffTime, ANewPlayerStartsWithTheTimeOfLoading) {
    SaveTestEnvironment env;
    SavedDataManager::LoadPlayerData();
    // Equality with Now() holds because the test clock does not move between the load and this
    // line.
    EXPECT_EQ(LogoffTimeTracking::Instance()->LogoffTime(), DateTime::Now());
    EXPECT_FALSE(TimeUtility::has_date_with_key("logoff_time"));
}

TEST(LogoffTime, ThePauseSaveWritesTheNewLogoffTime) {
    SaveTestEnvironment env;
    engine::Event<bool> pauseEvent;
    engine::Event<> quitEvent;
    // The binder captures the local events by reference and hands the tracker's listeners to them.
    LogoffTimeTracking::SetSessionBinder([&](LogoffTimeTracking& tracker) {
        pauseEvent.Add(&tracker, &LogoffTimeTracking::on_application_pause_listener);
        quitEvent.Add(&tracker, &LogoffTimeTracking::on_application_quit_listener);
    });
    SavedDataManager::LoadPlayerData();
    // As at start-up: log-off tracking first, then the game's own save listeners.
    LogoffTimeTracking::Instance()->Init();
    // Added after the tracker's listeners so that the new date is in the record when the save
    // runs. In the reverse order the file would hold the previous log-off time.
    pauseEvent.Add([](bool) { SavedDataManager::SavePlayerData(); });
    quitEvent.Add([] { SavedDataManager::SavePlayerData(); });

    // Without this step the pause time would equal the load time, and a stale date would pass.
    env.clock.AdvanceTicks(engine::TimeSpan::TicksPerHour);
    const DateTime pausedAt = DateTime::Now();
    pauseEvent.Raise(true);
    auto onDisk = SaveTestEnvironment::ReadRecord(env.saveFile());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->string_save_data().at("logoff_time"), PlayerSave::DateToText(pausedAt));

    env.clock.AdvanceTicks(engine::TimeSpan::TicksPerHour);
    const DateTime quitAt = DateTime::Now();
    quitEvent.Raise();
    onDisk = SaveTestEnvironment::ReadRecord(env.saveFile());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->string_save_data().at("logoff_time"), PlayerSave::DateToText(quitAt));

    // The next run starts from the stored date, not from its own start.
    env.Restart();
    // A day's gap separates the stored quit time from the new run's start, so the check below can
    // tell them apart.
    env.clock.AdvanceTicks(engine::TimeSpan::TicksPerDay);
    SavedDataManager::LoadPlayerData();
    EXPECT_EQ(LogoffTimeTracking::Instance()->LogoffTime(), quitAt);
}

}  // namespace
