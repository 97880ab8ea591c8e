// The save dialog of the section command (32854 "&Ausschnitt speichern...").
#pragma once

#include "thermal/model/WindowServices.h"

#include <string>

// A save-file dialog of the platform: default extension, filter and title; after IDOK m_Pfad holds
// the chosen file. Existing files are only replaced after the question the dialog asks.
class CAusschnittDialog : public CModelDialog {
public:
    static constexpr int kTemplateId = 32854;
    CAusschnittDialog() : CModelDialog(kTemplateId) {}
    std::string m_StandardEndung = "f2d";
    std::string m_Filter = "Projektdateien (*.f2d)|*.f2d|alle Dateien (*.*)|*.*||";
    std::string m_Titel;
    std::string m_Pfad;
};
