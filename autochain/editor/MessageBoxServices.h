// Host services of the interactive editor: messages in a message box over the active window.
#pragma once

#include "platform/host_services.h"

class MessageBoxServices : public platform::HeadlessHostServices {
public:
    using platform::HeadlessHostServices::messageBox;
    platform::MessageAnswer messageBox(const platform::MessageRequest& request) override;
};
