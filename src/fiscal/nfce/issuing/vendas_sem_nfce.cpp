/*
 * Counts a company's NFC-e rows by state, lists the sales that carry a note number without a
 * `danfe` row, and voids those numbers. The pending count and the list share one SQL condition, so
 * both pick sales by the same test apart from company and start date. Voiding reads each sale
 * again by its recno, builds a request for that single number and clears the number from the sale
 * only after the request succeeds. A refusal goes into the error list and the loop moves to the
 * next sale.
 */
#include "fiscal/nfce/issuing/vendas_sem_nfce.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/inutilizacao_nfce.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Expects a query whose first cell is the count. No row, a null or text that is not a whole number
// all give 0.
int Contar(const QString& sql)
{
    const ResultSet r = QvDbGlobal().Rede.query(sql);
    return r.rows.empty() ? 0 : r.rows[0][0].value_or("0").toInt();
}

// The condition names its outer table as x, so a query using it must give `venda` that alias. A
// null or blank nf fails the length test, which is why a sale drops out of the results once its
// number is cleared.
QString SemRowDanfe()
{
    return QStringLiteral("length(trim(nf))>0 and coalesce((select count(*) qtde from danfe where "
                          "danfe.empresa=x.empresa and danfe.numero=x.numero),0)=0 and tipo=1 and modelo=65");
}

// The reason SEFAZ gave in a reply, else the reply itself.
QString MotivoDaResposta(const QString& resposta)
{
    // Static, so the pattern is compiled once. The class [^<]* ends the capture at the next tag,
    // and with several xMotivo elements the first one is taken.
    static const QRegularExpression motivo(QStringLiteral("<xMotivo>([^<]*)</xMotivo>"));
    const auto m = motivo.match(resposta);
    return m.hasMatch() ? m.captured(1) : resposta.trimmed();
}

} // namespace

LegendasNFCe ContarLegendasNFCe(const QString& empresa)
{
    auto estado = [&](const QString& autorizacao) {
        return Contar(
            "select coalesce(count(*),0) qtde from danfe where danfe.empresa=" + ColocarAspas(empresa) +
            " and danfe.autorizacao=" + ColocarAspas(autorizacao) + " and danfe.tiponfcnfe='NFC'");
    };
    LegendasNFCe l;
    // Each state costs one count query.
    l.Contingencia = estado(DanfeOffline);
    // The two counts cannot overlap: the first counts `danfe` rows, the second only sales that
    // have none.
    l.Pendente =
        estado(DanfePendente) +
        Contar("select coalesce(count(*),0) qtde from venda x where empresa=" + ColocarAspas(empresa) +
               " and " + SemRowDanfe() + " and data>='2021-01-01'");
    l.Emitida = estado(DanfeAutorizado);
    l.Cancelada = estado(DanfeCancelada);
    l.Denegada = estado(DanfeDenegada);
    return l;
}

QString SqlVendasSemNFCe()
{
    // The cast sorts numbers by value: as text, "999" would come before "1000" in descending
    // order. Dates run from the oldest, and within a date the highest number comes first.
    return "select recno,numero ,empresa,data,nf,modelo,serie from venda x where " + SemRowDanfe() +
           " and data>='2020-01-01' order by data,CAST(nf AS UNSIGNED) desc";
}

ResultadoInutilizacaoVendas InutilizarVendasSemNFCe(const PedidoInutilizacaoVendas& p)
{
    ResultadoInutilizacaoVendas r;
    // Checked before any sale is read, so a blank reason returns with both lists empty and nothing
    // changed.
    if (p.Motivo.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", o motivo não pode ficar em branco!", "Atenção", "OK");
        return r;
    }
    Connection& rede = QvDbGlobal().Rede;
    int feitos = 0;
    for (const QString& recno : p.Recnos) {
        const ResultSet v = rede.query(
            "select recno,numero,empresa,data,nf,modelo,serie from venda where recno=" + ColocarAspas(recno));
        // A recno that finds no sale enters neither list, yet still advances the progress count.
        if (!v.rows.empty()) {
            const auto& l = v.rows[0];
            const QString numero = l[1].value_or(QString()), empresa = l[2].value_or(QString());
            const QString nf = l[4].value_or(QString()).trimmed();
            const QString erro = "empresa[" + empresa + "] " + "documento[" + numero + "] ";
            try {
                // Each sale is voided under its own company's CNPJ, with the menu's component.
                const ResultSet cnpj = rede.query(
                    "select cnpj from empresa where descricao=" + ColocarAspas(empresa) + " limit 1");
                const QString cnpjEmpresa =
                    SomenteNumeros(cnpj.rows.empty() ? QString() : cnpj.rows[0][0].value_or(QString()));
                PedidoInutilizacaoNFCe pedido;
                pedido.Empresa = empresa;
                pedido.CnpjEmitente = cnpjEmpresa;
                // Takes the date part of the stored value and keeps the last two digits of the
                // year: "2024-03-15 10:20:00" gives 24.
                pedido.Ano = QString::number(
                    QDate::fromString(l[3].value_or(QString()).left(10), "yyyy-MM-dd").year() % 100);
                // These defaults replace a null only; an empty model or series goes on as it is.
                pedido.Modelo = l[5].value_or(QStringLiteral("65"));
                pedido.Serie = l[6].value_or(QStringLiteral("1"));
                // Equal start and end make a range of exactly one number.
                pedido.Inicio = pedido.Fim = nf;
                pedido.Motivo = p.Motivo;
                // Each refusal goes into the run's list, told once when every sale was tried.
                pedido.Calado = true;
                const ResultadoInutilizacaoNFCe feito = InutilizarNumeracaoNFCe(pedido);
                if (!feito.Inutilizada) {
                    r.Erros << erro + (feito.Erro.isEmpty() ? MotivoDaResposta(feito.Resposta) : feito.Erro);
                } else {
                    // Must follow the successful voiding: a sale whose request was refused has to
                    // keep its number so that it can be tried again.
                    rede.execute("update venda set tiponota=null,nf=null where empresa=" +
                                 ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero));
                    GravarLog("Inutilização NFCe",
                              "Foi inutilizado o número de NF.[" + nf + "] da NFCe da " + "empresa [" +
                                  empresa + "] que pertencia ao movimento de número [" + numero + "]");
                    r.Inutilizadas << recno;
                }
            } catch (const std::exception& e) {
                // An exception while voiding one sale becomes that sale's error entry, and the
                // loop continues.
                r.Erros << erro + TextoErroNFCe(e);
            }
        }
        if (p.Progresso)
            p.Progresso(++feitos, int(p.Recnos.size()));
    }
    return r;
}
