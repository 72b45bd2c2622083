// The posting rules of an entry: every check and question, then one unit of work that writes it.
#include "finance/ui/arq_pr.h"

#include "finance/campos_lancamento.h"
#include "finance/ganchos_financeiro.h"
#include "finance/identidade_recpag.h"
#include "finance/tela_contas.h"
#include "finance/tipos_conta.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/db/chave_postagem.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/senha_liberacao.h"

#include <QStringBuilder>

using namespace lancamento;
using namespace Qt::StringLiterals;

namespace {

// Closes the refusals of fields that a setting makes mandatory, telling the user where to change
// it.
const QString ConselhoObrigatorio =
    "você pode definir em [Utilitários + Config] se esse campo deve continuar sendo obrigatório.";

// The network setting that makes a field mandatory on the screen's kind: the payables' key on
// kinds 1 and 3, the receivables' on kinds 2 and 4.
bool ObrigatorioNoTipo(const QString& tipo, const char* chaveP, const char* chaveR)
{
    if (tipo == "1" || tipo == "3")
        return Settings().flag(chaveP);
    if (tipo == "2" || tipo == "4")
        return Settings().flag(chaveR);
    // On the other kinds, such as 5 and 6, the field is optional whatever the settings say.
    return false;
}

// The right that lets a payment date lie more than 5 days back, and the label of the release's
// text, by the entry's kind.
struct Retroativo
{
    // Compared with the entry's own kind, not the screen's.
    const char* tipo;
    const char* direito;
    // Ends in "=" because the counterparty's name is appended to it. It holds UTF-8 text and is
    // read with fromUtf8.
    const char* rotulo;
};
// Each kind appears once, so an entry asks for at most one release. A kind missing from the table
// has no limit on how far back its payment may lie.
constexpr Retroativo Retroativos[] = {
    {"1", "cprpagamentoretroativopagar", "Contas a Pagar Fornecedor="},
    {"3", "cprpagamentoretroativopago", "Contas Pagas Fornecedor="},
    {"2", "cprpagamentoretroativoreceber", "Contas Recebidas Cliente="},
    {"4", "cprpagamentoretroativorecebido", "Contas Recebidas Cliente="},
    {"5", "cprpagamentoretroativocompagar", "Comissão Pagar Vendedor="},
    {"6", "cprpagamentoretroativocompagas", "Comissão Paga Vendedor="},
};

bool MesmoAno(const QDate& data, const QDate& hoje)
{
    return data.year() == hoje.year();
}

// The year of a date is questioned only from February to November: around the turn of the
// year a date in the other year is normal.
bool PerguntarAno(const QDate& hoje)
{
    // In January, a due date in last December passes without a question; in June, the same date is
    // questioned.
    return hoje.month() != 1 && hoje.month() != 12;
}

} // namespace

