// Manual labels of the drawing and the label array the document owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "thermal/model/WinTypes.h"

// One label as an open record: its fields are public and can be changed directly through the
// pointer from CTextArray::GetAt, with no check or notification here.
class CTEXT {
public:
    // The font is given by its height alone (weight 400, face "Times New Roman").
    CTEXT(int spalte, int zeile, int posX, int posY, int transparent, int verbindungslinie, std::string text,
          int farbe, int fontHoehe, int temperaturAnzeigen, int nameAnzeigen, double temperatur,
          std::string name);
    // Virtual so that a derived label is destroyed correctly through the array's
    // unique_ptr<CTEXT>.
    virtual ~CTEXT() = default;

    // Replaces the whole font description, so a caller changing one property must pass the present
    // values of the others.
    void SetFont(int height, int width, const char* faceName, int escapement, int orientation, int weight,
                 uint8_t italic, uint8_t underline, uint8_t strikeOut, uint8_t charSet, uint8_t outPrecision,
                 uint8_t clipPrecision, uint8_t quality, uint8_t pitchAndFamily);

    int m_Spalte = 0;
    int m_Zeile = 0;
    int m_PosX = 0;
    int m_PosY = 0;
    int m_Transparent = 0;
    int m_Verbindungslinie = 0;
    std::string m_Text;
    int m_Farbe = 0;
    LOGFONT m_LogFont;
    int m_TemperaturAnzeigen = 0;
    int m_NameAnzeigen = 0;
    double m_Temperatur = 0.0;
    std::string m_Name;
};

// The labels in order of creation; owns them. A bad index raises CInvalidArgException.
class CTextArray {
public:
    // Returned as a signed int so that index checks can compare it with a negative i without
    // unsigned conversion.
    int GetSize() const { return static_cast<int>(m_Texte.size()); }
    // Label i; a bad index raises.
    CTEXT* GetAt(int i) const;

    // The new label gets the former GetSize() as its index. The font is copied and may be null,
    // which leaves the default font with height 0.
    void AddText(int spalte, int zeile, int posX, int posY, int transparent, int verbindungslinie,
                 const std::string& text, int farbe, const LOGFONT* font, int temperaturAnzeigen,
                 int nameAnzeigen, double temperatur, const std::string& name);
    // Puts a newly built label at position i; the other labels keep their indices. Font handling
    // is the same as in AddText.
    void ReplaceText(int i, int spalte, int zeile, int posX, int posY, int transparent, int verbindungslinie,
                     const std::string& text, int farbe, const LOGFONT* font, int temperaturAnzeigen,
                     int nameAnzeigen, double temperatur, const std::string& name);
    void DeleteText(int i);
    void DeleteAllTexte() { m_Texte.clear(); }

    // This getter and those below read through GetAt, so they share its index check.
    int GetTextSpalte(int i) const { return GetAt(i)->m_Spalte; }
    int GetTextZeile(int i) const { return GetAt(i)->m_Zeile; }
    int GetTextPosX(int i) const { return GetAt(i)->m_PosX; }
    int GetTextPosY(int i) const { return GetAt(i)->m_PosY; }
    int GetTextTransparent(int i) const { return GetAt(i)->m_Transparent; }
    int GetTextVerbindungslinie(int i) const { return GetAt(i)->m_Verbindungslinie; }
    int GetTextFarbe(int i) const { return GetAt(i)->m_Farbe; }
    // Points into the label itself: writing through it changes the label's font, although the
    // method is const. It must not be used after the label is replaced or deleted.
    LOGFONT* GetTextFont(int i) const { return &GetAt(i)->m_LogFont; }
    int GetTextTemperaturAnzeigen(int i) const { return GetAt(i)->m_TemperaturAnzeigen; }
    int GetTextNameAnzeigen(int i) const { return GetAt(i)->m_NameAnzeigen; }
    double GetTextTemperatur(int i) const { return GetAt(i)->m_Temperatur; }
    // Returned by value, so the string outlives a later change or deletion of the label.
    std::string GetTextString(int i) const { return GetAt(i)->m_Text; }
    std::string GetTextName(int i) const { return GetAt(i)->m_Name; }

private:
    // Holding pointers keeps label addresses stable when the vector grows or shifts. It also makes
    // the array movable but not copyable.
    std::vector<std::unique_ptr<CTEXT>> m_Texte;
};
