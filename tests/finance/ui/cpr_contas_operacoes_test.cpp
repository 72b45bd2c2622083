#include "finance/ui/cpr_contas_fixture.h"

#include "core/net/peers.h"
#include "platform/ui/progress_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "support/widgets/digitar_grade.h"

#include "finance/campos_lancamento.h"
#include "finance/ui/baixa_multipla.h"
#include "finance/ui/lancar_comissao.h"
#include "support/widgets/cores_foco.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/screen_helpers.h"

#include "boleto/receivables/boleto_bancario.h"
#include "boleto/receivables/dados_banco_conta.h"
#include "core/config/settings_files.h"
#include "core/text/conversoes.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The screen's operations through its buttons and panels, against the test server; every
// question answered through the message service and every form through the dialog service.
class CprContasOperacoesTest : public CprContasTest
{
protected:
    QString campos(const QString& r, const QString& colunas)
    {
        const auto l = linhas("select " + colunas + " from recpag where recno=" + ColocarAspas(r));
        return l.empty() ? QString("<none>") : l[0].join('|');
    }
    // Double click on an entry (outside the quick-edit columns).
    void marcar(TCprContas* t, const QString& documento)
    {
        t->localizar(recno(documento));
        t->DuploClick(-1);
    }
    // The payables' screen with P1 marked and its distribution panel opened on it; null when the
    // screen did not open.
    TCprContas* distribuirP1()
    {
        TCprContas* t = abrirEm("Pagar");
        if (!t)
            return nullptr;
        marcar(t, "P1");
        t->localizar(recno("P1"));
        t->DistribuirClick(t->BtDistribuir);
        return t;
    }
};

TEST_F(CprContasOperacoesTest, NenhumBotaoDeOperacaoMostraOAviso)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    dialogos.closeUnexpected = true;
    // Every question refused: each button reaches its operation and stops there. (Vinculado
    // opens the organizer's linked modules, whose hook the shell leaves to that area.)
    for (QPushButton* b :
         {t->BtConciliado, t->BtRealizado, t->BtEnviar, t->BtBaixa, t->BtClonar, t->BtRateio, t->BtNfse,
          t->BtComissao, t->BtAgrupar, t->BtBoleto, t->BtPerdido, t->BtRecibo, t->BtCustodia, t->BtAtivar,
          t->BtDistribuir, t->BtNaoPagar, t->BtAtivarPagar, t->BtParlenk, t->NewLupa}) {
        for (int i = 0; i < 3; ++i)
            mensagens->answer("NAO");
        b->click();
        EXPECT_FALSE(mensagens->saw("não está disponível")) << b->objectName().toStdString();
        t->SaidaObjetos();
        for (QFrame* p : {t->PnDistribuir, t->PnClonar, t->Pndiferenca})
            p->hide();
    }
}

// Two payables marked by double click, distributed into 90,00 and 60,00 through the panel.
TEST_F(CprContasOperacoesTest, MarcarEDistribuirPeloPainel)
{
    EstadoVariaveis().ListaDireitos << "cprdesfazerdistribuir";
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    t->DistribuirClick(t->BtDistribuir);
    EXPECT_TRUE(mensagens->saw("selecione os eventos a serem distribuidos com duplo click"));
    marcar(t, "P1");
    marcar(t, "P2");
    EXPECT_EQ(t->marcados().size(), 2);
    EXPECT_EQ(count("select count(*) from recpag where anexado='Z'"), 2);
    EXPECT_EQ(QvDbGlobal().Tmp.query("select count(*) from marca" + CodigoMaquina).rows[0][0], "2");
    marcar(t, "P2");
    EXPECT_EQ(t->marcados(), QStringList{recno("P1")});
    marcar(t, "P2");

    t->localizar(recno("P1"));
    t->DistribuirClick(t->BtDistribuir);
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    EXPECT_EQ(t->LBDistribuir->text(), "150,00");
    Dataset& w = t->arq().ArqDistr;
    for (const char* valor : {"90,00", "60,00"}) {
        if (w.state() == Dataset::State::Browse)
            t->BtIncluirDistribuirClick();
        w.fieldByName("valorprevisto").setAsString(valor);
        w.fieldByName("datavencimento").setAsDate(Hoje.addDays(30));
        lancamento::Definir(w, "formapagamento", "DINHEIRO");
        // The panel's status bar shows the new row, then the written one.
        EXPECT_EQ(t->StatusDistribuirPainel[1]->text(), QStringLiteral(u"Inclusão"));
        t->BtGravarDistribuirClick();
        EXPECT_EQ(w.state(), Dataset::State::Browse) << mensagens->last().text.toStdString();
        EXPECT_EQ(t->StatusDistribuirPainel[1]->text(), "Gravado");
    }
    EXPECT_EQ(t->LBRestante->text(), "0,00");
    ASSERT_TRUE(t->BtExecutaDistribuicao->isEnabled());
    t->BtExecutaDistribuicao->click();
    EXPECT_TRUE(mensagens->saw("Todos os Valores Foram Distribuidos. Número DT-"));
    EXPECT_FALSE(t->PnDistribuir->isVisible());
    EXPECT_TRUE(t->marcados().isEmpty());
    EXPECT_EQ(count("select count(*) from recpag where tipolancamento='DISTRIBUIDO' and tipo='3'"), 2);
    EXPECT_EQ(count("select count(*) from recpag where tipolancamento='DISTRIBUIDOR' and tipo='1' and "
                    "valorprevisto in (90,60)"),
              2);

    // Undone from one of the closed entries, now listed as paid.
    t->CbTipoConta->setCurrentText("Pagas");
    t->CbTipoContaChange();
    t->localizar(recno("P1"));
    ASSERT_TRUE(t->BtDistribuir->toolTip().contains("Desfazer")) << t->BtDistribuir->toolTip().toStdString();
    mensagens->answer("SIM");
    t->BtDistribuir->click();
    EXPECT_EQ(count("select count(*) from recpag where tipolancamento='DISTRIBUIDOR'"), 0);
    EXPECT_EQ(count("select count(*) from recpag where tipo='1' and tipolancamento='NORMAL' and "
                    "documento in ('P1','P2')"),
              2);
}

// A row refused for a missing issue date points at the issue-date column, which the panel then
// shows, so the date can be typed there and the row written; without the setting the column is not
// shown.
TEST_F(CprContasOperacoesTest, DataDoDocumentoObrigatoriaDigitadaNaGradeDaDistribuicao)
{
    db->exec("update recpag set datadocumento=null where documento='P1'");
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    marcar(t, "P1");
    for (const bool obrigatoria : {false, true}) {
        SCOPED_TRACE(obrigatoria);
        Settings().set("datadocumentoobrigatoriop", obrigatoria);
        t->localizar(recno("P1"));
        t->DistribuirClick(t->BtDistribuir);
        ASSERT_TRUE(t->PnDistribuir->isVisible());
        Dataset& w = t->arq().ArqDistr;
        ctrlTDBGrid* grade = t->DbgDistribuir;
        const int coluna = w.findField("datadocumento")->index();
        EXPECT_EQ(grade->isColumnHidden(coluna), !obrigatoria);
        if (w.state() == Dataset::State::Browse)
            t->BtIncluirDistribuirClick();
        w.fieldByName("valorprevisto").setAsString("100,00");
        w.fieldByName("datavencimento").setAsDate(Hoje.addDays(30));
        lancamento::Definir(w, "formapagamento", "DINHEIRO");
        t->BtGravarDistribuirClick();
        if (obrigatoria) {
            ASSERT_NE(w.state(), Dataset::State::Browse);
            EXPECT_EQ(mensagens->last().text, NomeUsuario + ", Data do Documento em Branco !!!");
            ASSERT_EQ(grade->currentIndex().column(), coluna);
            TeclaNaGrade(grade, Qt::Key_F2);
            DigitarNaGrade(grade, "10/06/2024");
            TeclaNaGrade(grade, Qt::Key_Tab);
            t->BtGravarDistribuirClick();
            EXPECT_EQ(w.fieldByName("datadocumento").asDate(), QDate(2024, 6, 10));
        }
        EXPECT_EQ(w.state(), Dataset::State::Browse) << mensagens->last().text.toStdString();
        EXPECT_TRUE(t->BtExecutaDistribuicao->isEnabled());
        mensagens->answer("SIM");
        t->BtSairDistribuir->click();
        EXPECT_FALSE(t->PnDistribuir->isVisible());
    }
    Settings().set("datadocumentoobrigatoriop", false);
}

// Rows that make the amount exactly enable the execution; a row that passes it is written, the
// warning is shown and the execution stays disabled until the rows agree again. A paid entry's new
// row starts with what remains as both its planned and its paid value.
TEST_F(CprContasOperacoesTest, TotaisDaDistribuicaoAvisamOExcesso)
{
    db->exec("update recpag set datapagamento='2024-06-10' where documento='P1'");
    TCprContas* t = distribuirP1();
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    Dataset& w = t->arq().ArqDistr;
    struct Linha
    {
        const char* valor;
        const char* restanteAntes; // planned and paid value of the new row
        bool aviso;
        bool executa;
    };
    const Linha linhas[] = {
        {"60,00", "100,00", false, false}, {"50,00", "40,00", true, false}, {"40,00", nullptr, false, true}};
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.valor);
        mensagens->shown.clear();
        if (l.restanteAntes) {
            if (w.state() == Dataset::State::Browse)
                t->BtIncluirDistribuirClick();
            ASSERT_EQ(w.state(), Dataset::State::Insert);
            EXPECT_EQ(TextoDinheiro(w.fieldByName("valorprevisto").asFloat()), l.restanteAntes);
            EXPECT_EQ(TextoDinheiro(w.fieldByName("valorreal").asFloat()), l.restanteAntes);
        } else {
            w.last();
            w.edit();
        }
        w.fieldByName("valorprevisto").setAsString(l.valor);
        EXPECT_EQ(TextoDinheiro(w.fieldByName("valorreal").asFloat()), l.valor) << "the paid value follows";
        w.fieldByName("datavencimento").setAsDate(Hoje.addDays(30));
        lancamento::Definir(w, "formapagamento", "DINHEIRO");
        t->BtGravarDistribuirClick();
        ASSERT_EQ(w.state(), Dataset::State::Browse)
            << (mensagens->count() ? mensagens->last().text.toStdString() : std::string());
        EXPECT_EQ(mensagens->saw("Valor distribuído maior que o a distribuir !!!"), l.aviso);
        EXPECT_EQ(t->BtExecutaDistribuicao->isEnabled(), l.executa);
    }
    EXPECT_EQ(t->LBDistribuido->text(), "100,00");
    EXPECT_EQ(t->LBRestante->text(), "0,00");
}

