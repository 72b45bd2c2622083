// The checks of a header save that come before its numbering: the edition's series, the
// history tables, a consignment's pending one and return date, the date, the company among
// those the user sees (and a number already taken there), the supplier, the assignor and the
// customer, whom the user may register on the spot.

#include "documents/estoque_arq.h"

#include "documents/consultas_movimento.h"

#include "core/config/config_flags.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

#include <QDate>

namespace {

// Runs the checks of a header save in a fixed order and stops at the first that fails.
// VendaBeforePost calls them before it draws a number, so a refusal here uses none from the
// counter. A blank field gets the focus and the edit stays open, while a history table or a number
// already taken cancels the edit. The row is changed in two places: the company's id is filled in,
// and the customer is blanked when its registration was accepted but not completed. The customer
// comes last, so the offer to register appears only when the rest is in order.
bool EdicaoZuzuveridaCabecalho()
{
    return EstadoVariaveis().NomeModulo.contains("Zuzuverida");
}

} // namespace

void TEstoqueArq::ChecagensGravacaoCabecalho()
{
    auto f = [this](const char* nome) -> Field& { return Venda.fieldByName(nome); };
    // A column that this table lacks reads as blank instead of failing, as the header table varies
    // with the type of document.
    auto texto = [&](const char* nome) {
        return Venda.findField(nome) ? f(nome).asString().trimmed() : QString();
    };
    // A form that gives no visibility callback counts as showing every column the dataset has.
    auto visivel = [this](const char* coluna) {
        return Venda.findField(coluna) && (!form.colunaVisivel || form.colunaVisivel(coluna));
    };
    auto selecionar = [this](const char* coluna) {
        if (form.selecionarColunaCabecalho)
            form.selecionarColunaCabecalho(coluna);
    };
    const QString nf = texto("nf");
    const QString recno = texto("recno");

    // The series is asked for only when there is a note number for it to go with and the user can
    // see the column.
    if (EdicaoZuzuveridaCabecalho() && visivel("serie") && texto("serie").isEmpty() && !nf.isEmpty()) {
        selecionar("serie");
        Recusar(Nick() + " série da nota fiscal não pode ficar em branco !!!", "Atenção", "ERRO",
                form.gradeCabecalho);
    }
    if (form.historico) {
        MostrarMensagem(Nick() + " não é permitido alterar histórico !!!", "Operação Incorreta !!!", "OK");
        // The edit is dropped before Abort, or the row would stay open with changes that can't be
        // saved.
        Venda.cancel();
        Abort();
    }

    if (form.tipoNome == "Venda Consignada") {
        // With this option on, a customer may have several consignments open and the search is
        // skipped.
        if (!ConfigAtiva("estmovconsignacaopendente")) {
            // Pending means a row of tipo 'A' for the same customer with no destinatario. The
            // document being saved is left out by its recno; a new one has no recno yet, so the
            // condition is dropped for it.
            const QStringList pendente = LinhaMovimento(
                "select empresa,numero from venda where tipo='A' and cliente=" + Q(texto("cliente")) +
                (recno.isEmpty() ? QString() : " and recno<>" + Q(recno)) +
                " and (destinatario is null or destinatario='') limit 1");
            if (!pendente.isEmpty())
                Recusar(
                    Nick() +
                        " não é possível salvar essa consignação pois existe uma pendente de conclusão [" +
                        pendente[0] + " " + pendente[1] + "] definido em configuração !!!",
                    "Atenção", "OK", form.gradeCabecalho);
        }
        // The return date is required by configuration, not by the type alone.
        if (texto("dataretorno").isEmpty() && ConfigAtiva("estmovdataretornoobrigatorio")) {
            selecionar("dataretorno");
            Recusar(Nick() + " a data de retorno para devolução de produtos em consignação não pode ficar em "
                             "branco !!!",
                    "Atenção", "ERRO", form.gradeCabecalho);
        }
    }

    if (texto("data").isEmpty()) {
        selecionar("data");
        Recusar(Nick() + " a data não pode ficar em branco !!!", "Atenção", "ERRO", form.gradeCabecalho);
    }
    const QDate data = f("data").asDate();
    // Catches years typed short, such as 203. An invalid QDate gives year 0, so validity is tested
    // first to keep it from being reported as a year.
    if (data.isValid() && data.year() < 1950)
        Recusar(Nick() + ", Ano [" + QString::number(data.year()) + "] da data está incorreto !!! ",
                "Atenção", "OK", form.gradeCabecalho);

    // The company must be one the user sees; its id goes with it.
    const QString empresa = texto("empresa");
    // A dataset of its own on the temporary connection; the search leaves it on the row found,
    // from which the id is read below.
    Dataset visiveis(&QvDbGlobal().Tmp);
    if (!LocalizarRegistro(visiveis, &QvDbGlobal().Tmp, TabelaEmpresasVisiveis(), "descricao", empresa,
                           "id_empresa")) {
        selecionar("empresa");
        Recusar(Nick() + ", nome da empresa [" + empresa + "] não cadastrado na tabela de grupo de empresas.",
                "Operação Incorreta !!!", "OK", form.gradeCabecalho);
    }
    // Not every header table has this column. The id is taken afresh on each save, so it follows a
    // change of company.
    if (Venda.findField("id_empresa"))
        f("id_empresa").setRaw(visiveis.fieldByName("id_empresa").asString());
    const QString numero = texto("Numero");
    // Applies to a row already stored that has a number; a new document gets its number later, in
    // VendaBeforePost. The same number under another company or another maquina is no duplicate,
    // and the row's own recno is left out so that it does not find itself.
    if (!recno.isEmpty() && !numero.isEmpty() &&
        ExisteMovimento("select recno from " + TabelaMovimento + " where Empresa=" + Q(empresa) +
                        " and numero=" + Q(numero) + " and maquina=" + Q(texto("maquina")) + " and recno<>" +
                        Q(recno))) {
        MostrarMensagem(Nick() +
                            ", já existe um lançamento com esse número e empresa, impossível duplicar !!!",
                        "Operação Incorreta !!!", "ERRO");
        // Unlike a blank field, which is typed again, a taken number gives up the whole edit.
        Venda.cancel();
        selecionar("empresa");
        Abort();
    }

    // For these types only blankness is tested here; CompraFornecedorValidate is what looks the
    // supplier up in fornec.
    if (TipoBox({"Compra", "Frete / Remessa", "Compra Consignada", "Entrada Interna", "Transferência Entrada",
                 "Pedido para Fornecedor"}) &&
        texto("cliente").isEmpty()) {
        selecionar("cliente");
        Recusar(Nick() + " o nome do fornecedor não pode ficar em branco !!!", "Operação Incorreta !!!", "OK",
                form.gradeCabecalho);
    }
    // The same column serves several uses, so its label decides: the name is required only when
    // the label contains "F3".
    if (EdicaoZuzuveridaCabecalho() && visivel("destinatario") && form.rotuloColuna &&
        form.rotuloColuna("destinatario").contains("F3") && texto("destinatario").isEmpty()) {
        selecionar("destinatario");
        Recusar(Nick() + " o nome do Cliente Cedente não pode Ficar em Branco !!!", "Operação Incorreta !!!",
                "ERRO", form.gradeCabecalho);
    }
    if (TipoBox({"Venda", "Locação", "Venda Consignada", "Saída Interna", "Transferência Saída", "Perdas",
                 "Orçamento", "Pré-Pedido", "Nova Versão", "Ordem de Serviço", "Adesão", "Desenvolvimento",
                 "Pedido Cliente"}))
        ChecarClienteCadastrado(texto("cliente"));
}

