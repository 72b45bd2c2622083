// A customer's available credit.
#include "core/business/credito_cliente.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"

#include <QHash>

QString& LimiteCreditoTexto = SessaoDoPrograma.sessao.LimiteCreditoTexto;
QString& SaldoCreditoTexto = SessaoDoPrograma.sessao.SaldoCreditoTexto;
QString& SaldoCreditoMostrado = SessaoDoPrograma.sessao.SaldoCreditoMostrado;

namespace {

// Whether entries of the payment method use up the customer's credit; a method without a row
// does not.
bool DebitaLimite(const QString& forma, QHash<QString, bool>& vistas)
{
    const auto achada = vistas.constFind(forma);
    if (achada != vistas.constEnd())
        return *achada;
    Dataset q(&QvDbGlobal().Rede);
    const bool debita = LocalizarRegistro(q, &QvDbGlobal().Rede, "formapag", "Descricao", forma,
                                          "DebitarLimiteCreditoCliente") &&
                        TextoCampo(q, "DebitarLimiteCreditoCliente").toUpper() == "S";
    vistas.insert(forma, debita);
    return debita;
}

} // namespace

SaldoDoCliente SaldoLimiteCredito(const QString& cliente)
{
    SaldoCreditoTexto.clear();
    Connection* rede = &QvDbGlobal().Rede;

    Dataset c(rede);
    AbrirSql(c, rede,
             "select recno,LimiteCredito,DiasJuros,multa,juros from cliente where fantasia=" +
                 ColocarAspas(cliente));
    LimiteCreditoTexto = TextoCampo(c, "LimiteCredito");
    const double limite = TextoParaValor(LimiteCreditoTexto);
    double multa = TextoParaValor(TextoCampo(c, "multa"));
    double juros = TextoParaValor(TextoCampo(c, "juros"));
    const qint64 carencia = TextoParaInteiro(TextoCampo(c, "DiasJuros"));
    if (juros < 0)
        juros = 0;
    if (juros == 0)
        juros = Settings().number("JurosMora");
    if (multa < 0)
        multa = 0;
    if (multa == 0)
        multa = Settings().number("MultaAtraso");

    double aberto = 0;
    double corrigido = 0;
    const QDate hoje = DataHoje();
    QHash<QString, bool> formas;
    Dataset r(rede);
    if (AbrirSql(r, rede,
                 "select datavencimento,valorprevisto,FormaPagamento from recpag where Cliente=" +
                     ColocarAspas(cliente) + " and (Tipo=8 or Tipo=2)"))
        for (r.first(); !r.eof(); r.next()) {
            if (limite > 0 && !DebitaLimite(TextoCampo(r, "FormaPagamento"), formas))
                continue;
            const double v = TextoParaValor(TextoCampo(r, "valorprevisto"));
            // An entry without a due date is not overdue.
            const QString textoVencimento = TextoCampo(r, "datavencimento");
            const QDate vencimento =
                textoVencimento.isEmpty() ? QDate() : DecodificarData(TextoParaData(textoVencimento));
            aberto += v;
            const qint64 atraso = vencimento.isValid() ? vencimento.daysTo(hoje) : 0;
            // The grace days are days without charges: an entry is charged from the day after
            // them, as the settlement, the statement and the renegotiation charge it, each entry
            // exact to the cent.
            if (atraso > 0 && (carencia <= 0 || atraso > carencia))
                corrigido += ValorComMultaEJuros(v, multa, juros, atraso);
            else
                corrigido += v;
        }

    // Money: the totals are kept to the cent's hundredth, so a long list of entries cannot
    // leave binary dust in the texts the screens show.
    aberto = Arredondar4(aberto);
    corrigido = Arredondar4(corrigido);
    if (limite != 0)
        SaldoCreditoTexto = TextoGeral(limite - MaiorValor(TextoGeral(aberto), TextoGeral(corrigido)));
    SaldoCreditoMostrado = SaldoCreditoTexto;
    return {limite, aberto, corrigido};
}

void SaldoLimiteCredito(const QString& cliente, QString& resumo)
{
    const SaldoDoCliente s = SaldoLimiteCredito(cliente);
    resumo = "[" + TextoGeral(s.aberto) + "]" + "(" + TextoGeral(s.corrigido) + ")";
}
