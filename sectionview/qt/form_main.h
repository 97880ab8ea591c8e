// TFormMain: the form behind every embedded 3D view. It owns the section model, its own copy of
// the host's material table and the OpenGL view; keeps the view's settings in the registry
// store; takes its texts from "Localization/orvane3d.lng" beside the host program; offers the
// right-button popup (auto-rotation, settings, save as picture); turns the model by timer; saves
// the frame as a JPEG file and prints it.
//
// The form makes its view once, at its first showing; showing it again keeps the view, its
// rendering context and the model.
#pragma once

#include "langupdate/multilang/mlwrapper.h"
#include "outside/qvgeom/qvbase.h"
#include "sectionview/model/SectionModel.h"
#include "sectionview/view/c3d_view.h"
#include "sectionview/view/view_settings.h"

#include <QWidget>

#include <cstdint>
#include <string>

class C3dViewWidget;
class QAction;
class QMenu;
class QTimer;

class TFormMain : public QWidget {
    Q_OBJECT
public:
    TFormMain(const char* drawingName, const uint8_t* image, uint32_t imageSize, bool mitre, uint8_t reserved,
              const std::string& title, int language, const MATERIALDATEN* materials);
    ~TFormMain() override;

    void RebuildModel(const uint8_t* image, uint32_t imageSize, bool mitre, uint8_t reserved);
    void PrintPicture();
    static void ShowPopupAt(void* form, int x, int y);
    static int OnViewMouse(void* form, int event, int button, int x, int y);

    // What the exports forward to.
    void ViewAll();
    void ZoomCloser(bool closer);
    void SetTimerEnabled(bool on);
    bool TimerEnabled() const;
    void ReplaceMaterials(const MATERIALDATEN& materials);

    // Handlers of the form's events and menu entries.
    void FormShow();
    void FormResize();
    void FormDestroy();
    void TimerRotationTimer();
    void mnuAutorotateClick();
    void mnuBackgroundClick();
    void mnuAlsImageSpeichernClick();
    void mnuAboutClick();

    // Seen by tests and the exports.
    const CModel& Model() const { return m_model; }
    C3dView& View() { return m_view; }
    C3dViewWidget* ViewWidget() const { return m_viewWidget; }
    const ViewSettings& Settings() const { return m_settings; }
    double RotationStep() const { return m_rotationStep; }

    QTimer* TimerRotation;
    QMenu* PopupMenuRechteMouse;
    QAction* mnuAutorotate;
    QAction* N1;
    QAction* mnuBackground;
    QAction* N4;
    QAction* mnuAlsImageSpeichern;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusView();

    ViewSettings m_settings;
    double m_rotationStep = 0.0;
    Stopwatch m_stopwatch;
    multilang::langfile m_langfile;
    CModel m_model;
    QV_C_String m_drawingName;
    const uint8_t* m_image;
    uint32_t m_imageSize;
    bool m_mitre;
    uint8_t m_reserved;
    std::string m_title;
    MATERIALDATEN m_materials;
    int m_language;
    C3dView m_view;
    C3dViewWidget* m_viewWidget = nullptr; // made at the first showing
    bool m_shown = false;
    bool m_modelLoaded = false; // RebuildModel ran (the creation image is then outdated)
};

// The language file of the view's forms: in the host program's folder.
std::string ViewLanguageFile();

// Height on the page of a picture printed across the page width (device pixels), with the
// device's resolutions across and down.
int PrintedPictureHeight(int pictureWidth, int pictureHeight, int pageWidth, int dpiX, int dpiY);
