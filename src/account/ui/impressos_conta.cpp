// The account screen's prints of the current customer: the statement of open entries, the
// invoice of the marked entries and the purchase history of a period.

#include "account/baixa_cliente.h"
#include "account/extrato_cliente.h"
#include "account/fatura_cliente.h"
#include "account/historico_compras.h"
#include "account/ui/filtro_teclas.h"
#include "account/ui/impressoras_conta.h"
#include "account/ui/painel_carne.h"
#include "account/ui/relatorio_fatura.h"
#include "account/ui/vida_cliente.h"

#include "core/business/credito_cliente.h"
#include "core/config/settings.h"
#include "core/config/settings_files.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/report/report_source.h"
#include "platform/sql/sql_error.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/printer_choice.h"
#include "receipts/ui/historico_cliente.h"
#include "widgets/screen_helpers.h"
#include "printing/ui/show_memo.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>

namespace {

QPushButton* BotaoImpresso(const char* nome, const QString& texto, const QString& dica, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    return b;
}

// This machine's setting of a column of its settings table.
QString ConfigMaquinaConta(const QString& coluna)
{
    // An empty answer stands for "nothing configured" all through this function: no settings
    // table, no row, a NULL or a failed query. Callers need to test for empty only, and printing
    // goes on with the current printer.
    if (NomeTabelaConfigGrl.isEmpty())
        return {};
    Connection& conexao = ConexaoLocalOuRede(QvDbGlobal().Local, QvDbGlobal().Rede);
    try {
        // The column is placed in the query as a bare name, without quotes, so callers must pass a
        // real column name of that table.
        const ResultSet r = conexao.query("select " + coluna + " from " + NomeTabelaConfigGrl + " limit 0,1");
        return r.rows.empty() ? QString() : r.rows[0][0].value_or(QString()).trimmed();
    } catch (const SqlError&) {
        return {};
    }
}

} // namespace

