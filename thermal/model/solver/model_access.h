#pragma once
// The few things the solver needs from the document, the material table, the options and the host
// services, in one place.

#include <string>
#include <vector>

#include "thermal/model/solver/model_includes.h"

namespace solver {

// The record at index i of the project table, null for a bad index.
const CMATERIAL* ProjectMaterial(int index);

// Number → index in the project table for one set-up (the first entry of a number, as
// FindMaterialNummer finds it); built once so the per-cell lookups cost nothing.
class MaterialLookup {
public:
    void Build();
    int Index(int number) const {
        const int k = number + 1;
        return (k >= 0 && k < static_cast<int>(m_index.size())) ? m_index[k] : -1;
    }
    const CMATERIAL* Material(int number) const {
        const int i = Index(number);
        return i >= 0 ? m_records[i] : nullptr;
    }

private:
    std::vector<int> m_index;
    std::vector<const CMATERIAL*> m_records;
};

// String n of the string table, translated. Many are printf formats: a translation that does not
// hold the German text's conversions is not taken (see TranslateFormat).
std::string Text(int id);
// A literal text, translated the same way.
std::string TextOf(const std::string& german);
// Message boxes and other host services.
void MessageOk(const std::string& text);
void MessageWarning(const std::string& text);
bool MessageOkCancel(const std::string& text);
void Beep();
// Dispatches pending window messages (between the steps of a synchronous run).
void PumpOneMessage();
void UpdateAllViews(CKelDoc* doc, int hint);

} // namespace solver
