// The copy window.
#include "shell/qt/copy_window.h"

#include "shell/qt/localization.h"

#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

// Shows a parentless tool window while the caller copies files and destroys it on closing. The
// destructor is defined here because the unique_ptr needs the complete QDialog type, which the
// header only declares.
TCopyWindow::~TCopyWindow() = default;

void TCopyWindow::openCopyWindow(int captionMessage) {
    m_window = std::make_unique<QDialog>(nullptr, Qt::Tool);
    m_window->setObjectName(QStringLiteral("CopyWindow"));
    m_window->setWindowTitle(m_localization ? m_localization->text(static_cast<unsigned>(captionMessage))
                                            : QString());
    m_window->setFixedSize(300, 100);
    m_window->setAutoFillBackground(true);
    m_window->setPalette(QPalette(Qt::white));
    auto* layout = new QVBoxLayout(m_window.get());
    auto* animation = new QProgressBar(m_window.get());
    animation->setRange(0, 0); // runs without an end, like the copy animation
    animation->setTextVisible(false);
    layout->addWidget(animation);
    // Offsets by half the window: a screen centre of (959, 519) minus (149, 49) puts the corner at
    // (810, 470).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_window->move(screen->availableGeometry().center() - m_window->rect().center());
    m_window->show();
    // Handles pending events once so the window can appear before the caller continues; user input
    // stays queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TCopyWindow::closeCopyWindow() {
    m_window.reset();
}
