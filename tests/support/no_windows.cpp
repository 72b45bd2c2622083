// What the tests' dialog service answers in a test program without windows (core, schema,
// platform): there is no printer box or modal window to answer there, so a case that asks for
// one is a fault of the case. The programs with windows link tests/support/widgets instead.
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

bool ScriptedDialogs::choosePrinter(QPrinter&, const PrintRequest& request)
{
    printRequests.push_back(request);
    ADD_FAILURE() << "a print box (\"" << request.title.toStdString() << "\") in a program without windows";
    return false;
}

void ScriptedDialogs::answerPrinter(const QString&)
{
    ADD_FAILURE() << "a printer answer queued in a program without windows";
}

void ScriptedDialogs::answerPrinterAsPdf(const QString&)
{
    ADD_FAILURE() << "a printer answer queued in a program without windows";
}

int ScriptedDialogs::exec(QDialog&)
{
    ADD_FAILURE() << "a modal window in a program without windows";
    return 0;
}

void ScriptedDialogs::waitUntilClosed(QWidget&)
{
    ADD_FAILURE() << "a modal window in a program without windows";
}
