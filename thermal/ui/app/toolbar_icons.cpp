// Which picture each tool-bar button shows.
#include "thermal/ui/app/toolbar_icons.h"

#include <QApplication>
#include <QStyle>

#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/edit_command_ids.h"
#include "thermal/ui/app/evaluation_commands.h"

namespace {

// Maps a command number to its button picture through one constant table that ToolbarIcon()
// searches from the top. A row names either a standard pixmap of the current Qt style or a picture
// built in as a resource, and the resource wins when both are given.
struct Picture {
    int command;
    QStyle::StandardPixmap standard; // used when file is null
    const char* file;                // a picture of icons/
};

// Filler for rows that name a file. It never reaches standardIcon(), because ToolbarIcon() tests
// the file first.
constexpr QStyle::StandardPixmap kOwn = QStyle::SP_CustomBase;

// The order of rows is free, but the first row of a command wins. A row with a null file needs a
// real standard pixmap. A new tool-bar button needs a row here, or it gets a null icon.
const Picture kPictures[] = {
    {cmd::FileNew, QStyle::SP_FileIcon, nullptr},
    {cmd::FileOpen, QStyle::SP_DialogOpenButton, nullptr},
    {cmd::FileSave, QStyle::SP_DialogSaveButton, nullptr},
    {cmd::Rueckgaengig, QStyle::SP_ArrowBack, nullptr},
    {cmd::ZellInfo, QStyle::SP_MessageBoxInformation, nullptr},
    {cmd::StartZufall, QStyle::SP_MediaPlay, nullptr},
    {cmd::Zwischenablage, kOwn, "clipboard"},
    {cmd::WertebereichIsothermen, kOwn, "isotherm_range"},
    {cmd::Uf10077, kOwn, "uf"},
    {cmd::Psi10077, kOwn, "psi"},
    {cmd::UfAutomatisch, kOwn, "uf_auto"},
    {cmd::PsiAutomatisch, kOwn, "psi_auto"},
    {cmd::UWert, kOwn, "u_value"},
    {cmd::Temperaturverlauf, kOwn, "temperature_profile"},
    {cmd::Partialdruckverlauf, kOwn, "pressure_profile"},
    {cmd::MinMaxOFT, kOwn, "surface_minmax"},
    {cmd::FRsi, kOwn, "frsi"},
    {cmd::Drehen90, kOwn, "rotate_90"},
    {cmd::SpiegelnVertikal, kOwn, "mirror_vertical"},
    {cmd::SpiegelnHorizontal, kOwn, "mirror_horizontal"},
    {cmd::MaterialZuordnen, kOwn, "assign_material"},
    {cmd::Umrandung, kOwn, "outline"},
    {cmd::CadLinien, kOwn, "cad_lines"},
    {cmd::Beschriftung, kOwn, "labels"},
    {cmd::Materialfelder, kOwn, "material_fields"},
    {cmd::Temperaturfelder, kOwn, "temperature_fields"},
    {cmd::Waermestromfelder, kOwn, "heat_flow_fields"},
    {cmd::Isothermen, kOwn, "isotherms"},
    {cmd::Feuchtefelder, kOwn, "humidity_fields"},
    {cmd::Dampfstromfelder, kOwn, "vapour_flow_fields"},
    {cmd::Tauwasser, kOwn, "condensate"},
    {cmd::Isobaren, kOwn, "isobars"},
    {cmd::OhneFelder, kOwn, "no_fields"},
    {cmd::Hintergrundbild, kOwn, "background_picture"},
    {cmd::Materialdatenbank, kOwn, "material_database"},
    {cmd::ZellenFuellen, kOwn, "fill_cells"},
    {cmd::FlaecheFuellen, kOwn, "fill_area"},
    {cmd::CadLinienFuellen, kOwn, "fill_cad_area"},
    {cmd::ZoomIn, kOwn, "zoom_in"},
    {cmd::ZoomOut, kOwn, "zoom_out"},
    {cmd::Vollbild, kOwn, "whole_project"},
    {cmd::Verschieben, kOwn, "move_view"},
};

} // namespace

QIcon ToolbarIcon(int command) {
    for (const Picture& p : kPictures) {
        if (p.command != command) continue;
        // "zoom_in" becomes ":/toolbar/zoom_in.png". QIcon loads the file on demand, so a misspelt
        // name is not reported here.
        if (p.file) return QIcon(QStringLiteral(":/toolbar/") + QString::fromLatin1(p.file) + QStringLiteral(".png"));
        // Needs a running QApplication; the picture depends on the style in use.
        return QApplication::style()->standardIcon(p.standard);
    }
    return QIcon();
}
