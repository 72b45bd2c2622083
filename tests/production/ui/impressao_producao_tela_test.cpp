/*
 * Drives the print dialog of a production order offscreen and reads back what it prepared. A test
 * builds a context, opens the dialog, picks a kind of listing, ticks destinations and presses
 * preview or print. The result is then found in one of two shared places, RelatorioAtual() or
 * RelatorioFastAtual(), which have to be emptied between presses or an old report would pass for a
 * new one. Previews of the first sort stay open until fecharPrevias() closes them, which also
 * brings up the next destination; those of the second are modal and need an answer registered
 * before the press.
 */
#include "production/ui/impressao_producao.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/dataset.h"
#include "printing/cups_fixture.h"
#include "printing/db_fast_report.h"
#include "printing/ui/email_enviar_regras.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/pre_imprime_novo.h"
#include "production/apoio_producao.h"
#include "widgets/form_routines.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The texts of a prepared report, one string.
QString TextosRelatorio(const report::PreparedReport& p)
{
    // The bar between texts lets a test ask for a whole cell: "|P02|" matches a text that is
    // exactly P02, while a bare "P02" would also match inside a longer one.
    QStringList t;
    for (const auto& pagina : p.pages)
        for (const auto& item : pagina.items)
            t << item.text;
    return t.join('|');
}

