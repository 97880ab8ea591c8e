/*
 * Builds drawing labels and keeps them in an array addressed by index. AddText and ReplaceText
 * both go through MakeText, which constructs a label and then copies a supplied font into it field
 * by field. Index arguments are checked before the vector is touched, and a bad one goes to
 * ThrowInvalidArg. The array owns its labels, so the pointers it hands out end with the label they
 * point to.
 */
#include "thermal/model/Text.h"

#include "thermal/model/ModelErrors.h"
#include "thermal/model/Options.h"

CTEXT::CTEXT(int spalte, int zeile, int posX, int posY, int transparent, int verbindungslinie,
             std::string text, int farbe, int fontHoehe, int temperaturAnzeigen, int nameAnzeigen,
             double temperatur, std::string name)
    : m_Spalte(spalte), m_Zeile(zeile), m_PosX(posX), m_PosY(posY), m_Transparent(transparent),
      m_Verbindungslinie(verbindungslinie), m_Text(std::move(text)), m_Farbe(farbe),
      m_LogFont(DefaultLogFont("Times New Roman")), m_TemperaturAnzeigen(temperaturAnzeigen),
      m_NameAnzeigen(nameAnzeigen), m_Temperatur(temperatur), m_Name(std::move(name)) {
    // The other font fields keep what DefaultLogFont set; SetFont can replace them later.
    m_LogFont.lfHeight = fontHoehe;
}

void CTEXT::SetFont(int height, int width, const char* faceName, int escapement, int orientation, int weight,
                    uint8_t italic, uint8_t underline, uint8_t strikeOut, uint8_t charSet,
                    uint8_t outPrecision, uint8_t clipPrecision, uint8_t quality, uint8_t pitchAndFamily) {
    m_LogFont.lfHeight = height;
    m_LogFont.lfWidth = width;
    m_LogFont.lfEscapement = escapement;
    m_LogFont.lfOrientation = orientation;
    m_LogFont.lfWeight = weight;
    m_LogFont.lfItalic = italic;
    m_LogFont.lfUnderline = underline;
    m_LogFont.lfStrikeOut = strikeOut;
    m_LogFont.lfCharSet = charSet;
    m_LogFont.lfOutPrecision = outPrecision;
    m_LogFont.lfClipPrecision = clipPrecision;
    m_LogFont.lfQuality = quality;
    m_LogFont.lfPitchAndFamily = pitchAndFamily;
    // The face goes through SetFaceName because the field holds 31 bytes plus NUL and a longer
    // name has to be cut.
    SetFaceName(m_LogFont, faceName);
}

// The returned pointer stays owned by the array. Adding labels leaves it valid, but replacing or
// deleting this label, or clearing the array, makes it dangle.
CTEXT* CTextArray::GetAt(int i) const {
    if (i < 0 || i >= GetSize()) ThrowInvalidArg("CTextArray::GetAt");
    return m_Texte[static_cast<size_t>(i)].get();
}

namespace {
std::unique_ptr<CTEXT> MakeText(int spalte, int zeile, int posX, int posY, int transparent,
                                int verbindungslinie, const std::string& text, int farbe, const LOGFONT* font,
                                int temperaturAnzeigen, int nameAnzeigen, double temperatur,
                                const std::string& name) {
    // Height 0 is only a starting value: with a null font the label keeps the default face at
    // height 0, otherwise SetFont below overwrites it.
    auto t = std::make_unique<CTEXT>(spalte, zeile, posX, posY, transparent, verbindungslinie, text, farbe, 0,
                                     temperaturAnzeigen, nameAnzeigen, temperatur, name);
    if (font) {
        // A LOGFONT face may fill all 32 bytes without a NUL, while SetFont takes a C string. The
        // local copy forces a terminator, so 32 used bytes become 31 plus NUL and the caller's
        // font stays unchanged.
        char face[kLfFaceSize];
        std::copy(std::begin(font->lfFaceName), std::end(font->lfFaceName), face);
        face[kLfFaceSize - 1] = '\0';
        t->SetFont(font->lfHeight, font->lfWidth, face, font->lfEscapement, font->lfOrientation,
                   font->lfWeight, font->lfItalic, font->lfUnderline, font->lfStrikeOut, font->lfCharSet,
                   font->lfOutPrecision, font->lfClipPrecision, font->lfQuality, font->lfPitchAndFamily);
    }
    return t;
}
} // namespace

void CTextArray::AddText(int spalte, int zeile, int posX, int posY, int transparent, int verbindungslinie,
                         const std::string& text, int farbe, const LOGFONT* font, int temperaturAnzeigen,
                         int nameAnzeigen, double temperatur, const std::string& name) {
    m_Texte.push_back(MakeText(spalte, zeile, posX, posY, transparent, verbindungslinie, text, farbe, font,
                               temperaturAnzeigen, nameAnzeigen, temperatur, name));
}

void CTextArray::ReplaceText(int i, int spalte, int zeile, int posX, int posY, int transparent,
                             int verbindungslinie, const std::string& text, int farbe, const LOGFONT* font,
                             int temperaturAnzeigen, int nameAnzeigen, double temperatur,
                             const std::string& name) {
    if (i < 0 || i >= GetSize()) ThrowInvalidArg("ReplaceText");
    // The new label is complete before the assignment destroys the old one. Text, name and font
    // may therefore come from the label being replaced, and an exception while building leaves the
    // old label in place.
    m_Texte[static_cast<size_t>(i)] =
        MakeText(spalte, zeile, posX, posY, transparent, verbindungslinie, text, farbe, font,
                 temperaturAnzeigen, nameAnzeigen, temperatur, name);
}

void CTextArray::DeleteText(int i) {
    if (i < 0 || i >= GetSize()) ThrowInvalidArg("DeleteText");
    // Later labels move down by one: after deleting index 1 of four, the former 2 and 3 are 1 and
    // 2. Indices held elsewhere must be adjusted.
    m_Texte.erase(m_Texte.begin() + i);
}
