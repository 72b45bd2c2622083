#include "tables/descricao_tabela.h"
#include "tables/grade_tabela.h"
#include "tables/impressao_tabela.h"
#include "tables/tabelas_admin.h"

#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/session/variaveis_estado.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "printing/imprimir_fast.h"
#include "printing/listagem_tabela.h"
#include "printing/pre_imprime_novo.h"
#include "registries/abrir_cadastro.h"
#include "schema/table_registry.h"
#include "shell/startup/variaveis.h"
#include "support/zefra_test.h"
#include "tables/janelas_tabelas.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

namespace {

QString TextoPdf(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of the listing an open preview shows, written to a PDF and read back; the preview is
// closed. Empty when no preview is open.
QString TextoDoPreview()
{
    QString texto;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<TPreImprimeNovo*>(w)) {
            QTemporaryDir pasta;
            const QString pdf = pasta.filePath("listagem.pdf");
            EXPECT_TRUE(report::WritePdf(*RelatorioAtual(), pdf));
            texto = TextoPdf(pdf);
            preview->close();
            preview->deleteLater();
        }
    return texto;
}

class TelaTabelasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"cidade", "cliente", "fornec", "amigos", "clipot", "numerolivre", "pais"});
        NomeUsuario = "ANA";
        VariaveisGlobais().ListaDireitos = {"paisincluir"};
        LimparJanelasRegistradas();
        RegistrarJanelasTabelas();
        impressora = ImpressoraTabelaInstalada();
    }
    void TearDown() override
    {
        // The printing subsystem's hooks that a case installed go back as they were.
        ImpressoraTabelaInstalada() = impressora;
        LimparJanelasRegistradas();
        ZefraTest::TearDown();
    }
    ServicoImpressoraTabela impressora;
};

TEST_F(TelaTabelasTest, OpenerAbreCidadesModalFiltraEListaEmPdf)
{
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Campinas','3509502'),('Santos','3548500'),"
             "('Santo André','3547809')");
    QString listagem;
    bool vista = false;
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
        vista = true;
        EXPECT_EQ(tela.windowTitle(), " Tabela de cidades - 3 Registro(s)");
        EXPECT_TRUE(tela.BtIncluir->isEnabled());
        EXPECT_TRUE(tela.BtFiltro->isEnabled());
        EXPECT_FALSE(tela.BtImprimir->isEnabled());
        // The grid shows the set-up columns: recno hidden, captions from the settings.
        auto* modelo = tela.Grid1->model();
        QStringList titulos;
        for (int i = 0; i < modelo->columnCount(); ++i)
            titulos << modelo->headerData(i, Qt::Horizontal).toString();
        EXPECT_FALSE(titulos.contains("recno")) << titulos.join(",").toStdString();
        EXPECT_TRUE(titulos.contains("Nome da cidade")) << titulos.join(",").toStdString();

        tela.BtFiltro->click();
        ASSERT_EQ(tela.CamposFiltro.size(), 2);
        tela.CamposFiltro[1]->setText("Sant");
        tela.SigaFiltrar->click();
        EXPECT_EQ(tela.windowTitle(), "Cidades - 2 Registro(s)");

        // The listing of the filtered rows, read back from its PDF.
        report::Report r = MontarListagemTabela(tela.Tabela.TabGen, *tela.Tabela.Descricao());
        const report::PreparedReport p = report::Prepare(r);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath("cidades.pdf");
        ASSERT_TRUE(report::WritePdf(p, pdf));
        listagem = TextoPdf(pdf);

        tela.FtCancelar->click();
        EXPECT_EQ(tela.windowTitle(), " Tabela de cidades - 3 Registro(s)");
        tela.close();
    });
    AbrirCadastroTabela("cidade", "M", {}, nullptr);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(listagem.contains("Tabela de cidades")) << listagem.toStdString();
    EXPECT_TRUE(listagem.contains("Santo André")) << listagem.toStdString();
    EXPECT_TRUE(listagem.contains("Santos"));
    EXPECT_FALSE(listagem.contains("Campinas"));
    EXPECT_TRUE(listagem.contains("Nome da cidade"));
}

