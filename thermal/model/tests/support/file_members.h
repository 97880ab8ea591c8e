/*
 * Collects the save and option calls of the documents in one global record.
 */
#pragma once

#include <string>
#include <vector>

#include "thermal/model/KelDoc.h"

struct FileMemberCalls {
    int readOptionIni = 0;
    std::vector<std::string> savedPaths;
    BOOL saveResult = TRUE;
    /* -1 until a save has run. */
    int undoFlagWhileSaving = -1;
};
extern FileMemberCalls g_fileMemberCalls;
