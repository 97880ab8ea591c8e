// The four localisation entry points of profwork and profworkedit.
#include "outside/profwork/profwork.h"

#include "outside/outside_trace/outside_trace.h"

namespace {
int g_profwork = 0;
int g_profworkEdit = 0;
} // namespace

extern "C" {
void Init_ProfworkLocalization() {
    ++g_profwork;
    outside::traceCall("Init_ProfworkLocalization");
}
void Free_ProfworkLocalization() {
    if (g_profwork > 0) --g_profwork;
    outside::traceCall("Free_ProfworkLocalization");
}
void Init_ProfworkEditLocalization() {
    ++g_profworkEdit;
    outside::traceCall("Init_ProfworkEditLocalization");
}
void Free_ProfworkEditLocalization() {
    if (g_profworkEdit > 0) --g_profworkEdit;
    outside::traceCall("Free_ProfworkEditLocalization");
}
}
