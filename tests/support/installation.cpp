/*
 * Sets up the whole application in a scratch folder and runs its main program with a test's work
 * in place of the main menu.
 */
#include "support/installation.h"

#include "app/setup.h"
#include "app/wiring.h"
#include "core/globals.h"
#include "core/init.h"

namespace qm {

Installation::Installation() {
    // Clears the workstation's globals first, so that the steps below start from none.
    context.variables().globals().clear();
    wireApplication(context);
    setUpInstallation(context, Samples::with);
    Init(context, LoadType::startUp);
    setSearchPath(context);
    prepareScreens(context, window.displayWidth());
    context.set(_xPassok, 1);
    context.set(_xVerno, programVersion);
    // Drops what setting up reported, so a test sees only its own statuses.
    messages.statuses.clear();
}

RunEnd Installation::runWith(const std::function<void()>& work) {
    context.forms().add(u"funlabel", [work](const Values&) { return work(), Value(); });
    return qmbrisk_label(context, window);
}

}  // namespace qm
