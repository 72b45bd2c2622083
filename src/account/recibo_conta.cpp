/*
 * Composes the account's receipts as lists of text lines for a fixed-width layout about 48 columns
 * wide. The payment, extension and down-payment receipts each start with blank lines, add the
 * shared header, then their own text, and end with blank lines that are part of the result.
 * Instalment lines go through LinhaParcelaRecibo so they fall under the shared column titles.
 * Nothing is read or saved here: balances, limits and dates come ready in the arguments.
 */
#include "account/recibo_conta.h"

#include "core/text/validacao.h"

namespace {

const QString DuplaRecibo = "  ==============================================";
const QString SimplesRecibo = "  ----------------------------------------------";
const QString ColunasRecibo = "  Fatura             Emissao  Vencto.    Valor  ";

// Appends to `t`, so the caller puts its leading blank lines in first. The title is not centred
// here; callers pass it already indented.
void CabecalhoComum(QStringList& t, const CabecalhoRecibo& c, const QString& titulo)
{
    t << LinhaCentradaRecibo(c.empresa) << LinhaCentradaRecibo(c.endereco) << DuplaRecibo << " " + titulo
      << SimplesRecibo;
    t << "  Caixa...:" + c.usuario + " (" + c.maquina + ")";
    t << "  Emissao : " + c.hoje.toString("dd/MM/yyyy") + "      Hora  : " + c.hora;
}

// `novas` picks which lines are listed: true takes those of type "DISTRIBUIDOR", false the rest.
// The heading is printed even when no line matches; a caller that does not want that asks
// TemRecibo first.
void ListagemRecibo(QStringList& t, const QString& titulo, const std::vector<LinhaRecibo>& linhas, bool novas)
{
    t << SimplesRecibo << titulo << SimplesRecibo << ColunasRecibo << SimplesRecibo;
    for (const auto& l : linhas)
        if ((l.tipo == "DISTRIBUIDOR") == novas)
            t << LinhaParcelaRecibo(l);
}

// Uses the same test as ListagemRecibo; the two must stay alike, or a heading could appear with
// nothing under it.
bool TemRecibo(const std::vector<LinhaRecibo>& linhas, bool novas)
{
    for (const auto& l : linhas)
        if ((l.tipo == "DISTRIBUIDOR") == novas)
            return true;
    return false;
}

} // namespace

QString LinhaCentradaRecibo(const QString& texto)
{
    const int n = static_cast<int>(texto.size());
    // Centres in 46 columns after a one-space margin: a text of 20 characters gets 13 more spaces.
    // A text longer than 46 gets only the margin and is not cut.
    return " " + QString(n > 46 ? 0 : (46 - n) / 2, ' ') + TirarAcentos(texto);
}

// The fields add up to 43 characters: margin, document in 15, two dates of 8 and the amount in 8,
// with single spaces between. Padding never shortens, so a longer document or amount pushes the
// rest of its line to the right.
QString LinhaParcelaRecibo(const LinhaRecibo& l)
{
    return " " + l.documento.leftJustified(15) + " " + l.emissao.toString("dd/MM/yy") + " " +
           l.vencimento.toString("dd/MM/yy") + " " + DinheiroConta(l.valor).rightJustified(8);
}

QStringList ReciboPagamento(const CabecalhoRecibo& c, double recebido, double devido,
                            const std::vector<LinhaRecibo>& linhas)
{
    QStringList t{" ", " ", " "};
    CabecalhoComum(t, c, QString(8, ' ') + "Recibo de Pagamento de Faturas");
    t << "  Cliente : " + c.fantasia << DuplaRecibo;
    const QString valor = DinheiroConta(recebido);
    const QString fecho = "   " + c.cidade + "  " + c.hoje.toString("dd/MM/yyyy");
    // Decided on the difference rounded to the cent, so a leftover such as 0.001 still counts as
    // paid in full. Owing 100 and receiving 60 leaves 40 and gives the partial text; receiving
    // more than owed gives the full one.
    const bool parcial = Centavos(devido - recebido) > 0;
    t << "  Valor Pago : " + valor << " "
      << "    Recebemos do cliente acima citado a Impor-";
    if (!parcial) {
        t << "  tancia de " + c.moeda + " " + valor + ", referente ao Pagamento de"
          << "  faturas descriminadas abaixo."
          << "    Pelo que dou plena e total quitacao do refe-"
          << "  rido pagamento."
          << "";
        // Even with these invoices settled the customer may owe on others, so the balance appears
        // only when positive.
        if (c.saldo > 0)
            t << "    Ficando ainda pendente um saldo devedor de"
              << "  " + c.moeda + " " + DinheiroConta(c.saldo);
        t << "" << fecho << ""
          << ""
          << ""
          << "     ---------------------------------------  "
          << "    " + c.usuario << "";
    } else {
        // The balance printed is `c.saldo`, not `devido` less `recebido`, and it is shown without
        // testing for zero, once in the text and again after the signature.
        t << "  tancia de " + c.moeda + " " + valor + ", referente ao Pagamento "
          << "  Parcial das Faturas listadas abaixo."
          << "    Ficando ainda pendente um saldo devedor de"
          << "  " + c.moeda + " " + DinheiroConta(c.saldo) << ""
          << "" << fecho << ""
          << ""
          << ""
          << "     ---------------------------------------  "
          << "    " + c.usuario << ""
          << "" << SimplesRecibo << "  Saldo Devedor...............: " + DinheiroConta(c.saldo);
    }
    if (c.limite > 0)
        t << SimplesRecibo << "  Limite de Credito...........: " + DinheiroConta(c.limite);
    // The two calls split `linhas` between them with no overlap: settled instalments first, then
    // the entries of type "DISTRIBUIDOR". Both headings appear even when a list is empty.
    ListagemRecibo(t, "                Parcelas Baixadas               ", linhas, false);
    ListagemRecibo(t, "              Documento do Pagamento            ", linhas, true);
    t << SimplesRecibo;
    for (int i = 0; i < 6; ++i)
        t << " ";
    return t;
}