// EdMulta, EdJuros and DbgDebitos must exist before this runs, because their signals are connected
// at the end. DbgCliente and PnTipoCarne are reached only when the user leaves the panel, so they
// may be created later.
void TVidaCliente::criarImpressos(QBoxLayout* botoes)
{
    BtExtrato =
        BotaoImpresso("BtExtrato", "Extrato débi&To", "Extrato em Impressora não Fiscal (Alt + T)", this);
    BtFatura = BotaoImpresso("BtFatura", "Fatura", "Fatura dos lançamentos marcados", this);
    BtRelatorio = BotaoImpresso("BtRelatorio", "&Relatório", "Histórico de Compras do Cliente", this);
    BtExtrato->setEnabled(TemDireito("vidagerarextrato", false));
    BtRelatorio->setEnabled(TemDireito("vidagerarrelatorio", false));
    for (auto* b : {BtExtrato, BtFatura, BtRelatorio})
        botoes->addWidget(b);
    connect(BtExtrato, &QPushButton::clicked, this, [this] { BtExtratoClick(); });
    connect(BtFatura, &QPushButton::clicked, this, [this] { ImFaturaClick(); });
    connect(BtRelatorio, &QPushButton::clicked, this, [this] { RelatoClick(); });

    PnRelatorio = new QGroupBox("Histórico de Compras do Cliente", this);
    PnRelatorio->setObjectName("PnRelatorio");
    auto* f = new QFormLayout(PnRelatorio);
    InicioRelato = new QLineEdit(PnRelatorio);
    InicioRelato->setObjectName("InicioRelato");
    // With an input mask the box keeps its slashes even when nothing is typed, so its text is not
    // empty then. An unfilled date has to be caught by validation, not by isEmpty().
    InicioRelato->setInputMask("99/99/9999");
    FimRelato = new QLineEdit(PnRelatorio);
    FimRelato->setObjectName("FimRelato");
    FimRelato->setInputMask("99/99/9999");
    // The period proposed is the current month so far: on 15/03/2024 it is 01/03/2024 to
    // 15/03/2024.
    const QDate hoje = DataHoje();
    InicioRelato->setText(QDate(hoje.year(), hoje.month(), 1).toString("dd/MM/yyyy"));
    FimRelato->setText(hoje.toString("dd/MM/yyyy"));
    Etapa = new QProgressBar(PnRelatorio);
    Etapa->setObjectName("Etapa");
    Progresso = new QProgressBar(PnRelatorio);
    Progresso->setObjectName("Progresso");
    RelatoSaida = BotaoImpresso("RelatoSaida", "Esc", "Sair", PnRelatorio);
    f->addRow("  Início :", InicioRelato);
    f->addRow("  Fim :", FimRelato);
    f->addRow(Etapa);
    f->addRow(Progresso);
    f->addRow(RelatoSaida);
    PnRelatorio->hide();
    // Esc leaves the period and the booklet panel, back to the customer list.
    const auto sair = [this] {
        PnRelatorio->hide();
        PnTipoCarne->hide();
        DbgCliente->setFocus();
    };
    connect(RelatoSaida, &QPushButton::clicked, this, sair);
    // One filter serves both date boxes. Esc leaves, Enter goes from the start date to the end
    // date, and Enter on the end date runs the report. These keys return true and go no further;
    // other keys return false and reach the box, otherwise nothing could be typed. The lambda sair
    // is copied in because the local one ends with this method.
    auto* teclas = new FiltroTeclasConta(this, [this, sair](QObject* objeto, QKeyEvent* evento) {
        const int tecla = evento->key();
        if (tecla == Qt::Key_Escape)
            sair();
        else if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return false;
        else if (objeto == InicioRelato)
            FimRelato->setFocus();
        else
            RelatoSigaClick();
        return true;
    });
    InicioRelato->installEventFilter(teclas);
    FimRelato->installEventFilter(teclas);
    // The same keys take the rates' boxes on to the debts.
    connect(EdMulta, &QLineEdit::returnPressed, EdJuros, [this] { EdJuros->setFocus(); });
    connect(EdJuros, &QLineEdit::returnPressed, DbgDebitos, [this] { DbgDebitos->setFocus(); });
}

QString ImpressoraConfiguradaConta(const QString& coluna)
{
    return ConfigMaquinaConta(coluna);
}

void SelecionarImpressoraConta(const QString& coluna)
{
    // An empty name, or a printer that ExisteImpressora does not accept, leaves the selection as
    // it is. It must therefore be called before printing starts and does not need its result
    // checked.
    const QString impressora = ConfigMaquinaConta(coluna);
    // One not installed here is told, and the current printer stays.
    if (!impressora.isEmpty() && ExisteImpressora(impressora, "S", EstadoVariaveis().NomeModulo))
        SelecionarImpressora(impressora, -1);
}

void TVidaCliente::selecionarImpressoraConta(const QString& coluna)
{
    // The free function differs from this method only in its capital S. Written in lower case,
    // this call would run the method itself without end.
    SelecionarImpressoraConta(coluna);
}

bool TVidaCliente::exigirConta()
{
    // The debts grid being shown is the sign that an account is open. isHidden() looks at the
    // grid's own state; isVisible() would also be false while a parent window is hidden.
    if (!DbgDebitos->isHidden())
        return true;
    MostrarMensagem(NomeUsuario + ", defina Primeiro o [" + LbFantasia->text() +
                        "] pressionando (Enter) sobre o nome !!!",
                    "Atenção", "OK", {.foco = DbgCliente});
    return false;
}

// Gives two results: the text is the credit still available and limite receives the customer's
// limit. With a limit of 1000.00 and a corrected debt of 250.30, limite becomes 1000.00 and the
// text shows 749.70.
QString TVidaCliente::textoSaldoDisponivel(double& limite) const
{
    const SaldoDoCliente saldo = SaldoLimiteCredito(fantasia_);
    limite = Centavos(saldo.limite);
    return DinheiroConta(limite - Centavos(saldo.corrigido)) + " ";
}

