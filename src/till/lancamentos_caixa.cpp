/*
 * Records cash put into and taken out of the till, works out how much of a payment form is left
 * today, and decides when an opening balance must be asked for. Both directions end in one insert
 * into `caixa`, where a tag in FormaPagamento marks the movement and Vendedor carries its real
 * payment form. The balance turns those tags back into forms, and a withdrawal is measured against
 * it before the operator confirms. A withdrawal marked SANGRIA also writes two financial entries
 * in the same transaction. Company, operator and machine code come from shared session state,
 * which must be set beforehand.
 */
#include "till/lancamentos_caixa.h"

#include "till/sql_caixa.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/document_counters.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "core/text/validacao.h"
#include "platform/sql/transaction.h"

namespace {
const OpcoesMensagem ErroCaixa{.cor = Vermelho};
const OpcoesMensagem PerguntaCaixa{.cor = Amarelo};

// The tags passed here are six characters long, so the result never exceeds 40. A longer purpose
// loses its end in the row, while messages still show it whole.
QString Tagged(const QString& tag, const QString& finalidade)
{
    return tag + finalidade.left(34);
}

// `forma` goes into Vendedor and `tag` into FormaPagamento, the layout that `FormaDaLinhaCaixa`
// reads back. `valor` is placed in the statement unquoted, so it must already be SQL number text,
// with the minus sign for money going out.
void InserirLinhaCaixa(const QString& caixa, const QString& valor, const QString& forma, const QString& tag,
                       bool comNumeroDocumento)
{
    // One reading of the clock serves the date, the document number and the moment, so a row
    // written around midnight cannot disagree with itself.
    const QDateTime agora = AgoraTill();
    ExecutarTill(
        QString("insert into caixa (NumeroCaixa,DataEmissao,Empresa,Cliente,Documento,Valor,Operador,"
                "DataHoraEmissao,FormaPagamento,") +
        (comNumeroDocumento ? "NumeroDocumento," : "") + "Vendedor)  VALUES (" + ColocarAspas(caixa) + "," +
        DiaSql(agora.date()) + "," + ColocarAspas(EmpresaPadrao) + "," + ColocarAspas(ClienteCaixa) + "," +
        ColocarAspas(DocumentoCaixa(EmpresaPadrao, agora)) + "," + valor + "," + ColocarAspas(NomeUsuario) +
        "," + Momento(agora) + "," + ColocarAspas(tag) + "," + (comNumeroDocumento ? "'', " : "") +
        ColocarAspas(forma) + ")");
}
} // namespace

// Gives the payment form a cash row counts for. Tagged entries and withdrawals keep it in
// Vendedor, so a row with "( - ) Troca de gaveta" and Vendedor "DINHEIRO" counts as DINHEIRO. An
// opening balance counts as DINHEIRO whatever its Vendedor holds, and an untagged row already has
// its form in FormaPagamento.
QString FormaDaLinhaCaixa(const QString& formaPagamento, const QString& vendedor)
{
    if (formaPagamento.startsWith("( +") || formaPagamento.startsWith("( -"))
        return vendedor;
    if (formaPagamento.startsWith("( #"))
        return QStringLiteral("$TROCA$");
    if (formaPagamento == TagSaldoInicial)
        return QStringLiteral("DINHEIRO");
    return formaPagamento;
}

QString DocumentoCaixa(const QString& empresa, const QDateTime& momento)
{
    // The moment to the millisecond (15), the machine code (2) and a sequence of this process (3):
    // two workstations differ by their code, two rows of one workstation by moment or sequence.
    static int sequencia = 0;
    // A one-character machine code is padded to keep the length at 20: at 14:07:09.042 on machine
    // "7", the first call of the process ends in 140709042, 07, 001.
    const QString base = momento.toString("yyMMddhhmmsszzz") + CodigoMaquina.left(2).rightJustified(2, '0');
    for (int i = 0; i < 1000; ++i) {
        sequencia = (sequencia + 1) % 1000;
        const QString doc = base + QString::number(sequencia).rightJustified(3, '0');
        // An empty answer means that no row of this company has the number. A taken one moves on
        // to the next sequence, with the moment left unchanged.
        if (ValorTill("select recno from caixa where Empresa=" + ColocarAspas(empresa) +
                      " and Documento=" + ColocarAspas(doc) + " limit 0,1")
                .isEmpty())
            return doc;
    }
    return base + "999";
}

