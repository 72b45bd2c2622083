#include "movimento_fixture.h"

#include "platform/ui/silent_abort.h"

#include <gtest/gtest.h>

// The typing rules several fields share, each typed into a saved document of the type (the
// header, or an item of P1): what is stored, what is said, and whether the change stops.
struct CasoCampoComum
{
    const char* nome;
    const char* tipoNome;
    const char* tipoCodigo;
    bool item;
    const char* campo;
    const char* texto;
    const char* guardado; // the field's text afterwards; nullptr: null; "=": as it was
    const char* mensagem; // "" none
    bool para = false;    // the change stops (SilentAbort)
};

void PrintTo(const CasoCampoComum& caso, std::ostream* os)
{
    *os << caso.nome;
}

class CampoComumTest : public MovimentoTest, public ::testing::WithParamInterface<CasoCampoComum>
{
};

TEST_P(CampoComumTest, SharedTypingRules)
{
    const CasoCampoComum& caso = GetParam();
    EstadoVariaveis().ListaDireitos << "osalterarinicioservico"
                                    << "osalterarfimservico";
    tipo(QString::fromUtf8(caso.tipoNome), caso.tipoCodigo, "venda", "vendadet");
    novoDocumento("JOSE");
    Dataset* ds = &arq->Venda;
    if (caso.item) {
        item("P1", "1");
        ds = &arq->Detalhe();
    }
    ds->edit();
    Field& campo = ds->fieldByName(caso.campo);
    const std::optional<QString> antes = campo.raw();
    if (caso.para)
        EXPECT_THROW(campo.setAsString(QString::fromUtf8(caso.texto)), SilentAbort);
    else
        campo.setAsString(QString::fromUtf8(caso.texto));
    if (!caso.guardado)
        EXPECT_TRUE(campo.isNull());
    else if (QString(caso.guardado) == "=")
        EXPECT_EQ(campo.raw(), antes);
    else
        EXPECT_EQ(campo.asString(), QString::fromUtf8(caso.guardado));
    if (*caso.mensagem) {
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(caso.mensagem)));
    }
    if (ds->state() != Dataset::State::Browse)
        ds->cancel();
}

