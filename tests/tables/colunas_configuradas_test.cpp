#include "tables/colunas_configuradas.h"
#include "tables/colunas_tabela.h"
#include "tables/descricao_tabela.h"

#include "core/session/globais.h"
#include "core/text/mascara_edicao.h"
#include "platform/sql/dataset.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The columns a table's grid gets: its editor's own, or the table's settings.
DescricaoTabela Efetiva(const QString& tabela)
{
    const DescricaoTabela* d = DescricaoDaTabela(tabela);
    return d ? ComColunasConfiguradas(*d) : DescricaoTabela{};
}

// The one-text lookups, the dental occurrences and the fiscal code lists show their text under
// its caption and rule, with their key and technical columns out of the grid.
TEST(ColunasConfiguradasTest, CadaTabelaMostraSuasColunasComLegendaLarguraERegra)
{
    using R = RegraEntrada;
    struct Caso
    {
        const char* tabela;
        const char* coluna;
        QString legenda;
        int largura;
        R regra;
        bool somenteLeitura;
        QStringList ocultas;
        bool foraDaGrade = false; // a column the grid leaves out, its settings kept for the page
    };
    const Caso casos[] = {
        {"piscredito", "codigo", "Código", 0, R::Nenhuma, false, {"recno"}},
        {"ipi", "descricaoipi", "Descrição", 0, R::Nenhuma, false, {"recno"}},
        // Only three columns hidden, the rest as the table has them.
        {"tabcest", "", {}, 0, R::Nenhuma, false, {"recno", "ncm", "descricao"}},
        {"subgrupo", "descricao", "Descrição", 0, R::PriMaiuscula, false, {"recno", "jpeg"}},
        {"grupo",
         "descricao",
         "Descrição",
         0,
         R::PriMaiuscula,
         false,
         {"recno", "jpeg", "margemlucro", "imfast", "codimgtablet", "imgtablet"}},
        {"gradedesc1", "gradedesc1", "Descrição", 0, R::PriMaiuscula, false, {"recno"}},
        {"imgfastfood", "imfast", "Número", 0, R::Nenhuma, true, {"recno", "imreal"}},
        {"banco", "codigo", "Código", 0, R::BrancoNao, false, {"recno", "instrucao", "chequeextensowidth"}},
        {"banco", "descricao", "Descrição", 0, R::FirstUpper, false, {"emitirlocal", "chequeanoleft"}},
        {"espdente", "descricao", "Descrição", 0, R::PriMaiuscula, false, {"recno"}},
        {"tipooculos", "tipooculos", "Tipo de Óculos", 0, R::FirstUpper, false, {"recno"}},
        {"petpelagem", "codigo", "Código", 15, R::Nenhuma, false, {"recno"}},
        {"priori", "tempo", "Duração min", 0, R::Nenhuma, false, {"recno"}},
        {"titulo01", "descricao", "Descrição", 0, R::FirstUpper, false, {"recno"}},
        {"titulo12", "descricao", "Descrição", 0, R::FirstUpper, false, {"recno"}},
        {"atividad", "atividade", "Descrição", 0, R::PriMaiuscula, false, {"recno"}},
        {"taboco", "ocorrencia", "Ocorrência", 0, R::Nenhuma, false, {"recno"}},
        {"webhospedagem", "nomehospedagem", "Nome", 0, R::Nenhuma, false, {"recno"}},
        {"projetotabtipo", "descricao", "Descrição", 0, R::FirstUpper, false, {"recno"}},
        {"anomalia", "descricao", "Ocorrência Dentária", 50, R::PriMaiuscula, false, {"recno", "simbolo"}},
        {"periodonto", "descricao", "Ocorrência Dentária", 50, R::PriMaiuscula, false, {"recno", "simbolo"}},
        {"procede", "valor", "Valor " + SimboloMoeda, 0, R::Nenhuma, false, {"recno", "simbolo"}},
        // Tables that already had their settings keep them.
        {"estado", "icmsvenda", "Icms Venda", 10, R::Nenhuma, false, {"recno"}},
        {"cidade", "cidade", "Nome da cidade", 0, R::PriMaiuscula, false, {"recno"}},
        // Out of the grid, captioned for the boxes of the complementary page.
        {"mesas", "abertura", "Abertura da Mesa", 150, R::Nenhuma, false, {"recno"}, true},
        {"mesas", "ultimopedido", "Horário do Último Pedido", 150, R::DataHoraValida, false, {"recno"}, true},
        {"versao", "link", "Link para download", 400, R::Nenhuma, false, {"recno"}, true},
        {"modulos", "instalador", "Instalador completo", 300, R::Nenhuma, false, {"recno", "funcao"}, true},
        {"modulos", "link", "Download versão atual", 300, R::Nenhuma, false, {"localsoftware"}, true},
        {"modulos", "dominio", "Dominio", 300, R::Nenhuma, false, {}, true},
        {"modulos", "nomedownload", "Nome Download", 200, R::Nenhuma, false, {}, true},
        {"veiculofiscal", "cpfcnpj", "CPF/CNPJ", 100, R::Nenhuma, false, {"recno"}, true},
        {"veiculofiscal", "inscricaoestadual", "Insc. Estadual", 100, R::Nenhuma, false, {}, true},
        {"veiculofiscal", "ciot", "CIOT", 30, R::Nenhuma, false, {}, true},
        {"veiculofiscal", "tarakg", "Tara Kg", 30, R::Nenhuma, false, {}, true},
        // Captioned where the grid is the only place they are edited.
        {"tributo", "codigofiscal", "Código Fiscal", 0, R::Nenhuma, false, {"recno"}},
        {"tributo", "tipotributo", "Tipo tributo", 0, R::Nenhuma, false, {}},
        {"formapag", "qtdediv", "Qtde parcelas", 0, R::Nenhuma, false, {"recno"}},
        // Every instalment term and every value, percentage and count of the twelve bands stay
        // out of the grid, not only the first and last of them.
        {"formapag", "", "", 0, R::Nenhuma, false, {"p2", "p3", "p4", "p5", "val03", "per07", "par11"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + "." + c.coluna);
        const DescricaoTabela d = Efetiva(c.tabela);
        ASSERT_FALSE(d.tabela.isEmpty()) << "no editor";
        for (const QString& oculta : c.ocultas)
            EXPECT_TRUE(d.ocultas.contains(oculta)) << oculta.toStdString() << " shown";
        const ColunaTabela* coluna = nullptr;
        for (const ColunaTabela& col : d.colunas)
            if (col.nome == c.coluna)
                coluna = &col;
        if (QString(c.coluna).isEmpty())
            continue;
        ASSERT_NE(coluna, nullptr) << "no settings";
        EXPECT_EQ(coluna->legenda, c.legenda);
        EXPECT_EQ(coluna->largura, c.largura);
        EXPECT_EQ(coluna->regra, c.regra);
        EXPECT_EQ(coluna->somenteLeitura, c.somenteLeitura);
        EXPECT_EQ(coluna->oculta, c.foraDaGrade);
    }
}

// A caption made of the currency symbol and a text takes the symbol of the settings loaded when
// the table opens, the same in one program run after another company's settings.
TEST(ColunasConfiguradasTest, AsLegendasComAMoedaSeguemAConfiguracaoCarregada)
{
    struct Caso
    {
        const char* tabela;
        const char* coluna;
        QString antes;  // the caption around the symbol: before it ...
        QString depois; // ... and after it
    };
    const Caso casos[] = {
        {"dolar", "valor", "", " Paralelo"},
        {"dolar", "valoroficial", "", " Oficial"},
        {"bairro", "taxaentrega", "", "Tx entrega delivery"},
        {"procede", "valor", "Valor ", ""},
    };
    const QString simbolo = SimboloMoeda;
    for (const char* moeda : {"R$", "US$", "Kz"})
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(moeda) + " " + c.tabela + "." + c.coluna);
            SimboloMoeda = QString::fromUtf8(moeda);
            const DescricaoTabela d = Efetiva(c.tabela);
            const auto coluna = std::find_if(d.colunas.begin(), d.colunas.end(),
                                             [&](const ColunaTabela& col) { return col.nome == c.coluna; });
            ASSERT_NE(coluna, d.colunas.end());
            EXPECT_EQ(coluna->legenda, c.antes + SimboloMoeda + c.depois);
        }
    SimboloMoeda = simbolo;
}

