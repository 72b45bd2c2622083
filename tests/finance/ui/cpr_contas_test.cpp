#include "finance/ui/cpr_contas_fixture.h"

#include "finance/campos_lancamento.h"
#include "finance/ui/cpr_contas.h"
#include "finance/ui/janelas_financeiro.h"

#include "finance/ganchos_financeiro.h"

#include "core/business/ganchos_negocio.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "platform/ui/progress_service.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRubberBand>
#include <QSet>
#include <QStatusBar>
#include <QTest>

namespace {

// The finance hooks a test installs, the previous ones put back when it ends.
class GanchosDoTeste
{
public:
    explicit GanchosDoTeste(GanchosFinanceiro g) : antes_(InstalarGanchosFinanceiro(std::move(g))) {}
    ~GanchosDoTeste() { InstalarGanchosFinanceiro(antes_); }
    GanchosDoTeste(const GanchosDoTeste&) = delete;
    GanchosDoTeste& operator=(const GanchosDoTeste&) = delete;

private:
    GanchosFinanceiro antes_;
};

} // namespace

TEST_F(CprContasTest, CadaTipoListaComContagemESomaSobOsDireitos)
{
    db->exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,valorreal,datavencimento,"
             "operador,tipolancamento,conciliado) values "
             "('7','LOJA','ACME','N1',40,0,'2024-06-20','ANA','NORMAL','NÃO')");
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    // Only the kinds the user may see, in the system's order.
    QStringList itens;
    for (int i = 0; i < t->CbTipoConta->count(); ++i)
        itens << t->CbTipoConta->itemText(i);
    EXPECT_EQ(itens, (QStringList{"Pagar", "Pagas", "Receber", "Recebido", "Perdido", "Não Pagar",
                                  "Comiss Pagar", "Comiss Paga"}));
    EXPECT_EQ(t->windowTitle(), "Contas a Pagar => 2 Eventos ( R$ 150,00 )");
    // The interim letter of a kind is listed with it; settled kinds add the paid value. The entries
    // not to be paid have no title of their own before the count.
    const struct
    {
        const char* item;
        const char* titulo;
    } casos[] = {{"Receber", "Contas a Receber => 2 Eventos ( R$ 30,50 )"},
                 {"Recebido", "Contas Recebidas => 1 Eventos ( R$ 99,00 )"},
                 {"Comiss Pagar", "Comissões a Pagar =>  Nenhum Evento"},
                 {"Não Pagar", "1 Eventos ( R$ 40,00 )"}};
    for (const auto& c : casos) {
        // "Apenas os selecionados" does not outlive the kind it was ticked in.
        t->CkApenasSelecionado->setChecked(true);
        t->CbTipoConta->setCurrentText(QString::fromUtf8(c.item));
        t->CbTipoContaChange();
        EXPECT_EQ(t->windowTitle().toStdString(), std::string(c.titulo));
        EXPECT_FALSE(t->CkApenasSelecionado->isChecked()) << c.item;
    }
    // A user without the right to see every operator's entries sees only his own.
    EstadoVariaveis().ListaDireitos.removeAll("cprverusuariologado");
    t->CbTipoConta->setCurrentText("Pagar");
    t->CbTipoContaChange();
    EXPECT_EQ(t->windowTitle(), "Contas a Pagar => 1 Eventos ( R$ 100,00 )");
    t->RefreshClick();
    EXPECT_EQ(t->contagem(), 1);
}

// The caption's sum is the exact sum to the cent: 0,125 + 1,88 is 2,005, which shows as 2,01,
// where a sum in floating point (2,00499...) showed 2,00. Both ways of summing: the server's sum
// of the selection, and the sum of the loaded rows when the history text is filtered.
TEST_F(CprContasTest, SomaDoTituloExataAoCentavo)
{
    db->exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,valorreal,datavencimento,"
             "operador,tipolancamento,conciliado,historico) values "
             "('2','LOJA','MARIA','TX1',0.125,0,'2024-06-20','ANA','NORMAL','NÃO','TROCO'),"
             "('2','LOJA','MARIA','TX2',1.88,0,'2024-06-20','ANA','NORMAL','NÃO','TROCO')");
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    const struct
    {
        QLineEdit* campo;
        const char* texto;
    } casos[] = {{t->DocumentoFilter, "TX"}, {t->HistoricoFilter, "TROCO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        t->LimpaCamposClick();
        c.campo->setText(QString::fromLatin1(c.texto));
        t->FiltroSigaClick(t->BtFiltroSiga);
        EXPECT_EQ(t->windowTitle().toStdString(), "Contas a Receber => 2 Eventos ( R$ 2,01 )");
        EXPECT_EQ(t->soma(), Dinheiro::deMilionesimos(2005000));
    }
}

// Both salesperson filters offer, after a blank line, the resellers still active and holding a
// password, then the staff not dismissed.
TEST_F(CprContasTest, VendedoresDoFiltroComRevendasAtivasEFuncionarios)
{
    db->exec("insert into revenda (fantasia,nome,direitosenha,demissao) values "
             "('RA','REV ATIVA','x',null),('RD','REV DEMITIDA','x','2020-01-01'),('RS','REV SEM "
             "SENHA',null,null)");
    db->exec(
        "insert into vendedor (nome,demissao) values ('VEND ATIVO',null),('VEND DEMITIDO','2020-01-01')");
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    for (QComboBox* combo : {t->EdVendedorFiltro, t->EdVendedorCliente}) {
        SCOPED_TRACE(combo->objectName().toStdString());
        QStringList itens;
        for (int i = 0; i < combo->count(); ++i)
            itens << combo->itemText(i);
        EXPECT_EQ(itens, (QStringList{"", "REV ATIVA", "VEND ATIVO"}));
    }
}

