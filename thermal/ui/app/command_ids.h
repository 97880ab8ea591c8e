// Command numbers of the thermal program's menus, tool bars and keys.
#pragma once

namespace cmd {
// framework commands
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int PrintSetup = 57606;
constexpr int Print = 57607;
constexpr int PrintDirect = 57608; // print without a dialog, on the program's printer
constexpr int PrintPreview = 57609;
constexpr int RecentFile1 = 57616;
constexpr int AppAbout = 57664;
constexpr int AppExit = 57665;
// application
constexpr int Notizblock = 32876;
// the validation examples (33116 … 33122, numbers 1 … 7) and the DXF converter
constexpr int Beispiel1 = 33116;
constexpr int Beispiel7 = 33122;
constexpr int DxfKonverter = 32985;
// the batch calculation
constexpr int StapelRechnung = 32945;
constexpr int Informationen = 32893;
// bars
constexpr int Standardleiste = 32960;
constexpr int Werkzeugleiste = 59392;
constexpr int Infoleiste = 32940;
constexpr int ApplyBarVisibility = 32961;
// view frame
constexpr int Vollbild = 32828;
constexpr int ZoomIn = 32775;
constexpr int ZoomOut = 32779;
constexpr int Massstabsfaktor = 32846;
constexpr int NeuZeichnen = 32848;
constexpr int SelektionAufheben = 33123;
constexpr int ZeileOben = 33124;
constexpr int SpalteLinks = 33125;
constexpr int ZeileUnten = 33126;
constexpr int SpalteRechts = 33127;
constexpr int Autosave = 32947;
constexpr int BmpBak = 32949;
constexpr int Zufallsbereich = 32953;
constexpr int Zwischenablage = 32907;
// calculation
constexpr int Start = 32810;
constexpr int StartZufall = 32951;
constexpr int StartZuruecksetzen = 33045;
constexpr int ProjektZuruecksetzen = 32819;
constexpr int ProjektZuruecksetzenZufall = 32954;
// field kinds
constexpr int Materialfelder = 32786;
constexpr int Temperaturfelder = 32782;
constexpr int Waermestromfelder = 32870;
constexpr int Partialdruckfelder = 32987;
constexpr int Feuchtefelder = 33016;
constexpr int Dampfstromfelder = 32991;
constexpr int Tauwasser = 32992;
constexpr int OhneFelder = 32832;
// toggles
constexpr int Umrandung = 32795;
constexpr int CadLinien = 32807;
constexpr int GitterVoll = 32773;
constexpr int Skala = 32872;
constexpr int Materialnamen = 32774;
constexpr int Materialnummern = 32836;
constexpr int TemperaturZellen = 32805;
constexpr int PartialdruckZellen = 32999;
constexpr int FeuchteZellen = 33017;
constexpr int TemperaturIsothermen = 32804;
constexpr int PartialdruckIsobaren = 33001;
constexpr int IsolinienBeschriftung = 33015;
constexpr int AbstandGitter = 32776;
constexpr int Beschriftung = 32886;
constexpr int Waermestromlinien = 32963;
constexpr int Farben = 32890;
constexpr int Schraffur = 32889;
constexpr int SicherheitsabfrageFuellen = 32882;
constexpr int Protokoll = 32827;
constexpr int FeuchteRechnen = 33023;
constexpr int Algorithmus10077 = 33050;
constexpr int Algorithmus2004 = 33051;
constexpr int MinMaxOFT = 32902;
// line families and the rest of the display family
constexpr int Isothermen = 32796;
constexpr int Isobaren = 32988;
constexpr int Feuchteisolinien = 33014;
constexpr int Standard = 32831;
constexpr int Hintergrundbild = 32980;
constexpr int BildWechseln = 32982;
constexpr int ZellInfo = 32769;
constexpr int FocusMaterial = 32842;
// materials, colours, print options, pens and fonts
constexpr int Materialdatenbank = 32768;
constexpr int FarbenAendern = 32809;
constexpr int FarbenSchraffurAusdruck = 32897;
constexpr int Druckoptionen = 32880;
constexpr int LinienbreiteIsothermen = 32878;
constexpr int LinienbreiteIsobaren = 33008;
constexpr int SchriftartAusdruck = 32943;
constexpr int SchriftartBeschriftung = 33011;
// value ranges
constexpr int WertebereichTemperatur = 32815;
constexpr int WertebereichWaermestrom = 32871;
constexpr int WertebereichIsothermen = 32803;
constexpr int WertebereichPartialdruck = 33004;
constexpr int WertebereichDampfstrom = 33007;
constexpr int WertebereichIsobaren = 33003;
constexpr int WertebereichFeuchteisolinien = 33013;
constexpr int WertebereichFeuchte = 33018;
// the global options (option.ini) from and into the project
constexpr int ProjektGlobaleOptionen = 33099;
constexpr int GlobaleOptionenProjekt = 33100;
// pictures
constexpr int AusschnittAlsBmp = 33062;
constexpr int SkalaAlsBmp = 33091;
} // namespace cmd
