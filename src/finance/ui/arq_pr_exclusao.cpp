// Who may delete an entry and what goes with it, and how a new entry is filled.
#include "finance/ui/arq_pr.h"

#include "finance/campos_lancamento.h"
#include "finance/tela_contas.h"
#include "finance/tipos_conta.h"

#include "core/config/settings.h"
#include "core/db/chave_postagem.h"
#include "core/documents/document_counters.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/escolher_empresa.h"
#include "widgets/dialogs/senha_liberacao.h"

using namespace lancamento;

// The checks and questions fill e, and the stored entry is then deleted here inside
// ExecutarPostagem. Every refusal, declined question or failed posting ends in Abort(), so the
// dataset does not go on to drop its row.
void TArqPr::RecPagBeforeDelete(Dataset& ds)
{
    if (!tela_.excluirHabilitado())
        recusar(", você não pode Excluir esse lançamento, Verifique com o supervisor !!!", {});
    // The screen's kind may have no TipoConta; label and key are then empty, and the steps below
    // must cope with that.
    const TipoConta* t = TipoContaDoCodigo(tela_.tipo());
    const QString rotulo = t ? QString::fromUtf8(t->rotuloExclusao) : QString();
    const QString chave = t ? QString::fromUtf8(t->chaveExclusao) : QString();
    const QString auxiliar = Texto(ds, "documentoauxiliar").trimmed();
    const bool conciliado = Texto(ds, "conciliado").trimmed() == "SIM";
    const QString tipo = Texto(ds, "tipo").trimmed();
    ExclusaoLancamento e;
    e.recno = Texto(ds, "recno");

    if (DocumentoVinculado(auxiliar)) {
        const bool podeDoc = TemDireito("cprdocexcluir", false);
        // The right to delete reconciled documents is needed when either side of the pair is
        // reconciled. The associated entry is looked at first, so its message wins when both are.
        if (conciliadoAssociado(auxiliar, tipo)) {
            if (!podeDoc)
                recusar(
                    ", o documento associado a esse doc está conciliado e você não tem direito a excluir DOC "
                    "conciliado, não poderá ser feita essa exclusão !!!",
                    {}, "Atenção", "Erro");
        } else if (conciliado && !podeDoc) {
            recusar(", este documento está conciliado e você não tem direito a excluir DOC conciliado, não "
                    "poderá "
                    "ser feita essa exclusão !!!",
                    {}, "Atenção", "Erro");
        }
        if (!perguntar(", será tambem excluído o documento associado a este doc confirma ?"))
            Abort();
        // The associated entry is described by the auxiliary document, its counterpart kind, the
        // document date and the planned value. They are taken now, while the row still holds them.
        e.docAuxiliar = auxiliar;
        e.docTipo = TipoAssociado(tipo);
        e.docData = DataSql(DataTexto(Data(ds, "datadocumento")));
        e.docValor = ValorSql(Valor(ds, "valorprevisto"));
    }

    const QString linhas = "  Cli/For=" + Texto(ds, "cliente") + "  Documento=" + Texto(ds, "documento") +
                           " Vencimento=" + DataTexto(Data(ds, "datavencimento")) +
                           " Valor Previsto=" + TextoDinheiro(Valor(ds, "valorprevisto")) + " Histórico " +
                           Historico(ds);
    if (Settings().flag("confirmaexclusaocomsenha")) {
        // A reconciled entry asks for its own right in place of the kind's key. The text names the
        // entry, so whoever releases it can see what is to be deleted.
        if (!PedirLiberacao("Exclusão de Financeiro", conciliado ? QString("CprExcluirConciliado") : chave,
                            rotulo + linhas, false, Vermelho, 0, {}))
            Abort();
    } else {
        QStringList log{"Cli/For=" + Texto(ds, "cliente"), "Documento=" + Texto(ds, "documento"),
                        "Vencimento=" + DataTexto(Data(ds, "datavencimento")),
                        "Valor Previsto=" + TextoDinheiro(Valor(ds, "valorprevisto"))};
        // The payment lines are added only when something was paid: an entry with valorreal 0 logs
        // its planned value and no payment.
        if (Valor(ds, "valorreal") > 0)
            log << "Pagamento=" + DataTexto(Data(ds, "datapagamento"))
                << "Valor Real=" + TextoDinheiro(Valor(ds, "valorreal"));
        log << "Histórico " + Historico(ds);
        // The log row travels in e, so it is handed over together with the deletion instead of
        // being written ahead of it.
        e.logs.push_back({"Exclusão de Financeiro", log.join(CRLF)});
    }
    // Only the distributor entry passes its apportionment on. Deleting a single part leaves
    // auxiliarRateio unset.
    if (Texto(ds, "tipolancamento").trimmed() == "DISTRIBUIDOR" && Rateio(auxiliar))
        e.auxiliarRateio = auxiliar;

    // A key left from an attempt with an uncertain outcome is used again, so the retry goes out as
    // the same posting and not as a second one.
    if (chaveExclusao_.isEmpty())
        chaveExclusao_ = NovaChavePostagem();
    const ResultadoPostagem r =
        ExecutarPostagem(*rede_, chaveExclusao_, "Exclusão Financeiro", [&]() -> QString {
            ExcluirLancamento(*rede_, e);
            return e.recno;
        });
    if (!r.gravada()) {
        const QString aviso = MensagemDesfechoPostagem(r, "a exclusão");
        // Only an uncertain outcome keeps the key. After any other failure the next attempt is a
        // new posting and needs a new key.
        if (r.desfecho != DesfechoPostagem::Incerta)
            chaveExclusao_.clear();
        MostrarMensagem(aviso.isEmpty() ? NomeUsuario + ", o lançamento não foi excluído: " + r.erro : aviso,
                        "Atenção", "ERRO", {.cor = Vermelho});
        Abort();
    }
    chaveExclusao_.clear();
    algoGravado = true;
}