// The steps work on the dataset first, some refusing and some correcting it. MontarGravacao then
// copies the result into g, and a single posting writes it. The order matters: a correction made
// after the copy would not be written, and whatever asks the user must come before the posting
// begins.
void TArqPr::RecPagBeforePost(Dataset& ds)
{
    const QString tipoTela = tela_.tipo();
    // Set before anything else, because the checks, MontarGravacao and later RecPagAfterPost read
    // it to tell a new entry from an edited one.
    inclusao_ = ds.state() == Dataset::State::Insert;
    // Read before step 10, which may empty the field, so the later steps still know the entry's
    // original link.
    const QString auxiliar = Texto(ds, u"documentoauxiliar"_s).trimmed();
    const bool doc = DocumentoVinculado(auxiliar);

    // 1. Implausible years.
    const struct
    {
        // Serves both to read the date and as the field name handed to recusar with the message.
        const char* campo;
        const char* texto;
    } datas[] = {{"DATADOCUMENTO", "] da data de emissão incorreto !!! "},
                 {"DATAVENCIMENTO", "] da data de vencimento incorreto !!! "},
                 {"DATAPAGAMENTO", "] da data de pagamento incorreto !!! "}};
    for (const auto& d : datas) {
        // Blank dates pass here. The year 1949 is refused and 1950 accepted, even when the list
        // takes no input and VerificarCampos is skipped.
        const QDate data = Data(ds, d.campo);
        if (data.isValid() && data.year() < 1950)
            recusar(", Ano [" + QString::number(data.year()) + d.texto, d.campo);
    }

    // 2. A payment dated more than 5 days back needs the kind's right or a release.
    const QDate pagamento = Data(ds, u"datapagamento"_s);
    const QString tipoEntrada = Texto(ds, u"tipo"_s).trimmed();
    // daysTo is positive for a past payment. Paid on the 10th, an entry passes on the 15th (5
    // days) and needs the right or a release on the 16th (6 days). A future date gives a negative
    // number and passes.
    if (pagamento.isValid() && pagamento.daysTo(hoje()) > 5) {
        for (const Retroativo& r : Retroativos) {
            // Skips the rows of other kinds, and also the entry's own row when the user holds its
            // right.
            if (tipoEntrada != r.tipo || TemDireito(r.direito, false))
                continue;
            const QString texto = QString::fromUtf8(r.rotulo) + Texto(ds, u"cliente"_s) +
                                  "  Documento=" + Texto(ds, u"documento"_s) +
                                  " Vencimento=" + DataTexto(Data(ds, u"datavencimento"_s)) +
                                  " Valor Previsto=" + TextoDinheiro(Valor(ds, u"valorprevisto"_s)) +
                                  " Histórico " + Historico(ds);
            if (!PedirLiberacao("Data Retroativa", r.direito, texto, false, Vermelho, 0, {}))
                Abort();
        }
    }

    // 4. The field checks, while the list takes input.
    if (tela_.listaHabilitada())
        VerificarCampos(ds);

    // 5. A receivable's cheque or boleto number already on the same account.
    const std::optional<LinhaLog> duplicacao = VerificarDuplicidade(ds);

    // 6. Values of a new entry.
    if (inclusao_) {
        // Taken before the fee below is deducted, so valororiginal keeps the gross amount.
        ds.fieldByName(u"valororiginal"_s).setAsFloat(Valor(ds, u"valorprevisto"_s));
        const QDate vencimento = Data(ds, u"datavencimento"_s);
        // The accrual date copies the due date as typed. Step 7 comes later and may move the due
        // date to Monday without touching this one.
        if (vencimento.isValid())
            ds.fieldByName(u"datacompetencia"_s).setAsDate(vencimento);
        else
            ds.fieldByName(u"datacompetencia"_s).clear();
        const QString forma = Texto(ds, u"formapagamento"_s);
        if (tipoEntrada == "2" && !forma.isEmpty()) {
            // A payment form that is not found, or a fee that is not a number, counts as 0, and
            // then nothing is asked.
            const double administracao =
                PrimeiroValor(rede_, "select administracao from formapag where descricao=" +
                                         ColocarAspas(forma) + " limit 1")
                    .value_or("0")
                    .toDouble();
            if (administracao > 0 &&
                perguntar(", Deseja abater o percentual de Administração da Forma de Pagamento ?")) {
                // The amount net of the fee, worked out exactly and rounded to the cent, halves up:
                // a planned value never carries a fraction of a cent.
                const Dinheiro previsto = Dinheiro::deDouble(Valor(ds, u"valorprevisto"_s));
                // For example, 33.33 with a fee of 2.5 is 33.33 × 97.5 / 100 = 32.49675, which is
                // stored as 32.50.
                const Dinheiro liquido =
                    RazaoMeioAcima(previsto, Dinheiro::deInteiro(100) - Dinheiro::deDouble(administracao),
                                   Dinheiro::deInteiro(100), 2);
                ds.fieldByName(u"valorprevisto"_s).setAsFloat(liquido.paraDouble());
            }
        }
    }

    // 7. A due date on a weekend, moved to Monday when the user wants.
    AjustarVencimento(ds);

    // 8. The kind follows the payment.
    Definir(ds, u"tipo"_s, TipoPeloPagamento(Texto(ds, u"tipo"_s).trimmed(), Valor(ds, u"valorreal"_s)));

    // 10. An edited automatic apportionment loses its parts; the entry is released when its plan
    // of accounts is no longer apportioned for its company.
    QString auxiliarRta;
    if (tela_.rateioEmUso() && !inclusao_ && RateioAutomatico(auxiliar)) {
        // Kept aside before the field may be emptied below, because it is what still identifies
        // the old parts once the entry no longer carries it.
        auxiliarRta = auxiliar;
        // With rules still in force for the plan and company, the entry keeps its auxiliary
        // document. With none it becomes an ordinary entry.
        if (RegrasRateio(*rede_, Texto(ds, u"custosecundario"_s), Texto(ds, u"empresa"_s)).empty()) {
            Definir(ds, u"documentoauxiliar"_s, QString());
            Definir(ds, u"tipolancamento"_s, "NORMAL");
        }
    }

    // Everything asked: the entry, its pair, its parts and its log rows in one unit.
    GravacaoLancamento g = MontarGravacao(ds);
    // The column values are already copied into g, so a field set on ds from here on would not be
    // written. What follows only adds the pair, the parts and the log rows.
    g.auxiliarRta = auxiliarRta;
    if (doc) {
        // A linked entry hands over its auxiliary document and the paid value for its associated
        // entry.
        g.auxiliarDoc = auxiliar;
        g.valorDoc = Valor(ds, u"valorreal"_s);
    }
    // The authorised duplicate found in step 5 is logged here, so its row is written only if the
    // entry itself is.
    if (duplicacao)
        g.logs.push_back(*duplicacao);
    // 9. A payment more than 10 days back is logged.
    if (Data(ds, u"datapagamento"_s).isValid() && Data(ds, u"datapagamento"_s).daysTo(hoje()) > 10)
        g.logs.push_back({"Retroativo", "Documento=" + Texto(ds, u"documento"_s) + " Histórico " +
                                            Historico(ds) + " Data atual:" + DataTexto(hoje()) +
                                            " Pagamento:" + DataTexto(Data(ds, u"datapagamento"_s)) +
                                            " Valor:" + TextoDinheiro(Valor(ds, u"valorprevisto"_s)) +
                                            " Conta:" + Texto(ds, u"clienteconta"_s)});
    // 11. The insertion's log.
    if (inclusao_) {
        // Each line built in one go, its label as Latin-1: every new entry writes them.
        QStringList linhas{QLatin1StringView("Cli/For=") % Texto(ds, u"cliente"_s),
                           QLatin1StringView("Documento=") % Texto(ds, u"documento"_s),
                           QLatin1StringView("Vencimento=") % DataTexto(Data(ds, u"datavencimento"_s)),
                           QLatin1StringView("Valor Previsto=") %
                               TextoDinheiro(Valor(ds, u"valorprevisto"_s))};
        // An unpaid entry is logged without payment lines.
        if (Valor(ds, u"valorreal"_s) > 0)
            linhas << QLatin1StringView("Pagamento=") % DataTexto(Data(ds, u"datapagamento"_s))
                   << QLatin1StringView("Valor Real=") % TextoDinheiro(Valor(ds, u"valorreal"_s));
        linhas << u"Histórico "_s % Historico(ds);
        g.logs.push_back({"Inclusão de Financeiro", linhas.join(CRLF)});
    }
    g.ratear = tela_.rateioEmUso();

    // A key kept from an uncertain attempt is reused, so posting the same entry again does not
    // become a second posting.
    if (chaveGravacao_.isEmpty())
        chaveGravacao_ = NovaChavePostagem();
    // Runs before ExecutarPostagem, outside the posting's unit of work.
    PrepararIdRecpag(*rede_);
    // The alert must be taken down on every path handled below: both catch blocks and the normal
    // way out each call MostrarAlerta with an empty text.
    if (g.ratear)
        MostrarAlerta("Efetivando Rateio Automático", 0);
    ResultadoGravacao escrito;
    // The lambda lets the result be const. Its catch blocks return no value and so must end in
    // Abort().
    const ResultadoPostagem resultado = [&] {
        try {
            // The post's first reading goes to the server with its key.
            return ExecutarPostagem(*rede_, chaveGravacao_, "Financeiro", LeituraInicialLancamento(g),
                                    [&](const ResultSet& lido, CaudaPostagem& cauda) -> QString {
                                        // escrito is filled through the capture. If this function
                                        // is not run, it stays at its defaults and the result's
                                        // reference supplies the recno below.
                                        escrito = EscreverLancamento(*rede_, g, &lido, &cauda);
                                        return escrito.recno;
                                    });
        } catch (const LancamentoAusente&) {
            if (g.ratear)
                MostrarAlerta({}, 0);
            // There is no row left to retry against, so the key is dropped and the edit cancelled.
            // The list is read again, and there is no entry to return to.
            chaveGravacao_.clear();
            MostrarMensagem(NomeUsuario + ", Registro não encontrado !!!", "Atenção", "OK",
                            {.cor = Vermelho});
            tela_.cancelarEdicao();
            tela_.atualizarLista();
            Abort();
        } catch (const LancamentoAlterado&) {
            if (g.ratear)
                MostrarAlerta({}, 0);
            chaveGravacao_.clear();
            MostrarMensagem(NomeUsuario +
                                ", este lançamento foi alterado em outra estação enquanto era editado, "
                                "a alteração não foi gravada. Ele será lido novamente, verifique !!!",
                            "Atenção", "OK", {.cor = Vermelho});
            tela_.cancelarEdicao();
            tela_.atualizarLista();
            // The number comes from g because the dataset has just been read again and may stand
            // on another row.
            tela_.localizar(g.recno);
            Abort();
        }
    }();
    if (g.ratear)
        MostrarAlerta({}, 0);
    // Unlike in the two cases above, the edit stays open, so the user can post again without
    // retyping. After an uncertain outcome the key stays too, and that second try repeats the same
    // posting.
    if (!resultado.gravada()) {
        const QString aviso = MensagemDesfechoPostagem(resultado, "o lançamento");
        if (resultado.desfecho != DesfechoPostagem::Incerta)
            chaveGravacao_.clear();
        MostrarMensagem(aviso.isEmpty() ? NomeUsuario + ", o lançamento não foi gravado: " + resultado.erro
                                        : aviso,
                        "Atenção", "ERRO", {.cor = Vermelho});
        Abort();
    }
    chaveGravacao_.clear();
    // The record shows what was written.
    if (escrito.recno.isEmpty())
        escrito.recno = resultado.referencia;
    // These values were settled by the posting and not typed, so they are put into the fields raw.
    // RecPagAfterPost relies on this recno to find the entry in the list.
    ds.fieldByName(u"recno"_s).setRaw(escrito.recno);
    // Zero or less means the posting gave no id, and the field keeps what it had.
    if (escrito.idRecpag > 0)
        ds.fieldByName(u"id_recpag"_s).setRaw(QString::number(escrito.idRecpag));
    ds.fieldByName(u"operador"_s).setRaw(NomeUsuario);
    if (!escrito.dataHora.isEmpty())
        ds.fieldByName(u"datahoraatualizado"_s).setRaw(escrito.dataHora);
    // An entry split into parts was written as their distributor. The record takes the same type
    // and auxiliary document, so a later edit or deletion recognises it without reading the list
    // again.
    if (escrito.partes > 0) {
        ds.fieldByName(u"tipolancamento"_s).setRaw(QStringLiteral("DISTRIBUIDOR"));
        ds.fieldByName(u"documentoauxiliar"_s).setRaw(escrito.auxiliarRateio);
    }
    algoGravado = true;
}