INSTANTIATE_TEST_SUITE_P(
    Tabelas, CampoComumTest,
    ::testing::Values(
        CasoCampoComum{"TextCleanedOfSqlCharacters", "Venda", "1", false, "serie", " D'1;% ", "D1", ""},
        CasoCampoComum{"ItemBatchCleaned", "Venda", "1", true, "lote", " L`1\" ", "L1", ""},
        CasoCampoComum{"DateReadLeniently", "Venda", "1", false, "dataretorno", "31/04/2030", "30/04/2030",
                       ""},
        CasoCampoComum{"BlankDateIsInvalid", "Venda", "1", false, "dataretorno", "  /  /    ", nullptr,
                       "Data Invalida !!!"},
        CasoCampoComum{"UnreadableDateCleared", "Venda", "1", false, "data", "aa/bb/cccc", nullptr,
                       "Data Invalida !!!"},
        CasoCampoComum{"ExpiryIsGrey", "Venda", "1", false, "pedidofim", "01/01/2030 10:00", "=",
                       " os Campos em Cinza não podem ser Alterados !!!"},
        CasoCampoComum{"IssueDateOnlyUnderItsRight", "Venda", "1", false, "emissao", "01/01/2025 10:00",
                       nullptr, " os Campos em Cinza não podem ser Alterados !!!"},
        CasoCampoComum{"ServiceStartBlankClears", "Venda", "1", true, "inicioservico", "  /  /       ",
                       nullptr, ""},
        CasoCampoComum{"ServiceStartUnreadable", "Venda", "1", true, "terminoservico", "32/13/2025 99:99",
                       nullptr, "Data Hora Invalida !!!"},
        CasoCampoComum{"PickListPartOfAnOption", "Devolução do Cliente", "7", false, "tipoemissaonota", "P",
                       "P", ""},
        CasoCampoComum{"PickListRefusesOtherText", "Devolução do Cliente", "7", false, "tipoemissaonota", "X",
                       "=", "[X] está incorreto, esse campo só pode ser alterado clicando", true},
        CasoCampoComum{"PickListRefusesEmptyText", "Devolução do Cliente", "7", false, "tipoemissaonota", "",
                       "=", "[] está incorreto", true},
        // The options are mixed-case: the chosen one is taken whatever its case.
        CasoCampoComum{"LossReasonChosenFromItsOptions", "Perdas", "P", true, "motivoperda", "Furto/Roubo",
                       "Furto/Roubo", ""},
        CasoCampoComum{"LossReasonOtherTextRefused", "Perdas", "P", true, "motivoperda", "Quebra", "=",
                       "[Quebra] está incorreto", true},
        CasoCampoComum{"NoPickListRefusesEverything", "Venda", "1", false, "tipoemissaonota", "P", "=",
                       "[P] está incorreto", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// The customer waits for the company where the company column is shown; the date of a
// document the user may not change stops the edit; the instalment due date may be blanked.
TEST_F(MovimentoTest, CustomerCompanyDateRightAndBlankDueDate)
{
    arq->Venda.append();
    arq->Venda.fieldByName("empresa").setRaw(QString());
    arq->Venda.fieldByName("cliente").setAsString("JOSE");
    EXPECT_TRUE(mensagens->saw(" defina primeiro a Empresa !!!"));
    EXPECT_TRUE(arq->Venda.fieldByName("cliente").asString().isEmpty());
    arq->Venda.cancel();

    const QString numero = novoDocumento("JOSE");
    arq->TipoAlterar = false;
    arq->TipoMudaAntigo = false;
    arq->Venda.edit();
    EXPECT_THROW(arq->Venda.fieldByName("data").setAsString("01/01/2030"), SilentAbort);
    EXPECT_TRUE(
        mensagens->saw(" você não tem direito a alterar a data neste movimento, operação Abortada !!!"));
    EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);

    db->exec("insert into recpag (documento,cliente,empresa,valorprevisto,tipo,datavencimento) values ('" +
             numero + "-F01','JOSE','LOJA',10,2,'2030-01-10')");
    arq->Debitos();
    ASSERT_EQ(arq->RecPag.recordCount(), 1);
    arq->RecPag.edit();
    arq->RecPag.fieldByName("datavencimento").setAsString("  /  /    ");
    EXPECT_TRUE(arq->RecPag.fieldByName("datavencimento").isNull());
    arq->RecPag.fieldByName("datavencimento").setAsString("15/02/2030");
    EXPECT_EQ(arq->RecPag.fieldByName("datavencimento").asString(), "15/02/2030");
    arq->RecPag.cancel();
}

// Money shows with two decimals and thousands marks in the header, the items and the
// instalments; the stored text keeps its point.
TEST_F(MovimentoTest, MoneyShowsWithThousandsMarks)
{
    const QString numero = novoDocumento("JOSE");
    item("P1", "2");
    db->exec("update venda set total=1500 where numero='" + numero + "'");
    db->exec("update vendadet set total=1500 where numero='" + numero + "'");
    db->exec("insert into recpag (documento,cliente,empresa,valorprevisto,tipo) values ('" + numero +
             "-F01','JOSE','LOJA',1234.5,2)");
    arq->Venda.refresh();
    arq->MontaDetalhe();
    arq->Debitos();
    EXPECT_EQ(arq->Venda.fieldByName("total").displayText(), "1.500,00");
    EXPECT_EQ(arq->Detalhe().fieldByName("total").displayText(), "1.500,00");
    EXPECT_EQ(arq->RecPag.fieldByName("valorprevisto").displayText(), "1.234,50");
    EXPECT_EQ(arq->Venda.fieldByName("descontototal").displayText(), "");
    EXPECT_DOUBLE_EQ(arq->Venda.fieldByName("total").asFloat(), 1500);
}

// The document date shows in the date format the shop chose; the stored value keeps its
// four-digit year.
TEST_F(MovimentoTest, DocumentDateShowsInTheShopsFormat)
{
    const QString numero = novoDocumento("JOSE");
    db->exec("update venda set data='2024-06-20' where numero='" + numero + "'");
    arq->Venda.refresh();
    Settings().set("FormatoData", "dd/mm/yy");
    EXPECT_EQ(arq->Venda.fieldByName("data").displayText(), "20/06/24");
    EXPECT_EQ(arq->Venda.fieldByName("data").asString(), "20/06/2024");
    Settings().set("FormatoData", "dd/mm/yyyy");
    EXPECT_EQ(arq->Venda.fieldByName("data").displayText(), "20/06/2024");
}

// A product's cost price typed in the module's product list sets its minimum price by the
// shop's margin over cost; without a margin the minimum stays.
TEST_F(MovimentoTest, CostPriceSetsTheMinimumPrice)
{
    db->exec("update estoque set precominimo=3 where codigo='P1'");
    arq->Estoque.open();
    ASSERT_TRUE(arq->Estoque.locate({"codigo"}, {"P1"}, false));
    arq->Estoque.edit();
    {
        ConfigGeralTemporaria sem("PercentualMenorPreco", 0);
        arq->Estoque.fieldByName("precocusto").setAsString("10");
        EXPECT_DOUBLE_EQ(arq->Estoque.fieldByName("precominimo").asFloat(), 3);
    }
    ConfigGeralTemporaria margem("PercentualMenorPreco", 20);
    arq->Estoque.fieldByName("precocusto").setAsString("10");
    EXPECT_DOUBLE_EQ(arq->Estoque.fieldByName("precominimo").asFloat(), 12);
    arq->Estoque.cancel();
}
