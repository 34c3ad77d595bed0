/*
 * Checks the platform and edition answers of a desktop build and which kind names count as aspect
 * based.
 */
#include <gtest/gtest.h>

#include "app/host/PlatformsHardware.h"

namespace {

TEST(PlatformsHardwareTest, ADesktopBuildIsTheStandaloneBaseEdition) {
    // Clears static state first, so values left by an earlier test in the same process cannot
    // decide the result.
    PlatformsHardware::ResetStatics();
    EXPECT_EQ(PlatformsHardware::platform(), PlatformHardware::Standalone);
    EXPECT_EQ(static_cast<int>(PlatformsHardware::platform()), 5);
    EXPECT_FALSE(PlatformsHardware::IsiOS());
    EXPECT_TRUE(PlatformsHardware::IsBaseEdition);
    EXPECT_FALSE(PlatformsHardware::IsAmazon);
    for (const char* kind : {"Standalone", "Android", "FlashPlayer", "NaCl"})
        EXPECT_TRUE(PlatformsHardware::IsPlatformAspectBased(kind)) << kind;
    for (const char* kind : {"iPhone", "iPad", "WebPlayer", ""})
        EXPECT_FALSE(PlatformsHardware::IsPlatformAspectBased(kind)) << kind;
}

}  // namespace