// A row's typed planned value is taken to the cent: the totals agree only when the new entries,
// written at two decimals, add up to the marked amount.
TEST_F(CprContasOperacoesTest, DistribuicaoFechaComOsValoresGravados)
{
    TCprContas* t = distribuirP1();
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    EXPECT_EQ(t->LBDistribuir->text(), "100,00");
    Dataset& w = t->arq().ArqDistr;
    const auto linha = [&](const char* valor) {
        if (w.state() == Dataset::State::Browse)
            t->BtIncluirDistribuirClick();
        w.fieldByName("valorprevisto").setAsString(valor);
        w.fieldByName("datavencimento").setAsDate(Hoje.addDays(30));
        lancamento::Definir(w, "formapagamento", "DINHEIRO");
        t->BtGravarDistribuirClick();
        EXPECT_EQ(w.state(), Dataset::State::Browse) << mensagens->last().text.toStdString();
    };
    for (const char* valor : {"33,333", "33,333", "33,334"})
        linha(valor);
    EXPECT_EQ(t->LBDistribuido->text(), "99,99");
    EXPECT_EQ(t->LBRestante->text(), "0,01");
    EXPECT_FALSE(t->BtExecutaDistribuicao->isEnabled());
    linha("0,01");
    ASSERT_TRUE(t->BtExecutaDistribuicao->isEnabled());
    t->BtExecutaDistribuicao->click();
    EXPECT_TRUE(mensagens->saw("Todos os Valores Foram Distribuidos. Número DT-"));
    EXPECT_EQ(count("select round(sum(valorprevisto)*100) from recpag where tipolancamento='DISTRIBUIDOR'"),
              10000);
    EXPECT_EQ(
        count("select count(*) from recpag where tipolancamento='DISTRIBUIDOR' and valorprevisto=33.33"), 3);
}

TEST_F(CprContasOperacoesTest, ClonarPeloPainelComJuros)
{
    db->exec("update recpag set valorprevisto=1000 where documento='P1'");
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    t->localizar(recno("P1"));
    t->BtClonar->click();
    ASSERT_TRUE(t->PnClonar->isVisible());
    // A quantity or a number of days that is no whole number is refused by the system's check of
    // whole numbers, naming the field: nothing is cloned and the panel stays.
    t->EdQtde->setText("2x");
    t->SigaClonar->click();
    EXPECT_TRUE(
        mensagens->saw("ANA O Valor da quantidade a Clonar está Incorreto, o Valor deve ser maior que "
                       "zero, Verifique."));
    t->EdQtde->setText("2");
    t->CkClonarDias->setChecked(true);
    t->EdDias->setText("3O");
    t->SigaClonar->click();
    EXPECT_TRUE(mensagens->saw(
        "ANA O Quantidade de Dias está Incorreto, o Valor deve ser maior que zero, Verifique."));
    EXPECT_TRUE(t->PnClonar->isVisible());
    EXPECT_EQ(count("select count(*) from recpag where documento like 'P1-C%'"), 0);
    t->CkClonarMes->setChecked(true);
    // A rate that is no number is refused: nothing is cloned and the panel stays.
    t->EdJuros->setText("1O");
    t->SigaClonar->click();
    EXPECT_TRUE(mensagens->saw("O Valor do Juros está Incorreto"));
    EXPECT_TRUE(t->PnClonar->isVisible());
    EXPECT_EQ(count("select count(*) from recpag where documento like 'P1-C%'"), 0);
    t->EdJuros->setText("10");
    t->SigaClonar->click();
    EXPECT_FALSE(t->PnClonar->isVisible());
    const auto r =
        linhas("select documento,valorprevisto,datavencimento from recpag where documento like 'P1-C%' "
               "order by documento");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].join('|'), "P1-C01|1100.0000|2024-07-20");
    EXPECT_EQ(r[1].join('|'), "P1-C02|1210.0000|2024-08-20");
}

// The shop's option numbers the clones in their history ("001/002"); without it they carry none.
TEST_F(CprContasOperacoesTest, ClonesNumeradosPelaOpcaoDaLoja)
{
    tabelasVazias({"cfblob"});
    for (const bool numerar : {false, true}) {
        SCOPED_TRACE(numerar);
        db->exec("delete from recpag where documento like 'P1-C%'");
        db->exec("delete from cfblob");
        if (numerar)
            db->exec("insert into cfblob (nome,status) values ('financeironumerarclone','T')");
        TCprContas* t = abrirEm("Pagar");
        ASSERT_TRUE(t);
        t->localizar(recno("P1"));
        t->BtClonar->click();
        t->EdQtde->setText("2");
        t->SigaClonar->click();
        EXPECT_EQ(
            value("select count(*) from recpag where documento like 'P1-C%' and historico like '%001/002%'"),
            numerar ? "1" : "0");
        EXPECT_EQ(
            value("select count(*) from recpag where documento like 'P1-C%' and historico like '%002/002%'"),
            numerar ? "1" : "0");
        t->close();
    }
}

// The custody's gross amount is the taken entries' amounts added up exactly, to the cent, halves up:
// 0,125 and 1,88 make 2,01, as the simulation settles them, where a sum in floating point showed 2,00.
TEST_F(CprContasOperacoesTest, CustodiaTotalExatoAoCentavo)
{
    db->exec("delete from recpag where tipo not in ('1','3','4')");
    db->exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,valorreal,datavencimento,"
             "operador,tipolancamento,conciliado) values "
             "('2','LOJA','MARIA','C1',0.125,0,'2024-07-12','ANA','NORMAL','NÃO'),"
             "('2','LOJA','MARIA','C2',1.88,0,'2024-07-12','ANA','NORMAL','NÃO')");
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->arq().RecPag.recordCount(), 2);
    t->BtCustodia->click();
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    EXPECT_EQ(t->CustodiaTotal->text(), "2,01");
}

TEST_F(CprContasOperacoesTest, CustodiaSimulaEBaixa)
{
    db->exec("update recpag set valorprevisto=1000,datavencimento='2024-07-12' where documento='R1'");
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    t->localizar(recno("R1"));
    t->DuploClick(-1);
    t->BtCustodia->click();
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    EXPECT_EQ(t->CustodiaTotal->text(), "1.000,00");
    // The rows change only where they came from: a value typed into one is refused and kept.
    const QModelIndex previsto = t->DbgDistribuir->model()->index(0, 3);
    t->DbgDistribuir->setCurrentIndex(previsto);
    const int antes = mensagens->count();
    QTest::keyClicks(t->DbgDistribuir, "5");
    ASSERT_EQ(mensagens->count(), antes + 1);
    EXPECT_EQ(
        mensagens->last().text,
        QStringLiteral(u"ANA, os Resigtros de Custódia só podem ser alterados na Origem dos Dados !!!"));
    EXPECT_EQ(previsto.data().toString(), "1.000,00");
    EXPECT_FALSE(previsto.flags() & Qt::ItemIsEditable);
    t->TaxaCustodia->setText("3,00");
    t->ContaCustodia->setCurrentText("CAIXA");
    t->FormaCustodia->setCurrentText("DINHEIRO");
    EXPECT_FALSE(t->BtExecutaDistribuicao->isEnabled());
    t->SigaCustodia->click();
    EXPECT_EQ(t->CustodiaLiquido->text(), "970,00");
    EXPECT_EQ(t->CustodiaPerda->text(), "30,00");
    t->BtExecutaDistribuicao->click();
    EXPECT_TRUE(mensagens->saw(QStringLiteral(u"Todos os valores foram custódiados.")));
    EXPECT_EQ(campos(recno("R1"), "tipo,valorreal,datapagamento,clienteconta"),
              "4|970.0000|2024-06-12|CAIXA");
}

// Lost funds and back, not to be paid and back, each only after its question's "SIM"; the kinds
// follow the payments when the screen closes after a save.
TEST_F(CprContasOperacoesTest, PerdidoNaoPagarETranslacaoAoFechar)
{
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    t->localizar(recno("R1"));
    // Not yet due: the extra question comes first.
    mensagens->answer("NAO");
    t->BtPerdido->click();
    EXPECT_EQ(campos(recno("R1"), "tipo"), "2");
    mensagens->answer("SIM");
    mensagens->answer("SIM");
    t->BtPerdido->click();
    EXPECT_EQ(campos(recno("R1"), "tipo"), "8");

    t->CbTipoConta->setCurrentText("Pagar");
    t->CbTipoContaChange();
    t->localizar(recno("P2"));
    mensagens->answer("SIM");
    t->BtNaoPagar->click();
    EXPECT_EQ(campos(recno("P2"), "tipo"), "7");
    t->CbTipoConta->setCurrentText(QStringLiteral(u"Não Pagar"));
    t->CbTipoContaChange();
    t->localizar(recno("P2"));
    mensagens->answer("SIM");
    t->BtAtivarPagar->click();
    EXPECT_EQ(campos(recno("P2"), "tipo"), "1");

    // R2 is an interim "B" receivable now paid: it becomes received when a save is followed by
    // the closing.
    db->exec("update recpag set datapagamento='2024-06-10',valorreal=20.5 where documento='R2'");
    t->arq().algoGravado = true;
    ScopedScriptedProgress progresso;
    t->close();
    EXPECT_EQ(campos(recno("R2"), "tipo"), "4");
    // The conversion's progress window advances once per statement of the nine and closes at the end.
    int passos = 0;
    for (const ScriptedProgress::Report& r : progresso->reports)
        if (r.kind == "show" && r.title == "Transferindo financeiro" && r.number == 11)
            ++passos;
    EXPECT_EQ(passos, 9);
    ASSERT_FALSE(progresso->reports.empty());
    EXPECT_EQ(progresso->reports.back().title, "fechar");
}

