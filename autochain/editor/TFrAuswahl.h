// The window of TarnixAutoEditor: every layer and colour of a drawing gets a material,
// conductivity, emissivity and kind; the air points, temperatures, surface resistances and the
// surface-temperature points complete the assignment that the thermal program's unattended run
// reads. In automatic mode the stored assignment is taken unchanged and written without showing
// the window; only a failed check leaves the window open for the user.
#pragma once

#include "autochain/common/ChainFiles.h"

#include <QDialog>
#include <QStringList>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class ComboCellEditor;
class MaskCellEditor;

// The note under the air fields: the points are taken in the drawings the converter writes.
inline constexpr const char* kPointOriginNote =
    "Luft- und OFT-Punkte in mm, gemessen von der linken unteren Ecke des Zeichnungsrahmens "
    "(ohne eigenen Rahmen-Layer: 100 mm links und rechts neben dem Schnitt, unten auf seinem tiefsten Punkt).";

class TFrAuswahl : public QDialog {
    Q_OBJECT
public:
    enum class Outcome { Running, Written, Aborted };

    // args: the command-line arguments after the program name; programFolder ends with '/'.
    TFrAuswahl(QStringList args, std::string programFolder, QWidget* parent = nullptr);

    // Data model
    bool FAutoMode = false;
    std::string FDxfFile;
    std::string FDrawingIni;
    std::string FMaterialIni;
    std::string FAssignIni;
    std::string FLayersIni;
    int FLayerCount = 0;
    std::vector<std::string> FStoredKeys;
    std::string FFrameColor;
    std::vector<chain::TMaterial> FMaterials;

    // Controls
    QLineEdit* aussenx = nullptr;
    QLineEdit* ausseny = nullptr;
    QLineEdit* innenx = nullptr;
    QLineEdit* inneny = nullptr;
    QLineEdit* EaussenLuftTemp = nullptr;
    QLineEdit* EinnenLuftTemp = nullptr;
    QLineEdit* ERse = nullptr;
    QLineEdit* ERsi1 = nullptr;
    QLineEdit* ERsi2 = nullptr;
    QTabWidget* Tabs = nullptr;
    QTableWidget* Grid = nullptr;
    QTableWidget* SGoft = nullptr;
    QPushButton* btNachOben = nullptr;
    QPushButton* btNachUnten = nullptr;
    QPlainTextEdit* aktuellesDXF = nullptr;
    QLabel* Version = nullptr;
    // Says that air and surface points are millimetres from the drawing frame's lower left corner.
    QLabel* lKoordinaten = nullptr;
    QPushButton* BtOK = nullptr;
    QPushButton* BtAbbrechen = nullptr;
    QPushButton* BtAktualisieren = nullptr;
    ComboCellEditor* CMaterial = nullptr;
    ComboCellEditor* Typ = nullptr;
    MaskCellEditor* MaskEditCellEditor2 = nullptr;
    MaskCellEditor* MaskEditCellEditor1 = nullptr;

    // Event handlers
    void FormShow();
    void BtOKClick();
    void BtAbbrechenClick();
    void BtAktualisierenClick();
    void btNachObenClick();
    void btNachUntenClick();
    void GridClick();

    // Own operations
    void InitPaths();
    void ReadMaterials();
    void ReadStoredAssignment();
    void ReadLayerList();
    bool AllRowsFilled() const;
    bool WriteAssignment();
    void RenameFrameFiles();
    std::vector<std::string> ListFiles() const;
    void SwapRows(int from, int to);
    void UpdateMoveButtons();
    void SelectRow(int row);

    // Data exchange with the tables: the data rows (row 0 holds the captions).
    std::vector<chain::AssignmentRow> layerRows() const;
    void setLayerRows(const std::vector<chain::AssignmentRow>& rows);
    std::vector<chain::SurfacePoint> pointRows() const;

    Outcome outcome() const { return m_outcome; }
    // The last message shown (or logged), for the program and for tests.
    const std::string& lastMessage() const { return m_lastMessage; }
    // True when automatic mode found a fault and the window waits for the user.
    bool autoCheckFailed() const { return m_autoCheckFailed; }

signals:
    void ended();

private:
    void buildControls();
    void message(const std::string& text);
    bool checksPass();
    void end(Outcome outcome);

    QStringList m_args;
    std::string m_programFolder;
    bool m_layerListFound = false;
    std::vector<std::string> m_layerKeys;
    Outcome m_outcome = Outcome::Running;
    std::string m_lastMessage;
    bool m_autoCheckFailed = false;
};
