#pragma once

#include "platform/ui/message_service.h"

// The program's message service: every message opens a fresh modal TDisplayNivaro.
class DisplayService : public MessageService
{
public:
    QString show(const MessageRequest& request) override;
};

// Installs the message window as the program's message service (called once at start-up).
void InstalarJanelaMensagens();
