#include "core/documents/stock_postings.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/db/statement_routines.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/dataset.h"

#include <QRegularExpression>

bool TipoNaLista(const QString& lista, const QString& tipo)
{
    return !tipo.isEmpty() && lista.contains(tipo);
}

namespace {

QString SinalDoMovimento(const QString& tipoDocumento, const QString& operacao)
{
    if (TipoNaLista(TiposSemEstoque, tipoDocumento))
        return {};
    if (TipoNaLista(TiposSaidaEstoque, tipoDocumento)) {
        if (operacao.isEmpty())
            return "-";
        if (operacao == "excluir")
            return "+";
    } else if (TipoNaLista(TiposEntradaEstoque, tipoDocumento)) {
        if (operacao.isEmpty())
            return "+";
        if (operacao == "excluir")
            return "-";
    }
    return operacao;
}

} // namespace

void AtualizarSaldoEstoque(const QString& recno, const QString& empresa, const QString& campoChave,
                           const QString& valorChave, const QString& quantidade, const QString& tipoDocumento,
                           const QString& operacao)
{
    const QString sinal = SinalDoMovimento(tipoDocumento, operacao.toLower());
    if (sinal.isEmpty())
        return;
    const QString conta = QString(sinal == "+" ? "saldo=saldo+" : "saldo=saldo-") +
                          ValorSql(TextoParaValor(quantidade)) + ",atualizadodatahora=now()";
    Connection* rede = &QvDbGlobal().Rede;
    if (!recno.isEmpty()) {
        ExecutaSql("update estoque set " + conta + " where recno=" + ColocarAspas(recno), rede, true);
    } else {
        // The key names a column: only a plain identifier may reach the statement.
        static const QRegularExpression identificador("^[A-Za-z0-9_]+$");
        if (!identificador.match(campoChave).hasMatch())
            return;
        Dataset produto(rede);
        if (LocalizarRegistro(produto, rede, "estoque", campoChave + ";Empresa", valorChave + ";" + empresa,
                              "recno,tipoproduto") &&
            produto.fieldByName("tipoproduto").asString() != "Serviço") {
            ExecutaSql("update estoque set " + conta +
                           " where recno=" + ColocarAspas(produto.fieldByName("recno").asString()),
                       rede);
        }
    }
    // A reservation changes what is reserved, which is rebuilt from all open reservations.
    if (tipoDocumento == "H")
        RecalcularReservas();
}

bool AtualizarValidade(const QString& sinal, const QString& empresa, const QString& codigo,
                       const QString& lote, const QString& /*reservado*/, const QString& tipoMovimento,
                       double quantidade)
{
    if (tipoMovimento == "Locação" || lote.trimmed().isEmpty())
        return false;
    Connection* rede = &QvDbGlobal().Rede;
    const bool temTabela = ExisteArquivoMySql(rede, "select recno from validade limit 0,1");
    // A locking read finds the batch as it stands, also one another workstation has just created,
    // which the unit's snapshot (and so a plain read, or the look at an empty table) would miss.
    // Without the table there is no lot to find: asking for it inside the posting's unit would
    // fail the whole posting.
    Dataset ds(rede);
    if (temTabela)
        AbrirSql(ds, rede,
                 "select recno from validade where Empresa=" + ColocarAspas(empresa) + " and Codigo=" +
                     ColocarAspas(codigo) + " and Lote=" + ColocarAspas(lote) + " for update");
    if (!temTabela || ds.isEmpty()) {
        // No batch at all in use: nothing to tell.
        if (temTabela && TabelaVazia("validade", "recno", {}, rede))
            return false;
        MostrarMensagem(NomeUsuario + " não foi encontrado o registro de validade para [" + empresa + "," +
                            codigo + "," + lote + "] !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    if (sinal != "+" && sinal != "-")
        return true; // no direction: the lot stays as it is
    // One relative update, as for the product's balance: a balance read here and written back
    // would lose what another workstation moved in between.
    return ExecutaSql("update validade set saldo=saldo" + sinal + ValorSql(quantidade) +
                          " where recno=" + ColocarAspas(ds.fieldByName("recno").asString()),
                      rede, true);
}

bool VerificarSaldoNegativo(const QString& empresa, const QString& codigo, const QString& tipoDocumento,
                            double quantidade)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset produto(rede);
    if (!LocalizarRegistro(produto, rede, "estoque", "codigo;empresa", codigo + ";" + empresa,
                           "saldo,tipoproduto"))
        return true;
    if (produto.fieldByName("tipoproduto").asString() == "Serviço" ||
        !TipoNaLista(TiposEntradaEstoque, tipoDocumento))
        return true;
    if (produto.fieldByName("saldo").asFloat() - quantidade < 0) {
        MostrarMensagem(NomeUsuario + " não é possivel realizar essa operação pois o produto [" + empresa +
                            " " + codigo + "] ficará negativo !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    return true;
}

void AtualizarCustoKit(const QString& empresa, const QString& codigo, const QString& custo)
{
    if (!Settings().flag("producaoalteracustoestoque") && !Settings().flag("gourmetcustoautomatico"))
        return;
    const double valor = TextoParaValor(custo);
    if (valor <= 0)
        return;
    Connection* rede = &QvDbGlobal().Rede;
    if (!empresa.isEmpty())
        ExecutaSql("update kitprima set precocusto=qtde*" + ValorSql(valor) + " where empresabaixa=" +
                       ColocarAspas(empresa) + " and  codigo=" + ColocarAspas(codigo),
                   rede, true);
    else
        ExecutaSql("update kitprima set precocusto=qtde*" + ColocarAspas(ValorSql(valor)) +
                       " where codigo=" + ColocarAspas(codigo),
                   rede);
}

namespace {
ContagemSaldoInstalada& Contagem()
{
    static ContagemSaldoInstalada contagem;
    return contagem;
}
} // namespace

void InstalarContagemSaldo(ContagemSaldoInstalada contagem)
{
    Contagem() = std::move(contagem);
}

bool ContagemSaldoDisponivel()
{
    return bool(Contagem());
}

bool AbrirContagemSaldo(const QString& tabela, const QString& dataFinal, const QString& codigo,
                        const QString& condicao, const QString& modo, ProgressService* andamento)
{
    if (!Contagem()) {
        FuncaoIndisponivel("Contagem de Estoque");
        return false;
    }
    return Contagem()(tabela, dataFinal, codigo, condicao, modo, andamento);
}
