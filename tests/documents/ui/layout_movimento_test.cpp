#include "core/session/globais.h"
#include "documents/ui/layout_movimento.h"

#include <gtest/gtest.h>

namespace {

ContextoLayout Contexto(std::initializer_list<const char*> direitos = {})
{
    ContextoLayout c;
    QStringList lista;
    for (const char* d : direitos)
        lista << d;
    c.direito = [lista](const QString& chave) { return lista.contains(chave, Qt::CaseInsensitive); };
    return c;
}

struct CasoColuna
{
    const char* tipo;
    const char* coluna;
    bool visivel;
};

} // namespace

// The substitution and batch rules: with EstoqueIcmsSubstituicao on and no batch rows, the
// types that show those columns unconditionally still show them; the others hide them.
TEST(LayoutMovimentoTest, SubstitutionAndBatchColumnsFollowTheSettingsExceptWhereATypeForcesThem)
{
    ContextoLayout c = Contexto();
    c.icmsSubstituicao = true;
    const CasoColuna casos[] = {
        {"Venda", "IcmsSubstituicao", false},
        {"Venda", "mva", false},
        {"Compra", "IcmsSubstituicao", true},
        {"Compra", "mva", true},
        {"Compra Consignada", "IcmsSubstituicao", true},
        {"Entrada Interna", "mva", true},
        {"Transferência Entrada", "mva", true},
        {"Frete / Remessa", "mva", true},
        {"Frete / Remessa", "IcmsSubstituicao", false},
        {"Ordem de Serviço", "mva", false},
        {"Venda", "Lote", false},
        {"Compra", "Lote", true},
        {"Pré-Pedido", "Lote", true},
    };
    for (const CasoColuna& caso : casos) {
        const LayoutMovimento l = MontarLayoutMovimento(QString::fromUtf8(caso.tipo), c);
        const ColunaLayout* coluna = l.colunaItem(caso.coluna);
        ASSERT_NE(coluna, nullptr) << caso.tipo << " " << caso.coluna;
        EXPECT_EQ(coluna->visivel, caso.visivel) << caso.tipo << " " << caso.coluna;
    }
    c.icmsSubstituicao = false;
    c.lote = true;
    const LayoutMovimento venda = MontarLayoutMovimento("Venda", c);
    EXPECT_TRUE(venda.colunaItem("IcmsSubstituicao")->visivel);
    EXPECT_TRUE(venda.colunaItem("LucroPresumido")->visivel);
    EXPECT_TRUE(venda.colunaItem("Lote")->visivel);
    EXPECT_EQ(venda.colunaItem("Lote")->caption, "Lote [F3]");
}

