#include "core/documents/documentos_fixture.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "documents/deliveries/entrega_montagem.h"
#include "documents/deliveries/pesquisa_satisfacao_tela.h"
#include "documents/entregas_movimento.h"
#include "documents/pesquisa_satisfacao.h"
#include "platform/report/report_output.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/silent_abort.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/pre_imprime_novo.h"
#include "schema/generico_db.h"
#include "support/fuso_do_servidor.h"
#include "support/unidade_pendente.h"
#include "support/widgets/digitar_grade.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The text of a laid-out report, as pdftotext reads the PDF the report layer writes.
QString TextoDoRelatorioEntrega(const report::PreparedReport& relatorio)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("relatorio.pdf");
    if (!report::WritePdf(relatorio, arquivo))
        return {};
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Three sales, each with a delivery: the first without assembly items, the second with two
// (one with an assistance row), the third with one for the fitter JOAO; the drivers and
// fitters are employees.
class EntregasTest : public DocumentosTest
{
protected:
    bool scratch() const override { return true; }
    void SetUp() override
    {
        DocumentosTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"etentrega", "etmontagem", "etmanutencao", "etfabrica", "pesquisa", "pesquisaper",
                       "pesquisaperdet"});
        GenericoDbGlobal();
        RelatorioAtual().reset();
        IdVendedorUsuario = "1";
        db->exec("insert into vendedor (id_vendedor,nome,apelido,tipo,empresa,fonecelular) values "
                 "(1,'ANA MARIA','ANA','vendedor','LOJA',''),(2,'PEDRO','PEDRO','motorista','LOJA',''),"
                 "(3,'JOAO','JOAO','montador','LOJA','71 9999-0000')");
        db->exec("insert into cliente "
                 "(fantasia,nome,foneresidencial,celular,fonecomercial,endereco,numero,bairro,cep)"
                 " values ('MARIA','Maria','','71 98888-1111','','Rua A','10','Centro','40000-000')");
        for (int i = 1; i <= 3; ++i)
            db->exec(QString("insert into venda (empresa,numero,tipo,cliente,data) values "
                             "('LOJA','VN-0000000%1/a0','1','%2','2026-12-0%1')")
                         .arg(i)
                         .arg(i == 2 ? "MARIA" : "JOSE"));
        db->exec("insert into estoque (empresa,codigo,descricao,estoqueextra3) values "
                 "('LOJA','M1','MESA','montar'),('LOJA','M2','CADEIRA','montar'),('LOJA','S1','SACO','')");
        db->exec("insert into vendadet "
                 "(recno,empresa,numero,tipo,codigo,descricao,qtde,precovenda,total,detalhada) "
                 "values (21,'LOJA','VN-00000002/a0','1','M1','MESA',1,300,300,'MESA DE JANTAR'),"
                 "(22,'LOJA','VN-00000002/a0','1','M2','CADEIRA',4,50,200,'CADEIRA ESTOFADA'),"
                 "(23,'LOJA','VN-00000002/a0','1','S1','SACO',1,1,1,''),"
                 "(31,'LOJA','VN-00000003/a0','1','M1','MESA',1,300,300,'MESA')");
        db->exec(
            "insert into etentrega (recno,empresa,numero,prazoentrega,dataentrega,datamontagem,id_motorista,"
            "id_usuario,datahoraentrega) values "
            "(1,'LOJA','VN-00000001/a0','2026-12-10',null,null,2,1,'2026-12-01 10:00'),"
            "(2,'LOJA','VN-00000002/a0','2026-12-10','2026-12-12','2026-12-13',2,1,'2026-12-02 10:00'),"
            "(3,'LOJA','VN-00000003/a0','2026-12-10','2026-12-09','2026-12-11',0,1,'2026-12-03 10:00')");
        db->exec("insert into etmontagem (recno,id_entrega,id_vendadet,id_montador) values "
                 "(1,2,21,0),(2,2,22,0),(3,3,31,3)");
        db->exec(
            "insert into etmanutencao (id_montagem,tipo,registrodatahora,prazosolucao,solucionado) values "
            "(2,'Montagem','2026-12-05 08:00','2026-12-08 00:00',null)");
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TPreImprimeNovo*>(w))
                delete w;
        RelatorioAtual().reset();
        DocumentosTest::TearDown();
    }
    QStringList numeros(const FiltroEntrega& f)
    {
        QStringList r;
        for (const auto& linha : QvDbGlobal().Rede.query(MontarConsultaEntregas(f).sql).rows)
            r << linha[2].value_or(QString()); // etentrega.Numero
        return r;
    }
    QString relatorio() { return RelatorioAtual() ? TextoDoRelatorioEntrega(*RelatorioAtual()) : QString(); }
};

// Every delivery that matches is listed once: one without assembly items, one with two items,
// one with one; the fitter and the driver compare on joins of their own.
TEST_F(EntregasTest, EveryDeliveryListedOnce)
{
    FiltroEntrega f;
    f.hoje = "15/12/2026";
    EXPECT_EQ(numeros(f), (QStringList{"VN-00000003/a0", "VN-00000002/a0", "VN-00000001/a0"}));
    f.montador = "JO";
    EXPECT_EQ(numeros(f), QStringList{"VN-00000003/a0"});
    f.montador.clear();
    f.motorista = "PED";
    f.nomeCliente = "MAR";
    EXPECT_EQ(numeros(f), QStringList{"VN-00000002/a0"});
    const ConsultaEntrega c = MontarConsultaEntregas(f);
    EXPECT_EQ(c.descricao, "(cliente=MAR)(motorista=PED)");
    f = {};
    f.hoje = "15/12/2026";
    f.entregaAtrasada = true;
    EXPECT_EQ(numeros(f), QStringList{"VN-00000002/a0"});
    f.entregaAtrasada = false;
    f.assistenciaInicio = "01/12/2026";
    f.assistenciaFim = "31/12/2026";
    EXPECT_EQ(numeros(f), QStringList{"VN-00000002/a0"}) << "pending and late";
    f.opcaoAssistencia = 1;
    EXPECT_TRUE(numeros(f).isEmpty());
    // A quote in the typed text stays text.
    f = {};
    f.nomeCliente = "D'ÁVILA";
    EXPECT_TRUE(numeros(f).isEmpty());
    EXPECT_TRUE(MontarConsultaEntregas(f).sql.contains("like 'D\\'ÁVILA%'"));
}

// Saving a delivery with a planned assembly date adds the flagged items once; a delivery with
// assembly items, and an item with assistance, are not deleted.
TEST_F(EntregasTest, AutomaticAssemblyItemsAndDeletionRules)
{
    db->exec("delete from etmontagem where id_entrega=2");
    EXPECT_EQ(AdicionarMontagensAutomaticas(QvDbGlobal().Rede, "2", "LOJA", "VN-00000002/a0", "1"), 2);
    EXPECT_EQ(AdicionarMontagensAutomaticas(QvDbGlobal().Rede, "2", "LOJA", "VN-00000002/a0", "1"), 0);
    EXPECT_EQ(
        value("select group_concat(id_vendadet order by id_vendadet) from etmontagem where id_entrega=2"),
        "21,22");
    EXPECT_EQ(RecusaExcluirEntrega(QvDbGlobal().Rede, "1"), "");
    EXPECT_TRUE(RecusaExcluirEntrega(QvDbGlobal().Rede, "2").contains("existe montagem associada"));
    EXPECT_EQ(RecusaExcluirMontagem(QvDbGlobal().Rede, "3"), "");
    EXPECT_EQ(RecusaTipoOcorrencia("ent"),
              "ANA [ent] está incorreto, esse campo só pode ser alterado clicando e "
              "escolhendo entre as opções disponíveis !!!");
    EXPECT_EQ(RecusaTipoOcorrencia("entrega"), "");
    EXPECT_EQ(RecusaTipoOcorrencia("mal uso"), "");
    EXPECT_EQ(TelefonesNotaMontagem("", "", "9999"), "9999");
    EXPECT_EQ(TelefonesNotaMontagem("1", "", "3"), "1,3");
    EXPECT_EQ(NumeroNotaMontagem("VN-00000002/a0"), "00000002/a");
}

