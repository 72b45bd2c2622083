#include "tables/ui/grade_tabela.h"
#include "tables/ui/tabelas_admin.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "schema/table_registry.h"
#include "support/widgets/digitar_grade.h"
#include "support/zefra_test.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>

#include <string_view>

namespace {

class ColunasGradeTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"dolar", "ccustos", "feriado", "titulo01", "cfblob"});
        NomeUsuario = "ANA";
        tipoUsuario = TipoUsuarioAtivo;
        TipoUsuarioAtivo = "SUPERVISOR";
        EstadoVariaveis().ListaDireitos = {"cpralterarcsecundario", "cprincluircsecundario"};
    }
    void TearDown() override
    {
        delete tela.data();
        TipoUsuarioAtivo = tipoUsuario;
        ZefraTest::TearDown();
    }
    TTabelasAdmin& abrir(const char* editor)
    {
        delete tela.data();
        tela = new TTabelasAdmin;
        tela->Editar(*DescricaoDoEditor(editor), "1");
        return *tela;
    }
    // The grid's column that shows `campo`, -1 when none does.
    int coluna(const QString& campo) const
    {
        auto* m = tela->Modelo();
        for (int i = 0; i < m->columnCount(); ++i)
            if (tela->Tabela.TabGen.field(m->fieldIndex(i)).name().compare(campo, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QString celula(const QString& campo, int role = Qt::DisplayRole) const
    {
        return tela->Modelo()->index(0, coluna(campo)).data(role).toString();
    }
    // Types into the first row's cell of `campo` and leaves it with Tab; the cell editor's mask.
    QString digitar(const QString& campo, const QString& texto)
    {
        tela->Grid1->setCurrentIndex(tela->Modelo()->index(0, coluna(campo)));
        DigitarNaGrade(tela->Grid1, texto);
        auto* edit = qobject_cast<QLineEdit*>(EditorAberto(tela->Grid1));
        const QString mascara = edit ? edit->inputMask() : QString("(no box)");
        TeclaNaGrade(tela->Grid1, Qt::Key_Tab);
        return mascara;
    }
    QPointer<TTabelasAdmin> tela;
    QString tipoUsuario;
};

// The chart of accounts and the result centres open with their third column's title painted as
// the sort column; other tables with none. The result centre's accounts, listed by account, show
// their first column's title painted.
TEST_F(ColunasGradeTest, TituloDaColunaDeOrdemAoAbrir)
{
    tabelasVazias({"ccustop", "pais", "prisec"});
    db->exec("insert into ccustop (descricao) values ('Loja')");
    db->exec("insert into prisec (principal,secundario) values ('Loja','Aluguel')");
    const std::pair<const char*, int> casos[] = {{"EditarCcustoS", 2}, {"EditarCcustoP", 2}, {"EditarPais", -1}};
    for (const auto& [editor, pintada] : casos) {
        SCOPED_TRACE(editor);
        DescricaoTabela d = *DescricaoDoEditor(editor);
        d.modo = ModoEditor::SemEspera;
        delete tela.data();
        tela = new TTabelasAdmin;
        tela->Editar(d, {});
        auto* m = tela->Modelo();
        ASSERT_GT(m->columnCount(), 2);
        for (int i = 0; i < m->columnCount(); ++i)
            EXPECT_EQ(m->headerData(i, Qt::Horizontal, Qt::BackgroundRole).isValid(), i == pintada) << i;
        if (std::string_view(editor) != "EditarCcustoP")
            continue;
        const QAbstractItemModel* contas = tela->DbgQuery->model();
        ASSERT_TRUE(contas && contas->columnCount() > 1 && contas->rowCount() == 1);
        EXPECT_EQ(contas->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Plano de Contas [F3]");
        for (int i = 0; i < contas->columnCount(); ++i)
            EXPECT_EQ(contas->headerData(i, Qt::Horizontal, Qt::BackgroundRole).isValid(), i == 0) << i;
    }
}

// The 1200 and 1210 registers share one table: each editor lists its own rows with its own
// columns only, the record and the register read-only, the amounts with two decimals.
TEST_F(ColunasGradeTest, OsRegistros1200E1210MostramSoSuasColunas)
{
    tabelasVazias({"sped1200_1210"});
    db->exec("insert into sped1200_1210 (empresa,registro,data,cod_aj_apur,sld_cred,tipo_util,nr_doc,"
             "vl_cred_util) values ('1','1200','2024-05-03','AJ01',1234.5,'',null,null),"
             "('1','1210','2024-05-03','',null,'UT','77',98.7)");
    struct Caso
    {
        const char* editor;
        QStringList colunas;
        const char* valor;
        QString mostrado;
    };
    const Caso casos[] = {
        {"EditarSpedF1200",
         {"recno", "empresa", "registro", "data", "cod_aj_apur", "sld_cred", "cred_apr", "cred_receb",
          "cred_util", "sld_cred_fim"},
         "sld_cred",
         "1.234,50"},
        {"EditarSpedF1210",
         {"recno", "empresa", "registro", "data", "tipo_util", "nr_doc", "vl_cred_util"},
         "vl_cred_util",
         "98,70"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        DescricaoTabela d = *DescricaoDoEditor(c.editor);
        d.modo = ModoEditor::SemEspera;
        delete tela.data();
        tela = new TTabelasAdmin;
        tela->Editar(d, {});
        ASSERT_EQ(tela->Tabela.TabGen.recordCount(), 1);
        QStringList colunas;
        auto* m = tela->Modelo();
        for (int i = 0; i < m->columnCount(); ++i)
            colunas << tela->Tabela.TabGen.field(m->fieldIndex(i)).name().toLower();
        EXPECT_EQ(colunas, c.colunas) << colunas.join(',').toStdString();
        for (const char* campo : {"recno", "registro"})
            EXPECT_FALSE(m->flags(m->index(0, coluna(campo))) & Qt::ItemIsEditable) << campo;
        EXPECT_TRUE(m->flags(m->index(0, coluna("empresa"))) & Qt::ItemIsEditable);
        EXPECT_EQ(celula(c.valor), c.mostrado);
        EXPECT_EQ(celula("data"), "03/05/2024");
    }
}

// The grid shows each value by its column's pattern, numbers to the right; the stored value is
// the same.
TEST_F(ColunasGradeTest, ACelulaMostraOValorNoFormatoDaColuna)
{
    db->exec("insert into dolar (data,valor,valoroficial) values ('2024-05-03',5.1234,1234.5)");
    TTabelasAdmin& t = abrir("EditarDolar");
    EXPECT_EQ(celula("valor"), "5,123");
    EXPECT_EQ(celula("valoroficial"), "1.234,500");
    EXPECT_EQ(celula("data"), "03/05/2024");
    EXPECT_EQ(t.Modelo()->index(0, coluna("valor")).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(t.Modelo()->index(0, coluna("data")).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_DOUBLE_EQ(t.Tabela.TabGen.fieldByName("valor").asFloat(), 5.1234);
    // The editor takes the value as stored, not as shown.
    EXPECT_EQ(celula("valor", Qt::EditRole), "5,1234");
}

// A column with a mask is typed through it: the letters it turns to upper case, the literals it
// puts in.
TEST_F(ColunasGradeTest, AColunaComMascaraEDigitadaAtravesDela)
{
    db->exec("insert into ccustos (descricao,tipox,ativo) values ('Vendas','A','S')");
    TTabelasAdmin& t = abrir("EditarCcustoS");
    EXPECT_EQ(digitar("tipox", "d"), ">N<;_");
    EXPECT_EQ(t.Tabela.TabGen.fieldByName("tipox").asString(), "D");
    t.CancelarClick();

    db->exec("insert into feriado (dataferiado,descricao) values (null,'Natal')");
    TTabelasAdmin& f = abrir("EditarFeriado");
    EXPECT_EQ(digitar("dataferiado", "25122024"), "00/00/0000;_");
    EXPECT_EQ(f.Tabela.TabGen.fieldByName("dataferiado").asDate(), QDate(2024, 12, 25));
    f.CancelarClick();
}

// A one-text lookup shows its text under its caption; its key stays out of the grid.
TEST_F(ColunasGradeTest, UmaTabelaDeUmTextoMostraSoOTextoComSuaLegenda)
{
    db->exec("insert into titulo01 (descricao) values ('Cor')");
    QStringList legendas;
    // The characteristic titles open modal, as the product registry calls them.
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& t) {
        for (int i = 0; i < t.Modelo()->columnCount(); ++i)
            legendas << t.Modelo()->headerData(i, Qt::Horizontal).toString();
        t.close();
    });
    auto* t = new TTabelasAdmin;
    t->Editar(*DescricaoDoEditor("EditarTitulo01"), "1");
    EXPECT_EQ(legendas, QStringList({"Descrição"}));
}

// The tables with a screen layout of their own show their columns under their captions, and
// the columns kept out of the grid are labelled and sized on the complementary page and the
// rich-text page by the same settings.
TEST_F(ColunasGradeTest, AsTabelasDeLayoutProprioRotulamGradeEPaginas)
{
    tabelasVazias({"sint60a"});
    for (const char* rotina : {"CriaTrabalhador", "CriaSindicatoJuridico", "CriaSindicatoProcesso",
                               "CriaSindicatoTriagem", "CriaSindicatoDespesa", "CriaSindicatoBeneficio"})
        ASSERT_TRUE(CriarTabelaRegistrada(rotina, nullptr)) << rotina;
    const auto legendas = [this] {
        QStringList l;
        for (int i = 0; i < tela->Modelo()->columnCount(); ++i)
            l << tela->Modelo()->headerData(i, Qt::Horizontal).toString();
        return l;
    };
    struct Caso
    {
        const char* editor;
        QStringList grade;
        // Complementary slots and their labels.
        std::vector<std::pair<int, QString>> rotulos;
        QString textoRico;
    };
    const Caso casos[] = {
        // The worker's grid is not checked here: the registry's table has no company and seat yet.
        {"EditarSindicatoTrabalhador",
         {},
         {{0, "Admissão"},
          {2, "Nasceu"},
          {4, "Salário"},
          {8, "CTPS"},
          {13, "Bairro Residêncial"},
          {33, "Fax"}},
         "Histórico"},
        {"EditarSindicatoJuridico",
         {"Registro", "Parlenk", "Sede [F3]", "Trabalhador [F3]", "Empresa [F3]", "Data Hora"},
         {{0, "Advogado"}, {1, "Situação"}, {2, "Local"}},
         "Observações"},
        {"EditarSint60A",
         {"Registro", "Empresa [F3]", "Data Movimento", "Emissão", "Emissão Hora", "Serial Impressora",
          "Número Fábrica", "MF Adicional", "Modelo ECF", "desc_issqn", "Nume usuário", "Sequencial"},
         {{0, "4 %"}, {3, "12 %"}},
         {}},
        {"EditarSindicatoProcesso",
         {"Registro", "Parlenk", "Número do Processo", "Sede [F3]", "Autor [F3]", "Empresa [F3]", "Andamento",
          "Data Hora", "Valor", "Pago"},
         {{0, "Local"}, {1, "Advogado"}},
         {}},
        {"EditarSindicatoTriagem",
         {"Registro", "Sede [F3]", "Empresa [F3]", "Trabalhador [F3]", "Função", "Data Hora", "Situação"},
         {{0, "Local"}, {1, "Atendente"}, {2, "Tipo"}},
         "Texto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        TTabelasAdmin& t = abrir(c.editor);
        if (!c.grade.isEmpty()) {
            EXPECT_EQ(legendas(), c.grade);
        }
        for (const auto& [espaco, rotulo] : c.rotulos)
            EXPECT_EQ(t.Lb[size_t(espaco)]->text(), rotulo) << espaco;
        if (!c.textoRico.isEmpty()) {
            EXPECT_EQ(t.Pg->tabText(t.Pg->indexOf(t.PgWord1)), c.textoRico);
        }
    }
    // A hidden column's width sizes its label and box: 140 pixels for the lawyer.
    abrir("EditarSindicatoProcesso");
    EXPECT_EQ(tela->Lb[1]->width(), 140);
    EXPECT_EQ(tela->Db[1]->width(), 140);
    // The expenses and the benefits show theirs too.
    abrir("EditarSindicatoDespesa");
    EXPECT_EQ(legendas(), QStringList({"Registro", "Parlenk", "Sede [F3]", "Nome", "Data", "Tipo", "Situação",
                                       "Descrição", "Empresa [F3]"}));
    abrir("EditarSindicatoBeneficio");
    EXPECT_EQ(legendas(), QStringList({"Registro", "Sede [F3]", "Trabalhador [F3]", "Empresa [F3]",
                                       "Admissão", "Demissão"}));
}

} // namespace
