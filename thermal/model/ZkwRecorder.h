// What the grid editing tells the detail script editor while it records: definition lines of the
// width and height commands and the grid lines that come and go. The editor window implements
// the interface; until it exists, tests and unattended runs use the recording fake below.
#pragma once

#include <string>
#include <vector>

class IZkwRecorder {
public:
    virtual ~IZkwRecorder() = default;
    // Inserts a definition line ("B;...", "H;...") at the editor's selected line.
    virtual void AddDefLine(const std::string& zeile) = 0;
    // A grid line was inserted (einfuegen 1) or removed (0) at the grid index of the columns
    // (spalte 1) or rows (0): the editor renumbers its definition lines.
    virtual void RenumberDefLines(int index, int spalte, int einfuegen) = 0;
};

// 1 while the detail script editor is open and records; also called g_bZkwAufnahme by the grid
// editing code.
extern int g_bZkwEditorOffen;
// The editor that records, valid while g_bZkwEditorOffen is set; also called g_pEditorZKW.
extern IZkwRecorder* g_pZkwEditor;

// The recorder's events as the grid editing sends them.
class CZkwRecorderFake : public IZkwRecorder {
public:
    struct Renumber {
        int index, spalte, einfuegen;
        bool operator==(const Renumber&) const = default;
    };
    void AddDefLine(const std::string& zeile) override;
    void RenumberDefLines(int index, int spalte, int einfuegen) override {
        m_Renumbers.push_back({index, spalte, einfuegen});
    }

    std::vector<std::string> m_Zeilen;
    std::vector<Renumber> m_Renumbers;
    // AddDefLine raises once this is set (the editor's list cannot take the line).
    bool m_bFehler = false;
};

// The grid markers of the detail script engine (also called Czkw by the catalogue code).
class IZkwReiter {
public:
    virtual ~IZkwReiter() = default;
    // Every marker of the axis (spalte 1 columns, 0 rows) at or after the grid line index moves on.
    virtual void ShiftReiterArray(int index, int spalte) = 0;
};

// Sends to the recording editor, when one records.
void ZkwAddDefLine(const std::string& zeile);
void ZkwRenumberDefLines(int index, int spalte, int einfuegen);