// Another workstation saving the same delivery adds the first flagged item's assembly in its
// own unit while this one adds them: each item ends with one assembly.
TEST_F(EntregasTest, AutomaticAssemblyItemsAddedOnceByTwoWorkstations)
{
    db->exec("delete from etmontagem where id_entrega=2");
    UnidadePendente outra(*db,
                          {"insert into etmontagem (id_vendadet,id_usuario,id_entrega) values (21,1,2)"});
    EXPECT_EQ(AdicionarMontagensAutomaticas(QvDbGlobal().Rede, "2", "LOJA", "VN-00000002/a0", "1"), 1);
    EXPECT_EQ(outra.terminar(), "");
    EXPECT_EQ(
        value("select group_concat(id_vendadet order by id_vendadet) from etmontagem where id_entrega=2"),
        "21,22");
}

// Two workstations saving the deliveries of two different sales at once: each one's check of its
// items' assemblies locks those items' rows alone, so neither waits for the other to finish.
TEST_F(EntregasTest, AssemblyItemsOfTwoSalesAddedAtOnceWithoutWaiting)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data) values "
             "('LOJA','VN-00000004/a0','1','JOSE','2026-12-04'),"
             "('LOJA','VN-00000005/a0','1','JOSE','2026-12-05')");
    db->exec("insert into vendadet (recno,empresa,numero,tipo,codigo,descricao,qtde,precovenda,total) values "
             "(41,'LOJA','VN-00000004/a0','1','M1','MESA',1,300,300),"
             "(11,'LOJA','VN-00000005/a0','1','M2','CADEIRA',1,50,50)");
    db->exec("insert into etentrega (recno,empresa,numero,prazoentrega,id_usuario) values "
             "(4,'LOJA','VN-00000004/a0','2026-12-10',1),(5,'LOJA','VN-00000005/a0','2026-12-10',1)");
    // The other workstation has checked and added the assembly of sale 4 and not saved yet.
    UnidadePendente outra(*db,
                          {"select recno from etmontagem where id_vendadet=41 limit 1 for update",
                           "insert into etmontagem (id_vendadet,id_usuario,id_entrega) values (41,1,4)"});
    EXPECT_EQ(AdicionarMontagensAutomaticas(QvDbGlobal().Rede, "5", "LOJA", "VN-00000005/a0", "1"), 1);
    EXPECT_FALSE(outra.esperou());
    EXPECT_EQ(outra.terminar(), "");
    EXPECT_EQ(
        value("select group_concat(concat(id_entrega,':',id_vendadet) order by id_vendadet) from etmontagem "
              "where id_entrega in (4,5)"),
        "5:11,4:41");
}

