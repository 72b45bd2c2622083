// What stops an edit before it starts, which changes are refused on linked and reconciled
// entries, and how typed dates, values and numbers are taken.
#include "finance/ui/arq_pr.h"

#include "finance/campos_lancamento.h"
#include "finance/tela_contas.h"
#include "finance/tipos_conta.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

using namespace lancamento;

namespace {

// A date typed into an entry: empty for a blank text; invalid when it is no date.
std::optional<QDate> DataDigitada(const QString& texto)
{
    // The result has three outcomes for the callers to tell apart: std::nullopt for a text that is
    // no date, an optional holding a null QDate for a blank, and a valid date. Testing the
    // optional alone does not prove there is a date; isValid() must follow.
    if (DataVazia(texto) || texto.trimmed().isEmpty())
        return QDate();
    TDateTime valor = 0;
    if (!LerData(texto, valor))
        return std::nullopt;
    // The decoded day is checked again, so a text that LerData accepts but that gives no calendar
    // day also comes back as std::nullopt and is not mistaken for a blank.
    const QDate d = DecodificarData(valor);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Case is ignored because the dataset's field names may come in either case. The names are read as
// Latin-1, so the lists keep to plain ASCII.
bool CampoEntre(const QString& campo, std::initializer_list<const char*> nomes)
{
    for (const char* n : nomes)
        if (campo.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// The refusals run from the most specific reason to the most general, and each leaves through
// Abort(), which does not return. The snapshot at the end is reached only by an edit that is
// allowed to start.
void TArqPr::RecPagBeforeEdit(Dataset& ds)
{
    const QString auxiliar = Texto(ds, "documentoauxiliar").trimmed();
    const QString lancamento = Texto(ds, "tipolancamento").trimmed();
    const bool conciliado = Texto(ds, "conciliado").trimmed() == "SIM";
    const auto recusarEdicao = [](const QString& texto) {
        MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", {.cor = Vermelho});
        Abort();
    };
    // A part made by an automatic apportionment is recognised by its auxiliary document. It is
    // tested before the "Ref:" rule so that the user is sent to the distributor entry instead of
    // being told to undo the apportionment.
    if (RateioAutomatico(auxiliar) && lancamento == "DISTRIBUIDO")
        recusarEdicao(
            " esse lançamento foi feito por um rateio automático e só pode ser alterado pelo ditribuidor "
            "que o originou !!!");
    if (lancamento == "DISTRIBUIDO" && Texto(ds, "numerodocumento").contains("Ref:"))
        recusarEdicao(
            " não é possível alterar um lançamento (Distribuído), será necessário desfazer o rateio !!!");
    if (conciliado && !TemDireito("CprAlterarConciliado", false))
        recusarEdicao(" você não tem direito a alterar lançamentos conciliados !!!");
    // This refusal also cancels the edit on the screen before aborting; the ones above only show
    // their message and abort.
    if (!tela_.alterarHabilitado()) {
        MostrarMensagem(NomeUsuario + " você não tem direito a alterar este arquivo, operação Abortada !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        tela_.cancelarEdicao();
        Abort();
    }
    // The confirmation comes after every refusal, so the user is not asked about an edit that
    // would be turned down anyway.
    if (conciliado &&
        MostrarMensagem(NomeUsuario + " você tem certeza de que quer alterar um lançamento conciliado !!!",
                        "Responda !!! ", "?", {.cor = Amarelo}) == "NAO")
        Abort();
    // What the entry held when its edit began: only what the user changes is written.
    lidos_.clear();
    // The position in lidos_ is the field's index, and MontarGravacao compares lidos_[i] with
    // field i when the entry is posted. The fields must therefore keep their order during an edit.
    // The raw values are kept so that a null stays different from an empty text.
    for (int i = 0; i < ds.fieldCount(); ++i)
        lidos_.push_back(ds.field(i).raw());
}

// Returning lets the change stand; a refusal leaves through Abort(). With reconciliation enabled
// on the screen, the rules depend on the auxiliary document and on the field. Without it, the one
// thing guarded is the reconciliation itself, checked against the stored row.
void TArqPr::NaoPodeAlterar(Field& campo, const QString& novo)
{
    Dataset& ds = RecPag;
    const QString nome = campo.name();
    const QString auxiliar = Texto(ds, "documentoauxiliar").trimmed();
    const bool conciliado = Texto(ds, "conciliado").trimmed() == "SIM";
    const bool valor = CampoEntre(nome, {"valorreal", "valorprevisto"});
    // Read before any refusal, because recusarAlteracao needs it to find the entry again after the
    // edit is cancelled and the list is read anew.
    const QString recno = Texto(ds, "recno");
    // A refusal takes the edit back, reads the list again and returns to the entry.
    const auto recusarAlteracao = [&](const QString& texto, const QString& tipo) {
        MostrarMensagem(NomeUsuario + texto, "Atenção", tipo, {.cor = Vermelho});
        tela_.cancelarEdicao();
        tela_.atualizarLista();
        tela_.localizar(recno);
        Abort();
    };
    if (tela_.conciliadoHabilitado()) {
        // VerificarDiferenca writes "D" when the user declines to post the difference between
        // planned and paid, and from then on both values are fixed. This refusal leaves the edit
        // open, so changes to other fields are kept.
        if (valor && Texto(ds, "numeroprotocolo").trimmed() == "D") {
            MostrarMensagem(NomeUsuario +
                                ", não é possível alterar o valor previsto nem o valor real desse registro "
                                "pois ele já foi lançado a difrença entre os valores.",
                            "Atenção", "OK", {.cor = Vermelho});
            tela_.focar({});
            Abort();
        }
        if (DocumentoVinculado(auxiliar)) {
            // On an unreconciled linked entry, a value may change as long as the associated entry
            // is not reconciled either. That return also skips the DT and {M} lists below.
            if (valor && !conciliado) {
                if (!conciliadoAssociado(auxiliar, Texto(ds, "tipo").trimmed()))
                    return;
                recusarAlteracao(
                    ", o documento associado a esse doc está conciliado não poderá ser feita essa "
                    "alteração !!!",
                    "Erro");
            }
            if (!CampoEntre(nome, {"clienteconta", "conciliado", "valorreal", "valorprevisto"}))
                recusarAlteracao(", não é permitido alterar esse campo nesse evento específico !!!", "Erro");
        }
        // What is not listed is refused. For example, a change of valorprevisto that gets this far
        // is turned down, while valorreal and the payment date pass.
        if (!conciliado && auxiliar.startsWith("DT") &&
            !CampoEntre(nome,
                        {"custoprincipal", "custosecundario", "clienteconta", "formapagamento", "historico",
                         "numerodocumento", "datapagamento", "valorreal", "datavencimento"}))
            recusarAlteracao(", não é permitido alterar esse campo nesse evento específico !!!", "Erro");
        // The mark may stand anywhere in the auxiliary document, and the list holds for reconciled
        // and unreconciled entries alike. Dates and values are not in it.
        if (auxiliar.contains("{M}") && !CampoEntre(nome, {"clienteconta", "formapagamento", "custoprincipal",
                                                           "custosecundario", "historico"}))
            recusarAlteracao(", não é permitido alterar esse campo nesse evento específico !!!", "Erro");
        return;
    }
    // A new entry has no stored row to compare with; the query below would find nothing and any
    // reconciliation text would be refused.
    if (ds.state() == Dataset::State::Insert || recno.isEmpty())
        return;
    // While conciliado itself is being changed, the dataset may still hold the old text, so the
    // typed one is compared. For any other field the row's current text is used.
    const QString conciliacao =
        CampoEntre(nome, {"conciliado"}) ? novo.trimmed() : Texto(ds, "conciliado").trimmed();
    const ResultSet r =
        rede_->query("select conciliado from recpag where recno=" + ColocarAspas(recno) + " limit 1");
    // A null column and a row that is gone both read as empty. With "NÃO" stored, typing "SIM" is
    // refused; typing "NÃO" again passes.
    const QString guardado = r.rows.empty() ? QString() : r.rows[0][0].value_or(QString()).trimmed();
    if (conciliacao != guardado)
        recusarAlteracao(", você não tem direito a conciliar conta !!!", "Erro");
}

void TArqPr::DataValida(Field& campo, const QString& texto)
{
    // A text that is no date clears the field with a message, while a blank clears it silently.
    const std::optional<QDate> data = DataDigitada(texto);
    if (!data) {
        MostrarMensagem(NomeUsuario + ", Data Invalida !!!", "Atenção", "OK", {.cor = Vermelho});
        campo.clear();
        return;
    }
    if (data->isValid())
        campo.setAsDate(*data);
    else
        campo.clear();
}

// Works together with ValorRealSetText to keep payment date and paid value in step: one sets or
// clears the other, so that VerificarCampos does not find a date without a value or a value
// without a date.
void TArqPr::DataPagamentoSetText(Field& campo, const QString& texto)
{
    Dataset& ds = RecPag;
    if (DocumentoVinculado(Texto(ds, "documentoauxiliar")) && Texto(ds, "conciliado").trimmed() == "SIM") {
        MostrarMensagem(NomeUsuario + ", não é permitido alterar esse evento específico !!!", "Atenção",
                        "Erro", {.cor = Vermelho});
        // The field keeps its former date, and the edit goes on because there is no Abort() here.
        return;
    }
    // A text that begins with a space counts as cleared, whatever follows it. The paid value goes
    // to zero with the date, since an entry without a payment date may not keep one.
    if (texto.startsWith(' ') || texto.isEmpty()) {
        campo.clear();
        ds.fieldByName("valorreal").setAsFloat(0);
        return;
    }
    const std::optional<QDate> data = DataDigitada(texto);
    if (!data || !data->isValid()) {
        MostrarMensagem(NomeUsuario + ", Data Invalida !!!", "Atenção", "OK", {.cor = Vermelho});
        campo.clear();
        return;
    }
    campo.setAsDate(*data);
    // A first payment date is taken as payment in full: planned 150.00 and paid 0 gives paid
    // 150.00. A paid value already there, such as 80.00, is kept.
    if (Valor(ds, "valorreal") == 0)
        ds.fieldByName("valorreal").setAsFloat(Valor(ds, "valorprevisto"));
}

void TArqPr::ValorPrevistoSetText(Field& campo, const QString& texto)
{
    const TipoConta* t = TipoContaDoCodigo(tela_.tipo());
    // The right is asked for stored entries, not for new ones, and only on kinds that name one.
    // The dereference tests the first character, so an empty name means that no right is needed.
    if (RecPag.state() != Dataset::State::Insert && t && *t->direitoValorPrevisto &&
        !TemDireito(t->direitoValorPrevisto, false)) {
        MostrarMensagem(NomeUsuario + QString::fromUtf8(t->recusaValorPrevisto), "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    campo.setAsFloat(TextoParaValor(texto));
}

void TArqPr::ValorRealSetText(Field& campo, const QString& texto)
{
    Dataset& ds = RecPag;
    const TipoConta* t = TipoContaDoCodigo(tela_.tipo());
    if (ds.state() != Dataset::State::Insert && t && *t->direitoValorReal &&
        !TemDireito(t->direitoValorReal, false)) {
        MostrarMensagem(NomeUsuario +
                            " Você não tem Direito a Alterar o Valor de um evento já Recebido, operação "
                            "Abortada !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    const double valor = TextoParaValor(texto);
    campo.setAsFloat(valor);
    // A value above zero without a date gets today's date, and zero removes the date. A negative
    // value changes no date here; VerificarCampos refuses it at posting.
    if (valor > 0 && !Data(ds, "datapagamento").isValid())
        ds.fieldByName("datapagamento").setAsDate(hoje());
    else if (valor == 0 && Data(ds, "datapagamento").isValid())
        ds.fieldByName("datapagamento").clear();
}

void TArqPr::NumeroDocumentoSetText(Field& campo, const QString& texto)
{
    const QString tipo = tela_.tipo();
    // The rights go by the screen's kind, not the entry's. On any kind other than 2 and 4 the
    // number is taken without asking.
    if ((tipo == "2" && !TemDireito("cpralterarreceberboleto", false)) ||
        (tipo == "4" && !TemDireito("cpralterarrecebidoboleto", false))) {
        MostrarMensagem(NomeUsuario +
                            ", você não tem direito a Alterar o campo de Número do Cheque / Boleto !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        tela_.focar("ECheque");
        Abort();
    }
    campo.setAsString(texto);
}

// Returns the text of the refusal, or an empty string when the document is free to change. The
// origin is what stands before "-F": "VC123-F1" gives origin "VC123" and prefix "VC".
QString TArqPr::VinculoDoDocumento(const QString& documento)
{
    const int f = documento.indexOf("-F");
    const QString origem = f >= 0 ? documento.left(f) : QString();
    const QString prefixo = documento.left(2).toUpper();
    const auto tem = [this, &origem](const char* tabela, const char* coluna, const QString& condicao = {}) {
        return Existe(rede_, tabela, coluna, origem, condicao);
    };
    // Each known prefix settles the matter in its own block and returns, so such a document does
    // not reach the invoice lookup at the end.
    if (QStringList{"VC", "FR", "PP", "EI", "PD", "SI", "VN", "CP"}.contains(prefixo)) {
        if (tem("venda", "numero", " and tipo<>'C'"))
            return ", esse Documento está Vinculado a uma Movimentação de Estoque e não pode ser alterado, "
                   "será "
                   "necessário Excluir e Lançar Novamente !!!";
        return {};
    }
    if (prefixo == "OS") {
        if (tem("os", "numero"))
            return ", esse Documento está Vinculado a uma Ordem de Serviço e não pode ser alterado, será "
                   "necessário "
                   "Excluir e Lançar Novamente !!!";
        return {};
    }
    if (prefixo == "AT") {
        if (tem("radiog", "numero"))
            return ", esse Documento está Vinculado a uma Odontograma e não pode ser alterado, será "
                   "necessário "
                   "Excluir e Lançar Novamente !!!";
        if (tem("concluid", "numero") || tem("atendcli", "numero"))
            return ", esse documento está vinculado a uma atendimento aberto do ParlenK e não pode ser "
                   "alterado, "
                   "será necessário Excluir e Lançar Novamente !!!";
        return {};
    }
    if (prefixo == "OP") {
        if (tem("producao", "numero"))
            return ", esse documento está vinculado a uma ordem de produção e não pode ser alterado, será "
                   "necessário Excluir e Lançar Novamente !!!";
        return {};
    }
    // A document without a known prefix is looked up as an invoice number. Here the "-F" mark is
    // required, as without it origem would be empty.
    if (f >= 0 && (tem("venda", "nf", " and tipo<>'C'") || tem("os", "nf", " and tipo='0'")))
        return ", esse documento está vinculado a uma Nota Fiscal na Movimentação de Estoque e não pode ser "
               "alterado, será necessário Excluir e Lançar Novamente !!!";
    return {};
}

void TArqPr::DocumentoSetText(Field& campo, const QString& texto)
{
    // The link is looked up for the number the field already holds, not the typed one, because it
    // is the old number that ties the entry to its origin.
    const QString vinculo = VinculoDoDocumento(campo.asString().trimmed());
    if (!vinculo.isEmpty()) {
        MostrarMensagem(NomeUsuario + vinculo, "Atenção", "OK", {.cor = Vermelho});
        Abort();
    }
    // A blank text is not checked for duplicates. Declining the duplicate leaves the old number in
    // place and the edit open.
    if (!texto.trimmed().isEmpty() && Existe(rede_, "recpag", "documento", texto) &&
        !perguntar(", Número de Documento já existe, confirma duplicação ?"))
        return;
    campo.setAsString(texto);
}