// The history view of the paid lists the archive by its issue date, greyed and read only by the
// double click (which would otherwise edit or mark an archived row as if it were an open entry);
// Ativo lists the open entries again, by their issue date, with the double click back.
TEST_F(CprContasTest, HistoricoListaOArquivoSemDuploCliqueEAtivoVolta)
{
    db->exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,valorreal,datavencimento,"
             "datapagamento,operador,tipolancamento,conciliado) values "
             "('3','LOJA','ACME','P3',70,70,'2024-06-01','2024-06-02','ANA','NORMAL','NÃO')");
    db->exec("insert into hstconta (recno,id_recpag,tipo,empresa,cliente,documento,valorprevisto,valorreal,"
             "datadocumento,datapagamento,tipolancamento,conciliado) values "
             "(9001,9001,'3','LOJA','ACME','H2',5,5,'2023-02-01','2023-02-02','NORMAL','NÃO'),"
             "(9002,9002,'C','LOJA','ACME','H1',7,7,'2023-01-01','2023-01-02','NORMAL','NÃO'),"
             "(9003,9003,'4','LOJA','MARIA','H3',9,9,'2023-01-01','2023-01-02','NORMAL','NÃO')");
    TCprContas* t = abrirEm("Pagas");
    ASSERT_TRUE(t);
    Dataset& ds = t->arq().RecPag;
    const auto documentos = [&ds] {
        QStringList d;
        for (int i = 0; i < ds.recordCount(); ++i)
            d << ds.rawAt(i, ds.fieldByName("documento").index()).value_or(QString());
        return d;
    };
    const auto coluna = [t](const char* campo) {
        for (int i = 0; i < t->DbgRecPag->model()->columnCount(); ++i)
            if (t->DbgRecPag->nomeCampo(i).compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    t->HistoricoClick();
    EXPECT_TRUE(t->historicoAtivo());
    EXPECT_EQ(t->ordemAtual(), "hstconta.datadocumento");
    EXPECT_EQ(documentos(), (QStringList{"H1", "H2"}));
    EXPECT_EQ(t->windowTitle(), "Histórico de Contas Pagas => 2 Eventos ( R$ 12,00 )");
    ASSERT_GE(coluna("conciliado"), 0);
    for (const char* campo : {"conciliado", "documento"}) {
        SCOPED_TRACE(campo);
        t->DuploClick(coluna(campo));
        EXPECT_EQ(ds.state(), Dataset::State::Browse);
        EXPECT_EQ(lancamento::Texto(ds, "conciliado"), "NÃO");
        EXPECT_TRUE(EstadoVariaveis().CbMarca.isEmpty());
    }
    t->AtivoClick();
    EXPECT_FALSE(t->historicoAtivo());
    EXPECT_EQ(t->ordemAtual(), "recpag.datadocumento");
    EXPECT_EQ(documentos(), QStringList{"P3"});
    t->DuploClick(coluna("documento"));
    EXPECT_EQ(EstadoVariaveis().CbMarca.size(), 1);
}

// Changing from the history view to a kind without archive lists the open entries on a white
// grid with its double click back; the detail's edits keep the history's grey until Ativo.
TEST_F(CprContasTest, TipoSemArquivoSaiDoHistoricoComAGradeBranca)
{
    TCprContas* t = abrirEm("Pagas");
    ASSERT_TRUE(t);
    const auto cinza = [](QWidget* w) { return w->palette().color(QPalette::Base) == QColor(Qt::lightGray); };
    t->HistoricoClick();
    EXPECT_TRUE(cinza(t->DbgRecPag));
    EXPECT_TRUE(cinza(t->ECustoPrincipal));
    t->CbTipoConta->setCurrentText("Pagar");
    t->CbTipoContaChange();
    EXPECT_FALSE(t->historicoAtivo());
    EXPECT_FALSE(cinza(t->DbgRecPag));
    EXPECT_TRUE(cinza(t->ECustoPrincipal));
    t->DuploClick(-1);
    EXPECT_EQ(EstadoVariaveis().CbMarca.size(), 1);
}

// Both status bars, the list's and the distribution panel's, show the keyboard's state from the
// start.
TEST_F(CprContasTest, EstadoDoTecladoNasDuasBarrasDeStatus)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    for (QStatusBar* barra : {t->Status, t->StatusDistribuir}) {
        SCOPED_TRACE(barra->objectName().toStdString());
        const QLabel* maiusculas = barra->findChild<QLabel*>("Painel1");
        ASSERT_TRUE(maiusculas);
        EXPECT_TRUE(maiusculas->text() == QString::fromUtf8("minúsculas") ||
                    maiusculas->text() == QString::fromUtf8("MAIÚSCULAS"))
            << maiusculas->text().toStdString();
    }
}

// Histórico in a kind without archive keeps listing the open entries with the greyed look, and the
// list takes no double click until a kind is listed again.
TEST_F(CprContasTest, HistoricoSemArquivoAcinzentaETiraODuploClique)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    t->HistoricoClick();
    EXPECT_FALSE(t->historicoAtivo());
    EXPECT_EQ(t->contagem(), 2);
    EXPECT_EQ(t->DbgRecPag->palette().color(QPalette::Base), QColor(Qt::lightGray));
    t->DuploClick(-1);
    EXPECT_TRUE(EstadoVariaveis().CbMarca.isEmpty());
    t->CbTipoConta->setCurrentText("Pagar");
    t->CbTipoContaChange();
    t->DuploClick(-1);
    EXPECT_EQ(EstadoVariaveis().CbMarca.size(), 1);
}

// The activity filter, with its caption, shows only for the receivables and the received.
TEST_F(CprContasTest, FiltroDeAtividadeSoNosRecebiveis)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    auto* rotulo = t->PnFiltro->findChild<QLabel*>("LbEdAtividadeFiltro");
    ASSERT_TRUE(rotulo);
    for (const auto& [tipo, mostra] : {std::pair{"Pagar", false}, std::pair{"Receber", true},
                                       std::pair{"Pagas", false}, std::pair{"Recebido", true}}) {
        SCOPED_TRACE(tipo);
        t->CbTipoConta->setCurrentText(QString::fromLatin1(tipo));
        t->CbTipoContaChange();
        EXPECT_EQ(!t->EdAtividadeFiltro->isHidden(), mostra);
        EXPECT_EQ(!rotulo->isHidden(), mostra);
    }
}

TEST_F(CprContasTest, FiltroComAspasNoTextoEncontraSemQuebrarAConsulta)
{
    db->exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,tipolancamento) values "
             "('2','LOJA','D\\'ÁVILA','R9',7,'NORMAL')");
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    t->CbTipoConta->setCurrentText("Receber");
    t->CbTipoContaChange();
    QTest::mouseClick(t->BtFiltro, Qt::LeftButton);
    ASSERT_TRUE(t->PnFiltro->isVisible());
    t->ClienteFilter->setText("D'ÁV");
    QTest::mouseClick(t->BtFiltroSiga, Qt::LeftButton);
    EXPECT_FALSE(t->PnFiltro->isVisible());
    EXPECT_EQ(t->windowTitle(), "Contas a Receber => 1 Eventos ( R$ 7,00 )");
    EXPECT_TRUE(t->resumoFiltro().contains("(Cliente=D'ÁV)"));
    EXPECT_EQ(mensagens->count(), 0);
    // Cancelling the filter lists the kind whole again.
    t->CancelaFiltroEstoqueClick();
    EXPECT_EQ(t->contagem(), 3);
}

TEST_F(CprContasTest, IncluirGravaPelasRegrasEAtualizaOTitulo)
{
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    t->arq().hojeFixo = Hoje;
    // A user who sees one company gets it without the chooser.
    t->IncluirClick();
    Dataset& ds = t->arq().RecPag;
    ASSERT_EQ(ds.state(), Dataset::State::Insert);
    EXPECT_EQ(t->StatusPainel[0]->text(), "Inclusão");
    ds.fieldByName("Cliente").setAsString("ACME");
    ds.fieldByName("DATAVENCIMENTO").setAsString("25/06/2024");
    ds.fieldByName("VALORPREVISTO").setAsString("30,00");
    QTest::keyClick(t->DbgRecPag, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from recpag where cliente='ACME' and valorprevisto=30 and tipo='1'"), 1);
    EXPECT_TRUE(t->windowTitle().contains("3 Eventos")) << t->windowTitle().toStdString();
}

TEST_F(CprContasTest, DocumentoAbreOLancamentoSozinhoNoSeuTipo)
{
    const QString recno = value("select recno from recpag where documento='R1'");
    dialogos.whenOpened<TCprContas>([this](TCprContas& t) {
        EXPECT_EQ(t.tipo(), "2");
        EXPECT_FALSE(t.CbTipoConta->isEnabled());
        EXPECT_TRUE(t.RegistroFilter->isReadOnly());
        // Silver as every field that takes no typing, also after the focus has been there.
        EXPECT_EQ(t.RegistroFilter->palette().color(QPalette::Base), QColor(Qt::lightGray));
        QFocusEvent entrada(QEvent::FocusIn), saida(QEvent::FocusOut);
        QCoreApplication::sendEvent(t.RegistroFilter, &entrada);
        QCoreApplication::sendEvent(t.RegistroFilter, &saida);
        EXPECT_EQ(t.RegistroFilter->palette().color(QPalette::Base), QColor(Qt::lightGray));
        EXPECT_EQ(t.contagem(), 1);
        EXPECT_EQ(t.windowTitle(), "Contas a Receber => 1 Eventos ( R$ 10,00 )");
        t.close();
    });
    // The form that asked waits minimised and is brought back maximised when this one is gone.
    QWidget chamador;
    chamador.showMinimized();
    PedidoDocumento pedido;
    pedido.registro = recno;
    pedido.formulario = &chamador;
    AbrirContasDocumento(pedido);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ContasAbertas() && ContasAbertas()->isVisible());
    EXPECT_TRUE(chamador.isMaximized());
}