// The window opened on a document lists its delivery; a new delivery without "Prazo" is
// refused; saving one with "Prev Montagem" adds the flagged items; the listings and the
// assembly note print what the list shows.
TEST_F(EntregasTest, WindowSavesAndPrints)
{
    EstadoVariaveis().ListaDireitos << "moventregaincluir"
                                    << "moventregaexcluir"
                                    << "moventregaalterar";
    db->exec("delete from etmontagem where id_entrega=2");
    db->exec("delete from etentrega where recno=2");
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000002/a0");
    EXPECT_EQ(janela.EtEntrega.recordCount(), 0);
    janela.BtIncluirClick();
    EXPECT_THROW(janela.BtGravarClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA, obrigatório colocar o prazo de entrega !!!"));
    janela.EtEntrega.fieldByName("prazoentrega").setAsString("20/12/2026");
    janela.EtEntrega.fieldByName("datamontagem").setAsString("22/12/2026");
    janela.BtGravarClick();
    ASSERT_EQ(janela.EtEntrega.recordCount(), 1);
    EXPECT_EQ(janela.EtEntrega.fieldByName("nomecliente").asString(), "MARIA");
    EXPECT_EQ(janela.EtMontagem.recordCount(), 2);
    EXPECT_EQ(count("select count(*) from etentrega where numero='VN-00000002/a0'"), 1);

    // "ent" is refused in the occurrence type; the value stays as it was.
    janela.EtMontagem.first();
    janela.EntrarGrade(2);
    janela.BtIncluirClick();
    janela.EtManutencao.fieldByName("tipo").setAsString("ent");
    EXPECT_TRUE(janela.EtManutencao.fieldByName("tipo").asString().isEmpty());
    janela.EtManutencao.fieldByName("tipo").setAsString("entrega");
    EXPECT_EQ(janela.EtManutencao.fieldByName("tipo").asString(), "entrega");
    janela.BtCancelarClick();

    janela.EntrarGrade(0);
    janela.BtImprimirClick();
    janela.CbTipoListagem->setCurrentText("Formulário de montagem");
    janela.SigaImprimirClick();
    QString texto = relatorio();
    EXPECT_TRUE(texto.contains("Formulário de montagem")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("MESA DE JANTAR")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("CADEIRA ESTOFADA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("00000002/a")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("VN-00000002")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("Telefone: +71 98888-1111"))) << texto.toStdString();

    janela.FtNumero->clear();
    janela.FtEmpresa->clear();
    janela.SigaFiltroClick();
    janela.CbTipoListagem->setCurrentText("Listagem de entrega");
    janela.SigaImprimirClick();
    texto = relatorio();
    for (const char* n : {"VN-00000001/a0", "VN-00000002/a0", "VN-00000003/a0"})
        EXPECT_EQ(texto.count(n), 1) << n << texto.toStdString();

    janela.CbTipoListagem->setCurrentText("Assistência");
    janela.SigaImprimirClick();
    texto = relatorio();
    EXPECT_TRUE(texto.contains("Assistência técnica")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Qtde Total = 3")) << texto.toStdString();

    janela.CbTipoListagem->setCurrentText("Entrega fora do prazo");
    janela.SigaImprimirClick();
    texto = relatorio();
    EXPECT_TRUE(janela.CkEntregaAtrasada->isChecked());
    EXPECT_TRUE(janela.FtNumero->text().isEmpty());
    EXPECT_TRUE(texto.contains("Entrega fora do prazo")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("(Entrega atraso)")) << texto.toStdString();
}

// An assistance or factory row is registered at the server's clock, which every workstation
// shares, not at this machine's: with the server's session hours away from this machine's zone,
// the new row's moment is the server's.
TEST_F(EntregasTest, NewAssistanceRowsAreRegisteredAtTheServersClock)
{
    Connection& rede = QvDbGlobal().Rede;
    const FusoDoServidor fuso(rede, 6);
    const QDateTime agoraServidor = QDateTime::fromString(
        rede.query("select localtimestamp").rows[0][0].value_or(QString()).left(19), Qt::ISODate);
    ASSERT_TRUE(agoraServidor.isValid());

    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000002/a0");
    janela.EtMontagem.first();
    for (int grade : {2, 3}) {
        janela.EntrarGrade(grade);
        janela.BtIncluirClick();
        Dataset& linha = grade == 2 ? janela.EtManutencao : janela.EtFabrica;
        const QDateTime registro = linha.fieldByName("registrodatahora").asDateTime();
        ASSERT_TRUE(registro.isValid()) << grade;
        EXPECT_LT(std::abs(agoraServidor.secsTo(registro)), 15 * 60) << grade;
        EXPECT_GT(std::abs(QDateTime::currentDateTime().secsTo(registro)), 3 * 3600) << grade;
        janela.BtCancelarClick();
    }
}

// The assembly note on a page of its own, read back from its PDF: the delivery's heading, the
// customer's block, one line per item with its amounts, their total and the customer's declaration.
TEST_F(EntregasTest, AssemblyNoteLaysOutItsOwnPage)
{
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000002/a0");
    ASSERT_EQ(janela.EtEntrega.recordCount(), 1);
    janela.BtImprimirClick();
    janela.CbTipoListagem->setCurrentText("Formulário de montagem");
    janela.SigaImprimirClick();
    const QStringList linhas = relatorio().split('\n');
    auto linha = [&](const QString& padrao) {
        const QRegularExpression re(padrao);
        for (const QString& l : linhas)
            if (re.match(l).hasMatch())
                return true;
        return false;
    };
    EXPECT_TRUE(linha("Empresa: +Número: +Montador: +Data montagem:")) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linha("LOJA +00000002/a +13/12/2026")) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linha("Nome: +MARIA"));
    EXPECT_TRUE(linha("Endereço: +Rua A 10"));
    EXPECT_TRUE(linha("Bairro: +Centro +Cep: 40000-000"));
    EXPECT_TRUE(linha("Código +Descrição do Produto +Qtde +R\\$ produto +R\\$ desc +R\\$ Total"))
        << linhas.join(QChar(10)).toStdString();
    EXPECT_TRUE(linha("M1 +MESA DE JANTAR +1,00 +300,00 +0,00 +300,00")) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linha("M2 +CADEIRA ESTOFADA +4,00 +50,00 +0,00 +200,00"));
    EXPECT_TRUE(linha("Total dos itens +500,00"));
    // The customer's declaration under the total.
    for (const char* texto :
         {"Declaração de montagem", "Aceite do Cliente:", "Assinatura do montador", "Obs:", "Data:_{20}"})
        EXPECT_TRUE(linha(QString::fromUtf8(texto))) << texto << '\n' << linhas.join('\n').toStdString();
    EXPECT_FALSE(linha("VN-00000002"));
}

// The manufacturer filter keeps the assembly items whose product's supplier is the one typed
// (apostrophes dropped, accented capitals lowered); an item whose product has no supplier goes.
TEST_F(EntregasTest, ManufacturerFilterOfTheAssemblyItems)
{
    db->exec("update estoque set fornecedor='MÓVEIS D''ORO' where codigo='M1'");
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000002/a0");
    ASSERT_EQ(janela.EtMontagem.recordCount(), 2);
    const struct
    {
        const char* digitado;
        int itens;
    } casos[] = {{"MÓVEIS DORO", 1}, {"MóVEIS D'ORO", 1}, {"moveis doro", 0}, {"CADEIRAS", 0}, {"", 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        janela.FtFabricante->setText(QString::fromUtf8(c.digitado));
        janela.SigaFiltroClick();
        ASSERT_EQ(janela.EtEntrega.recordCount(), 1);
        EXPECT_EQ(janela.EtMontagem.recordCount(), c.itens);
        if (c.itens == 1) {
            EXPECT_EQ(janela.EtMontagem.fieldByName("id_vendadet").asString(), "21");
        }
    }
}

// F3 on the delivery's number lists the documents of its company; a row without a company is
// asked for it first.
TEST_F(EntregasTest, F3OnTheDeliverysCompanyAndNumber)
{
    EstadoVariaveis().ListaDireitos << "moventregaalterar";
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000002/a0");
    ASSERT_EQ(janela.EtEntrega.recordCount(), 1);
    auto selecionar = [&](const QString& campo) {
        auto* modelo = qobject_cast<DatasetModel*>(janela.DbgEntrega->model());
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (modelo->fieldIndex(c) >= 0 &&
                janela.EtEntrega.field(modelo->fieldIndex(c)).name().compare(campo, Qt::CaseInsensitive) == 0)
                janela.DbgEntrega->setCurrentIndex(modelo->index(0, c));
    };
    int listados = -1;
    QString titulo;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        listados = f.Query.recordCount();
        titulo = f.windowTitle();
        if (f.Query.locate({"numero"}, {"VN-00000003/a0"}))
            f.DbgF3DblClick();
    });
    selecionar("numero");
    QTest::keyClick(janela.DbgEntrega, Qt::Key_F3);
    EXPECT_EQ(listados, 3);
    EXPECT_EQ(janela.EtEntrega.fieldByName("numero").asString(), "VN-00000003/a0");
    janela.EtEntrega.cancel();

    db->exec("insert into empresa (descricao,ativo) values ('FILIAL','S'),('FECHADA','N')");
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        titulo = f.windowTitle();
        listados = f.Query.locate({"descricao"}, {"FECHADA"}) ? -2 : f.Query.recordCount();
        if (f.Query.locate({"descricao"}, {"FILIAL"}))
            f.DbgF3DblClick();
    });
    selecionar("empresa");
    QTest::keyClick(janela.DbgEntrega, Qt::Key_F3);
    EXPECT_EQ(titulo, "Tabela de empresas");
    EXPECT_NE(listados, -2) << "an inactive company is offered";
    EXPECT_EQ(janela.EtEntrega.fieldByName("empresa").asString(), "FILIAL");
    janela.EtEntrega.fieldByName("empresa").setRaw(QString());
    selecionar("numero");
    QTest::keyClick(janela.DbgEntrega, Qt::Key_F3);
    EXPECT_TRUE(mensagens->saw("defina primeiro a empresa da venda"));
    janela.EtEntrega.cancel();
}

