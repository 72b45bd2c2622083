/*
 * Judges the typed e-mail text in steps; the first failure shows its message and ends with false.
 * The empty test, the forbidden characters and the "@" are checked on the trimmed text, so blanks
 * around the address do no harm.
 */
#include "core/text/validar_email.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/validacao.h"

namespace {
// The characters no e-mail field may hold (the blank among them); ";" separates addresses.
const QString Proibidos = QStringLiteral("ãá àâäõôóòöëéèêïíìúùü/$#!$%^&*()+=|{}[]~?<>,'");
} // namespace

bool ValidarEmail(const QString& texto, bool obrigatorio)
{
    const QString limpo = texto.trimmed();
    if (obrigatorio && limpo.isEmpty()) {
        MostrarMensagem(NomeUsuario + " email não pode ficar em branco !!!", "Atenção", "Erro");
        return false;
    }
    if (!limpo.isEmpty()) {
        // Lower case because Proibidos lists its accented letters in lower case only. The
        // apostrophe is taken out of this copy so that it meets its own message further down.
        QString minusculo = limpo.toLower();
        minusculo.remove('\'');
        if (CaracterProibido(minusculo, Proibidos)) {
            MostrarMensagem(NomeUsuario + " se você quer informar 2 ou mais " +
                                " emails coloque [ ; ponto e virgula para separar ] nenhum " +
                                "caracter especial ou acentuado são permitidos!!!",
                            "Atenção", "OK");
            return false;
        }
    }
    if (texto.contains('\'')) {
        MostrarMensagem(NomeUsuario + " não é permitido usar [ apostrofo ] por " + "favor verifique !!!",
                        "Atenção", "OK");
        return false;
    }
    if (limpo.isEmpty() || limpo.contains('@'))
        return true;
    MostrarMensagem(NomeUsuario + " formato do email incorreto !!!", "Atenção", "Erro");
    return false;
}
