#pragma once

#include <QPointer>

class QWidget;

// The window an opener of the documents screen minimised for it (the main window from the stock
// menu, the visits agenda), brought back maximised when the documents screen closes.
extern QPointer<QWidget> JanelaRetornoEstoque;