// A questionnaire model applied to the sales of a period: one row per sale and question under
// one number; a model without questions is refused before a number is drawn; answers take
// S/N or a grade 1 to 9.
TEST_F(EntregasTest, SatisfactionQuestionnaires)
{
    db->exec("insert into pesquisaper (recno,nomepesquisa,tipo) values "
             "(1,'ATENDIMENTO','nota'),(2,'VAZIO','nota')");
    db->exec("insert into pesquisaperdet (id_pergunta,pergunta) values (1,'Como foi a entrega?'),"
             "(1,'Como foi a montagem?')");
    db->exec("update cliente set id_cliente=0 where fantasia='MARIA'");
    GeracaoPesquisa g;
    g.empresa = "LOJA";
    g.modelo = "VAZIO";
    g.inicio = "01/12/2026";
    g.fim = "02/12/2026";
    g.idCriador = "1";
    g.hoje = "15/12/2026";
    ResultadoPesquisa r = GerarPesquisa(QvDbGlobal().Rede, g);
    EXPECT_EQ(r.recusa, "ANA não existem perguntas associada ao modelo de pesquisa escolhido !!!");
    EXPECT_TRUE(r.numero.isEmpty());
    g.modelo = "ATENDIMENTO";
    r = GerarPesquisa(QvDbGlobal().Rede, g);
    EXPECT_EQ(r.linhas, 4);
    EXPECT_FALSE(r.numero.isEmpty());
    EXPECT_EQ(count("select count(distinct numero) from pesquisa"), 1);
    EXPECT_EQ(value("select id_cliente from pesquisa where documento='VN-00000002/a0' limit 1"),
              value("select recno from cliente where fantasia='MARIA'"))
        << "a customer without id_cliente is recorded by its row key";

    for (const char* recusada : {"0", "A", ""})
        EXPECT_FALSE(RecusaRespostaPesquisa("nota", recusada).isEmpty()) << recusada;
    EXPECT_EQ(RecusaRespostaPesquisa("nota", "7"), "");
    EXPECT_EQ(RecusaRespostaPesquisa("sim ou não", "S"), "");
    EXPECT_EQ(RecusaRespostaPesquisa("sim ou não", "5"), "ANA resposta não pode ficar em branco !!!");

    TFrmQvPesquisa janela;
    janela.FormShow();
    ASSERT_EQ(janela.PesquisaGrupo.recordCount(), 1);
    ASSERT_EQ(janela.Pesquisa.recordCount(), 2);
    ASSERT_EQ(janela.Perguntas.recordCount(), 2);
    janela.EdResposta->setText("0");
    EXPECT_THROW(janela.BtPesquisaConcluirClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA a nota tem que ser de 1 a 9 !!!"));
    janela.EdResposta->setText("8");
    janela.BtPesquisaConcluirClick();
    EXPECT_EQ(count("select count(*) from pesquisa where resposta='8' and dataconclusao is not null and "
                    "id_executor=1"),
              1);

    // The answered question is closed: the list is back on it, and a second answer by another
    // user is refused and leaves the first one's answer, date and executor.
    ASSERT_FALSE(janela.Perguntas.fieldByName("dataconclusao").asString().isEmpty());
    db->exec("update pesquisa set dataconclusao='2026-12-10' where resposta='8'");
    janela.Perguntas.refresh();
    janela.Perguntas.first();
    janela.ScrolPergunta();
    IdVendedorUsuario = "2";
    janela.EdResposta->setText("3");
    EXPECT_THROW(janela.BtPesquisaConcluirClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA esta pergunta já foi respondida !!!"));
    EXPECT_EQ(count("select count(*) from pesquisa where resposta='8' and dataconclusao='2026-12-10' and "
                    "id_executor=1"),
              1);
    EXPECT_EQ(count("select count(*) from pesquisa where resposta='3'"), 0);

    // Another workstation answers the open question this window still shows open: this answer
    // is refused and the other one's stays.
    janela.Perguntas.last();
    const QString aberta = janela.Perguntas.fieldByName("recno").asString();
    ASSERT_TRUE(janela.Perguntas.fieldByName("dataconclusao").asString().isEmpty());
    db->exec("update pesquisa set resposta='9',dataconclusao='2026-12-11',id_executor=5 where recno=" +
             aberta);
    janela.EdResposta->setText("4");
    EXPECT_THROW(janela.BtPesquisaConcluirClick(), SilentAbort);
    EXPECT_EQ(value("select concat(resposta,':',dataconclusao,':',id_executor) from pesquisa where recno=" +
                    aberta),
              "9:2026-12-11:5");
}

// Each document of a questionnaire shows its own customer and its own questions: a customer
// without id_cliente (recorded by its row key), a service order whose key equals a sale's, and a
// second questionnaire over the same sales each keep apart.
TEST_F(EntregasTest, EachDocumentOfAQuestionnaireShowsItsOwnCustomerAndQuestions)
{
    db->exec("insert into pesquisaper (recno,nomepesquisa,tipo) values (1,'ATENDIMENTO','nota')");
    db->exec("insert into pesquisaperdet (id_pergunta,pergunta) values (1,'Como foi a entrega?'),"
             "(1,'Como foi a montagem?')");
    db->exec("update cliente set id_cliente=0 where fantasia='MARIA'");
    const QString maria = value("select recno from venda where numero='VN-00000002/a0'");
    db->exec("delete from os");
    db->exec("insert into os (recno,empresa,numero,tipo,cliente,data) values (" + maria +
             ",'LOJA','OS-00000001','0','JOSE','2026-12-02')");
    GeracaoPesquisa g;
    g.empresa = "LOJA";
    g.modelo = "ATENDIMENTO";
    g.inicio = "01/12/2026";
    g.fim = "03/12/2026";
    g.os = true;
    g.idCriador = "1";
    g.hoje = "15/12/2026";
    const ResultadoPesquisa primeira = GerarPesquisa(QvDbGlobal().Rede, g);
    ASSERT_EQ(primeira.linhas, 8);
    g.os = false;
    g.hoje = "16/12/2026";
    ASSERT_EQ(GerarPesquisa(QvDbGlobal().Rede, g).linhas, 6);

    TFrmQvPesquisa janela;
    janela.FormShow();
    ASSERT_EQ(janela.PesquisaGrupo.recordCount(), 2);
    ASSERT_TRUE(janela.PesquisaGrupo.locate({"numero"}, {primeira.numero}));
    janela.ScrollGrupo();
    EXPECT_EQ(janela.Pesquisa.recordCount(), 4) << "three sales and the service order";
    const struct
    {
        const char* documento;
        const char* cliente;
    } casos[] = {{"VN-00000002/a0", "MARIA"}, {"OS-00000001", ""}, {"VN-00000001/a0", ""}};
    for (const auto& c : casos) {
        ASSERT_TRUE(janela.Pesquisa.locate({"documento"}, {c.documento})) << c.documento;
        janela.ScrollPesquisa();
        EXPECT_EQ(janela.LbCliente->text(), c.cliente) << c.documento;
        EXPECT_EQ(janela.Perguntas.recordCount(), 2) << c.documento;
        for (janela.Perguntas.first(); !janela.Perguntas.eof(); janela.Perguntas.next()) {
            EXPECT_EQ(janela.Perguntas.fieldByName("documento").asString(), c.documento);
            EXPECT_EQ(janela.Perguntas.fieldByName("numero").asString(), primeira.numero);
        }
    }
}

// Generating from the panel: with questions written the list of questionnaires takes the focus;
// with none the panel stays on the model, for other options.
TEST_F(EntregasTest, GerarPesquisaPeloPainelLevaOFocoAoQueSegue)
{
    db->exec("insert into pesquisaper (recno,nomepesquisa,tipo) values (1,'ENTREGA','sim ou não')");
    db->exec("insert into pesquisaperdet (id_pergunta,pergunta) values (1,'Chegou no prazo?')");
    TFrmQvPesquisa janela;
    janela.show();
    janela.FormShow();
    const struct
    {
        const char* inicio;
        const char* texto;
        bool painel;
    } casos[] = {{"01/12/2026", "ANA pesquisa criada com sucesso !!!", false},
                 {"01/01/2020", "ANA não foram encontrados registros com as opções escolhidas !!!", true}};
    for (const auto& c : casos) {
        janela.BtIncluirClick();
        janela.EdModeloPesquisa->setCurrentText("ENTREGA");
        janela.EdDataInicio->setText(c.inicio);
        janela.EdDataFim->setText(c.inicio);
        janela.CkVenda->setChecked(true);
        EXPECT_THROW(janela.BtGerarPesquisaClick(), SilentAbort) << c.inicio;
        EXPECT_TRUE(mensagens->saw(c.texto)) << c.inicio;
        EXPECT_EQ(janela.PnPesquisaIncluir->isVisible(), c.painel) << c.inicio;
        EXPECT_EQ(janela.focusWidget(), c.painel ? static_cast<QWidget*>(janela.EdModeloPesquisa)
                                                 : static_cast<QWidget*>(janela.DbgPesquisaGrupo))
            << c.inicio;
    }
}

// The answer typed in the question's row, as in its box: one upper-case character, shown in the
// answer box and recorded by "Concluir pesquisa"; Esc gives the stored answer back; the row's
// other columns, and every question of a concluded document, take no key.
TEST_F(EntregasTest, RespostaDigitadaNaLinhaDaPergunta)
{
    db->exec("insert into pesquisaper (recno,nomepesquisa,tipo) values (1,'ENTREGA','sim ou não')");
    db->exec("insert into pesquisaperdet (id_pergunta,pergunta) values (1,'Chegou no prazo?'),"
             "(1,'Chegou inteiro?')");
    GeracaoPesquisa g;
    g.empresa = "LOJA";
    g.modelo = "ENTREGA";
    g.inicio = "01/12/2026";
    g.fim = "02/12/2026";
    g.venda = true;
    g.idCriador = "1";
    g.hoje = "15/12/2026";
    ASSERT_EQ(GerarPesquisa(QvDbGlobal().Rede, g).linhas, 4);

    TFrmQvPesquisa janela;
    janela.show();
    janela.FormShow();
    ASSERT_EQ(janela.Pesquisa.recordCount(), 2);
    QTableView* grade = janela.DbgPerguntas;
    const QString venda = janela.Pesquisa.fieldByName("id_venda").asString();
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 0));
    DigitarNaGrade(grade, "x");
    EXPECT_EQ(EditorAberto(grade), nullptr) << "the question's key is only shown";

    grade->setCurrentIndex(grade->model()->index(0, 1));
    DigitarNaGrade(grade, "s");
    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_EQ(janela.EdResposta->text(), "S");
    janela.BtPesquisaConcluirClick();
    EXPECT_EQ(count("select count(*) from pesquisa where resposta='S' and dataconclusao is not null and "
                    "id_venda=" +
                    venda),
              1);

    grade->setCurrentIndex(grade->model()->index(1, 1));
    DigitarNaGrade(grade, "n");
    EXPECT_EQ(janela.EdResposta->text(), "") << "taken only as the box closes";
    TeclaNaGrade(grade, Qt::Key_Tab);
    EXPECT_EQ(janela.EdResposta->text(), "N");
    grade->setCurrentIndex(grade->model()->index(1, 1));
    TeclaNaGrade(grade, Qt::Key_F2);
    TeclaNaGrade(grade, Qt::Key_Escape);
    EXPECT_EQ(janela.EdResposta->text(), "") << "Esc gives the stored answer back";
    EXPECT_EQ(janela.Perguntas.state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from pesquisa where resposta='N'"), 0);

    // A concluded document's questions take no key.
    db->exec("update pesquisa set dataconclusao='2026-12-15' where id_venda=" + venda);
    janela.FormShow();
    ASSERT_TRUE(janela.Pesquisa.locate({"id_venda"}, {venda}));
    janela.ScrollPesquisa();
    ASSERT_FALSE(janela.Pesquisa.fieldByName("dataconclusao").asString().isEmpty());
    grade->setCurrentIndex(grade->model()->index(1, 1));
    DigitarNaGrade(grade, "n");
    EXPECT_EQ(EditorAberto(grade), nullptr);
    EXPECT_TRUE(janela.EdResposta->isReadOnly());
    EXPECT_TRUE(janela.EdResposta->styleSheet().contains("#E0E0E0")) << "shown on light grey";
    EXPECT_TRUE(janela.DbObs->styleSheet().contains("#E0E0E0"));

    // The concluded document's row is painted green, the open one keeps its row colour; every
    // question of the concluded document is green, none of the open one's.
    const QColor verde(0, 128, 0);
    const auto fundo = [](QTableView* t, int linha) {
        return static_cast<CoresEditoresGrade*>(t->itemDelegate())->fundo(t->model()->index(linha, 0), false);
    };
    const int concluida = janela.Pesquisa.recNo() - 1;
    EXPECT_EQ(fundo(janela.DbgPesquisa, concluida), verde);
    EXPECT_NE(fundo(janela.DbgPesquisa, 1 - concluida), verde);
    for (int linha : {0, 1})
        EXPECT_EQ(fundo(grade, linha), verde) << linha;
    janela.Pesquisa.setRecNo(2 - concluida);
    janela.ScrollPesquisa();
    for (int linha : {0, 1})
        EXPECT_NE(fundo(grade, linha), verde) << linha;
    EXPECT_TRUE(janela.EdResposta->styleSheet().isEmpty()) << "an open one's boxes are white again";

    // The charts are not there yet, and the button says so.
    janela.BtGrafico->click();
    EXPECT_TRUE(mensagens->saw("ANA em desenvolvimento !!!"));
}

// A document's questionnaire is concluded when every one of its questions is answered: after
// the first answer the form opened again still takes the others, each in its turn, and only
// the last one closes the document.
TEST_F(EntregasTest, QuestionnaireStaysOpenUntilItsLastQuestion)
{
    db->exec("insert into pesquisaper (recno,nomepesquisa,tipo) values (1,'ATENDIMENTO','nota')");
    db->exec("insert into pesquisaperdet (id_pergunta,pergunta) values (1,'Como foi a entrega?'),"
             "(1,'Como foi a montagem?'),(1,'Indicaria a loja?')");
    GeracaoPesquisa g;
    g.empresa = "LOJA";
    g.modelo = "ATENDIMENTO";
    g.inicio = "01/12/2026";
    g.fim = "02/12/2026";
    g.venda = true;
    g.idCriador = "1";
    g.hoje = "15/12/2026";
    ASSERT_GT(GerarPesquisa(QvDbGlobal().Rede, g).linhas, 0);
    const QString venda = value("select min(id_venda) from pesquisa");
    TFrmQvPesquisa janela;
    for (int pergunta = 1; pergunta <= 4; ++pergunta) {
        // Opened again, on the document, at the question not answered yet.
        janela.FormShow();
        ASSERT_TRUE(janela.Pesquisa.locate({"id_venda"}, {venda}));
        janela.ScrollPesquisa();
        const bool aberta = pergunta <= 3;
        EXPECT_EQ(janela.BtPesquisaConcluir->isEnabled(), aberta) << pergunta;
        EXPECT_EQ(janela.EdResposta->isReadOnly(), !aberta) << pergunta;
        if (!aberta)
            break;
        janela.Perguntas.setRecNo(pergunta);
        janela.ScrolPergunta();
        janela.EdResposta->setText(QString::number(pergunta + 5));
        janela.BtPesquisaConcluirClick();
        EXPECT_EQ(
            count("select count(*) from pesquisa where dataconclusao is not null and id_venda=" + venda),
            pergunta);
    }
}

// "Pesquisa de satisfação" of the delivery window opens the questionnaires registered under
// their class name.
TEST_F(EntregasTest, QuestionnaireButtonOpensTheQuestionnaires)
{
    RegistrarJanelasEntregas();
    int abertas = 0;
    dialogos.whenOpened<TFrmQvPesquisa>([&](TFrmQvPesquisa& p) {
        ++abertas;
        p.reject();
    });
    TEstoqueEntrega janela;
    janela.BtPesquisaSatisfacao->click();
    EXPECT_EQ(abertas, 1);
    RegistrarJanela("TFrmQvPesquisa", {});
    RegistrarAbridorDocumento("TEstoqueEntrega", {});
}

} // namespace

