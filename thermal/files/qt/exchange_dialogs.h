// The Qt windows of the exchange dialogs: the layer choice of the DXF import (dialog 155), the
// open and save file dialogs of the DXF exchange, and the project file dialog with the preview of
// the picture saved beside a project (template 273). Each window exchanges the members of its
// logic class; ExchangeDialogRunner shows them for the document's DoModal calls.
#pragma once

#include "thermal/files/bitmap_dib.h"
#include "thermal/files/dxf_exchange.h"
#include "thermal/model/WindowServices.h"

#include <QDialog>
#include <QFileDialog>
#include <QImage>

class QLabel;
class QListWidget;

namespace files_qt {

// "text|pattern|text|pattern||" as Qt name filters ("text (pattern)").
QStringList NameFilters(const std::string& filter);

// The picture as Qt draws it.
QImage ToImage(const CPixelBitmap& bitmap);

// Dialog 155 "Auswahl LAYER": a list with several entries selectable, in the document's order, and
// the default button OK. There is no cancel button; Esc and the close box cancel.
class LayerDialog : public QDialog {
public:
    explicit LayerDialog(CLAYER& logic, QWidget* parent = nullptr);
    void accept() override;
    QListWidget* m_pListe;

private:
    CLAYER& m_Logic;
};

// The platform's file dialog for a CFileChooser (not the desktop's own, so that it can be tested
// and so that the preview of the project file dialog has a place).
class FileChooserDialog : public QFileDialog {
public:
    explicit FileChooserDialog(CFileChooser& logic, QWidget* parent = nullptr);
    void accept() override;

protected:
    CFileChooser& m_Logic;
};

// The project file dialog with the preview area at the right, white, where the picture beside the
// selected project is drawn, reduced to at most 180 pixels on its larger side.
class BmpFileDialog : public FileChooserDialog {
public:
    explicit BmpFileDialog(CBmpFileDialog& logic, QWidget* parent = nullptr);
    // The selection changed to the file (name or path).
    void OnFileNameChange(const QString& datei);
    QLabel* m_pVorschau;

private:
    CBmpFileDialog& m_Bmp;
};

// Shows the exchange dialogs modally; every other dialog goes to the fallback runner.
class ExchangeDialogRunner : public IDialogRunner {
public:
    explicit ExchangeDialogRunner(IDialogRunner* fallback, QWidget* parent = nullptr)
        : m_Fallback(fallback), m_Parent(parent) {}
    int Run(CModelDialog& dialog) override;

private:
    IDialogRunner* m_Fallback;
    QWidget* m_Parent;
};

} // namespace files_qt