void TVidaCliente::BtExtratoClick()
{
    if (!exigirConta())
        return;
    // An open account may still have no debts, so this is tested apart from exigirConta.
    if (debitos_.empty()) {
        MostrarMensagem(NomeUsuario + ", não existem débitos para este [" + LbFantasia->text() + "] !!!",
                        "Atenção...", "ERRO", {.cor = Vermelho, .foco = DbgCliente});
        return;
    }
    Connection& rede = QvDbGlobal().Rede;
    CabecalhoExtrato c;
    c.empresa = Settings().text("EmpresaNomeCompleto").trimmed();
    // The short company name is used when the full one is blank, so that the heading has a name
    // where the settings give one.
    if (c.empresa.isEmpty())
        c.empresa = Settings().text("Empresa");
    c.endereco = Settings().text("EnderecoEmpresa1");
    const ResultSet cliente =
        rede.query("select codigo from cliente where fantasia=" + ColocarAspas(fantasia_) + " limit 1");
    // A customer without a row, or with a NULL code, gives an empty code and the statement is
    // still produced.
    c.codigo = cliente.rows.empty() ? QString() : cliente.rows[0][0].value_or(QString());
    c.fantasia = fantasia_;
    c.hora = AgoraConta().toString("hh:mm");
    c.hoje = DataHoje();
    // This call also fills c.limite through its reference parameter, so the limit needs no
    // assignment of its own.
    c.disponivel = textoSaldoDisponivel(c.limite);
    // The fine and interest come from the boxes on the screen, so rates changed there by hand take
    // effect on this statement. The grace days come from the loaded rates.
    c.multa = TextoParaValor(EdMulta->text());
    c.juros = TextoParaValor(EdJuros->text());
    c.diasCarencia = taxas_.diasCarencia;
    // The fine projected onto entries not yet due: the screen's "Projetar multa" box.
    c.projetar = CkProjetar->isChecked();
    const QStringList texto = TextoExtrato(c, EntradasExtrato(rede, fantasia_));
    QString papel;
    // The tablet's paper setting is optional. If the query fails or has no row, papel stays empty
    // and ModeloExtrato chooses with the two general settings beside it.
    try {
        const ResultSet t = rede.query("select VidaExtratoPapel from configtablet limit 0,1");
        papel = t.rows.empty() ? QString() : t.rows[0][0].value_or(QString());
    } catch (const SqlError&) {
    }
    MostrarMemo(texto, {}, "C", "Extrato financeiro de " + fantasia_,
                ModeloExtrato(papel, Settings().text("CaixaPapel"), Settings().text("precontapapel")), {},
                "Vida", {});
}