// The print dialog as the production screen opens it on an order, offscreen.
class ImpressaoProducaoTelaTest : public ProducaoImpressaTest
{
protected:
    void SetUp() override
    {
        ProducaoImpressaTest::SetUp();
        // A skip raised in the base SetUp leaves that function only, so this one has to stop by
        // itself before it uses what the base did not prepare.
        if (IsSkipped())
            return;
        // The nickname is what the dialog offers as addressee. Matching on the start of the name
        // avoids the quote in "Maria d'Ávila".
        db->exec("update cliente set apelido='Dona Maria' where fantasia like 'Maria%'");
        // One active production layout, one inactive and one of another module: the first alone
        // may appear among the kinds.
        db->exec("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
                 "('producao','Etiqueta da Loja','etiquetaloja.fr3','S'),"
                 "('producao','Modelo Antigo','antigo.fr3','N'),('venda','Nota da Venda','venda.fr3','S')");
        formulario = std::make_unique<QWidget>();
        // The prepared reports are shared by the whole program and outlive a test, so each test
        // starts and ends with both empty.
        RelatorioAtual().reset();
        RelatorioFastAtual().reset();
    }
    // The order matters: preview windows go first, then the screen the dialog was opened on, then
    // the deletions still pending, and the shared report state before the base class takes down
    // its own.
    void TearDown() override
    {
        fecharPrevias();
        formulario.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RelatorioAtual().reset();
        RelatorioFastAtual().reset();
        FocoRetornoRelatorio.clear();
        ProducaoImpressaTest::TearDown();
    }
    // Closes the preview windows and returns how many there were. The list of windows is a copy
    // taken before the loop, so a preview opened by the closing of another is neither closed nor
    // counted: a run over several destinations gives 1 per call.
    static int fecharPrevias()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TPreImprimeNovo*>(w) || qobject_cast<TPreImprimeFast*>(w)) {
                w->close();
                ++n;
            }
        // Qt puts deferred deletions off until events are processed, and no event loop runs here.
        // Without this the windows would linger and whatever waits for their end could come too
        // late.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return n;
    }
    // "Orçamento" picks the quote; another mode, "Cancelada" included, uses the order
    // OP-00000001/26. The record number is looked up, so it follows the rows of the fixture.
    ContextoImpressaoProducao contexto(const QString& modo = "Produção")
    {
        ContextoImpressaoProducao c;
        c.modo = modo;
        c.empresa = "LOJA";
        c.numero = modo == "Orçamento" ? "OR-00000002/26" : "OP-00000001/26";
        c.recno = value("select recno from producao where empresa='LOJA' and numero='" + c.numero + "'")
                      .toLongLong();
        // The current item, the one whose picture the photo tests store with guardarFoto(12, ...).
        c.recnoItem = 12;
        // Counts finished runs, so a test can tell one notice at the end from one per destination.
        c.aoTerminar = [this] { ++terminados; };
        return c;
    }
    TImpressaoProducao* abrir(const ContextoImpressaoProducao& c)
    {
        return AbrirImpressaoProducao(formulario.get(), c);
    }
    // Needs an exact match because "Listagem" is also the start of other titles. A failed ASSERT
    // leaves this helper only; the calling test goes on with the previous selection.
    static void escolher(TImpressaoProducao* d, const QString& tipo)
    {
        const auto achados = d->CbTipoListagem->findItems(tipo, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << tipo.toStdString();
        d->CbTipoListagem->setCurrentItem(achados.front());
    }
    // Sets the whole list, not just the names given: a destination left out is unticked. Call it
    // after escolher(), since the kind decides which destinations are listed.
    static void marcar(TImpressaoProducao* d, const QStringList& destinos)
    {
        for (int i = 0; i < d->CbDestinoListagem->count(); ++i)
            d->CbDestinoListagem->item(i)->setCheckState(
                destinos.contains(d->CbDestinoListagem->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }
    // Gives the names in the order of the list, whatever the order they were ticked in.
    static QStringList marcados(TImpressaoProducao* d)
    {
        QStringList m;
        for (int i = 0; i < d->CbDestinoListagem->count(); ++i)
            if (d->CbDestinoListagem->item(i)->checkState() == Qt::Checked)
                m << d->CbDestinoListagem->item(i)->text();
        return m;
    }
    static QStringList tipos(TImpressaoProducao* d)
    {
        QStringList t;
        for (int i = 0; i < d->CbTipoListagem->count(); ++i)
            t << d->CbTipoListagem->item(i)->text();
        return t;
    }

    std::unique_ptr<QWidget> formulario;
    int terminados = 0;
};

} // namespace

// The kinds depend on the mode, and the active layout of the shop comes after the built-in ones.
// "Modelo Antigo" is inactive and "Nota da Venda" belongs to sales, so an exact list comparison
// fails if either slips in.
TEST_F(ImpressaoProducaoTelaTest, TiposPorModoComOsLayoutsConfiguradosAtivos)
{
    struct
    {
        QString modo;
        bool empresaBaixa;
        QStringList esperado;
    } casos[] = {
        {"Orçamento",
         false,
         {"Orçamento", "Listagem", "Listagem de Produtos", "Orçamento com Foto", "Orçamento Grade",
          "Listagem Orçamento Grade", "Orçamento Grade com Foto"}},
        {"Cancelada",
         false,
         {"Ordem de Produção", "OP com Foto do Produto", "OP com Foto Especial", "Listagem",
          "Listagem com Valor", "Listagem de Produtos"}},
        {"Produção",
         true,
         {"Ordem de Produção", "OP por Empresa Baixa", "OP com Lucratividade", "OP com Foto do Produto",
          "OP com Foto Especial", "Orçamento", "RPS - Nota de Serviço", "Listagem", "Listagem com Valor",
          "Listagem de Produtos", "Listagem com Nota Fiscal", "Listagem Produção Grade",
          "Ordem Produção Grade", "Ordem Produção Grade com Foto"}},
    };
    for (const auto& caso : casos) {
        ContextoImpressaoProducao c = contexto(caso.modo);
        c.empresaBaixaVisivel = caso.empresaBaixa;
        TImpressaoProducao* d = abrir(c);
        EXPECT_EQ(tipos(d), caso.esperado + QStringList{"Etiqueta da Loja"}) << caso.modo.toStdString();
        EXPECT_EQ(d->CbTipoListagem->currentRow(), 0);
        d->close();
    }
    // Without the production company column the matching kind must disappear, even in the mode
    // that otherwise offers it.
    EXPECT_FALSE(TImpressaoProducao::TiposDoModo("Produção", false).contains("OP por Empresa Baixa"));
}

TEST_F(ImpressaoProducaoTelaTest, DestinosDoTipoEAtencaoDoCliente)
{
    ContextoImpressaoProducao c = contexto();
    c.empresaBaixaVisivel = true;
    TImpressaoProducao* d = abrir(c);
    // The first kind offers the destinations, none ticked, and the customer's nickname.
    EXPECT_TRUE(d->PnDestino->isVisible());
    EXPECT_EQ(d->CbDestinoListagem->count(), 6);
    EXPECT_EQ(d->CbDestinoListagem->item(0)->text(), QString::fromUtf8("Administração"));
    EXPECT_TRUE(marcados(d).isEmpty());
    EXPECT_EQ(d->Att->text(), "Dona Maria");
    // A plain listing has no destinations, so their panel hides, and it must return with the next
    // kind.
    escolher(d, "Listagem");
    EXPECT_FALSE(d->PnDestino->isVisible());
    escolher(d, "OP por Empresa Baixa");
    EXPECT_TRUE(d->PnDestino->isVisible());
    // For this kind the list is refilled with the production companies of the order's raw
    // materials, already ticked, where the fixed destinations started unticked.
    EXPECT_EQ(marcados(d), (QStringList{"LOJA", "FABRICA"}));

    // A kind with destinations and none ticked is refused, nothing printed.
    escolher(d, "Ordem de Produção");
    d->SigaPreview->click();
    EXPECT_TRUE(mensagens->saw(
        QString::fromUtf8("ANA, necessário definir o destino para esse tipo de listagem !!!")));
    EXPECT_FALSE(RelatorioAtual());
    // Esc leaves the dialog.
    QPointer<TImpressaoProducao> janela = d;
    QTest::keyClick(d, Qt::Key_Escape);
    // Closing schedules the deletion; running it here is what lets the QPointer turn null and
    // prove that the dialog is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
}

TEST_F(ImpressaoProducaoTelaTest, OrdemDeProducaoDestinoADestinoAoFecharCadaPrevia)
{
    TImpressaoProducao* d = abrir(contexto());
    escolher(d, "Ordem de Produção");
    // Ticked out of order on purpose: the run follows the list, Cliente, Criação, Silk.
    marcar(d, {"Silk", "Cliente", "Criação"});
    d->SigaPreview->click();
    // One after the other, in their order, as each report window closes.
    for (const char* destino : {"Cliente", "Criação", "Silk"}) {
        ASSERT_TRUE(RelatorioAtual()) << destino;
        const QString t = TextosRelatorio(*RelatorioAtual());
        EXPECT_TRUE(t.contains(QString::fromUtf8(destino))) << destino << "\n" << t.toStdString();
        EXPECT_TRUE(t.contains("Banner lona 2x1"));
        // Still armed while the last destination is on screen: the run ends when that preview
        // closes, not when its report is prepared.
        EXPECT_TRUE(d->continuacaoArmada());
        // Emptied before the window is closed, because closing prepares the next destination's
        // report at once and a later reset would throw that one away.
        RelatorioAtual().reset();
        EXPECT_EQ(fecharPrevias(), 1);
    }
    EXPECT_FALSE(RelatorioAtual());
    EXPECT_FALSE(d->continuacaoArmada());
    EXPECT_TRUE(marcados(d).isEmpty());
    EXPECT_EQ(terminados, 1); // the raw materials reloaded once the run is over
}

TEST_F(ImpressaoProducaoTelaTest, OrcamentoFotosEListagensPelaJanela)
{
    guardarFoto(12, Qt::red);
    TImpressaoProducao* d = abrir(contexto());
    // The quote: the "Atenção de:" typed, the payment lines of a quote.
    escolher(d, "Orçamento");
    marcar(d, {"Cliente"});
    // Typed over the nickname the dialog had filled in; the report has to carry the typed text.
    d->Att->setText("Seu Zé");
    d->SigaPreview->click();
    ASSERT_TRUE(RelatorioAtual());
    QString t = TextosRelatorio(*RelatorioAtual());
    EXPECT_TRUE(t.contains(QString::fromUtf8("Seu Zé"))) << t.toStdString();
    EXPECT_TRUE(t.contains("Pag a Vencer"));
    EXPECT_EQ(marcados(d), QStringList{"Cliente"}); // its ticks stay as they were
    // The report window's e-mail option addresses the order's customer.
    EXPECT_EQ(ClienteEmFoco, QString::fromUtf8("Maria d'Ávila"));
    fecharPrevias();
    RelatorioAtual().reset();

    // The photo of the current item: one press per ticked destination, the third refused.
    escolher(d, "OP com Foto do Produto");
    marcar(d, {"Silk", "Cliente"});
    d->SigaPreview->click();
    ASSERT_TRUE(RelatorioAtual());
    EXPECT_TRUE(TextosRelatorio(*RelatorioAtual()).contains("Cliente"));
    // The destination just printed loses its tick and the other keeps it. That is how the next
    // press knows where to go on, and why the third finds nothing ticked.
    EXPECT_EQ(marcados(d), QStringList{"Silk"});
    fecharPrevias();
    d->SigaPreview->click();
    EXPECT_TRUE(TextosRelatorio(*RelatorioAtual()).contains("Silk"));
    fecharPrevias();
    RelatorioAtual().reset();
    d->SigaPreview->click();
    EXPECT_FALSE(RelatorioAtual());
    EXPECT_TRUE(mensagens->saw(
        QString::fromUtf8("ANA, necessário definir o destino para esse tipo de listagem !!!")));

    // "Listagem" with "Imprimir" still previews: twice, the same lines.
    escolher(d, "Listagem");
    // The second round must give the same two occurrences of the order number; rows left over from
    // the first would raise the count.
    for (int vez = 0; vez < 2; ++vez) {
        d->SigaImprimir->click();
        ASSERT_TRUE(RelatorioAtual());
        t = TextosRelatorio(*RelatorioAtual());
        EXPECT_EQ(t.count("OP-00000001/26"), 2) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8("Listagem de Produção")));
        EXPECT_TRUE(t.contains("Todo o Arquivo (Ordem = "));
        EXPECT_EQ(fecharPrevias(), 1);
        RelatorioAtual().reset();
    }
    escolher(d, "Listagem com Nota Fiscal");
    d->SigaPreview->click();
    ASSERT_TRUE(RelatorioAtual());
    t = TextosRelatorio(*RelatorioAtual());
    EXPECT_TRUE(t.contains("000123"));
    EXPECT_TRUE(t.contains("480,00")) << t.toStdString(); // the sum of the three totals
}