TEST_F(CprContasOperacoesTest, BaixaMultiplaEComissaoPelosFormularios)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    dialogos.whenOpened<TBaixaMultipla>([](TBaixaMultipla& b) {
        EXPECT_EQ(b.LbMulti->text(), " Nome Fornecededor");
        EXPECT_FALSE(b.MultiAtividade->isVisible());
        b.InicioMultiVencimento->setText("01/06/2024");
        b.FimMultiVencimento->setText("20/06/2024");
        b.DbMultiCliente->setText("ACME");
        b.SigaMultiBaixa->click();
    });
    t->BtBaixa->click();
    EXPECT_TRUE(mensagens->saw("Foram Baixados ( 1 ) Lançamentos"));
    EXPECT_EQ(campos(recno("P1"), "tipo,valorreal,datapagamento"), "3|100.0000|2024-06-20");
    EXPECT_EQ(campos(recno("P2"), "tipo"), "1");

    db->exec("insert into vendedor (nome,empresa) values ('JOAO','LOJA')");
    t->localizar(recno("P2"));
    dialogos.whenOpened<TFrmCprLancarComissao>([](TFrmCprLancarComissao& c) {
        EXPECT_EQ(c.ValorBase->text(), "50,00");
        c.CbVendedor->setCurrentText("JOAO");
        c.Percentual->setText("10");
        c.PercentualExit();
        EXPECT_EQ(c.DbValorPrevisto->text(), "5,00");
        for (QComboBox* b : {c.DblPrincipal, c.DblSecundario, c.DblForma, c.DBlConta})
            b->setCurrentText("X");
        c.SigaComissao->click();
    });
    mensagens->answer("NAO");
    t->BtComissao->click();
    EXPECT_EQ(count("select count(*) from recpag where documento='P2' and cliente='JOAO' and tipo='6' and "
                    "valorprevisto=5"),
              1);
}

// The boletos of the marked receivables: the work table filled with each title's nosso número,
// the receivables numbered from the account's counter, the boleto form shown over them.
TEST_F(CprContasOperacoesTest, BoletoDosMarcadosNumeraEPreencheOTrabalho)
{
    tabelasVazias({"banco"});
    db->exec("insert into formapag (descricao,ativo,usarboleto) values ('BOLETO','S','S')");
    db->exec("insert into conta (clienteconta,ativa,nossonumero) values ('BANCO','S','41')");
    db->exec("update recpag set clienteconta='BANCO',formapagamento='BOLETO' where tipo in ('2','B')");
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    marcar(t, "R1");
    marcar(t, "R2");
    ScopedScriptedProgress progresso;
    t->BtBoleto->click();
    ASSERT_TRUE(fecharBoletoBancario());
    // The preparation tells its steps, and its progress is closed before the form is shown (the
    // list's own notice, read again after the form, is no step of it).
    QStringList passos;
    for (const ScriptedProgress::Report& r : progresso->reports)
        if (r.kind != "alert")
            passos << r.title + "/" + r.text;
    ASSERT_GE(passos.size(), 4) << passos.join("\n").toStdString();
    EXPECT_EQ(passos.mid(0, 3), (QStringList{"Gerando Boletos/Verificando forma de pagamento",
                                             "Gerando Boletos/Verificando integridade dos dados",
                                             "Gerando Boletos/Montando arquivo"}));
    EXPECT_EQ(passos.last(), "fechar/fechar");
    EXPECT_EQ(campos(recno("R1"), "numerodocumento"), "42");
    EXPECT_EQ(campos(recno("R2"), "numerodocumento"), "43");
    EXPECT_EQ(value("select nossonumero from conta where clienteconta='BANCO'"), "43");
    const ResultSet trabalho = ConexaoLocalOuRede(QvDbGlobal().Tmp, QvDbGlobal().Rede)
                                   .query("select numerodocumento,documento from " + TabelaTrabalhoBoleto() +
                                          " order by numerodocumento");
    ASSERT_EQ(trabalho.rows.size(), 2u);
    EXPECT_EQ(trabalho.rows[0][1].value_or(QString()), "R1");
}

// Receivables marked out of their order are numbered and written in the order the list shows
// them (by due date), so each boleto's instalment follows its due date.
TEST_F(CprContasOperacoesTest, BoletoDosMarcadosNaOrdemDaLista)
{
    tabelasVazias({"banco"});
    db->exec("insert into formapag (descricao,ativo,usarboleto) values ('BOLETO','S','S')");
    db->exec("insert into conta (clienteconta,ativa,nossonumero) values ('BANCO','S','41')");
    db->exec("update recpag set clienteconta='BANCO',formapagamento='BOLETO' where tipo in ('2','B')");
    db->exec("update recpag set datavencimento='2024-06-10' where documento='R2'");
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    marcar(t, "R1");
    marcar(t, "R2");
    t->BtBoleto->click();
    ASSERT_TRUE(fecharBoletoBancario());
    EXPECT_EQ(campos(recno("R2"), "numerodocumento"), "42");
    EXPECT_EQ(campos(recno("R1"), "numerodocumento"), "43");
    const ResultSet trabalho =
        ConexaoLocalOuRede(QvDbGlobal().Tmp, QvDbGlobal().Rede)
            .query("select documento from " + TabelaTrabalhoBoleto() + " order by recno");
    ASSERT_EQ(trabalho.rows.size(), 2u);
    EXPECT_EQ(trabalho.rows[0][0].value_or(QString()), "R2");
    EXPECT_EQ(trabalho.rows[1][0].value_or(QString()), "R1");
}

// A cell of the list typed and left with Enter, then the boleto button at once, as a clerk does.
// The grid's Enter moves to the next cell and closes the cell's editor; the preparation's
// progress window lets the pending events run, among them the taking of the editor's text that
// the Enter left for later. It once ran after the editor had been deleted (the progress window's
// look for an open one deleted what awaited deletion) and crashed the program: the editor's text
// is taken only while the editor is there, and nothing is deleted before the event loop.
TEST_F(CprContasOperacoesTest, BoletoLogoAposEnterNaGradeComOProgresso)
{
    tabelasVazias({"banco"});
    db->exec("insert into formapag (descricao,ativo,usarboleto) values ('BOLETO','S','S')");
    db->exec("insert into conta (clienteconta,ativa,nossonumero) values ('BANCO','S','41')");
    db->exec("update recpag set clienteconta='BANCO',formapagamento='BOLETO' where tipo in ('2','B')");
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    marcar(t, "R1");
    ctrlTDBGrid* g = t->DbgRecPag;
    int coluna = -1;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (g->nomeCampo(c).compare("documento", Qt::CaseInsensitive) == 0)
            coluna = c;
    ASSERT_GE(coluna, 0);
    g->setFocus();
    g->setCurrentIndex(g->model()->index(g->currentIndex().row(), coluna));
    // The first key opens the cell's editor; the rest goes to it.
    QTest::keyClicks(g, "R");
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_TRUE(editor) << "the cell opened no editor";
    editor->selectAll();
    QTest::keyClicks(editor, "R1X");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(g->currentIndex().column(), coluna + 1) << "Enter moves to the next cell";
    t->BtBoleto->click();
    EXPECT_TRUE(fecharBoletoBancario());
    EXPECT_EQ(campos(recno("R1"), "numerodocumento"), "42");
}

// The entry's document sent to the finance FTP server (a local one of the case) and fetched
// back: the zip lands in the configured folder, the entry is named after its identity, and the
// fetched PDF is handed to the desktop.
TEST_F(CprContasOperacoesTest, DocumentoDoLancamentoNoFtpEnviaEVe)
{
    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    QTemporaryDir pasta;
    const QString pastaAntes = PastaSistema;
    struct Restaurar
    {
        QString pasta;
        std::function<bool(const QString&)> abridor = AbridorDocumentoFinanceiro;
        ~Restaurar()
        {
            PastaSistema = pasta;
            AbridorDocumentoFinanceiro = abridor;
            for (const char* c : {"FtpEnderecoFinanceiro", "FtpPastaFinanceiro", "FtpUsuarioFinanceiro",
                                  "FTPSenhaFinanceiro"})
                Settings().set(c, QString());
        }
    } restaurar{pastaAntes};
    db->exec("update recpag set id_recpag=901 where documento='P1'");
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    t->localizar(recno("P1"));
    t->BtEnviar->click();
    EXPECT_TRUE(mensagens->saw("defina primeiro na configuração de FTP do financeiro"));
    Settings().set("FtpEnderecoFinanceiro", ftp.address());
    Settings().set("FtpPastaFinanceiro", "/financeiro");
    Settings().set("FtpUsuarioFinanceiro", "loja");
    Settings().set("FTPSenhaFinanceiro", "segredo");
    QDir().mkpath(ftp.file("financeiro"));
    PastaSistema = pasta.path();
    const QString pdf = pasta.filePath("nota.pdf");
    WriteFile(pdf, "%PDF-1.4 nota");
    dialogos.answerFile(pdf);
    t->BtEnviar->click();
    EXPECT_TRUE(QFileInfo::exists(ftp.file("financeiro/doc_id901.zip")));
    EXPECT_EQ(value("select docftp from recpag where documento='P1'"), "doc_id901");

    QFile::remove(pasta.filePath("nuvem/finpdf/doc_id901.pdf"));
    QFile::remove(pasta.filePath("nuvem/finpdf/doc_id901.zip"));
    QString aberto;
    AbridorDocumentoFinanceiro = [&aberto](const QString& arquivo) {
        aberto = arquivo;
        return true;
    };
    t->localizar(recno("P1"));
    t->NewLupa->click();
    EXPECT_EQ(QFileInfo(aberto).fileName(), "doc_id901.pdf");
    EXPECT_EQ(ReadFile(aberto), "%PDF-1.4 nota");

    // Entries written elsewhere without an identity: the one sent gets the next identity and its
    // own name, and the other keeps no document.
    db->exec("update recpag set id_recpag=0 where documento in ('P2','R1')");
    t->localizar(recno("P2"));
    dialogos.answerFile(pdf);
    t->BtEnviar->click();
    const QString id = value("select id_recpag from recpag where documento='P2'");
    EXPECT_GT(id.toLongLong(), 901);
    EXPECT_EQ(value("select docftp from recpag where documento='P2'"), "doc_id" + id);
    EXPECT_TRUE(QFileInfo::exists(ftp.file("financeiro/doc_id" + id + ".zip")));
    EXPECT_EQ(value("select coalesce(docftp,'') from recpag where documento='R1'"), "");
    EXPECT_EQ(value("select docftp from recpag where documento='P1'"), "doc_id901");
}

