// One document for a fuzz target: the cell storage, a new project and silent host services.
#pragma once

#include "thermal/model/CellMatrices.h"
#include "thermal/model/KelDoc.h"

#include "platform/host_services.h"

#include <sstream>

namespace tarnix::files::fuzzing {

inline CKelDoc& fuzzDocument()
{
    static std::ostringstream log;
    static platform::HeadlessHostServices host(&log);
    static CKelDoc* doc = [] {
        platform::setHostServices(&host);
        AllocateCellMatrices();
        auto* d = new CKelDoc;
        d->OnNewDocument();
        return d;
    }();
    log.str("");
    return *doc;
}

} // namespace tarnix::files::fuzzing
