/*
 * Places the toolbar control in a program's main frame and takes it away again, with failure to
 * create it ending the program.
 */
#include "toolbar_control/host/frame_toolbar.h"

#include "platform/ui/end_program.h"
#include "platform/ui/message_service.h"
#include "toolbar_control/host/control_site.h"
#include "toolbar_control/host/server_library.h"
#include "toolbar_control/pelindra_identity.h"

#include <QLayout>

namespace component {

ControlSite *createFrameToolbar(QWidget *frame, QWidget *slot, const QString &title)
{
    auto *site = new ControlSite(frame);
    if (!site->create(pelindra::kMyToolBarClassId, pelindra::kMyToolBarInterfaceId)) {
        // The text is put together before the site that holds the reason is deleted.
        const QString text = resultText(site->result()) + QLatin1Char('\n') + site->errorDescription();
        delete site;
        platform::MessageService::show(
            text, platform::MessageButtons::Ok, platform::MessageIcon::Critical, title);
        platform::endProgram(1);
        return nullptr;
    }
    QWidget *control = site->control();
    control->setObjectName(QStringLiteral("TlbMain"));
    // The control was created as a child of the frame. Changing a widget's parent hides it, hence
    // the show() below.
    control->setParent(slot);
    slot->layout()->addWidget(control);
    control->show();
    return site;
}

void destroyFrameToolbar(ControlSite *&site)
{
    if (!site)
        return;
    // The control is a child of a widget, not of the site, so deleting the site alone would leave
    // it.
    delete site->control();
    delete site;
    site = nullptr;
}

} // namespace component