// Returns true once the row has been inserted. With `perguntar` false, every check and the
// confirmation are skipped, so the caller answers for the values. An opening stores its own tag in
// place of the purpose.
bool EfetivarEntradaCaixa(const LancamentoCaixa& l, bool abertura, bool perguntar, CampoLancamento* campo)
{
    CampoLancamento semCampo;
    // `campo` may be null; binding to a local then lets every refusal below be written without
    // testing the pointer.
    CampoLancamento& recusado = campo ? *campo : semCampo;
    recusado = CampoLancamento::Nenhum;
    // The amount confirmed is the amount written: both to the cent.
    const double valor = CentavosMeioAcima(TextoParaValor(l.valor));
    const QString valorTexto = ValorCaixaTexto(valor);
    if (perguntar) {
        // Zero is accepted here, unlike in a withdrawal, so a till can be opened with 0,00.
        if (valor < 0) {
            MostrarMensagem(DoOperador(", valor não pode ser menor que zero !!!"), "Atenção", "ERRO",
                            ErroCaixa);
            recusado = CampoLancamento::Valor;
            return false;
        }
        if (CaracterProibido(l.finalidade, "'")) {
            recusado = CampoLancamento::Finalidade;
            return false;
        }
        if (l.forma.trimmed().isEmpty()) {
            MostrarMensagem(DoOperador(", você deve especificar qual a forma do Recebimento."), "Atenção",
                            "ERRO", ErroCaixa);
            recusado = CampoLancamento::Forma;
            return false;
        }
        // An opening may leave the purpose blank because its row does not store it.
        if (!abertura && l.finalidade.trimmed().isEmpty()) {
            MostrarMensagem(DoOperador(", você deve especificar qual a finalidade do Recebimento."),
                            "Atenção", "ERRO", ErroCaixa);
            recusado = CampoLancamento::Finalidade;
            return false;
        }
        // Any answer other than "SIM" counts as a refusal, names the amount as the field to return
        // to and writes nothing.
        if (MostrarMensagem(DoOperador(", Confirma Recebimento de (" + valorTexto + ") Finalidade (" +
                                       l.finalidade + ") ?"),
                            "Responda-me", "?", PerguntaCaixa) != "SIM") {
            recusado = CampoLancamento::Valor;
            return false;
        }
    }
    // The fallback to DINHEIRO only matters when `perguntar` is false, since the check above has
    // already refused a blank form.
    if (abertura)
        InserirLinhaCaixa(l.caixa, ValorSql(valor), l.forma.isEmpty() ? "DINHEIRO" : l.forma, TagSaldoInicial,
                          true);
    else
        InserirLinhaCaixa(l.caixa, ValorSql(valor), l.forma, Tagged("( + ) ", l.finalidade), true);
    return true;
}

// Covers today's rows of the current operator and company, on the given till or with no till
// number. Withdrawals are stored negative, so a plain sum is enough: an opening of 100, a cash
// sale of 50 and a withdrawal of 30 leave 120.
double SaldoFormaCaixa(const QString& caixa, const QString& forma)
{
    // Summed exactly: the rows keep four decimals, and their half cents make the balance's cent.
    Dinheiro saldo;
    const QString alvo = MaiusculasSql(forma);
    // The change a sale gave back is already off its cash row (what was handed over less the
    // change): its own "( - ) Troco" row would take it out of the drawer a second time, as the
    // closing and the cash reports know and leave it out too.
    for (const QStringList& r : LinhasTill(
             "select vendedor,Formapagamento,valor from caixa where Empresa=" + ColocarAspas(EmpresaPadrao) +
             " and DataEmissao=" + DiaSql(DataHoje()) + " and operador=" + ColocarAspas(NomeUsuario) +
             " and (NumeroCaixa=" + ColocarAspas(caixa) + " or NumeroCaixa is null) and FormaPagamento<>" +
             ColocarAspas("( - ) Troco")))
        if (MaiusculasSql(FormaDaLinhaCaixa(r.at(1), r.at(0))) == alvo)
            saldo += Dinheiro::deDouble(r.at(2).toDouble());
    // The sum may still carry fractions of a cent; the withdrawal rounds it before comparing.
    return saldo.paraDouble();
}

// The text begins with "where", so further conditions must be joined with "and". It leaves out
// TROCA and every form whose description starts with SANGRIA.
QString CondicaoFormasEntrada()
{
    return "where Descricao<>" + ColocarAspas("TROCA") + " and Descricao not like " +
           ColocarAspas("SANGRIA%");
}