TEST_F(ImpressaoProducaoTelaTest, GradeERpsELayoutConfigurado)
{
    // A grid cell needs three rows: a first description, a second one and the pair that joins
    // them. The movements then refer to the pair through id_grade.
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P')");
    db->exec("insert into gradedesc2 (recno,gradedesc2) values (1,'Azul')");
    db->exec("insert into grade (recno,id_gradedesc1,id_gradedesc2) values (1,1,1)");
    TImpressaoProducao* d = abrir(contexto());
    // No grid rows: refused with its message.
    escolher(d, "Ordem Produção Grade");
    marcar(d, {"Silk"});
    d->SigaPreview->click();
    EXPECT_TRUE(mensagens->saw(
        QString::fromUtf8("ANA não existe movimentação de grade relacionado a esse registro !!!")));
    EXPECT_FALSE(RelatorioFastAtual());
    // Two movements of the same product and pair, 3 and 2, have to come out as a single line of
    // 5,00.
    db->exec("insert into grademovimento (empresa,numero,codigo,id_grade,qtde) values "
             "('LOJA','OP-00000001/26','P02',1,3),('LOJA','OP-00000001/26','P02',1,2)");
    // The template's report window is modal: answered through the dialog service.
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
    d->SigaPreview->click();
    ASSERT_TRUE(RelatorioFastAtual());
    const QString g = TextosRelatorio(*RelatorioFastAtual());
    EXPECT_TRUE(g.contains(QString::fromUtf8("Ordem de Produção Grade"))) << g.toStdString();
    EXPECT_TRUE(g.contains("Azul"));
    EXPECT_TRUE(g.contains("|P|Azul|5,00|50,00|")) << g.toStdString(); // both grid rows of the cell
    // The highlighted destination, ticked or not.
    EXPECT_TRUE(g.contains(QString::fromUtf8("Destino: Administração")));
    fecharPrevias();

    // The RPS: refused, nothing drawn; accepted, a number drawn once and kept.
    escolher(d, "RPS - Nota de Serviço");
    // Queued before the press, because the question comes up inside it.
    mensagens->answer("NAO");
    d->SigaPreview->click();
    EXPECT_EQ(
        value("select ifnull(rps,'') from producao where recno=" + QString::number(d->contexto().recno)), "");
    EXPECT_FALSE(RelatorioAtual());
    mensagens->answer("SIM");
    d->SigaPreview->click();
    const QString rps = value("select rps from producao where recno=" + QString::number(d->contexto().recno));
    EXPECT_FALSE(rps.isEmpty());
    ASSERT_TRUE(RelatorioAtual());
    // The bars make sure that the number stands as a text of its own and is not found by chance
    // inside another.
    EXPECT_TRUE(TextosRelatorio(*RelatorioAtual()).contains("|" + rps + "|"));
    fecharPrevias();
    // Taken after the number was accepted. The next press must add no message and leave the stored
    // number alone, or each reprint would use up another one.
    const int perguntas = mensagens->count();
    d->SigaPreview->click();
    EXPECT_EQ(mensagens->count(), perguntas); // no question the second time
    EXPECT_EQ(value("select rps from producao where recno=" + QString::number(d->contexto().recno)), rps);
    fecharPrevias();

    // A shop's own template title prints only where the system has a layout of that name.
    RelatorioFastAtual().reset();
    escolher(d, "Etiqueta da Loja");
    d->SigaPreview->click();
    EXPECT_FALSE(RelatorioFastAtual());
    EXPECT_TRUE(mensagens->saw("etiquetaloja.fr3")) << mensagens->shown.back().text.toStdString();
    // A configured title without a template prints nothing and says nothing.
    db->exec("update impressaotipo set nomeformulario='' where tituloformulario='Etiqueta da Loja'");
    // Counted after the template name was blanked, so that the earlier message about the missing
    // layout does not hide a new one.
    const int vistas = mensagens->count();
    d->SigaPreview->click();
    EXPECT_EQ(mensagens->count(), vistas);
}