TEST_F(TelaTabelasTest, PreviewListaPeloServicoDaImpressaoOuDizQueFalta)
{
    tabelasVazias({"civil"});
    db->exec("insert into civil (descricao) values ('Viúvo'),('Casado')");
    const ServicoListagemTabela anterior = ListagemTabelaInstalada();
    QString listagem;
    int avisos = 0;
    // Without the printing subsystem the button names what is missing; with it, the preview
    // shows the table's listing.
    for (const bool instalado : {false, true}) {
        ListagemTabelaInstalada() = nullptr;
        if (instalado)
            RegistrarListagensTabelas();
        dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
            ASSERT_TRUE(tela.BtImprimir->isEnabled());
            const int antes = mensagens->count();
            tela.BtImprimir->click();
            avisos += mensagens->count() - antes;
            if (const QString texto = TextoDoPreview(); !texto.isEmpty())
                listagem = texto;
            tela.close();
        });
        AbrirCadastroTabela("civil", "M", {}, nullptr);
        if (!instalado) {
            EXPECT_EQ(avisos, 1);
            EXPECT_TRUE(mensagens->shown.back().text.contains("[Listagem de tabelas] não está disponível"))
                << mensagens->shown.back().text.toStdString();
            EXPECT_TRUE(listagem.isEmpty());
        }
    }
    ListagemTabelaInstalada() = anterior;
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(listagem.contains("Tabela de Estado Civil")) << listagem.toStdString();
    EXPECT_TRUE(listagem.contains("Descrição"));
    EXPECT_TRUE(listagem.contains("Viúvo"));
    EXPECT_TRUE(listagem.contains("Casado"));
}

TEST_F(TelaTabelasTest, PreviewDosEstadosDuasPorLinhaPelaTabelaDeTrabalho)
{
    tabelasVazias({"estado"});
    db->exec("insert into estado (codigo,descricao,icmscompra,icmsvenda) values ('SP','São Paulo',18,12),"
             "('RJ','Rio de Janeiro',20,7),('MG','Minas Gerais',18,12)");
    VariaveisGlobais().ListaDireitos = {"estadoimprimir"};
    const ServicoListagemTabela anterior = ListagemTabelaInstalada();
    RegistrarListagensTabelas();
    QString listagem;
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
        // The general tables offer no listing kinds: Preview prints at once, without the panel.
        EXPECT_EQ(tela.CbTipoListagem->count(), 0);
        tela.BtImprimir->click();
        EXPECT_FALSE(tela.PnImprimir->isVisible());
        listagem = TextoDoPreview();
        tela.close();
    });
    AbrirCadastroTabela("estado", "M", {}, nullptr);
    ListagemTabelaInstalada() = anterior;
    EXPECT_TRUE(listagem.contains("Imposto")) << listagem.toStdString();
    // Two states on each printed line, in the grid's order (by code).
    const QStringList linhas = listagem.split('\n');
    const auto linha = [&](const QString& texto) {
        for (const QString& l : linhas)
            if (l.contains(texto))
                return l.simplified();
        return QString();
    };
    EXPECT_EQ(linha("MG - Minas Gerais"),
              "MG - Minas Gerais Icm Cp 18,00 Icm Vn 12,00 RJ - Rio de Janeiro Icm Cp "
              "20,00 Icm Vn 7,00")
        << listagem.toStdString();
    EXPECT_TRUE(linha("SP - São Paulo").startsWith("SP - São Paulo Icm Cp 18,00 Icm Vn 12,00"))
        << listagem.toStdString();
}

TEST_F(TelaTabelasTest, PainelDeImpressaoOfereceOsTiposDoEditor)
{
    tabelasVazias({"transpor"});
    DescricaoTabela d = *DescricaoDoEditor("EditarTransportadora");
    d.tiposListagem = {"Listagem Sintética", "Listagem Analítico"};
    const ServicoListagemTabela anterior = ListagemTabelaInstalada();
    // The printing subsystem's printer choice; the listing request is only recorded here.
    RegistrarListagensTabelas();
    QStringList pedidos;
    ListagemTabelaInstalada() = [&](const PedidoListagemTabela& p) { pedidos << p.tipo; };
    auto* tela = new TTabelasAdmin;
    tela->Editar(d, "1");
    // The panel lists the kinds in alphabetical order, the first chosen; nothing prints yet.
    tela->BtImprimir->setEnabled(true);
    tela->ImprimirClick();
    EXPECT_TRUE(tela->PnImprimir->isVisible());
    ASSERT_EQ(tela->CbTipoListagem->count(), 2);
    EXPECT_EQ(tela->CbTipoListagem->currentItem()->text(), "Listagem Analítico");
    EXPECT_TRUE(pedidos.isEmpty());
    tela->CbTipoListagem->setCurrentRow(1);
    tela->BtPreview->click();
    EXPECT_EQ(pedidos, QStringList{"Listagem Sintética"});
    // The printer button asks through the dialog service; Esc leaves the panel.
    dialogos.giveUpInput();
    tela->BtDefinirImpressora->click();
    ASSERT_FALSE(dialogos.inputRequests.empty());
    EXPECT_EQ(dialogos.inputRequests.back().title, "Escolher Impressora");
    tela->BtSaidaImprimir->click();
    EXPECT_FALSE(tela->PnImprimir->isVisible());
    delete tela;
    ListagemTabelaInstalada() = anterior;
}

