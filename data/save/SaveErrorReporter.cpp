/*
 * Sends save failures to the log and to a replaceable sink, which all the functions here reach
 * through one shared slot.
 */
#include "data/save/SaveErrorReporter.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace {
SaveErrorReporter::Sink& CurrentSink() {
    // Built on first use, so a report made during static initialisation finds an empty sink, not
    // an unconstructed one.
    static SaveErrorReporter::Sink sink;
    return sink;
}
}  // namespace

void SaveErrorReporter::Report(std::string_view text) {
    engine::Log::Error(std::string("PlayerSave: ") + std::string(text));
    if (const Sink& sink = CurrentSink())
        sink("Error", "SaveData", text);
}

void SaveErrorReporter::Forward(std::string_view text) {
    if (const Sink& sink = CurrentSink())
        sink("Error", "SaveData", text);
}

SaveErrorReporter::Sink SaveErrorReporter::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}
