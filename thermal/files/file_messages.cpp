/*
 * Translates the text of a message and hands it to the host's message box, either as a notice with
 * one icon or as a question whose answer comes back as a bool.
 */
#include "thermal/files/file_messages.h"

#include "thermal/model/Localisation.h"

#include "platform/host_services.h"

namespace tarnix::files {

namespace {

platform::MessageIcon toPlatform(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::none: return platform::MessageIcon::None;
    case MessageIcon::information: return platform::MessageIcon::Information;
    case MessageIcon::question: return platform::MessageIcon::Question;
    case MessageIcon::error: return platform::MessageIcon::Error;
    // Both values share the host's single warning icon.
    case MessageIcon::warning:
    case MessageIcon::exclamation: return platform::MessageIcon::Warning;
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return platform::MessageIcon::None;
}

} // namespace

void ShowFileMessage(const std::string& text, MessageIcon icon)
{
    platform::hostServices().messageBox(TranslateCompound(text), "tarnix2", platform::MessageButtons::Ok,
                                        toPlatform(icon));
}

bool AskOkCancel(const std::string& text)
{
    // Any answer except Ok counts as a refusal, so a caller goes on only after a clear yes.
    return platform::hostServices().messageBox(TranslateCompound(text), "tarnix2", platform::MessageButtons::OkCancel,
                                               platform::MessageIcon::Question) == platform::MessageAnswer::Ok;
}

} // namespace tarnix::files
