// The detail rows of the lookup-table data module.
#include "tables/campos_calculados.h"
#include "tables/detalhe_tabela.h"
#include "tables/modulo_tabela.h"

#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"
#include "platform/ui/wait_cursor.h"

namespace {

[[noreturn]] void RecusarDetalhe(const QString& texto, bool erro)
{
    MostrarMensagem(texto, "Atenção", erro ? "ERRO" : "OK", {.cor = Vermelho});
    Abort();
}

} // namespace

void TTabela::AbrirDetalhe()
{
    const DetalheTabela* d = DetalheDe(NomeTabela());
    if (relendoGravado_ && AuxGen.active() &&
        (AuxGen.state() == Dataset::State::Insert || AuxGen.state() == Dataset::State::Edit))
        return;
    AuxGen.close();
    if (!d || TabGen.isEmpty())
        return;
    DeclararCalculados(AuxGen, "detalhe " + d->mestre);
    AuxGen.setSql(SqlDetalhe(*d, TabGen, OrdemDetalhe));
    AuxGen.open();
    // A material's quantity typed in the grid passes its rule.
    if (d->mestre == "kitprima")
        if (Field* qtde = AuxGen.findField("qtde"))
            qtde->onSetText = [this](Field&, const QString& texto) { DigitarQuantidadeDetalhe(texto); };
}

void TTabela::IncluirDetalhe()
{
    const DetalheTabela* d = DetalheDe(NomeTabela());
    if (!d || !PodeIncluirDetalhe || !AuxGen.active() || TabGen.isEmpty())
        Abort();
    if (d->mestre == "kitprima" && !AuxGen.isEmpty() &&
        AuxGen.fieldByName("empresabaixa").asString().isEmpty())
        RecusarDetalhe(NomeUsuario + " empresa não pode ficar em branco !!!", true);
    AuxGen.insert();
    LigarDetalhe(*d, TabGen, AuxGen, UltimaEmpresaBaixa);
}

void TTabela::DigitarQuantidadeDetalhe(const QString& texto)
{
    const double qtde = TextoParaValor(texto);
    if (qtde <= 0)
        RecusarDetalhe(NomeUsuario + " quantidade tem que ser maior que zero !!!", true);
    AuxGen.fieldByName("qtde").setAsFloat(qtde);
}

void TTabela::GravarDetalhe(const std::function<void(const QString&)>& aoRecusar)
{
    const DetalheTabela* d = DetalheDe(NomeTabela());
    const Dataset::State estado = AuxGen.state();
    if (!d || (estado != Dataset::State::Insert && estado != Dataset::State::Edit))
        return;
    Connection& rede = *AuxGen.connection();
    const RecusaDetalhe recusa = ConferirDetalhe(rede, *d, TabGen, AuxGen);
    if (!recusa.mensagem.isEmpty()) {
        if (aoRecusar)
            aoRecusar(recusa.coluna);
        RecusarDetalhe(NomeUsuario + recusa.mensagem, recusa.erro);
    }
    if (d->mestre == "kitprocesso")
        for (const char* c : {"empresa", "codigoproduto"})
            if (Field* f = AuxGen.findField(c))
                f->setValue(TabGen.fieldByName(c).asString());
    QString recno = estado == Dataset::State::Insert ? QString() : AuxGen.fieldByName("recno").asString();
    double custoProcessos = -1;
    {
        // The hourglass while the row, the kit's totals and the lists read again are on their way.
        WaitCursor espera;
        try {
            // The row and the kit's totals: all or nothing.
            RunInTransaction(rede, [&] {
                if (recno.isEmpty()) {
                    recno = GravarInclusao(AuxGen, d->tabela, &rede);
                    if (recno.isEmpty() || recno == "0")
                        throw SqlError(0, "o registro não foi incluído");
                } else {
                    GravarAlteracoes(AuxGen, d->tabela, recno);
                }
                custoProcessos = AposGravarDetalhe(rede, *d, TabGen);
            });
        } catch (const SqlError& e) {
            espera.release();
            RecusarDetalhe(
                NomeUsuario + ", não foi possível gravar, nada foi alterado [" + e.message() + "] !!!", true);
        }
        if (d->mestre == "kitprima")
            UltimaEmpresaBaixa = AuxGen.fieldByName("empresabaixa").asString();
        AuxGen.cancel();
        mostrarDetalheGravado(d->mestre, recno, custoProcessos);
    }
    mostrarStatus("Gravado");
}

void TTabela::mostrarDetalheGravado(const QString& mestre, const QString& recno, double custoProcessos)
{
    if (mestre == "kitprima") {
        const QString linha = TabGen.fieldByName("recno").asString();
        TabGen.refresh();
        TabGen.locate({"recno"}, {linha});
        AbrirDetalhe();
    } else {
        AuxGen.refresh();
    }
    if (!recno.isEmpty())
        AuxGen.locate({"recno"}, {recno});
    // The process total waits on the master row for the user to save it.
    if (custoProcessos >= 0)
        if (Field* total = TabGen.findField("custototal")) {
            if (TabGen.state() == Dataset::State::Browse)
                TabGen.edit();
            total->setAsFloat(custoProcessos);
        }
}

void TTabela::ExcluirDetalhe()
{
    const DetalheTabela* d = DetalheDe(NomeTabela());
    if (!d)
        return;
    if (!AuxGen.active() || AuxGen.isEmpty())
        RecusarDetalhe(NomeUsuario + ", arquivo vazio !!!", true);
    if (ConfirmaExclusao &&
        MostrarMensagem(NomeUsuario + ", deseja excluir este registro ?", "Responda-me", "?") != "SIM")
        return;
    Connection& rede = *AuxGen.connection();
    const QString recno = AuxGen.fieldByName("recno").asString();
    double custoProcessos = -1;
    {
        WaitCursor espera;
        try {
            // The row and the kit's totals: all or nothing, as at a save.
            RunInTransaction(rede, [&] {
                rede.execute("delete from " + d->tabela + " where recno=" + ColocarAspas(recno));
                custoProcessos = AposGravarDetalhe(rede, *d, TabGen);
            });
        } catch (const SqlError& e) {
            espera.release();
            RecusarDetalhe(NomeUsuario + ", não foi possível excluir, nada foi alterado [" + e.message() +
                               "] !!!",
                           true);
        }
        mostrarDetalheGravado(d->mestre, {}, custoProcessos);
    }
    // A deleted item is told as a saved one: the kit's totals were written again.
    mostrarStatus("Gravado");
}