// F3 in an empty assembly grid adds its row: the sold item is chosen first, then the fitter,
// and both land in the new row; closing the item search adds nothing.
TEST_F(EntregasTest, F3OnAnEmptyAssemblyGridAddsTheRowWithItsFitter)
{
    db->exec("delete from etmanutencao");
    db->exec("delete from etmontagem where id_entrega=2");
    EstadoVariaveis().ListaDireitos << "movmontagemincluir"
                                    << "moventregaalterar";
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000002/a0");
    ASSERT_EQ(janela.EtEntrega.recordCount(), 1);
    ASSERT_TRUE(janela.EtMontagem.isEmpty());
    janela.EntrarGrade(1);

    QStringList titulos;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        titulos << f.windowTitle();
        f.close();
    });
    QTest::keyClick(janela.DbgMontagem, Qt::Key_F3);
    EXPECT_EQ(titulos, QStringList({"Itens da venda"}));
    EXPECT_NE(janela.EtMontagem.state(), Dataset::State::Insert);

    titulos.clear();
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        titulos << f.windowTitle();
        if (f.Query.locate({"recno"}, {"22"}))
            f.DbgF3DblClick();
    });
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        titulos << f.windowTitle();
        if (f.Query.locate({"apelido"}, {"JOAO"}))
            f.DbgF3DblClick();
    });
    QTest::keyClick(janela.DbgMontagem, Qt::Key_F3);
    EXPECT_EQ(titulos, QStringList({"Itens da venda", "Tabela de funcionários"}));
    ASSERT_EQ(janela.EtMontagem.state(), Dataset::State::Insert);
    EXPECT_EQ(janela.EtMontagem.fieldByName("id_vendadet").asString(), "22");
    EXPECT_EQ(janela.EtMontagem.fieldByName("id_montador").asString(), "3");
    EXPECT_EQ(janela.EtMontagem.fieldByName("montador").asString(), "JOAO");
}