// A payable of 100,00 paid with 110,00 and the difference sent to "Pago": the entry becomes the
// distributor of a 100,00 and a 10,00 part.
TEST_F(CprContasOperacoesTest, DiferencaPeloPainel)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    pagarComDiferenca(t, "P1", "110,00");
    ASSERT_TRUE(t->Pndiferenca->isVisible());
    EXPECT_EQ(t->DfDiferenca->text(), "10,00");
    EXPECT_FALSE(t->DfPagar->isEnabled());
    EXPECT_TRUE(t->DfPago->isChecked());
    t->DfPrincipal->setText("ADM");
    t->DfSecundario->setText("JUROS");
    t->DfContaCorrente->setCurrentText("CAIXA");
    t->SigaDiferenca->click();
    EXPECT_FALSE(t->Pndiferenca->isVisible());
    EXPECT_EQ(value("select concat(tipolancamento,'|',numeroprotocolo) from recpag where documento='P1'"),
              "DISTRIBUIDOR|D");
    EXPECT_EQ(count("select count(*) from recpag where documento='P1-D' and tipolancamento='DISTRIBUIDO' and "
                    "tipo='3'"),
              2);
    EXPECT_EQ(count("select count(*) from recpag where documento='P1-D' and valorprevisto=10 and "
                    "custoprincipal='ADM'"),
              1);
}

// Less paid than planned: the rest goes to a new payable, posted by Enter in its due date.
TEST_F(CprContasOperacoesTest, DiferencaEmAbertoPeloEnterNoVencimento)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    pagarComDiferenca(t, "P1", "90,00");
    ASSERT_TRUE(t->Pndiferenca->isVisible());
    EXPECT_TRUE(t->DfPagar->isChecked());
    t->DfContaCorrente->setCurrentText("CAIXA");
    // The due date from the calendar of its caption.
    dialogos.whenOpened<TCalendario>([](TCalendario& c) {
        c.CalendarioData->setSelectedDate(QDate(2024, 6, 30));
        QTest::mouseClick(c.BtOk, Qt::LeftButton);
    });
    QTest::mouseClick(t->Pndiferenca->findChild<QLabel*>("LbDfDataVencimento"), Qt::LeftButton);
    EXPECT_EQ(t->DfDataVencimento->text(), "30/06/2024");
    QTest::keyClick(t->DfDataVencimento, Qt::Key_Return);
    EXPECT_FALSE(t->Pndiferenca->isVisible());
    EXPECT_EQ(value("select concat(tipo,'|',datavencimento,'|',format(valorprevisto,2)) from recpag where "
                    "documento='P1-D'"),
              "1|2024-06-30|10.00");
}

TEST_F(CprContasOperacoesTest, RateioPeloPainelEDesfazer)
{
    EstadoVariaveis().ListaDireitos << "cprdesfazerrateio";
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    t->localizar(recno("P1"));
    t->BtRateio->click();
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    EXPECT_EQ(t->LBDistribuir->text(), "100,00");
    Dataset& w = t->arq().ArqDistr;
    for (const char* valor : {"60,00", "40,00"}) {
        if (w.state() == Dataset::State::Browse)
            t->BtIncluirDistribuirClick();
        w.fieldByName("valorprevisto").setAsString(valor);
        w.fieldByName("datavencimento").setAsDate(Hoje);
        t->BtGravarDistribuirClick();
    }
    ASSERT_TRUE(t->BtExecutaDistribuicao->isEnabled());
    t->BtExecutaDistribuicao->click();
    EXPECT_TRUE(mensagens->saw("Todos os valores foram ratiados. Número RT-"));
    const QString numero = value("select documentoauxiliar from recpag where documento='P1'");
    EXPECT_EQ(count("select count(*) from recpag where documento=" + ColocarAspas(numero) +
                    " and tipolancamento='DISTRIBUIDO' and tipo='3'"),
              2);
    t->localizar(recno("P1"));
    ASSERT_TRUE(t->BtRateio->toolTip().contains("Desfazer")) << t->BtRateio->toolTip().toStdString();
    mensagens->answer("SIM");
    t->BtRateio->click();
    EXPECT_EQ(count("select count(*) from recpag where documento=" + ColocarAspas(numero)), 0);
    EXPECT_EQ(value("select tipolancamento from recpag where documento='P1'"), "NORMAL");
}

// The work grid names the party as the list does for its kind, and the values with the currency.
TEST_F(CprContasOperacoesTest, GradeDoRateioComAsLegendasDaLista)
{
    struct Caso
    {
        const char* tipo;
        const char* documento;
        const char* parte;
    };
    const Caso casos[] = {
        {"Pagar", "P1", "Fornec[F3] Funcion[F4] Indica[F5] Reven[F6]"},
        {"Receber", "R1", "Cliente[F3] Func[F4] Reven[F5]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        TCprContas* t = abrirEm(c.tipo);
        ASSERT_TRUE(t);
        t->localizar(recno(c.documento));
        t->BtRateio->click();
        ASSERT_TRUE(t->PnDistribuir->isVisible());
        Dataset& w = t->arq().ArqDistr;
        QAbstractItemModel* m = t->DbgDistribuir->model();
        const auto legenda = [&](const char* campo) {
            return m->headerData(w.findField(campo)->index(), Qt::Horizontal).toString();
        };
        EXPECT_EQ(legenda("cliente"), QString::fromUtf8(c.parte));
        EXPECT_EQ(legenda("valorprevisto"), SimboloMoeda + " Previsto");
        EXPECT_EQ(legenda("valorreal"), SimboloMoeda + " Pago");
        EXPECT_EQ(legenda("historico").toLower(), "historico");
        mensagens->answer("SIM");
        t->SaidaObjetos();
        ASSERT_FALSE(t->PnDistribuir->isVisible());
    }
}

// A work row refused for what it lacks leaves the grid on that column: the result centre, the plan
// of accounts or the document, each mandatory by its setting for the payables.
TEST_F(CprContasOperacoesTest, LinhaDoRateioRecusadaApontaAColunaQueFalta)
{
    struct Caso
    {
        const char* configuracao;
        const char* campo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"principalobrigap", "custoprincipal", " Centro de Resultado em Branco você pode definir"},
        {"secundarioobrigap", "custosecundario", " Plano de Contas em Branco você pode definir"},
        {"documentoobrigatoriop", "documento", ", Documento em Branco !!!"},
    };
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    t->localizar(recno("P1"));
    t->BtRateio->click();
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    Dataset& w = t->arq().ArqDistr;
    ctrlTDBGrid* grade = t->DbgDistribuir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        const bool antes = Settings().flag(c.configuracao);
        Settings().set(c.configuracao, true);
        if (w.state() == Dataset::State::Browse)
            t->BtIncluirDistribuirClick();
        ASSERT_EQ(w.state(), Dataset::State::Insert);
        w.fieldByName("custoprincipal").setAsString("LOJA");
        w.fieldByName("custosecundario").setAsString("ALUGUEL");
        w.fieldByName("documento").setAsString("P1");
        w.fieldByName(c.campo).setAsString(QString());
        const int valor = w.findField("valorprevisto")->index();
        grade->setCurrentIndex(grade->model()->index(w.recNo() - 1, valor));
        t->BtGravarDistribuirClick();
        Settings().set(c.configuracao, antes);
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        EXPECT_EQ(grade->currentIndex().column(), w.findField(c.campo)->index());
        t->CancelarDistribuirClick();
    }
}

// A part the server refuses ends the apportionment naming its work row: nothing is written, the
// source stays "NORMAL" and the panel stays open over the rows, the list out of reach until the
// panel is left.
TEST_F(CprContasOperacoesTest, RateioComParteRecusadaNomeiaALinhaENadaGrava)
{
    db->exec(
        "create trigger recusa_parte before insert on recpag for each row begin if "
        "new.historico='RECUSADA' then signal sqlstate '45000' set message_text='recusado'; end if; end");
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    t->localizar(recno("P1"));
    t->BtRateio->click();
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    Dataset& w = t->arq().ArqDistr;
    QString linhaRecusada;
    for (const auto& [valor, historico] : {std::pair{"60,00", "ACEITA"}, std::pair{"40,00", "RECUSADA"}}) {
        if (w.state() == Dataset::State::Browse)
            t->BtIncluirDistribuirClick();
        w.fieldByName("valorprevisto").setAsString(valor);
        w.fieldByName("datavencimento").setAsDate(Hoje);
        w.fieldByName("historico").setAsString(historico);
        t->BtGravarDistribuirClick();
        linhaRecusada = w.fieldByName("recno").asString();
    }
    ASSERT_TRUE(t->BtExecutaDistribuicao->isEnabled());
    t->BtExecutaDistribuicao->click();
    ASSERT_FALSE(linhaRecusada.isEmpty());
    EXPECT_TRUE(mensagens->saw("não foi possível incluir o lançamento [" + linhaRecusada +
                               "] operação será abortada, Verifique !!!"));
    EXPECT_FALSE(mensagens->saw("Todos os valores foram ratiados"));
    EXPECT_EQ(count("select count(*) from recpag where tipolancamento='DISTRIBUIDO'"), 0);
    EXPECT_EQ(value("select tipolancamento from recpag where documento='P1'"), "NORMAL");
    EXPECT_TRUE(t->PnDistribuir->isVisible());
    // The list stays out of reach while the panel is open, and comes back when it is left.
    EXPECT_FALSE(t->PnDbgRecPag->isEnabled());
    mensagens->answer("SIM");
    t->BtSairDistribuir->click();
    EXPECT_FALSE(t->PnDistribuir->isVisible());
    EXPECT_TRUE(t->PnDbgRecPag->isEnabled());
}