// The grid order names who issued it from the user's own row, found by the user's code: another
// staff member took the same nickname first.
TEST_F(ImpressaoProducaoTelaTest, GradeEmitidaPeloUsuarioDoCodigo)
{
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P')");
    db->exec("insert into gradedesc2 (recno,gradedesc2) values (1,'Azul')");
    db->exec("insert into grade (recno,id_gradedesc1,id_gradedesc2) values (1,1,1)");
    db->exec("insert into grademovimento (empresa,numero,codigo,id_grade,qtde) values "
             "('LOJA','OP-00000001/26','P02',1,3)");
    // Two people share the nickname ANA, so a search by nickname could not tell them apart; the
    // codes 43 and 45 can.
    db->exec("insert into vendedor (nome,apelido,id_vendedor) values ('ANA PAULA','ANA',43),('ANA "
             "MARIA','ANA',45)");
    TImpressaoProducao* d = abrir(contexto());
    escolher(d, "Ordem Produção Grade");
    marcar(d, {"Silk"});
    // The later row is tried first: taking simply the first ANA would print ANA PAULA and fail at
    // once.
    for (const auto& [id, nome] : {std::pair{"45", "ANA MARIA"}, std::pair{"43", "ANA PAULA"}}) {
        SCOPED_TRACE(id);
        IdVendedorUsuario = id;
        // Emptied on each round, or the check after the press could be met by the report of the
        // person before.
        RelatorioFastAtual().reset();
        dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
        d->SigaPreview->click();
        ASSERT_TRUE(RelatorioFastAtual());
        const QString texto = TextosRelatorio(*RelatorioFastAtual());
        EXPECT_TRUE(texto.contains(QString("Emitido por: ") + nome + "|")) << texto.toStdString();
        fecharPrevias();
    }
}