// The filter panel: the date captions open the date picker for the box beside them; with
// "mostrar sintaxe do comando Sql" ticked the list's statement is shown before it runs.
TEST_F(EntregasTest, FilterPanelCalendarsAndStatement)
{
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000002/a0");
    const struct
    {
        const char* rotulo;
        QLineEdit* campo;
    } casos[] = {
        {"LbPrazoInicio", janela.FtPrazoInicio},       {"LbEntregaInicio", janela.FtEntregaInicio},
        {"LbEntregaFim", janela.FtEntregaFim},         {"LbMontagemInicio", janela.FtMontagemInicio},
        {"LbMontagemFim", janela.FtMontagemFim},       {"LbAssistenciaInicio", janela.FtAssistenciaInicio},
        {"LbAssistenciaFim", janela.FtAssistenciaFim},
    };
    for (const auto& c : casos) {
        auto* rotulo = janela.PnFiltro->findChild<QPushButton*>(c.rotulo);
        ASSERT_NE(rotulo, nullptr) << c.rotulo;
        bool aberto = false;
        dialogos.whenOpened<TCalendario>([&](TCalendario& cal) {
            aberto = true;
            cal.CalendarioData->setSelectedDate(QDate(2026, 12, 10));
            cal.BtOk->click();
        });
        rotulo->click();
        EXPECT_TRUE(aberto) << c.rotulo;
        EXPECT_TRUE(c.campo->text().startsWith("10/12/2026"))
            << c.rotulo << " " << c.campo->text().toStdString();
    }
    for (QLineEdit* e :
         {janela.FtPrazoInicio, janela.FtEntregaInicio, janela.FtEntregaFim, janela.FtMontagemInicio,
          janela.FtMontagemFim, janela.FtAssistenciaInicio, janela.FtAssistenciaFim})
        e->clear();

    janela.cksql->setChecked(true);
    janela.SigaFiltroClick();
    EXPECT_TRUE(mensagens->saw("from etentrega"));
    EXPECT_EQ(janela.EtEntrega.recordCount(), 1);
}

// Enter in the grids: the next column; on the delivery grid's last column a pending change is
// saved, and with nothing pending the cell goes back to "Prazo"; on the assembly grid's last
// column the row is saved and the cell goes to "Montador [F3]".
TEST_F(EntregasTest, EnterMovesThroughTheColumnsAndSavesOnTheLast)
{
    EstadoVariaveis().ListaDireitos << "moventregaalterar";
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000002/a0");
    ASSERT_EQ(janela.EtEntrega.recordCount(), 1);
    auto campoAtual = [&](QTableView* t, Dataset& d) {
        auto* modelo = qobject_cast<DatasetModel*>(t->model());
        const int f = t->currentIndex().isValid() ? modelo->fieldIndex(t->currentIndex().column()) : -1;
        return f >= 0 ? d.field(f).name().toLower() : QString();
    };
    QTableView* entregas = janela.DbgEntrega;
    const int ultimaEntrega = entregas->model()->columnCount() - 1;
    entregas->setCurrentIndex(entregas->model()->index(0, 0));
    QTest::keyClick(entregas, Qt::Key_Return);
    EXPECT_EQ(entregas->currentIndex().column(), 1);
    entregas->setCurrentIndex(entregas->model()->index(0, ultimaEntrega));
    QTest::keyClick(entregas, Qt::Key_Return);
    EXPECT_EQ(campoAtual(entregas, janela.EtEntrega), "prazoentrega");

    janela.EtEntrega.edit();
    janela.EtEntrega.fieldByName("dataentrega").setRaw("2026-12-20");
    entregas->setCurrentIndex(entregas->model()->index(0, ultimaEntrega));
    QTest::keyClick(entregas, Qt::Key_Return);
    EXPECT_EQ(janela.EtEntrega.state(), Dataset::State::Browse);
    EXPECT_EQ(db->value("select dataentrega from etentrega where recno=2"), "2026-12-20");

    janela.EntrarGrade(1);
    QTableView* montagem = janela.DbgMontagem;
    ASSERT_GT(janela.EtMontagem.recordCount(), 0);
    montagem->setCurrentIndex(montagem->model()->index(0, montagem->model()->columnCount() - 1));
    const QString recno = janela.EtMontagem.fieldByName("recno").asString();
    janela.EtMontagem.edit();
    janela.EtMontagem.fieldByName("permontador").setRaw("5");
    QTest::keyClick(montagem, Qt::Key_Return);
    EXPECT_EQ(janela.EtMontagem.state(), Dataset::State::Browse);
    EXPECT_EQ(db->value("select permontador from etmontagem where recno=" + recno).toDouble(), 5.0);
    EXPECT_EQ(campoAtual(montagem, janela.EtMontagem), "montador");
}

// A stored row of each grid takes a typed value only under that grid's right to alter: without
// it the row stays as stored; with it the row goes into edit with the value. A row being included
// takes its values without the right to alter.
TEST_F(EntregasTest, TypingIntoAStoredRowAsksTheGridsRightToAlter)
{
    db->exec("insert into etfabrica (id_montagem,registrodatahora,prazosolucao) values "
             "(2,'2026-12-05 08:00','2026-12-09 00:00')");
    struct Caso
    {
        const char* nome;
        int grade;
        const char* direito;
        const char* coluna;
        const char* digitado;
    };
    const Caso casos[] = {
        {"deliveries", 0, "moventregaalterar", "dataentrega", "15/12/2026"},
        {"assembly", 1, "moventregaalterar", "permontador", "5"},
        // The assembly's own right, which the rights list offers, alters its rows too.
        {"assembly", 1, "movmontagemalterar", "permontador", "5"},
        {"assistance", 2, "movassistenciaalterar", "prazosolucao", "15/12/2026 10:00"},
        {"factory", 3, "movfabricaalterar", "conclusao", "15/12/2026"},
    };
    // The value the grid hands its model as the typed cell closes.
    const auto digitar = [](QTableView* grade, const QString& coluna, const QString& texto) {
        auto* modelo = dynamic_cast<ModeloGradeEditavel*>(grade->model());
        const int c = modelo ? modelo->columnOfField(coluna) : -1;
        if (c < 0)
            return false;
        const int linha = grade->currentIndex().isValid() ? grade->currentIndex().row() : 0;
        return modelo->setData(modelo->index(linha, c), texto, Qt::EditRole);
    };
    for (const Caso& c : casos)
        for (const bool pode : {false, true}) {
            EstadoVariaveis().ListaDireitos.clear();
            if (pode)
                EstadoVariaveis().ListaDireitos << c.direito;
            TEstoqueEntrega janela;
            janela.Preparar("LOJA", "VN-00000002/a0");
            QTableView* grades[] = {janela.DbgEntrega, janela.DbgMontagem, janela.DbgManutencao,
                                    janela.DbgFabrica};
            Dataset* dados[] = {&janela.EtEntrega, &janela.EtMontagem, &janela.EtManutencao, &janela.EtFabrica};
            ASSERT_FALSE(dados[c.grade]->isEmpty()) << c.nome;
            janela.EntrarGrade(c.grade);
            EXPECT_EQ(digitar(grades[c.grade], c.coluna, c.digitado), pode) << c.nome << " right " << pode;
            EXPECT_EQ(dados[c.grade]->state(), pode ? Dataset::State::Edit : Dataset::State::Browse)
                << c.nome << " right " << pode;
            janela.BtCancelarClick();
        }

    // A delivery being included is typed into by whoever may include it.
    EstadoVariaveis().ListaDireitos = QStringList{"moventregaincluir"};
    db->exec("delete from etmanutencao");
    db->exec("delete from etfabrica");
    db->exec("delete from etmontagem where id_entrega=2");
    db->exec("delete from etentrega where recno=2");
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000002/a0");
    janela.EntrarGrade(0);
    janela.BtIncluirClick();
    ASSERT_EQ(janela.EtEntrega.state(), Dataset::State::Insert);
    EXPECT_TRUE(digitar(janela.DbgEntrega, "prazoentrega", "20/12/2026"));
    EXPECT_EQ(janela.EtEntrega.fieldByName("prazoentrega").asDate(), QDate(2026, 12, 20));
    janela.BtCancelarClick();
}

