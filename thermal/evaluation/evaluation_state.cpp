// The evaluation state shared with the view and the first steps of the evaluation commands.

#include "thermal/evaluation/evaluation_state.h"

#include <algorithm>

#include "platform/host_services.h"
#include "platform/numbers.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/WindowServices.h"

double g_LetzterUWert = 0.0;
int g_UfPsiDialogOffen = 0;
int g_UfPsiAutoOffen = 0;

namespace evaluation {

// Both outputs stay untouched when the result is false, so callers must test it before using them.
bool MarkierteZelle(CKelDoc& doc, int& spalte, int& zeile) {
    doc.ReduceMarkierungAufZelle();
    const int n = std::min(doc.m_SelSpalten.GetSize(), doc.m_SelZeilen.GetSize());
    if (n <= 0) return false;
    spalte = doc.m_SelSpalten.GetIndexAt(n - 1) + g_firstColumn;
    zeile = doc.m_SelZeilen.GetIndexAt(n - 1) + g_firstRow;
    return true;
}

void Meldung(const std::string& text, platform::MessageIcon icon) {
    platform::hostServices().messageBox(TranslateCompound(text), "tarnix2", platform::MessageButtons::Ok, icon);
}

// The name is appended without a separator, so the program path has to end in one.
std::string EvaluationPicturePath(const char* name) {
    return GetProgrammPfad() + name;
}

// Writes wert only on success; a failed read has already shown its message, so callers just
// return.
bool LeseZahl(const materials::DialogControls& controls, int id, double& wert) {
    std::string text = controls.Get(id).text;
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    // A field of blanks alone gives npos, on which substr would throw, so it becomes an empty text
    // instead.
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    const std::optional<double> v = platform::parseDouble(text);
    if (!v) {
        Meldung("Geben Sie eine Zahl ein.");
        return false;
    }
    wert = *v;
    return true;
}

// Reads into a local first, so a number outside the range leaves wert unchanged. Both limits are
// allowed values.
bool LeseZahl(const materials::DialogControls& controls, int id, double& wert, double min, double max) {
    double v = 0.0;
    if (!LeseZahl(controls, id, v)) return false;
    if (v < min || v > max) {
        Meldung(platform::formatC("Geben Sie eine Zahl zwischen %g und %g ein.", min, max));
        return false;
    }
    wert = v;
    return true;
}

// Run this before LeseZahl, which expects a decimal point: "0,13" becomes "0.13".
void KommaZuPunkt(materials::DialogControls& controls, std::initializer_list<int> ids) {
    for (int id : ids)
        for (char& c : controls[id].text)
            if (c == ',') c = '.';
}

} // namespace evaluation