TEST_F(TelaTabelasTest, TituloClicadoOrdenaMantemALinhaEPerguntaDuranteInclusao)
{
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Campinas','3'),('Santos','1'),('Bauru','2')");
    auto primeiras = [](TTabelasAdmin& tela, int coluna) {
        QStringList v;
        for (int i = 0; i < tela.Grid1->model()->rowCount(); ++i)
            v << tela.Grid1->model()->index(i, coluna).data().toString();
        return v.join(",");
    };
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
        auto* modelo = tela.Grid1->model();
        int codigo = -1, nome = -1;
        for (int i = 0; i < modelo->columnCount(); ++i) {
            const QString t = modelo->headerData(i, Qt::Horizontal).toString();
            if (t == "Código Nacional")
                codigo = i;
            if (t == "Nome da cidade")
                nome = i;
        }
        ASSERT_GE(codigo, 0);
        ASSERT_GE(nome, 0);
        EXPECT_EQ(primeiras(tela, nome), "Bauru,Campinas,Santos");
        ASSERT_TRUE(tela.Tabela.TabGen.locate({"cidade"}, {"Campinas"}));

        // A title click re-reads in that column's order; the current row stays current, the
        // caption keeps the title and the sort column's title turns green.
        tela.Grid1->horizontalHeader()->sectionClicked(codigo);
        EXPECT_EQ(primeiras(tela, nome), "Santos,Bauru,Campinas");
        EXPECT_EQ(tela.Tabela.TabGen.fieldByName("cidade").asString(), "Campinas");
        EXPECT_TRUE(tela.Tabela.TabGen.sql().endsWith(" order by cidadecodigo"))
            << tela.Tabela.TabGen.sql().toStdString();
        EXPECT_EQ(tela.Tabela.TabGen.sql().count("order by"), 1);
        EXPECT_EQ(tela.windowTitle(), " Tabela de cidades - 3 Registro(s)");
        EXPECT_EQ(modelo->headerData(codigo, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
                  FundoTituloOrdem);
        EXPECT_FALSE(modelo->headerData(nome, Qt::Horizontal, Qt::BackgroundRole).isValid());
        // The second row is painted blue, the first keeps the grid's colour.
        EXPECT_EQ(modelo->index(1, nome).data(Qt::BackgroundRole).value<QBrush>().color(),
                  QColor(223, 239, 255));
        EXPECT_FALSE(modelo->index(0, nome).data(Qt::BackgroundRole).isValid());

        // While a row is being inserted the click asks; anything but SIM keeps row and order.
        tela.BtIncluir->click();
        const int antes = mensagens->count();
        mensagens->answer("NAO");
        tela.Grid1->horizontalHeader()->sectionClicked(nome);
        ASSERT_EQ(mensagens->count(), antes + 1);
        EXPECT_TRUE(mensagens->last().text.contains("para ordenar por este campo"))
            << mensagens->last().text.toStdString();
        EXPECT_EQ(mensagens->last().title, "Responda-me");
        EXPECT_EQ(tela.Tabela.TabGen.state(), Dataset::State::Insert);
        EXPECT_TRUE(tela.Tabela.TabGen.sql().endsWith(" order by cidadecodigo"));
        mensagens->answer("SIM");
        tela.Grid1->horizontalHeader()->sectionClicked(nome);
        EXPECT_EQ(tela.Tabela.TabGen.state(), Dataset::State::Browse);
        EXPECT_EQ(primeiras(tela, nome), "Bauru,Campinas,Santos");
        EXPECT_EQ(value("select count(*) from cidade"), "3");
        tela.close();
    });
    AbrirCadastroTabela("cidade", "M", {}, nullptr);
}

