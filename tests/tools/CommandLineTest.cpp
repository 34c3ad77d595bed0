/*
 * Passes argument lists straight to ParseCommandLine and checks the options, texts and exit code
 * it returns, so no process has to be started. Refused values come from a table: Cases pairs each
 * argument list with the complete error line expected, and a single parameterized test checks
 * every row. The separate tests cover accepted limits, defaults, help and version, an unknown
 * option, and that RandomSeed tells apart seeds which differ only above bit 31.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/CommandLine.h"

namespace {

ParsedCommandLine Parse(std::vector<std::string> args) {
    // The parser expects argv as main receives it, where the first entry is the program name and
    // not an option.
    args.insert(args.begin(), "coinpusher");
    // The pointers are collected only after the insertion, which can move the strings. They stay
    // valid during the call because args lives until Parse returns.
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;  // the whole line on stderr
};

class RefusedOption : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOption, SaysOnceWhatWasWrongAndWhatIsAllowed) {
    const RefusedCase& c = GetParam();
    const ParsedCommandLine parsed = Parse(c.args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exit_code, 2);
    // Comparing the whole text also catches a second line or a missing line end. The table leaves
    // the newline out, so it is added here.
    EXPECT_EQ(parsed.err, c.message + "\n");
    EXPECT_TRUE(parsed.out.empty());
}

// These texts must match the refusals in ReadNumbers word for word. The integer limits are written
// out here while the parser derives them from numeric_limits, so a changed type there fails these
// rows.
constexpr const char* kSecondsRule = "--seconds must be a number of seconds above 0";
constexpr const char* kFramesRule = "--frames must be a whole number of frames from 1 to 9223372036854775807";
constexpr const char* kSeedRule = "--seed must be a whole number from 0 to 18446744073709551615";
constexpr const char* kEveryRule =
    "--stats-every must be a number of seconds of at least one frame (1/60 s, 0.0167)";

// Builds the same sentence as Refusal in the parser, without the newline: kSecondsRule with "5s"
// gives: coinpusher: --seconds must be a number of seconds above 0, not "5s".
std::string Line(const char* rule, const char* given) {
    return std::string("coinpusher: ") + rule + ", not \"" + given + "\"";
}

const std::vector<RefusedCase>& Cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<RefusedCase> cases = [] {
        std::vector<RefusedCase> c;
        auto add = [&](const char* name, std::vector<std::string> args, const char* rule, const char* given) {
            c.push_back({name, std::move(args), Line(rule, given)});
        };
        add("SecondsNegative", {"--seconds", "-1"}, kSecondsRule, "-1");
        add("SecondsZero", {"--seconds", "0"}, kSecondsRule, "0");
        // std::from_chars reads "nan" and "inf" as valid doubles, so these two rows depend on the
        // separate finiteness check.
        add("SecondsNan", {"--seconds", "nan"}, kSecondsRule, "nan");
        add("SecondsInfinite", {"--seconds", "inf"}, kSecondsRule, "inf");
        add("SecondsWithUnit", {"--seconds", "5s"}, kSecondsRule, "5s");
        // Parsing stops at the comma after reading 1; the unread rest is what gets the text
        // refused.
        add("SecondsCommaDecimal", {"--seconds", "1,5"}, kSecondsRule, "1,5");
        add("SecondsEmpty", {"--seconds", ""}, kSecondsRule, "");
        add("FramesZero", {"--frames", "0"}, kFramesRule, "0");
        add("FramesNegative", {"--frames", "-3"}, kFramesRule, "-3");
        // One more than the largest int64_t: the overflow has to be reported, not wrapped or
        // clamped.
        add("FramesOverInt64", {"--frames", "9223372036854775808"}, kFramesRule, "9223372036854775808");
        add("FramesFraction", {"--frames", "2.5"}, kFramesRule, "2.5");
        add("SeedPower", {"--seed", "2^64"}, kSeedRule, "2^64");
        add("SeedOverUint64", {"--seed", "18446744073709551616"}, kSeedRule, "18446744073709551616");
        // Must not wrap round to 18446744073709551615, which would be an allowed seed.
        add("SeedNegative", {"--seed", "-1"}, kSeedRule, "-1");
        add("StatsEveryTiny", {"--stats-every", "1e-300"}, kEveryRule, "1e-300");
        // About 0.00007 s short of 1/60 s, far more than the parser's rounding allowance of 1e-12.
        add("StatsEveryBelowAFrame", {"--stats-every", "0.0166"}, kEveryRule, "0.0166");
        add("StatsEveryZero", {"--stats-every", "0"}, kEveryRule, "0");
        add("StatsEveryNan", {"--stats-every", "nan"}, kEveryRule, "nan");
        // A missing value is found by CLI11 before any number is read, so the message has another
        // form and there is no given text for add to quote.
        c.push_back({"FramesWithoutValue",
                     {"--frames"},
                     "coinpusher: --frames needs a value (coinpusher --help lists the options)"});
        c.push_back({"SecondsWithoutValue",
                     {"--headless", "--seconds"},
                     "coinpusher: --seconds needs a value (coinpusher --help lists the options)"});
        return c;
    }();
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedOption, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             // GoogleTest builds the test name from this, so each row's name must
                             // be unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST(CommandLine, AcceptsTheLimitsOfEachRange) {
    const ParsedCommandLine parsed =
        Parse({"--headless", "--seconds", "0.001", "--frames", "9223372036854775807", "--seed",
               "18446744073709551615", "--stats-every", "0.016666666666666666", "--stats", "out.csv"});
    // Stops the test here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(parsed.options) << parsed.err;
    EXPECT_TRUE(parsed.err.empty());
    EXPECT_TRUE(parsed.options->headless);
    EXPECT_DOUBLE_EQ(*parsed.options->seconds, 0.001);
    EXPECT_EQ(*parsed.options->frames, INT64_MAX);
    EXPECT_EQ(*parsed.options->seed, UINT64_MAX);
    EXPECT_DOUBLE_EQ(parsed.options->stats_every, 1.0 / 60.0);
    EXPECT_EQ(parsed.options->stats_file, "out.csv");
}

TEST(CommandLine, OptionsLeftOutKeepTheirDefaults) {
    // Zero is a valid seed and must stay distinct from a seed that was not given.
    const ParsedCommandLine parsed = Parse({"--seed", "0"});
    ASSERT_TRUE(parsed.options);
    EXPECT_FALSE(parsed.options->seconds);
    EXPECT_FALSE(parsed.options->frames);
    EXPECT_EQ(*parsed.options->seed, 0u);
    EXPECT_DOUBLE_EQ(parsed.options->stats_every, 60.0);
    EXPECT_FALSE(parsed.options->headless);
}

TEST(CommandLine, HelpAndVersionGoToStdoutAndEndWithZero) {
    for (const char* flag : {"--help", "--version"}) {
        const ParsedCommandLine parsed = Parse({flag});
        EXPECT_FALSE(parsed.options) << flag;
        EXPECT_EQ(parsed.exit_code, 0) << flag;
        EXPECT_FALSE(parsed.out.empty()) << flag;
        EXPECT_TRUE(parsed.err.empty()) << flag;
    }
    EXPECT_NE(Parse({"--help"}).out.find("--stats-every"), std::string::npos);
}

TEST(CommandLine, AnUnknownOptionIsOneLineAndExitsWithTwo) {
    const ParsedCommandLine parsed = Parse({"--no-such-option"});
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exit_code, 2);
    EXPECT_EQ(parsed.err.find("coinpusher: "), 0u) << parsed.err;
    EXPECT_NE(parsed.err.find("--no-such-option"), std::string::npos) << parsed.err;
    // The first newline being the last character proves there is exactly one line. An empty text
    // would pass this too, as both sides become npos, but the prefix check above rules that out.
    EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << parsed.err;
}

}  // namespace

TEST(CommandLine, EverySeedBitReachesTheRandomSources) {
    // Seeds below 2^32 keep the runs measured with them; a seed that differs only in its upper half
    // must not replay the run of its lower half.
    EXPECT_EQ(RandomSeed(1), 1u);
    EXPECT_EQ(RandomSeed(0xffffffffu), 0xffffffffu);
    // The lower 32 bits are 1 here, so merely cutting the seed to 32 bits would make both sides
    // equal.
    EXPECT_NE(RandomSeed((uint64_t{1} << 32) + 1), RandomSeed(1));
    EXPECT_NE(RandomSeed(uint64_t{5} << 40), RandomSeed(0));
}