// Some steps refuse and others correct the dataset, and the later ones see those corrections, so
// their order is part of the rules. A refusal leaves through Abort(); returning means that the
// entry may go on to be posted.
void TArqPr::VerificarCampos(Dataset& ds)
{
    // The mandatory fields go by the screen's kind, which may differ from the kind stored in the
    // entry.
    const QString tipoTela = tela_.tipo();
    const QString auxiliar = Texto(ds, u"documentoauxiliar"_s).trimmed();
    const bool doc = DocumentoVinculado(auxiliar);

    // 4.1 to 4.8
    if (Texto(ds, u"tipolancamento"_s).trimmed().isEmpty())
        recusar(", o tipo de Lançamento não pode ficar em Branco !!!", "ELancamento");
    // Such an entry cannot be changed at all, so the edit is cancelled instead of returning the
    // user to a field.
    if (Texto(ds, u"clienteconta"_s).trimmed() == ContaInexistente) {
        MostrarMensagem(NomeUsuario +
                            ", Esse evento foi alterado para Conta Corrente Inexistente por motivo de "
                            "Distribuição de Pagamento, não é possível alterar este tipo de lançamento !!! ",
                        "Atençao", "OK", {.cor = Vermelho});
        tela_.cancelarEdicao();
        Abort();
    }
    if (Texto(ds, u"numerodocumento"_s).trimmed().isEmpty() &&
        ObrigatorioNoTipo(tipoTela, "numerochequeobrigatoriop", "NumeroChequeObrigatorioR"))
        recusar(", número do Cheque / Cartão / Banco em Branco !!! " + ConselhoObrigatorio, "ECheque");
    if (Historico(ds).trimmed().isEmpty() &&
        ObrigatorioNoTipo(tipoTela, "historicoobrigatoriop", "HistoricoObrigatorioR"))
        recusar(", Histórico em Branco !!! " + ConselhoObrigatorio, "EHistorico");
    // Kinds 3, 4 and 6 are not covered by these settings. VerificarConta still demands an account
    // from any entry with a payment date.
    const bool contaObrigatoria =
        ((tipoTela == "1" || tipoTela == "5") && Settings().flag("contaobrigatoriop")) ||
        (tipoTela == "2" && Settings().flag("ContaObrigatorioR"));
    VerificarConta(ds, contaObrigatoria);
    VerificarForma(ds, ObrigatorioNoTipo(tipoTela, "formaobrigatoriop", "FormaObrigatorioR"));
    // An entry with a linked document is spared the checks of plan and centre, and further down
    // those of the counterparty and of the difference.
    if (!doc) {
        VerificarPlano(ds, ObrigatorioNoTipo(tipoTela, "secundarioobrigap", "SecundarioObrigaR"));
        VerificarCentro(ds, ObrigatorioNoTipo(tipoTela, "principalobrigap", "PrincipalObrigaR"));
    }

    // 4.9 to 4.21: reconciliation, dates and values.
    const QString conciliado = Texto(ds, u"conciliado"_s).trimmed();
    // Blank or any other text becomes "NÃO", so the tests below have just two values to deal with.
    if (conciliado != "SIM" && conciliado != "NÃO")
        Definir(ds, u"conciliado"_s, "NÃO");
    if (Valor(ds, u"valorreal"_s) == 0 && Data(ds, u"datapagamento"_s).isValid())
        recusar(", Data Pagamento sem Valor Pago !!! ", "VALORREAL");
    // Without a paid value there is nothing to reconcile, so the mark is taken back and the entry
    // is not refused. This must come before the step that dates a reconciled entry today, or an
    // unpaid entry would end up with a payment date.
    if (Texto(ds, u"conciliado"_s).trimmed() == "SIM" && Valor(ds, u"valorreal"_s) == 0)
        Definir(ds, u"conciliado"_s, "NÃO");
    if (!Data(ds, u"datadocumento"_s).isValid())
        ds.fieldByName(u"datadocumento"_s).setAsDate(hoje());
    const QDate vencimento = Data(ds, u"datavencimento"_s);
    // Answering no empties the due date, and the next check then refuses the entry as blank, so
    // the user goes back to type the right one.
    if (vencimento.isValid() && !MesmoAno(vencimento, hoje()) && PerguntarAno(hoje()) &&
        !perguntar(", O Ano da data de vencimento está diferente do ano atual. Confirma ?"))
        ds.fieldByName(u"datavencimento"_s).clear();
    if (!Data(ds, u"datavencimento"_s).isValid())
        recusar(", Data Vencimento em Branco !!! ", "DATAVENCIMENTO");
    if (Texto(ds, u"documento"_s).trimmed().isEmpty() &&
        ObrigatorioNoTipo(tipoTela, "documentoobrigatoriop", "DocumentoObrigatorioR"))
        recusar(", Documento em Branco !!! você pode definir em [Utilitários + Config] se esse campo deve "
                "continuar "
                "sendo obrigatório.",
                "Documento");
    if (Valor(ds, u"valorprevisto"_s) <= 0)
        recusar(", Valor Previsto Menor ou Igual a 0 !!! ", "VALORPREVISTO");
    // "SIM" is left here only with a paid value, so today's date completes the payment.
    if (Texto(ds, u"conciliado"_s).trimmed() == "SIM" && !Data(ds, u"datapagamento"_s).isValid())
        ds.fieldByName(u"datapagamento"_s).setAsDate(hoje());
    const QDate pagamento = Data(ds, u"datapagamento"_s);
    // Answering no empties the date. A date without a value was already refused above, so there is
    // a paid value here and the check for a value without a date sends the user back.
    if (pagamento.isValid() && !MesmoAno(pagamento, hoje()) && PerguntarAno(hoje()) &&
        !perguntar(", O Ano da data do Pagamento está diferente do ano atual. Confirma ?"))
        ds.fieldByName(u"datapagamento"_s).clear();
    if (Data(ds, u"datapagamento"_s).isValid() && Data(ds, u"datapagamento"_s) > hoje() &&
        !perguntar(", a Data do Pagamento está maior que a data de hoje, isto está correto ?", "Alerta")) {
        tela_.focar("DATAPAGAMENTO");
        Abort();
    }
    // Catches both a value typed without a date and a date emptied by the question about its year.
    if (Valor(ds, u"valorreal"_s) != 0 && !Data(ds, u"datapagamento"_s).isValid())
        recusar(", Valor Pago sem Data Pagamento !!! ", "DATAPAGAMENTO");
    if (Valor(ds, u"valorreal"_s) < 0)
        recusar(", Valores Negativos não são Permitidos !!! ", "VALORREAL");

    // 4.22 to 4.24: the counterparty.
    if (!doc) {
        // Commission kinds need a name in every case. On the other kinds handled here a blank name
        // is checked only when the setting demands it, but a name that was typed is looked up
        // regardless. Kind 7 is not checked.
        if (tipoTela == "5" || tipoTela == "6")
            VerificarComissionado(ds);
        else if ((tipoTela == "1" || tipoTela == "3") &&
                 (Settings().flag("clienteobrigatoriop") || !Texto(ds, u"cliente"_s).trimmed().isEmpty()))
            VerificarFornecedor(ds);
        else if ((tipoTela == "2" || tipoTela == "4" || tipoTela == "8") &&
                 (Settings().flag("ClienteObrigatorioR") || !Texto(ds, u"cliente"_s).trimmed().isEmpty()))
            VerificarCliente(ds);
    }

    // 4.25 The company must be one the user sees.
    const QString empresa = Texto(ds, u"empresa"_s).trimmed();
    // A blank company passes this check.
    if (!empresa.isEmpty() && !EstadoVariaveis().EmpresaVisivel.contains(empresa, Qt::CaseInsensitive))
        recusar(", nome da empresa não cadastrado na tabela de grupo de empresas !!! ", "Empresa");

    // 4.26 A difference between planned and paid.
    if (!doc)
        VerificarDiferenca(ds);
}

