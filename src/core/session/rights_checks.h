#pragma once

#include <QString>

class TImageGen;

// What the user may do (right keys granted at login) and which options of this workstation
// are on; the picture buttons of menus and toolbars show the outcome.

// True when the key (any case) is among the user's rights; otherwise, when asked, shows the
// refusal. The caller decides what to do next.
bool TemDireito(const QString& chave, bool mostrarMensagem);
bool ConfigLocalAtiva(const QString& chave);

// Greys or enables a picture button by a right key (or an option key with tipo "config"),
// lays the overlay that says why over it and appends the reason to its hint. The key may be
// "true" or "false" when the caller has decided already. tamanho "80" picks the large overlay.
void DireitoBotao(TImageGen* botao, const QString& chave, const QString& tamanho, const QString& tipo,
                  const QString& origem);

// Marks appended to a refused button's hint.
inline const QString MarcaSemDireito = "[você não tem direito]";
inline const QString MarcaDesabilitado = "[desabilitado]";
inline const QString MarcaConfigRede = "[desabilitado pela configuração rede]";
inline const QString MarcaConfigLocal = "[desabilitado pela configuração local]";