// The assembly note of a delivery without "Prev Montagem" is refused, and the user is left on
// that column of the delivery to type the date.
TEST_F(EntregasTest, AssemblyNoteWithoutItsDateLeavesTheUserOnTheDate)
{
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000001/a0");
    ASSERT_EQ(janela.EtEntrega.recordCount(), 1);
    janela.DbgEntrega->setCurrentIndex(janela.DbgEntrega->model()->index(0, 0));
    janela.BtImprimirClick();
    janela.CbTipoListagem->setCurrentText("Formulário de montagem");
    EXPECT_THROW(janela.SigaImprimirClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA, necessário definir a data da montagem !!!"));
    EXPECT_FALSE(RelatorioAtual());
    const QModelIndex atual = janela.DbgEntrega->currentIndex();
    ASSERT_TRUE(atual.isValid());
    EXPECT_EQ(janela.DbgEntrega->model()->headerData(atual.column(), Qt::Horizontal).toString(),
              "Prev Montagem");
    EXPECT_TRUE(janela.SigaImprimir->isEnabled());
}

// The assistance listing wraps a long customer name in its column instead of cutting it, and
// its total line begins 100 to the right of the first column.
TEST_F(EntregasTest, AssistanceListingWrapsALongNameAndIndentsItsTotal)
{
    const QString longo = "JOSE CARLOS DE ALBUQUERQUE MARANHAO FILHO";
    db->exec("update venda set cliente='" + longo + "' where numero='VN-00000001/a0'");
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000001/a0");
    ASSERT_EQ(janela.EtEntrega.recordCount(), 1);
    janela.BtImprimirClick();
    janela.CbTipoListagem->setCurrentText("Assistência");
    janela.SigaImprimirClick();
    ASSERT_TRUE(RelatorioAtual());
    bool achado = false;
    std::optional<double> primeiraColuna, total;
    for (const auto& pagina : RelatorioAtual()->pages)
        for (const auto& item : pagina.items) {
            if (item.text == longo) {
                achado = true;
                EXPECT_TRUE(item.flags & Qt::TextWordWrap);
                EXPECT_GT(item.rect.height(), 16);
            }
            if (item.text == "Número" && !primeiraColuna)
                primeiraColuna = item.rect.left();
            if (item.text == "Qtde Total = 1")
                total = item.rect.left();
        }
    EXPECT_TRUE(achado);
    ASSERT_TRUE(primeiraColuna && total);
    EXPECT_NEAR(*total - *primeiraColuna, 100, 0.5);
}

// "Imprimir" shows the print panel in the middle of the window with the first layout chosen.
TEST_F(EntregasTest, PrintPanelOpensCentredOnTheFirstLayout)
{
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000002/a0");
    janela.resize(900, 700);
    janela.CbTipoListagem->setCurrentText("Assistência");
    janela.BtImprimirClick();
    QWidget* painel = janela.findChild<QWidget*>("PnImprimir");
    ASSERT_TRUE(painel);
    EXPECT_TRUE(painel->isVisibleTo(&janela));
    EXPECT_EQ(janela.CbTipoListagem->currentText(), "Formulário de montagem");
    EXPECT_NEAR(painel->geometry().center().x(), 450, 1);
    EXPECT_NEAR(painel->geometry().center().y(), 350, 1);
}

// Each grid's observation memo shows its current row's and writes into it: typed under the grid's
// right to alter, the row goes into edit and the save stores the text; without the right the memo
// is read-only. A new delivery starts with an empty memo and stores none of the row shown before.
TEST_F(EntregasTest, ObservationMemosFollowTheirRowsAndSaveWhatIsTyped)
{
    db->exec("update etentrega set observacao='OBS E' where recno=2");
    db->exec("update etmontagem set observacao='OBS M' where recno=2");
    db->exec("update etmanutencao set observacao='OBS A' where id_montagem=2");
    db->exec("insert into etfabrica (id_montagem,registrodatahora,prazosolucao,observacao) values "
             "(2,'2026-12-05 08:00','2026-12-09 00:00','OBS F')");
    struct Caso
    {
        const char* nome;
        int grade;
        const char* direito;
        const char* tabela;
        const char* guardada;
    };
    const Caso casos[] = {
        {"deliveries", 0, "moventregaalterar", "etentrega", "OBS E"},
        {"assembly", 1, "moventregaalterar", "etmontagem", "OBS M"},
        {"assistance", 2, "movassistenciaalterar", "etmanutencao", "OBS A"},
        {"factory", 3, "movfabricaalterar", "etfabrica", "OBS F"},
    };
    for (const Caso& c : casos)
        for (const bool pode : {false, true}) {
            EstadoVariaveis().ListaDireitos.clear();
            if (pode)
                EstadoVariaveis().ListaDireitos << c.direito;
            TEstoqueEntrega janela;
            janela.Preparar("LOJA", "VN-00000002/a0");
            QPlainTextEdit* memos[] = {janela.DbObsEntrega, janela.DbObsMontagem, janela.DbObsManutencao,
                                       janela.DbObsFabrica};
            Dataset* dados[] = {&janela.EtEntrega, &janela.EtMontagem, &janela.EtManutencao,
                                &janela.EtFabrica};
            QPlainTextEdit* memo = memos[c.grade];
            ASSERT_NE(memo, nullptr) << c.nome;
            EXPECT_EQ(memo->toPlainText(), c.guardada) << c.nome;
            EXPECT_EQ(memo->isReadOnly(), !pode) << c.nome << " right " << pode;
            janela.EntrarGrade(c.grade);
            memo->moveCursor(QTextCursor::End);
            QTest::keyClicks(memo, " mais");
            EXPECT_EQ(dados[c.grade]->state(), pode ? Dataset::State::Edit : Dataset::State::Browse)
                << c.nome << " right " << pode;
            janela.BtGravarClick();
            const QString guardada = db->value(QString("select observacao from ") + c.tabela +
                                               " where observacao like 'OBS %' limit 1");
            EXPECT_EQ(guardada, pode ? QString(c.guardada) + " mais" : QString(c.guardada))
                << c.nome << " right " << pode;
            db->exec(QString("update ") + c.tabela + " set observacao=" + ColocarAspas(c.guardada) +
                     " where observacao like 'OBS %'");
        }

    EstadoVariaveis().ListaDireitos = QStringList{"moventregaincluir"};
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "");
    janela.FtNumero->setText("VN-00000002/a0");
    janela.SigaFiltroClick();
    ASSERT_EQ(janela.DbObsEntrega->toPlainText(), "OBS E");
    janela.EntrarGrade(0);
    janela.BtIncluirClick();
    EXPECT_TRUE(janela.DbObsEntrega->toPlainText().isEmpty());
    janela.EtEntrega.fieldByName("numero").setRaw("VN-00000001/a0");
    janela.EtEntrega.fieldByName("prazoentrega").setAsString("20/12/2026");
    janela.BtGravarClick();
    EXPECT_EQ(count("select count(*) from etentrega where observacao='OBS E'"), 1);
    EXPECT_EQ(
        count("select count(*) from etentrega where numero='VN-00000001/a0' and prazoentrega='2026-12-20'"
              " and coalesce(observacao,'')=''"),
        1);
}