// A blank form returns false without a message. With `entrada` true, the forms barred from entries
// are reported as not registered even when they are in the table; with false, any row of
// `formapag` will do.
bool FormaPagamentoCadastrada(const QString& forma, bool entrada)
{
    const QString f = forma.trimmed();
    const bool existe =
        !f.isEmpty() && !ValorTill("select Descricao from formapag " +
                                   (entrada ? CondicaoFormasEntrada() + " and " : QString("where ")) +
                                   "Descricao=" + ColocarAspas(f) + " limit 0,1")
                             .isEmpty();
    if (!existe && !f.isEmpty())
        MostrarMensagem(
            DoOperador(", a forma de pagamento [" + f + "] não está cadastrada, escolha uma da lista."),
            "Atenção", "ERRO", ErroCaixa);
    return existe;
}

// The checks run in a fixed order: purpose, form, amount, balance, confirmation. Each early return
// leaves before anything is written, and `gravada` is set only at the end.
RetiradaFeita EfetivarRetiradaCaixa(const LancamentoCaixa& l, const std::function<void()>& antesDeGravar)
{
    RetiradaFeita feita;
    const double valor = CentavosMeioAcima(TextoParaValor(l.valor));
    if (CaracterProibido(l.finalidade, "'")) {
        feita.recusado = CampoLancamento::Finalidade;
        return feita;
    }
    if (l.forma.trimmed().isEmpty()) {
        MostrarMensagem(DoOperador(", você deve especificar qual a Forma de Pagamento da Retirada."),
                        "Atenção", "ERRO", ErroCaixa);
        feita.recusado = CampoLancamento::Forma;
        return feita;
    }
    if (l.finalidade.trimmed().isEmpty()) {
        MostrarMensagem(DoOperador(", você deve especificar qual a finalidade da Retirada."), "Atenção",
                        "ERRO", ErroCaixa);
        feita.recusado = CampoLancamento::Finalidade;
        return feita;
    }
    // A zero or negative amount ends here without a message and without naming a refused field.
    if (valor <= 0)
        return feita;
    const QString valorTexto = ValorCaixaTexto(valor);
    // The balance is compared only while this setting is off; with it on, an amount above the
    // balance goes straight to the confirmation.
    if (!ConfigLocalAtiva("MostraValorRetirada")) {
        // Both to the cent, halves up: a balance of 10,005 pays out 10,01.
        const double saldo = CentavosMeioAcima(SaldoFormaCaixa(l.caixa, l.forma));
        // An amount equal to the balance passes, so the form can be emptied down to zero.
        if (saldo < valor) {
            MostrarMensagem(NomeUsuario + ", o valor solicitado é maior que o contido no " +
                                "Caixa do dia [" + DataHoje().toString("dd/MM/yyyy") + "] [" + l.caixa + " " +
                                NomeUsuario + "] que é de [" + ValorCaixaTexto(saldo) + "]",
                            "Atenção", "ERRO", ErroCaixa);
            feita.recusado = CampoLancamento::Valor;
            return feita;
        }
    }
    if (MostrarMensagem(
            DoOperador(", confirma retira de (" + valorTexto + ") finalidade (" + l.finalidade + ") ?"),
            "Responda-me", "?", PerguntaCaixa) != "SIM")
        return feita;
    // Runs after the confirmation and before the transaction: if it throws, no row has been
    // written, but its own effects are not part of the unit below.
    if (antesDeGravar)
        antesDeGravar();
    // The test is case-sensitive, matches anywhere and uses the whole purpose, not the 34
    // characters stored: "NOVA SANGRIA" qualifies, "Sangria" does not.
    const bool sangria = l.finalidade.contains("SANGRIA");
    // The account a withdrawal's money goes to is this workstation's own (its settings row).
    const QString contaSangria =
        sangria ? PrimeiroCampoSql("select ContaSangria from " + NomeTabelaConfigGrl + " limit 0,1",
                                   &QvDbGlobal().Local)
                : QString();
    // The till's row and the two financial entries of a withdrawal are one fact: all or none.
    Connection& rede = ConexaoTill();
    RunInTransaction(rede, [&] {
        // Clearing the numbers inside the block means that a repeated run would not start with
        // those of an earlier one.
        feita.docSaida.clear();
        feita.docEntrada.clear();
        // The negative amount makes `SaldoFormaCaixa` subtract the row, and the "( - ) " tag makes
        // it look for the form in Vendedor.
        InserirLinhaCaixa(l.caixa, ValorSql(-valor), l.forma, Tagged("( - ) ", l.finalidade), false);
        // An ordinary withdrawal is only the till row, and both document numbers stay empty.
        if (!sangria)
            return;
        const QDateTime agora = AgoraTill();
        const QString operador =
            CodigoMaquina.isEmpty() ? NomeUsuario : NomeUsuario + "(" + CodigoMaquina + ")";
        const QString historico = "Caixa = " + l.caixa + " Operadora =" + NomeUsuario +
                                  " Data Hora:" + agora.toString("dd/MM/yyyy hh:mm:ss");
        // Writes one entry that is settled from the start: document, due and payment dates are the
        // same day, and the expected and actual amounts are equal. The amount is positive on both
        // sides, so `tipo` alone tells the outgoing entry from the incoming one.
        auto financeiro = [&](const QString& tipo, const QString& conta) {
            QString numero;
            ProximoNumeroDocumento(EmpresaPadrao, "DC", "recpag", {}, numero);
            ExecutarTill(
                "insert into recpag (Empresa,documento,datadocumento,datavencimento,DataPagamento,"
                "valorprevisto,valorreal,formapagamento,tipo,custosecundario,custoprincipal,historico,"
                "clienteconta,tipolancamento,DataHoraAtualizado,Operador,conciliado) values (" +
                ColocarAspas(EmpresaPadrao) + "," + ColocarAspas(numero) + "," + DiaSql(agora.date()) + "," +
                DiaSql(agora.date()) + "," + DiaSql(agora.date()) + "," + ValorSql(valor) + "," +
                ValorSql(valor) + "," + ColocarAspas(l.forma) + "," + ColocarAspas(tipo) +
                ",'SANGRIA','SANGRIA'," + ColocarAspas(historico) + "," + ColocarAspas(conta) +
                ",'DISTRIBUIDOR'," + Momento(agora) + "," + ColocarAspas(operador) + ",'SIM')");
            return numero;
        };
        // Type "3" takes the amount from the sales account in the settings and type "4" puts the
        // same amount into this workstation's withdrawal account, each under its own number.
        feita.docSaida = financeiro("3", Settings().text("VendaContaCliente"));
        feita.docEntrada = financeiro("4", contaSangria);
    });
    feita.gravada = true;
    // The message comes after the transaction, so waiting for the operator does not hold it open,
    // and the numbers shown are the ones written.
    if (sangria) {
        MostrarMensagem(DoOperador(", Sangria Efetivada, Doc Financeiro Saída = " + feita.docSaida +
                                   " Doc Entrada = " + feita.docEntrada),
                        "Atençaão", "OK");
        GravarLog("SANGRIA", "Sangria Caixa = " + l.caixa + " Operadora=" + NomeUsuario +
                                 " Valor = " + ValorCaixaTexto(valor) + " Doc Saída = " + feita.docSaida +
                                 " Doc Entrada = " + feita.docEntrada);
    }
    return feita;
}

