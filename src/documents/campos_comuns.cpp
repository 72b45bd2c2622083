// The typing rules shared by several fields of the header, item and instalment datasets:
// cleaned texts, dates that may be blank or must be valid, the columns that only take a choice
// of their pick list, and the company of a document. (The observation of a sale is guarded
// where it changes, VendaOBSERVACAOChange, as the form's memo writes it too.)

#include "documents/estoque_arq.h"

#include "documents/consultas_movimento.h"

#include "core/db/record_utilities.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

namespace {

void MensagemDataInvalida(const char* texto)
{
    MostrarMensagem(texto, "Atenção", "OK");
}

} // namespace

QStringList OpcoesColunaMovimento(const QString& tipoNome, const QString& coluna)
{
    if (tipoNome == "Devolução do Cliente" && coluna.compare("tipoemissaonota", Qt::CaseInsensitive) == 0)
        return {"P", "T"};
    if (tipoNome == "Perdas" && coluna.compare("motivoperda", Qt::CaseInsensitive) == 0)
        return {"", "Furto/Roubo", "Avaria", "Vencimento", "Apreensão/Recolhimento pela Anvisa"};
    return {};
}

void TEstoqueArq::Maiusculas(Field& campo, const QString& texto)
{
    if (&campo == Venda.findField("cliente") && (!form.colunaVisivel || form.colunaVisivel("empresa")) &&
        Venda.fieldByName("empresa").asString().trimmed().isEmpty() &&
        form.tipoNome != "Devolução Venda Consignada") {
        MostrarMensagem(Nick() + " defina primeiro a Empresa !!!", "Atenção", "ERRO");
        return;
    }
    campo.setAsString(TirarCaracteresSql(texto.trimmed()));
}

void TEstoqueArq::DataValida(Field& campo, const QString& texto)
{
    if (&campo == Venda.findField("data") && !TipoAlterar && !TipoMudaAntigo && !Inserindo(Venda)) {
        MostrarMensagem(Nick() +
                            " você não tem direito a alterar a data neste movimento, operação Abortada !!!",
                        "Operação Incorreta !!!", "OK");
        Venda.cancel();
        Abort();
    }
    const QDate data = DecodificarData(TextoParaData(texto));
    if (DataVazia(texto) || !data.isValid() || data.year() < 2) {
        MensagemDataInvalida("Data Invalida !!!");
        campo.clear();
        return;
    }
    campo.setAsDate(data);
}

void TEstoqueArq::DataNula(Field& campo, const QString& texto, bool comHora)
{
    if (DataVazia(texto)) {
        campo.clear();
        return;
    }
    if (comHora) {
        const TDateTime valor = TextoParaDataHora(texto);
        if (valor == 0) {
            MensagemDataInvalida("Data Hora Invalida !!!");
            campo.clear();
            return;
        }
        campo.setAsDateTime(DecodificarDataHora(valor));
        return;
    }
    const QDate data = DecodificarData(TextoParaData(texto));
    if (!data.isValid() || data.year() < 2) {
        MensagemDataInvalida("Data Invalida !!!");
        campo.clear();
        return;
    }
    campo.setAsDate(data);
}

// The options are mixed-case ("Furto/Roubo") while the typed text is compared in upper case:
// compared as written, no option could ever be chosen, so the case is ignored.
void TEstoqueArq::ExigePickup(Field& campo, const QString& texto, bool item)
{
    const QString procurado = TirarCaracteresSql(texto).toUpper();
    const QString lista = OpcoesColunaMovimento(form.tipoNome, campo.name()).join("\r\n");
    if (procurado.isEmpty() || !lista.contains(procurado, Qt::CaseInsensitive))
        Recusar(Nick() + " [" + texto + "] está incorreto, esse campo só " +
                    "pode ser alterado clicando e escolhendo entre as opções " + "disponíveis !!!",
                "Atenção", "ERRO", item ? form.gradeItens : form.gradeCabecalho);
    campo.setAsString(texto);
}

void TEstoqueArq::MudaEmpresa(const QString& texto)
{
    Q_UNUSED(texto); // the company only comes from the chooser
    if (!form.escolherEmpresa)
        return;
    const QString atual = Venda.fieldByName("empresa").asString();
    const QString escolhida = form.escolherEmpresa(atual, Venda.fieldByName("Numero").asString());
    if (escolhida.isEmpty() || escolhida == atual)
        return;
    // The chooser moved the document with its items and stock: show it where it is now.
    const QString recno = Venda.fieldByName("recno").asString();
    Venda.cancel();
    Venda.refresh();
    Venda.locate({"recno"}, {recno}, false);
}

void TEstoqueArq::LigarCamposComuns(Dataset& ds)
{
    auto ligar = [&ds](const QString& nome, std::function<void(Field&, const QString&)> f) {
        if (Field* campo = ds.findField(nome))
            campo->onSetText = std::move(f);
    };
    // Money shows with two decimals and thousands marks ("1.234,50"); a blank stays blank.
    auto dinheiro = [&ds](std::initializer_list<const char*> nomes) {
        for (const char* nome : nomes)
            if (Field* campo = ds.findField(nome))
                campo->onGetText = [](Field& c, QString& texto, bool exibir) {
                    if (exibir && !c.isNull())
                        texto = ValorComMilhar(c.asFloat());
                };
    };
    if (&ds == &RecPag) {
        dinheiro({"valorprevisto", "valorreal"});
        ligar("datavencimento", [this](Field& c, const QString& t) { DataNula(c, t, false); });
        return;
    }
    const bool item = &ds != &Venda;
    if (item)
        dinheiro({"vlcomissao", "total"});
    else
        dinheiro({"total", "descontototal", "acrescimototal", "vlcomissao", "icmsfrete", "importacao",
                  "totaltroca"});
    const QStringList limpos =
        item ? QStringList{"natureza", "lote"} : QStringList{"destinatario", "serie", "cliente"};
    for (const QString& nome : limpos)
        ligar(nome, [this](Field& c, const QString& t) { Maiusculas(c, t); });
    if (item) {
        for (const char* nome : {"inicioservico", "terminoservico"})
            ligar(nome, [this](Field& c, const QString& t) { DataNula(c, t, true); });
    } else {
        // The issue date changes only under its right.
        ligar("emissao", [this](Field& c, const QString& t) {
            if (!TemDireito("movimentoemissaoalterar", false)) {
                MostrarMensagem(Nick() + " os Campos em Cinza não podem ser Alterados !!!", "Atenção", "OK");
                return;
            }
            DataNula(c, t, true);
        });
    }
    ligar(item ? "motivoperda" : "tipoemissaonota",
          [this, item](Field& c, const QString& t) { ExigePickup(c, t, item); });
    if (item)
        return;
    // The document date shows in the date format the shop chose; typing takes either form.
    if (Field* campo = ds.findField("data"))
        ExibirDataNoFormatoDaLoja(*campo);
    for (const char* nome : {"data", "dataretorno"})
        ligar(nome, [this](Field& c, const QString& t) { DataValida(c, t); });
    ligar("empresa", [this](Field&, const QString& t) { MudaEmpresa(t); });
    ligar("nomecliente", [this](Field&, const QString&) {
        MostrarMensagem(Nick() + " use F3, F4 para alterar esse campo !!!", "Atenção", "OK");
    });
}