// The grids' cells are typed in boxes of their own: "Tipo ocorrência" drops down its four
// occurrence types; the columns not typed are silver, the others white; dates show as
// "dd/mm/yyyy", the commission and the item's amounts with two decimals.
TEST_F(EntregasTest, GridsTypeInTheirBoxesAndShowTheirFormats)
{
    EstadoVariaveis().ListaDireitos << "movassistenciaalterar";
    db->exec("update vendadet set precovenda=1234.5,total=4938 where recno=22");
    db->exec("update etmontagem set permontador=5 where recno=2");
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000002/a0");
    ASSERT_FALSE(janela.EtManutencao.isEmpty());
    janela.EntrarGrade(2);
    QTableView* grade = janela.DbgManutencao;
    auto* modelo = dynamic_cast<ModeloGradeEditavel*>(grade->model());
    ASSERT_NE(modelo, nullptr);
    const int tipo = modelo->columnOfField("tipo");
    ASSERT_GE(tipo, 0);
    auto* cores = dynamic_cast<CoresEditoresGrade*>(grade->itemDelegate());
    ASSERT_NE(cores, nullptr);
    EXPECT_EQ(cores->fundo(modelo->index(0, modelo->columnOfField("usuario")), false), QColor(192, 192, 192));
    EXPECT_EQ(cores->fundo(modelo->index(0, tipo), false), QColor(Qt::white));
    grade->setCurrentIndex(modelo->index(0, tipo));
    QTest::keyClick(grade, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(EditorAberto(grade));
    ASSERT_NE(combo, nullptr);
    QStringList itens;
    for (int i = 0; i < combo->count(); ++i)
        itens << combo->itemText(i);
    EXPECT_EQ(itens, (QStringList{"Entrega", "Montagem", "Fábrica", "Mal uso"}));
    QTest::keyClick(combo, Qt::Key_Escape);

    auto texto = [](QTableView* t, const char* campo) {
        auto* m = dynamic_cast<ModeloGradeEditavel*>(t->model());
        return m->data(m->index(0, m->columnOfField(campo))).toString();
    };
    EXPECT_EQ(texto(janela.DbgEntrega, "prazoentrega"), "10/12/2026");
    ASSERT_EQ(janela.EtMontagem.fieldByName("recno").asString(), "2");
    EXPECT_EQ(texto(janela.DbgMontagem, "precovenda"), "1.234,50");
    EXPECT_EQ(texto(janela.DbgMontagem, "total"), "4.938,00");
    EXPECT_EQ(texto(janela.DbgMontagem, "permontador"), "5,00");
}

// A save refused for a column left empty selects that column in its grid's row.
TEST_F(EntregasTest, RefusedSaveSelectsTheColumnToFill)
{
    EstadoVariaveis().ListaDireitos << "moventregaincluir"
                                    << "movassistenciaincluir";
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000002/a0");
    auto coluna = [](QTableView* t) {
        auto* m = dynamic_cast<ModeloGradeEditavel*>(t->model());
        const int f = t->currentIndex().isValid() ? m->fieldIndex(t->currentIndex().column()) : -1;
        return f >= 0 ? m->dataset().field(f).name().toLower() : QString();
    };
    auto linha = [](QTableView* t) { return dynamic_cast<ModeloGradeEditavel*>(t->model())->currentRow(); };
    janela.EntrarGrade(2);
    janela.BtIncluirClick();
    ASSERT_GE(linha(janela.DbgManutencao), 0);
    janela.DbgManutencao->setCurrentIndex(
        janela.DbgManutencao->model()->index(linha(janela.DbgManutencao), 0));
    EXPECT_THROW(janela.BtGravarClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA, obrigatório colocar o prazo de solução !!!"));
    EXPECT_EQ(coluna(janela.DbgManutencao), "prazosolucao");
    janela.EtManutencao.fieldByName("prazosolucao").setAsString("20/12/2026 10:00");
    EXPECT_THROW(janela.BtGravarClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA, obrigatório colocar o tipo de ocorrência !!!"));
    EXPECT_EQ(coluna(janela.DbgManutencao), "tipo");
    janela.BtCancelarClick();

    janela.EntrarGrade(0);
    janela.BtIncluirClick();
    ASSERT_GE(linha(janela.DbgEntrega), 0);
    janela.DbgEntrega->setCurrentIndex(janela.DbgEntrega->model()->index(linha(janela.DbgEntrega), 0));
    EXPECT_THROW(janela.BtGravarClick(), SilentAbort);
    EXPECT_EQ(coluna(janela.DbgEntrega), "prazoentrega");
    janela.BtCancelarClick();
}

// A delivery with an observation is painted red on white in every cell, the focused and the
// read-only ones included; the others keep the grid's silver, yellow and white on black.
TEST_F(EntregasTest, DeliveryWithObservationIsRedOnWhite)
{
    db->exec("update etentrega set observacao='LIGAR ANTES' where recno=2");
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "");
    ASSERT_EQ(janela.EtEntrega.recordCount(), 3);
    auto* cores = dynamic_cast<CoresEntregas*>(janela.DbgEntrega->itemDelegate());
    ASSERT_NE(cores, nullptr);
    auto* modelo = dynamic_cast<ModeloGradeEditavel*>(janela.DbgEntrega->model());
    const int empresa = modelo->columnOfField("empresa"), prazo = modelo->columnOfField("prazoentrega");
    for (int linha = 0; linha < 3; ++linha) {
        janela.EtEntrega.setRecNo(linha + 1);
        const bool marcada = janela.EtEntrega.fieldByName("recno").asString() == "2";
        for (const int coluna : {empresa, prazo})
            for (const bool focada : {false, true}) {
                const QModelIndex i = modelo->index(linha, coluna);
                const QColor fundo = marcada             ? QColor(Qt::white)
                                     : focada            ? QColor(Qt::yellow)
                                     : coluna == empresa ? QColor(192, 192, 192)
                                                         : QColor(Qt::white);
                EXPECT_EQ(cores->corFundo(i, focada), fundo) << linha << " " << coluna << " " << focada;
                EXPECT_EQ(cores->corTexto(i), marcada ? QColor(Qt::red) : QColor(Qt::black)) << linha;
            }
    }
}

// The grids' title rows: the deliveries in the program's solid colour, the assembly green, the
// assistance red and the factory dark purple.
TEST_F(EntregasTest, GridTitlesTakeTheirColours)
{
    TEstoqueEntrega janela;
    janela.Preparar("LOJA", "VN-00000002/a0");
    janela.resize(1000, 800);
    janela.show();
    QApplication::processEvents();
    const struct
    {
        QTableView* grade;
        QColor cor;
    } casos[] = {{janela.DbgEntrega, EstadoVariaveis().CorSolida},
                 {janela.DbgMontagem, QColor(0, 128, 0)},
                 {janela.DbgManutencao, QColor(255, 0, 0)},
                 {janela.DbgFabrica, QColor(64, 0, 64)}};
    for (const auto& c : casos) {
        const QImage titulo = c.grade->horizontalHeader()->grab().toImage();
        ASSERT_FALSE(titulo.isNull()) << c.grade->objectName().toStdString();
        // Within the first column's title, most of it ground around its letters.
        QHeaderView* cabecalho = c.grade->horizontalHeader();
        const int x0 = cabecalho->sectionViewportPosition(0), largura = cabecalho->sectionSize(0);
        ASSERT_GT(largura, 0);
        int iguais = 0;
        for (int y = 0; y < titulo.height(); ++y)
            for (int x = x0; x < x0 + largura && x < titulo.width(); ++x)
                iguais += QColor(titulo.pixel(x, y)) == c.cor;
        EXPECT_GT(iguais * 2, largura * titulo.height()) << c.grade->objectName().toStdString();
    }
    janela.hide();
}
