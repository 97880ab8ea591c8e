// Small services of the editing and exchange functions: the status window of long file
// operations and the reading of numbers written with a decimal comma.
#pragma once

#include <string>
#include <vector>

// Handle of a status window; the texts 1 to 7 are never handles.
using StatusFensterHandle = int;

// The window subsystem shows the status windows; without it the headless host below keeps them.
class IStatusFensterHost {
public:
    virtual ~IStatusFensterHost() = default;
    // Creates a popup window of the class "STATIC" with the text and style at the screen position.
    virtual StatusFensterHandle Create(const std::string& text, unsigned style, int x, int y, int breite,
                                       int hoehe) = 0;
    // Shows the window without activating it and paints it at once.
    virtual void Show(StatusFensterHandle fenster) = 0;
    virtual void Destroy(StatusFensterHandle fenster) = 0;
};

// Keeps the windows as records (tests, unattended runs).
class CHeadlessStatusFensterHost : public IStatusFensterHost {
public:
    struct Fenster {
        StatusFensterHandle handle;
        std::string text;
        unsigned style;
        int x, y, breite, hoehe;
        int gezeigt = 0;
        bool offen = true;
    };
    StatusFensterHandle Create(const std::string& text, unsigned style, int x, int y, int breite,
                               int hoehe) override;
    void Show(StatusFensterHandle fenster) override;
    void Destroy(StatusFensterHandle fenster) override;
    // The window of a handle, or null.
    Fenster* Find(StatusFensterHandle fenster);

    std::vector<Fenster> m_Fenster;
};

// Installs the host (not owned); null restores the process's headless host.
void SetStatusFensterHost(IStatusFensterHost* host);
IStatusFensterHost& GetStatusFensterHost();

// WS_POPUP | WS_BORDER | WS_SYSMENU | SS_CENTER.
constexpr unsigned kStatusFensterStil = 0x80880001u;

// n = 1..7 makes a window with the text of that file operation on its second line ("Lese
// Projektdatei...", ..., "Lese einzufuegendes Objekt..."); any other n is taken as the handle of a
// window made before. Either way the window is shown and its handle returned; the caller
// destroys it.
StatusFensterHandle ShowStatusFenster(int n);

// The number of a text with "," read as ".", as atof reads it (0.0 without a number), rounded to
// two decimals.
double ParseDecimalComma(const std::string& text);