// Only builds the lines and leaves printing to the caller. The layout is 52 columns wide; the
// signature rule, for instance, is 18 + 22 + 12. The control character before the company name is
// added after the cut, so that line can reach 53 characters.
QStringList ComprovanteRetirada(const QString& nomeEmpresa, const LancamentoCaixa& l,
                                const QDateTime& momento)
{
    const QString traco(52, '-');
    QStringList linhas = {" ",
                          " ",
                          " ",
                          traco,
                          QChar(0x0F) + TirarAcentos(nomeEmpresa).left(52),
                          " ",
                          " Comprovante de Retirada",
                          traco};
    linhas << "Data    :" + momento.toString("dd/MM/yyyy") + "  Hora : " + momento.toString(" hh:mm");
    linhas << "Valor   :" + ValorCaixaTexto(TextoParaValor(l.valor)) + "  Caixa:" + l.caixa;
    linhas << "Forma   :" + TirarAcentos(l.forma);
    linhas << "Operador:" + TirarAcentos(NomeUsuario).trimmed();
    linhas << "Motivo  :" + l.finalidade;
    linhas << traco << " "
           << " ";
    linhas << QString(18, ' ') + QString(22, '-') + QString(12, ' ');
    linhas << QString(18, ' ') + "Ass:Autorizacao" + QString(19, ' ');
    for (int i = 0; i < 7; ++i)
        linhas << " ";
    return linhas;
}

