// The readable text export of the material database: per group a group line, per material a tab
// and its name, then its description lines.
#pragma once

#include <string>
#include <vector>

class CMATERIAL;

// Appends the four description pieces of material i of g_DatabaseMaterials to out (UTF-8, "\n"
// line ends; the texts pass through the localisation).
void WriteMaterialDescription(std::string& out, int i);

namespace materials {

// The description of one material, as WriteMaterialDescription writes it.
std::string MaterialDescription(const CMATERIAL& m);

// The whole export for the groups in the given order (UTF-8, "\n" line ends).
std::string MaterialTextExport(const std::vector<std::string>& groups);

// The file form of a text: CR LF line ends and Windows-1252 bytes.
std::string ToWindowsText(const std::string& utf8);

} // namespace materials