// An entry asked for by its record number that is no longer among the payables and receivables
// opens no screen: the user is told it went to the history, or that it is not there at all, and
// the form that asked comes back.
TEST_F(CprContasTest, DocumentoForaDoFinanceiroAvisaSemAbrir)
{
    db->exec("insert into hstconta (recno,id_recpag,tipo,documento) values (9001,9001,'4','H1')");
    const struct
    {
        const char* recno;
        const char* aviso;
    } casos[] = {
        {"9001", "ANA, este registro está no Arquivo de Histórico e não pode ser Alterado !!!"},
        {"9002", "ANA, Registro não encontrado !!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.recno);
        mensagens->shown.clear();
        QWidget chamador;
        chamador.showMinimized();
        PedidoDocumento pedido;
        pedido.registro = c.recno;
        pedido.formulario = &chamador;
        AbrirContasDocumento(pedido);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(ContasAbertas() && ContasAbertas()->isVisible());
        EXPECT_TRUE(mensagens->saw(c.aviso));
        EXPECT_TRUE(chamador.isMaximized());
    }
}

// The detail area names its memo and launch type; the grouping and custody buttons say what
// they do.
TEST_F(CprContasTest, DetalheEOperacoesComSuasLegendas)
{
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    QStringList legendas;
    for (const QLabel* l : t->PnRodape->findChildren<QLabel*>())
        legendas << l->text();
    for (const char* legenda : {"Histórico do Lançamento", "Tipo de Lançamento"})
        EXPECT_TRUE(legendas.contains(QString::fromUtf8(legenda))) << legenda;
    EXPECT_EQ(t->BtAgrupar->toolTip(), "Agrupar os itens Selecionados no Topo");
    EXPECT_EQ(t->BtCustodia->toolTip(), "Custódia de Cheque / Antecipação de Cartão");
}

// The entry's buttons come once each, with their captions and hints.
TEST_F(CprContasTest, BotoesDoLancamentoUmaVezComSuasDicas)
{
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    const struct
    {
        const char* nome;
        const char* legenda;
        const char* dica;
    } casos[] = {
        {"BtVinculado", "Vinculado", "Documento vinculado"},
        {"BtParlenk", "Parlenk", "Acesso a Ocorrências do Parlenk - Alt + K"},
        {"BtCalculadora", "Cálculo", "Calculadora"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QList<QPushButton*> botoes = t->findChildren<QPushButton*>(QString::fromLatin1(c.nome));
        ASSERT_EQ(botoes.size(), 1);
        EXPECT_EQ(botoes[0]->text(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(botoes[0]->toolTip(), QString::fromUtf8(c.dica));
    }
    int calculos = 0;
    for (const QPushButton* b : t->findChildren<QPushButton*>())
        calculos += b->text() == QString::fromUtf8("Cálculo");
    EXPECT_EQ(calculos, 1);
}

// The detail area shows the current entry's columns under their captions, its display fields taking
// no typing; moving to another entry shows that one's.
TEST_F(CprContasTest, CamposDeExibicaoDoDetalheMostramOLancamentoAtual)
{
    db->exec("update recpag set datahoraatualizado='2024-06-11 14:35:07',valororiginal=120.5,"
             "documentoauxiliar='DOC77',docftp='P1.pdf',custoprincipal='LOJA',custosecundario='ALUGUEL',"
             "formapagamento='BOLETO',clienteconta='CAIXA',numerodocumento='CHQ 12' where documento='P1'");
    db->exec("update recpag set valororiginal=50 where documento='P2'");
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    const QString registroP1 = recno("P1");
    const struct
    {
        const char* controle;
        const char* legenda;
        bool exibicao;
        QString p1;
        QString p2;
    } casos[] = {
        {"ECustoPrincipal", "Centro de Resultado", false, "LOJA", ""},
        {"ECustoSecundario", "Plano de Contas", false, "ALUGUEL", ""},
        {"EformaPagamento", "Forma de Pagamento", false, "BOLETO", ""},
        {"EContaCorrente", "Conta Saque", false, "CAIXA", ""},
        {"ECheque", "Chq / Crt / Bol / Banco / Agência", false, "CHQ 12", ""},
        {"DbAtualizado", "Atualizado", true, "11/06/2024 14:35:07", ""},
        {"DbUsuario", "Usuário", true, "ANA", "BETO"},
        {"DbRegistro", "Registro", true, registroP1, recno("P2")},
        {"DbValorOriginal", "R$ Original", true, "120,5", "50"},
        {"DbDocRel", "Doc Relacional", true, "DOC77", ""},
        {"DbDocFtp", "Doc Ftp", true, "P1.pdf", ""},
    };
    QStringList legendas;
    for (const QLabel* l : t->PnRodape->findChildren<QLabel*>())
        legendas << l->text();
    t->localizar(registroP1);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.controle);
        auto* e = t->PnRodape->findChild<QLineEdit*>(QString::fromLatin1(c.controle));
        ASSERT_TRUE(e);
        EXPECT_TRUE(legendas.contains(QString::fromUtf8(c.legenda))) << c.legenda;
        EXPECT_EQ(e->isReadOnly(), c.exibicao);
        EXPECT_EQ(e->text(), c.p1);
    }
    t->localizar(recno("P2"));
    for (const auto& c : casos)
        EXPECT_EQ(t->PnRodape->findChild<QLineEdit*>(QString::fromLatin1(c.controle))->text(), c.p2)
            << c.controle;
}

// The entry dates of the list show in the date format the shop chose; the stored value keeps
// its four-digit year.
TEST_F(CprContasTest, DatasDosLancamentosNoFormatoDaLoja)
{
    db->exec("update recpag set datadocumento='2024-06-03' where documento='P1'");
    Settings().set("FormatoData", "dd/mm/yy");
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    t->localizar(recno("P1"));
    const auto celula = [t](const QString& campo) {
        QAbstractItemModel* m = t->DbgRecPag->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (t->DbgRecPag->nomeCampo(c).compare(campo, Qt::CaseInsensitive) == 0)
                return m->index(t->DbgRecPag->currentIndex().row(), c).data().toString();
        return QString("sem a coluna ") + campo;
    };
    EXPECT_EQ(celula("datavencimento"), "20/06/24");
    EXPECT_EQ(lancamento::Texto(t->arq().RecPag, "datavencimento"), "20/06/2024");
    Dataset& ds = t->arq().RecPag;
    EXPECT_EQ(ds.fieldByName("datadocumento").displayText(), "03/06/24");
    Settings().set("FormatoData", "dd/mm/yyyy");
    EXPECT_EQ(celula("datavencimento"), "20/06/2024");
    EXPECT_EQ(ds.fieldByName("datadocumento").displayText(), "03/06/2024");
}

// Opening the screen keeps the loading notice up while it loads its lists, says when it reads the
// shop's defaults, and closes the notice once it is ready; each reading of the list has its own.
TEST_F(CprContasTest, AberturaAvisaCargaEConfiguracaoEFechaOAviso)
{
    ScopedScriptedProgress progresso;
    AbrirModuloFinanceiro();
    ASSERT_TRUE(tela());
    QStringList alertas;
    for (const ScriptedProgress::Report& r : progresso->reports)
        if (r.kind == "alert")
            alertas << r.text;
    const qsizetype inicio = alertas.indexOf("Fazendo Carga de Arquivos");
    ASSERT_GE(inicio, 0) << alertas.join("|").toStdString();
    EXPECT_EQ(alertas.mid(inicio, 3),
              (QStringList{"Fazendo Carga de Arquivos", QString::fromUtf8("Assimilando Configuração"), ""}))
        << alertas.join("|").toStdString();
    // Reading the list again says so while it reads, and closes the notice after.
    progresso->reports.clear();
    tela()->RefreshClick();
    alertas.clear();
    for (const ScriptedProgress::Report& r : progresso->reports)
        if (r.kind == "alert")
            alertas << r.text;
    EXPECT_EQ(alertas, (QStringList{"Capturando Dados...", ""})) << alertas.join("|").toStdString();
}

// Entering the plan of accounts of an entry without history fills it with its kind's default,
// the words PRINCIPAL and SECUNDARIO standing for the entry's result centre and plan of
// accounts; an entry set aside as not received has no default.
TEST_F(CprContasTest, PlanoDeContasPreencheOHistoricoPadraoDoTipo)
{
    db->exec("delete from configpramvex");
    db->exec("insert into configpramvex (HistoricodefaultP,HistoricodefaultR,HistoricodefaultC) values "
             "('PAGAMENTO A FORNECEDOR','PRINCIPAL','SECUNDARIO')");
    db->exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,valorreal,datavencimento,"
             "tipolancamento) values ('5','LOJA','JOAO','C1',5,0,'2024-06-20','NORMAL'),"
             "('8','LOJA','MARIA','L1',7,0,'2024-06-20','NORMAL')");
    db->exec("update recpag set historico='',custoprincipal='VENDAS',custosecundario='BALCAO'");
    EstadoVariaveis().ListaDireitos << "cpralterarcomissaopagar"
                                    << "cpralterarperdido";
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    const struct
    {
        const char* tipo;
        const char* documento;
        const char* historico;
    } casos[] = {
        {"Pagar", "P1", "PAGAMENTO A FORNECEDOR"},
        {"Receber", "R1", "VENDAS"},
        {"Comiss Pagar", "C1", "BALCAO"},
        {"Perdido", "L1", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        t->CbTipoConta->setCurrentText(QString::fromUtf8(c.tipo));
        t->CbTipoContaChange();
        t->localizar(recno(c.documento));
        ASSERT_EQ(lancamento::Texto(t->arq().RecPag, "documento"), QString::fromLatin1(c.documento));
        QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(t->ECustoSecundario, &entrada);
        EXPECT_EQ(lancamento::Historico(t->arq().RecPag), QString::fromUtf8(c.historico));
        EXPECT_FALSE(mensagens->saw(QStringLiteral(u"não tem direito")));
        if (F3ComboSql)
            F3ComboSql->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t->arq().RecPag.cancel();
    }
}

// The detail area's four labels open the editor of the table their field is coded in, each under
// its own right; a double click opens nothing a second time; the list then reads the new codes.
TEST_F(CprContasTest, RotulosDoDetalheAbremSuasTabelas)
{
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    QStringList abertas;
    GanchosFinanceiro g = GanchosDoFinanceiro();
    g.AbrirCadastroTabela = [&](const QString& tabela, const QString& direito, QWidget*) {
        abertas << tabela + "|" + direito;
        db->exec("insert into formapag (descricao,ativo) values ('BOLETO NOVO','S')");
    };
    const GanchosDoTeste ganchos(g);
    const struct
    {
        QLabel* rotulo;
        const char* aberta;
    } casos[] = {{t->LbCustoPrincipal, "CentroResultados|cprvercprincipal"},
                 {t->LbCustoSecundario, "ccustos|cprvercsecundario"},
                 {t->LbForma, "FormaPag|formapagamentover"},
                 {t->LbDeposito, "Conta|cprverconta"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aberta);
        abertas.clear();
        QTest::mouseClick(c.rotulo, Qt::LeftButton);
        // The second press of a double click comes as the double click itself.
        QMouseEvent segunda(QEvent::MouseButtonDblClick, QPointF(2, 2), c.rotulo->mapToGlobal(QPointF(2, 2)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c.rotulo, &segunda);
        EXPECT_EQ(abertas, QStringList{QString::fromLatin1(c.aberta)});
    }
    EXPECT_EQ(t->LbDeposito->toolTip(), "Click aqui para Editar a Tabela de Conta Corrente");
    // An entry being typed is not re-read away under the user.
    t->IncluirClick();
    ASSERT_EQ(t->arq().RecPag.state(), Dataset::State::Insert);
    QTest::mouseClick(t->LbForma, Qt::LeftButton);
    EXPECT_EQ(t->arq().RecPag.state(), Dataset::State::Insert);
    t->CancelarClick();
}

// The right button opens the help at the topic named after the control under it, on the buttons,
// labels, edits and the list alike; F1 opens the module's help without a topic.
TEST_F(CprContasTest, BotaoDireitoAbreAAjudaDoControleEF1ADoModulo)
{
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    QStringList topicos;
    GanchosFinanceiro g = GanchosDoFinanceiro();
    g.AbrirAjuda = [&](const QString& topico) { topicos << topico; };
    const GanchosDoTeste ganchos(g);
    const struct
    {
        QWidget* clicado;
        QWidget* controle;
    } casos[] = {{t->BtGravar, t->BtGravar},
                 {t->LbCustoPrincipal, t->LbCustoPrincipal},
                 {t->ECustoPrincipal, t->ECustoPrincipal},
                 {t->DbgRecPag->viewport(), t->DbgRecPag}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.controle->objectName().toStdString());
        topicos.clear();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), c.clicado->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(c.clicado, &menu);
        EXPECT_EQ(topicos, QStringList{c.controle->objectName()});
        EXPECT_FALSE(mensagens->saw("não está disponível"));
    }
    topicos.clear();
    QTest::keyClick(t->DbgRecPag, Qt::Key_F1);
    EXPECT_EQ(topicos, QStringList{QString()});
}

TEST_F(CprContasTest, CalculoAbreACalculadoraSemPrenderATela)
{
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    QSet<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
        antes.insert(w);
    QTest::mouseClick(t->BtCalculadora, Qt::LeftButton);
    QWidget* calculadora = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && w->isVisible())
            calculadora = w;
    ASSERT_TRUE(calculadora);
    EXPECT_FALSE(calculadora->isModal());
    EXPECT_FALSE(mensagens->saw("não está disponível"));
    calculadora->close();
    calculadora->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With the messenger in use on this workstation its window is brought forward as the screen opens;
// without the option it is left as it is.
TEST_F(CprContasTest, MensageiroTrazidoParaFrenteAoAbrir)
{
    for (const bool ativo : {false, true}) {
        SCOPED_TRACE(ativo);
        auto mensageiro = std::make_unique<QWidget>();
        mensageiro->setObjectName("TropperUsuario");
        mensageiro->showMinimized();
        if (ativo)
            EstadoVariaveis().ListaConfigLocal << "troperativo";
        AbrirModuloFinanceiro();
        TCprContas* t = tela();
        ASSERT_TRUE(t);
        EXPECT_EQ(mensageiro->isMinimized(), !ativo);
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EstadoVariaveis().ListaConfigLocal.removeAll("troperativo");
        mensageiro.reset();
    }
}

// F3 on a receivable's customer opens the customer account with the screen stepped aside; the
// customer chosen there comes in, and one of another company asks whether the entry's company follows.
TEST_F(CprContasTest, ClienteDaContaDoClienteComEmpresaConferida)
{
    struct ContaDoCliente : GanchosNegocio
    {
        bool telaMinimizada = false;
        QString VidaMostrar(const QString&, const QString&) override
        {
            telaMinimizada = ContasAbertas() && ContasAbertas()->isMinimized();
            return "MARIA";
        }
    };
    db->exec("update cliente set empresa='FILIAL' where fantasia='MARIA'");
    db->exec("update recpag set cliente='' where documento='R1'");
    EstadoVariaveis().ListaDireitos << "cpraltclireceber";
    auto conta = std::make_shared<ContaDoCliente>();
    const auto anteriores = GanchosNegocio::instalar(conta);
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    t->localizar(recno("R1"));
    int coluna = -1;
    for (int c = 0; c < t->DbgRecPag->model()->columnCount(); ++c)
        if (t->DbgRecPag->nomeCampo(c).compare("cliente", Qt::CaseInsensitive) == 0)
            coluna = c;
    ASSERT_GE(coluna, 0);
    t->DbgRecPag->setCurrentIndex(t->DbgRecPag->model()->index(t->DbgRecPag->currentIndex().row(), coluna));
    mensagens->answer("SIM");
    QTest::keyClick(t->DbgRecPag, Qt::Key_F3);
    GanchosNegocio::instalar(anteriores);
    EXPECT_TRUE(conta->telaMinimizada);
    EXPECT_FALSE(t->isMinimized());
    EXPECT_TRUE(
        mensagens->saw("lançamento [LOJA] está diferente da empresa do cliente escolhido [FILIAL] deseja "
                       "alterar ?"));
    Dataset& ds = t->arq().RecPag;
    EXPECT_EQ(lancamento::Texto(ds, "cliente"), "MARIA");
    EXPECT_EQ(lancamento::Texto(ds, "empresa"), "FILIAL");
    t->CancelarClick();
}

TEST_F(CprContasTest, PontoDigitadoNosValoresViraVirgula)
{
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    t->CbTipoConta->setCurrentText("Pagas");
    t->CbTipoContaChange();
    t->RefreshClick();
    db->exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,valorreal,datavencimento,"
             "datapagamento,tipolancamento) values ('3','LOJA','ACME','Q1',5,5,'2024-06-01','2024-06-01',"
             "'NORMAL')");
    t->RefreshClick();
    ASSERT_EQ(t->contagem(), 1);
    const auto coluna = [t](const QString& campo) {
        for (int c = 0; c < t->DbgRecPag->model()->columnCount(); ++c)
            if (t->DbgRecPag->nomeCampo(c).compare(campo, Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    };
    // The grid's cell editor of a field (null when the cell is not typed into).
    const auto editorDaCelula = [t, &coluna](const QString& campo) -> QLineEdit* {
        const QModelIndex i = t->DbgRecPag->model()->index(0, coluna(campo));
        t->DbgRecPag->setCurrentIndex(i);
        t->DbgRecPag->edit(i);
        for (QLineEdit* e : t->DbgRecPag->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    };
    const struct
    {
        const char* onde;
        std::function<QLineEdit*()> edicao;
        const char* esperado;
    } casos[] = {
        {"FtMenorValor", [t] { return t->FtMenorValor; }, "12,5"},
        {"FtMaiorValor", [t] { return t->FtMaiorValor; }, "12,5"},
        {"VALORPREVISTO", [&] { return editorDaCelula("VALORPREVISTO"); }, "12,5"},
        {"VALORREAL", [&] { return editorDaCelula("VALORREAL"); }, "12,5"},
        // Other cells keep their point.
        {"Documento", [&] { return editorDaCelula("Documento"); }, "12.5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.onde);
        QLineEdit* e = c.edicao();
        ASSERT_TRUE(e);
        e->clear();
        QTest::keyClicks(e, "12.5");
        EXPECT_EQ(e->text(), QString::fromLatin1(c.esperado));
        if (e->parentWidget() == t->DbgRecPag->viewport())
            QTest::keyClick(e, Qt::Key_Escape);
    }
}

// The project filter is offered where production keeps projects, and then narrows the list; the free
// company text is offered only to a user who sees the whole group (one who sees part of it would
// otherwise type another company in).
TEST_F(CprContasTest, FiltroDoProjetoEEmpresaLivreConformeConfiguracaoEEmpresas)
{
    const QStringList grupoAntes = EstadoVariaveis().EmpresaGrupo;
    struct Caso
    {
        bool projeto;
        QStringList grupo;
        bool empresaLivre;
    };
    const Caso casos[] = {
        {false, {"LOJA", "FILIAL"}, true},
        {true, {"LOJA", "FILIAL", "MATRIZ"}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.projeto);
        Settings().set("producaoprojeto", c.projeto);
        EstadoVariaveis().EmpresaGrupo = c.grupo;
        AbrirModuloFinanceiro();
        TCprContas* t = tela();
        ASSERT_TRUE(t);
        EXPECT_EQ(!t->EdProjeto->isHidden(), c.projeto);
        EXPECT_EQ(!t->FtEmpresa->isHidden(), c.empresaLivre);
        if (c.projeto) {
            t->FiltroOffClick();
            t->EdProjeto->setText("OBRA 7");
            t->FiltroSigaClick(t->BtFiltroSiga);
            EXPECT_TRUE(t->condicaoFiltro().contains("projeto like 'OBRA 7%'"))
                << t->condicaoFiltro().toStdString();
        }
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Settings().set("producaoprojeto", false);
    EstadoVariaveis().EmpresaGrupo = grupoAntes;
}

// Passing from the payables to the receivables clears the filter fields, unless the shop's option
// keeps them.
TEST_F(CprContasTest, FiltroMantidoEntreTiposPelaOpcaoDaLoja)
{
    tabelasVazias({"cfblob"});
    for (const bool manter : {false, true}) {
        SCOPED_TRACE(manter);
        db->exec("delete from cfblob");
        if (manter)
            db->exec("insert into cfblob (nome,status) values ('financeiromanterfiltro','T')");
        TCprContas* t = abrirEm("Pagar");
        ASSERT_TRUE(t);
        t->DocumentoFilter->setText("P1");
        t->CbTipoConta->setCurrentText("Receber");
        t->CbTipoContaChange();
        EXPECT_EQ(t->DocumentoFilter->text(), manter ? "P1" : "");
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The receivables list shows the service invoice's protocol column only with the shop's option.
TEST_F(CprContasTest, ProtocoloDaNfseNaListaPelaOpcaoDaLoja)
{
    tabelasVazias({"cfblob"});
    for (const bool visivel : {false, true}) {
        SCOPED_TRACE(visivel);
        db->exec("delete from cfblob");
        if (visivel)
            db->exec("insert into cfblob (nome,status) values ('contavisivelprotocolonfse','T')");
        TCprContas* t = abrirEm("Receber");
        ASSERT_TRUE(t);
        bool achou = false;
        for (int c = 0; c < t->DbgRecPag->model()->columnCount(); ++c)
            achou = achou || t->DbgRecPag->nomeCampo(c).compare("numeroprotocolo", Qt::CaseInsensitive) == 0;
        EXPECT_EQ(achou, visivel);
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The list's columns share the grid's width by the kind; a grid made narrower never squeezes a
// column below the width it first had.
TEST_F(CprContasTest, LargurasDasColunasPelaLarguraDaGradeEPeloTipo)
{
    struct Caso
    {
        const char* item;
        QList<int> percentuais;
    };
    const Caso casos[] = {
        {"Pagar", {10, 20, 13, 7, 8, 8, 8, 8, 4, 5}},        {"Pagas", {10, 20, 13, 7, 8, 8, 8, 8, 4}},
        {"Receber", {10, 20, 13, 7, 8, 8, 8, 8, 4, 4, 6}},   {"Recebido", {10, 20, 13, 7, 8, 8, 8, 8, 4}},
        {"Perdido", {10, 20, 13, 7, 8, 8, 8, 8, 4, 4, 6}},   {"Não Pagar", {10, 20, 13, 7, 8, 8, 8, 8}},
        {"Comiss Pagar", {10, 20, 13, 7, 8, 8, 8, 8, 4, 5}}, {"Comiss Paga", {10, 20, 13, 7, 8, 8, 8, 8, 4}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        TCprContas* t = abrirEm(QString::fromUtf8(c.item));
        ASSERT_TRUE(t);
        ASSERT_EQ(t->DbgRecPag->nomeCampo(0).toLower(), "empresa");
        const int colunas = t->DbgRecPag->model()->columnCount();
        ASSERT_GE(colunas, int(c.percentuais.size()));
        t->DbgRecPag->resize(6000, t->DbgRecPag->height());
        t->MontaDbg();
        for (int i = 0; i < int(c.percentuais.size()); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(t->DbgRecPag->columnWidth(i), 6000 * c.percentuais[i] / 100);
        }
        t->DbgRecPag->resize(150, t->DbgRecPag->height());
        t->MontaDbg();
        const QFontMetrics letras = t->DbgRecPag->horizontalHeader()->fontMetrics();
        for (int i = 0; i < int(c.percentuais.size()); ++i) {
            SCOPED_TRACE(i);
            const QString titulo = t->DbgRecPag->model()->headerData(i, Qt::Horizontal).toString();
            EXPECT_GE(t->DbgRecPag->columnWidth(i), letras.horizontalAdvance(titulo));
            EXPECT_LT(t->DbgRecPag->columnWidth(i), 6000 * c.percentuais[i] / 100);
        }
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A filter date is checked as it is left once a day is typed in it; the filter itself checks again.
TEST_F(CprContasTest, DataDoFiltroConferidaAoSair)
{
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    t->FiltroOffClick();
    const struct
    {
        const char* texto;
        bool recusada;
    } casos[] = {{"31/02/2024", true}, {"15/06/2024", false}, {"  /  /    ", false}, {"", false}};
    for (QLineEdit* e : {t->InicioPrevisto, t->FimEmissao, t->InicioAtualizado})
        for (const auto& c : casos) {
            SCOPED_TRACE(e->objectName().toStdString() + " " + c.texto);
            const int antes = mensagens->count();
            e->setText(c.texto);
            QFocusEvent saida(QEvent::FocusOut);
            QApplication::sendEvent(e, &saida);
            const bool recusada =
                mensagens->count() > antes && mensagens->last().text.contains("a Data está Incorreta");
            EXPECT_EQ(recusada, c.recusada);
            e->clear();
        }
}

TEST_F(CprContasTest, PainelDoFiltroArrastaMarcaTudoEAbreCalendarios)
{
    db->exec("insert into formapag (descricao,ativo) values ('PIX','S')");
    db->exec("insert into conta (clienteconta,ativa) values ('BANCO','S')");
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    t->FiltroOffClick();
    ASSERT_TRUE(t->PnFiltro->isVisible());
    // The floating panel shows its title, and the title drags it as the background does.
    auto* titulo = t->PnFiltro->findChild<QLabel*>("LbFiltro");
    ASSERT_TRUE(titulo);
    EXPECT_TRUE(titulo->isVisible());
    EXPECT_EQ(titulo->text(), "Filtrar Eventos");
    {
        const QPoint inicio = t->PnFiltro->pos();
        QTest::mousePress(titulo, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QMouseEvent move(QEvent::MouseMove, QPointF(12, 7), titulo->mapToGlobal(QPointF(12, 7)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(titulo, &move);
        QTest::mouseRelease(titulo, Qt::LeftButton, Qt::NoModifier, QPoint(12, 7));
        EXPECT_EQ(t->PnFiltro->pos(), inicio + QPoint(10, 5));
    }

    // Dragging by the background: a rectangle follows the mouse, the panel moves on release.
    const QPoint antes = t->PnFiltro->pos();
    const auto mouse = [t](QEvent::Type tipo, QPoint local, Qt::MouseButtons botoes) {
        QMouseEvent e(tipo, local, t->PnFiltro->mapToGlobal(local),
                      tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, botoes, Qt::NoModifier);
        QApplication::sendEvent(t->PnFiltro, &e);
    };
    const auto molduraVisivel = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QRubberBand*>(w) && w->isVisible())
                return w->geometry();
        return QRect();
    };
    mouse(QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {32, 22}, Qt::LeftButton);
    EXPECT_EQ(molduraVisivel(), QRect(t->PnFiltro->mapToGlobal(QPoint(30, 20)), t->PnFiltro->size()));
    EXPECT_EQ(t->PnFiltro->pos(), antes);
    mouse(QEvent::MouseButtonRelease, {32, 22}, Qt::NoButton);
    EXPECT_EQ(t->PnFiltro->pos(), antes + QPoint(30, 20));
    EXPECT_TRUE(molduraVisivel().isNull());

    // The captions of the payment forms and accounts tick their whole list, then untick it.
    for (const auto& [rotulo, lista] : {std::pair{"LbFiltroFormaPagamento", t->CbFormaPag},
                                        std::pair{"LbFiltroContaCk", t->CbContaBancaria}}) {
        SCOPED_TRACE(rotulo);
        const auto marcados = [lista] {
            int n = 0;
            for (int i = 0; i < lista->count(); ++i)
                n += lista->item(i)->checkState() == Qt::Checked;
            return n;
        };
        ASSERT_GE(lista->count(), 2);
        lista->item(0)->setCheckState(Qt::Checked);
        auto* l = t->PnFiltro->findChild<QLabel*>(rotulo);
        ASSERT_TRUE(l);
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(marcados(), lista->count());
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(marcados(), 0);
    }

    // The companies come all ticked: their caption unticks the whole list first, then ticks it.
    {
        QvDbGlobal().Tmp.execute("insert into tempempresav" + CodigoMaquina + " values ('FILIAL')");
        t->LimpaCamposClick();
        ASSERT_EQ(t->CbEmpresa->count(), 2);
        const auto marcadas = [t] {
            int n = 0;
            for (int i = 0; i < t->CbEmpresa->count(); ++i)
                n += t->CbEmpresa->item(i)->checkState() == Qt::Checked;
            return n;
        };
        EXPECT_EQ(marcadas(), 2);
        auto* l = t->PnFiltro->findChild<QLabel*>("LbFiltroEmpresa");
        ASSERT_TRUE(l);
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(marcadas(), 0);
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(marcadas(), 2);
    }

    // The captions of the period dates pop the calendar up for their edit.
    for (QLineEdit* e : {t->InicioPrevisto, t->FimPrevisto, t->InicioRealizado, t->FimRealizado,
                         t->InicioEmissao, t->FimEmissao}) {
        SCOPED_TRACE(e->objectName().toStdString());
        dialogos.whenOpened<TCalendario>([](TCalendario& c) {
            c.CalendarioData->setSelectedDate(QDate(2024, 6, 3));
            QTest::mouseClick(c.BtOk, Qt::LeftButton);
        });
        QTest::mouseClick(t->PnFiltro->findChild<QLabel*>("Lb" + e->objectName()), Qt::LeftButton);
        EXPECT_EQ(e->text(), "03/06/2024");
    }
    // The "Atualizado" dates have none.
    QTest::mouseClick(t->PnFiltro->findChild<QLabel*>("LbInicioAtualizado"), Qt::LeftButton);
    EXPECT_EQ(dialogos.windowsRun.size(), 6);
}

// The value bounds sit in one group captioned with the shop's currency, each under its own label.
TEST_F(CprContasTest, FaixaDeValoresDoFiltroComAMoedaDaLoja)
{
    const QString moedaAntes = SimboloMoeda;
    for (const char* moeda : {"R$", "Kz"}) {
        SCOPED_TRACE(moeda);
        SimboloMoeda = QString::fromUtf8(moeda);
        AbrirModuloFinanceiro();
        TCprContas* t = tela();
        ASSERT_TRUE(t);
        auto* faixa = t->PnFiltro->findChild<QGroupBox*>("GbFaixaValor");
        ASSERT_TRUE(faixa);
        EXPECT_EQ(faixa->title(), " Faixa de " + SimboloMoeda + " ");
        for (const auto& [edicao, legenda] :
             {std::pair{t->FtMenorValor, "Maior que"}, std::pair{t->FtMaiorValor, "Menor que"}}) {
            EXPECT_EQ(edicao->parentWidget(), faixa);
            auto* rotulo = faixa->findChild<QLabel*>("Lb" + edicao->objectName());
            ASSERT_TRUE(rotulo);
            EXPECT_EQ(rotulo->text(), legenda);
        }
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SimboloMoeda = moedaAntes;
}

TEST_F(CprContasTest, NovoLoteSemLoteMarcadoSoMudaOsDaLista)
{
    // Another supplier of the same kind, and a receivable of the filtered name: neither listed.
    db->exec(
        "insert into recpag (tipo,empresa,cliente,documento,valorprevisto,datavencimento,tipolancamento) "
        "values ('1','LOJA','OUTRO','P9',5,'2024-06-20','NORMAL'),"
        "('2','LOJA','ACME','R9',5,'2024-06-20','NORMAL'),"
        "('1','LOJA','ACME','P8',5,'2024-06-20','NORMAL')");
    db->exec("update recpag set loteconta='L1' where documento='P8'");
    const struct
    {
        const char* nome;
        bool semLote;
        const char* resposta; // to the question; empty: none asked
        const char* comNovoLote;
    } casos[] = {
        {"TodosOsFiltrados", true, "SIM", "P1,P2"},
        {"RecusadoSoOAtual", true, "NAO", "P1"},
        {"SemLoteDesmarcadoSoOAtual", false, "", "P1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("update recpag set loteconta='' where documento<>'P8'");
        AbrirModuloFinanceiro();
        TCprContas* t = tela();
        ASSERT_TRUE(t);
        t->arq().hojeFixo = Hoje;
        t->FiltroOffClick();
        t->ClienteFilter->setText("ACME");
        for (int i = 0; i < t->CbTipoEspecial->count(); ++i)
            if (t->CbTipoEspecial->item(i)->text() == "Sem Lote")
                t->CbTipoEspecial->item(i)->setCheckState(c.semLote ? Qt::Checked : Qt::Unchecked);
        t->FiltroSigaClick(t->BtFiltroSiga);
        ASSERT_EQ(t->contagem(), c.semLote ? 2 : 3);
        Dataset& ds = t->arq().RecPag;
        ASSERT_TRUE(ds.locate({"documento"}, {"P1"}));
        const int perguntas = mensagens->count();
        if (*c.resposta)
            mensagens->answer(QString::fromLatin1(c.resposta));
        ds.edit();
        ds.fieldByName("Loteconta").setAsString("L7");
        EXPECT_EQ(mensagens->count(), perguntas + (*c.resposta ? 1 : 0));
        if (*c.resposta) {
            EXPECT_TRUE(mensagens->last().text.contains("em todos os registros filtrados para [L7]"));
        }
        if (ds.state() != Dataset::State::Browse)
            t->GravarClick();
        EXPECT_FALSE(t->semLoteMarcado() && QString::fromLatin1(c.resposta) == "SIM");
        QStringList comNovoLote;
        for (const QStringList& l :
             linhas("select documento from recpag where loteconta='L7' order by documento"))
            comNovoLote << l[0];
        EXPECT_EQ(comNovoLote.join(','), QString::fromLatin1(c.comNovoLote));
        EXPECT_EQ(value("select loteconta from recpag where documento='P8'"), "L1");
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The list's own searches on the counterparty column (a seller on F4, a reseller on F5, a payable's
// supplier on F3): the name chosen in the lookup lands in the entry, and the next column is selected.
TEST_F(CprContasTest, PesquisasDaGradeGravamOEscolhidoNoLancamento)
{
    db->exec("insert into vendedor (nome,empresa) values ('JOAO','LOJA')");
    db->exec("insert into revenda (fantasia) values ('REV SUL')");
    db->exec("insert into fornec (fantasia) values ('DISTRIB')");
    EstadoVariaveis().ListaDireitos << "cpraltclireceber";
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    const struct
    {
        const char* tipo;
        const char* documento;
        int tecla;
        const char* colunaBusca;
        const char* escolha;
    } casos[] = {
        {"Receber", "R1", Qt::Key_F4, "nome", "JOAO"},
        {"Receber", "R1", Qt::Key_F5, "fantasia", "REV SUL"},
        {"Pagar", "P1", Qt::Key_F3, "fantasia", "DISTRIB"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolha);
        t->CbTipoConta->setCurrentText(QString::fromUtf8(c.tipo));
        t->CbTipoContaChange();
        t->localizar(recno(c.documento));
        Dataset& ds = t->arq().RecPag;
        ASSERT_EQ(lancamento::Texto(ds, "documento"), QString::fromLatin1(c.documento));
        int coluna = -1;
        for (int i = 0; i < t->DbgRecPag->model()->columnCount(); ++i)
            if (t->DbgRecPag->nomeCampo(i).compare("cliente", Qt::CaseInsensitive) == 0)
                coluna = i;
        ASSERT_GE(coluna, 0);
        t->DbgRecPag->setCurrentIndex(
            t->DbgRecPag->model()->index(t->DbgRecPag->currentIndex().row(), coluna));
        bool aberta = false;
        dialogos.whenOpened<TF3AjudaSql>([&aberta, c](TF3AjudaSql& f) {
            aberta = true;
            EXPECT_TRUE(f.Query.locate({c.colunaBusca}, {c.escolha}));
            f.DbgF3DblClick();
        });
        QTest::keyClick(t->DbgRecPag, Qt::Key(c.tecla));
        EXPECT_TRUE(aberta);
        EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
        EXPECT_EQ(lancamento::Texto(ds, "cliente"), QString::fromUtf8(c.escolha));
        EXPECT_GT(t->DbgRecPag->currentIndex().column(), coluna);
        ds.cancel();
    }
}

// Each kind shows the buttons its rights give: the entry buttons by the kind's own rights, the
// operations of the kind, none of the entry buttons for the entries set aside as not to be paid
// (and they come back with the next kind), and, opened from another module, no Incluir, Filtro,
// Alterar, Clonar, Custódia, Rateio, Distribuir or Perdido but the service invoice for
// receivables; in the finance module the service invoice is never offered. The filter's fields
// stay between the payables and the paid payables.
TEST_F(CprContasTest, BotoesDeCadaTipoPelosDireitos)
{
    EstadoVariaveis().ListaDireitos << "cprimprimirreceber"
                                    << "cpraemitirnfes"
                                    << "cpralterarperdido";
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    const auto mostrados = [t] {
        QStringList nomes;
        for (QPushButton* b : {t->BtIncluir,  t->BtAlterar,    t->BtExcluir,   t->BtPreview,    t->BtGravar,
                               t->BtCancelar, t->BtEnviar,     t->BtRealizado, t->BtConciliado, t->BtFiltro,
                               t->BtClonar,   t->BtNaoPagar,   t->BtBaixa,     t->BtAgrupar,    t->BtRecibo,
                               t->BtRateio,   t->BtDistribuir, t->BtNfse,      t->BtBoleto,     t->BtPerdido,
                               t->BtCustodia, t->BtComissao,   t->BtAtivar,    t->BtAtivarPagar})
            if (!b->isHidden())
                nomes << b->objectName().mid(2);
        return nomes.join(',');
    };
    const struct
    {
        const char* modulo;
        const char* item;
        const char* botoes;
    } casos[] = {
        {"Financeiro", "Pagar",
         "Incluir,Alterar,Excluir,Gravar,Cancelar,Enviar,Realizado,Conciliado,Filtro,Clonar,NaoPagar,Agrupar,"
         "Recibo"},
        {"Financeiro", "Pagas", "Gravar,Cancelar,Enviar,Realizado,Conciliado,Filtro,Recibo"},
        {"Financeiro", "Receber",
         "Incluir,Alterar,Excluir,Preview,Gravar,Cancelar,Enviar,Realizado,Conciliado,Filtro,Clonar,Agrupar,"
         "Recibo,Boleto,Perdido,Custodia"},
        {"Financeiro", "Não Pagar", "Filtro,AtivarPagar"},
        {"Financeiro", "Pagar",
         "Incluir,Alterar,Excluir,Gravar,Cancelar,Enviar,Realizado,Conciliado,Filtro,Clonar,NaoPagar,Agrupar,"
         "Recibo"},
        {"Vendas", "Receber",
         "Excluir,Preview,Gravar,Cancelar,Enviar,Realizado,Conciliado,Agrupar,Recibo,Nfse,Boleto"},
        {"Vendas", "Recebido", "Gravar,Cancelar,Enviar,Realizado,Conciliado,Agrupar,Recibo,Nfse"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modulo) + " " + c.item);
        EstadoVariaveis().NomeModulo = QString::fromLatin1(c.modulo);
        t->CbTipoConta->setCurrentText(QString::fromUtf8(c.item));
        t->CbTipoContaChange();
        EXPECT_EQ(mostrados().toStdString(), c.botoes);
    }
    // Realizado and Conciliado are enabled by the kind's rights.
    EstadoVariaveis().NomeModulo = "Financeiro";
    t->CbTipoConta->setCurrentText("Pagas");
    t->CbTipoContaChange();
    EXPECT_FALSE(t->BtRealizado->isEnabled());
    EXPECT_FALSE(t->BtConciliado->isEnabled());
    t->CbTipoConta->setCurrentText("Pagar");
    t->CbTipoContaChange();
    EXPECT_TRUE(t->BtRealizado->isEnabled());
    EXPECT_TRUE(t->BtConciliado->isEnabled());

    // The payables' filter fields stay with the paid payables.
    t->DocumentoFilter->setText("P1");
    t->CbTipoConta->setCurrentText("Pagas");
    t->CbTipoContaChange();
    EXPECT_EQ(t->DocumentoFilter->text(), "P1");
}

// The invoice number of an entry is typed only by a user whose right for the kind lets it
// change; without that right, and in the kinds that name no right, it stays grey and keeps its
// value.
TEST_F(CprContasTest, NotaFiscalEditavelSoPeloDireitoDoTipo)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    const struct
    {
        const char* item;
        const char* documento;
        const char* direito;
        bool editavel;
    } casos[] = {
        {"Pagar", "P1", "cpralterarpagarnotafiscal", true},
        {"Pagar", "P1", "", false},
        {"Receber", "R1", "cpralterarrecebernotafiscal", true},
        {"Receber", "R1", "cpralterarpagarnotafiscal", false},
        {"Recebido", "R3", "cpralterarrecebebidonotafiscal", true},
    };
    const QStringList base = EstadoVariaveis().ListaDireitos;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.item) + " " + c.direito);
        EstadoVariaveis().ListaDireitos = base;
        EstadoVariaveis().ListaDireitos << "cprverrecebido"
                                        << "cpralterarrecebido";
        if (*c.direito)
            EstadoVariaveis().ListaDireitos << QString::fromLatin1(c.direito);
        t->CbTipoConta->setCurrentText(QString::fromUtf8(c.item));
        t->CbTipoContaChange();
        t->localizar(recno(c.documento));
        Dataset& ds = t->arq().RecPag;
        ASSERT_EQ(lancamento::Texto(ds, "documento"), QString::fromLatin1(c.documento));
        mensagens->shown.clear();
        ds.edit();
        ds.fieldByName("nf").setAsString("4321");
        if (c.editavel) {
            EXPECT_EQ(lancamento::Texto(ds, "nf"), "4321");
            EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
        } else {
            EXPECT_EQ(lancamento::Texto(ds, "nf"), "");
            EXPECT_TRUE(mensagens->saw("ANA os Campos em Cinza não podem ser Alterados !!!"));
        }
        ds.cancel();
    }
}
