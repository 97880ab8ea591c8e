// The one table of command texts, with the texts of the editing, import, export and tools commands.
#include "thermal/ui/app/command_table.h"

#include <map>

#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/edit_command_ids.h"

namespace {

std::map<int, CommandText>& Table() {
    static std::map<int, CommandText> table = [] {
        std::map<int, CommandText> t;
        const CommandText texts[] = {
            {cmd::Rueckgaengig, "&Rueckgaengig\t  Strg+Z ", "Ctrl+Z", "Macht den letzten Befehl rueckgaengig", "Rueckgaengig"},
            {cmd::Kopieren, "&Kopieren\t  Strg+C ", "Ctrl+C", "Kopiert die selektierten Zellen", "Kopieren"},
            {cmd::Einfuegen, "Einf&ügen\t  Strg+V ", "Ctrl+V", "Fuegt die kopierten Zellen an der selektierten Zelle ein", "Einfuegen"},
            {cmd::ZellenFuellen, "Z&elle(n) fuellen\t  F2", "F2", "Fuellt die selektierten Zellen mit dem Material", "Zellen fuellen"},
            {cmd::FlaecheFuellen, "Flaec&he fuellen\t  F3", "F3", "Fuellt die Flaeche gleichen Materials", "Flaeche fuellen"},
            {cmd::CadLinienFuellen, "&CAD-Linien fuellen\t  F4", "F4", "Fuellt die von CAD-Linien begrenzte Flaeche", "CAD-Linien fuellen"},
            {cmd::Autosplitten, "Automatisches splitten\tStrg+F4", "Ctrl+F4", "", ""},
            {cmd::Zeilenhoehe, "&Zeilenhoehe aendern...\t  F6", "F6", "", ""},
            {cmd::Spaltenbreite, "S&paltenbreite aendern...\t  Shift+F6", "Shift+F6", "", ""},
            {cmd::BereichZeilenhoehe, "Zeilenhoehe fuer Bereich aendern...\t  F11", "F11", "", ""},
            {cmd::BereichSpaltenbreite, "Spaltenbreite fuer Bereich aendern...\t  Shift+F11", "Shift+F11", "", ""},
            {cmd::ZeileEinfuegen, "Ze&ile einfuegen...\t  F8", "F8", "", ""},
            {cmd::SpalteEinfuegen, "Spalte einf&uegen...\t  Shift+F8", "Shift+F8", "", ""},
            {cmd::ZeileLoeschen, "Zei&le loeschen\t  F7", "F7", "", ""},
            {cmd::SpalteLoeschen, "Spalte l&oeschen\t  Shift+F7", "Shift+F7", "", ""},
            {cmd::ZeileSplitten, "Zeile splitte&n \t  F5", "F5", "", ""},
            {cmd::SpalteSplitten, "Spalte spli&tten\t  Shift+F5", "Shift+F5", "", ""},
            {cmd::ZeileVereinigen, "Zeile vereini&gen  \t  F9", "F9", "", ""},
            {cmd::SpalteVereinigen, "Sp&alte vereinigen \t  Shift+F9", "Shift+F9", "", ""},
            {cmd::GitterBereinigen, "Gitter &bereinigen", "", "", ""},
            {cmd::Minimalgitter, "&Minimalgitter\t  F10", "F10", "", ""},
            {cmd::Drehen90, " &90°", "", "Dreht das Projekt um 90°", ""},
            {cmd::Drehen180, "&180°", "", "Dreht das Projekt um 180°", ""},
            {cmd::Drehen270, "&270°", "", "Dreht das Projekt um 270°", ""},
            {cmd::SpiegelnHorizontal, "&horizontal", "", "Spiegelt das Projekt an der horizontalen Achse", ""},
            {cmd::SpiegelnVertikal, "&vertikal", "", "Spiegelt das Projekt an der vertikalen Achse", ""},
            {cmd::SelektionLoeschen, "Delete", "Del", "selektierte Zellen und Zoomfenster loeschen", ""},
            {cmd::Verschieben, "Verschieben", "", "Verschieben", "Verschieben"},
            {cmd::BeschriftungBearbeiten, "&manuelle Beschriftung bearbeiten", "", "", ""},
            {cmd::GitterDefinieren, "&Gitter...", "", "", ""},
            {cmd::Raster, "&Raster...", "", "", ""},
            {cmd::Rechenparameter, "Rechnen: Parameter &einstellen...", "", "", ""},
            {cmd::StartCheck, "St&art mit Ergebnis-Check", "", "", ""},
            {cmd::Wandassistent, "Wandanschluss Assistent...", "", "Startet den Wandanschluss Assistenten...",
             "Wandanschlussassistent"},
            {cmd::DxfLaden, "&DXF-Datei laden\tStrg+I", "Ctrl+I", "", ""},
            {cmd::DxfExport, "&DXF...\tStrg+E", "Ctrl+E", "", ""},
            {cmd::ObjektEinfuegen, "&Objekt einfuegen", "", "", ""},
            {cmd::AusschnittSpeichern, "&Ausschnitt speichern...", "", "", ""},
            {cmd::IsoImport, "&Tarnix alt (*.iso)\tShift+Strg+I", "Shift+Ctrl+I", "", ""},
            {cmd::IsoExport, "T&arnix alt (*.iso)...", "", "", ""},
            {cmd::W2dImport, "T&arnix  (*.w2d)  -  Waerme", "", "Importiert Tarnix-Dateien im Fileformat *.f2d", ""},
            {cmd::W2dExport, "T&arnix  (*.w2d)  -  Waerme...", "", "Exportiert Tarnix-Dateien im Fileformat *.w2d", ""},
            {cmd::StapelIso, "&Stapelverarbeitung: Konvertiere iso-Dateien...", "", "", ""},
            {cmd::StapelW2d, "Stapelverarbeitung: Konvertiere w2d zu f2d...", "", "", ""},
            {cmd::DxfKonverter, "DXF-&Konverter...", "", "Startet den DXF-Konverter", "DXF-Konverter starten"},
            {cmd::MaterialienExport, "&Materialien nach Excel (*.csv)...", "", "", ""},
            {cmd::MaterialienImport, "&Materialien aus Excel (*.csv)", "", "", ""},
            // calculation
            {cmd::ProjektZuruecksetzen, "Projekt &zuruecksetzen", "", "", ""},
            {cmd::ProjektZuruecksetzenZufall, "Projekt mit Zu&fallszahlen zuruecksetzen", "", "", ""},
            {cmd::Start, "&Start\tF12", "F12", "Berechnung der Temperturverteilung starten ", "Rechnen"},
            {cmd::StartZufall, "S&tart mit Zufallszahlen zuruecksetzen \tShift+F12", "Shift+F12",
             "Setzt zuerst das aktuelle Projekt zurueck und berchnet danach es neu ", "Rechnen mit Zufallszahlen"},
            {cmd::StartZuruecksetzen, "Start mit &Projekt zuruecksetzen", "", "", ""},
            // the framework's print setup and the global options
            {cmd::PrintSetup, "Dru&ckereinrichtung...", "", "Aendert die Druckereinstellungen", "Druckereinrichtung"},
            {cmd::ProjektGlobaleOptionen, "Projekt -> Globale Optionen", "", "Uebernimmt die Projektoptionen als globale Optionen", ""},
            {cmd::GlobaleOptionenProjekt, "Globale Optionen -> Projekt", "", "Uebernimmt die globalen Optionen in das Projekt", ""},
            // status texts and tool tips of the bar buttons whose items the frame builds with their own text
            {cmd::FileNew, "", "", "Erstellt ein neues Projekt", "Neu"},
            {cmd::FileOpen, "", "", "Oeffnet ein bestehendes Projekt", "Oeffnen"},
            {cmd::FileSave, "", "", "Speichert das aktuelle Projekt", "Speichern"},
            {cmd::Zwischenablage, "", "", "Kopiert die Ansicht in die Zwischenablage", "Zwischenablage"},
            {cmd::WertebereichIsothermen, "", "", "Legt den Wertebereich der Isothermen fest", "Wertebereich Isothermen"},
            {cmd::MinMaxOFT, "", "", "Zeigt die minimale und die maximale Oberflaechentemperatur",
             "min./max. Oberflaechentemperatur"},
            {cmd::Umrandung, "", "", "Zeigt die Umrandung der Materialien", "Umrandung"},
            {cmd::CadLinien, "", "", "Zeigt die CAD-Linien", "CAD-Linien"},
            {cmd::Beschriftung, "", "", "Zeigt die manuelle Beschriftung", "manuelle Beschriftung"},
            {cmd::Materialfelder, "", "", "Zeigt die Materialfelder", "Materialfelder"},
            {cmd::Temperaturfelder, "", "", "Zeigt die Temperaturfelder", "Temperaturfelder"},
            {cmd::Waermestromfelder, "", "", "Zeigt die Waermestromfelder", "Waermestromfelder"},
            {cmd::Isothermen, "", "", "Zeigt die Isothermen", "Isothermen"},
            {cmd::Feuchtefelder, "", "", "Zeigt die Felder der relativen Feuchte", "Rel. Feuchtefelder"},
            {cmd::Dampfstromfelder, "", "", "Zeigt die Dampfdiffusionsstromfelder", "Dampfdiffusionsstromfelder"},
            {cmd::Tauwasser, "", "", "Zeigt den Tauwasserausfall", "Tauwasserausfall"},
            {cmd::Isobaren, "", "", "Zeigt die Isobaren", "Isobaren"},
            {cmd::OhneFelder, "", "", "Zeigt das Projekt ohne Felder", "Ohne Felder"},
            {cmd::Hintergrundbild, "", "", "Zeigt das Hintergrundbild", "Hintergrundbild"},
            {cmd::ZellInfo, "", "", "Zeigt die Information ueber die Zelle", "Info ueber Zelle"},
            {cmd::Materialdatenbank, "", "", "Oeffnet die Materialdatenbank", "Materialdatenbank"},
            {cmd::ZoomIn, "", "", "Hineinzoomen ", "Zoom (Hinein)"},
            {cmd::ZoomOut, "", "", "Herauszoomen ", "Zoom (Heraus)"},
            {cmd::Vollbild, "", "", "Zeigt das ganze Projekt", "Vollbild"},
            {cmd::MaterialZuordnen, "Material zuordnen", "", "Ordnet den Zellen eines Materials ein anderes Material zu",
             "Material zuordnen"},
        };
        for (const CommandText& c : texts) t[c.id] = c;
        return t;
    }();
    return table;
}

} // namespace

void RegisterCommandTexts(std::initializer_list<CommandText> texts) {
    for (const CommandText& c : texts) Table()[c.id] = c;
}

const CommandText* FindCommandText(int id) {
    const auto it = Table().find(id);
    return it == Table().end() ? nullptr : &it->second;
}
