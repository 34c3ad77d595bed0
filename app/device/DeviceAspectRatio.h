#pragma once

/// Screen aspect classes; the codes are the ones the host and the data expect.
enum class DeviceAspectRatio : int {
    AspectOthers = 0,
    a_1_x_2 = 12,
    a_2_x_3 = 23,
    a_3_x_4 = 34,
    a_3_x_5 = 480800,
    a_4_x_5 = 45,
    a_9_x_16 = 916,
    a_9_x_18_5 = 9185,
    a_9_x_19_5 = 9195,
    a_10_x_16 = 1016,
    a_240_x_320 = 240320,
    a_600_x_1004 = 6001004,
    a_600_x_1024 = 6001024,
    a_720_x_1184 = 7201184,
    a_800_x_1232 = 8001232,
};
