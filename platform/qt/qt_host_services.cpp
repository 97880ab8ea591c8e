/*
 * Serves the program's host requests with Qt widgets: message boxes, beep, wait cursor, a progress
 * window and the message pump. A progress run goes from progressBegin through progressStep to
 * progressEnd, all working on the one dialog in m_progress. A click on the cancel button only sets
 * a flag, which the next progressStep reports. The steps process no events themselves, so a long
 * operation has to call pumpMessages between them for that click to arrive.
 */
#include "platform/qt/qt_host_services.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/message_pump.h"

namespace platform {

namespace {

// messageBox uses this mapping both to add the buttons and to recognise the result, so two answers
// must not share a Qt button.
QMessageBox::StandardButton ToQt(MessageAnswer a) {
    switch (a) {
    case MessageAnswer::Ok: return QMessageBox::Ok;
    case MessageAnswer::Cancel: return QMessageBox::Cancel;
    case MessageAnswer::Abort: return QMessageBox::Abort;
    case MessageAnswer::Retry: return QMessageBox::Retry;
    case MessageAnswer::Ignore: return QMessageBox::Ignore;
    case MessageAnswer::Yes: return QMessageBox::Yes;
    case MessageAnswer::No: return QMessageBox::No;
    case MessageAnswer::All: return QMessageBox::YesToAll; // captioned "Alle" below
    }
    return QMessageBox::Ok;
}

// The buttons of a box in their Windows order.
std::vector<MessageAnswer> Answers(MessageButtons b) {
    std::vector<MessageAnswer> v;
    // Index 0 is taken unchecked, so the list is never empty and messageBox may use its first
    // element.
    for (int i = 0; i < 3; ++i) {
        const MessageAnswer a = messageButtonAnswer(b, i);
        if (i > 0 && a == v.front()) break; // past the last button the first comes back
        v.push_back(a);
    }
    return v;
}

QMessageBox::Icon ToQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

ProgressDialog::ProgressDialog(const std::string& title, QWidget* parent) : m_dialog(new QDialog(parent)) {
    m_dialog->setWindowTitle(QString::fromStdString(title));
    m_dialog->setObjectName("274");
    auto* layout = new QVBoxLayout(m_dialog);
    m_bar = new QProgressBar(m_dialog);
    m_bar->setObjectName("581");
    m_bar->setMinimumWidth(450);
    m_bar->setTextVisible(false);
    m_cancel = new QPushButton(QObject::tr("&Abbrechen"), m_dialog);
    m_cancel->setObjectName("582");
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    // The lambda holds this, so the object must stay at its address as long as the button exists.
    QObject::connect(m_cancel, &QPushButton::clicked, [this] { m_cancelled = true; });
    m_dialog->setModal(false);
    m_dialog->show();
}

ProgressDialog::~ProgressDialog() {
    delete m_dialog;
}

void ProgressDialog::SetRange(int total) {
    // A total of 0 or less gives the range 0 to 0, which Qt shows as a busy bar.
    m_bar->setRange(0, total > 0 ? total : 0);
    m_bar->setValue(0);
}

void ProgressDialog::SetPosition(int done) {
    // QProgressBar ignores a value above its maximum, so the range grows first: 12 of 10 becomes
    // 12 of 12.
    if (done > m_bar->maximum()) m_bar->setMaximum(done);
    m_bar->setValue(done);
}

QtHostServices::~QtHostServices() {
    while (m_waitDepth > 0) endWaitCursor();
}

MessageAnswer QtHostServices::messageBox(const MessageRequest& request) {
    QMessageBox box(ToQt(request.icon), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton, m_parent);
    const std::vector<MessageAnswer> answers = Answers(request.buttons);
    for (MessageAnswer a : answers) {
        QAbstractButton* b = box.addButton(ToQt(a));
        if (a == MessageAnswer::All) b->setText(QStringLiteral("Alle"));
    }
    const size_t def = request.defaultButton >= 0 && static_cast<size_t>(request.defaultButton) < answers.size()
                           ? static_cast<size_t>(request.defaultButton)
                           : 0;
    // Qt looks the default up among the buttons already added, so this follows the loop.
    box.setDefaultButton(ToQt(answers[def]));
    const int r = box.exec();
    for (MessageAnswer a : answers)
        if (r == ToQt(a)) return a;
    // Closed without a button: the answer Windows gives for Escape.
    for (MessageAnswer a : answers)
        if (a == MessageAnswer::Cancel) return a;
    // A Yes/No box that ends without a button thus yields Cancel, an answer it does not offer.
    return answers.size() == 1 ? answers.front() : MessageAnswer::Cancel;
}

void QtHostServices::beep(MessageIcon) {
    QApplication::beep();
}

void QtHostServices::beginWaitCursor() {
    ++m_waitDepth;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtHostServices::endWaitCursor() {
    // Qt stacks override cursors; an unmatched call must not pop one set elsewhere.
    if (m_waitDepth == 0) return;
    --m_waitDepth;
    QApplication::restoreOverrideCursor();
}

void QtHostServices::updateAllViews() {
    if (m_updateAllViews) m_updateAllViews();
}

void QtHostServices::progressBegin(const std::string& title, int total) {
    m_progress = std::make_unique<ProgressDialog>(title, m_parent);
    m_progress->SetRange(total);
}

bool QtHostServices::progressStep(int done) {
    // Without a running progress the caller is told to go on.
    if (!m_progress) return true;
    m_progress->SetPosition(done);
    return !m_progress->IsCancelled();
}

void QtHostServices::progressEnd() {
    m_progress.reset();
}

void QtHostServices::progressShow(bool visible) {
    if (m_progress) m_progress->Window()->setVisible(visible);
}

bool QtHostServices::pumpMessages() {
    // Press and release count as separate messages, so a click pumped here takes at least two
    // calls.
    return PumpOneMessage();
}

} // namespace platform
