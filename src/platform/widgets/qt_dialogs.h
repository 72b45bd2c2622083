#pragma once

#include "platform/ui/dialog_service.h"

// The program's own boxes: Qt's file, input, print, colour and font dialogs, and a window's own
// modal loop. Without a widget application nothing can be asked, and every request gives up.
class QtDialogs : public DialogService
{
public:
    QStringList chooseFiles(const FileRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    bool choosePrinter(QPrinter& printer, const PrintRequest& request) override;
    std::optional<QColor> chooseColour(const ColourRequest& request) override;
    std::optional<QFont> chooseFont(const FontRequest& request) override;
    int exec(QDialog& dialog) override;
    void waitUntilClosed(QWidget& window) override;
};