void TArqPr::VerificarConta(Dataset& ds, bool obrigatorio)
{
    const QString conta = Texto(ds, u"clienteconta"_s).trimmed();
    // A payment date makes the account mandatory whatever the setting says, and this test comes
    // first to give that reason.
    if (Data(ds, u"datapagamento"_s).isValid() && conta.isEmpty())
        recusar(", Conta Corrente de um evento concluído não pode ficar em Branco !!!", "EContaCorrente");
    // An optional field may stay blank, but an account that was typed must exist even when the
    // setting does not require one.
    if (!obrigatorio && conta.isEmpty())
        return;
    if (conta.isEmpty())
        recusar(", Conta Corrente em Branco !!! " + ConselhoObrigatorio, "EContaCorrente");
    if (!Existe(rede_, "conta", "clienteconta", conta))
        recusar(
            ", Conta Corrente não Cadastrada !!! você pode definir em [Utilitários + Config] se esse campo "
            "deve continuar sendo obrigatório, ou dar um click na pasta ao lado do título da conta e acessar"
            "a tabela e fazer sua inclusão.",
            "EContaCorrente");
}

void TArqPr::VerificarForma(Dataset& ds, bool obrigatorio)
{
    const QString forma = Texto(ds, u"formapagamento"_s).trimmed();
    const QString naoCadastrada =
        ", Forma de Pagamento não Cadastrada !!! você pode definir em [Utilitários + "
        "Config] se esse campo deve continuar sendo obrigatório.";
    if (!forma.isEmpty() && !Existe(rede_, "formapag", "descricao", forma)) {
        if (!TemDireito("CprIncluirFPagamento", false))
            recusar(naoCadastrada, "EformaPagamento");
        if (perguntar(" Forma Pagamento (" + forma + ") não Encontrada. Deseja cadastrar ?")) {
            FinanceiroAbrirCadastroTabela("FormaPag", "formapagamentover", nullptr);
            // Looked up again, because the register may have been closed without adding the
            // payment form.
            if (!Existe(rede_, "formapag", "descricao", forma))
                recusar(naoCadastrada, "EformaPagamento");
        }
    }
    if (forma.isEmpty() && obrigatorio)
        recusar(", Forma de Pagamento em Branco !!! " + ConselhoObrigatorio, "EformaPagamento");
}

