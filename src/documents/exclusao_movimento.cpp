// Deleting a whole document: the refusals, the confirmation, the release, and the removal of
// its instalments, cash entries, items (their stock given back) and linked movements. The
// header dataset runs it as one unit of work: a failure leaves the document whole.

#include "documents/estoque_arq.h"

#include "documents/consultas_movimento.h"
#include "documents/liberacao_movimento.h"

#include "core/config/config_flags.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/documents/estornos.h"
#include "core/documents/materia_prima.h"
#include "core/documents/stock_postings.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

#include <QScopeGuard>

void TEstoqueArq::VendaBeforeDelete()
{
    auto texto = [this](const char* nome) { return Venda.fieldByName(nome).asString(); };
    const QString tipo = texto("tipo"), placa = texto("placa"), numero = texto("Numero"),
                  empresa = texto("empresa");
    if (form.historico)
        Recusar(Nick() + ", não é Permitido Excluir Histórico !!!", "Operação Incorreta !!!", "OK",
                form.gradeCabecalho);
    if (placa.toUpper().startsWith("VC-") && QString("4561").contains(tipo) && !tipo.isEmpty() &&
        !TestaVinculoConsignacao(empresa, placa, tipo))
        Abort();
    if (tipo == "0" &&
        ExisteMovimento("select recno from otica where id_os=" + Q(texto("recno")) + " limit 1"))
        Recusar(Nick() +
                    ", existe vínculo no Ótica para essa Ordem de Serviço será necessário apagar primeiro o "
                    "cadasrto de medições oculares para este cliente !!!",
                "Operação Incorreta !!!", "OK", form.gradeCabecalho);
    if (!form.excluirHabilitado)
        Recusar(Nick() + ", você não tem direito a Excluir !!!", "Atenção", "ERRO", form.gradeCabecalho);
    if (tipo != "E")
        ExisteExpedicao(empresa, placa, form.gradeCabecalho, true);
    if (tipo == "1" || tipo == "6" || tipo == "D") {
        if (TextoParaValor(texto("nf")) > 0)
            Recusar(
                Nick() +
                    ", esta venda já tem número de nota fiscal e não deve ser excluída e sim cancelada !!!",
                "Atenção", "ERRO", form.gradeCabecalho);
        if (tipo == "1" && !placa.trimmed().isEmpty()) {
            // Another movement made from this sale (its internal exit, its dispatch) goes with it.
            const QString associado = LinhaMovimento("select numero from venda where empresa=" + Q(empresa) +
                                                     " and placa=" + Q(numero) + " limit 1")
                                          .value(0);
            if (!associado.isEmpty() &&
                MostrarMensagem(Nick() + ", existe movimentação [" + associado +
                                    "] associado a este movimento confirma a exclusão deste tambem ?",
                                "Responda-me !!!", "?") != "SIM")
                Abort();
        }
    }
    QString lista;
    QStringList parcelas; // the instalments shown, which the confirmation says will go
    for (RecPag.first(); RecPag.active() && !RecPag.eof(); RecPag.next()) {
        parcelas << RecPag.fieldByName("recno").asString();
        lista += " ( Documento:" + RecPag.fieldByName("Documento").asString() +
                 " Valor: " + TextoFixo(RecPag.fieldByName("valorprevisto").asFloat(), 2, 15) + " ) ";
        if (!RecPag.fieldByName("datapagamento").isNull())
            Recusar(Nick() +
                        " não é possível excluir este movimento pois existe lançamento já realizado será, " +
                        "necessário exluir primeiro no financeiro !!!",
                    "Atenção", "ERRO", form.gradeParcelas);
    }
    const bool temItens =
        ExisteMovimento("select recno from " + TabelaDetalhe + " where numero=" + Q(numero) +
                        " and empresa=" + Q(empresa) + " limit 1");
    if (QString("247BF").contains(tipo) && !tipo.isEmpty() && !ConfigAtiva("EstoqueNegativo") &&
        !VerificarSaldoExclusaoDocumento("select * from " + TabelaDetalhe + " where numero=" + Q(numero) +
                                         " and empresa=" + Q(empresa)))
        Abort();
    QString pergunta;
    if (!temItens && !lista.isEmpty())
        pergunta = Nick() +
                   " você está prestes a excluir um movimento de estoque, isso fará com que todos os " +
                   "lançamentos em Contas " + lista + " referentes a este, sejam excluídos, confirma ?";
    else if (temItens && !lista.isEmpty())
        pergunta =
            Nick() +
            " você está prestes a excluir um movimento de estoque, isso fará com que todos os produtos " +
            "abaixo relacionados e os lançamentos em Contas " + lista +
            " referentes a este, sejam excluídos, Confirma ?";
    else if (temItens)
        pergunta =
            Nick() +
            " você está prestes a excluir um movimento de estoque, isso fará com que todos os produtos " +
            "abaixo relacionados referentes a este, sejam excluídos, Confirma ?";
    if (!pergunta.isEmpty() && MostrarMensagem(pergunta, "Operação Perigosa", "ERRO1") == "NAO")
        Abort();
    ExclusaoItemLiberada = PedirLiberacaoMovimento("Exclusão de Movimento", ChaveExcluir,
                                                   "Movimento Excluído Número:" + numero +
                                                       " Fornecedor/Cliente:" + texto("cliente") +
                                                       " Nota Fiscal:" + texto("nf"));
    if (!ExclusaoItemLiberada)
        Abort();
    // The release serves this deletion's items only: a failure half-way leaves none behind for
    // the next item a user without the item right deletes.
    const auto semLiberacao = qScopeGuard([this] { ExclusaoItemLiberada = false; });

    // The floating notice names each item as its stock goes back (the document's own, or the
    // linked movement's with its number), and closes however the removal ends.
    const AlertaAberto aviso({});
    // Each item's stock, serial and grid go back with the item, in this same unit of work.
    auto estornarDocumento = [this, tipo](const QString& tabela, const QString& num, const QString& emp,
                                          bool vinculo) {
        Dataset itens(ConexaoRede());
        itens.setSql("select recno,descricao,codigo from " + tabela + " where numero=" + Q(num) +
                     " and empresa=" + Q(emp));
        itens.open();
        for (itens.first(); !itens.eof(); itens.next()) {
            MostrarAlerta(vinculo ? "Vínculo [" + num + "]" + " = " + itens.fieldByName("codigo").asString()
                                  : "Excluindo... " + itens.fieldByName("descricao").asString() + "...",
                          0);
            if (tipo == "2")
                DevolverCustoItem(itens.fieldByName("recno").asString());
            EstornarItemExcluido(tabela, itens.fieldByName("recno").asString(),
                                 tipo == "A" || tipo == "B" ? QString("N") : QString());
            // The raw materials a produced item took out at the cash desk come back with it.
            EstornarBaixaMateriaPrima(tabela.chopped(3), num, itens.fieldByName("recno").asString(), emp);
        }
    };
    if (tipo != "A" && tipo != "B") {
        // The instalment grid also shows those found by the note number or under another
        // customer's name: each one the question listed goes, not only those of this number.
        for (const QString& recno : parcelas)
            ExecutarMovimento("delete from recpag where recno=" + Q(recno));
        if (!numero.trimmed().isEmpty())
            ExecutarMovimento("delete from recpag where cliente=" + Q(texto("cliente")) +
                              " and empresa=" + Q(empresa) + " and documento like " + Q(numero + "%"));
        estornarDocumento(TabelaDetalhe, numero, empresa, false);
        if (placa.contains("SI") || placa.contains("EI")) {
            const QStringList vinculo =
                LinhaMovimento("select recno,numero,empresa from venda where numero=" + Q(placa) +
                               " and placa=" + Q(numero));
            if (!vinculo.isEmpty()) {
                estornarDocumento("vendadet", vinculo[1], vinculo[2], true);
                ExecutarMovimento("delete from venda where recno=" + Q(vinculo[0]));
            }
        } else if (placa.toUpper().startsWith("OR-")) {
            // A document made from a quote took its stock through internal movements that point
            // back to it: they go, and their stock comes back.
            Dataset internos(ConexaoRede());
            internos.setSql("select recno,numero,empresa from venda where placa=" + Q(numero) +
                            " and (numero like 'SI%' or numero like 'EI%')");
            internos.open();
            for (internos.first(); !internos.eof(); internos.next()) {
                estornarDocumento("vendadet", internos.fieldByName("numero").asString(),
                                  internos.fieldByName("empresa").asString(), true);
                ExecutarMovimento("delete from venda where recno=" +
                                  Q(internos.fieldByName("recno").asString()));
            }
        }
        // Goods taken back in exchange at this sale (the return the question above named) go
        // with it: out of stock again, the return's items, header and its cash row, whose credit
        // was towards this sale.
        ExcluirDevolucaoDaVenda(placa, empresa, numero);
        ExecutarMovimento("delete from caixa where Empresa=" + Q(empresa) + " and Documento like " +
                          Q(numero + "%"));
    } else {
        const QString vinculado = tipo == "A" ? numero : placa;
        for (const char* t : {"B", "4", "5", "1", "6"}) {
            if (tipo != "A" && QString(t) == "B")
                continue;
            Dataset ligados(ConexaoRede());
            ligados.setSql("select recno,numero,empresa from venda where empresa=" + Q(empresa) +
                           " and placa=" + Q(vinculado) + " and tipo=" + Q(t));
            ligados.open();
            for (ligados.first(); !ligados.eof(); ligados.next()) {
                estornarDocumento("vendadet", ligados.fieldByName("numero").asString(), empresa, true);
                ExecutarMovimento("delete from venda where recno=" +
                                  Q(ligados.fieldByName("recno").asString()));
            }
        }
        estornarDocumento("vendadet", numero, empresa, true);
    }
    if (tipo == "H")
        RecalcularReservas();
    // The dataset's own delete removes the header row, in the same unit of work.
}
