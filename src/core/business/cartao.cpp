// Card administration fees.
#include "core/business/cartao.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"

#include <QDateTime>

bool LancarTaxaCartao(const QString& documento, const QString& empresa, const QString& cliente,
                      const QString& formaPagamento, const QString& vencimento, const QString& clienteConta,
                      const QString& taxa, const QString& total, bool semComplemento)
{
    Connection& rede = QvDbGlobal().Rede;
    // A text returned here means the connection cannot be used; this exit comes before any row is
    // built and writes nothing to the log.
    if (!VerificarConexaoSql(&rede, "LancarTaxaCartao").isEmpty())
        return false;
    // Both dates are SQL fragments from here on, which is why they are joined into the statement
    // without ColocarAspas.
    const QString hoje = DataSql(DataParaTexto(CodificarData(DataHoje())));
    const QString vence = DataSql(vencimento);
    // Builds one insert; the rows differ just in these six arguments. The values are joined by
    // position, so a column added to the list needs its value at the same place. `pagamento` must
    // arrive as an SQL date, while `valor` is still a screen text and fills both the expected and
    // the actual value.
    const auto linha = [&](const QString& tipo, const QString& historico, const QString& pagamento,
                           const QString& lancamento, const QString& conta, const QString& valor) {
        const QString v = ColocarAspas(ValorSql(TextoParaValor(valor)));
        return "insert into recpag "
               "(Documento,Empresa,DataDocumento,Cliente,Tipo,CustoPrincipal,CustoSecundario,"
               "Historico,FormaPagamento,Datavencimento,datapagamento,NumeroDocumento,TipoLancamento,"
               "Conciliado,"
               "ClienteConta,Operador,DataHoraAtualizado,ValorPrevisto,valorreal)  VALUES (" +
               ListaAspas({documento, empresa}) + "," + hoje + "," + ListaAspas({cliente, tipo}) + "," +
               ListaAspas({Settings().text("CartaoPrincipal"), Settings().text("CartaoSecundario"), historico,
                           formaPagamento}) +
               "," + vence + "," + pagamento + "," + ListaAspas({"", lancamento, "SIM", conta, NomeUsuario}) +
               "," + DataHoraSql(DataHoraParaTexto(CodificarDataHora(QDateTime::currentDateTime()))) + "," +
               v + "," + v + ")";
    };
    const bool valorCheio = ConfigAtiva("vidaclientebaixacartaovalorcheio");
    try {
        RunInTransaction(rede, [&] {
            // Has to run before the fee rows are written: they carry the same document and
            // company, so afterwards this would find an entry every time and the full value would
            // never be posted.
            if (valorCheio &&
                rede.query("select recno from recpag where documento=" + ColocarAspas(documento) +
                           " and empresa=" + ColocarAspas(empresa) + " limit 1")
                    .rows.empty())
                rede.execute(linha("4", "Valor total da transação do Cartão", hoje, "NORMAL",
                                   "XXX-XXX-XXX-XXX", total));
            // For a total of 100 and a fee of 3, with the option on and no earlier entry, the rows
            // are 100 as type "4", 3 as type "3" and, with the complement, 3 as type "4". The fee
            // rows are dated as paid on the due date, the full value today.
            rede.execute(linha("3", "taxa de administração de cartao de crédito", vence, "DISTRIBUIDO",
                               clienteConta, taxa));
            if (!semComplemento)
                rede.execute(linha("4",
                                   "taxa de administração de cartao de crédito complemento do Valor líquido",
                                   vence, "DISTRIBUIDO", clienteConta, taxa));
        });
    } catch (const SqlError& e) {
        // Logged here, after the transaction has ended, and not inside the block whose rows were
        // given up.
        GravarLog("Erro Taxa Cartão", "Documento " + documento + ": " + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

double TaxaAdministracao(const QString& formaPagamento, const QString&, const QString& recno, double valor,
                         const QString& sqlDataset)
{
    // A fee of zero or less also returns the value unchanged, without reading the receivable.
    const double taxa =
        TextoParaValor(BuscarCampo("formapag", nullptr, "Descricao", formaPagamento, "Administracao"));
    // A fee of 100 % or more has no gross value: the value stays as it is.
    if (taxa <= 0 || taxa >= 100)
        return valor;
    Connection* rede = &QvDbGlobal().Rede;
    Dataset q(rede);
    if (AbrirSql(q, rede,
                 "select valororiginal,valorprevisto,valorreal from " + TabelaDoSql(sqlDataset) +
                     " where recno=" + ColocarAspas(recno)) &&
        !q.isEmpty()) {
        const double original = TextoParaValor(TextoCampo(q, "valororiginal"));
        const double real = TextoParaValor(TextoCampo(q, "valorreal"));
        // Taken as already grossed up when an original value is kept and the row is either unpaid
        // or has the same text in its actual and expected values. An original of 97 with 100 in
        // both others gives back 97; with 50 received against 100 expected, the formula below
        // applies to `valor`. A query that fails or finds no row also leads there.
        if (original > 0 && (real <= 0 || TextoCampo(q, "valorreal") == TextoCampo(q, "valorprevisto")))
            return original;
    }
    // Dividing by what is left after the fee makes the net come out exact: 97 at 3 % gives 100,
    // and 3 % of 100 is the 3 that was missing. Adding 3 % to 97 would give just 99.91.
    return valor * 100 / (100 - taxa);
}
