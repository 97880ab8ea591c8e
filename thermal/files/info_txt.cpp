// The project information file and the batch save.
#include "thermal/files/txtfile.h"
#include "thermal/files/document_files.h"
#include "thermal/files/file_messages.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/winpath.h"

namespace {

std::string infoLine(const char* label, const std::string& value)
{
    return TranslateText(label) + " " + value;
}

} // namespace

// Writes a header, one line per material and the project notes; while a batch holds g_GesamtTxt
// open, a second pass adds this project's heat flows there.
void CKelDoc::SaveInfoTxt()
{
    const std::string path = GetPathName();
    // Cuts the last four characters as the extension, whatever they are: "haus.iso" gives
    // "haus_info.txt". A path shorter than four characters is kept whole.
    const std::string file = (path.size() >= 4 ? path.substr(0, path.size() - 4) : path) + "_info.txt";
    const std::string title = GetDateiname(path);
    CTxtFile out;
    if (!out.Open(platform::resolvePath(file), CTxtFile::modeCreate | CTxtFile::modeWrite)) {
        tarnix::files::ShowFileMessage("Fehler beim speichern der Materialdatenbank als Text-File");
        return;
    }
    out.WriteSeparatorLine();
    out.WriteLine(infoLine("Projekt:", title));
    out.WriteLine(infoLine("Datei  :", file));
    out.WriteLine(infoLine("Datum  :", GetDatumText()));
    out.WriteLine(infoLine("Uhrzeit:", GetUhrzeitText()));
    out.WriteSeparatorLine();
    out.WriteLine("");

    // Both calculations come before the two loops, because these print m_Q.
    RechneMaterialFlaechen();
    RechneMaterialQ();
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i) {
        const CMATERIAL& m = *g_ProjectMaterials.GetAt(i);
        // Number 0 and the two system materials, known by their names, get no line.
        if (m.m_Nummer == 0 || m.m_Name == g_strAdiabat || m.m_Name == g_strND) continue;
        std::string line = platform::padColumn(m.m_Name + ";", 32);
        const double wert = m.m_Waermetransport.m_Wert;
        // Type 1 prints its value as L, type 2 as R together with the total heat flow; other types
        // print the bare number.
        switch (m.m_Waermetransport.m_Typ) {
        case 1: line += "L=" + platform::formatC("%-8.3f", wert); break;
        case 2: line += platform::formatC("R = %.3f ", wert) + platform::formatC(";Q(gesamt):%.3f W/m", m.m_Q); break;
        default: line += platform::formatC("%-8.3f", wert); break;
        }
        out.WriteLine(line);
    }
    out.WriteLine("");
    out.WriteSeparatorLine();
    out.WriteLine(g_ProjektInfo);
    out.Close();

    // The batch's summary file, while a batch keeps it open.
    if (!g_GesamtTxt.IsOpen()) return;
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i) {
        const CMATERIAL& m = *g_ProjectMaterials.GetAt(i);
        // Only type 2 materials with a positive heat flow enter the summary, so zero and negative
        // flows leave no line.
        if (m.m_Waermetransport.m_Typ == 2 && m.m_Q > 0)
            g_GesamtTxt.WriteLine(title + "; " + m.m_Name + "; " + platform::formatC("%-8.3f", m.m_Q));
    }
}

int CKelDoc::StapelSpeichern(const std::string& path, int mitText, int mitBildern)
{
    tarnix::files::ShowWholeProjectForSaving(*this);
    ProjektSpeichern(path);
    if (mitText) {
        const std::string own = GetPathName();
        // SaveInfoTxt takes its file name and title from the document's path, so the batch target
        // stands in for that one call and the document's own path is put back afterwards.
        SetPathName(path);
        SaveInfoTxt();
        SetPathName(own);
    }
    if (mitBildern)
        if (CKelView* view = GetView()) view->SaveResultPictures(m_DivBMP, path);
    return 1;
}
