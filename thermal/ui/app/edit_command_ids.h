// Command numbers of the editing commands (menu "&Bearbeiten", the accelerators, the import and
// export submenus and the tools menu).
#pragma once

namespace cmd {
// fill and assign
constexpr int ZellenFuellen = 32784;
// Names here share the namespace cmd with the evaluation commands in evaluation_commands.h, which
// reopens it. A name used in both headers breaks a source file that includes the two, so check
// both before adding a constant.
constexpr int FlaecheFuellen = 32772;
constexpr int CadLinienFuellen = 32861;
constexpr int AutoFuellen = 32984;
constexpr int MaterialZuordnen = 32946;
constexpr int Autosplitten = 32965;
// grid
constexpr int Zeilenhoehe = 32823;
constexpr int Spaltenbreite = 32824;
// The two area numbers run the other way round from the single ones: row height is 32823 and
// column width 32824, but for an area the row has 33066 and the column 33064. One pair cannot be
// computed from the other by an offset.
constexpr int BereichZeilenhoehe = 33066;
constexpr int BereichSpaltenbreite = 33064;
constexpr int ZeileEinfuegen = 32829;
constexpr int SpalteEinfuegen = 32830;
constexpr int ZeileLoeschen = 32825;
constexpr int SpalteLoeschen = 32826;
constexpr int ZeileSplitten = 32844;
constexpr int SpalteSplitten = 32845;
constexpr int ZeileVereinigen = 32891;
constexpr int SpalteVereinigen = 32892;
constexpr int GitterBereinigen = 32895;
constexpr int Minimalgitter = 32822;
constexpr int Drehen90 = 32867;
constexpr int Drehen180 = 32868;
constexpr int Drehen270 = 32869;
constexpr int SpiegelnHorizontal = 32865;
constexpr int SpiegelnVertikal = 32866;
constexpr int SelektionLoeschen = 32778;
constexpr int Kopieren = 33130;
constexpr int Einfuegen = 33131;
constexpr int Verschieben = 33035;
constexpr int Rueckgaengig = 32884;
constexpr int GitterDefinieren = 32874;
constexpr int Raster = 32862;
constexpr int BeschriftungBearbeiten = 32883;
constexpr int Sprache = 32983;
constexpr int Rechenparameter = 32817;
constexpr int StartCheck = 33105;
constexpr int Wandassistent = 32977;
// import, export and tools
constexpr int DxfLaden = 32942;
constexpr int DxfExport = 32855;
constexpr int ObjektEinfuegen = 32877;
constexpr int AusschnittSpeichern = 32854;
constexpr int IsoImport = 32970;
constexpr int IsoExport = 32971;
constexpr int W2dImport = 33009;
constexpr int W2dExport = 33010;
// The ISO batch number follows its import and export (32970, 32971, 32972), while the W2D batch
// number lies far from 33009 and 33010.
constexpr int StapelIso = 32972;
constexpr int StapelW2d = 33096;
constexpr int MaterialienExport = 33032;
constexpr int MaterialienImport = 33033;
} // namespace cmd
