#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The windows of other areas that the shell's menus open (the time clock, the phone agenda,
// the organizer, the registries, ...). Each area registers its window's opener under the
// window's class name at start-up; a menu button asks for it by that name. A window no area
// has registered yet shows the system's notice that the function is not available.
using AbridorJanela = std::function<void()>;
void RegistrarJanela(const QString& nome, AbridorJanela abridor);
bool JanelaRegistrada(const QString& nome);
// The names registered, in no particular order.
QStringList JanelasRegistradas();
// Forgets every opener, as a program that has registered none yet.
void LimparJanelasRegistradas();
// Runs the opener registered under the name; without one, the notice naming `funcao`.
void AbrirJanela(const QString& nome, const QString& funcao);