// An archived order prints from the history view out of its archive copies: the customer's
// addressee, the production companies, the grid, the RPS number (written to the archived row, not
// to the active order of the same record number) and a configured template's queries.
TEST_F(ImpressaoProducaoTelaTest, NoHistoricoCadaImpressaoLeAOrdemArquivada)
{
    tabelas({"prodhst", "prodthst", "matphst"});
    db->exec("update cliente set apelido='Seu Sol' where fantasia='Gráfica Sol'");
    // The archived order is stored under the record number of an active one. Reading or writing
    // the wrong table then shows up as wrong data instead of as no data.
    const QString recno =
        value("select recno from producao where empresa='LOJA' and numero='OP-00000001/26'");
    db->exec("insert into prodhst (recno,empresa,numero,tipo,cliente,titulo,data,total) values (" + recno +
             ",'LOJA','OP-00000007/25','Z','Gráfica Sol','Placa arquivada','2025-05-02',80)");
    db->exec("insert into prodthst (recno,empresa,numero,item,codigo,descricao,qtde,total,tipo) values "
             "(700,'LOJA','OP-00000007/25','01','P02','PLACA ARQUIVADA',2,80,'Z')");
    // Tied to the archived item through its record number, 700. Its production company, OFICINA,
    // occurs in this row so that the list of companies reveals where it was read.
    db->exec(
        "insert into matphst (id_produto,empresa,numero,codigorelacao,codigo,descricao,qtde,empresabaixa) "
        "values (700,'LOJA','OP-00000007/25','P02','M7','Chapa arquivada',3,'OFICINA')");
    db->exec("insert into hstconta (empresa,documento,cliente,tipo,valorprevisto,datavencimento) values "
             "('LOJA','OP-00000007/25-01','Gráfica Sol','2',80,'2025-06-01')");
    db->exec("insert into estoque (empresa,codigo,descricao) values ('LOJA','P02','Banner')");
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P')");
    db->exec("insert into gradedesc2 (recno,gradedesc2) values (1,'Azul')");
    db->exec("insert into grade (recno,id_gradedesc1,id_gradedesc2) values (1,1,1)");
    // The grid movements are found by order number, so the archived order's rows sit in the same
    // table as those of active ones.
    db->exec("insert into grademovimento (empresa,numero,codigo,id_grade,qtde) values "
             "('LOJA','OP-00000007/25','P02',1,3)");
    db->exec("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
             "('producao','Ficha Arquivada','fichaarquivadahst.fr3','S')");
    // The template shows what its queries found.
    QStringList lidos;
    // Runs while the report is being prepared, when the template's queries are open, and keeps
    // what they hold: query 1 the order, 2 its items, 4 its accounts entry. The report it returns
    // is empty, since the values are what is tested.
    RegistrarModeloFast("fichaarquivadahst.fr3", [&lidos](const VariaveisFast&) {
        TDbFrp& frp = *DbFrp();
        lidos = {frp.Zq(1).fieldByName("titulo").asString(), frp.Zq(2).fieldByName("descricao").asString(),
                 QString::number(frp.Zq(2).recordCount()), frp.Zq(4).fieldByName("documento").asString()};
        return report::Report();
    });

    ContextoImpressaoProducao c = contexto();
    // The number changes but the record number from contexto() stays, as the archived row was
    // given the same one.
    c.historico = true;
    c.numero = "OP-00000007/25";
    c.empresaBaixaVisivel = true;
    TImpressaoProducao* d = abrir(c);
    escolher(d, "Ordem de Produção");
    EXPECT_EQ(d->Att->text(), "Seu Sol");
    escolher(d, "OP por Empresa Baixa");
    // An ASSERT, because the next line reads the first entry of the list and must not run on an
    // empty one.
    ASSERT_EQ(d->CbDestinoListagem->count(), 1);
    EXPECT_EQ(d->CbDestinoListagem->item(0)->text(), "OFICINA");

    escolher(d, "Ordem Produção Grade");
    marcar(d, {"Silk"});
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
    d->SigaPreview->click();
    ASSERT_TRUE(RelatorioFastAtual());
    const QString g = TextosRelatorio(*RelatorioFastAtual());
    EXPECT_TRUE(g.contains("PLACA ARQUIVADA")) << g.toStdString();
    // "Banner lona" is the text of the active order's item; finding it would mean the grid had
    // joined the current items.
    EXPECT_FALSE(g.contains("Banner lona")) << g.toStdString();
    fecharPrevias();

    escolher(d, "RPS - Nota de Serviço");
    mensagens->answer("SIM");
    d->SigaPreview->click();
    // Both tables are checked because they share the record number: the archive gets the RPS
    // number and the active order stays blank.
    EXPECT_FALSE(value("select ifnull(rps,'') from prodhst where recno=" + recno).isEmpty());
    EXPECT_EQ(value("select ifnull(rps,'') from producao where recno=" + recno), "");
    fecharPrevias();

    escolher(d, "Ficha Arquivada");
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
    d->SigaPreview->click();
    EXPECT_EQ(lidos, QStringList({"Placa arquivada", "PLACA ARQUIVADA", "1", "OP-00000007/25-01"}));
}

