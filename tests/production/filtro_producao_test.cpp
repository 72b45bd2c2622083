/*
 * Checks how the search fields of the order list become SQL conditions, a readable description and
 * a title, and then runs the resulting queries. MontarFiltroProducao turns the fields into
 * separate pieces for the order, its raw materials and its steps; CondicaoListaProducao adds the
 * kind of order, and SqlListaProducao builds the statement. The first test compares the text of
 * these pieces, while the others insert orders and compare the numbers listed.
 */
#include "production/filtro_producao.h"

#include "production/producao_fixture.h"

#include <QStringList>

TEST(FiltroProducaoTest, ConditionsJoinOnlyFilledFieldsAndDescribeThem)
{
    const QDate hoje(2026, 12, 15);
    FiltroProducao f;
    CondicoesProducao c = MontarFiltroProducao(f, VisaoProducao::Cancelada, "producao", hoje);
    EXPECT_TRUE(c.filtro.isEmpty());
    EXPECT_EQ(c.descricao, "Todo o Arquivo");
    // In this view the kind is not part of the filter and is added only here, so an empty filter
    // can still be described as the whole file.
    EXPECT_EQ(CondicaoListaProducao(VisaoProducao::Cancelada, "producao", c), "(producao.Tipo='Y')");

    f.documento = "OP-1";
    c = MontarFiltroProducao(f, VisaoProducao::Cancelada, "producao", hoje);
    // The document is searched anywhere in the number, whereas the customer and material
    // conditions below match from the start of the field.
    EXPECT_EQ(CondicaoListaProducao(VisaoProducao::Cancelada, "producao", c),
              "(producao.Tipo='Y') and producao.Numero like '%OP-1%'");
    EXPECT_EQ(c.descricao, "(Numero=OP-1)");

    // The kind views always hold their kind: no description without a field.
    c = MontarFiltroProducao({}, VisaoProducao::Orcamento, "prodhst", hoje);
    EXPECT_EQ(c.filtro, "prodhst.Tipo='3'");
    EXPECT_TRUE(c.descricao.isEmpty());

    f = {};
    f.cliente = "JO";
    f.emissaoInicio = "01/12/2026";
    f.registro = "15";
    f.codigoMateriaPrima = "M1";
    f.processo = FiltroProducao::Situacao::Pendente;
    c = MontarFiltroProducao(f, VisaoProducao::Producao, "producao", hoje);
    // The conditions follow the builder's fixed order, not the order of assignment: the record
    // number comes first although it was set after the customer. The typed date is turned into the
    // database's format.
    EXPECT_EQ(c.filtro, "(producao.Tipo='Z' or producao.Tipo='Y') and producao.recno=15 and "
                        "producao.Data>='2026-12-01' and producao.Cliente like 'JO%'");
    EXPECT_EQ(c.descricao, "(Registro=15)(Data>=01/12/2026)(Cliente=JO)(Cod Mat Prima=M1)(Pendente)");
    // Raw material and step conditions are returned apart from the main filter because they
    // concern other tables than the order's; the description still mentions them.
    EXPECT_EQ(c.materiaPrima, " matprima.codigo like 'M1%'");
    EXPECT_EQ(c.processo, "( Fim < '1859-04-12 17:00' or Fim is null)");

    EXPECT_EQ(TituloListaProducao(VisaoProducao::Producao, false, 3, false), "Ordem de Produção Qtde=( 3 )");
    EXPECT_EQ(TituloListaProducao(VisaoProducao::Producao, true, 0, false),
              "Ordem de Produção Histórico Qtde=( 0 )");
    EXPECT_EQ(TituloListaProducao(VisaoProducao::Cancelada, false, 50, true),
              "Orçamento Qtde=( 50 )(Exibido 50 registros use filtro)");
}

class ListaProducaoTest : public ProducaoTest
{
protected:
    // Takes the same path as the list itself, from fields to conditions to SQL to rows, and
    // reduces the result to order numbers. It is fixed on the active tables.
    QStringList listar(const FiltroProducao& f, VisaoProducao visao = VisaoProducao::Producao,
                       const QString& ordem = "Numero")
    {
        const CondicoesProducao c = MontarFiltroProducao(f, visao, "producao", hoje);
        QStringList numeros;
        for (const LinhaSql& l : TProducaoDb(QvDbGlobal().Rede)
                                     .Linhas(SqlListaProducao(TabelasDaProducao(false),
                                                              CondicaoListaProducao(visao, "producao", c),
                                                              c.materiaPrima, ordem, f)))
            numeros << l.value("numero");
        return numeros;
    }
};

TEST_F(ListaProducaoTest, TypedValuesOnlyEverFilter)
{
    ordem("OP-1");
    ordem("OP-2");
    db->exec("update producao set cliente='100% PORTAS' where numero='OP-2'");
    FiltroProducao f;
    // A quote or backslash that reached the SQL unescaped would end the literal and make the
    // condition true for every order. A bare % or _ would do the same as a wildcard.
    for (const char* texto : {"X' or '1'='1", "X\\' or 1=1 -- ", "%", "_"}) {
        f.cliente = texto;
        EXPECT_TRUE(listar(f).isEmpty()) << texto;
    }
    f.cliente = "100%";
    EXPECT_EQ(listar(f), QStringList{"OP-2"});
    f = {};
    // As a wildcard the underscore would match both OP-1 and OP-2; taken literally it matches
    // neither.
    f.documento = "P-_";
    EXPECT_TRUE(listar(f).isEmpty());
    f.documento = "P-2";
    EXPECT_EQ(listar(f), QStringList{"OP-2"});
    f = {};
    // Only the leading digits count as the record number, so the rest of the text has no effect
    // and a single order is found.
    f.registro = value("select recno from producao where numero='OP-1'") + "' or 1=1";
    EXPECT_EQ(listar(f), QStringList{"OP-1"});
}

