// The command line takes only values the run can use: a finite run length and frame delta, a
// seed that is exactly the number written, and a save folder with a name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "App/AppOptions.h"

namespace {

// Runs argument lists through the real option parser and checks both its verdict and the values it
// stores. A table pairs one option with accept or refuse, and a helper turns each row into the
// argc and argv the parser expects; a last test passes three options at once and compares the
// results.
struct OptionCase {
    std::vector<std::string> args;
    bool accepted;
    // Rows without a seed option leave this at 1, so they also check that the parsed options keep
    // 1 as their default.
    std::uint64_t seed = 1;  // when accepted
};

std::optional<int> Parse(std::vector<std::string> args, App::AppOptions& options) {
    args.insert(args.begin(), "cannery");
    // The pointers are taken after the program name is inserted, since inserting can move the
    // strings and leave earlier pointers dangling.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return App::ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(AppOptions, RunLengthFrameDeltaAndSeedMustBeUsable) {
    const OptionCase cases[] = {
        // Run length: finite, 0 or more.
        {{"--seconds", "2.5"}, true},
        {{"--seconds", "0"}, true},
        {{"--seconds", "nan"}, false},
        {{"--seconds", "inf"}, false},
        {{"--seconds", "1e400"}, false},
        {{"--seconds", "-1"}, false},
        {{"--seconds", "5s"}, false},
        // Frame delta: finite, 0.0001 to 1.
        {{"--dt", "0.05"}, true},
        {{"--dt", "1"}, true},
        {{"--dt", "nan"}, false},
        {{"--dt", "-inf"}, false},
        {{"--dt", "0"}, false},
        {{"--dt", "2"}, false},
        // Seed: decimal digits, 0 to 2^64 - 1, exactly.
        {{"--seed", "0"}, true, 0},
        {{"--seed", "007"}, true, 7},
        {{"--seed", "18446744073709551615"}, true, 18446744073709551615ull},
        {{"--seed", "-1"}, false},
        {{"--seed", "18446744073709551616"}, false},
        {{"--seed", "12345678901234567890123456"}, false},
        {{"--seed", "+5"}, false},
        {{"--seed", " 5"}, false},
        {{"--seed", "0x10"}, false},
        {{"--seed", "1e3"}, false},
        {{"--seed", ""}, false},
        // A save folder of the run's own, never the user's by an empty name.
        {{"--save-dir", "saves"}, true},
        {{"--save-dir", ""}, false},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.args[0] + " \"" + c.args[1] + "\"");
        App::AppOptions options;
        const std::optional<int> exit = Parse(c.args, options);
        if (!c.accepted) {
            EXPECT_NE(exit.value_or(0), 0) << "taken, though the run cannot use it";
            continue;
        }
        if (exit.has_value()) {
            ADD_FAILURE() << "refused with exit code " << *exit;
            continue;
        }
        EXPECT_EQ(options.seed, c.seed);
        if (options.seconds) {
            EXPECT_TRUE(std::isfinite(*options.seconds));
        }
        EXPECT_TRUE(std::isfinite(options.dt));
    }
}

TEST(AppOptions, AcceptedNumbersArriveAsWritten) {
    App::AppOptions options;
    ASSERT_FALSE(Parse({"--seconds", "2.5", "--dt", "0.05", "--seed", "123456789012345678"}, options).has_value());
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_FLOAT_EQ(options.dt, 0.05f);
    // This seed is above 2^53: a detour through double would give 123456789012345680.
    EXPECT_EQ(options.seed, 123456789012345678ull);
}

}  // namespace