TEST_F(ImpressaoProducaoTelaTest, ImprimirMandaOPrimeiroDestinoAFilaEMostraOsSeguintes)
{
    // Both variables come from the test runner. Without its private scheduler the job could go to
    // a real printer, so the test is skipped.
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    QStringList filas;
    // Queues set up for the case are noted in filas, so that they can be removed at the end; saida
    // is where the printed job is picked up.
    const QString saida = FilaCapturaPadraoDoCaso("Producao", filas);
    TImpressaoProducao* d = abrir(contexto());
    escolher(d, "OP com Lucratividade");
    marcar(d, {"Silk", "Cliente"});
    d->SigaImprimir->click();
    // The first destination goes to the printer; the next comes up at once in preview.
    const QString impresso = TextoPdf(EsperarSaidaCups(saida)).simplified();
    EXPECT_TRUE(impresso.contains("Cliente")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("Pag Efetivado :OP-00000001/26-01"));
    // The printer gets the first destination alone. Silk has to show up in the preview and nowhere
    // on the paper.
    EXPECT_FALSE(impresso.contains("Silk"));
    ASSERT_TRUE(RelatorioAtual());
    EXPECT_TRUE(TextosRelatorio(*RelatorioAtual()).contains("Silk"));
    EXPECT_EQ(fecharPrevias(), 1);
    EXPECT_FALSE(d->continuacaoArmada());
    EXPECT_TRUE(marcados(d).isEmpty());
    RemoverFilasCaptura(filas);
}