// Each type its own captions, positions, edit modes and handlers; a later row of the table wins
// over the defaults.
TEST(LayoutMovimentoTest, EachTypeHasItsOwnCaptionsEditModesAndPositions)
{
    const ContextoLayout c = Contexto({"VendaMudaAntigo"});
    const LayoutMovimento venda = MontarLayoutMovimento("Venda", c);
    EXPECT_EQ(venda.colunaCabecalho("cliente")->caption, "Cliente [F3]");
    EXPECT_EQ(venda.colunaCabecalho("cliente")->manipulador, "VendaClienteValidate");
    EXPECT_EQ(venda.colunaCabecalho("data")->manipulador, "DataValida");
    EXPECT_FALSE(venda.colunaCabecalho("data")->somenteLeitura);
    EXPECT_TRUE(venda.colunaItem("total")->somenteLeitura);
    EXPECT_TRUE(venda.colunaCabecalho("placa")->visivel);
    EXPECT_FALSE(venda.controleVisivel("BtFornecedor"));
    EXPECT_TRUE(venda.controleVisivel("BtCancelaVenda"));
    // Without the right to change old sales the date is read-only.
    EXPECT_TRUE(MontarLayoutMovimento("Venda", Contexto()).colunaCabecalho("data")->somenteLeitura);

    const LayoutMovimento compra = MontarLayoutMovimento("Compra", c);
    EXPECT_EQ(compra.colunaCabecalho("cliente")->caption, "Fornecedor [F3]");
    EXPECT_EQ(compra.colunaCabecalho("cliente")->manipulador, "CompraFornecedorValidate");
    EXPECT_EQ(compra.colunaItem("total")->manipulador, "TotalInvertido");
    EXPECT_FALSE(compra.colunaItem("total")->somenteLeitura);
    EXPECT_TRUE(compra.colunaItem("precovenda")->formato.isEmpty());
    EXPECT_FALSE(compra.colunaItem("CpPrecoVenda")->visivel);
    EXPECT_TRUE(MontarLayoutMovimento("Compra", Contexto({"compraverprecovenda"}))
                    .colunaItem("CpPrecoVenda")
                    ->visivel);

    // "Vínculo" at position 7 of the internal exit's header.
    const LayoutMovimento saida = MontarLayoutMovimento("Saída Interna", c);
    EXPECT_EQ(saida.cabecalho.at(7).nome, "placa");
    EXPECT_EQ(saida.cabecalho.at(7).caption, "Vínculo");
    EXPECT_TRUE(saida.colunaCabecalho("destinatario")->somenteLeitura);
    EXPECT_EQ(saida.colunaCabecalho("destinatario")->caption, "Kit relacionado");

    // The quote numbers its items in the first column; the closed reservation takes no typing.
    const LayoutMovimento orcamento = MontarLayoutMovimento("Orçamento", c);
    EXPECT_EQ(orcamento.itens.at(0).nome, "LucroPresumido");
    EXPECT_EQ(orcamento.itens.at(0).caption, "Ítem");
    EXPECT_EQ(orcamento.colunaItem("altura")->caption, "Qtde Converter");
    const LayoutMovimento reserva = MontarLayoutMovimento("Reserva Cancelada", c);
    for (const char* coluna : {"codigo", "descricao", "qtde", "desconto"})
        EXPECT_TRUE(reserva.colunaItem(coluna)->somenteLeitura) << coluna;
    EXPECT_FALSE(reserva.controleHabilitado("BtIncluir"));

    // The freight edits of a service order carry the withheld taxes; rentals and consignments
    // show the returned quantity and total.
    const LayoutMovimento os = MontarLayoutMovimento("Ordem de Serviço", c);
    EXPECT_EQ(os.controles.at("LbFrete").caption, "  % IRRF ");
    EXPECT_TRUE(os.colunaCabecalho("situacao")->visivel);
    EXPECT_FALSE(MontarLayoutMovimento("Adesão", c).colunaCabecalho("situacao")->visivel);
    EXPECT_TRUE(MontarLayoutMovimento("Locação", c).controleVisivel("QtConsignacaoDevolvida"));
    EXPECT_TRUE(MontarLayoutMovimento("Venda Consignada", c).controleVisivel("VlConsignacaoTotal"));
    EXPECT_FALSE(venda.controleVisivel("QtConsignacaoDevolvida"));

    // The pet clinic's service order names the animal.
    ContextoLayout pet = c;
    pet.clinicaPet = true;
    const LayoutMovimento animal = MontarLayoutMovimento("Ordem de Serviço", pet);
    EXPECT_EQ(animal.colunaCabecalho("destinatario")->caption, "Animal");
    EXPECT_TRUE(animal.colunaCabecalho("destinatario")->visivel);
    EXPECT_TRUE(animal.colunaCabecalho("placa")->somenteLeitura);
}

// The test type hides prices, discounts, taxes and totals entirely.
TEST(LayoutMovimentoTest, TestTypeHidesPricesDiscountsTaxesAndTotals)
{
    const LayoutMovimento l = MontarLayoutMovimento("Teste", Contexto({"ComissaoVerPer"}));
    for (const char* coluna :
         {"precovenda", "desconto", "vldesconto", "acrescimo", "total", "Icms", "Ipi", "Comissao", "Lote"})
        EXPECT_FALSE(l.colunaItem(coluna)->visivel) << coluna;
    EXPECT_FALSE(l.colunaCabecalho("total")->visivel);
    EXPECT_TRUE(l.colunaCabecalho("pedidoinicio")->visivel);
    EXPECT_TRUE(l.colunaItem("codigo")->visivel);
}

// The money columns and the totals bar's captions name the shop's currency symbol, whatever
// it is.
TEST(LayoutMovimentoTest, MoneyColumnsNameTheCurrencySymbol)
{
    const QString antes = SimboloMoeda;
    SimboloMoeda = "US$";
    const LayoutMovimento layout = MontarLayoutMovimento("Venda", Contexto());
    const LayoutMovimento os = MontarLayoutMovimento("Ordem de Serviço", Contexto());
    const LayoutMovimento locacao = MontarLayoutMovimento("Locação", Contexto());
    const LayoutMovimento consignacao = MontarLayoutMovimento("Venda Consignada", Contexto());
    SimboloMoeda = antes;
    // The totals bar's captions too.
    EXPECT_EQ(layout.controles.at("LbFrete").caption, " Frete em US$");
    EXPECT_EQ(layout.controles.at("LbIcmsFrete").caption, " Icms Frete em US$");
    EXPECT_EQ(os.controles.at("LbIcmsFrete").caption, "  IRRF US$ / ISS %");
    EXPECT_EQ(locacao.controles.at("LbIcmsFrete").caption, "  Total Devolvido US$");
    EXPECT_EQ(consignacao.controles.at("LbConsignacao").caption, " Total Devolvido US$");
    EXPECT_EQ(layout.colunaCabecalho("vlcomissao")->caption, "US$");
    EXPECT_EQ(layout.colunaItem("VlComissao")->caption, "US$");
    EXPECT_EQ(layout.colunaItem("VlIpi")->caption, "Ipi US$");
    EXPECT_EQ(layout.colunaItem("total")->caption, "Total US$");
    EXPECT_EQ(layout.colunaCabecalho("total")->caption, "Total");
}

