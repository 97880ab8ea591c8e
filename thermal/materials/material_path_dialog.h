// The database path dialog (dialog 287): shows the path of the global database and lets the user
// pick another file, which the browser stores for the next start.
#pragma once

#include "thermal/model/WindowServices.h"

#include <string>

class CMatDBPfad : public CModelDialog {
public:
    CMatDBPfad();

    // Button 615 "Datenbank wechseln": the file the open dialog returned (nothing after Cancel).
    // Sets g_MaterialDbPath at once, before the dialog closes.
    void OnDatenbankWechseln(const std::string& chosenPath);

    // Edit 599 (read-only).
    std::string m_Pfad;
};