TEST_F(ImpressaoProducaoTelaTest, PorEmpresaDeProducaoUmaFolhaPorEmpresaMarcada)
{
    ContextoImpressaoProducao c = contexto();
    c.empresaBaixaVisivel = true;
    TImpressaoProducao* d = abrir(c);
    escolher(d, "OP por Empresa Baixa");
    // Choosing the kind ticked the companies, so this leaves FABRICA as the only one and the run
    // has a single sheet.
    marcar(d, {"FABRICA"});
    d->SigaPreview->click();
    ASSERT_TRUE(RelatorioAtual());
    const QString t = TextosRelatorio(*RelatorioAtual());
    EXPECT_TRUE(t.contains("FABRICA"));
    EXPECT_TRUE(t.contains("Tinta azul escura"));
    // Lona is a material of the other company. The bars look for a cell with just that text, as
    // the order may mention the word elsewhere.
    EXPECT_FALSE(t.contains("|Lona|")) << t.toStdString();
    EXPECT_EQ(fecharPrevias(), 1);
    EXPECT_FALSE(d->continuacaoArmada());
    // A run of a single sheet also reports its end, once, after its preview closes.
    EXPECT_EQ(terminados, 1);
}

TEST_F(ImpressaoProducaoTelaTest, GradeComFotosDosItensMarcados)
{
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P')");
    db->exec("insert into gradedesc2 (recno,gradedesc2) values (1,'Azul')");
    db->exec("insert into grade (recno,id_gradedesc1,id_gradedesc2) values (1,1,1)");
    // Two products, so that a flag on one of them can be seen to leave the other out.
    db->exec("insert into grademovimento (empresa,numero,codigo,id_grade,qtde) values "
             "('LOJA','OP-00000001/26','P02',1,3),('LOJA','OP-00000001/26','P10',1,1)");
    guardarFoto(12, Qt::red);
    bool saiu = false;
    ContextoImpressaoProducao c = contexto();
    c.aoSair = [&saiu] { saiu = true; };
    TImpressaoProducao* d = abrir(c);
    escolher(d, "Ordem Produção Grade com Foto");
    marcar(d, {"Cliente"});
    // No flags table yet: every item, after the notice; the valued template for a financial
    // destination.
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
    d->SigaPreview->click();
    EXPECT_TRUE(mensagens->saw(QString::fromUtf8("ANA, será exibido todos os registros !!!")));
    ASSERT_TRUE(RelatorioFastAtual());
    QString t = TextosRelatorio(*RelatorioFastAtual());
    EXPECT_TRUE(t.contains("|P02|") && t.contains("|P10|")) << t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Preço R$")));
    // Emptied so that the refusal for too many flags can be told by the absence of a report.
    RelatorioFastAtual().reset();

    // Eleven flags are refused; one prints that item alone.
    db->exec("create table " + db->name() +
             "tmp.marcaa0 (recno int auto_increment primary key, marca varchar(200))");
    // Eleven rows, 100 to 110, one more than the ten allowed. The limit is on the number of flags,
    // whether or not they belong to this order.
    for (int i = 0; i < 11; ++i)
        db->exec("insert into " + db->name() + "tmp.marcaa0 (marca) values ('" + QString::number(100 + i) +
                 "')");
    marcar(d, {"Silk"});
    d->SigaPreview->click();
    EXPECT_TRUE(mensagens->saw("ANA, selecione apenas dez registros !!!"));
    EXPECT_FALSE(RelatorioFastAtual());
    db->exec("delete from " + db->name() + "tmp.marcaa0");
    // The flag is an item's record number: 12 is the line of P02, so P10 must drop out.
    db->exec("insert into " + db->name() + "tmp.marcaa0 (marca) values ('12')");
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
    d->SigaPreview->click();
    ASSERT_TRUE(RelatorioFastAtual());
    t = TextosRelatorio(*RelatorioFastAtual());
    EXPECT_TRUE(t.contains("|P02|"));
    EXPECT_FALSE(t.contains("|P10|"));
    EXPECT_FALSE(t.contains(QString::fromUtf8("Preço R$"))); // "Silk" is not financial
    // The picture of the line is drawn from its stored bytes.
    bool foto = false;
    // The stored picture is plain red, so one pixel inside it is enough to tell that the bytes
    // were decoded and drawn. The result adds up over the pages, as the picture may be on any of
    // them.
    for (const auto& pagina : RelatorioFastAtual()->pages)
        for (const auto& item : pagina.items)
            foto |=
                item.kind == report::ElementKind::Picture && item.picture.pixelColor(1, 1) == QColor(Qt::red);
    EXPECT_TRUE(foto);
    // The exit button has to run the callback given in the context.
    d->SaidaImprimir->click();
    EXPECT_TRUE(saiu);
}

