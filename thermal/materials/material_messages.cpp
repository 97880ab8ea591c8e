/*
 * Passes texts to the localisation, and message boxes and the beep to the host services,
 * translating this module's icon values on the way.
 */
#include "thermal/materials/material_messages.h"

#include "thermal/model/Localisation.h"

#include "platform/host_services.h"

namespace materials {

namespace {

// Stop maps to the host's Error icon. None, like a value outside the enum, leaves the switch and
// ends at the host's None.
platform::MessageIcon hostIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return platform::MessageIcon::Information;
    case MessageIcon::Warning: return platform::MessageIcon::Warning;
    case MessageIcon::Stop: return platform::MessageIcon::Error;
    case MessageIcon::None: break;
    }
    return platform::MessageIcon::None;
}

} // namespace

std::string Localised(const std::string& text) { return TranslateCompound(text); }

void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon)
{
    platform::hostServices().messageBox(text, caption, platform::MessageButtons::Ok, hostIcon(icon));
}

bool AskYesNo(const std::string& text, const std::string& caption, MessageIcon icon)
{
    // The call blocks the decision on one value: an answer other than Yes gives false.
    return platform::hostServices().messageBox(text, caption, platform::MessageButtons::YesNo, hostIcon(icon)) ==
           platform::MessageAnswer::Yes;
}

void Beep() { platform::hostServices().beep(platform::MessageIcon::None); }

} // namespace materials