// The apportionment's work rows typed in their grid: the amount with its decimal comma, the
// company in upper case, Enter walking the typed columns and saving the row from the last one;
// Esc in a cell drops a new row and leaves the panel open; the parts written are what was typed.
TEST_F(CprContasOperacoesTest, RateioDigitadoNaGrade)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    t->localizar(recno("P1"));
    t->BtRateio->click();
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    Dataset& w = t->arq().ArqDistr;
    ctrlTDBGrid* grade = t->DbgDistribuir;
    const auto celula = [&](const char* campo) {
        const int coluna = w.findField(campo)->index();
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(w.recNo() - 1, coluna));
    };
    const auto digitar = [&](const char* campo, const QString& texto) {
        celula(campo);
        TeclaNaGrade(grade, Qt::Key_F2);
        QTest::keyClick(AlvoDaTecla(grade), Qt::Key_A, Qt::ControlModifier);
        DigitarNaGrade(grade, texto);
    };
    EXPECT_TRUE(grade->isColumnHidden(w.findField("datapagamento")->index()))
        << "the apportionment hides the payment columns";
    celula("tipolancamento");
    DigitarNaGrade(grade, "X");
    EXPECT_EQ(EditorAberto(grade), nullptr) << "the row's kind is only shown";

    digitar("valorprevisto", "60,5");
    TeclaNaGrade(grade, Qt::Key_Tab);
    EXPECT_FALSE(t->BtExecutaDistribuicao->isEnabled()) << "a row in edit holds the execution back";
    digitar("empresa", "filial");
    for (int i = 0; i < 20 && w.state() != Dataset::State::Browse; ++i)
        TeclaNaGrade(grade, Qt::Key_Return);
    ASSERT_EQ(w.state(), Dataset::State::Browse)
        << (mensagens->count() ? mensagens->last().text.toStdString() : std::string("no message"));
    EXPECT_EQ(t->LBDistribuido->text(), "60,50");
    EXPECT_EQ(t->LBRestante->text(), "39,50");

    // A new row, dropped by Esc in its cell: the panel stays, the totals stand.
    t->BtIncluirDistribuirClick();
    ASSERT_EQ(w.state(), Dataset::State::Insert);
    digitar("historico", "DESCARTE");
    TeclaNaGrade(grade, Qt::Key_Escape);
    EXPECT_EQ(w.state(), Dataset::State::Browse);
    EXPECT_EQ(w.recordCount(), 1);
    EXPECT_TRUE(t->PnDistribuir->isVisible());
    EXPECT_EQ(t->LBRestante->text(), "39,50");

    t->BtIncluirDistribuirClick();
    digitar("historico", "SEGUNDA PARTE");
    TeclaNaGrade(grade, Qt::Key_Tab);
    t->BtGravarDistribuirClick();
    ASSERT_TRUE(t->BtExecutaDistribuicao->isEnabled()) << t->LBRestante->text().toStdString();
    t->BtExecutaDistribuicao->click();
    EXPECT_TRUE(mensagens->saw("Todos os valores foram ratiados. Número RT-"));
    EXPECT_EQ(value("select group_concat(concat(empresa,'|',round(valorprevisto,2)) order by valorprevisto) "
                    "from recpag where tipolancamento='DISTRIBUIDO'"),
              "LOJA|39.50,FILIAL|60.50");
    EXPECT_EQ(value("select historico from recpag where tipolancamento='DISTRIBUIDO' and valorprevisto<40"),
              "SEGUNDA PARTE");
}