// A typed plan must exist, must suit the screen's kind and must be allowed with the entry's
// centre. The setting decides only whether it may be blank.
void TArqPr::VerificarPlano(Dataset& ds, bool obrigatorio)
{
    const QString plano = Texto(ds, u"custosecundario"_s).trimmed();
    const QString tipoTela = tela_.tipo();
    if (!plano.isEmpty()) {
        if (!Existe(rede_, "ccustos", "descricao", plano))
            recusar(", Plano de Contas não Cadastrado !!! " + ConselhoObrigatorio, "ECustoSecundario");
        const TipoConta* t = TipoContaDoCodigo(tipoTela);
        // The plan must carry the kind's letter or "A", which every kind accepts. Kind 7 and a
        // screen code without a TipoConta skip this test.
        if (tipoTela != "7" && t &&
            !Existe(rede_, "ccustos", "descricao", plano,
                    " and (TipoX=" + ColocarAspas(QString(QChar(t->letra))) + " or TipoX='A')"))
            recusar(
                ", Plano de Contas ( " + plano +
                    " ) esta cadastrado, porém para outro Contexto, isto significa que ele já está definido "
                    "como (Crédito) e você está digitando (Débitos) ou ao Contrário.",
                "ECustoSecundario", "Leia com Atenção...", "ERRO");
        const QString centro = Texto(ds, u"custoprincipal"_s).trimmed();
        // The pair is demanded only from a centre that has at least one plan registered in prisec.
        // A centre with none there accepts any plan.
        if (!centro.isEmpty() && Existe(rede_, "prisec", "principal", centro) &&
            !Existe(rede_, "prisec", "principal", centro, " and secundario=" + ColocarAspas(plano))) {
            if (!TemDireito("CprIncluirPriSec", false))
                MostrarMensagem(NomeUsuario + ". Centro de Resultado x Plano de Contas não Cadastrado !!! ",
                                "Atenção", "OK", {.cor = Vermelho});
            tela_.focar("ECustoSecundario");
            Abort();
        }
    } else if (obrigatorio) {
        recusar(", Plano de Contas em Branco !!! " + ConselhoObrigatorio, "ECustoSecundario");
    }
}