TEST_F(TelaTabelasTest, BotoesSeguemOsDireitosEIncluirGravaPelaTela)
{
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
        // Only "paisincluir": Incluir on, Alterar, Excluir and Preview off.
        EXPECT_TRUE(tela.BtIncluir->isEnabled());
        EXPECT_FALSE(tela.BtEditar->isEnabled());
        EXPECT_FALSE(tela.BtExcluir->isEnabled());
        EXPECT_FALSE(tela.BtImprimir->isEnabled());
        tela.BtIncluir->click();
        auto* modelo = tela.Grid1->model();
        int coluna = -1;
        for (int i = 0; i < modelo->columnCount(); ++i)
            if (modelo->headerData(i, Qt::Horizontal).toString() == "País")
                coluna = i;
        ASSERT_GE(coluna, 0);
        EXPECT_TRUE(modelo->setData(modelo->index(0, coluna), "uruguai"));
        tela.BtGravar->click();
        EXPECT_EQ(tela.Status->text(), "Gravado");
        tela.close();
    });
    AbrirCadastroTabela("pais", "M", {}, nullptr);
    EXPECT_EQ(value("select pais from pais"), "Uruguai");
    EXPECT_EQ(value("select id_pais from pais"), "1");
}

TEST_F(TelaTabelasTest, TabelasDoProximoLoteMostramOAviso)
{
    // Editors that come with the edition and union tables name themselves in the notice.
    for (const char* tabela : {"pethabitacao", "justipo", "petraca"}) {
        const int antes = mensagens->count();
        AbrirCadastroTabela(tabela, "M", {}, nullptr);
        ASSERT_GT(mensagens->count(), antes) << tabela;
        EXPECT_TRUE(mensagens->shown.back().text.contains("não está disponível")) << tabela;
    }
    // Every general table of the opener opens the screen.
    for (const char* tabela : {"setor",        "estado",       "cidade",
                               "bairro",       "cep",          "pais",
                               "civil",        "profissao",    "origemindicacao",
                               "indicacao",    "atividad",     "situacao",
                               "tipocli",      "tiposer",      "motivocancela",
                               "extra1",       "extra2",       "extra3",
                               "logradouro",   "departamento", "vendedorgruposalario",
                               "descconvenio", "formapag",     "grupo",
                               "unidade",      "conta",        "natureza",
                               "ipi",          "banco",        "destino"}) {
        const EditorTabela e = EditorDaTabela(tabela);
        EXPECT_TRUE(JanelaRegistrada(e.editor)) << tabela << " " << e.editor.toStdString();
    }
}

TEST_F(TelaTabelasTest, OpenerAbreDepartamentosComNomesETextoRico)
{
    tabelasVazias({"departamento", "vendedor"});
    db->exec("insert into vendedor (recno,apelido) values (3,'Bia')");
    db->exec(
        "insert into departamento (descricao,id_responsavel,missao) values ('Compras',3,'<b>Comprar</b>')");
    VariaveisGlobais().ListaDireitos = {"tabelasdepartamentoalterar"};
    bool vista = false;
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
        vista = true;
        EXPECT_EQ(tela.windowTitle(), " Tabela de Departamentos - 1 Registro(s)");
        EXPECT_TRUE(tela.BtEditar->isEnabled());
        EXPECT_FALSE(tela.BtIncluir->isEnabled());
        auto* modelo = tela.Grid1->model();
        QStringList linha;
        for (int i = 0; i < modelo->columnCount(); ++i)
            linha << modelo->headerData(i, Qt::Horizontal).toString() + "=" +
                         modelo->data(modelo->index(0, i)).toString();
        EXPECT_EQ(linha.join(','), "Descrição=Compras,Empresa [F3]=,Responsável [F3]=Bia,Substituto [F3]=");
        EXPECT_EQ(tela.DbWord1->toPlainText(), "Comprar");
        tela.close();
    });
    AbrirCadastroTabela("departamento", "M", {}, nullptr);
    EXPECT_TRUE(vista);
}