void TVidaCliente::ImFaturaClick()
{
    if (!exigirConta())
        return;
    // The invoice is made of marked entries only, so an open account with no mark stops here,
    // before any table or report is prepared.
    if (marcas_.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", selecione primeiro os lançamentos a serem impressos !!!", "Atenção",
                        "OK", {.foco = DbgCliente});
        return;
    }
    Connection& rede = QvDbGlobal().Rede;
    const QString tabela = NomeTabelaTemporaria();
    // This "1" needs its "0" on each way out: no rows found, printed, or a database error. A new
    // exit added below must make the same call.
    PrepararFast("1");
    try {
        // The marked entries are gathered into the temporary table, and the count tells whether
        // there is anything to print.
        const int linhas = PrepararFaturaCliente(rede, tabela, marcas_);
        if (linhas == 0) {
            PrepararFast("0");
            MostrarMensagem("Não foi encontrado registro para gerar fatura !!!", "Atenção", "ERRO",
                            {.cor = Vermelho});
        } else {
            AbrirSql(DbFrp()->Zq(1), &rede, "select * from " + tabela + " order by recno");
            AbrirSql(
                DbFrp()->Zq(2), &rede,
                "select fantasia,nome,endereco,bairro,cidade,numero,uf,cep,estado,inscricaoestadual,cgc,cpf "
                "from cliente where fantasia=" +
                    ColocarAspas(fantasia_));
            AbrirSql(DbFrp()->Zq(3), &rede, "select substring(nomeprecovenda,1,2) moeda from configgeral");
            // The dataset is put on its first row because the next line reads the company from the
            // current one. That company alone decides the heading of the whole invoice.
            DbFrp()->Zq(1).first();
            const QString empresa = DbFrp()->Zq(1).fieldByName("empresa").asString();
            AbrirSql(DbFrp()->Zq(4), &rede,
                     "select logomarca, empresanomecompleto, vendadados, vendamensagem from empresa where "
                     "descricao=" +
                         ColocarAspas(empresa));
            // When the company has no row or no logo, the same dataset is reopened on the general
            // configuration. That query renames its columns to empresanomecompleto, vendadados and
            // vendamensagem, so the model finds the same fields whichever table supplied them. A
            // column added to one query must be added to the other.
            Dataset& cabecalho = DbFrp()->Zq(4);
            if (cabecalho.isEmpty() || cabecalho.fieldByName("logomarca").asBytes().isEmpty())
                AbrirSql(cabecalho, &rede,
                         "select logomarca, (empresa) empresanomecompleto, (enderecoempresa2) vendadados, "
                         "(enderecoempresa1) vendamensagem, empresa from configgeral");
            // The printer has to be chosen before ImprimirFast is called. With none configured,
            // the current one is used.
            selecionarImpressoraConta("Vidaimpressorafatura");
            RegistrarModeloFatura();
            const QString titulo = Settings().text("Empresa");
            ImprimirFast(ModeloFaturaCliente, titulo, {}, {}, BtFatura, {});
            PrepararFast("0");
        }
    } catch (const SqlError& erro) {
        PrepararFast("0");
        MostrarMensagem(NomeUsuario + ", a fatura não foi gerada: " + erro.message(), "Atenção", "ERRO",
                        {.cor = Vermelho});
    }
    // Reached after printing, after an empty result and after a database error, so the temporary
    // table goes in these three cases. It must stay below the print because dataset 1 selects from
    // it.
    ApagarFaturaCliente(rede, tabela);
}

void TVidaCliente::RelatoClick()
{
    CentralizarPainel(PnRelatorio, this, 360, 200, true, {});
    InicioRelato->setFocus();
}

void TVidaCliente::RelatoSigaClick()
{
    // The outcome of these calls is not tested here, so a refused date can stop the report only
    // through an exception. In that case the panel is still open for the date to be corrected.
    ValidarDataEdit(InicioRelato->text(), "Início do Relatório", InicioRelato);
    ValidarDataEdit(FimRelato->text(), "Fim do Relatório", FimRelato);
    RelMovimentoGeralAnalitico();
    PnRelatorio->hide();
}