// Follows the first two checks of VerificarPlano for the centre. The pairing of the two is checked
// over there, on the plan's side.
void TArqPr::VerificarCentro(Dataset& ds, bool obrigatorio)
{
    const QString centro = Texto(ds, u"custoprincipal"_s).trimmed();
    const QString tipoTela = tela_.tipo();
    if (!centro.isEmpty()) {
        if (!Existe(rede_, "ccustop", "descricao", centro))
            recusar(". Centro de Resultado ( " + centro +
                        " ) não Encontrado, você pode definir na configuração se este campo deve ser "
                        "obrigatório.",
                    "ECustoPrincipal", "Atenção", "ERRO");
        const TipoConta* t = TipoContaDoCodigo(tipoTela);
        if (tipoTela != "7" && t &&
            !Existe(rede_, "ccustop", "descricao", centro,
                    " and (TipoX=" + ColocarAspas(QString(QChar(t->letra))) + " or TipoX='A')"))
            recusar(
                ". Centro de Resultado ( " + centro +
                    " ) esta cadastrado, porém para outro Contexto, isto significa que ele já está definido "
                    "como (Crédito) e você está digitando (Débitos) ou ao Contrário.",
                "ECustoPrincipal", "Leia com Atenção...", "ERRO");
    } else if (obrigatorio) {
        recusar(". Centro de Resultado em Branco !!! " + ConselhoObrigatorio, "ECustoPrincipal");
    }
}

void TArqPr::OferecerEmpresaFuncionario(Dataset& ds, const QString& nome)
{
    // No value means that no company was found for this name, and there is nothing to offer.
    const std::optional<QString> doFuncionario =
        PrimeiroValor(rede_, "select empresa from vendedor where nome=" + ColocarAspas(nome) + " limit 1");
    if (!doFuncionario)
        return;
    const QString empresa = doFuncionario->trimmed();
    // Offered on new entries alone, and only while the company column is visible. Case and outer
    // spaces do not count: "Loja 1" and "LOJA 1 " are the same company and raise no question.
    // Declining keeps the entry's company.
    if (tela_.colunaEmpresaVisivel() && inclusao_ &&
        empresa.toUpper() != Texto(ds, u"empresa"_s).trimmed().toUpper() &&
        perguntar(" a Empresa [" + Texto(ds, u"empresa"_s) + "] está diferente do que a do Funcionário(a) [" +
                  empresa + "] Deseja que eu corrija isso ?"))
        Definir(ds, u"empresa"_s, empresa);
}

void TArqPr::VerificarComissionado(Dataset& ds)
{
    const QString nome = Texto(ds, u"cliente"_s).trimmed();
    if (nome.isEmpty())
        recusar(", Nome do Funcionário em Branco !!! ", "Cliente");
    if (Existe(rede_, "vendedor", "nome", nome)) {
        // The staff member is accepted in any case; this may only change the entry's company.
        OferecerEmpresaFuncionario(ds, nome);
        return;
    }
    if (Existe(rede_, "revenda", "fantasia", nome) || !TemDireito("VendedorIncluir", false))
        return;
    if (perguntar(" Funcionário(a) ( " + nome + " ) não Encontrado(a). Deseja Criar ?")) {
        FinanceiroEditarFuncionario(nome);
        return;
    }
    if (!Existe(rede_, "vendedor", "nome", nome))
        recusar(", Funcionário não Cadastrado, use F3 para Pesquisar Funcionários. ", "Cliente");
}