// Reading the list again brings the count up to date; otherwise the counter is simply lowered by
// one.
void TArqPr::RecPagAfterDelete(Dataset&)
{
    if (refreshAutomatico)
        tela_.atualizarLista();
    else
        tela_.contarEventos(-1);
}

void TArqPr::RecPagAfterInsert(Dataset& ds)
{
    // Only the screen's own include action inserts, into a list of any size; the grid itself
    // may start a row only in an empty list with Incluir available.
    if (guardaInclusao && !(ds.recordCount() <= 1 && tela_.incluirDisponivel())) {
        // The row is cancelled before the abort, since Abort() alone would leave the unwanted new
        // row open.
        ds.cancel();
        Abort();
    }
    // A key left from an uncertain posting belongs to another entry and must not be reused for
    // this one.
    chaveGravacao_.clear();
    const QString tipo = tela_.tipo();
    if (tela_.gradeDisponivel()) {
        QString empresa;
        EscolherEmpresa({}, EmpresaUsuario, {}, {}, {}, empresa);
        if (empresa.isEmpty()) {
            // Without a company the entry is given up, because the numbering below depends on it.
            ds.cancel();
            MostrarMensagem(NomeUsuario +
                                ", é necessário definir a empresa antes de efetivar a solicitação !!!",
                            "Atenção...", "OK", {.cor = Vermelho});
            Abort();
        }
        Definir(ds, "empresa", empresa);
        if (Settings().flag("NumeracaoAutomatica")) {
            QString numero;
            ProximoNumeroDocumento(empresa, "DC", "recpag", {}, numero);
            Definir(ds, "documento", numero);
        }
        // Kinds 1 and 3 share the payables' defaults, 2 and 4 the receivables', 5 and 6 the
        // commissions'. On any other kind f stays null and the entry gets just its company,
        // number, dates, kind and reconciliation.
        const PadroesLancamento::Familia* f = nullptr;
        if (tipo == "1" || tipo == "3")
            f = &padroes.pagar;
        else if (tipo == "2" || tipo == "4")
            f = &padroes.receber;
        else if (tipo == "5" || tipo == "6")
            f = &padroes.comissao;
        if (f && tipo != "5" && tipo != "6")
            Definir(ds, "tipolancamento", f->lancamento);
        ds.fieldByName("datadocumento").setAsDate(hoje());
        ds.fieldByName("datavencimento").setAsDate(hoje());
        Definir(ds, "tipo", tipo);
        Definir(ds, "conciliado", "NÃO");
        if (f) {
            Definir(ds, "custoprincipal", f->principal);
            Definir(ds, "custosecundario", f->secundario);
            Definir(ds, "formapagamento", f->forma);
            Definir(ds, "clienteconta", f->conta);
            // Commission entries take their posting type here and no default counterparty. The
            // other two families already have their type from above and take the default
            // counterparty.
            if (f == &padroes.comissao)
                Definir(ds, "tipolancamento", f->lancamento);
            else
                Definir(ds, "cliente", f->cliente);
            const QString historico = f->historico.trimmed();
            // Two words in the default history stand for other defaults, in any case: "principal"
            // fills in the default centre and "secundario" the default plan. Any other text is
            // used as it is.
            if (historico.compare("PRINCIPAL", Qt::CaseInsensitive) == 0)
                DefinirHistorico(ds, f->principal);
            else if (historico.compare("SECUNDARIO", Qt::CaseInsensitive) == 0)
                DefinirHistorico(ds, f->secundario);
            else if (!historico.isEmpty())
                DefinirHistorico(ds, f->historico);
        }
    }
    tela_.status(0, "Inclusão");
}

void TArqPr::RecPagAfterCancel()
{
    // Whatever was tried under this key ends with the cancelled edit, so the next posting starts
    // with a new one.
    chaveGravacao_.clear();
    tela_.status(0, {});
}