// Leaving the work panel asks in the words of what it holds: the apportionment, the distribution
// or the custody; "NAO" keeps it open, "SIM" closes it.
TEST_F(CprContasOperacoesTest, SairDoPainelPerguntaPeloQueEleTem)
{
    const struct
    {
        const char* painel;
        const char* tipo;
        const char* pergunta;
    } casos[] = {
        {"rateio", "Pagar", " deseja abandonar o rateio ?"},
        {"distribuição", "Pagar", " deseja abandonar a distribuição de valores ?"},
        {"custódia", "Receber", ", deseja abandonar a custódia ?"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.painel);
        TCprContas* t = abrirEm(c.tipo);
        ASSERT_TRUE(t);
        const QString painel = QString::fromUtf8(c.painel);
        if (painel == "rateio") {
            t->localizar(recno("P1"));
            t->BtRateio->click();
        } else if (painel == "distribuição") {
            marcar(t, "P1");
            t->localizar(recno("P1"));
            t->DistribuirClick(t->BtDistribuir);
        } else {
            t->BtCustodia->click();
        }
        ASSERT_TRUE(t->PnDistribuir->isVisible());
        mensagens->answer("NAO");
        t->BtSairDistribuir->click();
        ASSERT_FALSE(mensagens->shown.empty());
        EXPECT_EQ(mensagens->last().text, NomeUsuario + QString::fromUtf8(c.pergunta));
        EXPECT_TRUE(t->PnDistribuir->isVisible());
        mensagens->answer("SIM");
        t->BtSairDistribuir->click();
        EXPECT_FALSE(t->PnDistribuir->isVisible());
        if (painel == "distribuição")
            marcar(t, "P1");
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Esc leaves an open panel, never the screen: the distribution asks first and stays on "NAO";
// the difference tells the user that nothing was posted.
TEST_F(CprContasOperacoesTest, EscSaiDoPainelSemFecharATela)
{
    TCprContas* t = distribuirP1();
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    mensagens->answer("NAO");
    QTest::keyClick(t->DbgDistribuir, Qt::Key_Escape);
    EXPECT_TRUE(mensagens->saw("deseja abandonar a distribuição de valores ?"));
    EXPECT_TRUE(t->PnDistribuir->isVisible());
    mensagens->answer("SIM");
    t->BtSairDistribuir->click();
    EXPECT_FALSE(t->PnDistribuir->isVisible());
    EXPECT_TRUE(t->isVisible());
    t->BtClonar->click();
    ASSERT_TRUE(t->PnClonar->isVisible());
    QTest::keyClick(t->EdQtde, Qt::Key_Escape);
    EXPECT_FALSE(t->PnClonar->isVisible());
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(ContasAbertas(), t);
}

// While the distribution panel is open Insert starts a work row (never a new entry under the panel)
// and the entry's Alt keys wait; Alt+L drops the pending work row.
TEST_F(CprContasOperacoesTest, TeclasDoPainelDeDistribuicaoAgemNasLinhas)
{
    TCprContas* t = distribuirP1();
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    Dataset& w = t->arq().ArqDistr;
    if (w.state() != Dataset::State::Browse)
        t->CancelarDistribuirClick();
    ASSERT_EQ(w.state(), Dataset::State::Browse);
    QTest::keyClick(t->DbgDistribuir, Qt::Key_Insert);
    EXPECT_EQ(w.state(), Dataset::State::Insert);
    EXPECT_EQ(t->arq().RecPag.state(), Dataset::State::Browse);
    EXPECT_EQ(t->DbgDistribuir->currentIndex().column(), 1);
    QTest::keyClick(t->DbgDistribuir, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(w.state(), Dataset::State::Browse);
    // Alt+C would reconcile the entry under the panel.
    const QString antes = campos(recno("P1"), "conciliado,valorreal");
    QTest::keyClick(t->DbgDistribuir, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(campos(recno("P1"), "conciliado,valorreal"), antes);
    EXPECT_TRUE(t->PnDistribuir->isVisible());
    mensagens->answer("SIM");
    t->BtSairDistribuir->click();
    EXPECT_FALSE(t->PnDistribuir->isVisible());
}

// Tab in the last column shown of the grid in view leaves it for the next control, the cell kept;
// in another column it moves along the row and the grid keeps the focus.
TEST_F(CprContasOperacoesTest, TabNaUltimaColunaSaiDaGrade)
{
    TCprContas* t = distribuirP1();
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    QApplication::setActiveWindow(t);
    const auto ultimaMostrada = [](QTableView* g) {
        int c = g->model()->columnCount() - 1;
        while (c > 0 && g->isColumnHidden(c))
            --c;
        return c;
    };
    const struct
    {
        const char* caso;
        bool distribuicao, ultima;
    } casos[] = {
        {"distribuição, última coluna", true, true},
        {"distribuição, segunda coluna", true, false},
        {"lista, última coluna", false, true},
        {"lista, segunda coluna", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (!c.distribuicao && t->PnDistribuir->isVisible()) {
            mensagens->answer("SIM");
            t->BtSairDistribuir->click();
            ASSERT_FALSE(t->PnDistribuir->isVisible());
        }
        QTableView* g = c.distribuicao ? static_cast<QTableView*>(t->DbgDistribuir) : t->DbgRecPag;
        ASSERT_GT(g->model()->rowCount(), 0);
        const int ultima = ultimaMostrada(g);
        ASSERT_GT(ultima, 1);
        const int coluna = c.ultima ? ultima : 1;
        g->setCurrentIndex(g->model()->index(0, coluna));
        g->setFocus();
        ASSERT_TRUE(g->hasFocus());
        QTest::keyClick(g, Qt::Key_Tab);
        EXPECT_EQ(g->hasFocus(), !c.ultima);
        if (c.ultima)
            EXPECT_EQ(g->currentIndex(), g->model()->index(0, coluna));
        else
            EXPECT_GT(g->currentIndex().column(), coluna);
    }
}

// The distribution grid's own searches: F3 on the payment form lists the forms, F4 on a payable's
// counterparty the employees; the choice lands in the work row and the next column is selected.
TEST_F(CprContasOperacoesTest, PesquisasDaGradeDeDistribuicao)
{
    db->exec("insert into formapag (descricao,ativo) values ('PIX','S')");
    db->exec("insert into vendedor (nome,empresa) values ('JOAO','LOJA')");
    TCprContas* t = distribuirP1();
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    Dataset& w = t->arq().ArqDistr;
    if (w.state() == Dataset::State::Browse)
        t->BtIncluirDistribuirClick();
    const auto coluna = [t](const QString& campo) {
        for (int i = 0; i < t->DbgDistribuir->model()->columnCount(); ++i)
            if (t->DbgDistribuir->nomeCampo(i).compare(campo, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const struct
    {
        int tecla;
        const char* campo;
        const char* colunaBusca;
        const char* escolha;
    } casos[] = {{Qt::Key_F3, "formapagamento", "descricao", "PIX"}, {Qt::Key_F4, "cliente", "nome", "JOAO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        const int i = coluna(c.campo);
        ASSERT_GE(i, 0);
        dialogos.whenOpened<TF3AjudaSql>([c](TF3AjudaSql& f) {
            EXPECT_TRUE(f.Query.locate({c.colunaBusca}, {c.escolha})) << c.escolha;
            f.DbgF3DblClick();
        });
        t->DbgDistribuir->setCurrentIndex(t->DbgDistribuir->model()->index(0, i));
        QTest::keyClick(t->DbgDistribuir, Qt::Key(c.tecla));
        EXPECT_EQ(lancamento::Texto(w, c.campo), c.escolha);
        EXPECT_EQ(t->DbgDistribuir->currentIndex().column(), i + 1);
    }
    t->CancelarDistribuirClick();
    mensagens->answer("SIM");
    t->BtSairDistribuir->click();
    EXPECT_FALSE(t->PnDistribuir->isVisible());
}

// In the commission form Delete clears the choice of the result centre, the plan of accounts and the
// account (elsewhere it is the field's own key), and the captions of its dates open the calendar.
TEST_F(CprContasOperacoesTest, FormularioDaComissaoDeleteECalendarios)
{
    TFrmCprLancarComissao f;
    for (QComboBox* c : {f.DblPrincipal, f.DblSecundario, f.DBlConta}) {
        SCOPED_TRACE(c->objectName().toStdString());
        c->setEditText("VENDAS");
        QTest::keyClick(c, Qt::Key_Delete);
        EXPECT_TRUE(c->currentText().isEmpty());
    }
    f.DblForma->setEditText("DINHEIRO");
    QTest::keyClick(f.DblForma, Qt::Key_Delete);
    EXPECT_EQ(f.DblForma->currentText(), "DINHEIRO");
    // The captions of the three dates open the calendar for their edit.
    for (const auto& [rotulo, data] :
         {std::pair{"LbDocumento", f.DtDocumento}, std::pair{"LbVencimento", f.DtVencimento},
          std::pair{"LbPagamento", f.DtPagamento}}) {
        SCOPED_TRACE(rotulo);
        dialogos.whenOpened<TCalendario>([](TCalendario& c) {
            c.CalendarioData->setSelectedDate(QDate(2024, 6, 11));
            QTest::mouseClick(c.BtOk, Qt::LeftButton);
        });
        QTest::mouseClick(f.findChild<QLabel*>(rotulo), Qt::LeftButton);
        EXPECT_EQ(data->text(), "11/06/2024");
    }
}

// The commission form's boxes turn pale yellow while typed in and back when left.
TEST_F(CprContasOperacoesTest, FormularioDaComissaoPintaACaixaEmEdicao)
{
    TFrmCprLancarComissao f;
    QWidget* const caixas[] = {f.DtDocumento, f.Percentual, f.DbValorPrevisto, f.DBEdit3, f.DBMemo1};
    for (QWidget* w : caixas) {
        SCOPED_TRACE(w->objectName().toStdString());
        const auto [dentro, fora] = CoresDoFoco(w);
        EXPECT_EQ(dentro, CorEntrada);
        EXPECT_NE(fora, CorEntrada);
    }
}

// Alt+S posts the commission from any of its boxes, the history included, and types nothing
// into the box; from the percentage, the value of what it holds.
TEST_F(CprContasOperacoesTest, AltSDeQualquerCaixaLancaAComissao)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    db->exec("insert into vendedor (nome,empresa) values ('JOAO','LOJA'),('PEDRO','LOJA'),('ANA','LOJA')");
    t->localizar(recno("P2"));
    dialogos.whenOpened<TFrmCprLancarComissao>([&](TFrmCprLancarComissao& c) {
        struct Caso
        {
            const char* vendedor;
            QWidget* caixa;
            const char* valor; // the commission written
        };
        const Caso casos[] = {
            {"JOAO", c.DBMemo1, "5.0000"}, {"PEDRO", c.Percentual, "10.0000"}, {"ANA", c.DblForma, "5.0000"}};
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.vendedor);
            c.CbVendedor->setCurrentText(k.vendedor);
            c.Percentual->setText("10");
            c.PercentualExit();
            for (QComboBox* b : {c.DblPrincipal, c.DblSecundario, c.DblForma, c.DBlConta})
                b->setCurrentText("X");
            k.caixa->setFocus();
            // The percentage changed and not yet left.
            if (k.caixa == c.Percentual)
                c.Percentual->setText("20");
            mensagens->answer(QString(k.vendedor) == "ANA" ? "NAO" : "SIM");
            QTest::keyClick(k.caixa, Qt::Key_S, Qt::AltModifier);
            EXPECT_EQ(value("select valorprevisto from recpag where documento='P2' and cliente=" +
                            ColocarAspas(k.vendedor)),
                      k.valor);
            EXPECT_EQ(value("select coalesce(historico,'') from recpag where documento='P2' and cliente=" +
                            ColocarAspas(k.vendedor)),
                      "");
        }
    });
    t->BtComissao->click();
}

// The commission's posting type is one of the three fixed items: it is chosen from the list, and
// text typed into it is not taken.
TEST_F(CprContasOperacoesTest, TipoDeLancamentoDaComissaoSoDaLista)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    db->exec("insert into vendedor (nome,empresa) values ('JOAO','LOJA'),('PEDRO','LOJA')");
    t->localizar(recno("P2"));
    dialogos.whenOpened<TFrmCprLancarComissao>([&](TFrmCprLancarComissao& c) {
        struct Caso
        {
            const char* vendedor;
            const char* digitado;
            const char* gravado;
        };
        const Caso casos[] = {{"JOAO", "XYZ", "NORMAL"}, {"PEDRO", nullptr, "DISTRIBUIDO"}};
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.vendedor);
            c.CbVendedor->setCurrentText(k.vendedor);
            c.Percentual->setText("10");
            c.PercentualExit();
            for (QComboBox* b : {c.DblPrincipal, c.DblSecundario, c.DblForma, c.DBlConta})
                b->setCurrentText("X");
            c.DBLancamento->setFocus();
            if (k.digitado)
                QTest::keyClicks(c.DBLancamento, k.digitado);
            else
                QTest::keyClick(c.DBLancamento, Qt::Key_Down);
            mensagens->answer(QString(k.vendedor) == "PEDRO" ? "NAO" : "SIM");
            c.SigaComissao->click();
            EXPECT_EQ(value("select tipolancamento from recpag where documento='P2' and cliente=" +
                            ColocarAspas(k.vendedor)),
                      k.gravado);
        }
    });
    t->BtComissao->click();
}

// Excluir on a written work row deletes it at once when deletions are not confirmed, and after "SIM"
// when they are; "NAO" keeps it.
TEST_F(CprContasOperacoesTest, ExcluirLinhaDaDistribuicaoConformeConfirmacao)
{
    struct Caso
    {
        bool confirmar;
        const char* resposta; // nullptr: no question expected
        int linhasDepois;
    };
    const Caso casos[] = {{false, nullptr, 0}, {true, "NAO", 1}, {true, "SIM", 0}};
    const bool confirmarAntes = Settings().flag("confirmaexclusao");
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    marcar(t, "P1");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.confirmar);
        t->localizar(recno("P1"));
        t->DistribuirClick(t->BtDistribuir);
        ASSERT_TRUE(t->PnDistribuir->isVisible());
        Dataset& w = t->arq().ArqDistr;
        if (w.state() == Dataset::State::Browse)
            t->BtIncluirDistribuirClick();
        w.fieldByName("valorprevisto").setAsString("10,00");
        w.fieldByName("datavencimento").setAsDate(Hoje.addDays(30));
        lancamento::Definir(w, "formapagamento", "DINHEIRO");
        t->BtGravarDistribuirClick();
        ASSERT_EQ(w.state(), Dataset::State::Browse) << mensagens->last().text.toStdString();
        const auto linhas = [] {
            return QvDbGlobal().Tmp.query("select count(*) from tempdistr" + CodigoMaquina).rows[0][0];
        };
        ASSERT_EQ(linhas(), "1");
        Settings().set("confirmaexclusao", c.confirmar);
        if (c.resposta)
            mensagens->answer(c.resposta);
        t->BtExcluirDistribuir->click();
        Settings().set("confirmaexclusao", confirmarAntes);
        EXPECT_EQ(linhas(), QString::number(c.linhasDepois));
        mensagens->answer("SIM");
        t->BtSairDistribuir->click();
        ASSERT_FALSE(t->PnDistribuir->isVisible());
    }
}

// Agrupar lists the marked entries first, once; the next reload is in the usual order again.
TEST_F(CprContasOperacoesTest, AgruparPoeOsMarcadosNoTopoUmaVez)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    Dataset& ds = t->arq().RecPag;
    ds.first();
    ASSERT_EQ(lancamento::Texto(ds, "documento"), "P1");
    marcar(t, "P2");
    t->BtAgrupar->click();
    ds.first();
    EXPECT_EQ(lancamento::Texto(ds, "documento"), "P2");
    t->RefreshClick();
    ds.first();
    EXPECT_EQ(lancamento::Texto(ds, "documento"), "P1");

    // Listed by document, then grouped: below the marked entries and in the next list the order
    // is the due date's, and the due date's title is the highlighted one.
    db->exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,valorreal,datavencimento,"
             "operador,tipolancamento,conciliado) values ('1','LOJA','ACME','P0',10,0,'2024-06-25','ANA',"
             "'NORMAL','NÃO')");
    int documento = -1, vencimento = -1;
    for (int c = 0; c < t->DbgRecPag->model()->columnCount(); ++c) {
        if (t->DbgRecPag->nomeCampo(c).compare("documento", Qt::CaseInsensitive) == 0)
            documento = c;
        if (t->DbgRecPag->nomeCampo(c).compare("datavencimento", Qt::CaseInsensitive) == 0)
            vencimento = c;
    }
    ASSERT_GE(documento, 0);
    ASSERT_EQ(vencimento, 4);
    t->DbgRecPagTitleClick(documento);
    ds.first();
    EXPECT_EQ(lancamento::Texto(ds, "documento"), "P0");
    EXPECT_EQ(t->DbgRecPag->titulo(documento).cor, QColor(Qt::darkGreen));
    t->BtAgrupar->click();
    QStringList ordem;
    for (ds.first(); !ds.eof(); ds.next())
        ordem << lancamento::Texto(ds, "documento");
    EXPECT_EQ(ordem, (QStringList{"P2", "P1", "P0"}));
    EXPECT_EQ(t->DbgRecPag->titulo(vencimento).cor, QColor(Qt::darkGreen));
    EXPECT_NE(t->DbgRecPag->titulo(documento).cor, QColor(Qt::darkGreen));
    t->RefreshClick();
    ds.first();
    EXPECT_EQ(lancamento::Texto(ds, "documento"), "P1");
}