TEST_F(TelaTabelasTest, ListagemSinteticaDosRegistrosDoSindicato)
{
    // Each union record offers its synthetic listing and the letterhead page; the synthetic one
    // prints the record's own columns (and its rich text under each row), never the generic list.
    struct Caso
    {
        const char* editor;
        const char* tabela;
        const char* insercao;
        QStringList esperados;
        bool paisagem = false;
        bool analitico = false;
    };
    const Caso casos[] = {
        {"EditarSindicatoComunicacao",
         "sindicatocomunicacao",
         "(assunto,funcionario,impresso) values ('Convite assembleia','Bruna Reis','Cartaz')",
         {"Assunto", "Impresso", "Autorizado", "Convite assembleia", "Bruna Reis"}},
        {"EditarSindicatoLicitacao",
         "sindicatolicitacao",
         "(edital,orgao,empresa,enderecoobra) values ('ED-77','Prefeitura','Construtora Alfa','Rua das Obras "
         "9')",
         {"Edital", "Tipo Obra", "Valor Adit", "ED-77", "Construtora Alfa", "Rua das Obras 9"},
         true},
        {"EditarSindicatoProcesso",
         "sindicatoprocesso",
         "(numero,Autor,advogado,pauta) values ('P-901','Carlos Dias','Dra Lima','Pauta da audiencia')",
         {"Autor", "advogado", "Andamento", "Data Hora", "Carlos Dias", "Pauta da audiencia"}},
        {"EditarSindicatoDespesa",
         "sindicatodespesa",
         "(sede,nome,descricao) values ('Centro','Marta Reis','Passagem')",
         {"Nome", "Situação", "Descrição", "Marta Reis", "Passagem"}},
        {"EditarSindicatoDsst",
         "sindicatodsst",
         "(sede,local,responsavel,solicitacao) values ('Oeste','Galpao 4','Eng Sousa','Laudo pedido')",
         {"Núm", "Local da Obra", "Responsável", "Galpao 4", "Eng Sousa", "Laudo pedido"},
         false,
         true},
        {"EditarSindicatoJuridico",
         "sindicatojuridico",
         "(trabalhador,advogado,sede,observacao) values ('Joao Paz','Dr Souto','Norte','Audiencia marcada')",
         {"Número", "advogado", "Data Hora", "Joao Paz", "Dr Souto", "Audiencia marcada"}},
        {"EditarSindicatoTriagem",
         "sindicatotriagem",
         "(trabalhador,atendente,texto) values ('Rita Luz','Paula','Primeiro atendimento')",
         {"Número", "Atendente", "Data Hora", "Rita Luz", "Primeiro atendimento"}},
        {"EditarSindicatoDocumento",
         "sindicatodocumento",
         "(numero,pauta,status) values ('D-12','Reajuste anual','Aberto')",
         {"Pauta", "Prazo", "Status", "Reajuste anual", "Aberto"}},
    };
    const ServicoListagemTabela anterior = ListagemTabelaInstalada();
    RegistrarListagensTabelas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        // The union tables are made only where the edition runs: the record's own creation.
        ASSERT_TRUE(CriarTabelaRegistrada("Cria" + QString(c.editor).mid(6), nullptr));
        db->exec(QString("insert into ") + c.tabela + " " + c.insercao);
        DescricaoTabela d = *DescricaoDoEditor(c.editor);
        d.modo = ModoEditor::SemEspera;
        auto* tela = new TTabelasAdmin;
        tela->Editar(d, {});
        tela->BtImprimir->setEnabled(true);
        tela->ImprimirClick();
        EXPECT_TRUE(tela->PnImprimir->isVisible());
        QStringList tipos;
        for (int i = 0; i < tela->CbTipoListagem->count(); ++i)
            tipos << tela->CbTipoListagem->item(i)->text();
        QStringList esperados{"Listagem Sintética", "Papel Timbrado (1 folha)"};
        if (c.analitico)
            esperados.prepend("Listagem Analítico");
        EXPECT_EQ(tipos, esperados);
        ASSERT_TRUE(tela->CbTipoListagem->currentItem());
        EXPECT_EQ(tela->CbTipoListagem->currentItem()->text(), esperados.first());
        tela->CbTipoListagem->setCurrentRow(int(tipos.indexOf("Listagem Sintética")));
        RelatorioAtual() = nullptr;
        tela->BtPreview->click();
        ASSERT_TRUE(RelatorioAtual());
        const QSizeF folha = RelatorioAtual()->pageSizePixels(0);
        EXPECT_EQ(folha.width() > folha.height(), c.paisagem);
        const QString listagem = TextoDoPreview();
        for (const QString& e : c.esperados)
            EXPECT_TRUE(listagem.contains(e)) << e.toStdString() << " in " << listagem.toStdString();
        delete tela;
    }
    ListagemTabelaInstalada() = anterior;
}

} // namespace
