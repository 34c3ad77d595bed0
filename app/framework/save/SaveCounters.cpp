/*
 * Keeps one accessor function and calls it afresh on each `Current`, so no record pointer is
 * cached here.
 */
#include "app/framework/save/SaveCounters.h"

namespace {
SaveCounters::Source g_source = nullptr;
}

SaveCounters* SaveCounters::Current() {
    return g_source ? g_source() : nullptr;
}

void SaveCounters::SetSource(Source source) {
    g_source = source;
}