TEST_F(ListaProducaoTest, OpenLateAndRawMaterialConditions)
{
    // Only OP-1 is both past its date and open: OP-2 was late but is concluded, and OP-3 is open
    // with a date far ahead.
    const QString a = ordem("OP-1", "Z", ",PrazoEntrega,Conclusao", ",'2020-01-01',null");
    ordem("OP-2", "Z", ",PrazoEntrega,Conclusao", ",'2020-01-01','2020-01-02 10:00:00'");
    ordem("OP-3", "Z", ",PrazoEntrega", ",'2999-01-01'");
    ordem("OR-1", "3");
    FiltroProducao f;
    f.atraso = true;
    f.naoConcluida = true;
    EXPECT_EQ(listar(f), QStringList{"OP-1"});
    f = {};
    f.naoConcluida = true;
    EXPECT_EQ(listar(f), (QStringList{"OP-1", "OP-3"}));
    EXPECT_EQ(listar({}, VisaoProducao::Orcamento), QStringList{"OR-1"});

    const QString i = item("OP-3", "01", "P1", 1);
    materia("OP-3", i, "M1", 1);
    db->exec("update matprima set dataconclusao='2026-12-01 10:00:00'");
    f = {};
    f.materiaPrima = FiltroProducao::Situacao::Concluido;
    EXPECT_EQ(listar(f), QStringList{"OP-3"});
    f.materiaPrima = FiltroProducao::Situacao::Pendente;
    // OP-1 and OP-2 have no raw materials at all, and that does not make them pending: the filter
    // needs a material row that meets the condition.
    EXPECT_TRUE(listar(f).isEmpty());

    f = {};
    f.decrescente = true;
    EXPECT_EQ(listar(f).first(), "OP-3");
    EXPECT_FALSE(a.isEmpty());
    // A column name cannot be quoted like a value, so an unknown sort field is refused with an
    // exception and never reaches the SQL.
    EXPECT_THROW(listar(f, VisaoProducao::Producao, "Numero;drop table producao"), std::invalid_argument);
}

TEST_F(ListaProducaoTest, NegativeProfitIsEachOrdersOwn)
{
    ordem("OP-1");
    ordem("OP-2");
    db->exec("update producao set total=100");
    const QString i = item("OP-1", "01", "P1", 1);
    const QString j = item("OP-2", "01", "P1", 1);
    materia("OP-1", i, "M1", 1, "LOJA", 80);
    materia("OP-2", j, "M1", 1, "LOJA", 70);
    // Both orders use product P1, so costs must be matched by order too. OP-1 costs 80 + 10 = 90
    // and OP-2 costs 70 + 40 = 110 against 100 each; adding the steps by product alone would give
    // OP-1 130 and list it as a loss.
    db->exec("insert into processo (Empresa,Numero,Codigo,id_produto,Custo) values ('LOJA','OP-2','P1'," + j +
             ",40),('LOJA','OP-1','P1'," + i + ",10)");
    FiltroProducao f;
    f.lucroNegativo = true;
    EXPECT_EQ(listar(f), QStringList{"OP-2"});

    TProducaoDb repo(QvDbGlobal().Rede);
    const LucroOrdem perda = CalcularLucroOrdem(repo, "LOJA", "OP-2", 100);
    EXPECT_DOUBLE_EQ(perda.custos, 110);
    EXPECT_DOUBLE_EQ(perda.lucro, -10);
    EXPECT_DOUBLE_EQ(perda.percentual, -10);
    const LucroOrdem ganho = CalcularLucroOrdem(repo, "LOJA", "OP-1", 100);
    EXPECT_DOUBLE_EQ(ganho.lucro, 10);
    // With a total of 0 there is no base for a percentage, so it is 0 and nothing is divided.
    EXPECT_DOUBLE_EQ(CalcularLucroOrdem(repo, "LOJA", "OP-1", 0).percentual, 0);
}

// In the history view the raw-material filter looks at the archived orders' own raw materials.
TEST_F(ListaProducaoTest, TheHistoryViewFiltersByTheArchivedRawMaterials)
{
    for (const char* t : {"prodhst", "matphst"})
        db->exec(QString("delete from ") + t);
    db->exec("insert into prodhst (Empresa,Numero,Tipo,Cliente,Data,Total) values "
             "('LOJA','OP-8','Z','JOSE',curdate(),0),('LOJA','OP-9','Z','JOSE',curdate(),0)");
    db->exec("insert into matphst (Empresa,Numero,id_produto,Codigo,Qtde) values ('LOJA','OP-8',1,'M1',1)");
    // An active order under the other number with that raw material is not an archived one's.
    ordem("OP-9");
    materia("OP-9", item("OP-9", "01", "P1", 1), "M1", 1);
    FiltroProducao f;
    f.codigoMateriaPrima = "M1";
    const QDate hoje = QDate::currentDate();
    // The archive has to be chosen consistently in four places: the table name here and in the
    // list condition, the table set, and the repository's flag. A filter still reading the active
    // materials would return OP-9 in place of OP-8.
    const CondicoesProducao c = MontarFiltroProducao(f, VisaoProducao::Producao, "prodhst", hoje);
    QStringList numeros;
    for (const LinhaSql& l :
         TProducaoDb(QvDbGlobal().Rede, true)
             .Linhas(SqlListaProducao(TabelasDaProducao(true),
                                      CondicaoListaProducao(VisaoProducao::Producao, "prodhst", c),
                                      c.materiaPrima, "Numero", f)))
        numeros << l.value("numero");
    EXPECT_EQ(numeros, QStringList{"OP-8"});
}
