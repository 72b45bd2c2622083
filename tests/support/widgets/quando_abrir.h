#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Runs `usuario` on the next modal dialog of that class once it is up, as a user would act on
// it; a dialog the user's actions left open is closed so that no test hangs, and counts as a
// failure. Another dialog may open first (a dialog that opens this one): it waits for it.
template <typename Dialogo>
void QuandoAbrirDialogo(std::function<void(Dialogo&)> usuario, bool deveFechar = true)
{
    auto tentar = std::make_shared<std::function<void(int)>>();
    std::weak_ptr<std::function<void(int)>> fraco = tentar;
    *tentar = [usuario, deveFechar, fraco](int vez) {
        auto* d = qobject_cast<Dialogo*>(QApplication::activeModalWidget());
        if (!d) {
            if (auto forte = fraco.lock(); forte && vez < 300)
                QTimer::singleShot(10, [forte, vez] { (*forte)(vez + 1); });
            else
                ADD_FAILURE() << "the dialog did not open";
            return;
        }
        d->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(d));
        usuario(*d);
        QPointer<Dialogo> aberto(d);
        if (aberto && aberto->isVisible()) {
            if (deveFechar)
                ADD_FAILURE() << "the dialog stayed open";
            aberto->reject();
        }
    };
    QTimer::singleShot(0, [tentar] { (*tentar)(0); });
}
