/*
 * Decides what happens to a text typed into a column and carries that decision out on the field.
 * AplicarRegra is the pure half: it maps a rule and a text to an action, a value and a message
 * without touching the field. LigarRegra is the acting half: it installs a handler that calls
 * AplicarRegra for a typed text and then clears, warns, stops or stores as the result says. The
 * two date readers serve only as validity tests, since the typed text itself is what gets stored.
 */
#include "tables/regras_entrada.h"

#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"

#include <QDateTime>

namespace {

const QString MensagemApostrofo = ", não é permitido utilização de Apóstrofo !!!";

// Tries the formats in order and leaves the first valid reading in `data`; on false `data` holds
// an invalid date and must not be used.
bool LeData(const QString& texto, QDate& data)
{
    for (const char* formato : {"dd/MM/yyyy", "dd/MM/yy", "yyyy-MM-dd"}) {
        data = QDate::fromString(texto.trimmed(), QString::fromLatin1(formato));
        if (data.isValid()) {
            // Qt reads a two-digit year as 19yy, so 15/03/24 gives 1924 and is moved to 2024,
            // while 15/03/75 stays 1975. A year typed with four digits is left alone.
            if (QString::fromLatin1(formato) == "dd/MM/yy" && data.year() < 1950)
                data = data.addYears(100);
            return true;
        }
    }
    return false;
}

bool LeDataHora(const QString& texto, QDateTime& quando)
{
    for (const char* formato :
         {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yy hh:mm", "yyyy-MM-dd hh:mm:ss"}) {
        quando = QDateTime::fromString(texto.trimmed(), QString::fromLatin1(formato));
        if (quando.isValid())
            return true;
    }
    return false;
}

ResultadoRegra Gravar(const QString& valor)
{
    ResultadoRegra r;
    r.valor = valor;
    return r;
}

// Leaves `valor` empty, since it is read only when the action is Gravar.
ResultadoRegra Recusar(ResultadoRegra::Acao acao, const QString& mensagem, bool interromper)
{
    ResultadoRegra r;
    r.acao = acao;
    r.mensagem = mensagem;
    r.interromper = interromper;
    return r;
}

} // namespace

ResultadoRegra AplicarRegra(RegraEntrada regra, const QString& texto, const QString& legenda,
                            const QStringList& opcoes)
{
    using A = ResultadoRegra::Acao;
    const bool apostrofo = texto.contains('\'');
    switch (regra) {
    case RegraEntrada::Nenhuma:
        return Gravar(texto);
    case RegraEntrada::Maiusculas:
        if (apostrofo)
            return Recusar(A::Esvaziar, NomeUsuario + MensagemApostrofo, true);
        return Gravar(MaiusculasSql(texto));
    case RegraEntrada::SemApostrofo:
        if (apostrofo)
            return Recusar(A::Esvaziar, NomeUsuario + MensagemApostrofo, true);
        return Gravar(texto);
    case RegraEntrada::FirstUpper:
        if (apostrofo)
            return Recusar(A::Esvaziar, NomeUsuario + MensagemApostrofo, false);
        return Gravar(TirarEspacos(PrimeiraMaiuscula(texto)));
    case RegraEntrada::PriMaiuscula:
        return Gravar(PrimeiraMaiuscula(texto));
    case RegraEntrada::BrancoNao:
        if (texto.isEmpty())
            return Recusar(A::Manter, legenda + " não pode ficar em branco !!!", false);
        return Gravar(texto);
    case RegraEntrada::ReadOnly: {
        auto r = Recusar(A::Manter, NomeUsuario + " os campos em cinza não podem ser alterados !!!", false);
        r.cor = "amarelo";
        return r;
    }
    case RegraEntrada::UseF3:
        return Recusar(A::Manter, NomeUsuario + ", este campo só pode ser alterado por F3 !!!", true);
    case RegraEntrada::ExigePickup: {
        // An empty text is accepted without looking at the options, so a pick-list column can be
        // blanked.
        if (texto.isEmpty())
            return Gravar(texto);
        // The options one to a line, as the list holds them: a text that only spans the end of
        // one option and the start of the next ("CADE" of "CLINICA" and "DENTISTA") is none.
        if (!MaiusculasSql(opcoes.join(u'\n')).contains(MaiusculasSql(texto))) {
            auto r = Recusar(A::Manter,
                             NomeUsuario + " [" + texto +
                                 "] está incorreto, esse campo só pode ser alterado clicando " +
                                 "e escolhendo entre as opções disponíveis !!!",
                             true);
            r.fecharAlerta = true;
            return r;
        }
        return Gravar(texto);
    }
    case RegraEntrada::DataValida: {
        // A leading blank counts as no date: the column is emptied without a message.
        if (texto.startsWith(' '))
            return Recusar(A::Esvaziar, {}, false);
        QDate data;
        if (!LeData(texto, data))
            return Recusar(A::Esvaziar, NomeUsuario + ", data invalida !!!", false);
        return Gravar(texto);
    }
    case RegraEntrada::DataHoraValida: {
        if (texto.left(2).trimmed().isEmpty())
            return Recusar(A::Esvaziar, {}, false);
        QDateTime quando;
        // Unlike the plain date rule, a bad text keeps the old value and stops the input.
        if (!LeDataHora(texto, quando))
            return Recusar(A::Manter, "Data Hora Invalida Invalida !!!", true);
        return Gravar(texto);
    }
    }
    return Gravar(texto);
}

void LigarRegra(Field& campo, RegraEntrada regra, const QString& legenda, const QStringList& opcoes)
{
    // Returns before touching the handler, so a field that already has one keeps it.
    if (regra == RegraEntrada::Nenhuma)
        return;
    // The rule, caption and options are captured by copy because the handler outlives this call
    // and the caller's references.
    campo.onSetText = [regra, legenda, opcoes](Field& f, const QString& texto) {
        const ResultadoRegra r = AplicarRegra(regra, texto, legenda, opcoes);
        // The clearing comes before the message and the abort: once Abort leaves the handler
        // nothing below it runs, and a refused apostrophe must still empty the column.
        if (r.acao == ResultadoRegra::Acao::Esvaziar)
            f.clear();
        if (r.fecharAlerta)
            MostrarAlerta({}, 0);
        if (!r.mensagem.isEmpty())
            MostrarMensagem(r.mensagem, "Atenção", "OK", {.cor = r.cor == "amarelo" ? Amarelo : Vermelho});
        if (r.interromper)
            Abort();
        if (r.acao == ResultadoRegra::Acao::Gravar)
            f.setAsString(r.valor);
    };
}