// Called once per copy, as `viaCliente` changes both the banner and the name under the signature
// line. `distribuido` decides whether the entries are separated by type or listed together.
QStringList ReciboProrrogacao(const CabecalhoRecibo& c, const std::vector<LinhaRecibo>& linhas,
                              bool viaCliente, bool distribuido)
{
    QStringList t{" ", " "};
    CabecalhoComum(t, c, QString(6, ' ') + "Recibo de Prorrogacao de Pagamento");
    t << "  Cliente : " + c.fantasia.left(35);
    t << QString(46, '=')
      << (viaCliente ? "               Via do Cliente " : "                Via do Caixa  ")
      << QString(46, '=');
    t << "  Fora(m) Prorrogado(s) o(s) valor(es) abaixo "
      << "  Descriminados."
      << "";
    if (c.saldo > 0)
        t << "    Totalizando saldo devedor de " + c.moeda + " " + DinheiroConta(c.saldo);
    t << ""
      << "   " + c.cidade + "  " + c.hoje.toString("dd/MM/yyyy") << ""
      << ""
      << ""
      << "     ---------------------------------------  ";
    // Each copy carries the other side's name: the customer's copy the user's, the cash desk's
    // copy the customer's, cut to 35 characters.
    t << "    " + (viaCliente ? c.usuario : c.fantasia.left(35)) << "";
    if (c.limite > 0)
        t << SimplesRecibo << "  Limite de Credito...........: " + DinheiroConta(c.limite);
    // Without distribution the lines are listed whatever their type, so "DISTRIBUIDOR" ones would
    // also come under the extended instalments.
    if (!distribuido) {
        t << SimplesRecibo << "               Parcelas Prorrogadas             " << SimplesRecibo
          << ColunasRecibo << SimplesRecibo;
        for (const auto& l : linhas)
            t << LinhaParcelaRecibo(l);
    } else {
        // Here a heading is printed only when it has lines, unlike in ReciboPagamento.
        if (TemRecibo(linhas, false))
            ListagemRecibo(t, "               Parcelas Prorrogadas             ", linhas, false);
        if (TemRecibo(linhas, true))
            ListagemRecibo(t, "              Documento do Pagamento            ", linhas, true);
    }
    t << SimplesRecibo;
    for (int i = 0; i < 18; ++i)
        t << " ";
    return t;
}

// Covers a single entry, so it has no instalment list and shows neither balance nor limit.
QStringList ReciboEntrada(const CabecalhoRecibo& c, const EntradaRecibo& e)
{
    QStringList t{" ", " "};
    CabecalhoComum(t, c, QString(8, ' ') + "Recibo de Pagamento de Faturas");
    t << "  Cliente : " + c.fantasia << DuplaRecibo;
    t << "  Data Pago : " + c.hoje.toString("dd/MM/yyyy") + "          Hora  : " + c.hora;
    t << "  Documento : " + e.documento + "  Vendedor :" + c.usuario << SimplesRecibo;
    t << "  Recebemos de (" + c.fantasia + ")";
    // The amount actually paid is preferred; with `valorReal` at 0 and `valorPrevisto` at 50, the
    // receipt states 50.
    t << "  o valor de " + c.moeda + " " + DinheiroConta(e.valorReal > 0 ? e.valorReal : e.valorPrevisto) +
             " cujo ";
    t << "  Vencimento data de " + e.vencimento.toString("dd/MM/yyyy");
    t << "  Documento Associado " + e.referencia;
    t << "  Forma de Pagamento " + e.forma << SimplesRecibo;
    for (int i = 0; i < 7; ++i)
        t << " ";
    return t;
}