void TArqPr::VerificarFornecedor(Dataset& ds)
{
    const QString nome = Texto(ds, u"cliente"_s).trimmed();
    // A distributor entry may have no name of its own, so a blank passes there even when the
    // setting makes the field mandatory.
    if (nome.isEmpty()) {
        if (Texto(ds, u"tipolancamento"_s).trimmed() == "DISTRIBUIDOR")
            return;
        recusar(", Nome do Fornecedor em Branco !!! " + ConselhoObrigatorio, "Cliente");
    }
    // An indicator's name is accepted at once, without the remaining lookups.
    if (Existe(rede_, "indica", "indicacao", nome))
        return;
    // A name missing from the suppliers may belong to a staff member, who brings the offer to
    // correct the company, or to a reseller. The offer to register a new supplier is made only
    // when it is neither and the user has the right.
    if (!Existe(rede_, "fornec", "fantasia", nome)) {
        if (Existe(rede_, "vendedor", "nome", nome))
            OferecerEmpresaFuncionario(ds, nome);
        else if (!Existe(rede_, "revenda", "fantasia", nome) && TemDireito("AeiIncluirFornec", false) &&
                 perguntar(" Fornecedor ( " + nome + " ) não Encontrado. Deseja Criar ?"))
            FinanceiroEditarFornecedor(Texto(ds, u"empresa"_s), nome);
    }
    // The final word, asked after the supplier may have been registered above. It accepts a name
    // just created and refuses one whose registration was declined or left unfinished.
    if (!ExisteEmAlguma(
            rede_,
            {{"fornec", "fantasia"}, {"indica", "indicacao"}, {"revenda", "fantasia"}, {"vendedor", "nome"}},
            nome))
        recusar(
            ", Fornecedor / Funcionário / Indicador / Revenda não Cadastrado, use F3/F4/F5 para Pesquisar. ",
            "Cliente");
}

void TArqPr::VerificarCliente(Dataset& ds)
{
    const QString nome = Texto(ds, u"cliente"_s).trimmed();
    if (nome.isEmpty()) {
        if (Texto(ds, u"tipolancamento"_s).trimmed() == "DISTRIBUIDOR")
            return;
        recusar(", Nome do Cliente em Branco !!! " + ConselhoObrigatorio, "Cliente");
    }
    // The customers' table on its own first: a receivable's counterparty is most often a customer,
    // and one table's lookup costs the server about half of the three's; the staff and resellers
    // are asked together after it.
    if (Existe(rede_, "cliente", "fantasia", nome) ||
        ExisteEmAlguma(rede_, {{"vendedor", "nome"}, {"revenda", "fantasia"}}, nome))
        return;
    if (TemDireito("AeiIncluirCliente", false) &&
        perguntar(" Cliente ( " + nome + " ) não Encontrado. Deseja Criar ?")) {
        // The screen is minimised while the customer's editor is open, and brought back before the
        // lookup and its message.
        tela_.minimizar();
        FinanceiroEditarCliente(nome, Texto(ds, u"empresa"_s));
        tela_.maximizar();
        // The editor may have been closed without saving, so the name is looked up again and not
        // taken as registered.
        if (!Existe(rede_, "cliente", "fantasia", nome)) {
            MostrarMensagem("Cliente [" + nome + "] não Cadastrado, Operacao Abortada !!!", "Atenção", "OK",
                            {.cor = Vermelho});
            tela_.focar("Cliente");
            Abort();
        }
    }
    // Reached without the right to register, after declining, or after a registration that worked;
    // in the last case the customer now exists and the check passes.
    if (!Existe(rede_, "cliente", "fantasia", nome))
        recusar(", Cliente [" + nome +
                    "] não Cadastrado, use F3 para Pesquisar Clientes. você pode definir em [Utilitários + "
                    "Config] "
                    "se esse campo deve continuar sendo obrigatório.",
                "Cliente");
}

// Called last by VerificarCampos, because it may open the screen for the difference and stop the
// posting, which makes sense only for an entry that has passed the other checks.
void TArqPr::VerificarDiferenca(Dataset& ds)
{
    const double real = Valor(ds, u"valorreal"_s);
    const double previsto = Valor(ds, u"valorprevisto"_s);
    // The values are compared as money text, so two doubles that differ only in their last binary
    // digits, like 0.1 + 0.2 and 0.3, do not count as different. An entry marked "D" is not asked
    // again, nor is one whose difference screen is already open.
    if (real == 0 || tela_.diferencaAberta() || Texto(ds, u"numeroprotocolo"_s).trimmed() == "D" ||
        TextoDinheiro(real) == TextoDinheiro(previsto))
        return;
    const double diferenca = std::abs(previsto - real);
    const QString moeda = SimboloMoeda;
    // When the setting makes the difference mandatory, the question is skipped and the screen
    // opens directly.
    if (Settings().flag("ObrigatorioLancarDiferenca") ||
        perguntar(", Existe uma diferença de ( " + TextoDinheiro(diferenca) + " ) entre o valor ( " + moeda +
                  " previsto ) e ( " + moeda + " pago ). Deseja lançar esta diferença para outra conta ?")) {
        tela_.abrirDiferenca(diferenca);
        Abort();
    }
    // The refusal to post the difference is remembered in the entry itself. It is set before
    // MontarGravacao runs, so it is written with the rest, and NaoPodeAlterar then holds both
    // values fixed.
    Definir(ds, u"numeroprotocolo"_s, "D");
}

