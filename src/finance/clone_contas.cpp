/*
 * Writes new recpag entries from an existing one and puts kinds back in line with payments.
 * ClonarLancamento repeats an entry over later due dates, LancarDiferenca books the gap between
 * the planned and the real amount, and Translacao moves kinds over the whole table. Each does its
 * writing in one transaction; the two that insert call PrepararIdRecpag before it and
 * ProximoIdRecpag for each row inside it. RecusaClone is for the caller to ask before cloning, as
 * ClonarLancamento does not.
 */
#include "finance/clone_contas.h"

#include "finance/distribuicao_contas.h"
#include "finance/identidade_recpag.h"

#include "core/business/dinheiro.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/transaction.h"

#include <QDateTime>
#include <cmath>

namespace {

QString DataClone(const QDate& d)
{
    return d.isValid() ? ColocarAspas(d.toString("yyyy-MM-dd")) : QStringLiteral("null");
}

// An amount as the new entries store it: to the cent, halves up (49,995 is 50,00, where the
// double's own digits, 49,99499..., gave 49,99).
QString DinheiroClone(double v)
{
    return ColocarAspas(QString::number(CentavosMeioAcima(v), 'f', 2));
}

QString AgoraClone()
{
    return ColocarAspas(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QDate MesesDepois(const QDate& base, int meses)
{
    if (!base.isValid())
        return {};
    // The month is found from its first day, which exists in every month, and the day is fitted
    // afterwards. 31 January plus one month tries 31, 30 and 29 February before 28 fits in a
    // common year. Three steps back are enough, as no month is shorter than 28 days.
    const QDate primeiro = QDate(base.year(), base.month(), 1).addMonths(meses);
    for (int dia = base.day(); dia >= base.day() - 3 && dia >= 1; --dia)
        if (const QDate d(primeiro.year(), primeiro.month(), dia); d.isValid())
            return d;
    return {};
}

QString DocumentoClone(const QString& documento, int indice)
{
    // Document NF12 gives NF12-C07 for index 7; from 100 on the number takes three digits.
    // RecusaClone knows a clone by this "-C".
    return (documento.trimmed() + "-C" + QString::number(indice).rightJustified(2, '0')).left(20);
}

QString DocumentoDiferenca(const QString& documento)
{
    // Cut to 18 first, so that the "-D" stays whole within 20 characters.
    return documento.left(18).trimmed() + "-D";
}

double ComJuros(double valor, double juros)
{
    // valor × (100 + juros) ÷ 100 worked out exactly and truncated at the cent, as the shop's cards
    // show it: no double product decides a cent (3 centavos at 33,333333 % stay 3 centavos).
    return RazaoTruncada(Dinheiro::deDouble(valor), Dinheiro::deInteiro(100) + Dinheiro::deDouble(juros),
                         Dinheiro::deInteiro(100), 2)
        .paraDouble();
}

QString RecusaClone(const LancamentoBase& l, bool listaVazia, bool direitoDistribuidor)
{
    if (listaVazia)
        return NomeUsuario + ", não existem registros para clonar !!!";
    if (l.tipoLancamento.trimmed() == "DISTRIBUIDOR" && !direitoDistribuidor)
        return NomeUsuario + ", você não tem direito a clonar lançamento do tipo DISTRIBUIDOR !!!";
    if (l.documento.contains("-C"))
        return NomeUsuario + ", não é possível fazer clone de um clone, retire a informação do final do "
                             "documento a partir do "
                             "(-C) e volte a fazer a clonagem !!!";
    return {};
}

int ClonarLancamento(Connection& conexao, const LancamentoBase& l, const PedidoClone& p)
{
    if (p.quantidade <= 0)
        return 0;
    PrepararIdRecpag(conexao);
    QString tipo = l.tipo.trimmed();
    if (l.dataPagamento.isValid() && (tipo == "1" || tipo == "3"))
        tipo = "3";
    qint64 baseNumero = 0;
    if (p.incrementarDocumento) {
        // The digits are joined whatever stands between them: AB12-3 becomes 123 and the clones
        // get 124, 125 and so on, without the letters or leading zeros. No digits, or too many for
        // 64 bits, read as 0 and the clones start at 1.
        QString digitos;
        for (const QChar c : l.numeroDocumento)
            if (c.isDigit())
                digitos += c;
        baseNumero = digitos.toLongLong();
    }
    return RunInTransaction(conexao, [&] {
        double valor = l.valorPrevisto;
        for (int i = 1; i <= p.quantidade; ++i) {
            // Counted from the original date, not from the previous clone, so a short month does
            // not shift the later ones: 31 January gives 28 February, then 31 March. With `dias`
            // at 30 the clones fall 30, 60 and 90 days later.
            const QDate vencimento =
                p.porMes ? MesesDepois(l.dataVencimento, i) : l.dataVencimento.addDays(i * p.dias);
            QDate emissao = l.dataDocumento;
            if (p.incrementarEmissao)
                emissao = p.porMes ? MesesDepois(l.dataDocumento, i) : l.dataDocumento.addDays(i * p.dias);
            // `valor` is carried over from clone to clone, so the rate compounds: 100,00 at 10 %
            // gives 110,00, 121,00 and 133,10. ComJuros truncates at the cent on each pass, and
            // the next pass starts from that truncated amount.
            if (p.juros != 0)
                valor = ComJuros(valor, p.juros);
            const QString numero =
                p.incrementarDocumento ? QString::number(baseNumero + i) : l.numeroDocumento;
            const QString numeracao = p.numerar ? QString::number(i).rightJustified(3, '0') + "/" +
                                                      QString::number(p.quantidade).rightJustified(3, '0')
                                                : QString();
            // The line break is added even without numbering, which then leaves an empty line at
            // this place.
            QString historico = l.historico + "\r\n" + numeracao;
            if (!p.textoHistorico.isEmpty())
                historico += "\r\n" + p.textoHistorico;
            const qint64 id = ProximoIdRecpag(conexao);
            // Column list and values run in the same order and must be changed together. The new
            // due date also serves as `datacompetencia`, and the amount is stored as both expected
            // and original value.
            conexao.execute(
                "insert into recpag (empresa,id_recpag,cliente,documento,datadocumento,datavencimento,"
                "valorprevisto,datacompetencia,datahoraatualizado,operador,valororiginal,conciliado,tipo,"
                "custosecundario,custoprincipal,historico,formapagamento,clienteconta,tipolancamento,nf,"
                "numerodocumento) values (" +
                ColocarAspas(l.empresa) + "," + QString::number(id) + "," + ColocarAspas(l.cliente) + "," +
                ColocarAspas(DocumentoClone(l.documento, i)) + "," + DataClone(emissao) + "," +
                DataClone(vencimento) + "," + DinheiroClone(valor) + "," + DataClone(vencimento) + "," +
                AgoraClone() + "," + ColocarAspas(p.operador) + "," + DinheiroClone(valor) + ",'NÃO'," +
                ColocarAspas(tipo) + "," + ColocarAspas(l.custoSecundario) + "," +
                ColocarAspas(l.custoPrincipal) + "," + ColocarAspas(historico) + "," +
                ColocarAspas(l.formaPagamento) + "," + ColocarAspas(l.clienteConta) + "," +
                ColocarAspas(l.tipoLancamento) + "," + ColocarAspas(l.nf) + "," + ColocarAspas(numero) + ")");
        }
        return p.quantidade;
    });
}

namespace {

bool ClasseAberta(DestinoDiferenca d)
{
    return d == DestinoDiferenca::APagar || d == DestinoDiferenca::AReceber ||
           d == DestinoDiferenca::ComissaoPagar;
}

QString TipoDoDestino(DestinoDiferenca d)
{
    switch (d) {
    case DestinoDiferenca::APagar:
        return "1";
    case DestinoDiferenca::AReceber:
        return "2";
    case DestinoDiferenca::ComissaoPagar:
        return "5";
    case DestinoDiferenca::Pago:
        return "3";
    case DestinoDiferenca::Recebido:
        return "4";
    case DestinoDiferenca::ComissaoPaga:
        return "6";
    }
    return {};
}

bool LadoReceber(const PedidoDiferenca& p)
{
    // Both halves must hold. Screen kind "4" with Pago is true; the same screen with Recebido is
    // false and takes the closed branch of LancarDiferenca, as does screen "3" with Pago.
    const bool pagar = p.destino == DestinoDiferenca::Pago || p.destino == DestinoDiferenca::APagar ||
                       p.destino == DestinoDiferenca::ComissaoPagar;
    return pagar && (p.tipoTela == "2" || p.tipoTela == "4" || p.tipoTela == "6");
}

} // namespace

QString AvisoDiferenca(const PedidoDiferenca& p)
{
    // Shares its test with LancarDiferenca, so a text comes back exactly when that function takes
    // its first branch; an empty one means there is nothing to announce.
    if (!LadoReceber(p))
        return {};
    switch (p.destino) {
    case DestinoDiferenca::Pago:
        return "Diferença lançada em Contas Pagas !!!";
    case DestinoDiferenca::APagar:
        return "Diferença lançada em Contas a Pagar !!!";
    default:
        return "Diferença lançada em Comissões Pagas !!!";
    }
}

// The sign of the difference is dropped: 100,00 planned gives 2,50 for 102,50 paid and for 97,50
// paid alike. The kind of the new entry follows from the request, not from the sign.
double LancarDiferenca(Connection& conexao, const LancamentoBase& l, const PedidoDiferenca& p)
{
    // The difference of the two amounts as stored, each to the cent: the planned part and the
    // difference part of a closed entry then add up to what was paid.
    const double d = std::fabs(
        (Dinheiro::deDouble(l.valorReal).emCentavos() - Dinheiro::deDouble(l.valorPrevisto).emCentavos())
            .paraDouble());
    PrepararIdRecpag(conexao);
    const QString documento = DocumentoDiferenca(l.documento);
    const QString agora = AgoraClone();
    const QString lancamento =
        p.tipoLancamento.trimmed().isEmpty() ? QStringLiteral("NORMAL") : p.tipoLancamento;
    RunInTransaction(conexao, [&] {
        if (!l.recno.isEmpty())
            conexao.execute("update recpag set numeroprotocolo='D' where recno=" + ColocarAspas(l.recno));
        const bool fechada = !ClasseAberta(p.destino);
        if (fechada && !l.recno.isEmpty()) {
            // An empty answer from TipoFechado leaves the kind as it is; the entry still becomes
            // DISTRIBUIDOR, the type whose cloning RecusaClone restricts.
            const QString tipo = TipoFechado(l.tipo.trimmed());
            conexao.execute("update recpag set tipolancamento='DISTRIBUIDOR',operador=" +
                            ColocarAspas(p.operador) + ",datahoraatualizado=" + agora +
                            (tipo.isEmpty() ? QString() : ",tipo=" + ColocarAspas(tipo)) +
                            " where recno=" + ColocarAspas(l.recno));
        }
        // An absent `real` and an invalid `pagamento` are both stored as null, which is how an
        // open entry is written. Document, account, operator and time are the same for each row of
        // the call.
        const auto inserir = [&](const QString& tipo, const QDate& vencimento, double previsto,
                                 const QDate& pagamento, std::optional<double> real, const QString& principal,
                                 const QString& secundario, const QString& tipoLanc,
                                 const QString& historico) {
            const qint64 id = ProximoIdRecpag(conexao);
            conexao.execute(
                "insert into recpag "
                "(Empresa,id_recpag,cliente,Documento,DataDocumento,DataVencimento,ValorPrevisto,"
                "DataPagamento,ValorReal,Conciliado,Tipo,CustoSecundario,CustoPrincipal,FormaPagamento,"
                "ClienteConta,"
                "TipoLancamento,Operador,DataHoraAtualizado,Historico) values (" +
                ColocarAspas(l.empresa) + "," + QString::number(id) + "," + ColocarAspas(l.cliente) + "," +
                ColocarAspas(documento) + "," + DataClone(l.dataDocumento) + "," + DataClone(vencimento) +
                "," + DinheiroClone(previsto) + "," + DataClone(pagamento) + "," +
                (real ? DinheiroClone(*real) : QStringLiteral("null")) + ",'NÃO'," + ColocarAspas(tipo) +
                "," + ColocarAspas(secundario) + "," + ColocarAspas(principal) + "," +
                ColocarAspas(l.formaPagamento) + "," + ColocarAspas(p.conta) + "," + ColocarAspas(tipoLanc) +
                "," + ColocarAspas(p.operador) + "," + agora + "," + ColocarAspas(historico) + ")");
        };
        // Tested before `fechada` because Pago on such a screen meets both conditions, and the
        // two-row split below must not run for it.
        if (LadoReceber(p)) {
            const QString historico = p.secundario + " Diferença Origem Recebido";
            switch (p.destino) {
            case DestinoDiferenca::Pago:
                inserir("3", l.dataVencimento, d, l.dataVencimento, d, p.principal, p.secundario, lancamento,
                        historico);
                break;
            case DestinoDiferenca::APagar:
                inserir("1", l.dataVencimento, d, {}, std::nullopt, p.principal, p.secundario, lancamento,
                        historico);
                break;
            default:
                inserir("5", l.dataVencimento, d, l.dataPagamento, d, p.principal, p.secundario, lancamento,
                        historico);
            }
        } else if (fechada) {
            // Two rows stand for the total: 100,00 planned and 102,50 paid give one of 100,00 with
            // the entry's own cost fields and one of 2,50 with those of the request.
            const QString tipo = TipoDoDestino(p.destino);
            inserir(tipo, l.dataVencimento, l.valorPrevisto, l.dataPagamento, l.valorPrevisto,
                    l.custoPrincipal, l.custoSecundario, "DISTRIBUIDO",
                    l.historico + " ( Diferença Valor Original )");
            inserir(tipo, l.dataVencimento, d, l.dataPagamento, d, p.principal, p.secundario, "DISTRIBUIDO",
                    p.secundario + " Lanç. Autom. de Diferença ");
        } else {
            // An open difference falls due on the date asked for, not on that of the source entry,
            // and has no payment yet.
            inserir(TipoDoDestino(p.destino), p.vencimento, d, {}, std::nullopt, p.principal, p.secundario,
                    lancamento, "Lançamento Automático de Diferença");
        }
    });
    return d;
}

quint64 Translacao(Connection& conexao, bool limparMarcas, const std::function<void()>& andamento)
{
    // The interim kinds and the settled or reopened entries, in the order they must run: a
    // statement sees what the ones before it moved.
    static const char* const Conversoes[] = {
        "tipo='3' where (datapagamento is not null or valorreal>0) and (tipo='1' or tipo='A')",
        "tipo='1' where (datapagamento is null or valorreal=0 or valorreal is null) and (tipo='3' or "
        "tipo='C')",
        "tipo='1' where tipo='K'",
        "tipo='4' where (datapagamento is not null or valorreal>0) and (tipo='2' or tipo='B')",
        "tipo='2' where (datapagamento is null or valorreal=0 or valorreal is null) and (tipo='4' or "
        "tipo='D')",
        "tipo='3' where tipo='Z'",
        "tipo='6' where (datapagamento is not null or valorreal>0) and (tipo='5' or tipo='X')",
        "tipo='5' where (datapagamento is null or valorreal=0 or valorreal is null) and (tipo='6' or "
        "tipo='Y')",
        "tipo='4' where (datapagamento is not null or valorreal>0) and tipo='8'",
    };
    return RunInTransaction(conexao, [&] {
        // Adds up moves, not entries. An entry of kind "1" with a payment date but no real value
        // goes to "3" in the first statement and back to "1" in the second, so it counts twice.
        // The cleared marks are not included.
        quint64 movidos = 0;
        if (limparMarcas)
            conexao.execute("update recpag set anexado='' where anexado='Z'");
        // The order shows in the result: "Z" becomes "3" after the statement that sends unpaid "3"
        // entries to "1", so an unpaid one rests at "3" until the next run.
        for (const char* c : Conversoes) {
            movidos += conexao.execute(QStringLiteral("update recpag set ") + QString::fromUtf8(c));
            // Called inside the open transaction, after each of the nine statements. An empty
            // std::function throws when called, hence the test.
            if (andamento)
                andamento();
        }
        return movidos;
    });
}