// Flags that select no grid line of the order: the photo variant says so with the user's name and
// prints nothing.
TEST_F(ImpressaoProducaoTelaTest, GradeComFotosSemLinhaDosMarcadosAvisaComONome)
{
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P')");
    db->exec("insert into gradedesc2 (recno,gradedesc2) values (1,'Azul')");
    db->exec("insert into grade (recno,id_gradedesc1,id_gradedesc2) values (1,1,1)");
    db->exec("insert into grademovimento (empresa,numero,codigo,id_grade,qtde) values "
             "('LOJA','OP-00000001/26','P02',1,3)");
    db->exec("create table " + db->name() +
             "tmp.marcaa0 (recno int auto_increment primary key, marca varchar(200))");
    // 999 is a flag, so the list is not empty and the "all records" notice does not apply; it just
    // matches no line of the order.
    db->exec("insert into " + db->name() + "tmp.marcaa0 (marca) values ('999')");
    TImpressaoProducao* d = abrir(contexto());
    escolher(d, "Ordem Produção Grade com Foto");
    marcar(d, {"Cliente"});
    d->SigaPreview->click();
    EXPECT_EQ(mensagens->last().text,
              QString::fromUtf8("ANA não foi encontrado registro para os dados informados!!!)"));
    EXPECT_FALSE(RelatorioFastAtual());
    d->SaidaImprimir->click();
}

// A configured template prints with the production screen minimised, which comes back
// maximised afterwards; a configured title without a template leaves the screen as it was.
TEST_F(ImpressaoProducaoTelaTest, LayoutConfiguradoMinimizaATelaEnquantoImprime)
{
    // The second title has an empty template name: it is listed like the other but has nothing to
    // print.
    db->exec("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
             "('producao','Ficha Curta','fichacurta.fr3','S'),('producao','Sem Modelo','','S')");
    Qt::WindowStates duranteImpressao;
    bool impresso = false;
    // The window state has to be caught here, in the middle of the printing; by the time the press
    // returns the screen is already restored.
    RegistrarModeloFast("fichacurta.fr3", [&](const VariaveisFast&) {
        impresso = true;
        duranteImpressao = formulario->windowState();
        return report::Report();
    });
    TImpressaoProducao* d = abrir(contexto());
    escolher(d, "Sem Modelo");
    d->SigaPreview->click();
    EXPECT_FALSE(impresso);
    // Neither minimised nor maximised: without a template the press must not touch the screen at
    // all.
    EXPECT_EQ(formulario->windowState(), Qt::WindowNoState);

    escolher(d, "Ficha Curta");
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
    d->SigaPreview->click();
    EXPECT_TRUE(impresso);
    EXPECT_TRUE(duranteImpressao.testFlag(Qt::WindowMinimized));
    // The screen was in its normal state before, and still ends maximised: the earlier state is
    // not what comes back.
    EXPECT_EQ(formulario->windowState(), Qt::WindowMaximized);
    d->close();
}

// A configured template reads the items in the order of the screen's item grid: item numbers as
// numbers, another column as it is; a sort that is not a plain column name keeps the item order.
TEST_F(ImpressaoProducaoTelaTest, LayoutConfiguradoLeOsItensNaOrdemDaGradeDeItens)
{
    db->exec("insert into estoque (empresa,codigo,descricao) values ('LOJA','P02','Banner'),"
             "('LOJA','P10','Adesivo')");
    db->exec("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
             "('producao','Ficha dos Itens','fichaitens.fr3','S')");
    QStringList lidos;
    // Notes the item numbers in the order the second query delivers them, so the sort is judged by
    // what a template would really read.
    RegistrarModeloFast("fichaitens.fr3", [&lidos](const VariaveisFast&) {
        TDbFrp& frp = *DbFrp();
        lidos.clear();
        for (frp.Zq(2).first(); !frp.Zq(2).eof(); frp.Zq(2).next())
            lidos << frp.Zq(2).fieldByName("item").asString();
        return report::Report();
    });
    // As text "10" would come before "2", so the first case proves the numeric sort. By
    // description item 10 comes first. The last text is no column name, so the items fall back to
    // 2, 10.
    const struct
    {
        const char* ordem;
        QStringList itens;
    } casos[] = {
        {"Item", {"2", "10"}},
        {"Descricao", {"10", "2"}},
        {"descricao desc; drop table producao", {"2", "10"}},
    };
    for (const auto& caso : casos) {
        ContextoImpressaoProducao c = contexto();
        c.ordemProdutos = caso.ordem;
        TImpressaoProducao* d = abrir(c);
        escolher(d, "Ficha dos Itens");
        dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
        // Cleared before each press, or a template that did not run could pass with the values of
        // the previous case.
        lidos.clear();
        d->SigaPreview->click();
        EXPECT_EQ(lidos, caso.itens) << caso.ordem;
        d->close();
        fecharPrevias();
    }
    // The three orders are still there, so the second statement in the last sort text did not
    // reach the database.
    EXPECT_EQ(value("select count(*) from producao"), "3");
}