// The fiscal note number and the operation nature take typing only under their rights, in
// every type that shows them; the number then goes through its own check.
TEST(LayoutMovimentoTest, NoteNumberAndNatureAreTypedOnlyUnderTheirRights)
{
    const struct
    {
        const char* tipo;
        const char* coluna;
        const char* direito;
        const char* manipulador;
    } casos[] = {
        {"Venda", "nf", "alterarnumeronotafiscal", "VendaNFSetText"},
        {"Venda", "natureza", "NaturezaAltera", ""},
        {"Compra", "nf", "alterarnumeronotafiscal", "VendaNFSetText"},
        {"Compra", "natureza", "NaturezaAltera", ""},
        {"Pedido Cliente", "nf", "alterarnumeronotafiscal", "VendaNFSetText"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.coluna);
        const ColunaLayout* sem =
            MontarLayoutMovimento(QString::fromUtf8(c.tipo), Contexto()).colunaCabecalho(c.coluna);
        ASSERT_NE(sem, nullptr);
        EXPECT_TRUE(sem->somenteLeitura);
        const LayoutMovimento com = MontarLayoutMovimento(QString::fromUtf8(c.tipo), Contexto({c.direito}));
        EXPECT_FALSE(com.colunaCabecalho(c.coluna)->somenteLeitura);
        EXPECT_EQ(com.colunaCabecalho(c.coluna)->manipulador, c.manipulador);
    }
}

// The service dates of an item are captioned as the service they bound, in every type that
// shows them.
TEST(LayoutMovimentoTest, ServiceDatesNameTheService)
{
    for (const char* tipo : {"Venda Consignada", "Locação", "Ordem de Serviço"}) {
        SCOPED_TRACE(tipo);
        const LayoutMovimento l = MontarLayoutMovimento(QString::fromUtf8(tipo), Contexto());
        ASSERT_NE(l.colunaItem("inicioservico"), nullptr);
        ASSERT_NE(l.colunaItem("terminoservico"), nullptr);
        EXPECT_EQ(l.colunaItem("inicioservico")->caption, "Início Serviço");
        EXPECT_EQ(l.colunaItem("terminoservico")->caption, "Fim Serviço");
    }
}

// The text handlers the types name for their editable columns reach the data module by field:
// a handler named, an empty one (the column's own checks), a read-only column's none; a column
// whose edit mode no rule sets is not named at all.
TEST(LayoutMovimentoTest, EachTypeNamesItsColumnsTextHandlers)
{
    const struct
    {
        const char* tipo;
        bool item;
        const char* coluna;
        const char* manipulador; // null: not named
        std::initializer_list<const char*> direitos;
    } casos[] = {
        {"Venda", false, "placa", "", {"movimentoobjetoaltera"}},
        {"Perdas", false, "placa", "Maiusculas", {"movimentoobjetoaltera"}},
        {"Perdas", false, "placa", "", {}},
        {"Entrada Interna", false, "cliente", "CompraFornecedorValidate", {}},
        {"Devolução para Fornecedor", false, "cliente", "CompraFornecedorValidate", {}},
        {"Consumo", false, "cliente", "VendaClienteValidate", {}},
        {"Devolução para Fornecedor", false, "frete", "VendaFRETESetText", {}},
        {"Venda", false, "frete", "", {}},
        {"Teste", false, "pedidoinicio", "DataValida", {}},
        {"Venda", false, "pedidoinicio", nullptr, {}},
        {"Venda", false, "data", "DataValida", {"VendaMudaAntigo"}},
        {"Venda", false, "data", "", {}},
        {"Compra", true, "total", "TotalInvertido", {}},
        {"Venda", true, "total", "", {}},
        {"Venda", true, "precovenda", "TotalProduto", {}},
        {"Reserva Cancelada", true, "descricao", "", {}},
        {"Venda", true, "descricao", "VendaDetDESCRICAOSetText", {}},
    };
    for (const auto& c : casos) {
        const LayoutMovimento l = MontarLayoutMovimento(QString::fromUtf8(c.tipo), Contexto(c.direitos));
        const QHash<QString, QString> nomes = c.item ? l.manipuladoresItens() : l.manipuladoresCabecalho();
        const QString rotulo = QString::fromUtf8(c.tipo) + " " + c.coluna;
        EXPECT_EQ(nomes.contains(c.coluna), c.manipulador != nullptr) << rotulo.toStdString();
        if (c.manipulador) {
            EXPECT_EQ(nomes.value(c.coluna), c.manipulador) << rotulo.toStdString();
        }
    }
}