// Without marks the custody takes the whole list, but not from a distributed entry; a reconciled
// entry stops it before anything is written.
TEST_F(CprContasOperacoesTest, CustodiaSemMarcasTomaALista)
{
    TCprContas* t = abrirEm("Receber");
    ASSERT_TRUE(t);
    t->BtCustodia->click();
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    EXPECT_EQ(t->CustodiaTotal->text(), "30,50");
    // The custody date from the calendar of its caption.
    dialogos.whenOpened<TCalendario>([](TCalendario& c) {
        c.CalendarioData->setSelectedDate(QDate(2024, 6, 14));
        QTest::mouseClick(c.BtOk, Qt::LeftButton);
    });
    QTest::mouseClick(t->PnCustodia->findChild<QLabel*>("LbDataCustodia"), Qt::LeftButton);
    EXPECT_EQ(t->DataCustodia->text(), "14/06/2024");
    mensagens->answer("SIM");
    t->SaidaObjetos();
    EXPECT_TRUE(mensagens->saw(QStringLiteral(u"deseja abandonar a custódia ?")));
    EXPECT_FALSE(t->PnDistribuir->isVisible());
    db->exec("update recpag set conciliado='SIM' where documento='R2'");
    t->RefreshClick();
    t->BtCustodia->click();
    EXPECT_TRUE(mensagens->saw(QStringLiteral(u"não é possível fazer Custódia de lançamentos Conciliados")));
    EXPECT_EQ(count("select count(*) from recpag where tipo='4' and documento in ('R1','R2')"), 0);
}

// The company criterion of the multiple settlement lists the companies of this workstation's
// work table (scratch database), a blank first, each once and in order.
TEST_F(CprContasOperacoesTest, BaixaMultiplaEmpresasDaEstacao)
{
    QvDbGlobal().Tmp.execute("insert into tempempresav" + CodigoMaquina + " values ('FILIAL'),('LOJA')");
    auto* b = new TBaixaMultipla;
    b->prepararTipo("1");
    QStringList empresas;
    for (int i = 0; i < b->MultiEmpresa->count(); ++i)
        empresas << b->MultiEmpresa->itemText(i);
    EXPECT_EQ(empresas, (QStringList{QString(), "FILIAL", "LOJA"}));
    b->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The multiple settlement's calendar pictures, hinted "Calendário", pop the date picker up for the
// two due dates and the payment date.
TEST_F(CprContasOperacoesTest, BaixaMultiplaCalendariosDasDatas)
{
    auto* b = new TBaixaMultipla;
    b->prepararTipo("2");
    b->show();
    const struct
    {
        QPushButton* imagem;
        QLineEdit* data;
        QDate dia;
    } casos[] = {{b->ImBaixaData1, b->InicioMultiVencimento, QDate(2024, 6, 1)},
                 {b->ImBaixaData2, b->FimMultiVencimento, QDate(2024, 6, 30)},
                 {b->ImBaixaData3, b->MultiPagamento, QDate(2024, 6, 12)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.imagem->objectName().toStdString());
        EXPECT_EQ(c.imagem->toolTip(), QStringLiteral(u"Calendário"));
        bool aberto = false;
        dialogos.whenOpened<TCalendario>([&](TCalendario& cal) {
            aberto = true;
            cal.CalendarioData->setSelectedDate(c.dia);
            cal.BtOk->click();
        });
        c.imagem->click();
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(c.data->text().startsWith(c.dia.toString("dd/MM/yyyy"))) << c.data->text().toStdString();
    }
    b->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Enter or Tab on the launch type, the last field of the settlement, starts again at the first
// due date; Enter anywhere else moves on to the next field.
TEST_F(CprContasOperacoesTest, BaixaMultiplaTipoVoltaAoPrimeiroVencimento)
{
    auto* b = new TBaixaMultipla;
    b->prepararTipo("1");
    b->show();
    QApplication::setActiveWindow(b);
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab}) {
        SCOPED_TRACE(static_cast<int>(tecla));
        b->MultiTipo->setFocus();
        ASSERT_TRUE(b->MultiTipo->hasFocus());
        QTest::keyClick(b->MultiTipo, tecla);
        EXPECT_TRUE(b->InicioMultiVencimento->hasFocus());
    }
    b->MultiConta->setFocus();
    QTest::keyClick(b->MultiConta, Qt::Key_Return);
    EXPECT_TRUE(b->MultiTipo->hasFocus());
    b->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Entering the name of the multiple settlement drops the kind's names down under it (suppliers,
// customers, salespeople); the name chosen lands in the field, which is pale yellow while typed in.
TEST_F(CprContasOperacoesTest, BaixaMultiplaListaDeNomesPorTipo)
{
    db->exec("insert into vendedor (nome) values ('JOSE VENDAS')");
    const struct
    {
        const char* tipo;
        const char* coluna;
        const char* nome;
    } casos[] = {{"1", "fantasia", "ACME"}, {"2", "fantasia", "MARIA"}, {"5", "nome", "JOSE VENDAS"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        auto* b = new TBaixaMultipla;
        b->prepararTipo(c.tipo);
        b->show();
        if (F3ComboSql)
            F3ComboSql->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(b->DbMultiCliente, &entrada);
        EXPECT_EQ(b->DbMultiCliente->palette().color(QPalette::Base), QColor(255, 255, 128));
        ASSERT_TRUE(F3ComboSql);
        QStringList listados;
        for (F3ComboSql->Query.first(); !F3ComboSql->Query.eof(); F3ComboSql->Query.next())
            listados << F3ComboSql->Query.fieldByName(c.coluna).asString();
        EXPECT_EQ(listados, QStringList{c.nome});
        // A row of the list chosen takes its name; the field also takes a name typed whole.
        QTest::keyClicks(F3ComboSql->EditF2, QString(c.nome).left(3));
        F3ComboSql->DbgF3DblClick();
        EXPECT_EQ(b->DbMultiCliente->text(), c.nome);
        if (F3ComboSql)
            F3ComboSql->close();
        b->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The multiple-settlement form's own checks: both due dates, a payment date not after today, the
// return file and its account; the file chosen in the dialog lands in its field.
TEST_F(CprContasOperacoesTest, BaixaMultiplaRecusasEArquivoDeRetorno)
{
    db->exec("update conta set nossonumero='5' where clienteconta='CAIXA'");
    auto* b = new TBaixaMultipla;
    b->prepararTipo("5");
    EXPECT_EQ(b->LbMulti->text(), " Nome Vendedor");
    struct Caso
    {
        const char* inicio;
        const char* fim;
        const char* pagamento;
        const char* trecho;
    };
    const QString amanha = QDate::currentDate().addDays(1).toString("dd/MM/yyyy");
    const Caso casos[] = {
        {"  /  /    ", "30/06/2024", "", "a Data do Vencimento não pode Ficar em Branco"},
        {"00/06/2024", "30/06/2024", "", "a Data do Vencimento não pode Ficar em Branco"},
        {"01/06/2024", "", "", "a Data do Vencimento não pode Ficar em Branco"},
    };
    for (const Caso& c : casos) {
        b->InicioMultiVencimento->setText(c.inicio);
        b->FimMultiVencimento->setText(c.fim);
        b->MultiPagamento->setText(c.pagamento);
        b->SigaMultiBaixaClick();
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.trecho))) << c.inicio << " " << c.fim;
    }
    b->InicioMultiVencimento->setText("01/06/2024");
    b->FimMultiVencimento->setText("30/06/2024");
    b->MultiPagamento->setText(amanha);
    b->SigaMultiBaixaClick();
    EXPECT_TRUE(mensagens->saw("a Data do Pagamento não pode ser maior que a data de Hoje"));
    b->MultiPagamento->setText("");
    b->SigaMultiBaixaClick();
    EXPECT_TRUE(mensagens->saw("Nenhum Lançamento atendeu aos seus Parametros"));

    b->SigaBaixaAutomaticaClick();
    EXPECT_TRUE(mensagens->saw("necessário definir o arquivo para leitura"));
    QTemporaryDir pasta;
    const QString retorno = pasta.filePath("CB0101.RET");
    WriteFile(retorno, "x");
    dialogos.answerFile(retorno);
    b->ImLocalRetornoBancoClick();
    EXPECT_EQ(b->EdArquivoBanco->text(), retorno);
    EXPECT_EQ(b->CbBancoConta->currentText(), "CAIXA");
    b->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The settlement refuses a work table holding boletos of two accounts with its own message, and
// the run ends there: no second message, nothing written to the report.
TEST_F(CprContasOperacoesTest, BaixaAutomaticaRecusadaPorDuasContasAvisaUmaVez)
{
    QTemporaryDir pasta;
    const QString retorno = pasta.filePath("CB0101.RET");
    WriteFile(retorno, "x");
    db->exec("update conta set nossonumero='5' where clienteconta='CAIXA'");
    auto* b = new TBaixaMultipla;
    b->prepararTipo("2");
    dialogos.answerFile(retorno);
    b->ImLocalRetornoBancoClick();
    EXPECT_EQ(b->CbBancoConta->currentText(), "CAIXA");
    QvDbGlobal().Tmp.execute("create table if not exists tempboleto" + CodigoMaquina +
                             " (recno int auto_increment primary key, clienteconta varchar(20))");
    QvDbGlobal().Tmp.execute("insert into tempboleto" + CodigoMaquina +
                             " (clienteconta) values ('CAIXA'),('OUTRA')");
    b->SigaBaixaAutomaticaClick();
    EXPECT_TRUE(mensagens->saw("existe mais de uma conta bancária na seleção de boletos pra emitir lote"));
    EXPECT_FALSE(mensagens->saw("a leitura do retorno parou"));
    EXPECT_EQ(b->MeBaixaMultipla->toPlainText(), QString());
    QvDbGlobal().Tmp.execute("drop table tempboleto" + CodigoMaquina);
    b->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A difference the server refuses leaves the entry as it was before the save: paid nothing.
TEST_F(CprContasOperacoesTest, DiferencaRecusadaNaoGravaOLancamento)
{
    db->exec(
        "create trigger recusa_diferenca before insert on recpag for each row begin if new.documento='P1-D' "
        "then signal sqlstate '45000' set message_text='recusado'; end if; end");
    struct Gatilho
    {
        TestDatabase& db;
        ~Gatilho() { db.exec("drop trigger if exists recusa_diferenca"); }
    } gatilho{*db};
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    pagarComDiferenca(t, "P1", "110,00");
    ASSERT_TRUE(t->Pndiferenca->isVisible());
    t->DfContaCorrente->setCurrentText("CAIXA");
    t->SigaDiferenca->click();
    EXPECT_TRUE(mensagens->saw("a operação não foi gravada, nada foi alterado"));
    EXPECT_EQ(
        value("select concat(tipo,'|',coalesce(valorreal,0),'|',coalesce(numeroprotocolo,'-')) from recpag "
              "where documento='P1'"),
        "1|0.0000|-");
    EXPECT_EQ(count("select count(*) from recpag where documento='P1-D'"), 0);
}

// The commission's payment date as typed: a two-digit year is of this century, four digits stay;
// a text that is no date is refused and nothing is written, where it once posted a commission to
// pay as though no payment date had been typed.
TEST_F(CprContasOperacoesTest, DataDePagamentoDaComissaoDigitada)
{
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    db->exec("insert into vendedor (nome,empresa) values ('JOAO','LOJA'),('PEDRO','LOJA')");
    t->localizar(recno("P2"));
    struct Caso
    {
        const char* vendedor;
        const char* pagamento;
        const char* gravado; // the payment date written, or empty when the post is refused
    };
    const Caso casos[] = {{"JOAO", "31/06/2024", ""},
                          {"JOAO", "1/6/2024x", ""},
                          {"JOAO", "11/06/24", "2024-06-11"},
                          {"PEDRO", "11/06/2024", "2024-06-11"}};
    dialogos.whenOpened<TFrmCprLancarComissao>([&](TFrmCprLancarComissao& c) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.pagamento);
            const int antes = count("select count(*) from recpag where documento='P2' and cliente<>'ACME'");
            c.CbVendedor->setCurrentText(k.vendedor);
            c.Percentual->setText("10");
            c.PercentualExit();
            for (QComboBox* b : {c.DblPrincipal, c.DblSecundario, c.DblForma, c.DBlConta})
                b->setCurrentText("X");
            c.DtDocumento->setText("01/06/2024");
            c.DtVencimento->setText("10/06/2024");
            c.DtPagamento->setText(k.pagamento);
            if (*k.gravado)
                mensagens->answer(QString(k.vendedor) == "PEDRO" ? "NAO" : "SIM");
            c.SigaComissao->click();
            if (!*k.gravado) {
                EXPECT_TRUE(mensagens->last().text.contains("data está Incorreta"))
                    << mensagens->last().text.toStdString();
                EXPECT_EQ(count("select count(*) from recpag where documento='P2' and cliente<>'ACME'"),
                          antes);
                continue;
            }
            EXPECT_EQ(
                value("select concat(tipo,'|',datapagamento) from recpag where documento='P2' and cliente=" +
                      ColocarAspas(k.vendedor)),
                QString("6|") + k.gravado);
        }
    });
    t->BtComissao->click();
}

