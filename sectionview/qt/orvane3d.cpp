// The entry points of orvane3d, forwarding to the host form of each view.
#include "sectionview/qt/orvane3d.h"

#include "sectionview/qt/form_main.h"
#include "sectionview/qt/view_dialogs.h"

// Passes each host call on to the form behind the view handle, checking for null wherever a view
// is used. EmbedOrvane3D creates that form, and the handle is good until DestroyEmbeddedOrvane or
// the Qt parent deletes it.
void InitializeOrvane(QWidget* applicationWindow) {
    orvane::setApplicationWindow(applicationWindow);
}

TFormMain* EmbedOrvane3D(QWidget* parent, const char* drawingName, int language) {
    auto* form = new TFormMain(drawingName, nullptr, 0, false, 0, std::string(), language, nullptr);
    if (parent != nullptr) {
        form->setParent(parent); // a child has no border
        // Set after setParent, since a child's geometry counts from its parent's corner.
        form->setGeometry(parent->rect());
    }
    form->show();
    return form;
}

void LoadModel(TFormMain* view, const std::vector<RSP_MATERIAL>* materials, const uint8_t* image,
               uint32_t imageSize, int16_t mitre, uint8_t reserved) {
    if (materials == nullptr) return;
    MATERIALDATEN table;
    table.Assign(*materials);
    if (view == nullptr) return;
    // The materials go in first, so the rebuild runs with the new table in place.
    view->ReplaceMaterials(table);
    // Compared as a full 16-bit value: 256 has a zero low byte and still selects the mitre.
    view->RebuildModel(image, imageSize, mitre != 0, reserved);
}

void ZoomAll(TFormMain* view) {
    if (view != nullptr) view->ViewAll();
}

void ZoomIn(TFormMain* view) {
    if (view != nullptr) view->ZoomCloser(true);
}

void ZoomOut(TFormMain* view) {
    if (view != nullptr) view->ZoomCloser(false);
}

void SetRotMode(TFormMain* view, bool on) {
    if (view != nullptr) view->SetTimerEnabled(on);
}

bool GetRotMode(TFormMain* view) {
    return view != nullptr && view->TimerEnabled();
}

void SaveImage(TFormMain* view) {
    if (view != nullptr) view->mnuAlsImageSpeichernClick();
}

void PrintImage(TFormMain* view) {
    if (view != nullptr) view->PrintPicture();
}

void DestroyEmbeddedOrvane(TFormMain* view) {
    // Deleting a null pointer does nothing, so no check is needed.
    delete view;
}