// The SPED E520 and E530 registers share one table: each editor gives its own grid's columns.
TEST(ColunasConfiguradasTest, OsRegistrosE520EE530TemSuasColunas)
{
    struct Caso
    {
        const char* editor;
        const char* coluna;
        const char* legenda;
        int largura;
        const char* formato;
        bool somenteLeitura;
    };
    const Caso casos[] = {
        {"EditarSpedE520", "recno", "Recno", 10, "", true},
        {"EditarSpedE520", "empresa", "EMPRESA [F3]", 16, "", false},
        {"EditarSpedE520", "registro", "Registro", 16, "", true},
        {"EditarSpedE520", "data", "Data", 12, "dd/mm/yyyy", false},
        {"EditarSpedE520", "vl_sd_ant_ipi", "VL_SD_ANT_IPI", 12, "#,##0.00", false},
        {"EditarSpedE520", "vl_sd_ipi", "VL_SD_IPI", 12, "#,##0.00", false},
        {"EditarSpedE530", "recno", "Recno", 10, "", true},
        {"EditarSpedE530", "ind_aj", "IND_AJ(0,1)", 16, "", false},
        {"EditarSpedE530", "vl_aj", "VL_AJ", 12, "#,##0.00", false},
        {"EditarSpedE530", "ind_doc", "IND_DOC(0,1,2,9)", 16, "", false},
        {"EditarSpedE530", "descr_aj", "DESCR_AJ", 20, "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.editor) + "." + c.coluna);
        const DescricaoTabela* d = DescricaoDoEditor(c.editor);
        ASSERT_NE(d, nullptr);
        const ColunaTabela* coluna = nullptr;
        for (const ColunaTabela& col : d->colunas)
            if (col.nome == c.coluna)
                coluna = &col;
        ASSERT_NE(coluna, nullptr) << "no settings";
        EXPECT_EQ(coluna->legenda, c.legenda);
        EXPECT_EQ(coluna->largura, c.largura);
        EXPECT_EQ(coluna->formato, c.formato);
        EXPECT_EQ(coluna->somenteLeitura, c.somenteLeitura);
    }
    EXPECT_EQ(DescricaoDoEditor("EditarSpedE520")->colunas.size(), 11u);
    EXPECT_EQ(DescricaoDoEditor("EditarSpedE530")->colunas.size(), 10u);
}

// A cell shows its value by its column's pattern (the field's text: the comma for the decimals), and a
// column's mask reaches the cell editor in the editor's own letters.
TEST(ColunasConfiguradasTest, FormatoEMascaraDaColuna)
{
    struct Formato
    {
        FieldType tipo;
        const char* texto;
        const char* formato;
        const char* esperado;
    };
    const Formato formatos[] = {
        {FieldType::Float, "1234,5", "#,##0.00", "1.234,50"},
        {FieldType::Float, "1234,5", "0.00", "1234,50"},
        // The stored decimal, half up at the shown places (the binary value of 1,005 lies below).
        {FieldType::Float, "1,005", "#,##0.00", "1,01"},
        {FieldType::Float, "2,675", "#,##0.00", "2,68"},
        {FieldType::Float, "-1,005", "#,##0.00", "-1,01"},
        {FieldType::Float, "1,0049", "#,##0.00", "1,00"},
        {FieldType::Float, "1234,9995", "#,##0.000", "1.235,000"},
        {FieldType::Float, "5,12345", "#,##0.000", "5,123"},
        {FieldType::Float, "-1234567,891", "#,###0.000", "-1.234.567,891"},
        {FieldType::Float, "2.5", "#,##0.0000", "2,5000"},
        {FieldType::Float, "1.234,5", "#,##0.00", "1.234,50"},
        {FieldType::Integer, "15000", "#,##0", "15.000"},
        {FieldType::Float, "", "#,##0.00", ""},
        {FieldType::Float, "abc", "#,##0.00", "abc"},
        {FieldType::Float, "7,5", "", "7,5"},
        {FieldType::String, "12.5", "#,##0.00", "12.5"},
        {FieldType::Date, "03/05/2024", "dd/mm/yyyy", "03/05/2024"},
        {FieldType::DateTime, "03/05/2024 14:07:09", "dd/mm/yyyy hh:mm", "03/05/2024 14:07"},
        {FieldType::DateTime, "03/05/2024", "dd/mm/yy hh:mm:ss", "03/05/24 00:00:00"},
        {FieldType::DateTime, "31/12/2024 09:30:00", "mm/yyyy", "12/2024"},
        {FieldType::Time, "14:07:09", "hh:mm", "14:07"},
        {FieldType::Time, "09:30", "hh:mm:ss", "09:30:00"},
        {FieldType::Time, "", "hh:mm", ""},
        {FieldType::Time, "meio-dia", "hh:mm", "meio-dia"},
    };
    for (const Formato& f : formatos)
        EXPECT_EQ(TextoNoFormato(f.tipo, f.texto, f.formato), f.esperado) << f.texto << " " << f.formato;

    struct Mascara
    {
        const char* coluna;
        const char* editor;
    };
    const Mascara mascaras[] = {
        {"99/99/9999", "00/00/0000;_"},
        {"99/9999", "00/0000;_"},
        {"99999999/9999-99", "00000000/0000-00;_"},
        {"9.99.999-999", "0.00.000-000;_"},
        {">A<", ">N<;_"},
        {"999.999.999-99;1;_", "000.000.000-00;_"},
        {"999999999-LLLLLL-LL;1;_", "000000000-AAAAAA-AA;_"},
        {"", ""},
    };
    for (const Mascara& m : mascaras)
        EXPECT_EQ(MascaraDoEditor(m.coluna), m.editor) << m.coluna;
}

} // namespace