void TVidaCliente::RelMovimentoGeralAnalitico()
{
    // The dates are checked here as well, so the method can also be called without passing through
    // RelatoSigaClick. The conversion below accepts dd/MM/yyyy only and gives an invalid date for
    // other text.
    ValidarDataEdit(InicioRelato->text(), "a data de Início", InicioRelato);
    ValidarDataEdit(FimRelato->text(), "a data do Fim", FimRelato);
    const QDate inicio = QDate::fromString(InicioRelato->text(), "dd/MM/yyyy");
    const QDate fim = QDate::fromString(FimRelato->text(), "dd/MM/yyyy");
    // The customer of the list's row: the history needs no account shown, and the account shown
    // last may be another customer's once the list has moved on.
    QString fantasia = ClienteDaLinha();
    // The name is taken from the list's current row, then from the account shown, and last from
    // the text in the search box.
    if (fantasia.isEmpty())
        fantasia = fantasia_.isEmpty() ? EdCliente->text().trimmed() : fantasia_;
    Connection& tmp = QvDbGlobal().Tmp;
    // The names end in the machine code, so each machine fills its own four tables. They are
    // emptied first, or rows of the previous customer's history would be printed with this one's.
    const QStringList tabelas = {"tempsangria", "tempmoviment", "tempreceber", "tempformapagar"};
    for (const QString& t : tabelas)
        LimparTabela(t + CodigoMaquina, "tmp");
    Etapa->setMaximum(6);
    TotaisHistorico totais;
    try {
        // The builder receives the machine code and writes to the tables just emptied. It returns
        // the totals by kind, which are not read back from those tables.
        totais = MontarHistoricoCompras(QvDbGlobal().Rede, tmp, CodigoMaquina, fantasia, inicio, fim,
                                        [this](int etapa, int posicao, int total) {
                                            // The first bar counts the stages, out of 6, and the
                                            // second the position within the stage. The maximum is
                                            // set before the value because a progress bar ignores
                                            // a value above its range; moving from a stage of 10
                                            // to one of 50, position 30 would otherwise be lost. A
                                            // total of 0 makes Qt show a busy bar.
                                            Etapa->setValue(etapa);
                                            Progresso->setMaximum(total);
                                            Progresso->setValue(posicao);
                                        });
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", o histórico não foi montado: " + erro.message(), "Atenção", "ERRO",
                        {.cor = Vermelho});
        // Nothing is printed from tables that may be only partly filled.
        return;
    }
    Dataset sangria(&tmp), moviment(&tmp), receTmp(&tmp), fPagar(&tmp);
    // The four tables are read in recno order, which keeps the order in which the rows were
    // numbered.
    AbrirSql(sangria, &tmp, "select * from tempsangria" + CodigoMaquina + " order by recno");
    AbrirSql(moviment, &tmp, "select * from tempmoviment" + CodigoMaquina + " order by recno");
    AbrirSql(receTmp, &tmp, "select * from tempreceber" + CodigoMaquina + " order by recno");
    AbrirSql(fPagar, &tmp, "select * from tempformapagar" + CodigoMaquina + " order by recno");
    // The sources refer to the datasets above and the print receives pointers to the sources, so
    // all of them must live until ImprimirHistoricoCliente returns. Being locals of this method,
    // they must not be kept by anything that outlasts it.
    const report::DatasetSource fonteSangria(sangria), fonteMoviment(moviment), fonteReceTmp(receTmp),
        fonteFPagar(fPagar);
    LegendasHistoricoCliente l;
    // The legends are texts, so the totals are formatted here and the report does not calculate
    // with them.
    const auto dinheiro = [](double v) { return DinheiroConta(v); };
    l.QrOs = dinheiro(totais.os);
    l.QrVendas = dinheiro(totais.vendas);
    l.QrPedidos = dinheiro(totais.pedidos);
    l.QrOrcamento = dinheiro(totais.orcamento);
    l.QrTratamento = dinheiro(totais.tratamento);
    l.QrDevolucao = dinheiro(totais.devolucao);
    l.Empresa = Settings().text("Empresa");
    l.SubTitulo = SubtituloHistoricoCompras(fantasia, inicio, fim);
    l.Imagem = EstadoVariaveis().EmpresaLogo;
    // The position in the list tells the report which source is which: cash withdrawals table,
    // movements, receivables, payment forms. Changing the order would feed the wrong band.
    ImprimirHistoricoCliente({&fonteSangria, &fonteMoviment, &fonteReceTmp, &fonteFPagar}, l, "V");
    // Both bars go back to zero so that the panel opens clean for the next period.
    Etapa->setValue(0);
    Progresso->setValue(0);
}