// The free item columns and the customer's order reference appear only where the shop switched
// them on: each extra column under the name it was given (its field name while unnamed), the
// order reference only on the items kept in vendadet.
TEST(LayoutMovimentoTest, ExtraItemColumnsAndOrderReferenceFollowTheirSettings)
{
    struct Caso
    {
        const char* tipo;
        bool ligado;
        const char* coluna;
        bool visivel;
        const char* rotulo;
    } casos[] = {
        {"Venda", false, "extra1", false, "Cor"},
        {"Venda", true, "extra1", true, "Cor"},
        {"Venda", true, "extra2", true, "Tamanho"},
        {"Compra", true, "extra3", true, "extra3"},
        {"Ordem de Serviço", true, "extra1", true, "Cor"},
        {"Ordem de Serviço", false, "extra2", false, "Tamanho"},
        {"Venda", false, "xped", false, "xPed"},
        {"Venda", true, "xped", true, "xPed"},
        {"Venda", true, "nitemped", true, "nItemPed"},
        {"Compra", true, "nitemped", true, "nItemPed"},
        {"Orçamento", true, "xped", false, "xPed"},
        {"Ordem de Serviço", true, "nitemped", false, "nItemPed"},
    };
    for (const Caso& caso : casos) {
        ContextoLayout c = Contexto();
        for (bool& extra : c.extras)
            extra = caso.ligado;
        c.nomesExtras[0] = "Cor";
        c.nomesExtras[1] = " Tamanho ";
        c.pedidoItem = caso.ligado;
        const LayoutMovimento l = MontarLayoutMovimento(QString::fromUtf8(caso.tipo), c);
        const ColunaLayout* coluna = l.colunaItem(caso.coluna);
        const std::string rotulo = std::string(caso.tipo) + " " + caso.coluna;
        ASSERT_NE(coluna, nullptr) << rotulo;
        EXPECT_EQ(coluna->visivel, caso.visivel) << rotulo;
        EXPECT_EQ(coluna->caption, QString::fromUtf8(caso.rotulo)) << rotulo;
    }
    // One column switched on leaves the others hidden.
    ContextoLayout c = Contexto();
    c.extras[1] = true;
    const LayoutMovimento venda = MontarLayoutMovimento("Venda", c);
    EXPECT_FALSE(venda.colunaItem("extra1")->visivel);
    EXPECT_TRUE(venda.colunaItem("extra2")->visivel);
    EXPECT_FALSE(venda.colunaItem("extra3")->visivel);
    EXPECT_FALSE(venda.colunaItem("xped")->visivel);
}

// The related quantity of the items shows only where the shop sells in related units, on every
// kind of document.
TEST(LayoutMovimentoTest, RelatedQuantityShowsWhereTheShopSellsInRelatedUnits)
{
    for (const char* tipo : {"Venda", "Compra", "Ordem de Serviço"})
        for (const bool relacionada : {false, true}) {
            ContextoLayout c = Contexto();
            c.unidadeRelacionada = relacionada;
            const ColunaLayout* coluna =
                MontarLayoutMovimento(QString::fromUtf8(tipo), c).colunaItem("qtderelacionada");
            ASSERT_NE(coluna, nullptr) << tipo;
            EXPECT_EQ(coluna->visivel, relacionada) << tipo;
        }
}

// The layout's masks in the line edit's notation: digits required or optional, letters and
// digits, any character; a literal the line edit would read as a mask character stays a literal.
TEST(LayoutMovimentoTest, EditMasksReadInTheLineEditsNotation)
{
    const struct
    {
        const char* layout;
        const char* edicao;
    } casos[] = {
        {"99/99/9999", "00/00/0000"},
        {"AA/A/AA/999999", "NN/N/NN/000000"},
        {"00:00;1;_", "99:99;_"},
        {"LL-0000", "AA-9999"},
        {"!>ccc", ">xxx"},
        {"D-000", "\\D-999"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MascaraEdicao(QString::fromLatin1(c.layout)), QString::fromLatin1(c.edicao)) << c.layout;
}
