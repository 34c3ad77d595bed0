/*
 * Maps the column names of a coin offer to the fields of its row, including the dialog type and
 * the separate video and free rewards.
 */
#include "data/rows/DetainmentData.h"

const RowSchema<DetainmentData>& DetainmentData::Schema() {
    // The static local is built once, so the returned reference stays valid between calls.
    static const RowSchema<DetainmentData> schema = RowSchema<DetainmentData>()
                                                        .Add("id", &DetainmentData::id)
                                                        .Add("type", &DetainmentData::type)
                                                        .Add("level", &DetainmentData::level)
                                                        .Add("video_reward", &DetainmentData::video_reward)
                                                        .Add("free_reward", &DetainmentData::free_reward);
    return schema;
}