// Gives back a log row when the user allows the duplicate and nothing when there is none or the
// check does not apply. Declining aborts the posting.
std::optional<LinhaLog> TArqPr::VerificarDuplicidade(Dataset& ds)
{
    const QString tipo = Texto(ds, u"tipo"_s).trimmed();
    const QString numero = Texto(ds, u"numerodocumento"_s).trimmed();
    if ((tipo != "2" && tipo != "4") || numero.isEmpty() || !Settings().flag("recebermensagemexisteboleto"))
        return std::nullopt;
    const QString recno = Texto(ds, u"recno"_s);
    // The same number on another account is not a duplicate. An entry already stored leaves itself
    // out of the search; a new one has no recno yet and needs no such condition.
    const ResultSet r =
        rede_->query("select recno from recpag where numerodocumento=" + ColocarAspas(numero) +
                     " and clienteconta=" + ColocarAspas(Texto(ds, u"clienteconta"_s)) +
                     (recno.isEmpty() ? QString() : " and recno<>" + ColocarAspas(recno)) + " limit 1");
    if (r.rows.empty())
        return std::nullopt;
    const QString outro = r.rows[0][0].value_or(QString());
    if (!perguntar(", " + tela_.rotuloDocumento() + " já existe no registro [" + outro +
                   "] deseja duplicar ?")) {
        tela_.focar("ECheque");
        Abort();
    }
    // The row is only handed back here. RecPagBeforePost adds it to the posting, so an entry that
    // fails later leaves no trace of an authorisation.
    return LinhaLog{"Duplicação Autorizada", "Número de Documento:" + numero +
                                                 ", foi autorizado pelo operador duplicação com o documento "
                                                 "registro número:" +
                                                 outro};
}

void TArqPr::AjustarVencimento(Dataset& ds)
{
    if (!Settings().flag("mudadiautil"))
        return;
    const auto perguntarDia = [&](int diaDaSemana, const QString& nome, int dias) {
        // The date is read anew on each call, so the second test sees a date that the first one
        // moved.
        const QDate vencimento = Data(ds, u"datavencimento"_s);
        if (vencimento.isValid() && vencimento.dayOfWeek() == diaDaSemana &&
            perguntar(
                ", A data de Vencimento ficou definida para um " + nome +
                ". Gostaria que eu mudasse para a Segunda ? Se não quiser que volte a perguntar defina na "
                "Configuração !!!"))
            ds.fieldByName(u"datavencimento"_s).setAsDate(vencimento.addDays(dias));
    };
    // Sunday the 7th plus 1 and Saturday the 6th plus 2 both give Monday the 8th. A Sunday already
    // moved is no longer on a weekend, so at most one question is asked.
    perguntarDia(Qt::Sunday, "Domingo", 1);
    perguntarDia(Qt::Saturday, "Sábado", 2);
}

// A new entry hands over every column it can write; an edited one hands over just the columns that
// differ from the snapshot RecPagBeforeEdit took. Corrections made by the checks count as changes
// like the user's own.
GravacaoLancamento TArqPr::MontarGravacao(Dataset& ds)
{
    GravacaoLancamento g;
    g.inclusao = inclusao_;
    g.recno = Texto(ds, u"recno"_s);
    g.operador = NomeUsuario;
    g.colunas.reserve(size_t(ds.fieldCount()));
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const Field& f = ds.field(i);
        if (f.calculated())
            continue;
        const ColumnInfo* info = ds.columnInfo(i);
        // A field that names no table has no column of its own to write to. A field without column
        // information is kept.
        if (info && info->table.isEmpty())
            continue;
        const std::optional<QString> valor = f.raw();
        if (!g.inclusao) {
            // Only what this edit changed is written.
            const std::optional<QString> antes = size_t(i) < lidos_.size() ? lidos_[size_t(i)] : valor;
            // Nulls and empty texts differ here, so going from null to "" is written. A field
            // beyond the end of the snapshot is compared with itself and so counts as unchanged.
            if (antes == valor)
                continue;
            // On an edit, antes and colunas grow together, so the same position holds a column's
            // old and new value. Anything that skips a field must do so before this line. For a
            // new entry antes stays empty.
            g.antes.push_back(antes);
        }
        g.colunas.push_back({f.name(), valor, f.type(), info && info->binary});
    }
    return g;
}

void TArqPr::RecPagAfterPost(Dataset& ds)
{
    // Taken before the list is read again, as it is needed afterwards to return to the entry.
    const QString recno = Texto(ds, u"recno"_s);
    tela_.status(0, "Gravado");
    RecPagAfterScroll(ds);
    // Still holds what RecPagBeforePost found; an edited entry does not change the count.
    if (inclusao_)
        tela_.contarEventos(1);
    const bool doc = DocumentoVinculado(Texto(ds, u"documentoauxiliar"_s));
    const bool rateado = tela_.rateioEmUso();
    if (doc || rateado || refreshAutomatico) {
        // The pair, the parts or another workstation's changes show after a re-read.
        if (!refreshAutomatico)
            tela_.acrescentarCondicao(" or recno=" + ColocarAspas(recno));
        tela_.atualizarLista();
        tela_.localizar(recno);
        if (rateado)
            tela_.focar({});
    } else {
        // Nothing is read now, but the next reading of the list will still include this entry.
        tela_.acrescentarCondicao(" or recno=" + ColocarAspas(recno));
    }
    // Reset last, as the count above depends on it.
    inclusao_ = false;
}