bool ImprimeComprovanteEntrada()
{
    const QString edicao = EstadoVariaveis().SistemaAtivo;
    // An empty edition has to be ruled out first, because `contains` finds an empty string in any
    // text.
    if (!edicao.isEmpty() && QString("Oficina,Frente de Caixa,Zefra,Otica").contains(edicao) &&
        ConfigLocalAtiva("ImprimirNotaRetiradaCaixa"))
        return true;
    return (edicao == "Dezoviv" || edicao == "Tarvel") && ConfigLocalAtiva("imprimirnotaretiradagourmet");
}

// Either setting is enough here, whatever the edition, whereas an entry ties each setting to
// certain editions.
bool ImprimeComprovanteRetirada()
{
    return ConfigLocalAtiva("ImprimirNotaRetiradaCaixa") || ConfigLocalAtiva("imprimirnotaretiradagourmet");
}

QString PerguntaSaldoInicial(bool novoTurno, const QTime& hora)
{
    const int h = hora.hour();
    // Hours 6 to 11 give "Bom Dia", 12 to 17 "Boa Tarde", and the rest, 05:59 included, "Boa
    // Noite".
    const QString saudacao = h >= 6 && h < 12 ? "Bom Dia" : (h >= 12 && h < 18 ? "Boa Tarde" : "Boa Noite");
    return NomeUsuario + ", " + saudacao + ", você está abrindo o Caixa (" + CodigoMaquina +
           (novoTurno ? ") nesse horário pela primeira vez hoje e " : ") pela Primeira vez hoje e ") +
           "pode informar o valor inicial de abertura do caixa. Se não informar " +
           "o valor assumirei que o caixa começou zerado. Gostaria de " + "Informar esse valor?";
}

// Returns false when today's latest opening still stands, and true when the question was asked,
// whatever the answer. `mostrarJanela` must be callable, as it is not tested; `abrirZerado` may be
// empty.
bool VerificarSaldoInicial(const std::function<void()>& mostrarJanela,
                           const std::function<void()>& abrirZerado)
{
    const QDate hoje = DataHoje();
    const QString ultima = ValorTill(
        "select DataHoraEmissao from caixa where Empresa=" + ColocarAspas(EmpresaPadrao) +
        " and NumeroCaixa=" + ColocarAspas(CodigoMaquina) + " and Operador=" + ColocarAspas(NomeUsuario) +
        " and DataEmissao=" + DiaSql(hoje) + " and FormaPagamento=" + ColocarAspas(TagSaldoInicial) +
        " order by DataHoraEmissao desc limit 0,1");
    bool novoTurno = false;
    // The shift must have started by the time of the opening and ended no earlier than 59 seconds
    // before it. That margin lets an opening at 14:07:40 match a shift end of 14:07:00, since the
    // limit is 14:06:41.
    if (!ultima.isEmpty()) {
        // A new opening is due when the shift holding the latest opening has been closed since.
        const QString fechado = ValorTill("select recno from apurado where Data=" + DiaSql(hoje) +
                                          " and Operador=" + ColocarAspas(NomeUsuario) +
                                          " and NumeroCaixa=" + ColocarAspas(CodigoMaquina) +
                                          " and inicioturno<=" + Momento(LerMomento(ultima)) +
                                          " and fimturno>=" + Momento(LerMomento(ultima).addSecs(-59)) +
                                          " and fechamento is not null and fechamento<>'' limit 0,1");
        // No closed shift holds the opening, so it is still in force and the operator is not asked
        // again.
        if (fechado.isEmpty())
            return false;
        novoTurno = true;
    }
    const QString resposta = MostrarMensagem(PerguntaSaldoInicial(novoTurno, AgoraTill().time()),
                                             "Saldo Inicial do Caixa", "?", PerguntaCaixa);
    // Any answer but "SIM" opens the till with zero. The built-in way writes a 0,00 opening
    // without checks or confirmation, and that row is what keeps the next call from asking again.
    if (resposta == "SIM")
        mostrarJanela();
    else if (abrirZerado)
        abrirZerado();
    else
        EfetivarEntradaCaixa({CodigoMaquina, "0,00", "DINHEIRO", "CAIXA INICIAL"}, true, false);
    return true;
}
