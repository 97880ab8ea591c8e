// Start of solvanq: the single-instance guard, its message box and the shell's host services.
//
// The guard is the named lock "FenoluxMutex" (platform::InstanceLock, a flock on a file in the
// user's runtime folder): taking it is one atomic step, it is held until the process ends and
// the kernel drops it with the process, so a crashed copy never blocks the next start.
//
// Message boxes: on a display they are Qt message boxes; on the offscreen platform, where no
// one can answer, each message is written to the standard error stream and the default button
// is taken, as in every unattended run of the suite.
#pragma once

#include "platform/host_services.h"

#include <string>

class QWidget;

// True when another copy of the shell runs (the user has then been told, messages 4 and 5 of
// the language file "Mainframe"); false when this process now holds the guard.
bool EnsureSingleInstance();

// A message box with an owner window or none; works before the program's application object
// exists. The answer as the Windows box gives it.
platform::MessageAnswer LocalizedMessageBox(QWidget* owner, const std::string& text,
                                            const std::string& caption, platform::MessageButtons buttons,
                                            platform::MessageIcon icon);

// The host services the shell installs (Qt boxes, or the log on the offscreen platform).
platform::HostServices& ShellHostServices();