// The dates typed into the multiple settlement, the difference panel and the custody panel pass
// the system's date check under their captions: a date that does not exist is refused with its
// message, a two-digit year is of this century.
TEST_F(CprContasOperacoesTest, DatasDosFormulariosPelaChecagemDoSistema)
{
    auto* b = new TBaixaMultipla;
    b->prepararTipo("1");
    b->InicioMultiVencimento->setText("31/06/2024");
    b->FimMultiVencimento->setText("30/06/2024");
    b->SigaMultiBaixaClick();
    EXPECT_EQ(mensagens->last().text, "ANA a data do Vencimento está Incorreta, por favor Verifique.");
    b->InicioMultiVencimento->setText("01/06/24");
    b->FimMultiVencimento->setText("20/06/24");
    b->MultiPagamento->setText("32/06/2024");
    b->SigaMultiBaixaClick();
    EXPECT_EQ(mensagens->last().text, "ANA a data do Pagamento está Incorreta, por favor Verifique.");
    EXPECT_EQ(campos(recno("P1"), "tipo"), "1");
    b->MultiPagamento->setText("12/06/24");
    b->DbMultiCliente->setText("ACME");
    b->SigaMultiBaixaClick();
    EXPECT_TRUE(mensagens->saw("Foram Baixados ( 1 ) Lançamentos"));
    EXPECT_EQ(campos(recno("P1"), "tipo,datapagamento"), "3|2024-06-12");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A payable paid short opens the difference as an open payable with its own due date.
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    pagarComDiferenca(t, "P2", "40,00");
    ASSERT_TRUE(t->Pndiferenca->isVisible());
    ASSERT_TRUE(t->DfPagar->isChecked());
    t->DfContaCorrente->setCurrentText("CAIXA");
    t->DfDataVencimento->setText("31/06/2024");
    t->SigaDiferenca->click();
    EXPECT_EQ(mensagens->last().text, "ANA a data de Vencimento está Incorreta, por favor Verifique.");
    EXPECT_TRUE(t->Pndiferenca->isVisible());
    t->DfDataVencimento->setText("30/06/24");
    t->SigaDiferenca->click();
    EXPECT_FALSE(t->Pndiferenca->isVisible());
    EXPECT_EQ(
        value("select concat(tipo,'|',valorprevisto,'|',datavencimento) from recpag where documento='P2-D'"),
        "1|10.0000|2024-06-30");

    // The custody date.
    t->CbTipoConta->setCurrentText("Receber");
    t->CbTipoContaChange();
    t->localizar(recno("R1"));
    t->DuploClick(-1);
    t->BtCustodia->click();
    ASSERT_TRUE(t->PnDistribuir->isVisible());
    t->TaxaCustodia->setText("3,00");
    t->ContaCustodia->setCurrentText("CAIXA");
    t->FormaCustodia->setCurrentText("DINHEIRO");
    t->DataCustodia->setText("31/06/2024");
    t->SigaCustodia->click();
    EXPECT_EQ(mensagens->last().text, "ANA a Data da Custódia está Incorreta, por favor Verifique.");
    EXPECT_FALSE(t->BtExecutaDistribuicao->isEnabled());
    t->DataCustodia->setText("12/06/24");
    t->SigaCustodia->click();
    // 10,00 due eight days after the custody at 0,1 per cent a day.
    EXPECT_EQ(t->CustodiaLiquido->text(), "9,92");
}

// Entering the difference's result centre or plan of accounts lists the codes of its side, paying
// or receiving, with those of both; the choice fills the edit.
TEST_F(CprContasOperacoesTest, DiferencaListaOsCodigosDoLado)
{
    db->exec("insert into ccustop (descricao,tipox) values ('COMPRAS','D'),('VENDAS','R'),('GERAL','A')");
    db->exec("insert into ccustos (descricao,tipox) values ('ALUGUEL','D'),('BALCAO','R'),('TAXAS','A')");
    const struct
    {
        const char* tipo;
        const char* documento;
        const char* pago;
        QStringList centros, planos;
    } casos[] = {
        {"Pagar", "P1", "110,00", {"COMPRAS", "GERAL"}, {"ALUGUEL", "TAXAS"}},
        {"Receber", "R1", "12,00", {"GERAL", "VENDAS"}, {"BALCAO", "TAXAS"}},
    };
    TCprContas* t = abrirEm("Pagar");
    ASSERT_TRUE(t);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        t->CbTipoConta->setCurrentText(QString::fromLatin1(c.tipo));
        t->CbTipoContaChange();
        pagarComDiferenca(t, c.documento, c.pago);
        ASSERT_TRUE(t->Pndiferenca->isVisible());
        for (const auto& [edicao, esperados] :
             {std::pair{t->DfPrincipal, c.centros}, std::pair{t->DfSecundario, c.planos}}) {
            SCOPED_TRACE(edicao->objectName().toStdString());
            if (F3ComboSql)
                F3ComboSql->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            edicao->clear();
            QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
            QCoreApplication::sendEvent(edicao, &entrada);
            ASSERT_TRUE(F3ComboSql);
            QStringList listados;
            for (F3ComboSql->Query.first(); !F3ComboSql->Query.eof(); F3ComboSql->Query.next())
                listados << F3ComboSql->Query.fieldByName("descricao").asString();
            listados.sort();
            EXPECT_EQ(listados, esperados);
            QTest::keyClicks(F3ComboSql->EditF2, esperados[0].left(3));
            QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
            EXPECT_EQ(edicao->text(), esperados[0]);
        }
        if (F3ComboSql)
            F3ComboSql->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t->SaidaDiferenca->click();
        t->arq().RecPag.cancel();
    }
}