// Returns when the save may go on: the customer is registered, was registered just now, or the
// user declined and the configuration allows it. Any other outcome refuses the save.
void TEstoqueArq::ChecarClienteCadastrado(const QString& cliente)
{
    if (cliente.isEmpty()) {
        if (form.selecionarColunaCabecalho)
            form.selecionarColunaCabecalho("cliente");
        Recusar(Nick() + " nome do Cliente não pode ficar em branco !!!", "Operação Incorreta !!!", "ERRO",
                form.gradeCabecalho);
    }
    // A quote also accepts a name from clipot; the other types need it in cliente.
    auto cadastrado = [this](const QString& nome) {
        return (form.tipoNome == "Orçamento" &&
                ExisteMovimento("select recno from clipot where fantasia=" + Q(nome))) ||
               ExisteMovimento("select recno from cliente where fantasia=" + Q(nome));
    };
    if (cadastrado(cliente))
        return;
    OpcoesMensagem pergunta;
    pergunta.cor = Amarelo;
    if (MostrarMensagem(Nick() + ", Cliente [" + cliente + "] não encontrado. Deseja cadastra-lo ",
                        "Responda-me", "?", pergunta) != "SIM") {
        // Declining is final only when registration is compulsory. Otherwise the save goes on with
        // the unregistered name, and the log keeps the fact that the user was warned.
        if (ConfigAtiva("clientevendaobrigacadastro"))
            Recusar(
                Nick() + ", cadastro do cliente é obrigatório, você pode " +
                    "definir na configuração se deve continuar sendo obrigatório, " +
                    "porém a operação não pode ser continuada até que você realize o cadastro do cliente !!!",
                "Atenção", "OK", form.gradeCabecalho);
        GravarLog("Aviso", "Foi informado para o usuário que deveria ser cadastrado o cliente [" + cliente +
                               "] porém ele não fez o cadastro !!!");
        return;
    }
    if (form.cadastrarCliente)
        form.cadastrarCliente(cliente, Venda.fieldByName("empresa").asString());
    // Searches again because the registration form may have been closed without saving. Only
    // cliente counts here, for a quote too.
    if (ExisteMovimento("select recno from cliente where fantasia=" + Q(cliente)))
        return;
    // Blanked before the refusal, which does not return; the next save then stops at the
    // blank-customer test until a name is typed.
    Venda.fieldByName("cliente").setRaw(QString());
    Recusar(Nick() + ", cliente não cadastrado, Operacao abortada !!!", "Atenção", "OK", form.gradeCabecalho);
}
