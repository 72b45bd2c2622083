#pragma once

#include <QString>

// What the user may do (right keys granted at login) and which options of this workstation
// are on; the picture buttons of menus and toolbars show the outcome (widgets/button_rights.h).

// True when the key (any case) is among the user's rights; otherwise, when asked, shows the
// refusal. The caller decides what to do next.
bool TemDireito(const QString& chave, bool mostrarMensagem);
bool ConfigLocalAtiva(const QString& chave);

// Marks appended to a refused button's hint.
inline const QString MarcaSemDireito = "[você não tem direito]";
inline const QString MarcaDesabilitado = "[desabilitado]";
inline const QString MarcaConfigRede = "[desabilitado pela configuração rede]";
inline const QString MarcaConfigLocal = "[desabilitado pela configuração local]";
